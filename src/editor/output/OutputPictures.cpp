/*
 * Builds the pictures that the output commands hand out. These are a snapshot of the document's
 * texts and sizes, the vector drawing painted through a canvas on any QPainter, the clipboard data
 * in three formats, the two kinds of printed page, the shifted and trimmed screen bitmaps and a
 * one-page PDF held in memory. An OutputDrawing is taken once with OutputDrawing::of and then
 * passed by reference to the painting functions.
 */
#include "OutputPictures.h"

#include "EditorDocument.h"
#include "Window.h"

#include "AnnotationLists.h"
#include "ConstantScale.h"
#include "DrawWindow.h"
#include "FileNames.h"
#include "OutputCost.h"
#include "PictureOutput.h"
#include "QtCanvas.h"
#include "Raster.h"

#include <QBuffer>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

#include <stdexcept>

namespace fenster {

OutputDrawing OutputDrawing::of(const EditorDocument& document, const QString& symbolFolder, PictureSource& pictures)
{
    OutputDrawing drawing;
    // The memos are copied into byte strings here, so later edits to the document do not reach a
    // drawing already taken.
    drawing.description = document.Memo1().toStdString();
    drawing.symbols = document.Memo2().toStdString();
    drawing.dimensionLines = document.Memo3().toStdString();
    drawing.symbolFolder = FileNameBytes(symbolFolder).toStdString();
    drawing.overallHeight = document.model().height();
    drawing.overallWidth = document.model().width();
    drawing.selectedDimLine = document.SelectedDimLine();
    drawing.pictures = &pictures;
    return drawing;
}

void DrawVectorOutput(QPainter& painter, int leftMargin, int bottomMargin, OutputSize box, const OutputDrawing& drawing)
{
    QtCanvas canvas(painter);
    canvas.setPen(Pen { kWhite });
    canvas.setPen(Pen {});
    DrawWindow(canvas, leftMargin, bottomMargin, box.width, box.height, drawing.description, EdgeDimensions::On, -1,
        -1, 0);
    // This is set on the shared engine before the dimension list is drawn, so that the list uses
    // this drawing's selected line rather than whatever an earlier drawing left there.
    Engine().SelectedDimLine = drawing.selectedDimLine;
    DrawDimensionList(canvas, drawing.dimensionLines);
    // Without a picture source the symbol list is skipped entirely.
    if (drawing.pictures)
        DrawSymbolList(canvas, drawing.symbols, drawing.symbolFolder, -1, *drawing.pictures);
}

std::unique_ptr<QMimeData> VectorCopyMimeData(OutputSize paintArea, const OutputDrawing& drawing)
{
    const OutputSize picture = VectorCopySize(paintArea.width, paintArea.height, drawing.overallHeight,
        drawing.overallWidth);
    const OutputSize box = VectorCopyBox(picture);
    // Clamped to at least 1 x 1, so an area or ratio that rounds to zero still gives a usable
    // picture size.
    const QSize size(std::max(1, picture.width), std::max(1, picture.height));
    // The SVG and PDF pictures hold every element of the drawing fitted
    // into the box, the bitmap every pixel of the picture.
    OutputCostJob cost;
    cost.description = drawing.description;
    cost.symbols = drawing.symbols;
    cost.dimensionLines = drawing.dimensionLines;
    cost.medium = OutputMedium::Vector;
    cost.canvasWidth = box.width;
    cost.canvasHeight = box.height;
    // Both limits are checked before anything is drawn: the vector formats against the box, which
    // is 70 pixels wider than the picture, and the raster format against the clamped picture size.
    CheckOutputCost(cost);
    cost.medium = OutputMedium::Raster;
    cost.canvasWidth = size.width();
    cost.canvasHeight = size.height();
    CheckOutputCost(cost);
    // One lambda draws all three formats from the origin, so the SVG, PDF and bitmap data show the
    // same drawing.
    const auto draw = [&](QPainter& painter) { DrawVectorOutput(painter, 0, 0, box, drawing); };

    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("image/svg+xml"), VectorPictureBytes(PictureFormat::Svg, size, draw));
    data->setData(QStringLiteral("application/pdf"), VectorPictureBytes(PictureFormat::Pdf, size, draw));
    QImage image = WhitePicture({ size.width(), size.height() });
    {
        QPainter painter(&image);
        draw(painter);
    }
    data->setImageData(image);
    return data;
}

void PaintVectorPage(QPainter& painter, OutputSize page, const OutputDrawing& drawing)
{
    const PrintLayout layout = PrintLayoutFor(page.width, page.height, drawing.overallHeight, drawing.overallWidth);
    DrawVectorOutput(painter, layout.leftMargin, layout.bottomMargin, layout.box, drawing);
}

QImage ShiftedScreenCopy(const QImage& screen)
{
    QImage shifted(screen.size(), QImage::Format_RGB32);
    shifted.fill(Qt::white);
    // Example: a 500 x 300 screen copy lands on (20, 0, 480, 300), squeezed horizontally by
    // 480/500 with a white strip on the left.
    const OutputRect target = ShiftedScreenCopyRect(screen.width(), screen.height());
    QPainter painter(&shifted);
    // With smoothing off, the squeezed pixels keep hard edges instead of being blended.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(target.left, target.top, target.width, target.height), screen);
    return shifted;
}

void PaintBitmapPage(QPainter& painter, OutputSize page, const QImage& shifted)
{
    const OutputRect target = BitmapPrintRect(page.width, page.height);
    painter.drawImage(QRect(target.left, target.top, target.width, target.height), shifted);
}

QImage TrimmedToContent(const QImage& image)
{
    if (image.isNull())
        return image;
    // Converted to RGB32 so that ContentRect can read each pixel as one 32-bit word. The row
    // stride is passed in words because lines may be padded.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    const PixelRect keep = ContentRect(reinterpret_cast<const std::uint32_t*>(opaque.constBits()), opaque.width(),
        opaque.height(), opaque.bytesPerLine() / 4, 250, ContentIs::Darker);
    // When the content fills the whole image, the converted image comes back uncropped.
    if (keep.left == 0 && keep.top == 0 && keep.right == opaque.width() && keep.bottom == opaque.height())
        return opaque;
    return opaque.copy(keep.left, keep.top, keep.width(), keep.height());
}

QByteArray PdfPageBytes(const std::function<void(QPainter&, OutputSize)>& paint)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and the painter end with this block, before the buffer is closed and its
        // bytes are checked.
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("Fensterdaten"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("Die PDF-Seite lässt sich nicht anlegen.");
        // The page size handed to paint is the writer's width and height in device pixels at 300
        // dpi.
        paint(painter, { writer.width(), writer.height() });
        if (!painter.end())
            throw std::runtime_error("Die PDF-Seite lässt sich nicht abschließen.");
    }
    buffer.close();
    if (bytes.isEmpty())
        throw std::runtime_error("Die PDF-Seite ist leer geblieben.");
    return bytes;
}

} // namespace fenster
