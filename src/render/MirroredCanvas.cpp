/*
 * Implements a Canvas whose drawing hooks forward every primitive to a target canvas with each
 * column c reflected to m_columns - c and rows unchanged. Each hook first copies its layer, and
 * any pen and brush it is given, onto the target, so the target's state follows the drawing.
 * Rectangles and image boxes get their edges reordered. Texts have their box moved rather than
 * their letters flipped, and the target's escapement is restored after each. Measurements come
 * from the target's font.
 */
#include "MirroredCanvas.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace fenster {

// Starts from the target's pen, brush, layer, escapement and mirrored position, so drawing
// continues from where the target stands.
MirroredCanvas::MirroredCanvas(Canvas& target, int mirrorColumns)
    : m_target(target)
    , m_columns(mirrorColumns)
{
    setPen(target.pen());
    setBrush(target.brush());
    setLayer(target.layer());
    setEscapement(target.escapement());
    moveTo({ mirrored(target.position().x), target.position().y });
}

int MirroredCanvas::mirrored(int column) const
{
    // Computed in 64 bits and clamped. It is its own inverse while no clamping occurs, which lets
    // the same call map mouse columns back.
    const std::int64_t value = std::int64_t(m_columns) - column;
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::vector<PixelPoint> MirroredCanvas::mirrored(std::span<const PixelPoint> points) const
{
    std::vector<PixelPoint> result;
    result.reserve(points.size());
    for (PixelPoint p : points)
        result.push_back(mirrored(p));
    return result;
}

PixelRect MirroredCanvas::mirrored(PixelRect rect) const
{
    // The edges swap under mirroring; min and max keep left no greater than right.
    const int left = mirrored(rect.right);
    const int right = mirrored(rect.left);
    return { std::min(left, right), rect.top, std::max(left, right), rect.bottom };
}

void MirroredCanvas::drawLine(PixelPoint from, PixelPoint to, const Pen& pen)
{
    m_target.setLayer(layer());
    m_target.setPen(pen);
    // The target's pen position afterwards is the mirrored end point.
    m_target.moveTo(mirrored(from));
    m_target.lineTo(mirrored(to));
}

void MirroredCanvas::drawPolyline(std::span<const PixelPoint> points, const Pen& pen)
{
    m_target.setLayer(layer());
    m_target.setPen(pen);
    m_target.polyline(mirrored(points));
}

void MirroredCanvas::drawPolygon(std::span<const PixelPoint> points, const Pen& pen, const Brush& brush)
{
    m_target.setLayer(layer());
    m_target.setPen(pen);
    m_target.setBrush(brush);
    m_target.polygon(mirrored(points));
}

void MirroredCanvas::drawRectangle(PixelRect rect, const Pen& pen, const Brush& brush)
{
    m_target.setLayer(layer());
    m_target.setPen(pen);
    m_target.setBrush(brush);
    m_target.rectangle(mirrored(rect));
}

void MirroredCanvas::drawText(PixelPoint at, std::string_view text, Escapement escapement)
{
    // The reference point is the text's upper-left corner before turning;
    // across the line a text covers its width, a turned text its height.
    const TextSize size = m_target.textExtent(text);
    // Example: m_columns 1000, at.x 100 and width 40 give a new left of 860, so the box spans
    // 860-900, the mirror of 100-140.
    const int across = escapement == Escapement::Horizontal ? size.width : size.height;
    const std::int64_t left = std::int64_t(m_columns) - at.x - across;
    const PixelPoint reference {
        int(std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())), at.y
    };
    const Escapement before = m_target.escapement();
    m_target.setLayer(layer());
    m_target.setEscapement(escapement);
    m_target.textOut(reference, text);
    // Restored so the target's escapement is unchanged by the text.
    m_target.setEscapement(before);
}

TextSize MirroredCanvas::measureText(std::string_view text) const
{
    return m_target.textExtent(text);
}

int MirroredCanvas::characterHeight() const
{
    return m_target.fontHeight();
}

void MirroredCanvas::setClipPolygon(std::span<const PixelPoint> points)
{
    // The clip region is mirrored too, so it still covers what is drawn.
    m_target.clipToPolygon(mirrored(points));
}

void MirroredCanvas::clearClip()
{
    m_target.removeClip();
}

void MirroredCanvas::drawImageAnd(PixelRect dest, const RasterImage& image)
{
    m_target.setLayer(layer());
    // Only the destination box is mirrored; the image keeps its orientation.
    m_target.stretchCopyAnd(mirrored(dest), image);
}

} // namespace fenster
