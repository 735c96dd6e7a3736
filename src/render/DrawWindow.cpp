/*
 * Draws a whole window description and leaves its measures in the engine state. It reads the
 * header (height, width, row count), picks a pixels-per-millimetre scale and sets the offsets and
 * origins. It then walks the rows bottom-up and each row's fields left to right, drawing each
 * field and the row height chain and storing each field's pixel rectangle in FieldRectTable. Seen
 * from outside, fields and horizontal chains are drawn through a MirroredCanvas about the window's
 * middle, while vertical chains go to the real canvas. NearestFieldCorner walks the same text
 * without drawing.
 */
#include "Dimensions.h"
#include "Engine.h"
#include "EngineReader.h"
#include "Field.h"
#include "Mapping.h"
#include "MirroredCanvas.h"
#include "Outline.h"
#include "DrawWindow.h"

#include "IntegerText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace fenster {

namespace {

int clampToInt(long long v)
{
    return int(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Each field starts again from the settings colour, whatever pen the previous field left behind.
void resetLinePen(Canvas& canvas)
{
    EngineState& engine = Engine();
    engine.currentColour = Settings().Color;
    canvas.setPen(Pen { engine.currentColour, 1, PenStyle::Solid, PenMix::Copy });
}

// pixels per mm, or 0 when the description cannot be drawn at all.
double drawingScale(double requested, int canvasWidth, int canvasHeight, int H, int W, int TH)
{
    // A nonzero requested scale is used as given; a negative, infinite or NaN one yields 0,
    // meaning nothing is drawn.
    if (requested != 0.0)
        return std::isfinite(requested) && requested > 0.0 ? requested : 0.0;
    // Fit mode needs positive overall measures to divide by.
    if (H <= 0 || W <= 0)
        return 0.0;
    // Six text heights across and seven down are kept for the dimension chains. Example: canvas
    // 800x600, TH 16, W 1000, H 1200 gives sx 0.704 and sy about 0.407, so the scale is about
    // 0.407.
    const double sx = (double(canvasWidth) - 6.0 * TH) / double(W);
    const double sy = (double(canvasHeight) - 7.0 * TH) / double(H);
    const double scale = std::min(sx, sy);
    // A canvas smaller than those margins gives a negative quotient, reported as 0.
    return scale > 0.0 ? scale : 0.0;
}

} // namespace

// Without edge dimensions the window sits 5 mm up. Otherwise four text heights are added, e.g. TH
// 16 at scale 0.5 gives rnd(128) + 5 = 133 mm; the negated test also sends NaN to 5.
int BottomOffsetMm(EdgeDimensions edgeDimensions, int textHeight, double scale)
{
    if (edgeDimensions == EdgeDimensions::Off || !(scale > 0.0))
        return 5;
    return SaturatingAdd(rnd(4.0 * textHeight / scale), 5);
}

bool DrawWindow(Canvas& canvas, int leftMargin, int /*bottomMargin*/, int canvasWidth, int canvasHeight,
    std::string_view description, EdgeDimensions showEdgeDimensions, int selectedField, int selectedRow,
    double scale)
{
    EngineState& engine = Engine();
    canvas.setBrush(Brush { kWhite, BrushStyle::Solid });
    // Every rectangle is invalidated up front so a smaller description leaves no stale clickable
    // fields.
    for (auto& row : engine.FieldRectTable)
        for (FieldRect& rect : row)
            rect.valid = false;
    engine.selectedRow = selectedRow;
    engine.selectedField = selectedField;
    resetLinePen(canvas);
    engine.edgeDimensions = showEdgeDimensions;

    // The reader hands out numbers in text order, so the header must be read before the rows.
    DescriptionReader reader(description);
    const int H = reader.nextNumber();
    const int W = reader.nextNumber();
    const int N = reader.nextNumber();
    engine.OverallHeight = H;
    engine.OverallWidth = W;
    engine.RowCount = N;
    engine.CanvasWidth = canvasWidth;
    engine.CanvasHeight = canvasHeight;

    const int TH = canvas.textExtent("W").height;
    const double drawScale = drawingScale(scale, canvasWidth, canvasHeight, H, W, TH);
    engine.Drawn = drawScale > 0.0;
    // A scale of 1 stands in when nothing can be drawn, so the divisions below stay finite; Drawn
    // tells the cases apart.
    engine.DrawingScale = engine.Drawn ? drawScale : 1.0;

    engine.BottomOffset = BottomOffsetMm(showEdgeDimensions, TH, engine.DrawingScale);
    // The left margin is given in pixels and kept in millimetres.
    engine.LeftOffset = rnd(double(leftMargin) / engine.DrawingScale);
    const MmPoint windowOrigin { engine.LeftOffset, engine.BottomOffset };
    engine.DrawOrigin = windowOrigin;
    engine.AnnotationOrigin = windowOrigin;
    // Still true: the header, offsets and origins are recorded even when nothing is drawn.
    if (!engine.Drawn)
        return true;

    // Seen from outside everything of the window is drawn mirrored about
    // its middle, except the vertical chains: they stand at the right edge
    // and measure heights, which the mirror leaves alone.
    std::optional<MirroredCanvas> mirrored;
    if (engine.view == ViewSide::Outside) {
        // The left edge column plus the right edge column, summed in 64 bits; subtracting a column
        // from it swaps the two edges, e.g. 100 + 900 = 1000 sends column 100 to 900.
        engine.MirrorColumns = clampToInt((long long)PixelColumn(engine.LeftOffset, 0) + PixelColumn(engine.LeftOffset, W));
        mirrored.emplace(canvas, engine.MirrorColumns);
    }
    Canvas& view = mirrored ? static_cast<Canvas&>(*mirrored) : canvas;

    // The overall height chain stands at level -2, right of the row chains at level -1, and only
    // when there is more than one row.
    if (N > 1)
        DrawVerticalDimension(canvas, W, H, -2);
    // The overall width chain is level 2, below the field chain at level 1.
    DrawHorizontalDimension(view, 0, W, 2);

    // Field edges in mm from the window's left edge, for the field chain.
    std::vector<long long> edges;
    // Counted over all rows; it decides whether the field chain is drawn.
    long long fieldCount = 0;
    // The counts come from the text, but every row and field consumes text,
    // so the walk ends with the text at the latest.
    for (int r = 1; r <= N && !reader.atEnd(); ++r) {
        // Every row starts again at the window's left edge.
        engine.DrawOrigin.x = engine.LeftOffset;
        const int RH = reader.nextNumber();
        const int M = reader.nextNumber();
        DrawVerticalDimension(canvas, W, RH, -1);
        // A field that cannot be read ends its row early.
        for (int f = 1; f <= M; ++f) {
            const std::optional<FieldValues> field = reader.readField(RH);
            if (!field)
                break;
            const int FW = field->width;
            ++fieldCount;
            edges.push_back((long long)engine.DrawOrigin.x - engine.LeftOffset);
            // Only rows and fields up to 20 get rectangles; later ones are drawn but cannot be hit
            // with the mouse.
            if (r <= kMaxRows && f <= kMaxFields) {
                FieldRect& rect = engine.FieldRectTable[r][f];
                const double s = engine.DrawingScale;
                // Rectangles are measured in pixels upward from the canvas bottom, from
                // DrawOrigin, which already includes both offsets.
                rect.left = rnd(double(engine.DrawOrigin.x) * s);
                rect.bottom = rnd(double(engine.DrawOrigin.y) * s);
                rect.right = rnd((double(engine.DrawOrigin.x) + FW) * s);
                rect.top = rnd((double(engine.DrawOrigin.y) + RH) * s);
                rect.valid = true;
                // Mirroring swaps the edges so left stays the smaller canvas column.
                if (mirrored) {
                    const int left = mirrored->mirrored(rect.right);
                    rect.right = mirrored->mirrored(rect.left);
                    rect.left = left;
                }
            }
            // Fields of the empty base type take up their width but draw nothing.
            if (field->baseType != kBaseTypeEmpty) {
                const bool highlighted = engine.HighlightSelection && r == engine.selectedRow && f == engine.selectedField;
                DrawField(view, *field, ShapeForField(*field, Settings().RahmenBreite),
                    highlighted ? kBlue : Settings().Color);
            }
            engine.DrawOrigin.x = SaturatingAdd(engine.DrawOrigin.x, FW);
            // AnnotationOrigin becomes the first field's bottom-right corner, since DrawOrigin has
            // just moved past it.
            if (r == 1 && f == 1)
                engine.AnnotationOrigin = engine.DrawOrigin;
            resetLinePen(view);
        }
        // Rows stack upward from the window's bottom edge.
        engine.DrawOrigin.y = SaturatingAdd(engine.DrawOrigin.y, RH);
    }

    if (fieldCount > 1) {
        // The chain functions measure from DrawOrigin, so it goes back to the window corner first.
        engine.DrawOrigin = windowOrigin;
        std::sort(edges.begin(), edges.end());
        // Aligned edges of different rows count once: edges {0, 500, 0, 300} with W 1000 give
        // segments 0-300, 300-500 and 500-1000.
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        for (std::size_t i = 0; i < edges.size(); ++i) {
            const long long next = i + 1 < edges.size() ? edges[i + 1] : (long long)W;
            DrawHorizontalDimension(view, clampToInt(edges[i]), clampToInt(next - edges[i]), 1);
        }
    }
    engine.DrawOrigin = windowOrigin;
    // The mirrored canvas tracked its own pen and brush; they are copied back so the target ends
    // in the same state.
    if (mirrored) {
        canvas.setPen(view.pen());
        canvas.setBrush(view.brush());
    }
    return true;
}

// Walks the description with the window's bottom-left corner at (0, 0) and returns the nearest of
// the four corners of every readable field, or nothing when no field was read.
std::optional<MmPoint> NearestFieldCorner(MmPoint query, std::string_view description)
{
    DescriptionReader reader(description);
    // Height and width are skipped; only the row count is needed.
    reader.nextNumber();
    reader.nextNumber();
    const int N = reader.nextNumber();
    std::optional<MmPoint> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    long long yr = 0;
    for (int r = 1; r <= N && !reader.atEnd(); ++r) {
        const int RH = reader.nextNumber();
        const int M = reader.nextNumber();
        long long xf = 0;
        for (int f = 1; f <= M; ++f) {
            const std::optional<FieldValues> field = reader.readField(RH);
            if (!field)
                break;
            const long long W = field->width;
            const MmPoint corners[] = { { clampToInt(xf), clampToInt(yr) }, { clampToInt(xf), clampToInt(yr + RH) },
                { clampToInt(xf + W), clampToInt(yr) }, { clampToInt(xf + W), clampToInt(yr + RH) } };
            for (MmPoint c : corners) {
                const double dx = double(query.x) - c.x;
                const double dy = double(query.y) - c.y;
                // Distances are rounded, and the strict comparison below keeps the first corner
                // found among equal rounded distances.
                const double distance = rnd(std::sqrt(dx * dx + dy * dy));
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = c;
                }
            }
            xf += W;
        }
        yr += RH;
    }
    return best;
}

} // namespace fenster
