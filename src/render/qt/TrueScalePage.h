#pragma once

#include "ExportDrawing.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fenster {

// The drawing on a sheet of paper at a true ratio 1:N: a length of 1000 mm
// in the window measures 1000 / N mm on the sheet. Every sheet has a
// drawing frame (20 mm from the left edge for filing, 10 mm from the others)
// and, in its lower right corner, a title block in the manner of ISO 7200:
// name, overall size, ratio, date, "Blatt n von m", the side the window is
// seen from, and the optional fields "Projekt", "Kunde", "Position",
// "Stück" and "Bearbeiter". The drawing (window, edge dimensions, both
// annotation lists) is centred in the frame above the title block. A
// drawing that does not fit at the ratio asked for is drawn at the smallest
// whole N at which it fits, and that N is the one on the sheet: the printed
// ratio is always the true one.

// A request that cannot be drawn: a ratio or a paper that does not exist.
// The message is meant for the user as it is.
class TrueScaleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class PaperSize { A4, A3 };
enum class PaperOrientation { Portrait, Landscape };

struct Paper {
    PaperSize size = PaperSize::A4;
    PaperOrientation orientation = PaperOrientation::Portrait;
    friend constexpr bool operator==(Paper, Paper) = default;
};

// Sheet width and height in mm (A4 portrait: 210 x 297).
struct PaperMm {
    double width = 0.0;
    double height = 0.0;
};
PaperMm PaperDimensions(Paper paper);

// "A4", "A3", each with "-hoch" (portrait, the default) or "-quer"
// (landscape); letter case does not matter. Throws TrueScaleError naming
// the text and the names there are.
Paper ParsePaper(std::string_view text);
// "A4", "A4-quer", "A3", "A3-quer": the names ParsePaper reads.
std::string PaperName(Paper paper);

// Ratios run from 1:1 to 1:10000.
inline constexpr int kMinRatio = 1;
inline constexpr int kMaxRatio = 10000;
// The ratio N of "N" or "1:N"; throws TrueScaleError for anything else or
// a ratio outside the range.
int ParseRatio(std::string_view text);
// Throws TrueScaleError when the ratio is outside the range.
void CheckRatio(int ratio);

enum class PageFormat { Pdf, Svg };
// The format of a file name ending in ".pdf" or ".svg" (any case).
std::optional<PageFormat> PageFormatForPath(const QString& path);

// The optional fields of a title block, UTF-8; an empty one stays blank.
struct SheetFields {
    std::string projekt;
    std::string kunde;
    std::string position;
    std::string stueck; // "Stück"
    std::string bearbeiter;
    friend bool operator==(const SheetFields&, const SheetFields&) = default;
};

struct TrueScaleJob {
    ExportDrawing drawing; // its view is the one the title block names
    std::string documentName; // "Benennung" in the title block; may be empty
    Paper paper;
    int ratio = 20; // N of 1:N
    PageFormat format = PageFormat::Pdf;
    // The drawing font; the title block uses its family.
    QFont font = DefaultPageFont();
    SheetFields fields;
    std::string date; // "Datum", e.g. "24.05.2025"; empty: today's date

    static QFont DefaultPageFont();
};

// Where the drawing is centred on a sheet of the paper, mm from the sheet's
// upper left corner: inside the frame, above the title block.
struct SheetAreaMm {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};
SheetAreaMm SheetDrawingArea(Paper paper);
// Height of the title block, mm; it stands on the frame's bottom line.
inline constexpr double kTitleBlockHeightMm = 27.0;

// "Ansicht von innen", "Ansicht von außen".
std::string ViewName(ViewSide view);
// The overall size as the title block and the position list give it:
// "B × H mm", e.g. "1000 × 1500 mm" for a window 1500 mm high.
std::string OverallSizeText(const OverallSize& size);
// Today's date as the title block writes it, "dd.MM.yyyy".
std::string TodaysDate();

struct TrueScalePage {
    QByteArray bytes; // the PDF or SVG file
    int ratio = 0; // the N the sheet is drawn at and says
    bool fitted = false; // the ratio asked for did not fit
    std::vector<std::string> annotationErrors; // messages of lists that did not draw
};

// The sheet as a file. Throws TrueScaleError for a ratio outside the range
// or a drawing that fits the sheet at no ratio, DataFileError when a field
// width is not a number, OutputTooCostlyError before any drawing when the
// drawing exceeds the output limits. The engine's state of the last drawing is kept.
TrueScalePage RenderTrueScalePage(const TrueScaleJob& job);

// RenderTrueScalePage written to path through WriteFileAtomically; throws
// FileError when it cannot be written and the errors above.
TrueScalePage WriteTrueScalePage(const TrueScaleJob& job, const QString& path);

// Every position of an offer in one PDF file: first the position list
// (position, name, width x height, count; on as many pages as it needs),
// then one sheet per job in the order given, each fitted on its own. The
// title blocks count all pages: "Blatt n von m". A job without a position
// is listed by its place in the offer, one without a count as one piece.
struct Offer {
    QByteArray bytes; // the PDF file
    std::vector<TrueScalePage> sheets; // per job, without bytes
    int listPages = 0;
    int pageCount = 0;
};
// Throws TrueScaleError for no job at all and for a job that cannot be
// drawn (see RenderTrueScalePage), DataFileError as there.
Offer RenderOffer(const std::vector<TrueScaleJob>& jobs, const std::string& title);
Offer WriteOffer(const std::vector<TrueScaleJob>& jobs, const std::string& title, const QString& path);

// "Name   M 1:N", with a note when the drawing was made smaller than
// asked; without a name the title block's ratio field.
std::string TrueScaleCaption(std::string_view documentName, int ratio, int requestedRatio, Paper paper);

} // namespace fenster
