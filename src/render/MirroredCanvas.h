#pragma once

#include "Canvas.h"

#include <vector>

namespace fenster {

// The view from outside: a canvas that hands everything drawn on it to
// another canvas mirrored left to right about a pixel column, so that the
// column c lands on mirrorColumns - c (rows stay). Texts keep reading left
// to right: the box a text covers is mirrored, not its letters. Pictures are
// placed mirrored but not flipped, so their lettering stays readable too.
// The target's pen, brush, layer and pen position follow the drawing;
// its escapement is back as it was after each text.
class MirroredCanvas : public Canvas {
public:
    MirroredCanvas(Canvas& target, int mirrorColumns);

    // Where a column of the unmirrored drawing lands, and the other way round.
    int mirrored(int column) const;

protected:
    void drawLine(PixelPoint from, PixelPoint to, const Pen& pen) override;
    void drawPolyline(std::span<const PixelPoint> points, const Pen& pen) override;
    void drawPolygon(std::span<const PixelPoint> points, const Pen& pen, const Brush& brush) override;
    void drawRectangle(PixelRect rect, const Pen& pen, const Brush& brush) override;
    void drawText(PixelPoint at, std::string_view text, Escapement escapement) override;
    TextSize measureText(std::string_view text) const override;
    int characterHeight() const override;
    void setClipPolygon(std::span<const PixelPoint> points) override;
    void clearClip() override;
    void drawImageAnd(PixelRect dest, const RasterImage& image) override;

private:
    PixelPoint mirrored(PixelPoint p) const { return { mirrored(p.x), p.y }; }
    std::vector<PixelPoint> mirrored(std::span<const PixelPoint> points) const;
    PixelRect mirrored(PixelRect rect) const;

    Canvas& m_target;
    int m_columns;
};

} // namespace fenster
