// The view from outside: the window mirrored left to right on any canvas,
// its texts readable, its vertical chains still on the right.

#include "AnnotationLists.h"
#include "DrawWindow.h"
#include "Engine.h"
#include "Mapping.h"
#include "MirroredCanvas.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fenster {
namespace {

constexpr int kWidth = 1078;
constexpr int kHeight = 1091;

// Rows of two and one fields, a sash hinged left with tilt, one hinged
// right, a fixed pane with muntins: nothing of it is symmetric.
constexpr const char* kWindow = "1000,1000,2,600,2,300,L,F,K,G;700,R,F,v:1,h:2;400,1,1000,V,v:2;";

class OutsideViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings() = DrawingSettings {};
        Engine().view = ViewSide::Inside;
    }
    void TearDown() override { Engine().view = ViewSide::Inside; }

    struct Drawing {
        std::vector<RecordedCall> calls;
        FieldRect rects[3][3] {};
        int windowLeft = 0; // pixel columns of the window's edges
        int windowRight = 0;
        std::vector<SymbolRect> symbols;
    };

    Drawing draw(ViewSide view, EdgeDimensions dims, const std::string& dimensionLines = {},
        const std::string& symbols = {})
    {
        Engine().view = view;
        RecordingCanvas canvas;
        DrawWindow(canvas, 1, 1, kWidth, kHeight, kWindow, dims, -1, -1, 0.0);
        Drawing result;
        for (int r = 1; r <= 2; ++r)
            for (int f = 1; f <= 2; ++f)
                result.rects[r][f] = Engine().FieldRectTable[r][f];
        result.windowLeft = PixelColumn(Engine().LeftOffset, 0);
        result.windowRight = PixelColumn(Engine().LeftOffset, 1000);
        if (!dimensionLines.empty())
            DrawDimensionList(canvas, dimensionLines);
        if (!symbols.empty()) {
            DrawSymbolList(canvas, symbols, "", -1, m_pictures);
            result.symbols = Engine().SymbolRects;
        }
        result.calls = canvas.calls();
        return result;
    }

    // A call of the inside view as the outside view must make it: every
    // column mirrored, a text's box mirrored with its letters unturned.
    static RecordedCall mirrored(RecordedCall call, int columns, const FakeFontMetrics& metrics)
    {
        for (PixelPoint& p : call.points)
            p.x = columns - p.x;
        if (call.kind == CallKind::Text) {
            const int across = call.escapement == Escapement::Horizontal
                ? CodePointCount(call.text) * metrics.charWidth
                : metrics.textHeight;
            call.points[0].x -= across;
        }
        if (call.kind == CallKind::Rectangle || call.kind == CallKind::ImageAnd) {
            const int left = columns - call.rect.right;
            call.rect.right = columns - call.rect.left;
            call.rect.left = left;
        }
        return call;
    }

    class Pictures : public PictureSource {
    public:
        bool load(std::string_view, std::string_view, RasterImage& picture, std::string&) override
        {
            picture = RasterImage(40, 20, 0xff000000u);
            return true;
        }
    } m_pictures;
};

struct Text {
    std::string text;
    Escapement escapement;
    PixelPoint at;
    friend bool operator==(const Text&, const Text&) = default;
};

std::string traceOf(const std::vector<RecordedCall>& calls)
{
    std::string trace;
    for (const RecordedCall& call : calls)
        trace += call.toString() + "\n";
    return trace;
}

TEST_F(OutsideViewTest, MirroredCanvasMirrorsEveryPrimitiveAndKeepsTextReadable)
{
    RecordingCanvas target;
    MirroredCanvas canvas(target, 100);
    const Pen pen { kRed, 3, PenStyle::Dash, PenMix::Xor };
    canvas.setPen(pen);
    canvas.setBrush(Brush { kBlue, BrushStyle::Clear });
    canvas.moveTo({ 10, 5 });
    canvas.lineTo({ 30, 7 });
    const PixelPoint points[] = { { 0, 0 }, { 40, 10 }, { 20, 30 } };
    canvas.polyline(points);
    canvas.polygon(points);
    canvas.rectangle({ 10, 1, 30, 5 });
    canvas.textOut({ 10, 20 }, "ab");
    canvas.setEscapement(Escapement::Up90);
    canvas.textOut({ 10, 40 }, "ab");
    canvas.setEscapement(Escapement::Horizontal);
    canvas.clipToPolygon(points);
    canvas.removeClip();
    canvas.stretchCopyAnd({ 10, 1, 30, 5 }, RasterImage(2, 2));
    EXPECT_EQ(traceOf(target.calls()),
        "line 90,5 70,7 pen=ff0000/3/dash/xor\n"
        "polyline pen=ff0000/3/dash/xor 100,0 60,10 80,30\n"
        "polygon pen=ff0000/3/dash/xor brush=0000ff/clear 100,0 60,10 80,30\n"
        "rectangle 70,1 90,5 pen=ff0000/3/dash/xor brush=0000ff/clear\n"
        // "ab" is 14 pixels wide and 13 high: its box ends where it began.
        "text 76,20 horizontal \"ab\"\n"
        "text 77,40 up90 \"ab\"\n"
        "clip 100,0 60,10 80,30\n"
        "unclip\n"
        "imageand 70,1 90,5 size=2x2\n");
    EXPECT_EQ(target.escapement(), Escapement::Horizontal);
    EXPECT_EQ(canvas.mirrored(30), 70);
    EXPECT_EQ(canvas.mirrored(canvas.mirrored(-7)), -7);
}

TEST_F(OutsideViewTest, TheWindowIsDrawnMirroredCallForCall)
{
    // Without edge dimensions every call is the mirrored call of the view
    // from inside, in the same order.
    const Drawing inside = draw(ViewSide::Inside, EdgeDimensions::Off);
    const Drawing outside = draw(ViewSide::Outside, EdgeDimensions::Off);
    const int columns = inside.windowLeft + inside.windowRight;
    EXPECT_EQ(Engine().MirrorColumns, columns);
    std::vector<RecordedCall> expected;
    for (const RecordedCall& call : inside.calls)
        expected.push_back(mirrored(call, columns, FakeFontMetrics {}));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(traceOf(outside.calls), traceOf(expected));

    // The field rectangles are where the fields stand on the canvas:
    // x' = W - x - w with x from the window's left edge.
    const int W = inside.windowRight - inside.windowLeft;
    for (int r = 1; r <= 2; ++r)
        for (int f = 1; f <= 2; ++f) {
            const FieldRect& in = inside.rects[r][f];
            const FieldRect& out = outside.rects[r][f];
            EXPECT_EQ(in.valid, out.valid);
            if (!in.valid)
                continue;
            const int x = in.left - inside.windowLeft;
            const int w = in.right - in.left;
            EXPECT_EQ(out.left - inside.windowLeft, W - x - w) << r << "," << f;
            EXPECT_EQ(out.right - out.left, w);
            EXPECT_EQ(out.bottom, in.bottom);
            EXPECT_EQ(out.top, in.top);
        }
    // A click maps back into the window's own drawing.
    EXPECT_EQ(ViewColumn(inside.windowLeft + 10), inside.windowRight - 10);
    Engine().view = ViewSide::Inside;
    EXPECT_EQ(ViewColumn(inside.windowLeft + 10), inside.windowLeft + 10);
}

TEST_F(OutsideViewTest, EdgeChainsStayBelowAndRightWithTheirTicksAndNumbers)
{
    const Drawing inside = draw(ViewSide::Inside, EdgeDimensions::On);
    const Drawing outside = draw(ViewSide::Outside, EdgeDimensions::On);
    const auto extents = [](const Drawing& d) {
        PixelRect box { 1 << 30, 1 << 30, -(1 << 30), -(1 << 30) };
        for (const RecordedCall& call : d.calls)
            for (PixelPoint p : call.points)
                if (call.kind != CallKind::Text) {
                    box.left = std::min(box.left, p.x);
                    box.right = std::max(box.right, p.x);
                    box.top = std::min(box.top, p.y);
                    box.bottom = std::max(box.bottom, p.y);
                }
        return box;
    };
    // Nothing moves out of the drawing's box: the chains stay where they were.
    EXPECT_EQ(extents(outside), extents(inside));
    ASSERT_GT(extents(inside).right, inside.windowRight + 20);

    const auto texts = [](const Drawing& d) {
        std::vector<Text> result;
        for (const RecordedCall& call : d.calls)
            if (call.kind == CallKind::Text)
                result.push_back({ call.text, call.escapement, call.points[0] });
        return result;
    };
    const std::vector<Text> in = texts(inside);
    const std::vector<Text> out = texts(outside);
    ASSERT_EQ(in.size(), out.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(out[i].text, in[i].text);
        // Turned numbers belong to the vertical chains on the right: they
        // stay; the numbers below move with their fields.
        if (in[i].escapement == Escapement::Up90) {
            EXPECT_EQ(out[i], in[i]);
            EXPECT_GT(out[i].at.x, inside.windowRight);
        } else {
            const int width = CodePointCount(in[i].text) * FakeFontMetrics {}.charWidth;
            EXPECT_EQ(out[i].at.x, inside.windowLeft + inside.windowRight - in[i].at.x - width) << in[i].text;
        }
    }
    // The chain below reads 700, 300 from the left in the first row's
    // fields: seen from outside the right field comes first.
    std::vector<std::string> below;
    for (const Text& t : out)
        if (t.escapement == Escapement::Horizontal && (t.text == "300" || t.text == "700"))
            below.push_back(t.text);
    std::sort(below.begin(), below.end());
    ASSERT_EQ(below.size(), 2u);
    int at300 = 0, at700 = 0;
    for (const Text& t : out) {
        if (t.text == "300")
            at300 = t.at.x;
        if (t.text == "700")
            at700 = t.at.x;
    }
    EXPECT_LT(at700, at300);

    // Every tick of the chains falls to the right in both views.
    for (const Drawing* d : { &inside, &outside })
        for (const RecordedCall& call : d->calls)
            if (call.kind == CallKind::Line) {
                const int dx = call.points[1].x - call.points[0].x;
                const int dy = call.points[1].y - call.points[0].y;
                if (std::abs(dx) == 20 && std::abs(dy) == 20) {
                    EXPECT_GT(dx * dy, 0) << call.toString();
                }
            }
}

TEST_F(OutsideViewTest, AnnotationsAreMirroredAndKeepTheirCoordinates)
{
    const std::string dimensionLines = "M:0,0,-300,600,100,-150;";
    const std::string symbols = "B:Pfeil.bmp,-200,300,10,1;";
    const Drawing inside = draw(ViewSide::Inside, EdgeDimensions::Off, dimensionLines, symbols);
    const Drawing outside = draw(ViewSide::Outside, EdgeDimensions::Off, dimensionLines, symbols);
    const int columns = inside.windowLeft + inside.windowRight;
    ASSERT_EQ(inside.calls.size(), outside.calls.size());
    for (std::size_t i = 0; i < inside.calls.size(); ++i)
        EXPECT_EQ(outside.calls[i].toString(), mirrored(inside.calls[i], columns, FakeFontMetrics {}).toString());
    ASSERT_EQ(outside.symbols.size(), 1u);
    EXPECT_EQ(outside.symbols[0].left, columns - inside.symbols[0].right);
    EXPECT_EQ(outside.symbols[0].right, columns - inside.symbols[0].left);
    EXPECT_EQ(outside.symbols[0].top, inside.symbols[0].top);
}

} // namespace
} // namespace fenster
