/*
 * Tests PreferenceCommands, the commands that change the outline width, the drawing font and
 * colour, bar widths and the scale factor, and that save, reload or reset preferences. The fixture
 * replaces each dialog with a lambda that records what the dialog was opened with and returns an
 * answer the test sets beforehand. MemoryStore stands in for the preference file. SetUp builds the
 * commands over an EditorDocument and a DrawingArea and reloads once from the empty store, so each
 * test starts from the defaults in the global Settings. One test drives Qt's real font dialog with
 * a timer that answers it while it runs modally.
 */
#include "PreferenceCommands.h"

#include "DrawingArea.h"
#include "EditorDocument.h"
#include "EditorTestApp.h"

#include "Engine.h"
#include "PictureLoader.h"

#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

using namespace fenster;

namespace {

// A store in memory.
class MemoryStore : public PreferenceStore {
public:
    // Gives nullopt until the first write, as a missing file would.
    std::optional<PreferenceValues> read() override { return values; }
    bool write(const PreferenceValues& written) override
    {
        // Merges instead of replacing, so names absent from a write keep their earlier values; a
        // write never reports failure.
        PreferenceValues all = values.value_or(PreferenceValues {});
        for (const auto& [name, value] : written)
            all[name] = value;
        values = all;
        return true;
    }
    std::optional<PreferenceValues> values;
};

// The commands with dialogs the test answers; each dialog records what it
// was started with.
class PreferenceCommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureEditorTestApplication(); }

    void SetUp() override
    {
        // The commands read and write the global Settings, so the defaults go in before they are
        // constructed.
        Settings() = DrawingSettings {};
        PreferenceCommands::Dialogs dialogs;
        // For each dialog lambda, an empty answer stands for a cancelled dialog; a set answer is
        // returned or written into the reference arguments.
        dialogs.chooseFont = [this](const QFont& current) {
            fontShown = current;
            return fontAnswer;
        };
        dialogs.chooseColour = [this](const QColor& start) {
            colourShown = start;
            return colourAnswer;
        };
        // Counts openings so a test can tell whether the command skipped the dialog; a cancel
        // leaves the three reference arguments untouched.
        dialogs.editBarWidths = [this](int& rahmenBreite, int& sprossen, int& sprossenV) {
            ++barDialogs;
            if (!barAnswer)
                return false;
            rahmenBreite = (*barAnswer)[0];
            sprossen = (*barAnswer)[1];
            sprossenV = (*barAnswer)[2];
            return true;
        };
        dialogs.editScaleFactor = [this](int& skalierung) {
            scaleShown = skalierung;
            if (!scaleAnswer)
                return false;
            skalierung = *scaleAnswer;
            return true;
        };
        // The lambdas capture this, which is safe for these calls because commands is a member of
        // the same fixture and dies with it.
        commands = std::make_unique<PreferenceCommands>(document, area, store, std::move(dialogs));
        // The callback is asked again on each command, so a test can flip panelUpdating between
        // calls and get different behaviour.
        commands->setPanelUpdating([this] { return panelUpdating; });
        // Loading from the still empty store puts the defaults into Settings and the drawing area
        // before any test body runs.
        commands->Einstellungenneuladen1Click();
    }
    void TearDown() override { Settings() = DrawingSettings {}; }

    EditorDocument document;
    PictureFiles pictures;
    // area takes document and pictures by constructor argument, so both are declared before it.
    DrawingArea area { document, pictures };
    // Shared so the test keeps a handle to inspect what the commands wrote.
    std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
    // Created in SetUp, after the dialog lambdas exist.
    std::unique_ptr<PreferenceCommands> commands;
    bool panelUpdating = false;
    QFont fontShown;
    std::optional<QFont> fontAnswer;
    QColor colourShown;
    std::optional<QColor> colourAnswer;
    int barDialogs = 0;
    std::optional<std::array<int, 3>> barAnswer;
    int scaleShown = 0;
    std::optional<int> scaleAnswer;
};

TEST_F(PreferenceCommandsTest, OutlineWidthCommands)
{
    using Command = void (PreferenceCommands::*)();
    struct Case {
        const char* name;
        int before;
        Command command;
        int after;
    };
    // A value already at kRahmenBounds.maximum, the largest Rahmen the store keeps, does not grow.
    // 40 is far above the standard 3 and still grows by one. Minus never goes below 1, and
    // standard sets 3 from any value.
    const Case cases[] = {
        { "plus", 3, &PreferenceCommands::RandlinienstaerkePlus1Click, 4 },
        { "plus beyond the standard", 40, &PreferenceCommands::RandlinienstaerkePlus1Click, 41 },
        { "plus at what the store takes back", kRahmenBounds.maximum, &PreferenceCommands::RandlinienstaerkePlus1Click,
            kRahmenBounds.maximum },
        { "minus", 3, &PreferenceCommands::RandlinienstaerkeMinus1Click, 2 },
        { "minus at 1 keeps 1", 1, &PreferenceCommands::RandlinienstaerkeMinus1Click, 1 },
        { "standard", 9, &PreferenceCommands::RandlinienstaerkeStandard1Click, 3 },
    };
    QSignalSpy repaints(commands.get(), &PreferenceCommands::repaintDrawing);
    for (const Case& c : cases) {
        Settings().Rahmen = c.before;
        repaints.clear();
        (commands.get()->*c.command)();
        EXPECT_EQ(Settings().Rahmen, c.after) << c.name;
        // Every outline command repaints exactly once, even when the value stays the same.
        EXPECT_EQ(repaints.size(), 1) << c.name;
        // The command also updates the preferences it would save, not only the global Settings.
        EXPECT_EQ(commands->preferences().drawing.Rahmen, c.after) << c.name;
    }
}

TEST_F(PreferenceCommandsTest, FontOfAtLeastEightPoints)
{
    struct Case {
        const char* name;
        std::optional<int> chosenPoints; // nullopt: cancelled
        int points;
        int repaints;
    };
    // The cases run in order: a chosen six-point font is raised to eight, twelve points is kept,
    // and a cancel leaves the twelve-point font from the case before and does not repaint.
    const Case cases[] = {
        { "six points become eight", 6, 8, 1 },
        { "twelve stay", 12, 12, 1 },
        { "cancelled", std::nullopt, 12, 0 },
    };
    QSignalSpy repaints(commands.get(), &PreferenceCommands::repaintDrawing);
    for (const Case& c : cases) {
        repaints.clear();
        fontAnswer.reset();
        if (c.chosenPoints) {
            QFont font(QStringLiteral("Liberation Serif"));
            font.setPointSize(*c.chosenPoints);
            fontAnswer = font;
        }
        const QFont before = area.options().font;
        commands->Schrift1Click();
        // fontShown records what the fake dialog was started with, which must equal the area's
        // font before the command.
        EXPECT_EQ(fontShown, before) << c.name << ": the dialog starts with the drawing font";
        EXPECT_EQ(area.options().font.pointSize(), c.points) << c.name;
        EXPECT_EQ(repaints.size(), c.repaints) << c.name;
    }
    // After the cancel, the preferences still hold the twelve-point Liberation Serif from the
    // second case.
    EXPECT_EQ(commands->preferences().fontName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(commands->preferences().fontSize, 12);
}

// Qt's own font dialog, answered by a timer: it opens on the family the
// stored "Arial" is drawn in (fontconfig's Liberation Sans), and OK without a
// change keeps "Arial" instead of the application's font.
TEST_F(PreferenceCommandsTest, FontDialogOpensOnTheStoredFontAndKeepsItsName)
{
    const QString drawnFamily = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    ASSERT_EQ(drawnFamily, QStringLiteral("Liberation Sans")) << "fonts-liberation2 stands in for Arial";
    struct Case {
        const char* name;
        const char* choose; // a family picked in the dialog; null: none
        bool accept;
        const char* stored;
    };
    // The cases share one command object, so each starts from the font the case before left; the
    // cancel starts from and keeps Liberation Sans.
    const Case cases[] = {
        { "OK without a change", nullptr, true, "Arial" },
        { "another family", "Liberation Serif", true, "Liberation Serif" },
        { "back to the family shown", "Liberation Sans", true, "Liberation Sans" },
        { "cancelled", "DejaVu Serif", false, "Liberation Sans" },
    };
    // The real dialogs get no parent widget but share the fixture's document, area and store.
    PreferenceCommands real(document, area, store, PreferenceCommands::standardDialogs(nullptr));
    // Reloading from the empty store sets the area's font to the default Arial that the first case
    // expects to keep.
    real.Einstellungenneuladen1Click();
    ASSERT_EQ(area.options().font.family(), QStringLiteral("Arial"));
    for (const Case& c : cases) {
        QString opened;
        int openedPoints = 0;
        QTimer answer;
        // The timer keeps firing while Schrift1Click runs the modal dialog in its own event loop;
        // ticks before the dialog is the active modal widget return early.
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped first, so the dialog is answered exactly once.
            answer.stop();
            opened = dialog->currentFont().family();
            openedPoints = dialog->currentFont().pointSize();
            if (c.choose)
                dialog->setCurrentFont(QFont(QString::fromLatin1(c.choose), openedPoints));
            if (c.accept)
                dialog->accept();
            else
                dialog->reject();
        });
        answer.start();
        const QFont before = area.options().font;
        real.Schrift1Click();
        // The family is compared through QFontInfo because the dialog shows the family actually
        // drawn, not the stored name.
        EXPECT_EQ(opened.toStdString(), QFontInfo(before).family().toStdString())
            << c.name << ": opens on the family drawn";
        EXPECT_EQ(openedPoints, before.pointSize()) << c.name;
        EXPECT_EQ(area.options().font.family().toStdString(), c.stored) << c.name;
        EXPECT_EQ(real.preferences().fontName.toStdString(), c.stored) << c.name;
    }
}

TEST_F(PreferenceCommandsTest, ColourDialogStartsWithTheLastChosenColour)
{
    // colourAnswer is still empty here, so this opening is cancelled.
    commands->Zeichenfarbe1Click();
    EXPECT_EQ(colourShown, QColor(Qt::black)) << "black at first";
    EXPECT_EQ(Settings().Color, kBlack) << "cancelled";

    colourAnswer = QColor(0, 0, 255);
    commands->Zeichenfarbe1Click();
    EXPECT_EQ(Settings().Color, kBlue);
    EXPECT_EQ(commands->preferences().drawing.Color.colorRef(), 0xff0000) << "red in the low byte";

    // Reset changes the drawing colour, not what the dialog remembers.
    commands->Rcksetzen1Click();
    EXPECT_EQ(Settings().Color, kBlack);
    colourAnswer.reset();
    // The dialog opens on the last chosen blue even though reset made the drawing black, and this
    // cancel keeps black.
    commands->Zeichenfarbe1Click();
    EXPECT_EQ(colourShown, QColor(0, 0, 255));
    EXPECT_EQ(Settings().Color, kBlack);
}

TEST_F(PreferenceCommandsTest, BarWidthsOnlyOutsideThePanelRefresh)
{
    QSignalSpy changes(&document, &EditorDocument::changed);
    // While the panel refresh runs, the command returns before opening the dialog: no dialog, no
    // changed signal, widths untouched.
    panelUpdating = true;
    barAnswer = std::array<int, 3> { 70, 20, 30 };
    commands->RahmenSprossenbreite1Click();
    EXPECT_EQ(barDialogs, 0);
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(Settings().RahmenBreite, 50);

    panelUpdating = false;
    commands->RahmenSprossenbreite1Click();
    EXPECT_EQ(barDialogs, 1);
    // An accepted dialog writes all three widths and emits changed once.
    EXPECT_EQ(changes.size(), 1) << "the round trip";
    EXPECT_EQ(Settings().RahmenBreite, 70);
    EXPECT_EQ(Settings().Sprossen, 20);
    EXPECT_EQ(Settings().SprossenV, 30);

    barAnswer.reset();
    commands->RahmenSprossenbreite1Click();
    EXPECT_EQ(Settings().RahmenBreite, 70) << "cancelled";
    // A cancelled dialog leaves the widths as they were, yet changed is still emitted once more.
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(PreferenceCommandsTest, ScaleFactorOnlyOnOk)
{
    document.setConstantScale(2.5);
    commands->Skalierungsfaktor1Click();
    // scaleShown is the value the fake dialog received in its in-out argument.
    EXPECT_EQ(scaleShown, 5);
    EXPECT_EQ(document.constantScale(), 2.5) << "cancelled";

    scaleAnswer = 7;
    commands->Skalierungsfaktor1Click();
    // An accepted answer sets both the document's constant scale and the stored Skalierung.
    EXPECT_EQ(document.constantScale(), 7.0);
    EXPECT_EQ(commands->preferences().Skalierung, 7);

    commands->Rcksetzen1Click();
    // Reset puts Skalierung back to 5 but keeps the document's constant scale.
    EXPECT_EQ(commands->preferences().Skalierung, 5);
    EXPECT_EQ(document.constantScale(), 7.0) << "resetting leaves the constant scale";
}

TEST_F(PreferenceCommandsTest, SaveReloadAndReset)
{
    // Rahmen is set in the global Settings directly, not through a command, and the save still
    // picks it up.
    Settings().Rahmen = 6;
    scaleAnswer = 4;
    commands->Skalierungsfaktor1Click();
    commands->Aktuelleeinstellungenspeichern1Click();
    ASSERT_TRUE(store->values);
    // Each stored value keeps its own type: Rahmen as text, Skalierung as a 32-bit integer.
    EXPECT_EQ(std::get<QString>(store->values->at(QStringLiteral("Rahmen"))), QStringLiteral("6"));
    EXPECT_EQ(std::get<qint32>(store->values->at(QStringLiteral("Skalierung"))), 4);

    // Reset changes only what is in memory; the store keeps the saved 6 until the next save.
    commands->Rcksetzen1Click();
    EXPECT_EQ(Settings().Rahmen, 3);
    EXPECT_EQ(std::get<QString>(store->values->at(QStringLiteral("Rahmen"))), QStringLiteral("6")) << "nothing stored";
    // Reloading brings back both the saved Rahmen and the saved Skalierung.
    commands->Einstellungenneuladen1Click();
    EXPECT_EQ(Settings().Rahmen, 6);
    EXPECT_EQ(commands->preferences().Skalierung, 4);
}

} // namespace
