// The true-scale sheet, measured from outside: the PDF turned into pixels
// by pdftoppm at 254 dpi (10 pixels per mm), the SVG by Qt's renderer at
// the same resolution, and the caption read back by pdftotext.

#include "TrueScalePage.h"

#include "DiskFiles.h"
#include "Engine.h"

#include "VectorFiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace fenster {
namespace {

// Creates one QGuiApplication for the process unless one already exists, since painting, fonts and
// the SVG renderer need it. The function-local statics run their initialisers only once, so
// repeated calls are cheap. argc and argv are static because QGuiApplication keeps references to
// them for as long as it lives.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fenster_render_truescale_test";
    static char* argv[] = { name, nullptr };
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

using test::MeasureOutline;
using test::Outline;
using test::PdfPixels;
using test::PdfText;

// At 254 dpi one millimetre is 254 / 25.4 = 10 pixels, so a 1000 mm window drawn at 1:20 is 50 mm
// wide on the sheet and 500 pixels wide in the image.
constexpr double kPixelsPerMm = test::kSheetPixelsPerMm; // 254 dpi

// Hands the test's temporary directory to the shared helper, so every conversion in one test works
// inside a single folder that is removed when the QTemporaryDir goes out of scope.
QImage pdfPixels(const QByteArray& pdf, const QTemporaryDir& folder)
{
    return PdfPixels(pdf, folder.path());
}

QString pdfText(const QByteArray& pdf, const QTemporaryDir& folder)
{
    return PdfText(pdf, folder.path());
}

// Draws the SVG at the same 10 pixels per mm as the PDF conversion, so both formats are measured
// with the same numbers. A4 portrait gives 2100 × 2970 pixels. EXPECT_TRUE is used rather than
// ASSERT_TRUE because gtest allows ASSERT_* only in functions that return void.
QImage svgPixels(const QByteArray& svg, PaperMm paper)
{
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QImage image(rnd(paper.width * kPixelsPerMm), rnd(paper.height * kPixelsPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The target rectangle covers the whole image, so the document's own size is stretched onto
    // the paper-sized pixels.
    renderer.render(&painter, QRectF(0, 0, image.width(), image.height()));
    return image;
}

Outline measureOutline(const QImage& image)
{
    return MeasureOutline(image);
}

// Builds a job with edge dimensions off, so the outline measured later is the window frame alone.
// It also gives a fixed document name, which the caption checks look for in the extracted text.
// The format is PDF unless another one is asked for.
TrueScaleJob jobFor(std::string description, Paper paper, int ratio, PageFormat format = PageFormat::Pdf)
{
    TrueScaleJob job;
    job.drawing.description = std::move(description);
    job.drawing.edgeDimensions = EdgeDimensions::Off;
    job.documentName = "Haus Berger";
    job.paper = paper;
    job.ratio = ratio;
    job.format = format;
    return job;
}

constexpr Paper kA4 { PaperSize::A4, PaperOrientation::Portrait };
constexpr Paper kA3Landscape { PaperSize::A3, PaperOrientation::Landscape };

} // namespace

// Paper names are read without regard to case, with an optional "-hoch" or "-quer" suffix. Each
// name must survive a round trip through PaperName. A3 landscape measures 420 × 297 mm, width
// first.
TEST(TrueScalePaper, NamesAndRatios)
{
    struct PaperCase {
        const char* text;
        Paper paper;
    };
    const PaperCase papers[] = {
        { "A4", kA4 },
        { "a4-hoch", kA4 },
        { "A4-quer", { PaperSize::A4, PaperOrientation::Landscape } },
        { "A3", { PaperSize::A3, PaperOrientation::Portrait } },
        { "A3-QUER", kA3Landscape },
    };
    for (const PaperCase& c : papers) {
        EXPECT_EQ(ParsePaper(c.text), c.paper) << c.text;
        EXPECT_EQ(ParsePaper(PaperName(c.paper)), c.paper) << c.text;
    }
    EXPECT_EQ(PaperDimensions(kA3Landscape).width, 420.0);
    EXPECT_EQ(PaperDimensions(kA3Landscape).height, 297.0);
    // Rejected names must throw TrueScaleError with a message that lists the accepted forms. The
    // check looks only for "A3-quer" in that message.
    for (const char* bad : { "", "A5", "Letter", "A4-schief", "A4 quer", "4" }) {
        try {
            ParsePaper(bad);
            ADD_FAILURE() << "accepted \"" << bad << "\"";
        } catch (const TrueScaleError& e) {
            EXPECT_NE(std::string(e.what()).find("A3-quer"), std::string::npos) << e.what();
        }
    }

    struct RatioCase {
        const char* text;
        int ratio;
    };
    // A ratio is accepted as "N" or "1:N", with N from 1 to 10000 inclusive. Zero, negative,
    // above-range, fractional, empty, incomplete and overflowing inputs all throw.
    for (const RatioCase& c : { RatioCase { "20", 20 }, { "1:25", 25 }, { "1", 1 }, { "10000", 10000 } })
        EXPECT_EQ(ParseRatio(c.text), c.ratio) << c.text;
    for (const char* bad : { "0", "-20", "10001", "1:0", "20.5", "", "x", "1:", "99999999999999999999" })
        EXPECT_THROW(ParseRatio(bad), TrueScaleError) << bad;
    // CheckRatio applies the same 1..10000 range to values that are already integers.
    for (int bad : { 0, -1, -10000, 10001 })
        EXPECT_THROW(CheckRatio(bad), TrueScaleError) << bad;

    // The format is chosen by file extension, without regard to case. Unknown extensions give an
    // empty optional.
    EXPECT_EQ(PageFormatForPath(QStringLiteral("/tmp/a.PDF")), PageFormat::Pdf);
    EXPECT_EQ(PageFormatForPath(QStringLiteral("b.svg")), PageFormat::Svg);
    EXPECT_FALSE(PageFormatForPath(QStringLiteral("c.dxf")).has_value());
}

// Refusal happens before anything is drawn, and the message contains the rejected ratio itself,
// for example "10001".
TEST(TrueScalePage, AbsurdRatiosAreRefused)
{
    ensureApplication();
    for (int ratio : { 0, -5, 10001 }) {
        try {
            RenderTrueScalePage(jobFor("1000,1000,1,1000,1,1000,V;", kA4, ratio));
            ADD_FAILURE() << "drew at 1:" << ratio;
        } catch (const TrueScaleError& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(ratio)), std::string::npos) << e.what();
        }
    }
}

// Renders each case as PDF and SVG, then measures the window outline in pixels. In a description
// the first number is the height and the second the width: "1500,1000,…" is 1000 mm wide and 1500
// mm high.
TEST(TrueScalePage, LengthsMeasureTrueOnTheSheet)
{
    ensureApplication();
    QTemporaryDir folder;
    struct Case {
        const char* name;
        const char* description;
        Paper paper;
        int ratio;
        double widthMm; // of the window
        double heightMm;
    };
    const Case cases[] = {
        { "1:20 on A4", "1500,1000,1,1500,1,1000,V;", kA4, 20, 1000, 1500 },
        { "1:50 on A3 landscape", "2000,4000,1,2000,2,2000,V;2000,V;", kA3Landscape, 50, 4000, 2000 },
        { "1:25 on A4", "1200,1800,2,600,1,1800,V;600,1,1800,V;", kA4, 25, 1800, 1200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const PageFormat format : { PageFormat::Pdf, PageFormat::Svg }) {
            // None of these cases exceeds its sheet, so the requested ratio is kept and
            // page.fitted stays false.
            const TrueScalePage page = RenderTrueScalePage(jobFor(c.description, c.paper, c.ratio, format));
            EXPECT_EQ(page.ratio, c.ratio);
            EXPECT_FALSE(page.fitted);
            const PaperMm paper = PaperDimensions(c.paper);
            const QImage image = format == PageFormat::Pdf ? pdfPixels(page.bytes, folder) : svgPixels(page.bytes, paper);
            ASSERT_FALSE(image.isNull());
            // PDF page sizes are whole points: A3 is 1191 points, 420.2 mm.
            EXPECT_NEAR(image.width(), paper.width * kPixelsPerMm, 2.5);
            EXPECT_NEAR(image.height(), paper.height * kPixelsPerMm, 2.5);
            const Outline outline = measureOutline(image);
            // Worked example for 1:20 on A4: 1000 / 20 × 10 = 500 pixels wide and 1500 / 20 × 10 =
            // 750 pixels high. The tolerance of 1.5 pixels is 0.15 mm.
            EXPECT_NEAR(outline.width, c.widthMm / c.ratio * kPixelsPerMm, 1.5) << (format == PageFormat::Pdf ? "pdf" : "svg");
            EXPECT_NEAR(outline.height, c.heightMm / c.ratio * kPixelsPerMm, 1.5) << (format == PageFormat::Pdf ? "pdf" : "svg");
            // Centred in the frame above the title block.
            const SheetAreaMm area = SheetDrawingArea(c.paper);
            const double middle = (outline.box.left + outline.box.right) / 2.0;
            // The horizontal middle of the outline must match the middle of SheetDrawingArea
            // within 3 pixels.
            EXPECT_NEAR(middle, (area.left + area.width / 2.0) * kPixelsPerMm, 3.0);
        }
        // The caption is checked only in the PDF, because pdftotext reads PDF alone. An unfitted
        // sheet names its ratio and never says "verkleinert".
        const TrueScalePage pdf = RenderTrueScalePage(jobFor(c.description, c.paper, c.ratio));
        const QString text = pdfText(pdf.bytes, folder);
        EXPECT_TRUE(text.contains(QStringLiteral("Haus Berger"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("M 1:%1").arg(c.ratio))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("verkleinert"))) << text.toStdString();
    }
}

TEST(TrueScalePage, AnOversizedDrawingIsFittedAndSaysItsRealRatio)
{
    ensureApplication();
    QTemporaryDir folder;
    // Ten metres wide at 1:10 would need a sheet a metre wide.
    const TrueScalePage page = RenderTrueScalePage(jobFor("1000,10000,1,1000,1,10000,V;", kA4, 10));
    EXPECT_TRUE(page.fitted);
    // The smallest whole N that fits the width inside the frame.
    const double width = SheetDrawingArea(kA4).width;
    // Together these two checks pin page.ratio to the smallest N that fits. 10000 / N must fit the
    // area's width, while 10000 / (N − 1) must not, with half a millimetre of slack.
    EXPECT_LE(10000.0 / page.ratio, width);
    EXPECT_GT(10000.0 / (page.ratio - 1), width - 0.5);
    const QImage image = pdfPixels(page.bytes, folder);
    const Outline outline = measureOutline(image);
    EXPECT_NEAR(outline.width, 10000.0 / page.ratio * kPixelsPerMm, 1.5);
    EXPECT_NEAR(outline.height, 1000.0 / page.ratio * kPixelsPerMm, 1.5);
    const QString text = pdfText(page.bytes, folder);
    // The trailing space keeps "M 1:10" from matching inside a longer ratio such as "M 1:100". The
    // check two lines below uses the same space to make sure the requested 1:10 is never claimed
    // as the drawn scale.
    EXPECT_TRUE(text.contains(QStringLiteral("M 1:%1 ").arg(page.ratio))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1:10 passt nicht auf A4 hoch"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("M 1:10 "))) << text.toStdString();

    // A window 200 km wide goes straight to its ratio, not drawn large first.
    const TrueScalePage huge = RenderTrueScalePage(jobFor("1000,200000000,1,1000,1,200000000,V,g;", kA4, 20));
    EXPECT_TRUE(huge.fitted);
    EXPECT_GE(huge.ratio, int(200000000 / width));
    EXPECT_LE(huge.ratio, int(200000000 / (width - 10)));

    // Caption layout: the name, three spaces, "M 1:" with the drawn ratio, then a parenthesis with
    // the requested ratio and the paper name. With an empty name and an unchanged ratio only "M
    // 1:20" remains.
    EXPECT_EQ(TrueScaleCaption("Haus", 53, 10, kA4), "Haus   M 1:53 (verkleinert: 1:10 passt nicht auf A4 hoch)");
    EXPECT_EQ(TrueScaleCaption("", 20, 20, kA4), "M 1:20");
}

TEST(TrueScalePage, DimensionsAndAnnotationsStayOnTheSheet)
{
    ensureApplication();
    QTemporaryDir folder;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // The picture is saved in the folder that the job's symbolFolder points to, so the symbol
    // entry "Pfeil.bmp" is found there and no annotation error is reported.
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("Pfeil.bmp"))));
    // A tall window with its chains, a free dimension far to the left and a
    // symbol above it: at 1:10 it needs more than A4, so it is fitted with
    // everything inside the frame, above the title block.
    TrueScaleJob job = jobFor("2400,1200,2,1200,2,600,L,F;600,R,F;1200,1,1200,V;", kA4, 10);
    job.drawing.edgeDimensions = EdgeDimensions::On;
    job.drawing.dimensionLines = "M:-600,0,-600,2400,0,-300;";
    job.drawing.symbols = "B:Pfeil.bmp,0,2700,10,0.1;";
    job.drawing.symbolFolder = folder.path().toStdString();
    const TrueScalePage page = RenderTrueScalePage(job);
    EXPECT_TRUE(page.annotationErrors.empty());
    EXPECT_TRUE(page.fitted);
    const QImage image = pdfPixels(page.bytes, folder);
    const test::DarkBox box = test::DarkBoxAbove(image, image.height());
    // 10 mm is 100 pixels. All dark content must keep that margin from every paper edge, within 2
    // pixels.
    const int margin = rnd(10 * kPixelsPerMm);
    EXPECT_GE(box.left, margin - 2);
    EXPECT_GE(box.top, margin - 2);
    EXPECT_LE(box.right, image.width() - margin + 2);
    EXPECT_LE(box.bottom, image.height() - margin + 2);
    const SheetAreaMm area = SheetDrawingArea(kA4);
    const test::DarkBox drawing = test::DarkBoxAbove(test::SheetDrawing(image), image.height());
    // The part of the sheet that test::SheetDrawing returns as the drawing must lie inside
    // SheetDrawingArea scaled to pixels. This includes the far-left free dimension and the symbol
    // above the window.
    EXPECT_GE(drawing.left, area.left * kPixelsPerMm - 2);
    EXPECT_GE(drawing.top, area.top * kPixelsPerMm - 2);
    EXPECT_LE(drawing.right, (area.left + area.width) * kPixelsPerMm + 2);
    EXPECT_LE(drawing.bottom, (area.top + area.height) * kPixelsPerMm + 2);
    const QString text = pdfText(page.bytes, folder);
    // With edge dimensions on, the 2400 mm height appears as text.
    EXPECT_TRUE(text.contains(QStringLiteral("2400"))) << text.toStdString();
}

TEST(TrueScalePage, FrameAndTitleBlockCarryEveryField)
{
    ensureApplication();
    QTemporaryDir folder;
    TrueScaleJob job = jobFor("1500,1000,1,1500,1,1000,V;", kA4, 20);
    job.fields = { "Neubau Müller", "Familie Groß", "3.1", "4", "K. Weiß" };
    job.date = "24.05.2025";
    job.drawing.view = ViewSide::Outside;
    const TrueScalePage page = RenderTrueScalePage(job);
    const QString text = pdfText(page.bytes, folder);
    for (const char* field : { "Haus Berger", "1000 × 1500 mm", "M 1:20", "24.05.2025", "Blatt 1 von 1",
             "Ansicht von außen", "Projekt", "Neubau Müller", "Kunde", "Familie Groß", "Position", "3.1", "Stück",
             "Bearbeiter", "K. Weiß", "Maßstab", "Benennung", "Datum", "Größe" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(field))) << field << " in " << text.toStdString();

    // The frame's outer edges: 20 mm from the left edge, 10 mm from the others.
    const QImage image = pdfPixels(page.bytes, folder);
    // A row one third down crosses the frame's left and right lines above the title block. With
    // the 0.5 mm line, which is 5 pixels, the expected first dark column is 200 + 2.5. The
    // expected last one is 2100 − 100 − 2.5 on A4.
    const int row = image.height() / 3;
    const std::optional<test::DarkSpan> across = test::OutlineSpan(image, row, true);
    ASSERT_TRUE(across.has_value());
    const double line = 0.5 * kPixelsPerMm;
    EXPECT_NEAR(across->first, 20 * kPixelsPerMm + line / 2, 2.0);
    EXPECT_NEAR(across->last, image.width() - 10 * kPixelsPerMm - line / 2, 2.0);
    const std::optional<test::DarkSpan> down = test::OutlineSpan(image, image.width() / 4, false);
    ASSERT_TRUE(down.has_value());
    EXPECT_NEAR(down->first, 10 * kPixelsPerMm + line / 2, 2.0);
    EXPECT_NEAR(down->last, image.height() - 10 * kPixelsPerMm - line / 2, 2.0);
    // The title block stands in the lower right corner, 180 mm wide and
    // 27 mm high: its top line crosses the column left of the frame's
    // middle, nothing of it the column 21 mm from the left edge above the
    // frame's bottom line.
    const int blockTop = rnd(image.height() - (10 + 0.5 + kTitleBlockHeightMm) * kPixelsPerMm);
    bool topLine = false;
    for (int y = blockTop - 3; y <= blockTop + 3; ++y)
        topLine = topLine || test::IsDark(image.pixel(image.width() / 2, y));
    EXPECT_TRUE(topLine);

    // Without the optional fields the view from inside; an SVG sheet has
    // the same title block.
    TrueScaleJob plain = jobFor("1500,1000,1,1500,1,1000,V;", kA4, 20, PageFormat::Svg);
    const QByteArray svg = RenderTrueScalePage(plain).bytes;
    for (const char* field : { "Ansicht von innen", "Blatt 1 von 1", "M 1:20", "Haus Berger" })
        EXPECT_TRUE(svg.contains(field)) << field;
    EXPECT_FALSE(svg.contains("Familie"));
    EXPECT_EQ(ViewName(ViewSide::Inside), "Ansicht von innen");
    EXPECT_EQ(OverallSizeText({ 1500, 1000 }), "1000 × 1500 mm");
    // The date has 10 characters, the length of the "24.05.2025" form used above.
    EXPECT_EQ(TodaysDate().size(), 10u);
}

// An offer has one position-list page followed by one sheet per job, so three windows give four
// pages. Sheet k of the jobs lands on page k + 2.
TEST(TrueScalePage, AnOfferHasThePositionListThenOneSheetPerWindow)
{
    ensureApplication();
    QTemporaryDir folder;
    std::vector<TrueScaleJob> jobs;
    struct Window {
        const char* name;
        const char* description;
        SheetFields fields;
    };
    const Window windows[] = {
        { "Küche", "1500,1000,1,1500,1,1000,V;", { "Neubau", "Groß", "", "2", "" } },
        { "Bad", "600,800,1,600,1,800,V;", { "Neubau", "Groß", "B7", "", "" } },
        // Ten metres wide does not fit A4 at 1:20: fitted on its own.
        { "Halle", "2000,10000,1,2000,1,10000,V;", {} },
    };
    for (const Window& w : windows) {
        TrueScaleJob job = jobFor(w.description, kA4, 20);
        job.documentName = w.name;
        job.fields = w.fields;
        jobs.push_back(job);
    }
    const QString path = folder.filePath(QStringLiteral("Angebot.pdf"));
    // Each window is fitted on its own. Only "Halle" is too wide for A4 at 1:20, so only its sheet
    // reports fitted.
    const Offer offer = WriteOffer(jobs, "Angebot", path);
    EXPECT_EQ(offer.listPages, 1);
    EXPECT_EQ(offer.pageCount, 4);
    EXPECT_EQ(test::PdfFilePageCount(path), 4);
    ASSERT_EQ(offer.sheets.size(), 3u);
    EXPECT_FALSE(offer.sheets[0].fitted);
    EXPECT_TRUE(offer.sheets[2].fitted);

    const QString list = test::PdfFilePageText(path, 1);
    for (const char* entry : { "Positionsliste", "Blatt 1 von 4", "Küche", "1000 × 1500 mm", "Bad", "B7", "800 × 600 mm",
             "Halle", "10000 × 2000 mm", "Neubau", "Groß" })
        EXPECT_TRUE(list.contains(QString::fromUtf8(entry))) << entry << " in " << list.toStdString();
    // In the order given, without a position by the place in the offer.
    EXPECT_LT(list.indexOf(QStringLiteral("Küche")), list.indexOf(QStringLiteral("Bad")));
    EXPECT_LT(list.indexOf(QStringLiteral("Bad")), list.indexOf(QStringLiteral("Halle")));

    // Every sheet must give its page number out of the whole offer and its own drawn ratio. It
    // must say "verkleinert" exactly when it was fitted, and its outline must measure true at that
    // ratio.
    for (int sheet = 0; sheet < 3; ++sheet) {
        SCOPED_TRACE(windows[sheet].name);
        const QString text = test::PdfFilePageText(path, sheet + 2);
        EXPECT_TRUE(text.contains(QString::fromUtf8(windows[sheet].name))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Blatt %1 von 4").arg(sheet + 2))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("M 1:%1").arg(offer.sheets[std::size_t(sheet)].ratio)));
        EXPECT_EQ(text.contains(QStringLiteral("verkleinert")), offer.sheets[std::size_t(sheet)].fitted);
        // HeaderSize reads the window's overall width and height from the description's leading
        // numbers, the same way the list shows "1000 × 1500 mm".
        const OverallSize size = HeaderSize(jobs[std::size_t(sheet)].drawing.description);
        const Outline outline = measureOutline(test::PdfFilePagePixels(path, folder.path(), sheet + 2));
        const double ratio = offer.sheets[std::size_t(sheet)].ratio;
        EXPECT_NEAR(outline.width, size.width / ratio * kPixelsPerMm, 1.5);
        EXPECT_NEAR(outline.height, size.height / ratio * kPixelsPerMm, 1.5);
    }
    // An offer with no jobs is refused rather than written as a list page alone.
    EXPECT_THROW(RenderOffer({}, "leer"), TrueScaleError);
}

TEST(TrueScalePage, KeepsTheEditorsEngineStateAndReportsFiles)
{
    ensureApplication();
    QTemporaryDir folder;
    // Values are set on the shared Engine before rendering. Writing a sheet must leave
    // DrawingScale and SymbolRects as it found them, so the editor's view is not disturbed.
    Engine().DrawingScale = 0.25;
    Engine().SymbolRects = { { 1, 2, 3, 4 } };
    const TrueScaleJob job = jobFor("1000,1000,1,1000,1,1000,V;", kA4, 20);
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    const TrueScalePage page = WriteTrueScalePage(job, path);
    EXPECT_EQ(Engine().DrawingScale, 0.25);
    ASSERT_EQ(Engine().SymbolRects.size(), 1u);
    // The written file holds exactly the bytes returned in page.bytes.
    EXPECT_EQ(ReadFileBytes(path), page.bytes);
    EXPECT_TRUE(page.bytes.startsWith("%PDF"));

    // A path in a folder that does not exist throws FileError.
    EXPECT_THROW(WriteTrueScalePage(job, folder.filePath(QStringLiteral("no/such/sheet.pdf"))), FileError);
    TrueScaleJob bad = job;
    bad.drawing.description = "1000,1000,1,1000,1,x,V;";
    // A description that cannot be parsed throws DataFileError before any file is created, so no
    // empty or partial bad.pdf remains.
    EXPECT_THROW(WriteTrueScalePage(bad, folder.filePath(QStringLiteral("bad.pdf"))), DataFileError);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("bad.pdf"))));

    // A missing picture is reported; the sheet is still made.
    TrueScaleJob missing = job;
    // A missing symbol picture is collected in annotationErrors instead of being thrown, and the
    // sheet is still produced.
    missing.drawing.symbols = "B:Fehlt.bmp,0,0,10,1;";
    missing.drawing.symbolFolder = folder.path().toStdString();
    const TrueScalePage withError = RenderTrueScalePage(missing);
    ASSERT_EQ(withError.annotationErrors.size(), 1u);
    EXPECT_FALSE(withError.bytes.isEmpty());

    const TrueScaleJob svg = jobFor("1000,1000,1,1000,1,1000,V;", kA4, 20, PageFormat::Svg);
    const QByteArray bytes = RenderTrueScalePage(svg).bytes;
    EXPECT_TRUE(bytes.contains("<svg")) << bytes.left(400).toStdString();
}

} // namespace fenster
