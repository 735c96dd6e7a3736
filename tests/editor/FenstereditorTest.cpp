/*
 * Drives the window editor through its Qt widgets, menu actions and command-line start modes with
 * GoogleTest, checking menus, shortcuts, panels, host-file editing, render-only runs, exports and
 * stored preferences. Every test gets a fresh temporary folder with program and config subfolders,
 * the language folder pointed there and the global drawing settings reset, so tests share no files
 * or settings. Editors are built with makeEditor, shown with showEditor for interactive tests, or
 * run to their end with runToEnd for render-only runs that never show a window. Modal boxes are
 * handled by polling timers that find the active modal widget and answer or close it while the
 * blocking call waits. Describe, TopMenu and ReadBmp24 turn menus and written bitmaps into plain
 * values the tests compare.
 */
#include "Fenstereditor.h"

#include "DocumentCommands.h"
#include "DrawingArea.h"
#include "EditorTestApp.h"
#include "EditorDocument.h"
#include "HostSession.h"
#include "Interaction.h"
#include "Engine.h"
#include "DiskFiles.h"
#include "TextFiles.h"
#include "Translator.h"
#include "Description.h"
#include "ThumbnailPanels.h"
#include "VandlBasicImage.h"

#include <QAction>
#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QClipboard>
#include <QAbstractSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace fenster;

namespace {

// Per-test fixture: the application object is made once per suite, while the folder, language
// folder and drawing settings are renewed for each test.
class FenstereditorTest : public ::testing::Test {
protected:
    // Widgets need an application object before they are built, and one per process is enough, so
    // it is made at suite level rather than in SetUp.
    static void SetUpTestSuite() { EnsureEditorTestApplication(); }

    void SetUp() override
    {
        // Without a valid temporary folder every path below would be meaningless, so the test
        // stops here.
        ASSERT_TRUE(m_folder.isValid());
        // Only program and config are made; tests that write the preference store create its
        // deeper folder themselves.
        QDir(m_folder.path()).mkpath(QStringLiteral("program"));
        QDir(m_folder.path()).mkpath(QStringLiteral("config"));
        // Translations are looked up in the per-test folder; TearDown ends the translation again
        // so the next test starts without one.
        SetLanguageFolder(m_folder.path());
        // Settings() returns shared state; resetting it to a default-built DrawingSettings keeps
        // one test's changes, such as Rahmen set to 6, from reaching the next.
        Settings() = DrawingSettings {};
    }

    void TearDown() override { EndTranslation(); }

    // Ends in a slash, so callers append a file name directly, as in programFolder() plus
    // "Echt.bmp".
    QString programFolder() const { return m_folder.filePath(QStringLiteral("program")) + QLatin1Char('/'); }
    QString file(const char* name) const { return m_folder.filePath(QLatin1String(name)); }
    // The JSON preference store the editor reads at creation and writes back when a run ends; each
    // test starts without this file.
    QString storePath() const { return m_folder.filePath(QStringLiteral("config/Vandl/Fenster.json")); }

    // Every editor in these tests is made here, so all share the per-test program folder, symbol
    // folder and preference file; the arguments are the command line that picks the run mode.
    std::unique_ptr<TFenstereditor> makeEditor(const QStringList& arguments)
    {
        EditorStartup startup;
        startup.arguments = arguments;
        startup.programFolder = programFolder();
        startup.symbolFolder = m_folder.path();
        startup.preferenceStore = std::make_shared<JsonPreferenceStore>(storePath());
        return std::make_unique<TFenstereditor>(startup);
    }

    // Shows the editor and lets the first-showing steps run.
    std::unique_ptr<TFenstereditor> showEditor(const QStringList& arguments)
    {
        auto editor = makeEditor(arguments);
        editor->show();
        QApplication::setActiveWindow(editor.get());
        // EXPECT rather than ASSERT, because ASSERT may only be used in functions returning void
        // and this helper returns the editor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        // Two passes: the second handles events queued while the first batch was being handled.
        QApplication::processEvents();
        QApplication::processEvents();
        return editor;
    }

    // A render-only run to its end; it never shows the window.
    std::unique_ptr<TFenstereditor> runToEnd(const QStringList& arguments)
    {
        auto editor = makeEditor(arguments);
        // run() comes back only when the render-only run has ended, so the outcome must have left
        // Running and the returned code must equal the one the host session keeps.
        const int code = editor->run();
        EXPECT_EQ(code, editor->host().exitCode());
        EXPECT_NE(editor->host().outcome(), RunOutcome::Running);
        return editor;
    }

    // A failed ASSERT here leaves only this helper, not the calling test, but it still marks the
    // test as failed.
    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static QByteArray readBytes(const QString& path)
    {
        QFile f(path);
        // A marker text instead of an empty array, so a missing file never equals an expected
        // empty or short content.
        if (!f.open(QIODevice::ReadOnly))
            return "<missing>";
        return f.readAll();
    }

    // Removed with its contents when the fixture is destroyed after each test.
    QTemporaryDir m_folder;
};

// A part of the main window found by its object name.
template <class T = QWidget>
T* Part(const TFenstereditor& editor, const char* name)
{
    T* part = editor.findChild<T*>(QLatin1String(name));
    // A missing part is reported with its name but nullptr is still returned, so callers check it
    // before use.
    EXPECT_NE(part, nullptr) << name;
    return part;
}

// The menu as text: one entry per item, "-" for a separator, the caption
// followed by "|" and the shortcut when it has one, and "[x]" or "[ ]" for
// check items. Submenus are listed after their item with "> ".
QStringList Describe(const QMenu* menu, const QString& indent = QString())
{
    QStringList lines;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            lines << indent + QStringLiteral("-");
            continue;
        }
        QString line = indent + action->text();
        if (!action->shortcut().isEmpty())
            line += QStringLiteral("|") + action->shortcut().toString(QKeySequence::PortableText);
        if (action->isCheckable())
            line += action->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        lines << line;
        if (action->menu())
            lines << Describe(action->menu(), indent + QStringLiteral("> "));
    }
    return lines;
}

const QMenu* TopMenu(const TFenstereditor& editor, const QString& caption)
{
    // Captions are compared with their '&' marks; the first exact match wins and no match gives
    // nullptr.
    for (const QAction* action : editor.mainMenu()->actions()) {
        if (action->text() == caption)
            return action->menu();
    }
    return nullptr;
}

TEST_F(FenstereditorTest, MenuTreeHasEveryItemWithItsShortcut)
{
    // Built but never shown: the menus already exist after construction.
    auto editor = makeEditor({});
    struct Case {
        const char* menu;
        QStringList items;
    };
    // Standardfenster is empty and Symbole ends with its separator because the per-test program
    // folder holds no files to list.
    const Case cases[] = {
        { "&Datei",
            { "&Neu|Shift+F2", "&Laden|Ctrl+O", "&Speichern|Ctrl+S", "Speichern &unter...", "-", "In &Zwischenablage|Ctrl+C",
                "In Zwischenablage konstanter Massstab|Ctrl+Alt+C", "In Zwischenablage (als &Meta)", "-",
                "Export als Bitmap", "Export als Bitmap konstanter Massstab|Ctrl+Alt+B",
                QString::fromUtf8("Export als PDF/SVG…"), QString::fromUtf8("Export als DXF…"), "-",
                QString::fromUtf8("Optimierte Höhe/Breite [x]"), "-", "Drucker&einrichtung", "Fenster &drucken|Ctrl+P",
                "Fenster drucken (als &Bitmap)", "Druckvorschau", "-", "Einstellungen", "> Aktuelle Einstellungen speichern",
                "> Einstellungen neu laden", "> -", QString::fromUtf8("> Rücksetzen auf Voreinstellung"), "-",
                "&Beenden" } },
        { "B&earbeiten", { QString::fromUtf8("Rückgängig|Alt+Backspace"), "Wiederherstellen|Ctrl+Y" } },
        { "&Modus",
            { "&Fenstermodus|Ctrl+F1 [x]", "&Symbolmodus|Ctrl+F2 [ ]", QString::fromUtf8("&Maßlinienmodus|Ctrl+F3 [ ]"),
                "-", "Hlfsvorschau|Ctrl+H [ ]" } },
        { "&Bemaßung",
            { QString::fromUtf8("&Randbemaßung &anzeigen|Ctrl+B [x]"), "-", QString::fromUtf8("Freie &Bemaßung|Ctrl+F [ ]"),
                QString::fromUtf8("Freie Bemaßung mit &Fangen vertitikal/horizontal|Ctrl+Alt+F [ ]"),
                "Frei Bemassung mit Fangpunkt [ ]", QString::fromUtf8("Maßlinie &löschen|Ctrl+Alt+D [ ]"),
                QString::fromUtf8("Maßzahlen &einstellen|Ctrl+Alt+E") } },
        { "&Symbole",
            { "Symbol markieren [ ]", "Symbol &löschen", QString::fromUtf8("Symbol vergrößern|Ctrl+Z"),
                "Symbol ver&kleinern|Ctrl+Alt+Z", "-" } },
        { "&Fenstereinstellungen",
            { QString::fromUtf8("&Fenstermaße ändern|Ctrl+M"), "-", "Schrift", "&Zeichenfarbe", "-",
                QString::fromUtf8("Randlinienstärke +|Ctrl+R"), QString::fromUtf8("Randlinienstärke -|Ctrl+Alt+R"),
                QString::fromUtf8("Randlinienstärke Standard"), "-", "Rahmen/Sprossenbreite", "-",
                "Skalierungsfaktor" } },
        { "Makros",
            { QString::fromUtf8("Rolladenkasten hinzufügen"), QString::fromUtf8("Fensterbankanschlag einfügen"), "-",
                "Segmentbogen Anlage|Ctrl+Alt+S", "-", QString::fromUtf8("Nue Zeile untern einfügen|Ctrl+Ins") } },
        { "Standardfenster", {} },
        { "Standardverglasung",
            { QString::fromUtf8("Kippflügel|F1"), "-", QString::fromUtf8("Rechts Drehflügel|F2"),
                QString::fromUtf8("Links Drehflügel|F3"), "-", QString::fromUtf8("Rechts Dreh-Kippflügel|F4"),
                QString::fromUtf8("Links Dreh-Kippflügel|F5"), "-", "Festverglast|F6", "-",
                QString::fromUtf8("Tür Drehkipp links|F7"), QString::fromUtf8("Tür Drehkipp rechts|F8"), "-",
                QString::fromUtf8("Tür links|F9"), QString::fromUtf8("Tür rechts|F10"), "-",
                QString::fromUtf8("Tür Kipp|F11"), "-", "Leerfeld/Wand|F12" } },
        { "&Hilfe", { "Online Hilfe" } },
    };
    QStringList topCaptions;
    for (const QAction* action : editor->mainMenu()->actions())
        topCaptions << action->text();
    QStringList expectedTop;
    for (const Case& c : cases)
        expectedTop << QString::fromUtf8(c.menu);
    // Compares the whole order of the menu bar, so an added, dropped or moved top menu fails here
    // before the per-menu checks.
    EXPECT_EQ(topCaptions, expectedTop);
    for (const Case& c : cases) {
        const QMenu* menu = TopMenu(*editor, QString::fromUtf8(c.menu));
        ASSERT_NE(menu, nullptr) << c.menu;
        EXPECT_EQ(Describe(menu), c.items) << c.menu;
    }
}

TEST_F(FenstereditorTest, RadioGroupsAreExclusive)
{
    auto editor = makeEditor({});
    // Both groups are found by object name, and their actions by the object names that action()
    // looks up.
    const auto* modeGroup = Part<QActionGroup>(*editor, "modeGroup");
    const auto* freeDimensionGroup = Part<QActionGroup>(*editor, "freeDimensionGroup");
    ASSERT_TRUE(modeGroup && freeDimensionGroup);
    const auto commands = [&editor](std::initializer_list<const char*> names) {
        QList<QAction*> list;
        for (const char* name : names)
            list << editor->action(QLatin1String(name));
        return list;
    };
    // The group's action list must match this list item for item, order included, not only as a
    // set.
    EXPECT_EQ(modeGroup->actions(), commands({ "Fenstermodus1", "Bitmapmodus1", "Masslinienmodus1" }));
    EXPECT_TRUE(modeGroup->isExclusive());
    EXPECT_EQ(freeDimensionGroup->actions(),
        commands({ "FreiBemassung", "FreieBemassungmitFangen1", "FreiBemassungmitFangpunkt1", "Masslinielschen1" }));
    EXPECT_TRUE(freeDimensionGroup->isExclusive());
    // An exclusive group may still have nothing checked; the free dimension modes start that way.
    EXPECT_EQ(freeDimensionGroup->checkedAction(), nullptr) << "no free dimension mode at start";
}

TEST_F(FenstereditorTest, EveryShortcutBelongsToOneItem)
{
    auto editor = makeEditor({});
    QMap<QString, QStringList> owners;
    // Actions are gathered under the editor and keyed by shortcut text, so two actions sharing a
    // key show up as one key with two captions.
    for (const QAction* action : editor->findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty())
            owners[action->shortcut().toString()] << action->text();
    }
    for (auto it = owners.begin(); it != owners.end(); ++it)
        EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << ": " << it.value().join(", ").toStdString();
    // Rahmen/Sprossenbreite must carry no shortcut at all.
    EXPECT_TRUE(editor->action(QStringLiteral("RahmenSprossenbreite1"))->shortcut().isEmpty());

    // Alt and a letter opens one menu of the menu bar, never two in turn.
    QMap<QChar, QStringList> menus;
    for (const QAction* menu : editor->findChild<QMenuBar*>()->actions()) {
        // Only the first '&' counts: "&Datei" gives d and "B&earbeiten" gives e; captions without
        // one, such as Makros, are skipped.
        const qsizetype amp = menu->text().indexOf(QLatin1Char('&'));
        // The bound check skips a caption ending in '&', which has no letter after it.
        if (amp >= 0 && amp + 1 < menu->text().size())
            menus[menu->text().at(amp + 1).toLower()] << menu->text();
    }
    for (auto it = menus.begin(); it != menus.end(); ++it)
        EXPECT_EQ(it.value().size(), 1) << "Alt+" << QString(it.key()).toStdString() << ": "
                                        << it.value().join(", ").toStdString();
}

TEST_F(FenstereditorTest, CtrlBTogglesTheEdgeDimensions)
{
    auto editor = showEditor({});
    // Shortcuts need the window to be active; a window that is only exposed could let the key
    // clicks go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    ASSERT_TRUE(editor->edgeDimensionsShown());
    QTest::keyClick(editor.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(editor->edgeDimensionsShown());
    // A change of the document: marked, asked about on closing, undone as one step.
    EXPECT_TRUE(editor->isWindowModified());
    // Alt+Backspace is the undo shortcut from the Bearbeiten menu.
    QTest::keyClick(editor.get(), Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_TRUE(editor->edgeDimensionsShown());
    EXPECT_TRUE(editor->action(QStringLiteral("massanzeigen"))->isChecked());
    // Undoing back to the loaded state clears the modified mark, so the undo stack knows its clean
    // state.
    EXPECT_FALSE(editor->isWindowModified());
    QTest::keyClick(editor.get(), Qt::Key_B, Qt::ControlModifier);
    // Two more presses return to shown, so Ctrl+B toggles rather than only switching off.
    QTest::keyClick(editor.get(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(editor->edgeDimensionsShown());
}

TEST_F(FenstereditorTest, PresetKeysThumbnailsAndHlfsvorschauReachTheirCommands)
{
    auto editor = showEditor({});
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    auto* windows = Part<QWidget>(*editor, "PanelFensterImages");
    auto* doors = Part<QWidget>(*editor, "PanelTuerImages");
    ASSERT_TRUE(windows && doors);
    // Built on the first showing, still hidden.
    EXPECT_EQ(editor->thumbnailPanels().thumbnails().size(), 11u);
    EXPECT_FALSE(windows->isVisible());
    EXPECT_TRUE(editor->edgeDimensionsShown());

    QTest::keyClick(editor.get(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(windows->isVisible());
    EXPECT_TRUE(doors->isVisible());
    // The column is shown with a fixed width of 155 pixels.
    EXPECT_EQ(windows->width(), 155);

    // F4 is Rechts Dreh-Kippflügel; it turns the single field's type F into R,F,K,G.
    QTest::keyClick(editor.get(), Qt::Key_F4);
    EXPECT_EQ(editor->document().Memo1(), QStringLiteral("1000,500,1,1000,1,500,R,F,K,G;"));
    QTest::mouseClick(editor->thumbnailPanels().thumbnails().at(7), Qt::LeftButton); // "Tür links"
    EXPECT_EQ(editor->document().Memo1(), QStringLiteral("2000,500,1,1000,1,500,L,F,G,e:2000;"));
    // A bitmap taken from a thumbnail matches that thumbnail's preset and runs it; thumbnail 0
    // gives field type V.
    EXPECT_TRUE(editor->runPresetForPicture(editor->thumbnailPanels().thumbnails().at(0)->bitmap()));
    EXPECT_EQ(editor->document().Memo1(), QStringLiteral("1000,500,1,1000,1,500,V;"));
    // A blank 8 by 8 image matches no thumbnail, so the call returns false and the description
    // keeps its V.
    EXPECT_FALSE(editor->runPresetForPicture(QImage(8, 8, QImage::Format_ARGB32)));
    // Ctrl+Ins adds a 500-high row with one F field ahead of the existing one: height 1000 + 500 =
    // 1500, row count 2, the old row kept as 1000,1,500,V.
    QTest::keyClick(editor.get(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(editor->document().Memo1(), QStringLiteral("1500,500,2,500,1,500,F;1000,1,500,V;"));

    QTest::keyClick(editor.get(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_FALSE(windows->isVisible());
    EXPECT_FALSE(doors->isVisible());
}

TEST_F(FenstereditorTest, DoubleClickOnTheOverallSizeOpensTheResizeDialog)
{
    auto editor = showEditor({});
    // The group box showing the overall size; a double-click at (5,5) on it should open the resize
    // dialog.
    auto* box = Part<QWidget>(*editor, "GB_TotalSize");
    ASSERT_NE(box, nullptr);
    QString opened;
    QTimer poll;
    // mouseDClick blocks while the modal dialog runs its own loop, so this timer fires inside that
    // loop, records the dialog's object name and closes it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    poll.start(10);
    QTimer::singleShot(5000, [&] { poll.stop(); });
    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    poll.stop();
    EXPECT_EQ(opened, QStringLiteral("HStrecker"));
    // Closing the dialog without accepting leaves the default description unchanged.
    EXPECT_EQ(editor->document().Memo1(), QStringLiteral("1000,500,1,1000,1,500,F;"));
}

TEST_F(FenstereditorTest, CtrlHShowsAndHidesBothThumbnailColumns)
{
    auto editor = showEditor({});
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    // Starting hidden, each Ctrl+H flips both columns and the check mark of Hlfsvorschau together:
    // shown, hidden, shown.
    for (bool shown : { true, false, true }) {
        QTest::keyClick(editor.get(), Qt::Key_H, Qt::ControlModifier);
        EXPECT_EQ(editor->action(QStringLiteral("Hlfsvorschau1"))->isChecked(), shown);
        EXPECT_EQ(Part<QWidget>(*editor, "PanelTuerImages")->isVisible(), shown);
        EXPECT_EQ(Part<QWidget>(*editor, "PanelFensterImages")->isVisible(), shown);
    }
}

// While an edit of the panel has the keyboard, the menu's commands still
// take their keys; the edit keeps the keys of its own text.
TEST_F(FenstereditorTest, MenuShortcutsReachTheMenuFromAPanelEdit)
{
    auto editor = showEditor({});
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    // The row-height edit on the panel; the key clicks below are sent to it while it has focus.
    auto* rowHeight = editor->findChild<QAbstractSpinBox*>(QStringLiteral("Teilhoeheedit"));
    ASSERT_NE(rowHeight, nullptr);
    rowHeight->setFocus();
    // setFocus may take effect later, so the test waits until the edit really has focus before
    // sending keys.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowHeight->hasFocus(); }));

    QTest::keyClick(rowHeight, Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(editor->action(QStringLiteral("Hlfsvorschau1"))->isChecked());
    // Ctrl+Ins adds a row even from the edit, taking the model from one row to two.
    QTest::keyClick(rowHeight, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(editor->document().model().RowCount(), 2);
    // F4 acts on the selected row, which after the insert is the new 500-high row listed first.
    QTest::keyClick(rowHeight, Qt::Key_F4);
    EXPECT_EQ(editor->document().Memo1(), QStringLiteral("1500,500,2,500,1,500,R,F,K,G;1000,1,500,F;"));

    // Ctrl+C is "In &Zwischenablage" there too: the drawing, not the edit's text.
    QApplication::clipboard()->clear();
    rowHeight->selectAll();
    QTest::keyClick(rowHeight, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    // A clipboard text different from the edit's selected text shows the edit did not copy its own
    // selection.
    EXPECT_NE(QApplication::clipboard()->text(), rowHeight->text());
    // Keys no command uses stay with the edit: Ctrl+A selects its text.
    auto* text = rowHeight->findChild<QLineEdit*>();
    // Deselected first so that a full selection afterwards proves Ctrl+A reached the edit.
    text->deselect();
    QTest::keyClick(rowHeight, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(text->selectedText(), rowHeight->text());
}

TEST_F(FenstereditorTest, AClickOnTheDrawingTakesTheKeyboard)
{
    auto editor = showEditor({});
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    auto* rowHeight = editor->findChild<QAbstractSpinBox*>(QStringLiteral("Teilhoeheedit"));
    rowHeight->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowHeight->hasFocus(); }));
    DrawingArea& drawing = editor->drawingArea();
    // A click at (3,3) inside the drawing moves the keyboard there from the spin box.
    QTest::mouseClick(&drawing, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(drawing.hasFocus());

    // The arrow keys on the drawing step the selection as the panel's arrows do.
    editor->findChild<QSpinBox*>(QStringLiteral("HoehenEdit"))->setValue(2);
    editor->findChild<QSpinBox*>(QStringLiteral("BreitenEdit"))->setValue(2);
    drawing.setFocus();
    EditorDocument& document = editor->document();
    // The selection starts at row 1, field 1.
    document.setSelection(1, 1);
    struct Step {
        Qt::Key key;
        int row;
        int field;
    };
    // Row 1 has two fields, row 2 (above it) one.
    const Step steps[] = { { Qt::Key_Right, 1, 2 }, { Qt::Key_Right, 1, 2 }, { Qt::Key_Left, 1, 1 },
        { Qt::Key_Right, 1, 2 }, { Qt::Key_Up, 2, 1 }, { Qt::Key_Up, 2, 1 }, { Qt::Key_Right, 2, 1 },
        { Qt::Key_Down, 1, 1 }, { Qt::Key_Down, 1, 1 } };
    // Trace: Right from field 1 to 2; Right stays at the last field; Left back to 1; Right to 2;
    // Up to row 2, which has no field 2, so field 1; Up stays on the top row; Right stays, the row
    // has one field; Down to row 1 field 1; Down stays on the bottom row.
    for (const Step& step : steps) {
        QTest::keyClick(&drawing, step.key);
        EXPECT_EQ(document.SelectedRow(), step.row) << step.key;
        EXPECT_EQ(document.SelectedField(), step.field) << step.key;
    }
    // Outside window mode the keys change nothing.
    editor->interaction().Bitmapmodus1Click();
    // Resetting the selection makes an unchanged row 1 after Up the proof that the key was
    // ignored.
    document.setSelection(1, 1);
    QTest::keyClick(&drawing, Qt::Key_Up);
    EXPECT_EQ(document.SelectedRow(), 1);
}

TEST_F(FenstereditorTest, PanelEditsReachTheDrawnDescription)
{
    auto editor = showEditor({});
    auto* rows = editor->findChild<QSpinBox*>(QStringLiteral("HoehenEdit"));
    ASSERT_NE(rows, nullptr);
    // Changing the row count spin box rebuilds the description text from the model, so Memo1 and
    // the model agree.
    rows->setValue(2);
    EXPECT_EQ(editor->document().Memo1().toStdString(), WriteDescription(editor->document().model(), 1, 1));
    EXPECT_EQ(editor->document().model().RowCount(), 2);
}

TEST_F(FenstereditorTest, NormalStartShowsTheDefaultWindow)
{
    auto editor = showEditor({});
    EXPECT_EQ(editor->host().runMode(), RunMode::Normal);
    // No document name yet; Qt replaces the [*] placeholder with a star while the window is
    // modified.
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Korvelan V2 2025[*]"));
    EXPECT_FALSE(editor->isWindowModified());
    EXPECT_EQ(editor->document().Memo1(), QStringLiteral("1000,500,1,1000,1,500,F;"));
    EXPECT_TRUE(Part<QWidget>(*editor, "PanelEdit")->isVisible());
    // Panel4 is the host bar, shown only when a host file is edited.
    EXPECT_FALSE(Part<QWidget>(*editor, "Panel4")->isVisible());
    EXPECT_FALSE(Part<QWidget>(*editor, "PanelTuerImages")->isVisible());
    EXPECT_FALSE(Part<QWidget>(*editor, "PanelFensterImages")->isVisible());
    EXPECT_EQ(Part<QLabel>(*editor, "statusPrompt")->text(), QStringLiteral("Fenstermodus aktiv"));
    EXPECT_EQ(Part<QLabel>(*editor, "statusPosition")->width(), 350);
    EXPECT_EQ(Part<QLabel>(*editor, "statusPrompt")->width(), 200);
    EXPECT_EQ(Part<QWidget>(*editor, "PanelEdit")->width(), 337);
    // With no command-line scale and no stored preference, the constant scale is 5.0.
    EXPECT_EQ(editor->document().constantScale(), 5.0);
    EXPECT_TRUE(editor->edgeDimensionsShown());
}

TEST_F(FenstereditorTest, ProgramFolderFillsTheSymbolAndStandardWindowMenus)
{
    // Each file gets bytes that are no picture, so only Echt.bmp, saved below as a real 12 by 8
    // BMP, can yield an icon.
    for (const char* name : { "b&c.bmp", "A.BMP", "x.Bmp", "notes.txt", "y.bmp.txt", "Eck.fenster.std",
             "Eckfenster.STD", "z.st2", "Ölbild.bmp", "Čelik.BMP" })
        writeBytes(programFolder() + QString::fromUtf8(name), "not a picture");
    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(programFolder() + QStringLiteral("Echt.bmp"), "BMP"));
    auto editor = makeEditor({});

    // Each item shows its picture as an icon, when it is one.
    QStringList symbols;
    // The first five symbol menu items are its fixed entries and separator; file entries follow.
    // Only names ending in .bmp in any letter case are taken, so notes.txt and y.bmp.txt are not;
    // the caption drops the suffix and doubles '&' to show it literally, while data keeps the file
    // name. The order A, b&&c, Echt, x, Ölbild ignores letter case.
    for (const QAction* action : editor->symbolMenu()->actions().mid(5))
        symbols << action->text() + QStringLiteral("=") + action->data().toString()
                + (action->icon().isNull() ? QString() : QStringLiteral(" [icon]"));
    // A name the symbol list cannot store in Windows-1252 is not offered.
    EXPECT_EQ(symbols,
        (QStringList { "A=A.BMP", "b&&c=b&c.bmp", "Echt=Echt.bmp [icon]", "x=x.Bmp", QString::fromUtf8("Ölbild=Ölbild.bmp") }));

    QStringList windows;
    // Standard windows take names ending in .std in any letter case; the caption stops at the
    // first dot, so Eck.fenster.std shows as Eck, and z.st2 is left out.
    for (const QAction* action : editor->standardWindowMenu()->actions())
        windows << action->text() + QStringLiteral("=") + action->data().toString();
    EXPECT_EQ(windows, (QStringList { "Eck=Eck.fenster.std", "Eckfenster=Eckfenster.STD" }));
}

TEST_F(FenstereditorTest, ScaleComesFromTheCommandLineOrThePreference)
{
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    // The stored Skalierung of 3 is the fallback for every case without a usable argument.
    writeBytes(storePath(), R"({"Skalierung":3})");
    struct Case {
        const char* argument;
        double scale;
    };
    // The option name is read in any case and its value divided by 100, so 250 gives 2.5; a
    // non-number, a decimal, zero or a negative is refused and the stored 3 is used, as with no
    // argument.
    const Case cases[] = {
        { "-MASSSTAB:250", 2.5 },
        { "-massstab:100", 1.0 },
        { "-MASSSTAB:abc", 3.0 },
        { "-MASSSTAB:2.5", 3.0 },
        { "-MASSSTAB:0", 3.0 },
        { "-MASSSTAB:-5", 3.0 },
        { "", 3.0 },
    };
    for (const Case& c : cases) {
        // A new editor per case, each reading the same preference file.
        auto editor = showEditor({ QString::fromLatin1(c.argument) });
        EXPECT_EQ(editor->document().constantScale(), c.scale) << c.argument;
    }
}

TEST_F(FenstereditorTest, HostEditShowsTheHostBarAndWritesOnOk)
{
    const QString host = file("Haus.Fnt");
    // A byte-order mark, a header that disagrees with the rows and a final
    // line break: "OK" hands back the text as loaded, as Windows-1252.
    writeBytes(host, "\xEF\xBB\xBF" "2000,1000,1,1000,1,1000,L,F;\r\n");
    auto editor = showEditor({ QStringLiteral("-FILE:") + host });
    // -FILE: with a path starts host edit mode, with the host bar shown and that path as the
    // document name.
    EXPECT_EQ(editor->host().runMode(), RunMode::HostEdit);
    EXPECT_TRUE(Part<QWidget>(*editor, "Panel4")->isVisible());
    EXPECT_FALSE(editor->edgeDimensionsShown()) << "edge dimensions are off in host mode without M";
    EXPECT_EQ(editor->document().Memo1(), QStringLiteral("2000,1000,1,1000,1,1000,L,F;"));
    EXPECT_EQ(editor->document().documentName(), host);
    EXPECT_EQ(editor->document().model().height(), 2000);

    // BitBtn1 is OK: it writes the description without the byte-order mark or the line break.
    QTest::mouseClick(Part<QPushButton>(*editor, "BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(readBytes(host), "2000,1000,1,1000,1,1000,L,F;");
    EXPECT_TRUE(editor->isVisible()) << "the window stays open after OK";

    // FensterEntfernen clears the window in the editor only; the file changes on the next OK,
    // which writes a single space.
    QTest::mouseClick(Part<QPushButton>(*editor, "FensterEntfernen"), Qt::LeftButton);
    EXPECT_EQ(readBytes(host), "2000,1000,1,1000,1,1000,L,F;") << "Entfernen writes nothing";
    QTest::mouseClick(Part<QPushButton>(*editor, "BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(readBytes(host), " ");

    // The file is changed behind the editor's back; BitBtn2 hides the window and leaves that new
    // content alone.
    writeBytes(host, "1000,1000,1,1000,1,1000,V;");
    QTest::mouseClick(Part<QPushButton>(*editor, "BitBtn2"), Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(readBytes(host), "1000,1000,1,1000,1,1000,V;") << "Abbrechen writes nothing";
}

TEST_F(FenstereditorTest, HostEditWithMShowsEdgeDimensions)
{
    const QString host = file("a.Fnt");
    writeBytes(host, "1000,1000,1,1000,1,1000,V;");
    // A lower-case m as the second argument is enough to switch the edge dimensions on.
    auto editor = showEditor({ QStringLiteral("-FILE:") + host, QStringLiteral("m") });
    EXPECT_TRUE(editor->edgeDimensionsShown());
}

TEST_F(FenstereditorTest, EmptyHostFileBecomesTheDefaultWindow)
{
    const QString host = file("leer.Fnt");
    writeBytes(host, "");
    auto editor = showEditor({ QStringLiteral("-FILE:") + host });
    // An empty file loads as the default window, and OK writes that default.
    QTest::mouseClick(Part<QPushButton>(*editor, "BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(readBytes(host), "1000,500,1,1000,1,500,F;");
}

TEST_F(FenstereditorTest, ReadOnlyShowsTheDrawingOnly)
{
    const QString host = file("a.Fnt");
    writeBytes(host, "1000,1000,1,1000,1,1000,V;");
    // READONLY with a host file shows only the drawing: no menu bar, panels or spin boxes.
    auto editor = showEditor({ QStringLiteral("-FILE:") + host, QStringLiteral("READONLY") });
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    EXPECT_EQ(editor->host().runMode(), RunMode::HostReadOnly);
    EXPECT_EQ(editor->mainMenu(), nullptr);
    EXPECT_TRUE(editor->findChildren<QMenuBar*>().isEmpty());
    EXPECT_FALSE(Part<QWidget>(*editor, "PanelEdit")->isVisible());
    EXPECT_FALSE(Part<QWidget>(*editor, "HoeheSpin")->isVisible());
    EXPECT_FALSE(Part<QWidget>(*editor, "BreiteSpin")->isVisible());
    EXPECT_FALSE(Part<QWidget>(*editor, "Panel4")->isVisible());
    EXPECT_TRUE(Part<QWidget>(*editor, "PaintBox1")->isVisible());
    const bool before = editor->edgeDimensionsShown();
    QTest::keyClick(editor.get(), Qt::Key_B, Qt::ControlModifier);
    // Without the menu bar its shortcuts are gone too, so Ctrl+B leaves the state as it was.
    EXPECT_EQ(editor->edgeDimensionsShown(), before) << "no shortcut works without the menu";
    editor->close();
    // Closing a read-only view writes nothing back.
    EXPECT_EQ(readBytes(host), "1000,1000,1,1000,1,1000,V;");
}

TEST_F(FenstereditorTest, RenderOnlyWithoutScreenEndsOnBadInput)
{
    struct Case {
        const char* name;
        const char* content; // nullptr: no host file at all
        RunOutcome outcome;
        int exitCode;
    };
    // A missing file or a non-numeric height fails with exit code 2; a field whose width is
    // missing is a data file error with exit code 137.
    const Case cases[] = {
        { "missing host file", nullptr, RunOutcome::Failed, 2 },
        { "not a description", "1000,abc,1,1000,1,1000,V;", RunOutcome::Failed, 2 },
        { "field without width", "1000,1000,1,1000,1,F;", RunOutcome::DataFileError, 137 },
    };
    for (const Case& c : cases) {
        const QString host = file("render.Fnt");
        const QString out = file("render.bmp");
        // Both paths are removed before each case so a file left by an earlier case cannot pass
        // the checks.
        QFile::remove(host);
        QFile::remove(out);
        // A null content leaves the host file missing.
        if (c.content)
            writeBytes(host, c.content);
        // -FILE: together with -OUTFILE: makes a render-only run that ends inside run() without
        // showing the window.
        auto editor = runToEnd({ QStringLiteral("-FILE:") + host, QStringLiteral("-OUTFILE:") + out });
        EXPECT_EQ(editor->host().outcome(), c.outcome) << c.name;
        EXPECT_EQ(editor->host().exitCode(), c.exitCode) << c.name;
        EXPECT_FALSE(editor->isVisible()) << c.name << ": the run ends instead of waiting";
        EXPECT_FALSE(QFile::exists(out)) << c.name << ": nothing is written";
    }
}

// The picture of a 24-bit BMP file, or a null image.
QImage ReadBmp24(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // A BMP starts with BM and keeps its bits per pixel in the two bytes at offset 28, so at least
    // 30 bytes are needed; anything other than 24 bits gives a null image.
    if (bytes.size() < 30 || !bytes.startsWith("BM") || quint8(bytes[28]) != 24)
        return {};
    return QImage::fromData(bytes, "BMP");
}

TEST_F(FenstereditorTest, RenderOnlyWritesTheCroppedBitmapAndEnds)
{
    const QString host = file("Tuer.Fnt");
    writeBytes(host, "2000,1000,1,1000,1,1000,L,F,T:6,e:2000;");
    const QString out = file("Tuer.bmp");
    // An old file in place checks that the run replaces it rather than writing to an empty spot.
    writeBytes(out, "old picture");
    auto editor = runToEnd({ QStringLiteral("-FILE:") + host, QStringLiteral("-OUTFILE:") + out });
    EXPECT_EQ(editor->host().outcome(), RunOutcome::Done);
    EXPECT_EQ(editor->host().exitCode(), 0);
    const QImage picture = ReadBmp24(out);
    ASSERT_FALSE(picture.isNull()) << "a 24-bit BMP replaces the old file";
    // 1000 x 2000 mm at 5 mm per pixel: 200 x 400 pixels of window, within
    // the canvas of 10 text heights more.
    EXPECT_GE(picture.width(), 200);
    // The upper bounds allow a few pixels of edge plus the margin of 10 text heights, written as
    // 10 * 20: 203 + 200 wide and 402 + 200 high.
    EXPECT_LE(picture.width(), 203 + 10 * 20);
    EXPECT_GE(picture.height(), 400);
    EXPECT_LE(picture.height(), 402 + 10 * 20);
    EXPECT_EQ(readBytes(host), "2000,1000,1,1000,1,1000,L,F,T:6,e:2000;") << "the host file stays as it was";

    // Half the millimetres per pixel: twice the picture.
    auto finer = runToEnd(
        { QStringLiteral("-FILE:") + host, QStringLiteral("-OUTFILE:") + out, QStringLiteral("-MASSSTAB:250") });
    // The second run with -MASSSTAB:250 overwrites the same file at 2.5 mm per pixel, half the
    // default 5, so the window part doubles to at least 400 by 800 pixels.
    const QImage twice = ReadBmp24(out);
    EXPECT_GE(twice.width(), 400);
    EXPECT_GE(twice.height(), 800);
    EXPECT_LE(twice.height(), 802 + 10 * 20);
}

TEST_F(FenstereditorTest, ConstantScaleIgnoresTheWindowSize)
{
    auto editor = showEditor({});
    // Rendering at a constant scale of 5.0 before and after a resize must give the same image,
    // pixel for pixel.
    const QImage small = editor->RenderConstantScale(5.0);
    editor->resize(1400, 900);
    QApplication::processEvents();
    EXPECT_EQ(editor->RenderConstantScale(5.0), small);
    // A scale of zero is refused with invalid_argument instead of being drawn.
    EXPECT_THROW(editor->RenderConstantScale(0.0), std::invalid_argument);
}

TEST_F(FenstereditorTest, FailedExportKeepsTheOldBitmap)
{
    auto editor = showEditor({});
    const QString out = file("Haus.bmp");
    writeBytes(out, "old picture");
    // A field width the drawing cannot read: nothing is written.
    editor->document().setMemo1(QStringLiteral("1000,1000,1,1000,1,F;"));
    // The description cannot be drawn, so the export throws DataFileError before writing and the
    // old bytes stay.
    EXPECT_THROW(editor->ExportConstantScale(out), DataFileError);
    EXPECT_EQ(readBytes(out), "old picture");
    // The export disables the window and switches the highlight off while it works; both must come
    // back on the throwing path as well.
    EXPECT_TRUE(editor->isEnabled()) << "the window is enabled again";
    EXPECT_TRUE(Engine().HighlightSelection) << "the highlight is switched on again";
}

TEST_F(FenstereditorTest, ConstantScaleExportIsTheRenderedPicture)
{
    auto editor = showEditor({});
    // Two rows with several fields plus a dimension line in Memo3 at scale 4, so the export has
    // more than one shape to match.
    editor->document().setMemo1(QStringLiteral("2000,1500,2,1000,2,700,L,F,K;800,V;1000,1,1500,R,F;"));
    editor->document().setMemo3(QStringLiteral("M:0,0,1500,0,-300,0;"));
    editor->document().setConstantScale(4.0);
    const QString out = file("Export.bmp");
    editor->ExportConstantScale(out);
    const QImage written = ReadBmp24(out);
    ASSERT_FALSE(written.isNull());
    // The export switches the highlight off; so must the reference picture.
    Engine().HighlightSelection = false;
    // Both images are converted to RGB888, the 24-bit layout of the BMP, before the pixel
    // comparison.
    const QImage rendered = editor->RenderConstantScale(4.0).convertToFormat(QImage::Format_RGB888);
    Engine().HighlightSelection = true;
    ASSERT_EQ(written.size(), rendered.size());
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB888), rendered);
}

// Render-only runs end on their own, whatever goes wrong: the message goes to
// standard error and the exit code says what happened; no box ever waits.
TEST_F(FenstereditorTest, RenderOnlyErrorsEndTheRunWithoutABox)
{
    struct Case {
        const char* name;
        // Each case prepares the host and out paths in its own way before the run.
        void (*prepare)(const QString& host, const QString& out);
        RunOutcome outcome;
        int exitCode;
    };
    const Case cases[] = {
        { "host file is a folder", [](const QString& host, const QString&) { QDir().mkpath(host); },
            RunOutcome::Failed, 2 },
        { "host file is a pipe",
            [](const QString& host, const QString&) { ASSERT_EQ(mkfifo(QFile::encodeName(host).constData(), 0600), 0); },
            RunOutcome::Failed, 2 },
        { "not a description", [](const QString& host, const QString&) { writeBytes(host, "1000,abc,1,1000,1,1000,V;"); },
            RunOutcome::Failed, 2 },
        { "field width not a number",
            [](const QString& host, const QString&) { writeBytes(host, "1000,1000,1,1000,1,x,F;"); },
            RunOutcome::DataFileError, 137 },
        { "out file is the host file",
            [](const QString& host, const QString& out) {
                // The out path becomes a symbolic link to the host file, so writing the picture
                // would overwrite the description; the run must fail with code 2 instead.
                writeBytes(host, "1000,1000,1,1000,1,1000,V;");
                QFile::remove(out);
                ASSERT_TRUE(QFile::link(host, out));
            },
            RunOutcome::Failed, 2 },
    };
    int boxes = 0;
    QTimer watcher;
    // A 1 ms poll counts and closes any modal box, so a box shows up as a count rather than
    // hanging the test.
    watcher.setInterval(1);
    QObject::connect(&watcher, &QTimer::timeout, [&boxes] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ++boxes;
            box->close();
        }
    });
    watcher.start();
    for (const Case& c : cases) {
        // A fresh folder per case, since cases leave a folder, a pipe or a link behind at their
        // paths.
        QTemporaryDir folder;
        const QString host = folder.filePath(QStringLiteral("render.Fnt"));
        const QString out = folder.filePath(QStringLiteral("render.bmp"));
        c.prepare(host, out);
        // Opening a FIFO for reading blocks until a writer opens it, so the content is read only
        // from a regular file.
        const QByteArray before = QFileInfo(host).isFile() ? readBytes(host) : QByteArray();
        boxes = 0;
        auto editor = runToEnd({ QStringLiteral("-FILE:") + host, QStringLiteral("-OUTFILE:") + out });
        // Gives the watcher a chance to catch a box posted near the end of the run.
        QApplication::processEvents();
        EXPECT_EQ(editor->host().outcome(), c.outcome) << c.name;
        EXPECT_EQ(editor->host().exitCode(), c.exitCode) << c.name;
        EXPECT_EQ(boxes, 0) << c.name;
        EXPECT_FALSE(editor->isVisible()) << c.name;
        if (QFileInfo(host).isFile()) {
            EXPECT_EQ(readBytes(host), before) << c.name << ": the host file stays as it was";
        }
        // In the link case the link itself exists by setup, so the out check applies only where
        // out is not a link.
        if (!QFileInfo(out).isSymLink()) {
            EXPECT_FALSE(QFileInfo::exists(out)) << c.name << ": nothing is written";
        }
    }
}

TEST_F(FenstereditorTest, RenderOnlyReadsAndSavesThePreferencesWithoutShowing)
{
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    // Rahmen is stored as text and Skalierung as a number.
    writeBytes(storePath(), R"({"Rahmen":"5","Skalierung":4})");
    const QString host = file("p.Fnt");
    writeBytes(host, "1000,1000,1,1000,1,1000,V;");
    auto editor = runToEnd({ QStringLiteral("-FILE:") + host, QStringLiteral("-OUTFILE:") + file("p.bmp") });
    EXPECT_EQ(editor->host().outcome(), RunOutcome::Done);
    EXPECT_EQ(editor->document().constantScale(), 4.0) << "the preference gives the scale";
    // Qt sets this attribute on an explicit show or hide; its absence shows the window was never
    // shown.
    EXPECT_FALSE(editor->testAttribute(Qt::WA_WState_ExplicitShowHide)) << "the window was never shown";
    // The store is read back after the run; its 12 keys show it was rewritten at the end even
    // though no window appeared.
    const QJsonObject saved = QJsonDocument::fromJson(readBytes(storePath())).object();
    // The nine drawing values and the three of the true-scale sheet.
    EXPECT_EQ(saved.size(), 12) << "the preferences are written back at the end";
    EXPECT_EQ(saved.value("Rahmen").toString(), QStringLiteral("5"));
}

// A host file that could not be read was never the user's text in the
// editor: "OK" must not replace it with the default window.
TEST_F(FenstereditorTest, OkRefusesAfterAFailedRead)
{
    struct Case {
        const char* name;
        void (*prepare)(const QString& host);
    };
    // One byte over kMaxReadFileBytes, or a named pipe: both make the load fail.
    const Case cases[] = {
        { "too large", [](const QString& host) { writeBytes(host, QByteArray(kMaxReadFileBytes + 1, '1')); } },
        { "a pipe", [](const QString& host) { ASSERT_EQ(mkfifo(QFile::encodeName(host).constData(), 0600), 0); } },
    };
    for (const Case& c : cases) {
        // A folder per case keeps the pipe of one case away from the next.
        QTemporaryDir folder;
        const QString host = folder.filePath(QStringLiteral("Haus.Fnt"));
        c.prepare(host);
        const qint64 sizeBefore = QFileInfo(host).size();
        const bool wasFile = QFileInfo(host).isFile();
        // Set up before the editor so the box shown while the failed host file loads is recorded.
        MessageBoxAnswerer boxes;
        const QStringList& shown = boxes.texts();
        auto editor = showEditor({ QStringLiteral("-FILE:") + host });
        // The failed load reports one box, and hostFileRead stays false.
        ASSERT_TRUE(QTest::qWaitFor([&shown] { return shown.size() == 1; }, 5000)) << c.name;
        EXPECT_FALSE(editor->host().hostFileRead()) << c.name;
        QTest::mouseClick(Part<QPushButton>(*editor, "BitBtn1"), Qt::LeftButton);
        // OK shows a second box saying the file is not overwritten, and the file keeps its kind
        // and size.
        ASSERT_TRUE(QTest::qWaitFor([&shown] { return shown.size() == 2; }, 5000)) << c.name;
        EXPECT_TRUE(shown[1].contains(QStringLiteral("nicht überschrieben"))) << shown[1].toStdString();
        EXPECT_EQ(QFileInfo(host).isFile(), wasFile) << c.name << ": the file is still what it was";
        EXPECT_EQ(QFileInfo(host).size(), sizeBefore) << c.name;
        EXPECT_TRUE(editor->isVisible()) << c.name;
    }
}

TEST_F(FenstereditorTest, ClosingSavesThePreferences)
{
    {
        auto editor = showEditor({});
        // Settings() is changed directly; closing writes the current values, this 6 among them.
        Settings().Rahmen = 6;
        editor->close();
    }
    // The editor was destroyed at the end of the block, so the store is complete when read here.
    QFile store(storePath());
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const QJsonObject object = QJsonDocument::fromJson(store.readAll()).object();
    EXPECT_EQ(object.size(), 12);
    // Rahmen is written as a string, the other numbers as integers; ExportMassstab 20, Skalierung
    // 5, Arial and size 8 are the defaults.
    EXPECT_EQ(object.value("Rahmen").toString(), QStringLiteral("6"));
    EXPECT_EQ(object.value("ExportMassstab").toInt(), 20);
    EXPECT_EQ(object.value("Skalierung").toInt(), 5);
    EXPECT_EQ(object.value("FONTNAME").toString(), QStringLiteral("Arial"));
    EXPECT_EQ(object.value("FONTSIZE").toInt(), 8);
}

TEST_F(FenstereditorTest, PreferencesLoadAtCreationAndResetKeepsTheConstantScale)
{
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    // Color is stored as the text 255 and read back as kRed.
    writeBytes(storePath(), R"({"Rahmen":"7","Color":"255","Skalierung":4,"FONTNAME":"Liberation Serif","FONTSIZE":12})");
    auto editor = showEditor({});
    EXPECT_EQ(Settings().Rahmen, 7);
    EXPECT_EQ(Settings().Color, kRed);
    EXPECT_EQ(editor->drawingArea().options().font.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(editor->drawingArea().options().font.pointSize(), 12);
    EXPECT_EQ(editor->document().constantScale(), 4.0);

    // Rcksetzen1 resets to the defaults: Rahmen 3, black and Arial, while the constant scale keeps
    // 4.
    editor->action(QStringLiteral("Rcksetzen1"))->trigger();
    EXPECT_EQ(Settings().Rahmen, 3);
    EXPECT_EQ(Settings().Color, kBlack);
    EXPECT_EQ(editor->drawingArea().options().font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(editor->document().constantScale(), 4.0) << "the constant scale stays until the program restarts";

    // Reloading reads the store, which still holds 7, so the reset did not save.
    editor->action(QStringLiteral("Einstellungenneuladen1"))->trigger();
    EXPECT_EQ(Settings().Rahmen, 7);
}

TEST_F(FenstereditorTest, FailedOkReportsTheErrorAndGoesOn)
{
    const QString host = file("a.Fnt");
    writeBytes(host, "1000,1000,1,1000,1,1000,V;");
    auto editor = showEditor({ QStringLiteral("-FILE:") + host });
    // The host file's folder disappears: "OK" cannot write.
    const QString moved = file("moved");
    QDir().mkpath(moved);
    // The file moves away and a folder takes its path, so OK finds a folder where it would write.
    ASSERT_TRUE(QFile::rename(host, moved + QStringLiteral("/a.Fnt")));
    ASSERT_TRUE(QDir().mkpath(host)); // a folder where the file was

    QString shown;
    // A zero-delay timer fires inside the message box's own loop, started by the click below,
    // records its text and accepts it.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    QTest::mouseClick(Part<QPushButton>(*editor, "BitBtn1"), Qt::LeftButton);
    // The error text names the host file, and the editor keeps running.
    EXPECT_TRUE(shown.contains(QStringLiteral("a.Fnt"))) << shown.toStdString();
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(FenstereditorTest, DrawingErrorsAreReportedOncePerChange)
{
    auto editor = showEditor({});
    MessageBoxAnswerer answerer;
    QStringList& boxes = answerer.texts();
    // Three repaints with 30 ms pauses; an error reported per paint would give three boxes.
    const auto repaintSeveralTimes = [&editor] {
        for (int i = 0; i < 3; ++i) {
            Part<QWidget>(*editor, "PaintBox1")->repaint();
            QTest::qWait(30);
        }
    };
    struct Case {
        const char* name;
        // A pointer to an EditorDocument setter, so one loop covers both Memo3 and Memo1.
        void (EditorDocument::*set)(const QString&);
        const char* bad;
        const char* otherBad;
    };
    const Case cases[] = {
        { "dimension line list", &EditorDocument::setMemo3, "M:1,2,x;", "M:1,y;" },
        { "description", &EditorDocument::setMemo1, "1000,1000,1,1000,1,F;", "1000,1000,1,1000,1,V;" },
    };
    for (const Case& c : cases) {
        boxes.clear();
        (editor->document().*c.set)(QString::fromLatin1(c.bad));
        repaintSeveralTimes();
        // One box for the first bad text, however often it is painted.
        EXPECT_EQ(boxes.size(), 1) << c.name;
        (editor->document().*c.set)(QString::fromLatin1(c.otherBad));
        repaintSeveralTimes();
        (editor->document().*c.set)(QString::fromLatin1(c.bad));
        repaintSeveralTimes();
        // Bad, other bad, then the first bad again: each set is a change, so three boxes in all.
        EXPECT_EQ(boxes.size(), 3) << c.name << ": each change reports again";
        EXPECT_TRUE(editor->isVisible()) << c.name;
    }
}

TEST(HelpTarget, PrefersTheLanguageManualThenTheManualThenTheInstalledDocumentation)
{
    // An installed tree: the program folder is share/fensterdaten/, the
    // documentation share/doc/fensterdaten/.
    struct Case {
        const char* name;
        QStringList files; // below share/
        const char* code;
        const char* target; // below share/, empty: nothing to open
    };
    // The order is Handbuch_<code>.pdf in help, then Handbuch.pdf there, then Handbuch.md in the
    // documentation folder; a code without its own manual uses the plain manual, never another
    // language's.
    const Case cases[] = {
        { "nothing installed", {}, "0407", "" },
        { "the documentation alone", { "doc/fensterdaten/Handbuch.md" }, "0407",
            "doc/fensterdaten/Handbuch.md" },
        { "the manual before the documentation", { "fensterdaten/help/Handbuch.pdf", "doc/fensterdaten/Handbuch.md" },
            "0407", "fensterdaten/help/Handbuch.pdf" },
        { "the language's manual first",
            { "fensterdaten/help/Handbuch.pdf", "fensterdaten/help/Handbuch_0407.pdf", "doc/fensterdaten/Handbuch.md" },
            "0407", "fensterdaten/help/Handbuch_0407.pdf" },
        { "another language's manual is not taken", { "fensterdaten/help/Handbuch_0407.pdf" }, "0409", "" },
        { "another language falls back to the manual",
            { "fensterdaten/help/Handbuch.pdf", "fensterdaten/help/Handbuch_0407.pdf" }, "0409",
            "fensterdaten/help/Handbuch.pdf" },
        { "a folder named like the manual is no manual", { "fensterdaten/help/Handbuch.pdf/x" }, "0407", "" },
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString share = folder.path() + QStringLiteral("/share/");
        // The program folder exists in every case, even when nothing else is installed.
        QDir().mkpath(share + QStringLiteral("fensterdaten"));
        for (const QString& name : c.files) {
            QDir().mkpath(QFileInfo(share + name).absolutePath());
            // Opening for writing creates an empty file; only its existence as a file matters.
            QFile made(share + name);
            ASSERT_TRUE(made.open(QIODevice::WriteOnly)) << c.name;
        }
        const QUrl target = HelpTarget(share + QStringLiteral("fensterdaten/"), QString::fromLatin1(c.code));
        // An empty target means HelpTarget must return an empty URL.
        if (QByteArray(c.target).isEmpty()) {
            EXPECT_TRUE(target.isEmpty()) << c.name << ": " << target.toString().toStdString();
            continue;
        }
        EXPECT_TRUE(target.isLocalFile()) << c.name;
        // The result must be a local file URL pointing exactly at the expected path below share/.
        EXPECT_EQ(target.toLocalFile(), share + QString::fromLatin1(c.target)) << c.name;
    }
}

} // namespace

namespace {

// Answers every modal box with the button captioned answer and keeps the
// texts of each box's buttons, in name order.
class BoxAnswerer {
public:
    // Polling starts at once, so the answerer must exist before the call that opens the box; that
    // box's modal loop lets the 1 ms timer run.
    explicit BoxAnswerer(QString answer)
        : m_answer(std::move(answer))
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Only message boxes are handled; other modal widgets are left alone.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            QStringList captions;
            QAbstractButton* chosen = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                captions << button->text();
                if (button->text() == m_answer)
                    chosen = button;
            }
            // Sorted so the record does not depend on button layout, as in
            // Abbrechen|Speichern|Verwerfen.
            captions.sort();
            m_boxes << captions.join(QLatin1Char('|'));
            // A box without the wanted caption is rejected, so a test never hangs on an unexpected
            // box.
            if (chosen)
                chosen->click();
            else
                box->reject();
        });
        m_timer.start();
    }
    const QStringList& boxes() const { return m_boxes; }

private:
    QString m_answer;
    QTimer m_timer;
    // One entry per box answered: its sorted captions joined with '|'.
    QStringList m_boxes;
};

TEST_F(FenstereditorTest, ClosingWithUnsavedChangesAsksInNormalModeOnly)
{
    struct Case {
        const char* name;
        bool host;
        bool change;
        const char* answer;
        bool closes;
        int boxes;
    };
    // In host mode a changed document closes without any box, and in every case the host file
    // stays as written.
    const Case cases[] = {
        { "nothing changed", false, false, "Abbrechen", true, 0 },
        { "changed, Abbrechen", false, true, "Abbrechen", false, 1 },
        { "changed, Verwerfen", false, true, "Verwerfen", true, 1 },
        { "host mode never asks", true, true, "Abbrechen", true, 0 },
    };
    for (const Case& c : cases) {
        const QString host = file("host.Fnt");
        writeBytes(host, "1000,1000,1,1000,1,1000,V;");
        auto editor = showEditor(c.host ? QStringList { QStringLiteral("-FILE:") + host } : QStringList {});
        // Setting Memo3 is a document change, which marks the window modified.
        if (c.change)
            editor->document().setMemo3(QStringLiteral("M:0,0,10,0,5,0;"));
        EXPECT_EQ(editor->isWindowModified(), c.change) << c.name;
        // Created after the change and before close(), so it is polling when close() opens the
        // question box.
        BoxAnswerer answerer(QString::fromLatin1(c.answer));
        // close() returns false when Abbrechen keeps the window open.
        EXPECT_EQ(editor->close(), c.closes) << c.name;
        EXPECT_EQ(answerer.boxes().size(), c.boxes) << c.name;
        if (c.boxes > 0) {
            EXPECT_EQ(answerer.boxes().constFirst(), QStringLiteral("Abbrechen|Speichern|Verwerfen")) << c.name;
        }
        EXPECT_EQ(readBytes(host), QByteArray("1000,1000,1,1000,1,1000,V;")) << c.name << ": the host file stays";
        // A window still open is closed with Verwerfen so the next case starts fresh.
        if (editor->isVisible()) {
            BoxAnswerer discard(QStringLiteral("Verwerfen"));
            editor->close();
        }
    }
}

TEST_F(FenstereditorTest, CaptionShowsTheDocumentAndItsModifiedMarker)
{
    auto editor = showEditor({});
    const QString saved = file("Haus.Fnt");
    writeBytes(saved, "1000,1000,1,1000,1,1000,V;");
    // Loading a saved file puts its name in the title and starts clean, with nothing to redo.
    ASSERT_TRUE(editor->documents().LoadDocument(saved));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Korvelan V2 2025 - Haus.Fnt[*]"));
    EXPECT_FALSE(editor->isWindowModified());
    EXPECT_FALSE(editor->action(QStringLiteral("Wiederherstellen1"))->isEnabled());

    editor->document().setMemo3(QStringLiteral("M:0,0,10,0,5,0;"));
    EXPECT_TRUE(editor->isWindowModified());
    ASSERT_TRUE(editor->action(QStringLiteral("Rueckgaengig1"))->isEnabled());
    // Alt+Backspace undoes; Ctrl+Z stays with the symbols.
    QTest::keyClick(editor.get(), Qt::Key_Backspace, Qt::AltModifier);
    // Alt+Backspace undid the Memo3 change and cleared the modified mark; Ctrl+Y below redoes it.
    EXPECT_TRUE(editor->document().Memo3().isEmpty());
    EXPECT_FALSE(editor->isWindowModified());
    QTest::keyClick(editor.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor->document().Memo3(), QStringLiteral("M:0,0,10,0,5,0;"));

    // The redone change is unsaved: "Neu" asks first, and it is discarded.
    BoxAnswerer discard(QStringLiteral("Verwerfen"));
    // Neu1 asks about the redone, unsaved change; the answerer discards it and the title falls
    // back to no document name.
    editor->action(QStringLiteral("Neu1"))->trigger();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Korvelan V2 2025[*]"));
    EXPECT_FALSE(editor->isWindowModified());
    editor->close();
}

} // namespace

namespace {

TEST_F(FenstereditorTest, ABitmapExportDoesNotBecomeTheDocumentName)
{
    auto editor = showEditor({});
    const QString document = file("Haus.Fnt");
    writeBytes(document, "1000,1000,1,1000,1,1000,V;");
    ASSERT_TRUE(editor->documents().LoadDocument(document));
    const QString picture = file("Bild.bmp");
    // The shared save dialog is answered with the picture's name.
    QTimer answer;
    answer.setInterval(1);
    // The save dialog is answered by selecting the picture path and calling accept through the
    // meta-object, since accept is a slot.
    QObject::connect(&answer, &QTimer::timeout, [&picture] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->selectFile(picture);
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    answer.start();
    // The constant-scale bitmap export uses the shared save dialog but must not take its path as
    // the document name.
    editor->action(QStringLiteral("ExportalsBitmpakonstanterMassstab1"))->trigger();
    answer.stop();
    EXPECT_TRUE(readBytes(picture).startsWith("BM"));
    EXPECT_EQ(editor->document().documentName(), document);

    // "&Speichern" goes on saving the window, not the picture.
    const QByteArray pictureBytes = readBytes(picture);
    // A change followed by Speichern1 writes the description to Haus.Fnt, while the picture keeps
    // its exported bytes.
    editor->document().setMemo1(QStringLiteral("800,600,1,800,1,600,F;"));
    editor->action(QStringLiteral("Speichern1"))->trigger();
    EXPECT_EQ(readBytes(document), QByteArray("800,600,1,800,1,600,F;"));
    EXPECT_EQ(readBytes(picture), pictureBytes);
    EXPECT_FALSE(editor->isWindowModified());
}

} // namespace
