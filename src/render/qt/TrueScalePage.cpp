/*
 * Turns a window drawing into a true-scale PDF or SVG sheet with drawing frame and title block,
 * and builds a multi-page PDF offer: position-list pages first, then one sheet per window. Sheet
 * wraps a QPdfWriter or QSvgGenerator that writes into an in-memory buffer. The render functions
 * begin a QPainter on it, fill each page white and call paintSheet. paintSheet searches for a
 * ratio at which the drawing's extent, measured by drawing it onto a BoundsCanvas, fits the
 * drawing area, then draws the drawing through a translated QtCanvas and adds the frame. The
 * engine's view is changed while drawing, under an EngineStateGuard held for the whole render, and
 * the bytes are taken only after the painter has ended.
 */
#include "TrueScalePage.h"

#include "DiskFiles.h"
#include "OutputCost.h"
#include "QtCanvas.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace fenster {

namespace {

// The sheet's device resolution: one pixel of the engine is 1/300 inch,
// so its one-pixel lines are thin on paper and the outline's three pixels
// a quarter of a millimetre; every point lands within 0.05 mm.
constexpr int kDotsPerInch = 300;
// About 11.81 device pixels per millimetre; for example, the 10 mm margin becomes px(10) = 118
// pixels.
constexpr double kPixelsPerMm = kDotsPerInch / 25.4;
// The drawing frame: 20 mm on the left for filing, 10 mm elsewhere; its
// lines lie inside those margins. The drawing keeps a gap to the frame
// and to the title block.
constexpr double kFilingMarginMm = 20.0;
constexpr double kMarginMm = 10.0;
// Frame lines are centred on coordinates set half this width inside the margins, so the outer edge
// of the stroke lies on the margin.
constexpr double kFrameLineMm = 0.5;
constexpr double kThinLineMm = 0.25;
constexpr double kDrawingGapMm = 3.0;
// ISO 7200 allows a title block at most 180 mm wide: the width of an A4
// portrait sheet inside the frame.
constexpr double kTitleBlockWidthMm = 180.0;
// The title block has three rows of equal height, as drawFrameAndTitleBlock lays them out.
constexpr double kTitleRowMm = kTitleBlockHeightMm / 3.0;
// Beyond this a drawing would be a dot; a sheet that cannot take it at
// such a ratio cannot take it at all.
constexpr long long kMaxFittedRatio = 100'000'000;
// One mebibyte, reserved up front in Sheet's byte array.
constexpr qsizetype kExpectedSheetBytes = qsizetype(1) << 20;

// Lower-cases ASCII letters only; every other byte, including the bytes of multi-byte UTF-8
// characters, is kept as it is.
std::string lower(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return result;
}

// The name used in messages and captions, such as "A3 quer"; PaperName gives the hyphenated form
// that ParsePaper reads.
std::string paperDisplayName(Paper paper)
{
    return std::string(paper.size == PaperSize::A4 ? "A4" : "A3")
        + (paper.orientation == PaperOrientation::Landscape ? " quer" : " hoch");
}

// A sheet as a paint device, writing into a buffer.
class Sheet {
public:
    // m_bytes is declared before m_buffer, so the byte array exists before the buffer is built on
    // it. For SVG the pixel size comes from the paper's millimetres: A4 portrait gives 210 × 11.81
    // → 2480 and 297 × 11.81 → 3508.
    Sheet(PageFormat format, Paper paper, const std::string& title)
        : m_buffer(&m_bytes)
    {
        // Room for a full sheet, so that the buffer does not grow by small
        // steps while the writer streams into it.
        m_bytes.reserve(kExpectedSheetBytes);
        // The buffer is opened before either device is given it, so the device can write from its
        // first output on.
        m_buffer.open(QIODevice::WriteOnly);
        const PaperMm mm = PaperDimensions(paper);
        if (format == PageFormat::Pdf) {
            auto writer = std::make_unique<QPdfWriter>(&m_buffer);
            writer->setResolution(kDotsPerInch);
            writer->setCreator(QStringLiteral("Fensterdaten"));
            writer->setTitle(QString::fromStdString(title));
            writer->setPageLayout(pageLayout(paper));
            // For PDF the size is read back from the writer, in pixels at 300 dpi for the page
            // layout just set.
            m_size = QSize(writer->width(), writer->height());
            m_device = std::move(writer);
        } else {
            auto generator = std::make_unique<QSvgGenerator>();
            generator->setOutputDevice(&m_buffer);
            generator->setResolution(kDotsPerInch);
            m_size = QSize(rnd(mm.width * kPixelsPerMm), rnd(mm.height * kPixelsPerMm));
            generator->setSize(m_size);
            // The view box equals the size, so one SVG user unit is one device pixel, just as on
            // the PDF page.
            generator->setViewBox(QRect(QPoint(0, 0), m_size));
            generator->setTitle(QString::fromStdString(title));
            generator->setDescription(QStringLiteral("Fensterdaten"));
            m_device = std::move(generator);
        }
    }

    QPaintDevice* device() const { return m_device.get(); }
    QSize size() const { return m_size; }
    // The next page of a PDF, on the paper given; the painter stays active.
    bool newPage(Paper paper)
    {
        // Only for a PDF sheet: the device is cast to QPdfWriter without a check. RenderOffer, the
        // only caller, always builds its sheet as PDF.
        auto* writer = static_cast<QPdfWriter*>(m_device.get());
        // The layout is set before newPage so that the new page takes this paper. The size is read
        // again because another paper or orientation changes it.
        writer->setPageLayout(pageLayout(paper));
        m_size = QSize(writer->width(), writer->height());
        return writer->newPage();
    }
    static QPageLayout pageLayout(Paper paper)
    {
        // Zero margins in millimetres make the writer's width and height the whole paper; the
        // frame keeps its own margins.
        const QPageSize size(paper.size == PaperSize::A4 ? QPageSize::A4 : QPageSize::A3);
        return QPageLayout(size,
            paper.orientation == PaperOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
            QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
    // The file, once the painter has ended.
    QByteArray bytes()
    {
        // The device goes first, while the buffer is still open, then the buffer closes. Call this
        // only after the painter has ended.
        m_device.reset();
        m_buffer.close();
        return m_bytes;
    }

private:
    // The declaration order sets the order of destruction: the device goes before the buffer it
    // writes to, and the buffer before the bytes it writes into.
    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<QPaintDevice> m_device;
    QSize m_size;
};

// A canvas that draws nothing and keeps the pixel rectangle of everything
// drawn on it, text measured as the sheet measures it.
class BoundsCanvas : public Canvas {
public:
    // The metrics are made on the sheet's device, so text widths and heights match those the real
    // QtCanvas gets at 300 dpi.
    BoundsCanvas(const QFont& font, QPaintDevice* device)
        : m_metrics(font, device)
        , m_font(font)
        , m_dpi(device->logicalDpiY())
    {
    }

    // Empty when nothing was drawn, or when everything drawn was clipped away.
    const std::optional<QRectF>& bounds() const { return m_bounds; }

protected:
    void drawLine(PixelPoint from, PixelPoint to, const Pen& pen) override
    {
        const PixelPoint points[] = { from, to };
        drawPolyline(points, pen);
    }
    // Pens and brushes are ignored. Only the coordinates of the points count, so a line's width
    // does not widen the bounds.
    void drawPolyline(std::span<const PixelPoint> points, const Pen&) override { includePoints(points); }
    void drawPolygon(std::span<const PixelPoint> points, const Pen&, const Brush&) override { includePoints(points); }
    void drawRectangle(PixelRect rect, const Pen&, const Brush&) override
    {
        const PixelPoint corners[] = { { rect.left, rect.top }, { rect.right, rect.bottom } };
        includePoints(corners);
    }
    // Horizontal text covers width × height below and right of its point. Turned text at (50,
    // 300), 100 wide and 20 high, covers x 50…70 and y 200…300.
    void drawText(PixelPoint at, std::string_view text, Escapement escapement) override
    {
        const TextSize size = measureText(text);
        // Turned text reads upward from its reference point.
        if (escapement == Escapement::Horizontal)
            include(QRectF(at.x, at.y, size.width, size.height));
        else
            include(QRectF(at.x, at.y - size.width, size.height, size.width));
    }
    TextSize measureText(std::string_view text) const override
    {
        // The text arrives as UTF-8 and is measured with the device metrics: advance width and the
        // font's line height.
        const QString string = QString::fromUtf8(text.data(), qsizetype(text.size()));
        return { m_metrics.horizontalAdvance(string), m_metrics.height() };
    }
    int characterHeight() const override
    {
        // As the Qt canvas has it on the same device.
        if (m_font.pixelSize() > 0)
            return m_font.pixelSize();
        // Point size to pixels: 8 pt at 300 dpi is 8 × 300 / 72 = 33.3, which gives 33, and never
        // less than 1.
        return std::max(1, rnd(m_font.pointSizeF() * m_dpi / 72.0));
    }
    // The polygon is reduced to its bounding box. With fewer than three points the clip holds no
    // rectangle, and include() drops everything until clearClip().
    void setClipPolygon(std::span<const PixelPoint> points) override
    {
        m_clipped = true;
        m_clip.reset();
        if (points.size() < 3)
            return;
        double left = points.front().x, right = left, top = points.front().y, bottom = top;
        for (PixelPoint p : points) {
            left = std::min(left, double(p.x));
            right = std::max(right, double(p.x));
            top = std::min(top, double(p.y));
            bottom = std::max(bottom, double(p.y));
        }
        m_clip = QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    // m_clip is kept, but include() ignores it while m_clipped is false.
    void clearClip() override { m_clipped = false; }
    void drawImageAnd(PixelRect dest, const RasterImage&) override
    {
        const PixelPoint corners[] = { { dest.left, dest.top }, { dest.right, dest.bottom } };
        includePoints(corners);
    }

private:
    // Reduces the points to their bounding box. No points means nothing is included.
    void includePoints(std::span<const PixelPoint> points)
    {
        if (points.empty())
            return;
        double left = points.front().x, right = left, top = points.front().y, bottom = top;
        for (PixelPoint p : points) {
            left = std::min(left, double(p.x));
            right = std::max(right, double(p.x));
            top = std::min(top, double(p.y));
            bottom = std::max(bottom, double(p.y));
        }
        include(QRectF(QPointF(left, top), QPointF(right, bottom)));
    }
    // Rectangles may be lines (no width or no height); the clip cuts them
    // to the clip polygon's bounding box.
    void include(QRectF rect)
    {
        // While a clip is active the rectangle is cut to the clip box. A zero-width or zero-height
        // result still counts, since only a crossing (left > right or top > bottom) drops it.
        double left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
        if (m_clipped) {
            if (!m_clip)
                return;
            left = std::max(left, m_clip->left());
            top = std::max(top, m_clip->top());
            right = std::min(right, m_clip->right());
            bottom = std::min(bottom, m_clip->bottom());
            if (left > right || top > bottom)
                return;
        }
        // The new rectangle is joined with what has already been collected, so the bounds only
        // ever grow.
        if (m_bounds) {
            left = std::min(left, m_bounds->left());
            top = std::min(top, m_bounds->top());
            right = std::max(right, m_bounds->right());
            bottom = std::max(bottom, m_bounds->bottom());
        }
        m_bounds = QRectF(QPointF(left, top), QPointF(right, bottom));
    }

    QFontMetrics m_metrics;
    QFont m_font;
    int m_dpi;
    bool m_clipped = false;
    std::optional<QRectF> m_clip; // none: everything is clipped away
    std::optional<QRectF> m_bounds;
};

struct Placement {
    // The scale is in pixels per millimetre of the real window, which already includes the ratio.
    double scale = 0.0; // pixels per mm of the window
    ExportCanvas canvas;
};

// At ratio N one window millimetre is 11.81 / N pixels. At 1:10 that is 1.181, so a 1200 mm wide
// window spans about 1417 pixels, while the text height passed on stays at the device font height.
Placement placementFor(const TrueScaleJob& job, long long ratio, const QFontMetrics& metrics)
{
    Placement placement;
    placement.scale = kPixelsPerMm / double(ratio);
    // The text height of "W" is the font's line height on the sheet.
    placement.canvas
        = ExportCanvasFor(job.drawing.description, placement.scale, metrics.height(), job.drawing.edgeDimensions);
    return placement;
}

// Sets the engine's global view, so each caller holds an EngineStateGuard. Annotation problems are
// appended to errors; the measuring pass passes a list it discards.
void drawDrawing(Canvas& canvas, const TrueScaleJob& job, const Placement& placement, std::vector<std::string>& errors)
{
    Engine().view = job.drawing.view;
    canvas.setPen(Pen { kBlack, 1, PenStyle::Solid, PenMix::Copy });
    DrawWindow(canvas, 0, 0, placement.canvas.width, placement.canvas.height, job.drawing.description,
        job.drawing.edgeDimensions, -1, -1, placement.scale);
    DrawExportAnnotations(canvas, job.drawing, errors);
}

int px(double mm)
{
    // Millimetres to device pixels, rounded with rnd: 1.2 mm gives 14.17, which becomes 14.
    return rnd(mm * kPixelsPerMm);
}

QRect rectMm(double left, double top, double width, double height)
{
    // The right and bottom edges are px(end) − 1, so that QRect's width() comes out as exactly
    // px(left + width) − px(left).
    return QRect(QPoint(px(left), px(top)), QPoint(px(left + width) - 1, px(top + height) - 1));
}

QFont sizedFont(const QFont& font, double points, bool bold = false)
{
    // Works on a copy; the caller's font keeps its size and weight.
    QFont result = font;
    result.setPointSizeF(points);
    result.setBold(bold);
    return result;
}

// One cell of the title block: a small label in its upper left corner and
// the value on its bottom line; a cell without label has its value in the
// middle. Widths in mm, in the order of the row.
struct TitleCell {
    // A label of "" means the cell has none; the check is on its first character.
    const char* label;
    // Measured in a nominal 180 mm block, then scaled to the real block width.
    double widthMm;
    std::string value;
    bool emphasised = false; // the name
};

// value drawn into box at its baseline, made smaller down to 4 points when
// it is too wide, then cut short.
void drawFittedText(QPainter& painter, QFont font, const QString& value, int left, int baseline, int width)
{
    // Metrics on the painter's device, so widths are in sheet pixels. The font is taken by value
    // and shrinking it leaves the caller's font unchanged.
    QFontMetricsF metrics(font, painter.device());
    const double natural = metrics.horizontalAdvance(value);
    // The font shrinks in proportion to the overflow: 300 px of text in 200 px at 8 pt becomes
    // 5.33 pt, but never below 4 pt. Testing natural > 0 keeps the division away from zero.
    if (natural > width && natural > 0.0) {
        font.setPointSizeF(std::max(4.0, font.pointSizeF() * width / natural));
        metrics = QFontMetricsF(font, painter.device());
    }
    painter.setFont(font);
    // If the text is still too wide at 4 pt, elidedText cuts it and ends it with an ellipsis. The
    // painter is left holding the fitted font.
    painter.drawText(QPointF(left, baseline), metrics.elidedText(value, Qt::ElideRight, width));
}

// Frame and title block of one page: the title block's fields as they are
// written.
struct TitleBlock {
    std::string name;
    std::string size;
    std::string scale;
    std::string date;
    std::string view;
    int sheet = 1;
    int sheets = 1;
    SheetFields fields;
};

// The page size arrives in pixels and is turned back into millimetres. The block is 180 mm wide or
// as wide as the frame allows. On A4 portrait the frame spans 210 − 20 − 10 − 0.5 = 179.5 mm, so
// the cells are scaled by 179.5 / 180.
void drawFrameAndTitleBlock(QPainter& painter, QSize page, const QFont& font, const TitleBlock& block)
{
    const double pageWidth = page.width() / kPixelsPerMm;
    const double pageHeight = page.height() / kPixelsPerMm;
    const double frameLeft = kFilingMarginMm + kFrameLineMm / 2;
    const double frameTop = kMarginMm + kFrameLineMm / 2;
    const double frameRight = pageWidth - kMarginMm - kFrameLineMm / 2;
    const double frameBottom = pageHeight - kMarginMm - kFrameLineMm / 2;
    const double blockWidth = std::min(kTitleBlockWidthMm, frameRight - frameLeft);
    const double blockLeft = frameRight - blockWidth;
    const double blockTop = frameBottom - kTitleBlockHeightMm;

    // The painter is shared by every page of an offer; save and restore keep this function's pens,
    // brush and fonts from reaching the next drawing.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // Square caps close the corners of the thick rectangles. Flat caps stop the thin separators
    // exactly at the row edges.
    const QPen thick(Qt::black, kFrameLineMm * kPixelsPerMm, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    const QPen thin(Qt::black, kThinLineMm * kPixelsPerMm, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    const auto pt = [](double x, double y) { return QPointF(x * kPixelsPerMm, y * kPixelsPerMm); };

    const std::string sheet = "Blatt " + std::to_string(block.sheet) + " von " + std::to_string(block.sheets);
    // The widths in each row add up to 180: 70+60+50, 25+20+45+45+45 and 85+65+30.
    const std::vector<std::vector<TitleCell>> rows {
        { { "Projekt", 70, block.fields.projekt }, { "Kunde", 60, block.fields.kunde },
            { "Bearbeiter", 50, block.fields.bearbeiter } },
        { { "Position", 25, block.fields.position }, { "Stück", 20, block.fields.stueck },
            { "Größe", 45, block.size }, { "", 45, block.view }, { "Datum", 45, block.date } },
        { { "Benennung", 85, block.name, true }, { "Maßstab", 65, block.scale }, { "", 30, sheet } },
    };
    const QFont labelFont = sizedFont(font, 5.5);
    const QFont valueFont = sizedFont(font, 8.0);
    const QFont nameFont = sizedFont(font, 10.0, true);
    const QFontMetricsF labelMetrics(labelFont, painter.device());
    const QFontMetricsF valueMetrics(valueFont, painter.device());
    const double scaleWidth = blockWidth / kTitleBlockWidthMm;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double top = blockTop + double(r) * kTitleRowMm;
        double left = blockLeft;
        for (const TitleCell& cell : rows[r]) {
            const double width = cell.widthMm * scaleWidth;
            // Each cell after the first gets a separator on its left; the outer edges come from
            // the thick rectangle drawn at the end.
            if (left > blockLeft) {
                painter.setPen(thin);
                painter.drawLine(pt(left, top), pt(left, top + kTitleRowMm));
            }
            // A 1.2 mm inset on both sides, 14 pixels each, so text keeps clear of the cell lines.
            const int inset = px(1.2);
            const int textLeft = px(left) + inset;
            const int textWidth = px(width) - 2 * inset;
            painter.setPen(Qt::black);
            if (*cell.label) {
                painter.setFont(labelFont);
                // The label's baseline sits its ascent below a point 0.8 mm under the row top, so
                // its cap height starts near the top line.
                painter.drawText(QPointF(textLeft, px(top + 0.8) + labelMetrics.ascent()), QString::fromUtf8(cell.label));
            }
            if (!cell.value.empty()) {
                const QFont& f = cell.emphasised ? nameFont : valueFont;
                // A labelled cell puts its value 1.6 mm above the row's bottom line. An unlabelled
                // cell centres the value font's ascent-minus-descent on the row's middle.
                const double baseline = *cell.label
                    ? px(top + kTitleRowMm - 1.6)
                    : px(top + kTitleRowMm / 2) + (valueMetrics.ascent() - valueMetrics.descent()) / 2;
                drawFittedText(painter, f, QString::fromStdString(cell.value), textLeft, int(baseline), textWidth);
            }
            left += width;
        }
        // Rows after the first get a thin line along their top; the first row's top is an edge of
        // the thick rectangle.
        if (r > 0) {
            painter.setPen(thin);
            painter.drawLine(pt(blockLeft, top), pt(frameRight, top));
        }
    }
    // The thick rectangles come last and cover the ends of the thin lines. The block rectangle
    // shares its right and bottom edges with the frame.
    painter.setPen(thick);
    painter.drawRect(QRectF(pt(blockLeft, blockTop), pt(frameRight, frameBottom)));
    painter.drawRect(QRectF(pt(frameLeft, frameTop), pt(frameRight, frameBottom)));
    painter.restore();
}

std::string positionOf(const TrueScaleJob& job, std::size_t index)
{
    // An explicit position field wins. Otherwise the zero-based index becomes a one-based number:
    // the third job is "3".
    return job.fields.position.empty() ? std::to_string(index + 1) : job.fields.position;
}

// Finds the ratio the drawing fits at, draws it centred in the sheet's
// area and adds frame and title block. The page is white already.
TrueScalePage paintSheet(QPainter& painter, QPaintDevice* device, QSize page, const TrueScaleJob& job, int sheet,
    int sheets)
{
    // Measured on the sheet's device, so the text height given to the engine matches the printed
    // text.
    const QFontMetrics metrics(job.font, device);
    const SheetAreaMm areaMm = SheetDrawingArea(job.paper);
    // The drawing area as an inclusive pixel rectangle; the search and the centring both use its
    // width and height.
    const QRect area = rectMm(areaMm.left, areaMm.top, areaMm.width, areaMm.height);

    // Bounded before the first measure, at the largest scale the drawing can
    // be drawn at: the ratio asked for, or smaller where the window must fit
    // the area. There the most bars and mesh lines land on distinct pixels.
    {
        // The scale is capped so the window's overall size fits the area's pixels. The cost is
        // checked once, before any measuring, at the largest scale any later step can reach.
        const OverallSize size = HeaderSize(job.drawing.description);
        Placement asked = placementFor(job, job.ratio, metrics);
        if (size.width > 0 && size.height > 0) {
            asked.scale = std::min({ asked.scale, double(area.width()) / size.width, double(area.height()) / size.height });
            asked.canvas = ExportCanvasFor(job.drawing.description, asked.scale, metrics.height(),
                job.drawing.edgeDimensions);
        }
        OutputCostJob cost;
        cost.description = job.drawing.description;
        cost.symbols = job.drawing.symbols;
        cost.dimensionLines = job.drawing.dimensionLines;
        cost.medium = OutputMedium::Vector;
        cost.pixelsPerMm = asked.scale;
        cost.canvasWidth = asked.canvas.width;
        cost.canvasHeight = asked.canvas.height;
        CheckOutputCost(cost);
    }

    // The drawing's extent at a ratio, and whether it fits the area.
    const auto measure = [&](long long ratio) {
        BoundsCanvas bounds(job.font, device);
        std::vector<std::string> ignored;
        drawDrawing(bounds, job, placementFor(job, ratio, metrics), ignored);
        return bounds.bounds();
    };
    const auto fits = [&](const std::optional<QRectF>& bounds) {
        // Empty bounds count as fitting, because nothing drawn means nothing can overflow.
        return !bounds || (bounds->width() <= area.width() && bounds->height() <= area.height());
    };

    // A window wider or taller than the area cannot fit at a ratio below
    // its measure over the area's: the search starts there, so that a huge
    // window is never drawn large first.
    const OverallSize overall = HeaderSize(job.drawing.description);
    long long ratio = job.ratio;
    // The start ratio is raised to what the window's own size needs: 2400 mm in an area 173 mm
    // wide needs at least ceil(13.87) = 14, even if 1:10 was asked.
    if (areaMm.width > 0.0 && areaMm.height > 0.0)
        ratio = std::max({ ratio, (long long)std::ceil(overall.width / areaMm.width),
            (long long)std::ceil(overall.height / areaMm.height) });
    // Capped so that doubling and the int conversion below stay within range.
    ratio = std::min(ratio, kMaxFittedRatio);
    std::optional<QRectF> bounds = measure(ratio);
    if (!fits(bounds)) {
        // The smallest whole N that fits: double until one does, then halve
        // the gap. The window shrinks with N, the text does not.
        long long low = ratio;
        long long high = ratio;
        std::optional<QRectF> highBounds;
        // For example, 14 fails, 28 fails and 56 fits, leaving low = 28 and high = 56. The
        // doubling stops at kMaxFittedRatio.
        do {
            low = high;
            high = std::min(high * 2, kMaxFittedRatio);
            highBounds = measure(high);
        } while (!fits(highBounds) && high < kMaxFittedRatio);
        // Even at the cap the bounds are too large, since the text keeps its size while the window
        // shrinks.
        if (!fits(highBounds))
            throw TrueScaleError("Die Zeichnung passt in keinem Maßstab auf das Blatt " + paperDisplayName(job.paper) + ".");
        // Throughout the loop low does not fit and high does. The search ends with high = low + 1,
        // which makes high the smallest whole ratio that fits.
        while (high - low > 1) {
            const long long middle = low + (high - low) / 2;
            std::optional<QRectF> middleBounds = measure(middle);
            if (fits(middleBounds)) {
                high = middle;
                highBounds = middleBounds;
            } else {
                low = middle;
            }
        }
        ratio = high;
        bounds = highBounds;
    }

    TrueScalePage result;
    // The ratio never exceeds kMaxFittedRatio, so it fits in an int.
    result.ratio = int(ratio);
    result.fitted = ratio != job.ratio;
    painter.save();
    // Moves the measured bounds to the area's centre. With the area at x 278, 2000 wide, and
    // bounds at x −10, 1500 wide, the shift is 278 + 250 + 10 = 538.
    if (bounds)
        painter.translate(area.left() + (area.width() - bounds->width()) / 2.0 - bounds->left(),
            area.top() + (area.height() - bounds->height()) / 2.0 - bounds->top());
    {
        painter.setFont(job.font);
        // The canvas lives in this inner scope, so it finishes and is destroyed while the
        // translation is still active. Its odd-stroke output, if any, lands in the same place.
        QtCanvas canvas(painter);
        canvas.setFont(job.font);
        drawDrawing(canvas, job, placementFor(job, ratio, metrics), result.annotationErrors);
        canvas.finish();
    }
    // Restored before the frame, which is drawn in untranslated page pixels.
    painter.restore();

    TitleBlock block;
    block.name = job.documentName;
    block.size = OverallSizeText(overall);
    // No document name is passed, so the cell reads, for example, "M 1:15 (verkleinert: 1:10 passt
    // nicht auf A4 hoch)" when the ratio was raised.
    block.scale = TrueScaleCaption("", result.ratio, job.ratio, job.paper);
    block.date = job.date.empty() ? TodaysDate() : job.date;
    block.view = ViewName(job.drawing.view);
    block.sheet = sheet;
    block.sheets = sheets;
    block.fields = job.fields;
    drawFrameAndTitleBlock(painter, page, job.font, block);
    return result;
}

// The position list's layout on a page of the paper.
struct ListLayout {
    double rowMm = 7.0;
    double headingMm = 12.0; // "Positionsliste" and the gap below it
    // At least one row, even on an area too short for the heading.
    int rowsPerPage = 1;
};

ListLayout listLayout(Paper paper)
{
    ListLayout layout;
    const SheetAreaMm area = SheetDrawingArea(paper);
    // The heading, the column titles, then the rows.
    layout.rowsPerPage = std::max(1, int((area.height - layout.headingMm - layout.rowMm) / layout.rowMm));
    return layout;
}

// The block is taken by value; only its name is overwritten here.
void paintPositionList(QPainter& painter, QSize page, const QFont& font, Paper paper,
    const std::vector<TrueScaleJob>& jobs, std::size_t first, std::size_t count, TitleBlock block)
{
    const SheetAreaMm area = SheetDrawingArea(paper);
    const ListLayout layout = listLayout(paper);
    const QFont heading = sizedFont(font, 12.0, true);
    const QFont titles = sizedFont(font, 9.0, true);
    const QFont body = sizedFont(font, 9.0);
    const QFontMetricsF bodyMetrics(body, painter.device());
    const auto pt = [](double x, double y) { return QPointF(x * kPixelsPerMm, y * kPixelsPerMm); };

    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(heading);
    // The heading's baseline is 6 mm below the area's top.
    painter.drawText(pt(area.left, area.top + 6.0), QStringLiteral("Positionsliste"));

    // Columns: position, name, size, count; the name takes what is left.
    struct Column {
        const char* title;
        double widthMm;
        bool right;
    };
    // Position, size and count take 95 mm between them. On A4 portrait the name column gets 173 −
    // 95 = 78 mm, and never less than 30 mm.
    const double fixed = 25.0 + 50.0 + 20.0;
    const Column columns[] = { { "Pos.", 25.0, false }, { "Benennung", std::max(30.0, area.width - fixed), false },
        { "Breite × Höhe", 50.0, false }, { "Stück", 20.0, true } };
    // Each cell keeps 1 mm clear on both sides, and the baseline sits 2 mm above the row's bottom.
    // A right-aligned cell moves right by its spare width; text that is too wide is shrunk or cut
    // by drawFittedText.
    const auto drawRow = [&](double top, const std::array<std::string, 4>& cells, const QFont& f) {
        double left = area.left;
        const double baseline = top + layout.rowMm - 2.0;
        for (std::size_t c = 0; c < 4; ++c) {
            const int width = px(columns[c].widthMm - 2.0);
            const QString text = QString::fromStdString(cells[c]);
            int x = px(left + 1.0);
            if (columns[c].right)
                x += std::max(0, width - int(QFontMetricsF(f, painter.device()).horizontalAdvance(text)));
            drawFittedText(painter, f, text, x, px(baseline), width);
            left += columns[c].widthMm;
        }
    };
    double top = area.top + layout.headingMm;
    drawRow(top, { columns[0].title, columns[1].title, columns[2].title, columns[3].title }, titles);
    painter.setPen(QPen(Qt::black, kThinLineMm * kPixelsPerMm));
    // A thin black rule under the column titles.
    painter.drawLine(pt(area.left, top + layout.rowMm), pt(area.left + area.width, top + layout.rowMm));
    // The caller keeps first + count within jobs; each row is one job.
    for (std::size_t i = first; i < first + count; ++i) {
        top += layout.rowMm;
        const TrueScaleJob& job = jobs[i];
        drawRow(top,
            { positionOf(job, i), job.documentName, OverallSizeText(HeaderSize(job.drawing.description)),
                job.fields.stueck.empty() ? std::string("1") : job.fields.stueck },
            body);
        // A grey line of half the thin width between rows. The pen goes back to black before the
        // next row's text.
        painter.setPen(QPen(QColor(160, 160, 160), kThinLineMm * kPixelsPerMm / 2));
        painter.drawLine(pt(area.left, top + layout.rowMm), pt(area.left + area.width, top + layout.rowMm));
        painter.setPen(Qt::black);
    }
    (void)bodyMetrics;
    painter.restore();

    block.name = "Positionsliste";
    drawFrameAndTitleBlock(painter, page, font, block);
}

} // namespace

PaperMm PaperDimensions(Paper paper)
{
    // Portrait sizes in millimetres; landscape swaps width and height.
    PaperMm mm = paper.size == PaperSize::A4 ? PaperMm { 210.0, 297.0 } : PaperMm { 297.0, 420.0 };
    if (paper.orientation == PaperOrientation::Landscape)
        std::swap(mm.width, mm.height);
    return mm;
}

Paper ParsePaper(std::string_view text)
{
    // Matching ignores ASCII case only, so "A3-QUER" and "a3-quer" both give A3 landscape. A bare
    // "A4" or "A3" means portrait.
    const std::string name = lower(text);
    struct Entry {
        const char* name;
        Paper paper;
    };
    static const Entry kPapers[] = {
        { "a4", { PaperSize::A4, PaperOrientation::Portrait } },
        { "a4-hoch", { PaperSize::A4, PaperOrientation::Portrait } },
        { "a4-quer", { PaperSize::A4, PaperOrientation::Landscape } },
        { "a3", { PaperSize::A3, PaperOrientation::Portrait } },
        { "a3-hoch", { PaperSize::A3, PaperOrientation::Portrait } },
        { "a3-quer", { PaperSize::A3, PaperOrientation::Landscape } },
    };
    for (const Entry& entry : kPapers)
        if (name == entry.name)
            return entry.paper;
    throw TrueScaleError("Unbekanntes Papierformat \"" + std::string(text)
        + "\": möglich sind A4, A4-hoch, A4-quer, A3, A3-hoch und A3-quer.");
}

std::string PaperName(Paper paper)
{
    // Portrait gets no suffix, so ParsePaper(PaperName(p)) gives back p.
    return std::string(paper.size == PaperSize::A4 ? "A4" : "A3")
        + (paper.orientation == PaperOrientation::Landscape ? "-quer" : "");
}

void CheckRatio(int ratio)
{
    // Both ends of the range are allowed.
    if (ratio < kMinRatio || ratio > kMaxRatio)
        throw TrueScaleError("Der Maßstab 1:" + std::to_string(ratio) + " ist nicht möglich: N muss zwischen "
            + std::to_string(kMinRatio) + " und " + std::to_string(kMaxRatio) + " liegen.");
}

int ParseRatio(std::string_view text)
{
    // An optional "1:" prefix is stripped, so "1:50" and "50" both give 50.
    std::string_view number = text;
    if (number.starts_with("1:"))
        number.remove_prefix(2);
    long long value = 0;
    const char* end = number.data() + number.size();
    // from_chars reads no spaces and no plus sign. Trailing text such as "50mm" leaves ptr short
    // of the end and is rejected.
    const auto [ptr, ec] = std::from_chars(number.data(), end, value);
    if (number.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range))
        throw TrueScaleError("Der Maßstab \"" + std::string(text) + "\" ist keine ganze Zahl N (oder 1:N).");
    // A number too large for long long is reported as out of range, not as "not a number". A
    // negative value such as "-5" parses and then fails the range check.
    if (ec == std::errc::result_out_of_range || value < kMinRatio || value > kMaxRatio)
        throw TrueScaleError("Der Maßstab \"" + std::string(text) + "\" ist nicht möglich: N muss zwischen "
            + std::to_string(kMinRatio) + " und " + std::to_string(kMaxRatio) + " liegen.");
    return int(value);
}

std::optional<PageFormat> PageFormatForPath(const QString& path)
{
    // The suffix is compared without case, so "Plan.PDF" is PDF. Any other suffix gives no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return PageFormat::Pdf;
    if (suffix == QLatin1String("svg"))
        return PageFormat::Svg;
    return std::nullopt;
}

QFont TrueScaleJob::DefaultPageFont()
{
    // Arial at 8 points, the font of the sheet's text and the size its text height is measured at.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return font;
}

std::string TrueScaleCaption(std::string_view documentName, int ratio, int requestedRatio, Paper paper)
{
    std::string caption(documentName);
    // Three spaces separate a name from the scale. With no name the caption begins at "M 1:".
    if (!caption.empty())
        caption += "   ";
    caption += "M 1:" + std::to_string(ratio);
    if (ratio != requestedRatio)
        caption += " (verkleinert: 1:" + std::to_string(requestedRatio) + " passt nicht auf " + paperDisplayName(paper)
            + ")";
    return caption;
}

SheetAreaMm SheetDrawingArea(Paper paper)
{
    const PaperMm mm = PaperDimensions(paper);
    // The area keeps clear of the frame line's full width and a 3 mm gap, on the left 20 + 3.5 =
    // 23.5 mm from the paper's edge.
    const double inset = kFrameLineMm + kDrawingGapMm;
    SheetAreaMm area;
    area.left = kFilingMarginMm + inset;
    area.top = kMarginMm + inset;
    area.width = mm.width - kMarginMm - inset - area.left;
    // The title block sits on the frame's inside edge, so the area ends one gap above the block:
    // below it come the title block, one frame line and the bottom margin.
    area.height = mm.height - kMarginMm - kFrameLineMm - kTitleBlockHeightMm - kDrawingGapMm - area.top;
    return area;
}

std::string ViewName(ViewSide view)
{
    return view == ViewSide::Outside ? "Ansicht von außen" : "Ansicht von innen";
}

std::string OverallSizeText(const OverallSize& size)
{
    return std::to_string(size.width) + " × " + std::to_string(size.height) + " mm";
}

std::string TodaysDate()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

TrueScalePage RenderTrueScalePage(const TrueScaleJob& job)
{
    // The ratio is checked before any device or painter exists.
    CheckRatio(job.ratio);
    // Held for the whole render, while drawDrawing changes the engine's view.
    const EngineStateGuard keepEditorState;
    Sheet sheet(job.format, job.paper, job.documentName);
    TrueScalePage result;
    {
        // The painter lives in its own scope and is ended before bytes() takes the device down.
        QPainter painter;
        if (!painter.begin(sheet.device()))
            throw TrueScaleError("Die Seite kann nicht erzeugt werden.");
        // paintSheet draws on a page it expects to be white already.
        painter.fillRect(QRect(QPoint(0, 0), sheet.size()), Qt::white);
        result = paintSheet(painter, sheet.device(), sheet.size(), job, 1, 1);
        if (!painter.end())
            throw TrueScaleError("Die Seite kann nicht erzeugt werden.");
    }
    result.bytes = sheet.bytes();
    return result;
}

Offer RenderOffer(const std::vector<TrueScaleJob>& jobs, const std::string& title)
{
    // An offer without windows would have neither list rows nor sheets.
    if (jobs.empty())
        throw TrueScaleError("Ein Angebot braucht mindestens ein Fenster.");
    // Every ratio is checked before the first page is made, so a bad job fails the whole offer
    // before any drawing.
    for (const TrueScaleJob& job : jobs)
        CheckRatio(job.ratio);
    const EngineStateGuard keepEditorState;
    const Paper listPaper = jobs.front().paper;
    const int rowsPerPage = listLayout(listPaper).rowsPerPage;
    Offer offer;
    // Rounds up: 30 jobs at 25 rows per page give 2 list pages and 32 pages in all.
    offer.listPages = int((jobs.size() + std::size_t(rowsPerPage) - 1) / std::size_t(rowsPerPage));
    offer.pageCount = offer.listPages + int(jobs.size());
    // One date for every page; it is copied into each job below.
    const std::string date = jobs.front().date.empty() ? TodaysDate() : jobs.front().date;

    Sheet sheet(PageFormat::Pdf, listPaper, title);
    QPainter painter;
    if (!painter.begin(sheet.device()))
        throw TrueScaleError("Die Seite kann nicht erzeugt werden.");
    int page = 0;
    // The list's title block carries what the offer's positions share.
    TitleBlock listBlock;
    listBlock.date = date;
    listBlock.sheets = offer.pageCount;
    listBlock.fields.projekt = jobs.front().fields.projekt;
    listBlock.fields.kunde = jobs.front().fields.kunde;
    listBlock.fields.bearbeiter = jobs.front().fields.bearbeiter;
    for (int listPage = 0; listPage < offer.listPages; ++listPage) {
        // The writer already holds the first page, so only later pages call newPage.
        if (page > 0 && !sheet.newPage(listPaper))
            throw TrueScaleError("Die Seite kann nicht erzeugt werden.");
        painter.fillRect(QRect(QPoint(0, 0), sheet.size()), Qt::white);
        const std::size_t first = std::size_t(listPage) * std::size_t(rowsPerPage);
        listBlock.sheet = ++page;
        paintPositionList(painter, sheet.size(), jobs.front().font, listPaper, jobs, first,
            std::min(std::size_t(rowsPerPage), jobs.size() - first), listBlock);
    }
    for (const TrueScaleJob& job : jobs) {
        // Every drawing sheet follows at least one list page, so each starts a new page on its own
        // job's paper.
        if (!sheet.newPage(job.paper))
            throw TrueScaleError("Die Seite kann nicht erzeugt werden.");
        painter.fillRect(QRect(QPoint(0, 0), sheet.size()), Qt::white);
        // A copy, so that the shared date reaches the sheet's title block without changing the
        // caller's job.
        TrueScaleJob dated = job;
        dated.date = date;
        offer.sheets.push_back(paintSheet(painter, sheet.device(), sheet.size(), dated, ++page, offer.pageCount));
    }
    if (!painter.end())
        throw TrueScaleError("Die Seite kann nicht erzeugt werden.");
    offer.bytes = sheet.bytes();
    return offer;
}

Offer WriteOffer(const std::vector<TrueScaleJob>& jobs, const std::string& title, const QString& path)
{
    // The whole offer is rendered in memory first, so a render error throws before the file is
    // touched.
    Offer offer = RenderOffer(jobs, title);
    WriteFileAtomically(path, offer.bytes);
    return offer;
}

TrueScalePage WriteTrueScalePage(const TrueScaleJob& job, const QString& path)
{
    // Renders fully before writing, so a failed render leaves any existing file at path as it was.
    TrueScalePage page = RenderTrueScalePage(job);
    WriteFileAtomically(path, page.bytes);
    return page;
}

} // namespace fenster
