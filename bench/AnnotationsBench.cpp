// A full drawing as the drawing area makes it, on a 1920 x 1080 image: a
// 10 x 10 window with muntins, insect screens and edge dimensions, then 20
// free dimension lines and 20 symbols (pictures from files, kept after the
// first load).

#include "AnnotationLists.h"
#include "Engine.h"
#include "PictureLoader.h"
#include "QtCanvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "BenchApplication.h"
#include "BenchTexts.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Removes the "g" entry from every field by erasing ",g" wherever ",g," occurs, which leaves one
// comma: "V,g,v:3,h:2" becomes "V,v:3,h:2". The match is case-sensitive, so the "G" entries stay.
std::string withoutInsectScreens(std::string text)
{
    // The search restarts at the front after each erase. Each erase shortens the text by two, so
    // the loop ends once no ",g," is left, including one that an earlier erase exposes, as in
    // ",g,g,".
    for (std::size_t at = text.find(",g,"); at != std::string::npos; at = text.find(",g,"))
        text.erase(at, 2);
    return text;
}

// With clear false, each pass draws over the previous pass's identical pixels. With insectScreens
// false, the description loses its "g" entries. The pictures, texts, image and painter are all
// made before the timed loop, so only the drawing is measured.
void fullDrawing(benchmark::State& state, bool clear, bool insectScreens = true)
{
    BenchApplication();
    // The pictures go into a temporary folder that PictureFiles reads from. QTemporaryDir removes
    // the folder when the function returns.
    QTemporaryDir folder;
    QImage arrow(48, 32, QImage::Format_RGB32);
    arrow.fill(Qt::white);
    arrow.fill(QColor(60, 60, 60));
    arrow.save(folder.filePath("Pfeil.bmp"));
    // The handle has an alpha channel at 128 of 255, so drawing it blends with the pixels below,
    // unlike the opaque RGB32 arrow.
    QImage handle(24, 40, QImage::Format_ARGB32);
    handle.fill(QColor(0, 0, 0, 128));
    handle.save(folder.filePath("Griff.png"));
    fenster::PictureFiles pictures(folder.path());

    // The texts are built once here and not in the loop, so string building stays out of the
    // timing.
    const std::string description = insectScreens ? tenByTen() : withoutInsectScreens(tenByTen());
    const std::string lines = dimensionLines();
    const std::string symbolList = symbols();
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    painter.setFont(font);
    // Each pass is one drawing as the drawing area makes it: window, dimension lines, symbols.
    for (auto _ : state) {
        if (clear)
            image.fill(Qt::white);
        // A canvas is made each pass over the one painter, and the font is set on the canvas as
        // well as on the painter.
        fenster::QtCanvas canvas(painter);
        canvas.setFont(font);
        // The window comes first and the two lists follow, so the annotations lie on top of it.
        // Every benchmark in this file passes the same window arguments, so their results compare.
        fenster::DrawWindow(canvas, 1, 1, 1918, 1078, description, fenster::EdgeDimensions::On, 1, 1, 0.0);
        fenster::DrawDimensionList(canvas, lines);
        fenster::DrawSymbolList(canvas, symbolList, "", 3, pictures);
        // Marks the image's pixels as used, so the compiler cannot discard the drawing as dead
        // work.
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_FullDrawing10x10WithAnnotations(benchmark::State& state) { fullDrawing(state, false); }
BENCHMARK(BM_FullDrawing10x10WithAnnotations)->Unit(benchmark::kMicrosecond);

// The same with the white fill of the drawing area before each drawing.
void BM_FullDrawing10x10WithAnnotationsAndClear(benchmark::State& state) { fullDrawing(state, true); }
BENCHMARK(BM_FullDrawing10x10WithAnnotationsAndClear)->Unit(benchmark::kMicrosecond);

// Without the insect screens, to show what their clipped mesh costs.
void BM_FullDrawing10x10WithoutInsectScreens(benchmark::State& state) { fullDrawing(state, false, false); }
BENCHMARK(BM_FullDrawing10x10WithoutInsectScreens)->Unit(benchmark::kMicrosecond);

// The two list drawers alone, after one window drawing.
void BM_AnnotationListsOnly(benchmark::State& state)
{
    BenchApplication();
    QTemporaryDir folder;
    QImage arrow(48, 32, QImage::Format_RGB32);
    arrow.fill(QColor(60, 60, 60));
    arrow.save(folder.filePath("Pfeil.bmp"));
    // The same 48 x 32 picture is saved under both names, so every symbol here draws that one
    // picture.
    arrow.save(folder.filePath("Griff.png"));
    fenster::PictureFiles pictures(folder.path());
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    painter.setFont(font);
    // The canvas is made once and kept for all passes, unlike in fullDrawing.
    fenster::QtCanvas canvas(painter);
    canvas.setFont(font);
    // The window is drawn once, outside the timed loop. On each pass the lists draw over it again
    // with no fill, so only the two list drawers are timed.
    fenster::DrawWindow(canvas, 1, 1, 1918, 1078, tenByTen(), fenster::EdgeDimensions::On, 1, 1, 0.0);
    const std::string lines = dimensionLines();
    const std::string symbolList = symbols();
    for (auto _ : state) {
        fenster::DrawDimensionList(canvas, lines);
        fenster::DrawSymbolList(canvas, symbolList, "", 3, pictures);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_AnnotationListsOnly)->Unit(benchmark::kMicrosecond);

// A repaint of a drawing with 20,000 symbols and 20,000 free dimension
// lines: white fill, the window, both lists, as the drawing area paints.
void BM_Repaint20000SymbolsAnd20000Lines(benchmark::State& state)
{
    BenchApplication();
    QTemporaryDir folder;
    QImage arrow(48, 32, QImage::Format_RGB32);
    arrow.fill(QColor(60, 60, 60));
    arrow.save(folder.filePath("Pfeil.bmp"));
    QImage handle(24, 40, QImage::Format_ARGB32);
    handle.fill(QColor(0, 0, 0, 128));
    handle.save(folder.filePath("Griff.png"));
    fenster::PictureFiles pictures(folder.path());
    const std::string description = tenByTen();
    // These spread 20,000 dimension lines and 20,000 symbols over the window's 5000 x 8000 mm
    // area.
    const std::string lines = manyDimensionLines(20000);
    const std::string symbolList = manySymbols(20000);
    QImage image(1920, 1080, QImage::Format_RGB32);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    // The fill, painter and canvas are made anew on each pass, so their setup is part of the
    // measured repaint.
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        fenster::QtCanvas canvas(painter);
        canvas.setFont(font);
        fenster::DrawWindow(canvas, 1, 1, 1918, 1078, description, fenster::EdgeDimensions::On, 1, 1, 0.0);
        fenster::DrawDimensionList(canvas, lines);
        fenster::DrawSymbolList(canvas, symbolList, "", 3, pictures);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Repaint20000SymbolsAnd20000Lines)->Unit(benchmark::kMillisecond);

// The floor of the repaint above: the white fill and the window alone.
void BM_RepaintWindowWithoutAnnotations(benchmark::State& state)
{
    BenchApplication();
    const std::string description = tenByTen();
    QImage image(1920, 1080, QImage::Format_RGB32);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    for (auto _ : state) {
        // These are the same steps as the repaint above without the two lists, so the difference
        // between the two results is the cost of the lists.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        fenster::QtCanvas canvas(painter);
        canvas.setFont(font);
        fenster::DrawWindow(canvas, 1, 1, 1918, 1078, description, fenster::EdgeDimensions::On, 1, 1, 0.0);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RepaintWindowWithoutAnnotations)->Unit(benchmark::kMillisecond);

} // namespace
