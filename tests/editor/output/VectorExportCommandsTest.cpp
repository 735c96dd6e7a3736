// "Export als PDF/SVG…" and "Export als DXF…" in the real main window, with
// the sheet dialog and the save dialog answered by the test.

#include "VectorExportCommands.h"

#include "DocumentCommands.h"
#include "DrawingArea.h"
#include "EditorDocument.h"
#include "EditorTestApp.h"
#include "Fenstereditor.h"

#include "DxfCanvas.h"
#include "Engine.h"
#include "Translator.h"

#include "VectorFiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace fenster;

namespace {

// Reads a whole file for comparison; a file that cannot be opened yields the text "<missing>", so
// an expected-bytes check fails instead of matching an empty array.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

// Each test gets a fresh temporary folder, a fresh shown main window and stubbed dialogs. The
// stubs record what the export commands ask in m_offered, m_asked and m_notes, and they answer
// from m_answer and m_fileName, which a test sets before triggering a menu item.
class VectorExportCommandsTest : public ::testing::Test {
protected:
    // The editor widgets need a Qt application object before any window is built, and this one
    // object is shared by the whole suite.
    static void SetUpTestSuite() { EnsureEditorTestApplication(); }

    void SetUp() override
    {
        // Every path the tests use lies inside m_folder, so a failed temporary directory would
        // make every later step meaningless.
        ASSERT_TRUE(m_folder.isValid());
        QDir(m_folder.path()).mkpath(QStringLiteral("program"));
        // The language file stays out of the folder the exports write to.
        QDir(m_folder.path()).mkpath(QStringLiteral("lng"));
        SetLanguageFolder(m_folder.filePath(QStringLiteral("lng")));
        // The drawing settings are global, so they are reset here to keep one test's changes out
        // of the next.
        Settings() = DrawingSettings {};
        EditorStartup startup;
        startup.programFolder = m_folder.filePath(QStringLiteral("program")) + QLatin1Char('/');
        startup.symbolFolder = QStringLiteral(FENSTER_EXAMPLES);
        // Preferences go to p.json in the temporary folder. The first test reads that file back,
        // and the error test leaves it out when it checks that nothing else was written.
        startup.preferenceStore = std::make_shared<JsonPreferenceStore>(file("p.json"));
        m_editor = std::make_unique<TFenstereditor>(startup);
        m_editor->resize(1000, 700);
        m_editor->show();
        // The window has to be exposed and its events processed so the first paint has happened
        // before any command is triggered.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_editor.get()));
        QApplication::processEvents();
        VectorExportCommands::Dialogs dialogs;
        // The sheet dialog stub records the choice it was opened with. It cancels by returning
        // false when m_answer is empty; otherwise it overwrites the choice with m_answer and
        // confirms.
        dialogs.editSheet = [this](SheetChoice& choice) {
            m_offered << choice;
            if (!m_answer)
                return false;
            choice = *m_answer;
            return true;
        };
        // The save dialog stub logs each request as "suffix|filter|start" and returns m_fileName.
        // The cancel test leaves m_fileName empty and expects no file to be written.
        dialogs.chooseFileToSave = [this](const QString& filter, const QString& suffix, const QString& start) {
            m_asked << suffix + QLatin1Char('|') + filter + QLatin1Char('|') + start;
            return m_fileName;
        };
        // Notes are collected instead of shown; most tests require this list to stay empty.
        dialogs.inform = [this](const QString& text) { m_notes << text; };
        commands().setDialogs(std::move(dialogs));
    }

    void TearDown() override
    {
        m_editor.reset();
        EndTranslation();
    }

    VectorExportCommands& commands() const { return m_editor->vectorExports(); }
    QString file(const char* name) const { return m_folder.filePath(QLatin1String(name)); }

    void setWindow(const char* description)
    {
        // Sets the window description and evaluates it as the menu command does, then processes
        // events so the view matches the description before anything is exported.
        m_editor->document().setMemo1(QString::fromUtf8(description));
        m_editor->Auswerten1Click();
        QApplication::processEvents();
    }

    // Triggers the menu item; the text of an error box it shows, if any.
    QString trigger(const char* item)
    {
        // The answerer must exist before the trigger so it can close any modal box the command
        // opens and keep its caption and text. Only the first box is checked, and an empty result
        // means the command reported no error.
        MessageBoxAnswerer answerer;
        m_editor->action(QLatin1String(item))->trigger();
        QApplication::processEvents();
        if (answerer.texts().isEmpty())
            return QString();
        EXPECT_EQ(answerer.captions()[0], QStringLiteral("Fehler")) << item;
        return answerer.texts()[0];
    }

    QTemporaryDir m_folder;
    std::unique_ptr<TFenstereditor> m_editor;
    // Empty makes the sheet dialog stub cancel.
    std::optional<SheetChoice> m_answer;
    // Every choice the sheet dialog was opened with, in order.
    QList<SheetChoice> m_offered;
    QString m_fileName;
    QStringList m_asked;
    QStringList m_notes;
};

TEST_F(VectorExportCommandsTest, DialogValuesReachTheSheetAndAreRemembered)
{
    setWindow("1500,1000,1,1500,1,1000,V;");
    struct Case {
        const char* name;
        SheetChoice choice;
        const char* fileName;
        const char* pageSize; // as pdfinfo says it, or empty for an SVG
        const char* svgSize; // as an SVG says it
    };
    // The PDF sizes are in points: an A4 portrait sheet is 595 x 842, and A3 landscape puts the
    // long side across, giving 1191 x 842. The SVG sizes are in millimetres, with A4 landscape
    // wider than high. The upper-case "d.SVG" must still be written as SVG, because its bytes are
    // compared with the SVG rendering.
    const Case cases[] = {
        { "A4 portrait 1:20", { QStringLiteral("A4"), false, 20 }, "a.pdf", "595 x 842 pts (A4)", "" },
        { "A3 landscape 1:50", { QStringLiteral("A3"), true, 50 }, "b.pdf", "1191 x 842 pts (A3)", "" },
        { "A4 landscape 1:25 as SVG", { QStringLiteral("A4"), true, 25 }, "c.svg", "", "width=\"297.011mm\" height=\"209.973mm\"" },
        { "A3 portrait 1:7", { QStringLiteral("A3"), false, 7 }, "d.SVG", "", "width=\"297.011mm\" height=\"420.031mm\"" },
    };
    SheetChoice remembered; // the defaults: A4 portrait at 1:20
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_offered.clear();
        m_answer = c.choice;
        m_fileName = file(c.fileName);
        EXPECT_EQ(trigger("ExportalsPDFSVG1"), QString());
        ASSERT_EQ(m_offered.size(), 1);
        // Each case must see the previous case's answer, so the four triggers check the dialog's
        // memory in a chain.
        EXPECT_EQ(m_offered.front(), remembered) << "the dialog starts with the last values";
        remembered = c.choice;
        const Preferences preferences = m_editor->preferences();
        EXPECT_EQ(preferences.ExportPapier, c.choice.papier);
        EXPECT_EQ(preferences.ExportQuer, c.choice.quer);
        EXPECT_EQ(preferences.ExportMassstab, c.choice.massstab);
        EXPECT_TRUE(m_notes.isEmpty()) << m_notes.join(QLatin1Char('\n')).toStdString();

        const QByteArray written = ReadAll(m_fileName);
        // The format is chosen by whether the case gives a pdfinfo size, not by the file name.
        const PageFormat format = QByteArray(c.pageSize).isEmpty() ? PageFormat::Svg : PageFormat::Pdf;
        // The expected page is rendered separately from the same sheet job. SVG output must match
        // it byte for byte, while PDF output is checked only for its header, the page size pdfinfo
        // reports and the scale text "M 1:n".
        const TrueScalePage expected = RenderTrueScalePage(commands().sheetJob(c.choice, format));
        // None of these windows needs fitting, so the ratio used equals the ratio chosen.
        EXPECT_EQ(expected.ratio, c.choice.massstab);
        if (format == PageFormat::Svg) {
            EXPECT_EQ(written, expected.bytes);
            EXPECT_TRUE(written.contains(c.svgSize)) << written.left(600).toStdString();
        } else {
            EXPECT_TRUE(written.startsWith("%PDF-"));
            EXPECT_TRUE(test::PdfFileInfo(m_fileName).contains(QLatin1String(c.pageSize)))
                << test::PdfFileInfo(m_fileName).toStdString();
            EXPECT_TRUE(test::PdfFileText(m_fileName).contains(QStringLiteral("M 1:%1").arg(c.choice.massstab)));
        }
    }
    ASSERT_FALSE(m_asked.isEmpty());
    // The first request offers PDF and SVG with "pdf" as the suffix, and its start path is empty.
    EXPECT_EQ(m_asked.front(), QStringLiteral("pdf|PDF-Datei (*.pdf)|*.pdf|SVG-Datei (*.svg)|*.svg|"));

    // Written to the store with the other preferences.
    m_editor->Aktuelleeinstellungenspeichern1Click();
    // A new store reads the file back, so the last case, A3 portrait at 1:7, must come from disk
    // rather than from memory.
    JsonPreferenceStore store(file("p.json"));
    const Preferences stored = LoadPreferences(store);
    EXPECT_EQ(stored.ExportPapier, QStringLiteral("A3"));
    EXPECT_FALSE(stored.ExportQuer);
    EXPECT_EQ(stored.ExportMassstab, 7);
}

TEST_F(VectorExportCommandsTest, CancelledDialogsWriteNothing)
{
    // With the sheet dialog cancelled, the command must stop before asking for a name.
    m_answer.reset();
    m_fileName = file("x.pdf");
    EXPECT_EQ(trigger("ExportalsPDFSVG1"), QString());
    EXPECT_TRUE(m_asked.isEmpty()) << "no name asked after Abbruch";
    m_answer = SheetChoice { QStringLiteral("A3"), true, 50 };
    // Here the sheet is confirmed, but both save dialogs return an empty name, and no PDF or DXF
    // file may appear.
    m_fileName.clear();
    EXPECT_EQ(trigger("ExportalsPDFSVG1"), QString());
    EXPECT_EQ(trigger("ExportalsDXF1"), QString());
    EXPECT_EQ(QDir(m_folder.path()).entryList({ QStringLiteral("*.pdf"), QStringLiteral("*.dxf") }), QStringList());
}

// Every .Fnt example is exported to PDF, SVG and DXF at A4 portrait 1:20, and afterwards all the
// DXF files are read together by the ezdxf check script.
TEST_F(VectorExportCommandsTest, EveryExampleExportsToPdfSvgAndDxf)
{
    const QDir examples(QStringLiteral(FENSTER_EXAMPLES));
    const QStringList names = examples.entryList({ QStringLiteral("*.Fnt") }, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    m_answer = SheetChoice { QStringLiteral("A4"), false, 20 };
    QStringList dxfFiles;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(m_editor->documents().LoadDocument(examples.filePath(name)));
        QApplication::processEvents();
        const QString base = QFileInfo(name).completeBaseName();
        for (const char* extension : { "pdf", "svg" }) {
            m_fileName = m_folder.filePath(base + QLatin1Char('.') + QLatin1String(extension));
            EXPECT_EQ(trigger("ExportalsPDFSVG1"), QString());
            const PageFormat format = QLatin1String(extension) == QLatin1String("pdf") ? PageFormat::Pdf : PageFormat::Svg;
            const TrueScaleJob job = commands().sheetJob(*m_answer, format);
            // The job takes its document name from the loaded file's base name, and that name must
            // also appear in the PDF text.
            EXPECT_EQ(job.documentName, base.toStdString());
            const QByteArray written = ReadAll(m_fileName);
            if (format == PageFormat::Svg) {
                EXPECT_EQ(written, RenderTrueScalePage(job).bytes);
            } else {
                const TrueScalePage page = RenderTrueScalePage(job);
                const QString text = test::PdfFileText(m_fileName);
                EXPECT_TRUE(text.contains(QStringLiteral("M 1:%1").arg(page.ratio))) << text.toStdString();
                EXPECT_TRUE(text.contains(base)) << text.toStdString();
            }
        }
        // The suggested start name uses the base name with ".pdf". For a bare name such as
        // "X.Fnt", QFileInfo::path() is ".", so the first alternative is "./X.pdf" and the second
        // accepts any folder before "X.pdf".
        EXPECT_TRUE(m_asked.last().endsWith(QFileInfo(name).path() + QLatin1Char('/') + base + QStringLiteral(".pdf"))
            || m_asked.last().endsWith(base + QStringLiteral(".pdf")))
            << m_asked.last().toStdString();
        m_fileName = m_folder.filePath(base + QStringLiteral(".dxf"));
        EXPECT_EQ(trigger("ExportalsDXF1"), QString());
        // The DXF file must equal a fresh rendering of the current drawing byte for byte.
        EXPECT_EQ(ReadAll(m_fileName), QByteArray::fromStdString(RenderDxf(commands().drawing()).text));
        dxfFiles << m_fileName;
    }
    EXPECT_TRUE(m_notes.isEmpty()) << m_notes.join(QLatin1Char('\n')).toStdString();
    const QJsonObject read = test::ReadWithEzdxf(QStringLiteral(FENSTER_CHECK_DXF), dxfFiles);
    for (const QString& path : dxfFiles) {
        const QJsonObject one = read.value(path).toObject();
        // Each file must report the version string AC1015, have no audit errors and contain a
        // layer named Umriss.
        EXPECT_EQ(one.value(QStringLiteral("version")).toString(), QStringLiteral("AC1015")) << path.toStdString();
        EXPECT_EQ(one.value(QStringLiteral("audit_errors")).toInt(-1), 0) << path.toStdString();
        EXPECT_FALSE(one.value(QStringLiteral("layer_stats")).toObject().value(QStringLiteral("Umriss")).isUndefined())
            << path.toStdString();
    }
}

TEST_F(VectorExportCommandsTest, TheFilesFollowTheEdgeDimensionsAndTheLists)
{
    setWindow("1000,1000,1,1000,1,1000,V;");
    m_editor->document().setMemo3(QStringLiteral("M:0,-300,1000,-300,0,-200;"));
    // The edge-dimension state is taken from this checkable action; the free dimension lines come
    // from Memo3.
    QAction* edges = m_editor->action(QStringLiteral("massanzeigen"));
    for (const bool shown : { true, false }) {
        SCOPED_TRACE(shown);
        // The action is checked and then its handler is called directly, as a menu click would do.
        edges->setChecked(shown);
        m_editor->massanzeigenClick();
        const ExportDrawing drawing = commands().drawing();
        // Only the edge dimensions follow the action; the free dimension lines are passed on
        // unchanged in both passes.
        EXPECT_EQ(drawing.edgeDimensions, shown ? EdgeDimensions::On : EdgeDimensions::Off);
        EXPECT_EQ(drawing.dimensionLines, "M:0,-300,1000,-300,0,-200;");
        m_fileName = file("e.dxf");
        EXPECT_EQ(trigger("ExportalsDXF1"), QString());
        const QJsonObject read = test::ReadWithEzdxf(QStringLiteral(FENSTER_CHECK_DXF), { m_fileName });
        const QJsonObject layers = read.value(m_fileName).toObject().value(QStringLiteral("layer_stats")).toObject();
        // The Randbemassung layer exists only while edge dimensions are shown, but Freie_Bemassung
        // is there in both passes.
        EXPECT_EQ(layers.contains(QStringLiteral("Randbemassung")), shown);
        EXPECT_TRUE(layers.contains(QStringLiteral("Freie_Bemassung")));
    }
}

TEST_F(VectorExportCommandsTest, AFittedSheetTellsTheRatioUsed)
{
    // This window does not fit on A4 portrait at 1:10, so the sheet is fitted at a larger ratio.
    setWindow("6000,9000,1,6000,1,9000,V;");
    m_answer = SheetChoice { QStringLiteral("A4"), false, 10 };
    m_fileName = file("big.pdf");
    EXPECT_EQ(trigger("ExportalsPDFSVG1"), QString());
    const TrueScalePage page = RenderTrueScalePage(commands().sheetJob(*m_answer, PageFormat::Pdf));
    ASSERT_TRUE(page.fitted);
    EXPECT_GT(page.ratio, 10);
    // Exactly one note is shown; it names the chosen and the used ratio, and the PDF prints the
    // used ratio, not the chosen one.
    EXPECT_EQ(m_notes, QStringList { FittedRatioNote(10, page.ratio) });
    EXPECT_TRUE(m_notes.front().contains(QStringLiteral("1:%1").arg(page.ratio)));
    EXPECT_TRUE(test::PdfFileText(m_fileName).contains(QStringLiteral("M 1:%1").arg(page.ratio)));
}

TEST_F(VectorExportCommandsTest, ErrorsAreReportedAndWriteNothing)
{
    setWindow("1000,1000,1,1000,1,1000,V;");
    const QString missingFolder = file("fehlt/x.pdf");
    struct Case {
        const char* name;
        const char* item;
        SheetChoice choice;
        QString fileName;
        const char* message; // part of the error box
        bool asksForName;
    };
    // The first three cases are refused at the sheet, before any name is asked. The folder "fehlt"
    // does not exist, and a .png name is refused only after it has been asked for.
    const Case cases[] = {
        { "ratio 0", "ExportalsPDFSVG1", { QStringLiteral("A4"), false, 0 }, file("r0.pdf"), "1:0", false },
        { "ratio above 10000", "ExportalsPDFSVG1", { QStringLiteral("A4"), false, 10001 }, file("r1.pdf"), "10001",
            false },
        { "paper that does not exist", "ExportalsPDFSVG1", { QStringLiteral("A5"), false, 20 }, file("a5.pdf"), "A5",
            false },
        { "unwritable folder", "ExportalsPDFSVG1", { QStringLiteral("A4"), false, 20 }, missingFolder, "fehlt",
            true },
        { "neither pdf nor svg", "ExportalsPDFSVG1", { QStringLiteral("A4"), false, 20 }, file("x.png"), "x.png",
            true },
        { "DXF into an unwritable folder", "ExportalsDXF1", {}, file("fehlt/x.dxf"), "fehlt", true },
    };
    const Preferences before = m_editor->preferences();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_asked.clear();
        m_answer = c.choice;
        m_fileName = c.fileName;
        const QString shown = trigger(c.item);
        EXPECT_TRUE(shown.contains(QLatin1String(c.message))) << shown.toStdString();
        EXPECT_EQ(m_asked.size(), c.asksForName ? 1 : 0);
        // After each failure no file exists, the window is enabled and HighlightSelection is on.
        EXPECT_FALSE(QFileInfo::exists(c.fileName));
        EXPECT_TRUE(m_editor->isEnabled());
        EXPECT_TRUE(Engine().HighlightSelection);
    }
    // A sheet that cannot be drawn is not remembered.
    EXPECT_EQ(m_editor->preferences().ExportMassstab, 20);
    // The paper must be unchanged, so the rejected A5 was never stored.
    EXPECT_EQ(m_editor->preferences().ExportPapier, before.ExportPapier);
    // Only plain files are listed, so the lng and program subfolders do not count, and p.json is
    // the one file allowed.
    QStringList written = QDir(m_folder.path()).entryList(QDir::Files);
    written.removeAll(QStringLiteral("p.json"));
    EXPECT_EQ(written, QStringList());
}

TEST_F(VectorExportCommandsTest, TheScreenStillHitsItsFieldsAfterAnExport)
{
    setWindow("1000,2000,1,1000,2,1000,L,F;1000,R,F;");
    DrawingArea& area = m_editor->drawingArea();
    area.repaint();
    const FieldRect field = area.layout().FieldRectTable[1][2];
    ASSERT_TRUE(field.valid);
    // Layout y runs upward from the bottom while widget y runs downward, so y is flipped. For
    // example, with an area height of 600 and a field with top 100 and bottom 300, the point's y
    // is 599 - 200 = 399.
    const QPoint centre((field.left + field.right) / 2, area.height() - 1 - (field.bottom + field.top) / 2);
    // Selecting another field first means the click has to change the selection to field 2 to
    // pass.
    m_editor->document().setSelection(1, 1);
    m_answer = SheetChoice { QStringLiteral("A3"), true, 50 };
    m_fileName = file("hit.pdf");
    EXPECT_EQ(trigger("ExportalsPDFSVG1"), QString());
    m_fileName = file("hit.dxf");
    EXPECT_EQ(trigger("ExportalsDXF1"), QString());
    ASSERT_TRUE(QFileInfo::exists(file("hit.pdf")) && QFileInfo::exists(file("hit.dxf")));
    // No repaint in between: the mouse reads what the screen drew last.
    QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier, centre);
    // A row of 1 and field 2 show that the exports left the screen's field table as the last paint
    // built it.
    EXPECT_EQ(m_editor->document().SelectedRow(), 1);
    EXPECT_EQ(m_editor->document().SelectedField(), 2);
}

} // namespace

namespace {

// The title block's fields come from the sheet dialog, belong to the
// document (saved in its companion, undone as a step) and reach the sheet;
// the view from outside is named there too.
TEST_F(VectorExportCommandsTest, TheSheetDialogsTitleFieldsAreTheDocumentsAndReachTheSheet)
{
    setWindow("1000,1000,1,1000,1,1000,L,F,K,G;");
    SheetChoice answer { QStringLiteral("A4"), false, 20 };
    answer.fields = { QStringLiteral("Neubau Süd"), QStringLiteral("Müller"), QStringLiteral("3"), QStringLiteral("2"),
        QStringLiteral("Klein") };
    m_answer = answer;
    // The outside view is switched on, so the sheet must name it with "außen".
    m_editor->action(QStringLiteral("AnsichtvonAussen1"))->trigger();
    m_fileName = file("blatt.pdf");
    EXPECT_EQ(trigger("ExportalsPDFSVG1"), QString());
    const QString text = test::PdfFileText(m_fileName);
    for (const char* field : { "Neubau Süd", "Müller", "Klein", "außen" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(field))) << field << " not on the sheet:\n" << text.toStdString();
    // The second title field is stored as the document's customer.
    EXPECT_EQ(m_editor->document().titleBlock().kunde, QStringLiteral("Müller"));

    ASSERT_TRUE(m_editor->documents().SaveDocument(file("Haus.Fnt")));
    // Saving writes the companion file Haus.fn4, which must hold the customer key and the
    // outside-view flag.
    const QByteArray settings = ReadAll(file("Haus.fn4"));
    EXPECT_TRUE(settings.contains("Kunde=")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("AnsichtAussen=1")) << settings.toStdString();
    // The title block is cleared before reloading, so the project name and the outside view can
    // only come back from the saved files.
    m_editor->document().setTitleBlock({});
    ASSERT_TRUE(m_editor->documents().LoadDocument(file("Haus.Fnt")));
    EXPECT_EQ(m_editor->document().titleBlock().projekt, QStringLiteral("Neubau Süd"));
    EXPECT_TRUE(m_editor->document().viewOutside());
}

} // namespace
