/*
 * Tests EstimateOutputCost and its limits. One test draws each case with the real engine on a
 * recording canvas and requires the estimate to cover the recorded calls without exceeding them
 * more than twentyfold plus 100. The other builds jobs for raster, vector and CAD output and
 * checks that OutputCostRefusal and CheckOutputCost agree on acceptance, on the measure that is
 * refused and on the shared wording.
 */
#include "OutputCost.h"

#include "AnnotationLists.h"
#include "DrawWindow.h"
#include "Engine.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <string>

namespace fenster {
namespace {

// A window of rows x perRow equal fields, each "width,options;".
std::string Window(int rows, int perRow, int size, const std::string& options)
{
    // Window(1, 2, 500, "F") gives "500,1000,1,500,2,500,F;500,F;": both overall sizes and the row
    // count, then per row its size and field count, then each field's size and options.
    std::string text = std::to_string(rows * size) + "," + std::to_string(perRow * size) + "," + std::to_string(rows) + ",";
    for (int r = 0; r < rows; ++r) {
        text += std::to_string(size) + "," + std::to_string(perRow) + ",";
        for (int f = 0; f < perRow; ++f)
            text += std::to_string(size) + "," + options + ";";
    }
    return text;
}

std::string Repeat(const std::string& record, int count)
{
    // Each copy of the record is followed by a newline, so Repeat(r, 0) is empty.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += record + "\n";
    return text;
}

class SquarePictures : public PictureSource {
public:
    // Every name loads as a 72 x 28 picture, so symbol lists never fail in these tests.
    bool load(std::string_view, std::string_view, RasterImage& picture, std::string&) override
    {
        picture.width = 72;
        picture.height = 28;
        picture.pixels.assign(std::size_t(72 * 28), 0xffffffu);
        return true;
    }
};

// The estimate bounds what the engine really draws: a recording canvas of
// the same size at the same scale never sees more calls than estimated, and
// not far fewer (the estimate is no blind constant).
TEST(OutputCost, BoundsTheCallsTheEngineMakes)
{
    struct Case {
        const char* name;
        std::string description;
        std::string symbols;
        std::string dimensionLines;
        double pixelsPerMm;
    };
    const Case cases[] = {
        {"one fixed pane", "1000,1000,1,1000,1,1000,F;", "", "", 0.2},
        {"20 x 20 sashes with handles", Window(20, 20, 500, "L,K,G"), "", "", 0.1},
        {"muntins one pixel apart", Window(2, 2, 1000, "F,v:100000,h:100000"), "", "", 0.5},
        {"round fields with meshes", Window(3, 3, 1000, "T:3,F,v:7,h:5,g,p"), "", "", 0.2},
        {"lists", "1000,1000,1,1000,1,1000,F;", Repeat("B:VSG.BMP,10,10,10,1;", 50),
            Repeat("M:0,0,1000,1000,50,50;", 50), 0.2},
        // The drawing stops at the field it cannot read and reports it; the
        // estimate counts as far and never fails in its place.
        {"a field without a width after a sash", "1000,2000,1,1000,2,1000,L,F,v:9;F;", "", "", 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas leaves 200 pixels beyond 12000 mm at the case's scale; at 0.2 that is 2600
        // pixels per side.
        const double width = 12000.0 * c.pixelsPerMm + 200.0;
        const double height = 12000.0 * c.pixelsPerMm + 200.0;
        RecordingCanvas canvas;
        try {
            // DrawWindow may stop with a DataFileError, as the last case does; the calls made up
            // to that point still count.
            DrawWindow(canvas, 20, 0, int(width), int(height), c.description, EdgeDimensions::On, -1, -1, c.pixelsPerMm);
        } catch (const DataFileError&) {
        }
        SquarePictures pictures;
        // The lists are drawn onto the same canvas, so the call count covers the window, the
        // dimension lines and the symbols together.
        DrawDimensionList(canvas, c.dimensionLines);
        DrawSymbolList(canvas, c.symbols, "", -1, pictures);
        OutputCostJob job;
        job.description = c.description;
        job.symbols = c.symbols;
        job.dimensionLines = c.dimensionLines;
        // The job mirrors the drawing, with the same texts, scale and canvas size, and is costed
        // as vector output.
        job.medium = OutputMedium::Vector;
        job.pixelsPerMm = c.pixelsPerMm;
        job.canvasWidth = width;
        job.canvasHeight = height;
        const OutputCost cost = EstimateOutputCost(job);
        const double drawn = double(canvas.calls().size());
        EXPECT_GE(cost.elements, drawn);
        EXPECT_LE(cost.elements, 20.0 * drawn + 100.0);
        EXPECT_GT(cost.bytes, 0.0);
    }
}

// Each hostile shape is refused for the measure it exceeds, with the German
// message; a real window passes every medium.
TEST(OutputCost, RefusesWhatExceedsALimitAndNamesIt)
{
    struct Case {
        const char* name;
        std::string description;
        std::string symbols;
        std::string dimensionLines;
        OutputMedium medium;
        double pixelsPerMm;
        double canvasSide;
        const char* expected; // nullptr: accepted
    };
    // A one-field window, so the refused cases owe their cost to the canvas, the fields or the
    // lists alone.
    const std::string window = "1000,1000,1,1000,1,1000,F;";
    const Case cases[] = {
        {"a real window as a picture", Window(20, 20, 100, "L,K,G,v:3,h:3"), "", "", OutputMedium::Raster, 0.2, 500,
            nullptr},
        {"a real window as SVG", Window(20, 20, 100, "L,K,G,v:3,h:3"), Repeat("B:VSG.BMP,1,1,10,1;", 100),
            Repeat("M:0,0,100,100,5,5;", 100), OutputMedium::Vector, 0.2, 500, nullptr},
        {"a real window as DXF", Window(20, 20, 100, "L,K,G,v:3,h:3"), "", "", OutputMedium::Cad, 10.0, 40000,
            nullptr},
        {"a canvas of 16384 x 16384", window, "", "", OutputMedium::Raster, 0.0, 16384, "Pixel groß"},
        {"600 x 600 fields", Window(600, 600, 10, "F"), "", "", OutputMedium::Vector, 0.2, 1300, "Elemente"},
        {"round fields with huge muntin counts", Window(20, 20, 100, "T:3,F,v:2000000000,h:2000000000"), "", "",
            OutputMedium::Cad, 10.0, 40000, "Elemente"},
        {"100,000 dimension lines", window, "", Repeat("M:0,0,1000,1000,50,50;", 100000), OutputMedium::Raster, 0.2,
            300, "Elemente"},
        {"20,000 symbols in an SVG", window, Repeat("B:VSG.BMP,1,1,10,1;", 20000), "", OutputMedium::Vector, 0.2, 300,
            "Bytes"},
        {"huge symbols on a picture", window, Repeat("B:VSG.BMP,1,1,2000000000,1;", 500), "", OutputMedium::Raster,
            0.2, 4000, "Symbole"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputCostJob job;
        job.description = c.description;
        job.symbols = c.symbols;
        job.dimensionLines = c.dimensionLines;
        job.medium = c.medium;
        job.pixelsPerMm = c.pixelsPerMm;
        job.canvasWidth = c.canvasSide;
        job.canvasHeight = c.canvasSide;
        // OutputCostRefusal gives no value when the estimate fits the medium's limits, and the
        // refusal message otherwise.
        const std::optional<std::string> refusal = OutputCostRefusal(EstimateOutputCost(job), c.medium);
        if (!c.expected) {
            // The message is streamed only if the expectation fails, which is exactly when a
            // refusal exists.
            EXPECT_FALSE(refusal) << *refusal;
            EXPECT_NO_THROW(CheckOutputCost(job));
            continue;
        }
        ASSERT_TRUE(refusal);
        // Each message names the refused measure and carries the shared phrase, and
        // CheckOutputCost must throw for the same job.
        EXPECT_NE(refusal->find(c.expected), std::string::npos) << *refusal;
        EXPECT_NE(refusal->find("möglich sind höchstens"), std::string::npos) << *refusal;
        EXPECT_THROW(CheckOutputCost(job), OutputTooCostlyError);
    }
}

} // namespace
} // namespace fenster
