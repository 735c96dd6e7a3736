/*
 * Drives the editor's Output commands against a real, shown TFenstereditor and checks the
 * pictures, files and clipboard data they produce. Each test gets a fresh temporary folder,
 * default drawing settings and highlighting switched on. It also gets an Output tied to the
 * editor's document and drawing area, a scripted save dialog, and surroundings that catch
 * clipboard data in m_clipboard and answer questions with m_answerYes. A test sets a window
 * description with setWindow, runs a command, and inspects the result with InkBox and CountPixels.
 * After every command, including failing ones, it checks that the highlight and the editor's
 * enabled state are back.
 */
#include "Output.h"

#include "DrawingArea.h"
#include "EditorDocument.h"
#include "EditorTestApp.h"
#include "Fenstereditor.h"
#include "OutputScope.h"

#include "DiskFiles.h"
#include "Engine.h"
#include "Measures.h"
#include "OutputCost.h"
#include "PictureLoader.h"
#include "Translator.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QFile>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QPrinterInfo>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace fenster;

namespace {

// The shared save dialog's stand-in: answers with a prepared name and
// records what it was asked.
struct ScriptedSaveDialog {
    // The file name handed back; an empty one is treated as cancel by the bitmap commands tested
    // below.
    QString answer;
    QStringList shown;
    Output::ChooseFileToSave chooser()
    {
        // The lambda holds a pointer to this object, so the Output that keeps it must go first.
        // TearDown resets m_output before the fixture's members are destroyed.
        return [this](const QString& filter, const QString& defaultExtension, const QString& startName) {
            // Each request is logged as "extension|filter|start name", so a test compares the
            // whole call as one string.
            shown << defaultExtension + QLatin1Char('|') + filter + QLatin1Char('|') + startName;
            return answer;
        };
    }
};

// The bounding box of the pixels darker than 250, in image coordinates.
QRect InkBox(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Starts as an empty box, with left and top beyond the far edges and right and bottom at -1,
    // so the first dark pixel sets all four sides.
    int left = rgb.width(), top = rgb.height(), right = -1, bottom = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Averages the three channels: pure blue (0,0,255) averages 85 and counts as ink,
            // while white's 255 does not.
            if ((qRed(row[x]) + qGreen(row[x]) + qBlue(row[x])) / 3 < 250) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // With no dark pixel, right stays -1 and a null QRect is returned. The corner constructor
    // includes both corners, so a column one pixel wide gives width 1.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Counts pixels of exactly the given colour, comparing only the low 24 bits so alpha plays no
// part.
int CountPixels(const QImage& image, QRgb colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            count += (row[x] & 0xffffffu) == (colour & 0xffffffu);
    }
    return count;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

class OutputTest : public ::testing::Test {
protected:
    // Created once for the whole suite, before any test builds widgets.
    static void SetUpTestSuite() { EnsureEditorTestApplication(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QDir(m_folder.path()).mkpath(QStringLiteral("program"));
        // Language files are looked up in the temporary folder; TearDown ends the translation
        // again with EndTranslation.
        SetLanguageFolder(m_folder.path());
        // Settings and the engine's highlight flag are global, so every test resets them before
        // building its editor.
        Settings() = DrawingSettings {};
        Engine().HighlightSelection = true;
        EditorStartup startup;
        startup.programFolder = m_folder.filePath(QStringLiteral("program")) + QLatin1Char('/');
        startup.symbolFolder = m_folder.path();
        startup.preferenceStore = std::make_shared<JsonPreferenceStore>(m_folder.filePath(QStringLiteral("p.json")));
        m_editor = std::make_unique<TFenstereditor>(startup);
        m_editor->resize(1000, 700);
        m_editor->show();
        // Waits until the window is exposed, because the tests read the drawing area's size and
        // grab its pixels.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_editor.get()));
        QApplication::processEvents();
        m_output = std::make_unique<Output>(
            m_editor->document(), m_editor->drawingArea(), m_pictures, m_dialog.chooser(), *m_editor);
        // The first function receives what would go to the clipboard; the second records the
        // question text and answers with m_answerYes.
        m_output->setSurroundings({ [this](std::unique_ptr<QMimeData> data) { m_clipboard = std::move(data); },
            [this](const QString&, const QString& text) {
                m_questions << text;
                return m_answerYes;
            } });
    }

    void TearDown() override
    {
        // Output refers to the editor's document and drawing area, so it is destroyed before the
        // editor.
        m_output.reset();
        m_editor.reset();
        EndTranslation();
    }

    void setWindow(const char* description)
    {
        m_editor->document().setMemo1(QString::fromUtf8(description));
        // setMemo1 alone does not rebuild the drawing; Auswerten1Click does, and processEvents
        // lets the area repaint before a test reads it.
        m_editor->Auswerten1Click();
        QApplication::processEvents();
    }

    QString file(const char* name) const { return m_folder.filePath(QLatin1String(name)); }
    QImage clipboardImage() const
    {
        return m_clipboard ? qvariant_cast<QImage>(m_clipboard->imageData()) : QImage();
    }

    QTemporaryDir m_folder;
    PictureFiles m_pictures { QString() };
    ScriptedSaveDialog m_dialog;
    std::unique_ptr<TFenstereditor> m_editor;
    std::unique_ptr<Output> m_output;
    std::unique_ptr<QMimeData> m_clipboard;
    QStringList m_questions;
    bool m_answerYes = false;
};

TEST_F(OutputTest, ScreenCopyIsTheAreaWithoutHighlightAndCroppedWhileOptimized)
{
    // Two fields in one row, with the selection making the screen paint one of them blue; neither
    // copy may carry that blue.
    setWindow("1000,2000,1,1000,2,1000,L,F;1000,R,F;");
    m_editor->document().setSelection(1, 1);
    const QSize area = m_editor->drawingArea().size();
    // The screen itself highlights the selected field in blue.
    ASSERT_GT(CountPixels(m_editor->drawingArea().grab().toImage(), qRgb(0, 0, 255)), 0);

    // Without optimized size, the copy is the whole drawing area.
    m_output->setOptimizedSize(false);
    m_output->InZwischenablage1Click();
    const QImage full = clipboardImage();
    EXPECT_EQ(full.size(), area) << "unchecked: exactly as large as the drawing area";
    EXPECT_EQ(CountPixels(full, qRgb(0, 0, 255)), 0) << "no highlighted field in the copy";
    EXPECT_TRUE(Engine().HighlightSelection);
    EXPECT_TRUE(m_editor->isEnabled());

    // With optimized size, the copy is cut to the ink box of the full copy. Its pixels must equal
    // the full copy's from the ink box's top-left corner, and its height must equal the box's
    // height.
    m_output->setOptimizedSize(true);
    m_output->InZwischenablage1Click();
    const QImage cropped = clipboardImage();
    const QRect ink = InkBox(full);
    EXPECT_LT(cropped.width(), area.width());
    EXPECT_LT(cropped.height(), area.height());
    EXPECT_EQ(cropped.height(), ink.height()) << "cropped to the drawn lines";
    EXPECT_EQ(cropped, full.copy(ink.left(), ink.top(), cropped.width(), cropped.height()));
}

TEST_F(OutputTest, OptimizedSizeFollowsItsMenuCheckMark)
{
    // The check mark starts on, and each trigger flips both it and Output's optimizedSize.
    QAction* optimized = m_editor->action(QStringLiteral("OptimierteHhebreite1"));
    ASSERT_TRUE(optimized->isChecked());
    EXPECT_TRUE(m_editor->output().optimizedSize());
    optimized->trigger();
    EXPECT_FALSE(m_editor->output().optimizedSize());
    optimized->trigger();
    EXPECT_TRUE(m_editor->output().optimizedSize());
}

TEST_F(OutputTest, EveryCommandRestoresHighlightAndWindowOnError)
{
    struct Case {
        const char* name;
        void (Output::*command)();
        bool refusingClipboard; // else: an undrawable description
    };
    // Each command must throw, either because the clipboard callback throws or because the
    // description cannot be drawn, and afterwards the highlight must be on and the editor enabled.
    const Case cases[] = {
        { "screen copy, clipboard refuses", &Output::InZwischenablage1Click, true },
        { "constant scale, clipboard refuses", &Output::InZwischenablagekonstanterMassstab1Click, true },
        { "vector copy, clipboard refuses", &Output::InZwischenablagealsMeta1Click, true },
        { "constant scale, bad description", &Output::InZwischenablagekonstanterMassstab1Click, false },
        { "vector copy, bad description", &Output::InZwischenablagealsMeta1Click, false },
    };
    setWindow("1000,1000,1,1000,1,1000,L,F;");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A field width the drawing cannot read; set without the editor's
        // own rebuild, which would report it in a box of its own.
        if (!c.refusingClipboard)
            m_editor->document().setMemo1(QStringLiteral("1000,1000,1,1000,1,F;"));
        // Replaces the surroundings for each case. With a bad description the callback fails the
        // test if it is reached, because the error has to come before anything is copied.
        m_output->setSurroundings({ [&](std::unique_ptr<QMimeData>) {
                                       if (c.refusingClipboard)
                                           throw std::runtime_error("refused");
                                       ADD_FAILURE() << "nothing undrawable may reach the clipboard";
                                   },
            {} });
        // A pointer-to-member call, so one loop runs every command.
        EXPECT_ANY_THROW((m_output.get()->*c.command)());
        EXPECT_TRUE(Engine().HighlightSelection);
        EXPECT_TRUE(m_editor->isEnabled());
    }
}

TEST_F(OutputTest, ExportsWriteAtomicallyAndReportUnwritableFiles)
{
    setWindow("1000,1000,1,1000,1,1000,L,F;");
    struct Case {
        const char* name;
        void (Output::*exporter)(const QString&);
    };
    const Case cases[] = {
        { "screen", &Output::ExportScreenBitmap },
        { "constant scale", &Output::ExportConstantScale },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = file("Bild.bmp");
        (m_output.get()->*c.exporter)(out);
        // Read back with the BMP reader, so the file has to be a complete bitmap, and it must hold
        // some black line pixels.
        QImageReader reader(out, "BMP");
        const QImage written = reader.read();
        ASSERT_FALSE(written.isNull()) << reader.errorString().toStdString();
        EXPECT_GT(CountPixels(written, qRgb(0, 0, 0)), 0);
        // Into a folder that does not exist: an error, not silence.
        EXPECT_THROW((m_output.get()->*c.exporter)(file("fehlt/Bild.bmp")), FileError);
        EXPECT_FALSE(QFile::exists(file("fehlt/Bild.bmp")));
        EXPECT_TRUE(Engine().HighlightSelection);
        EXPECT_TRUE(m_editor->isEnabled());
    }
}

TEST_F(OutputTest, BitmapExportsAskTheSharedDialogAndKeepTheDocumentName)
{
    setWindow("1000,1000,1,1000,1,1000,L,F;");
    m_editor->document().setDocumentName(file("Haus.Fnt"));
    struct Case {
        const char* name;
        void (Output::*command)();
    };
    const Case cases[] = {
        { "screen", &Output::ExportalsBitmap1Click },
        { "constant scale", &Output::ExportalsBitmpakonstanterMassstab1Click },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialog.shown.clear();
        m_dialog.answer.clear();
        QFile::remove(file("Haus.BMP"));
        (m_output.get()->*c.command)();
        // The dialog is asked once, with the BMP filter and the document's full path as start
        // name; an empty answer writes nothing.
        EXPECT_EQ(m_dialog.shown, QStringList { "BMP|Bitmap (*.BMP)|*.BMP|" + file("Haus.Fnt") });
        EXPECT_FALSE(QFile::exists(file("Haus.BMP"))) << "cancel ends the command";

        m_dialog.answer = file("Haus.BMP");
        (m_output.get()->*c.command)();
        // A BMP file begins with the bytes BM, and exporting leaves the document's name as it was.
        EXPECT_TRUE(ReadAll(m_dialog.answer).startsWith("BM"));
        EXPECT_EQ(m_editor->document().documentName(), file("Haus.Fnt")) << "the picture is no document";
    }
}

TEST_F(OutputTest, VectorCopyOffersSvgPdfAndTheSamePicture)
{
    // A tall window: full area height, width in proportion plus 70.
    setWindow("2000,1000,1,2000,1,1000,L,F;");
    m_editor->document().setSelection(1, 1);
    m_output->InZwischenablagealsMeta1Click();
    ASSERT_TRUE(m_clipboard);
    const QSize area = m_editor->drawingArea().size();
    // The expected size comes from the same VectorCopySize rule, applied to the area's size and
    // the window's height 2000 and width 1000.
    const OutputSize expected = VectorCopySize(area.width(), area.height(), 2000, 1000);
    const QImage picture = clipboardImage();
    EXPECT_EQ(picture.size(), QSize(expected.width, expected.height));
    EXPECT_EQ(CountPixels(picture, qRgb(0, 0, 255)), 0) << "no selection in the vector copy";

    // The SVG flavour must have the raster picture's size. Rendered onto white, its ink box must
    // lie within 2 pixels of the raster's on every side.
    QSvgRenderer svg(m_clipboard->data(QStringLiteral("image/svg+xml")));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox().size(), picture.size());
    QImage fromSvg(picture.size(), QImage::Format_RGB32);
    fromSvg.fill(Qt::white);
    {
        QPainter painter(&fromSvg);
        svg.render(&painter);
    }
    // The same drawing: its lines in the same place, within antialiasing.
    const QRect svgInk = InkBox(fromSvg);
    const QRect pngInk = InkBox(picture);
    EXPECT_NEAR(svgInk.left(), pngInk.left(), 2);
    EXPECT_NEAR(svgInk.right(), pngInk.right(), 2);
    EXPECT_NEAR(svgInk.top(), pngInk.top(), 2);
    EXPECT_NEAR(svgInk.bottom(), pngInk.bottom(), 2);
    // The PDF flavour must start with the %PDF- header, and the highlight is back on after the
    // copy.
    EXPECT_TRUE(m_clipboard->data(QStringLiteral("application/pdf")).startsWith("%PDF-"));
    EXPECT_TRUE(Engine().HighlightSelection);
}

// The vector copy holds every element of the drawing three times: a
// document beyond the output limits is refused with the German message
// before anything is drawn, and nothing reaches the clipboard.
TEST_F(OutputTest, VectorCopyBeyondTheLimitsIsRefusedBeforeDrawing)
{
    // Builds count copies of a record, with %1 replaced by i mod 900, so the records differ but
    // their numbers stay small.
    const auto repeated = [](const char* record, int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QString::fromLatin1(record).arg(i % 900);
        return text;
    };
    // 200 rows of 200 fields, each field 10 wide.
    QString grid = QStringLiteral("2000,2000,200,");
    for (int row = 0; row < 200; ++row)
        grid += QStringLiteral("10,200,") + QStringLiteral("10,F;").repeated(200);
    struct Case {
        const char* name;
        QString description;
        QString symbols;
        QString dimensionLines;
    };
    const Case cases[] = {
        { "a window of 200 x 200 fields", grid, {}, {} },
        { "60,000 symbols", QStringLiteral("1000,1000,1,1000,1,1000,F;"), repeated("B:VSG.BMP,%1,10,10,1;\n", 60000), {} },
        { "20,000 dimension lines", QStringLiteral("1000,1000,1,1000,1,1000,F;"), {},
            repeated("M:0,%1,1000,1000,50,50;\n", 20000) },
    };
    setWindow("1000,1000,1,1000,1,1000,L,F;");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set without the editor's own rebuild, which would draw the screen.
        m_editor->document().setMemo1(c.description);
        m_editor->document().setMemo2(c.symbols);
        m_editor->document().setMemo3(c.dimensionLines);
        m_clipboard.reset();
        // The refusal must be an OutputTooCostlyError whose text holds the German limit message;
        // returning normally fails the test.
        try {
            m_output->InZwischenablagealsMeta1Click();
            ADD_FAILURE() << "not refused";
        } catch (const OutputTooCostlyError& error) {
            EXPECT_NE(std::string(error.what()).find("möglich sind höchstens"), std::string::npos) << error.what();
        }
        // m_clipboard was reset before the call, so it staying empty shows nothing was copied.
        EXPECT_FALSE(m_clipboard);
        EXPECT_TRUE(Engine().HighlightSelection);
    }
    // A real window with a few dimension lines is copied as before.
    m_editor->document().setMemo1(QStringLiteral("1000,1000,1,1000,1,1000,F;"));
    m_editor->document().setMemo2({});
    m_editor->document().setMemo3(repeated("M:0,%1,1000,1000,50,50;\n", 10));
    m_output->InZwischenablagealsMeta1Click();
    EXPECT_TRUE(m_clipboard);
}

TEST_F(OutputTest, PrintedPageKeepsMarginsAndProportions)
{
    struct Case {
        const char* name;
        const char* description;
        int height, width;
    };
    const Case cases[] = {
        { "slender", "2000,1000,1,2000,1,1000,L,F;", 2000, 1000 },
        { "wide", "1000,2000,1,1000,2,1000,L,F;1000,R,F;", 1000, 2000 },
    };
    // 5906 dots per metre, set below, is about 150 dpi (5906 × 0.0254 ≈ 150).
    const OutputSize page { 1240, 1754 }; // A4 at 150 dpi
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setWindow(c.description);
        QImage sheet(page.width, page.height, QImage::Format_RGB32);
        sheet.setDotsPerMeterX(5906);
        sheet.setDotsPerMeterY(5906);
        sheet.fill(Qt::white);
        {
            QPainter painter(&sheet);
            // The engine's drawing scale and field rectangles are read after this paint, so the
            // checks measure the page just drawn.
            PaintVectorPage(painter, page, OutputDrawing::of(m_editor->document(), QString(), m_pictures));
        }
        const QRect ink = InkBox(sheet);
        ASSERT_TRUE(ink.isValid());
        // Margins and box come from PrintLayoutFor for the same page and window size.
        const PrintLayout layout = PrintLayoutFor(page.width, page.height, c.height, c.width);
        // The window's frame, in page pixels: row 1 from its first to its
        // last field (y upward from the box's bottom edge).
        const double s = Engine().DrawingScale;
        const FieldRect& first = Engine().FieldRectTable[1][1];
        // The wide window has two fields in its row, the slender one a single field.
        const int fields = c.width > c.height ? 2 : 1;
        const FieldRect& last = Engine().FieldRectTable[1][fields];
        ASSERT_TRUE(first.valid && last.valid);
        const int frameWidth = last.right - first.left;
        const int frameHeight = first.top - first.bottom;
        // The tolerance allows one drawing-scale step plus one pixel for rounding.
        EXPECT_NEAR(first.left, layout.leftMargin, s + 1) << "the window starts at the 10 % margin";
        EXPECT_NEAR(double(frameHeight) / frameWidth, double(c.height) / c.width, 0.01) << "proportions kept";
        EXPECT_LE(ink.bottom(), layout.box.height) << "nothing in the bottom margin";
        EXPECT_LE(ink.bottom(), page.height - layout.bottomMargin);
        EXPECT_LT(ink.right(), page.width);
        // Fitted: the window fills most of the box one way.
        EXPECT_GT(std::max(double(frameHeight) / layout.box.height, double(frameWidth) / (layout.box.width - layout.leftMargin)), 0.6);
    }
}

TEST_F(OutputTest, BitmapPrintoutIsTheScreenShiftedAndOnHalfThePage)
{
    QImage screen(200, 100, QImage::Format_RGB32);
    screen.fill(Qt::white);
    for (int y = 0; y < 100; ++y)
        screen.setPixel(0, y, qRgb(0, 0, 0));
    // ShiftedScreenCopy keeps the size and moves the picture 20 pixels right, so a black first
    // column lands at x = 20.
    const QImage shifted = ShiftedScreenCopy(screen);
    ASSERT_EQ(shifted.size(), screen.size());
    EXPECT_EQ(InkBox(shifted), QRect(20, 0, 1, 100)) << "the first column lands at x = 20";

    QImage sheet(1000, 1400, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QImage black(200, 100, QImage::Format_RGB32);
    black.fill(Qt::black);
    {
        QPainter painter(&sheet);
        // On a 1000 x 1400 sheet the bitmap's ink covers 570 x 700 from (20,20): half the width
        // plus 70, by half the height.
        PaintBitmapPage(painter, { 1000, 1400 }, black);
    }
    EXPECT_EQ(InkBox(sheet), QRect(20, 20, 500 + 70, 700));
}

// "Drucker&einrichtung" chooses the printer and its page; its dialog says
// so and its button does not promise a printout.
TEST_F(OutputTest, PrinterSetUpIsCalledWhatItIsAndPrintsNothing)
{
    QString title;
    QString accept;
    // The dialog is modal and blocks inside the call. A zero timer, queued before the call,
    // therefore waits up to five seconds for it, reads its title and OK button text, and accepts
    // it so the call can return.
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000))
            return;
        QWidget* dialog = QApplication::activeModalWidget();
        title = dialog->windowTitle();
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                accept = ok->text();
        static_cast<QDialog*>(dialog)->accept();
    });
    m_output->Druckereinrichtung1Click();
    EXPECT_EQ(title, QString::fromUtf8("Drucker und Seite wählen"));
    EXPECT_EQ(accept, QString::fromUtf8("Übernehmen"));
}

TEST_F(OutputTest, WithoutPrinterPrintingOffersAPdfFile)
{
    // Skipped where printers exist, because the PDF offer appears only without one.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    setWindow("1000,1000,1,1000,1,1000,L,F;");
    m_editor->document().setDocumentName(file("Haus.Fnt"));
    // Answered no: exactly one question is asked, and neither the save dialog nor a file follows.
    m_answerYes = false;
    m_dialog.answer = file("Haus.pdf");
    m_output->Fensterdrucken1Click();
    EXPECT_EQ(m_questions.size(), 1) << "it says so";
    EXPECT_TRUE(m_dialog.shown.isEmpty()) << "declined: nothing asked, nothing written";
    EXPECT_FALSE(QFile::exists(m_dialog.answer));

    // Answered yes: the save dialog is asked for a PDF with the document's path as start name, and
    // the file written is a PDF while the document keeps its name.
    m_answerYes = true;
    m_output->Fensterdrucken1Click();
    EXPECT_EQ(m_dialog.shown, QStringList { "pdf|PDF-Datei (*.pdf)|*.pdf|" + file("Haus.pdf") });
    EXPECT_TRUE(ReadAll(m_dialog.answer).startsWith("%PDF-"));
    EXPECT_EQ(m_editor->document().documentName(), file("Haus.Fnt")) << "the document keeps its name";

    // The bitmap printout has no PDF fallback here and throws instead of doing nothing.
    EXPECT_THROW(m_output->FensterdruckenBitmap1Click(), std::runtime_error) << "no silent success";
}

} // namespace

namespace {

// A printout of the window seen from outside names the view; one from
// inside, the way it is drawn by default, stays as it was.
TEST_F(OutputTest, APrintoutOfTheViewFromOutsideNamesIt)
{
    setWindow("1000,1000,1,1000,1,1000,L,F,K,G;");
    // Prints the vector page to a PDF and reads its text back with the external pdftotext tool,
    // waiting up to 30 seconds; the test therefore needs pdftotext on the path.
    const auto text = [this](const char* name) {
        m_output->PrintVectorToPdf(file(name));
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), { file(name), QStringLiteral("-") });
        pdftotext.waitForFinished(30000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    };
    EXPECT_FALSE(text("innen.pdf").contains(QStringLiteral("Ansicht")));
    // Only after switching the view to outside must the page carry the caption.
    m_editor->document().setViewOutside(true);
    EXPECT_TRUE(text("aussen.pdf").contains(QString::fromUtf8("Ansicht von außen")));
}

} // namespace
