/*
 * Draws two annotation lists, free dimension lines and placed picture symbols, onto a canvas. When
 * the engine's last drawing was seen from outside and could be drawn, both go through a
 * MirroredCanvas. Each list is parsed in full first; the records that parsed are drawn in order,
 * and only then is a parse error thrown as AnnotationListError. Symbol drawing leaves each
 * picture's canvas rectangle in Engine().SymbolRects at index k-1 for record k, for the mouse,
 * with an all-zero entry for a record that failed. A picture used by several records is loaded
 * only once per call.
 */
#include "AnnotationLists.h"

#include "Annotations.h"
#include "Dimensions.h"
#include "Engine.h"
#include "IntegerText.h"
#include "Mapping.h"
#include "MirroredCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <map>

namespace fenster {

namespace {

// NaN and infinities fail here as well as zero and negative scales.
bool usableScale(double scale) { return scale > 0.0 && std::isfinite(scale); }

// A pixel length of the symbol: never negative (a size below 1 draws
// nothing) and small enough that centre plus length stays an int.
std::int64_t displayLength(int natural, double scale, std::int32_t size, double placementScale)
{
    // Example: natural 40 px, scale 2, size 10, placementScale 1 gives 40 * 2 * (10 / 10) / 1 = 80
    // pixels.
    const int length = rnd(double(natural) * scale * (double(size) / 10.0) / placementScale);
    // Negative results become 0, and the upper bound 2^28 keeps centre plus length inside int.
    return std::clamp(length, 0, 1 << 28);
}

int clampToInt(std::int64_t v)
{
    // The rectangle edges are summed in 64 bits and only narrowed here, so large centres or
    // lengths saturate instead of wrapping.
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string recordText(std::string_view list, AnnotationList kind, int number)
{
    // Splits the raw list again to quote record number (1-based) in an error message; an
    // out-of-range number yields an empty string.
    const std::vector<RecordSpan> spans = RecordSpans(list, kind);
    if (number < 1 || std::size_t(number) > spans.size())
        return {};
    const RecordSpan& s = spans[std::size_t(number - 1)];
    return std::string(list.substr(s.begin, s.end - s.begin));
}

// Record k (1-based) failed: it gets an entry of its own, all 0.
void markFailedSymbol(int k)
{
    std::vector<SymbolRect>& rects = Engine().SymbolRects;
    // Resizing to exactly k also drops any entries left beyond k by an earlier drawing, so the
    // vector ends at the failed record.
    rects.resize(std::size_t(k));
    rects[std::size_t(k - 1)] = {};
}

// The canvas the lists draw on: seen from outside, mirrored as the window
// of the last drawing was.
std::optional<MirroredCanvas> viewOf(Canvas& canvas)
{
    const EngineState& engine = Engine();
    // Mirroring needs a successful last drawing, because MirrorColumns is only set then; otherwise
    // the target is drawn on directly.
    if (engine.view != ViewSide::Outside || !engine.Drawn)
        return std::nullopt;
    // Built in place because the MirroredCanvas holds a reference to canvas and must not be
    // copied; it lives only as long as the caller's optional.
    return std::optional<MirroredCanvas>(std::in_place, canvas, engine.MirrorColumns);
}

} // namespace

void DrawDimensionList(Canvas& target, std::string_view list)
{
    std::optional<MirroredCanvas> mirrored = viewOf(target);
    // Everything below draws through this reference, so the mirrored and the direct cases share
    // one path.
    Canvas& canvas = mirrored ? static_cast<Canvas&>(*mirrored) : target;
    canvas.setLayer(DrawingLayer::FreeDimensions);
    // reading.records holds every record before the first failure, and reading.error describes
    // that failure.
    const ListReading<DimensionRecord> reading = ReadDimensionList(list);
    int k = 0;
    for (const DimensionRecord& r : reading.records) {
        ++k;
        // SelectedDimLine is 1-based like k, so its value 0 never matches any record.
        const Colour colour = k == Engine().SelectedDimLine ? kBlue : Settings().Color;
        SetEnginePen(canvas, Pen { colour, 1, PenStyle::Solid, PenMix::Copy });
        DrawFreeDimension(canvas, r.x1, r.y1, r.x2, r.y2, r.dy, r.dx);
    }
    // Thrown after the loop so the records that parsed stay drawn.
    if (reading.error)
        throw AnnotationListError(reading.error->message);
}

void DrawSymbolList(Canvas& target, std::string_view list, std::string_view symbolFolder, int selectedSymbol,
    PictureSource& pictures)
{
    std::optional<MirroredCanvas> mirrored = viewOf(target);
    Canvas& canvas = mirrored ? static_cast<Canvas&>(*mirrored) : target;
    canvas.setLayer(DrawingLayer::Symbols);
    const ListReading<SymbolRecord> reading = ReadSymbolList(list);
    EngineState& engine = Engine();
    const double scale = engine.DrawingScale;
    // The transparent comparator lets the cache be searched by name without building a key; its
    // lifetime is this call only.
    std::map<std::string, RasterImage, std::less<>> loaded;

    int k = 0;
    for (const SymbolRecord& symbol : reading.records) {
        ++k;
        auto picture = loaded.find(symbol.name);
        if (picture == loaded.end()) {
            RasterImage image;
            std::string error;
            if (!pictures.load(symbolFolder, symbol.name, image, error)) {
                // Record k gets its zero entry before the throw, so the mouse finds no picture
                // there.
                markFailedSymbol(k);
                throw AnnotationListError(AnnotationErrorMessage(AnnotationList::Symbols, k,
                    recordText(list, AnnotationList::Symbols, k),
                    "die Bilddatei \"" + symbol.name + "\" kann nicht geladen werden: " + error));
            }
            picture = loaded.emplace(symbol.name, std::move(image)).first;
        }
        const RasterImage& image = picture->second;

        // Sizing to k each pass keeps the vector in step with the records drawn, dropping stale
        // entries from a longer earlier list.
        engine.SymbolRects.resize(std::size_t(k));
        // With no usable scale the record keeps an all-zero rectangle and nothing is drawn.
        if (!usableScale(scale)) {
            engine.SymbolRects[std::size_t(k - 1)] = {};
            continue;
        }
        // The centre is in the unmirrored drawing's pixels; any mirroring is done by the canvas.
        const PixelPoint centre = MapFromAnnotationOrigin(symbol.x, symbol.y);
        const std::int64_t dw = displayLength(image.width, scale, symbol.size, symbol.placementScale);
        const std::int64_t dh = displayLength(image.height, scale, symbol.size, symbol.placementScale);
        // With an odd length the extra pixel goes to the right and bottom: dw 5 around column 100
        // gives 98 to 103.
        const SymbolRect rect {
            clampToInt(centre.x - dw / 2),
            clampToInt(centre.x + dw - dw / 2),
            clampToInt(centre.y - dh / 2),
            clampToInt(centre.y + dh - dh / 2),
        };
        // When mirrored, the stored rectangle is mirrored by hand, with left and right swapped so
        // left stays the smaller canvas column.
        canvas.stretchCopyAnd({ rect.left, rect.top, rect.right, rect.bottom }, image);
        // Where the picture stands on the canvas, for the mouse.
        engine.SymbolRects[std::size_t(k - 1)]
            = mirrored ? SymbolRect { mirrored->mirrored(rect.right), mirrored->mirrored(rect.left), rect.top, rect.bottom }
                       : rect;

        // selectedSymbol is 0-based while k is 1-based, hence k - 1.
        if (k - 1 == selectedSymbol) {
            Pen pen = canvas.pen();
            pen.colour = kRed;
            canvas.setPen(pen);
            Brush brush = canvas.brush();
            brush.style = BrushStyle::Clear;
            canvas.setBrush(brush);
            // The frame is 2 pixels larger on each side, and SaturatingAdd keeps edges near the
            // int limits from wrapping.
            canvas.rectangle({ SaturatingAdd(rect.left, -2), SaturatingAdd(rect.top, -2), SaturatingAdd(rect.right, 2),
                SaturatingAdd(rect.bottom, 2) });
            // Only the brush goes back to solid here.
            brush.style = BrushStyle::Solid;
            canvas.setBrush(brush);
        }
    }
    if (reading.error) {
        // The record that failed to parse gets a zero entry, and entries after it are dropped.
        markFailedSymbol(reading.error->record);
        throw AnnotationListError(reading.error->message);
    }
}

} // namespace fenster
