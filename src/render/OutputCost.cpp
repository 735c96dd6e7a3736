#include "OutputCost.h"

#include "Annotations.h"
#include "Engine.h"
#include "EngineReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fenster {

namespace {

// Canvas calls of one field beyond its bars and meshes: outline, sash band,
// glass, opening symbols, handle, roller-shutter box and sill, with their
// pen changes and clips (a field of every option makes some 30).
constexpr double kFieldElements = 40.0;
// A dimension of the edge chains: the line, two ticks, two extension lines
// and the turned number.
constexpr double kDimensionElements = 8.0;
// A free dimension line draws a horizontal and a vertical dimension.
constexpr double kDimensionLineElements = 2.0 * kDimensionElements;
// A bar inside a round glass is clipped against an outline of up to 1024
// points: it costs as much as this many straight ones.
constexpr double kRoundClipFactor = 8.0;
// Bytes of an element in an SVG or PDF file, with its pen and brush state
// (QSvgGenerator writes a group per state change).
constexpr double kVectorBytesPerElement = 600.0;
// Bytes of an entity in a DXF file.
constexpr double kCadBytesPerElement = 200.0;

bool isRound(int baseType)
{
    // "Stichbogen", "Rundbogen", "Kreisförmig", "Segmentbogen".
    return baseType == 2 || baseType == 3 || baseType == 4 || baseType == 9;
}

std::string germanNumber(double value)
{
    // Whole numbers with a dot every three digits, as German texts group them.
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", std::min(value, 1e30));
    std::string plain(digits);
    std::string grouped;
    const std::size_t length = plain.size();
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0)
            grouped += '.';
        grouped += plain[i];
    }
    return grouped;
}

} // namespace

OutputCost EstimateOutputCost(const OutputCostJob& job)
{
    OutputCost cost;
    const double canvasWidth = std::max(1.0, job.canvasWidth);
    const double canvasHeight = std::max(1.0, job.canvasHeight);
    cost.pixels = canvasWidth * canvasHeight;

    DescriptionReader reader(job.description);
    const double H = reader.nextNumber();
    const double W = reader.nextNumber();
    const int rows = reader.nextNumber();
    double scale = job.pixelsPerMm;
    if (!(scale > 0.0) || !std::isfinite(scale))
        scale = H > 0 && W > 0 ? std::min(canvasWidth / W, canvasHeight / H) : 0.0;

    double elements = 2.0 * kDimensionElements; // the overall dimensions
    // A field the drawing cannot read ends the walk: what came before it is
    // counted, and the drawing itself then reports the description's error
    // as it always has, so that the estimate never fails in its place.
    if (scale > 0.0) try {
        // As DrawWindow walks: every row and field consumes text, so the
        // walk ends with the text at the latest.
        for (int r = 1; r <= rows && !reader.atEnd(); ++r) {
            const int rowHeight = reader.nextNumber();
            const int fields = reader.nextNumber();
            elements += kDimensionElements;
            for (int f = 1; f <= fields; ++f) {
                const std::optional<FieldValues> field = reader.readField(rowHeight);
                if (!field)
                    break;
                elements += kDimensionElements; // its piece of the field chain
                if (field->baseType == 10)
                    continue;
                // Bars and mesh lines closer than a pixel are drawn once per
                // pixel, and only where they land on the canvas.
                const double across = std::min(double(field->width) * scale, canvasWidth) + 2.0;
                const double up = std::min(double(field->height) * scale, canvasHeight) + 2.0;
                double bars = std::min(double(field->verticalMuntins), across)
                    + std::min(double(field->horizontalMuntins), up);
                if (field->insectScreen)
                    bars += std::min(field->width / 20.0, across) + std::min(field->height / 20.0, up);
                if (field->pleatedBlind)
                    bars += std::min(field->width / 40.0, across);
                elements += kFieldElements + bars * (isRound(field->baseType) ? kRoundClipFactor : 1.0);
            }
        }
    } catch (const DataFileError&) {
    }

    const ListReading<DimensionRecord> dimensionLines = ReadDimensionList(job.dimensionLines);
    elements += double(dimensionLines.records.size()) * kDimensionLineElements;

    const ListReading<SymbolRecord> symbols = ReadSymbolList(job.symbols);
    double symbolBytes = 0.0;
    const double side = std::max(1.0, job.symbolPictureSide);
    for (const SymbolRecord& symbol : symbols.records) {
        elements += 2.0; // the picture and the frame of a selected one
        // Raster: the picture stretched to its size on the canvas, at most
        // the whole canvas. Vector files embed the picture at its natural
        // size, four bytes a pixel in base 64.
        const double shown = scale > 0.0 && symbol.placementScale > 0.0
            ? side * scale * (std::max(0, symbol.size) / 10.0) / symbol.placementScale
            : 0.0;
        cost.coveredPixels += std::min(shown * shown, cost.pixels);
        symbolBytes += side * side * 4.0 * 4.0 / 3.0;
    }

    cost.elements = elements;
    switch (job.medium) {
    case OutputMedium::Raster:
        cost.bytes = cost.pixels * 4.0;
        break;
    case OutputMedium::Vector:
        cost.bytes = elements * kVectorBytesPerElement + symbolBytes;
        break;
    case OutputMedium::Cad:
        cost.bytes = elements * kCadBytesPerElement;
        break;
    }
    return cost;
}

std::optional<std::string> OutputCostRefusal(const OutputCost& cost, OutputMedium medium, const OutputLimits& limits)
{
    const std::string advice
        = " Bitte die Beschreibung, die Listen oder den Maßstab verkleinern; die Grenzen nennt die README.";
    if (medium == OutputMedium::Raster && cost.pixels > limits.pixels)
        return "Das Bild wäre " + germanNumber(cost.pixels) + " Pixel groß; möglich sind höchstens "
            + germanNumber(limits.pixels) + " Pixel." + advice;
    if (cost.elements > limits.elements)
        return "Die Zeichnung hätte etwa " + germanNumber(cost.elements) + " Elemente; möglich sind höchstens "
            + germanNumber(limits.elements) + "." + advice;
    if (medium == OutputMedium::Raster && cost.coveredPixels > limits.coveredPixels)
        return "Die Symbole bedeckten etwa " + germanNumber(cost.coveredPixels) + " Pixel; möglich sind höchstens "
            + germanNumber(limits.coveredPixels) + "." + advice;
    if (medium != OutputMedium::Raster && cost.bytes > limits.bytes)
        return "Die Datei wäre etwa " + germanNumber(cost.bytes) + " Bytes groß; möglich sind höchstens "
            + germanNumber(limits.bytes) + " Bytes." + advice;
    return std::nullopt;
}

void CheckOutputCost(const OutputCostJob& job, const OutputLimits& limits)
{
    if (const std::optional<std::string> refusal = OutputCostRefusal(EstimateOutputCost(job), job.medium, limits))
        throw OutputTooCostlyError(*refusal);
}

} // namespace fenster
