#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fenster {

// What an output of a drawing will cost, estimated from the description and
// its two lists before anything is drawn, so that an absurd description is
// refused at once instead of after minutes or gigabytes. The estimate walks
// the texts as the engine does (every row and field), counts what each draws
// as the engine bounds it (muntins and meshes only as far as they land on
// distinct pixels) and never draws.

// Where the drawing goes; each medium has its own measures and limits.
enum class OutputMedium {
    Raster, // PNG, BMP, the clipboard's bitmap: pixels of the canvas
    Vector, // SVG, PDF (pictures and true-scale sheets): elements and bytes of the file
    Cad, // DXF: entities of the file
};

struct OutputCostJob {
    std::string_view description;
    std::string_view symbols; // the symbol list ("B:" records)
    std::string_view dimensionLines; // the dimension line list ("M:" records)
    OutputMedium medium = OutputMedium::Raster;
    // The scale the engine draws at, pixels per mm; 0 or below: fitted into
    // the canvas as DrawWindow's automatic scale does.
    double pixelsPerMm = 0.0;
    // The canvas the engine draws on, pixels (at least 1 each).
    double canvasWidth = 1.0;
    double canvasHeight = 1.0;
    // The largest side of the symbol pictures in pixels at their natural
    // size; the shipped pictures have at most 72.
    double symbolPictureSide = 100.0;
};

struct OutputCost {
    double pixels = 0.0; // of the canvas the engine draws on
    double elements = 0.0; // canvas calls: lines, rectangles, polygons, texts, pictures
    double coveredPixels = 0.0; // pixels the symbol pictures cover, each at most the canvas
    double bytes = 0.0; // of the file written (vector and CAD files), or of the canvas in memory (raster)
};

// Never throws: a description the drawing refuses is counted as far as it
// reads, and the drawing reports its error.
OutputCost EstimateOutputCost(const OutputCostJob& job);

// The limits, with what they are derived from (README, "Limits of an
// output"). A real window of 20 x 20 fields with muntins, a hundred symbols
// and a hundred dimension lines stays far below each.
struct OutputLimits {
    // 16 M pixels: a 4096 x 4096 canvas, 64 MB at 4 bytes a pixel; the same
    // bound the constant-scale picture has always had.
    double pixels = double(16LL << 20);
    // 100,000 canvas calls: a window of 20 x 20 fields with ten muntins
    // each makes some 25,000; SVG and PDF take some 30 microseconds a call,
    // so the limit is about three seconds of drawing.
    double elements = 100'000.0;
    // Symbol pictures stretched onto the canvas: 64 canvases of the largest
    // size, some seconds of copying.
    double coveredPixels = double(1LL << 30);
    // Files of 64 MB; the bytes are held in memory more than once while
    // they are made and written, and a 1 GB address space must hold them.
    double bytes = double(64LL << 20);
};

// nullopt when the cost is within the limits, else the German message
// for the user, naming the measure, the estimate and the limit.
std::optional<std::string> OutputCostRefusal(const OutputCost& cost, OutputMedium medium,
    const OutputLimits& limits = {});

// Throws OutputTooCostlyError with that message when the cost exceeds the
// limits.
void CheckOutputCost(const OutputCostJob& job, const OutputLimits& limits = {});

class OutputTooCostlyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace fenster
