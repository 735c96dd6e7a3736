// Feeds fuzzed text to the output cost estimator as a description, a symbol
// list and a dimension line list, for every medium and a few scales and
// canvases. The estimate runs before anything is drawn, so it must never
// crash, never take long and never give a measure that slips past the
// limits: a negative, infinite-below or not-a-number cost would compare as
// "within the limits" and let an absurd output start.
#include "OutputCost.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Input: one byte of choices, then the description, the symbol list and the
// dimension line list, separated by NUL bytes (missing parts are empty).
struct Parts {
    unsigned choice = 0;
    std::string_view description;
    std::string_view symbols;
    std::string_view dimensionLines;
};

Parts split(std::string_view input)
{
    Parts parts;
    if (input.empty())
        return parts;
    parts.choice = static_cast<unsigned char>(input.front());
    input.remove_prefix(1);
    std::string_view* targets[] = { &parts.description, &parts.symbols, &parts.dimensionLines };
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t end = i == 2 ? std::string_view::npos : input.find('\0');
        *targets[i] = input.substr(0, end);
        if (end == std::string_view::npos)
            break;
        input.remove_prefix(end + 1);
    }
    return parts;
}

bool usable(double measure) { return !std::isnan(measure) && measure >= 0.0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fenster;
    const Parts parts = split(std::string_view(reinterpret_cast<const char*>(data), size));
    static constexpr double kScales[] = { 0.0, 1.0, 1e-9, 1e9, -3.0, NAN, INFINITY, 0.25 };
    static constexpr double kSides[] = { 1.0, 800.0, 1e9, 0.0 };
    static constexpr OutputMedium kMedia[] = { OutputMedium::Raster, OutputMedium::Vector, OutputMedium::Cad };

    for (const OutputMedium medium : kMedia) {
        OutputCostJob job;
        job.description = parts.description;
        job.symbols = parts.symbols;
        job.dimensionLines = parts.dimensionLines;
        job.medium = medium;
        job.pixelsPerMm = kScales[parts.choice & 7];
        job.canvasWidth = kSides[(parts.choice >> 3) & 3];
        job.canvasHeight = kSides[(parts.choice >> 5) & 3];
        job.symbolPictureSide = (parts.choice & 0x80) ? 72.0 : 1e6;

        const OutputCost cost = EstimateOutputCost(job);
        if (!usable(cost.pixels) || !usable(cost.elements) || !usable(cost.coveredPixels) || !usable(cost.bytes))
            std::abort();
        // A refusal always carries its message; a cost within the limits
        // lets CheckOutputCost pass, and one beyond them makes it throw.
        const auto refusal = OutputCostRefusal(cost, medium);
        if (refusal && refusal->empty())
            std::abort();
        bool thrown = false;
        try {
            CheckOutputCost(job);
        } catch (const OutputTooCostlyError&) {
            thrown = true;
        }
        if (thrown != refusal.has_value())
            std::abort();
    }
    return 0;
}
