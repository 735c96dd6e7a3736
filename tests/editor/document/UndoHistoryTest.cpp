/*
 * Tests an undo history of document snapshots and the EditorDocument that records into it. Each
 * snapshot, built here by State, carries a description text and the selected row and field. The
 * cases show that changes sharing a non-empty merge key are folded into one step, that a key
 * change, a pause longer than kMergeWindowMs, an undo or markClean starts a new step, and that a
 * repeated description updates the present step instead of adding one. undo and redo return an
 * empty optional at either end, and a new record drops whatever could be redone. isModified
 * compares the present description with the one last marked clean.
 */
#include "UndoHistory.h"

#include "EditorDocument.h"
#include "Description.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace fenster;

namespace {

// Row and field default to 1, so cases that only care about the description still compare equal on
// the selection.
DocumentSnapshot State(const char* description, int row = 1, int field = 1)
{
    DocumentSnapshot state;
    state.description = QString::fromLatin1(description);
    state.selectedRow = row;
    state.selectedField = field;
    return state;
}

// One change: its description, merge key and time.
struct Change {
    const char* description;
    const char* mergeKey;
    qint64 atMs;
};

TEST(UndoHistoryTest, WhichChangesFormOneStep)
{
    struct Case {
        const char* name;
        std::vector<Change> changes;
        std::vector<const char*> undoneTo; // the descriptions undo goes back through, newest first
    };
    // In the first case the four keyed changes come 300 ms apart and fold into one step, so a
    // single undo reaches "start". In the third, the key changes from HoeheEdit to BreiteEdit, so
    // "12" is a second step.
    const Case cases[] = {
        { "typing a run into one edit is one step",
            { { "1", "HoeheEdit", 0 }, { "12", "HoeheEdit", 300 }, { "120", "HoeheEdit", 600 }, { "1200", "HoeheEdit", 900 } },
            { "start" } },
        { "changes without a merge key are steps of their own", { { "a", "", 0 }, { "b", "", 1 } }, { "a", "start" } },
        { "another edit starts a new step", { { "1", "HoeheEdit", 0 }, { "12", "BreiteEdit", 10 } }, { "1", "start" } },
        { "a pause starts a new step",
            { { "1", "HoeheEdit", 0 }, { "12", "HoeheEdit", UndoHistory::kMergeWindowMs + 1 } }, { "1", "start" } },
        { "the same texts again are no step", { { "a", "", 0 }, { "a", "", 5 } }, { "start" } },
    };
    for (const Case& c : cases) {
        // Each case gets a fresh history so that no steps carry over from the case before.
        UndoHistory history(State("start"));
        for (const Change& change : c.changes)
            history.record(State(change.description), QString::fromLatin1(change.mergeKey), change.atMs);
        for (const char* expected : c.undoneTo) {
            const auto state = history.undo();
            ASSERT_TRUE(state) << c.name;
            EXPECT_EQ(state->description, QString::fromLatin1(expected)) << c.name;
        }
        // After the listed undos the history must be at its oldest state, where undo yields an
        // empty optional instead of repeating "start".
        EXPECT_FALSE(history.canUndo()) << c.name;
        EXPECT_FALSE(history.undo()) << c.name;
    }
}

TEST(UndoHistoryTest, RedoUntilANewChange)
{
    UndoHistory history(State("start"));
    history.record(State("a"), {}, 0);
    history.record(State("b"), {}, 1);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undo()->description, QStringLiteral("a"));
    EXPECT_EQ(history.undo()->description, QStringLiteral("start"));
    EXPECT_EQ(history.redo()->description, QStringLiteral("a"));
    // A new change drops what could be redone.
    history.record(State("c"), {}, 2);
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.redo());
    // Undo goes back to "a", the state redo had restored, because "b" was dropped together with
    // the redo branch.
    EXPECT_EQ(history.undo()->description, QStringLiteral("a"));
}

TEST(UndoHistoryTest, UndoIsNeverMergedIntoByTheNextTyping)
{
    UndoHistory history(State("start"));
    history.record(State("1"), QStringLiteral("Edit"), 0);
    history.record(State("12"), QStringLiteral("Edit"), 10);
    ASSERT_TRUE(history.undo());
    // "1" and "12" form one step, and the undo returns to "start". Although "9" has the same key
    // and comes within the window, it opens a new step, so the undone typing is never reopened for
    // merging.
    history.record(State("9"), QStringLiteral("Edit"), 20);
    EXPECT_EQ(history.undo()->description, QStringLiteral("start"));
    EXPECT_EQ(history.redo()->description, QStringLiteral("9"));
}

TEST(UndoHistoryTest, ASelectionAloneTravelsWithThePresentStep)
{
    UndoHistory history(State("start"));
    history.record(State("a", 1, 1), {}, 0);
    history.record(State("a", 2, 3), {}, 1);
    // Two states, "start" and "a": the selection-only change replaced the selection of "a" in
    // place.
    EXPECT_EQ(history.stepCount(), 2u);
    history.record(State("b", 2, 3), {}, 2);
    const auto state = history.undo();
    ASSERT_TRUE(state);
    // The undone-to state carries the later selection (2, 3), not the one "a" was first recorded
    // with.
    EXPECT_EQ(*state, State("a", 2, 3));
}

TEST(UndoHistoryTest, ModifiedWhileTheTextsDifferFromTheCleanState)
{
    UndoHistory history(State("start"));
    EXPECT_FALSE(history.isModified());
    history.record(State("a"), {}, 0);
    EXPECT_TRUE(history.isModified());
    history.undo();
    EXPECT_FALSE(history.isModified());
    history.redo();
    // Redo returns to "a", and markClean makes "a" the clean description.
    history.markClean();
    EXPECT_FALSE(history.isModified());
    history.undo();
    EXPECT_TRUE(history.isModified());
    // The clean state's branch is dropped, but the same texts again are clean.
    history.record(State("b"), {}, 1);
    history.record(State("a"), {}, 2);
    // "a" is reached again as a new step after "b", and it counts as clean because its description
    // matches.
    EXPECT_FALSE(history.isModified());
}

TEST(UndoHistoryTest, TypingAfterSavingIsANewStep)
{
    UndoHistory history(State("start"));
    history.record(State("1"), QStringLiteral("Edit"), 0);
    history.markClean();
    // After markClean a keyed change 10 ms later still starts its own step, so undo lands exactly
    // on the saved "1".
    history.record(State("12"), QStringLiteral("Edit"), 10);
    EXPECT_TRUE(history.isModified());
    EXPECT_EQ(history.undo()->description, QStringLiteral("1"));
    EXPECT_FALSE(history.isModified());
}

TEST(UndoHistoryTest, TheOldestStepsGoFirst)
{
    UndoHistory history(State("start"));
    // This records kMaxSteps + 10 changes after "start", which makes kMaxSteps + 11 states in all.
    for (std::size_t i = 0; i < UndoHistory::kMaxSteps + 10; ++i)
        history.record(State(std::to_string(i).c_str()), {}, qint64(i));
    // stepCount counts states including the present one. Keeping kMaxSteps means the 11 oldest
    // ("start" and "0" to "9") are dropped.
    EXPECT_EQ(history.stepCount(), UndoHistory::kMaxSteps);
    std::optional<DocumentSnapshot> last;
    // Undo runs until it yields nothing, so last ends as the oldest state still kept.
    while (auto state = history.undo())
        last = state;
    ASSERT_TRUE(last);
    // "10" is the oldest survivor, which confirms that the oldest states are dropped first.
    EXPECT_EQ(last->description, QString::number(10));
}

// The document records its own changes: the round trip, the list setters,
// all texts at once, and undo rebuilds the model from the text.
TEST(UndoHistoryTest, TheDocumentRecordsItsChangesAndRebuildsTheModel)
{
    EditorDocument document;
    qint64 now = 0;
    QString key;
    // The test supplies the time and the merge key, so it decides which changes fall into one
    // step.
    document.setClock([&now] { return now; });
    document.setMergeKeySource([&key] { return key; });
    const QString start = document.Memo1();
    QSignalSpy history(&document, &EditorDocument::historyChanged);

    key = QStringLiteral("HoeheEdit");
    // Each pass selects the field, changes the current row's height and calls UpdateAll. The
    // document records each pass, and the passes are 100 ms apart under the same key, so the four
    // heights merge into one step.
    for (int height : { 1, 12, 120, 1200 }) {
        document.SelectField();
        document.model().CurrentRow()->setHeight(height);
        document.UpdateAll();
        now += 100;
    }
    // With an empty key the Memo2 change becomes a step of its own.
    key.clear();
    document.setMemo2(QStringLiteral("B:1,2,3,4,a.bmp"));
    EXPECT_TRUE(document.isModified());
    EXPECT_FALSE(history.isEmpty());

    // The first undo removes only the Memo2 change. The height stays at the merged 1200.
    document.undo();
    EXPECT_TRUE(document.Memo2().isEmpty());
    EXPECT_EQ(document.model().height(), 1200);
    EXPECT_TRUE(document.Memo1().startsWith(QStringLiteral("1200,")));
    document.undo();
    // The second undo returns to the starting Memo1, and the model is rebuilt from that text, so
    // the height is back to 1000.
    EXPECT_EQ(document.Memo1(), start);
    EXPECT_EQ(document.model().height(), 1000);
    EXPECT_FALSE(document.isModified());
    EXPECT_FALSE(document.canUndo());
    document.redo();
    EXPECT_EQ(document.model().height(), 1200);
    EXPECT_TRUE(document.Memo1().startsWith(QStringLiteral("1200,")));
    EXPECT_TRUE(document.canRedo());

    // loadTexts replaces all texts at once and is recorded as one change, so the redo branch left
    // by the undo above is gone.
    EXPECT_FALSE(document.loadTexts(QStringLiteral("800,600,1,800,1,600,F;"), QStringLiteral("s"), QStringLiteral("d"),
        EditorDocument::KeepDescription::No));
    EXPECT_EQ(document.model().height(), 800);
    document.markClean();
    EXPECT_FALSE(document.isModified());
    EXPECT_FALSE(document.canRedo());
    // Undo from the loaded texts returns to the 1200 state, which differs from the texts marked
    // clean.
    document.undo();
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(document.model().height(), 1200);
    EXPECT_TRUE(document.Memo1().startsWith(QStringLiteral("1200,")));
}

} // namespace
