/*
 * Draws the window afresh at a fixed number of millimetres per pixel onto a white 96-dpi RGB32
 * bitmap, then crops it to what was drawn; a second path draws it fitted into a given box at the
 * automatic scale. RenderConstantScaleCanvas fixes the order of steps: read the overall size from
 * the header if needed, refuse a canvas beyond the side and area limits, refuse a window without
 * height or width, size the canvas, refuse a drawing the output-cost estimate finds too costly,
 * and only then allocate and draw. Large bitmaps come from huge-page-aligned memory on Linux,
 * which QImage frees through a cleanup callback.
 */
#include "ConstantScale.h"

#include "EngineReader.h"
#include "QtCanvas.h"
#include "Raster.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif
#include <cmath>
#include <stdexcept>

namespace fenster {

namespace {

// 96 dots per inch divided by 0.0254 m per inch, rounded to whole dots per metre.
constexpr int kDotsPerMetreAt96Dpi = 3780;

double sideBeforeLimits(double v)
{
    return v >= 1.0 ? std::nearbyint(v) : 1.0;
}

// German grouping with no decimals, so 16777216 reads "16.777.216".
QString pixelCount(double v)
{
    return QLocale(QLocale::German).toString(v, 'f', 0);
}

int limitedSide(double v)
{
    // NaN and anything below one pixel become a one-pixel side.
    if (!(v >= 1.0))
        return 1;
    return std::min(rnd(v), kMaxPictureSide);
}

} // namespace

// Example: H 1200, W 1000, 5 mm per pixel, text height 16, bottom margin 0 gives width 200 + 160 +
// 2 = 362 and height 240 + 160 + 2 = 402.
CanvasSize ConstantScaleCanvasSize(int overallHeight, int overallWidth, double mmPerPixel, int textHeight, int bottomMargin)
{
    // The negated comparison also rejects NaN, and infinity is excluded, so the divisions below
    // stay finite.
    if (!(mmPerPixel > 0.0) || !std::isfinite(mmPerPixel))
        throw std::invalid_argument("the scale must be a number of millimetres per pixel above 0");
    CanvasSize size { limitedSide(overallWidth / mmPerPixel + 10.0 * textHeight + bottomMargin + 2.0),
        limitedSide(overallHeight / mmPerPixel + 10.0 * textHeight + 2.0) };
    // Keep the area bounded too: the height gives way, as the window's
    // bottom edge is what stays in place.
    if ((long long)size.width * size.height > kMaxPicturePixels)
        size.height = int(std::max(1LL, kMaxPicturePixels / size.width));
    return size;
}

PictureTooLargeError::PictureTooLargeError(double w, double h)
    : std::runtime_error(QStringLiteral("Das Bild wäre %1 × %2 Pixel groß; möglich sind höchstens %3 Pixel je Seite "
                                        "und %4 Pixel insgesamt. Bitte einen größeren Maßstab wählen.")
                             .arg(pixelCount(w), pixelCount(h), pixelCount(kMaxPictureSide),
                                 pixelCount(double(kMaxPicturePixels)))
                             .toStdString())
    , width(w)
    , height(h)
{
}

// Same formulas as ConstantScaleCanvasSize, but computed in double and without the caps, so a side
// or area that the size function would cut is refused instead.
void CheckConstantScaleCanvasSize(int overallHeight, int overallWidth, double mmPerPixel, int textHeight,
    int bottomMargin)
{
    if (!(mmPerPixel > 0.0) || !std::isfinite(mmPerPixel))
        throw std::invalid_argument("the scale must be a number of millimetres per pixel above 0");
    const double w = sideBeforeLimits(overallWidth / mmPerPixel + 10.0 * textHeight + bottomMargin + 2.0);
    const double h = sideBeforeLimits(overallHeight / mmPerPixel + 10.0 * textHeight + 2.0);
    if (w > kMaxPictureSide || h > kMaxPictureSide || w * h > double(kMaxPicturePixels))
        throw PictureTooLargeError(w, h);
}

void ResolveOverallSize(ConstantScaleJob& job)
{
    // The description is parsed only when at least one dimension is missing, and only its first
    // two numbers are read (height, then width).
    if (job.overallHeight >= 0 && job.overallWidth >= 0)
        return;
    DescriptionReader reader(job.description);
    const int H = reader.nextNumber();
    const int W = reader.nextNumber();
    if (job.overallHeight < 0)
        job.overallHeight = H;
    if (job.overallWidth < 0)
        job.overallWidth = W;
}

void DrawConstantScale(Canvas& canvas, const ConstantScaleJob& job, CanvasSize size)
{
    // The pen is set before DrawWindow. The window starts at the job's left margin and the top
    // edge, and the scale is passed as pixels per millimetre.
    canvas.setPen(Pen { kBlack, 1, PenStyle::Solid, PenMix::Copy });
    DrawWindow(canvas, job.leftMargin, 0, size.width, size.height, job.description, job.edgeDimensions,
        job.selectedField, job.selectedRow, 1.0 / job.mmPerPixel);
    if (job.annotations)
        job.annotations(canvas);
}

int TextHeightOfW(const QFont& font)
{
    // A 1×1 probe at 96 dpi makes the metrics pixels of the bitmap the drawing goes to, whatever
    // the screen's resolution.
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(kDotsPerMetreAt96Dpi);
    probe.setDotsPerMeterY(kDotsPerMetreAt96Dpi);
    return QFontMetrics(font, &probe).height();
}

namespace {

// Called by QImage when the last image sharing the buffer lets it go; it pairs with aligned_alloc.
void freePicture(void* data)
{
    std::free(data);
}

// A bitmap buffer of whole huge pages where the system offers them: a fresh
// canvas of a few megabytes otherwise costs a page fault per 4 KiB, which
// on some machines outweighs the drawing itself.
QImage allocatePicture(int width, int height)
{
    // RGB32 rows need four bytes a pixel and no padding.
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
#ifdef __linux__
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    if (bytes >= kHugePage) {
        // aligned_alloc wants a size that is a multiple of the alignment: 3 MiB rounds up to 4
        // MiB.
        const std::size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
        if (void* data = std::aligned_alloc(kHugePage, rounded)) {
            // Only advice to the kernel; its result is ignored and the buffer works either way.
            madvise(data, rounded, MADV_HUGEPAGE);
            return QImage(static_cast<uchar*>(data), width, height, bytesPerLine, QImage::Format_RGB32, freePicture, data);
        }
    }
#endif
    // Smaller bitmaps, a failed aligned allocation and non-Linux systems use Qt's own buffer.
    return QImage(width, height, QImage::Format_RGB32);
}

} // namespace

QImage WhitePicture(CanvasSize size)
{
    // Each side is clamped separately to 1…kMaxPictureSide, so a zero or negative size still
    // yields a 1×1 image.
    QImage image = allocatePicture(std::clamp(size.width, 1, kMaxPictureSide), std::clamp(size.height, 1, kMaxPictureSide));
    image.setDotsPerMeterX(kDotsPerMetreAt96Dpi);
    image.setDotsPerMeterY(kDotsPerMetreAt96Dpi);
    image.fill(Qt::white);
    return image;
}

NothingToDrawError::NothingToDrawError()
    : std::runtime_error("Das Fenster hat keine Höhe oder keine Breite; es gibt nichts zu zeichnen.")
{
}

// The estimate uses the same canvas and scale the drawing will use.
OutputCostJob ConstantScaleCostJob(const ConstantScaleJob& job, CanvasSize canvas)
{
    OutputCostJob cost;
    cost.description = job.description;
    cost.symbols = job.symbolList;
    cost.dimensionLines = job.dimensionLineList;
    cost.medium = OutputMedium::Raster;
    cost.pixelsPerMm = 1.0 / job.mmPerPixel;
    cost.canvasWidth = canvas.width;
    cost.canvasHeight = canvas.height;
    return cost;
}

ConstantScaleCanvas RenderConstantScaleCanvas(const QFont& font, ConstantScaleJob job)
{
    // Runs first so that the checks below see the header's sizes.
    ResolveOverallSize(job);
    ConstantScaleCanvas result;
    CheckConstantScaleCanvasSize(job.overallHeight, job.overallWidth, job.mmPerPixel, TextHeightOfW(font),
        job.bottomMargin);
    if (job.overallHeight <= 0 || job.overallWidth <= 0)
        throw NothingToDrawError();
    result.canvas = ConstantScaleCanvasSize(job.overallHeight, job.overallWidth, job.mmPerPixel, TextHeightOfW(font),
        job.bottomMargin);
    // Runs before WhitePicture, so a refused job never allocates its bitmap.
    CheckOutputCost(ConstantScaleCostJob(job, result.canvas));
    result.canvasImage = WhitePicture(result.canvas);
    {
        // The painter lives in this block so that it has ended before the bitmap's bits are read
        // for the crop.
        QPainter painter(&result.canvasImage);
        painter.setFont(font);
        QtCanvas canvas(painter);
        canvas.setFont(font);
        DrawConstantScale(canvas, job, result.canvas);
    }
    // The bitmap is RGB32, opaque: its rows serve the crop as they are.
    const QImage& image = result.canvasImage;
    // The row stride is given in pixels, because the rows are read as 32-bit words.
    result.crop = ContentRect(reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
        image.bytesPerLine() / 4, 250, ContentIs::Darker);
    return result;
}

ConstantScalePicture RenderConstantScale(const QFont& font, ConstantScaleJob job)
{
    ConstantScaleCanvas canvas = RenderConstantScaleCanvas(font, std::move(job));
    ConstantScalePicture picture;
    picture.canvas = canvas.canvas;
    picture.crop = canvas.crop;
    // QImage::copy gives a separate image of just the crop rectangle.
    picture.image = canvas.canvasImage.copy(canvas.crop.left, canvas.crop.top, canvas.crop.width(), canvas.crop.height());
    return picture;
}

QImage RenderFitted(const QFont& font, std::string_view description, CanvasSize box, EdgeDimensions edgeDimensions,
    const std::function<void(Canvas&)>& annotations, AnnotationTexts texts)
{
    // pixelsPerMm stays 0, so the estimate fits the drawing into the box, just as the 0.0 scale
    // passed to DrawWindow below does.
    OutputCostJob cost;
    cost.description = description;
    cost.symbols = texts.symbols;
    cost.dimensionLines = texts.dimensionLines;
    cost.medium = OutputMedium::Raster;
    cost.canvasWidth = box.width;
    cost.canvasHeight = box.height;
    CheckOutputCost(cost);
    QImage image = WhitePicture(box);
    QPainter painter(&image);
    painter.setFont(font);
    QtCanvas canvas(painter);
    canvas.setFont(font);
    canvas.setPen(Pen { kBlack, 1, PenStyle::Solid, PenMix::Copy });
    DrawWindow(canvas, 1, 1, image.width() - 2, image.height() - 2, description, edgeDimensions, -1, -1, 0.0);
    if (annotations)
        annotations(canvas);
    // Called while the painter is still active, before end.
    canvas.finish();
    painter.end();
    return image;
}

} // namespace fenster
