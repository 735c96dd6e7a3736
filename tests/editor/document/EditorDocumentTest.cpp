/*
 * Exercises EditorDocument through its public calls: the default window it starts as, when its
 * changed signal fires, how the description text and the model are carried into each other, and
 * its undo history. Edits go the panel's way: the model is changed through the selection, then
 * UpdateAll writes the model back into the text and emits changed once. Each test builds its own
 * document, and table tests build a fresh one per case, so signal counts and history never carry
 * over between cases.
 */
#include "EditorDocument.h"

#include "Description.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace fenster;

namespace {

TEST(EditorDocument, StartsAsTheDefaultWindow)
{
    EditorDocument document;
    // An untouched document already holds a full description text, while the symbol and dimension
    // line lists start empty; rows and fields count from 1, and the symbol selection uses -1 where
    // the dimension line selection uses 0.
    EXPECT_EQ(document.Memo1(), QStringLiteral("1000,500,1,1000,1,500,F;"));
    EXPECT_TRUE(document.Memo2().isEmpty());
    EXPECT_TRUE(document.Memo3().isEmpty());
    EXPECT_EQ(document.SelectedRow(), 1);
    EXPECT_EQ(document.SelectedField(), 1);
    EXPECT_EQ(document.SelectedSymbol(), -1);
    EXPECT_EQ(document.SelectedDimLine(), 0);
    EXPECT_EQ(document.constantScale(), 5.0);
    EXPECT_EQ(document.leftMargin(), 20);
    EXPECT_EQ(document.bottomMargin(), 0);
}

TEST(EditorDocument, UpdateAllWritesTheModelAndAnnouncesItOnce)
{
    EditorDocument document;
    QSignalSpy changed(&document, &EditorDocument::changed);
    // SelectField has to run first so that CurrentRow and CurrentField point at the selected field
    // before it is changed.
    document.SelectField();
    document.model().CurrentRow()->CurrentField()->setWidth(750);
    EXPECT_EQ(changed.count(), 0) << "changing the model alone announces nothing";
    document.UpdateAll();
    EXPECT_EQ(changed.count(), 1);
    // The new width 750 shows up twice in the text, as the second and the sixth value, in place of
    // the 500 of the default.
    EXPECT_EQ(document.Memo1(), QStringLiteral("1000,750,1,1000,1,750,F;"));
}

TEST(EditorDocument, SettersAnnounceEachChange)
{
    struct Case {
        const char* name;
        void (*change)(EditorDocument&);
    };
    const Case cases[] = {
        { "description", [](EditorDocument& d) { d.setMemo1(QStringLiteral("1000,1000,1,1000,1,1000,V;")); } },
        { "symbol list", [](EditorDocument& d) { d.setMemo2(QStringLiteral("B:a.bmp,1,2,10,1;")); } },
        { "dimension line list", [](EditorDocument& d) { d.setMemo3(QStringLiteral("M:0,0,1,1,2,3;")); } },
        { "selected symbol", [](EditorDocument& d) { d.setSelectedSymbol(0); } },
        { "selected dimension line", [](EditorDocument& d) { d.setSelectedDimLine(1); } },
    };
    // Each case gets its own document and spy, so each setter must emit changed exactly once by
    // itself.
    for (const Case& c : cases) {
        EditorDocument document;
        QSignalSpy changed(&document, &EditorDocument::changed);
        c.change(document);
        EXPECT_EQ(changed.count(), 1) << c.name;
    }
}

TEST(EditorDocument, EmptyDescriptionBecomesTheDefaultWindow)
{
    EditorDocument document;
    document.setMemo1(QStringLiteral("2000,1000,1,2000,1,1000,V;"));
    // readModelFromText returns an error text only on failure, so an empty optional here means the
    // text was read.
    ASSERT_FALSE(document.readModelFromText());
    document.setSelection(1, 0);
    // An empty text is not kept as empty: it is replaced by the default window, the model follows
    // it, and the field selection of 0 set just before goes back to 1.
    document.setMemo1(QString());
    EXPECT_EQ(document.Memo1(), QStringLiteral("1000,500,1,1000,1,500,F;"));
    EXPECT_EQ(document.model().height(), 1000);
    EXPECT_EQ(document.SelectedField(), 1);
}

TEST(EditorDocument, Auswerten1ClickRebuildsTheModelFromTheText)
{
    EditorDocument document;
    // A header that disagrees with the rows: the evaluation writes it anew.
    document.setMemo1(QStringLiteral("9,9,2,1000,2,400,V;600,L,F;500,1,1000,F;"));
    document.setSelection(2, 1);
    QSignalSpy changed(&document, &EditorDocument::changed);
    EXPECT_EQ(document.Auswerten1Click(), std::nullopt);
    EXPECT_EQ(changed.count(), 1);
    // The model height 1500 is the sum of the two row heights 600 and 500, and the width 1000
    // comes from the rows, not from the header's 9,9.
    EXPECT_EQ(document.model().height(), 1500);
    EXPECT_EQ(document.model().width(), 1000);
    // Only the first two header values are rewritten; the rest of the text, rows included, stays
    // as it was typed.
    EXPECT_EQ(document.Memo1(), QStringLiteral("1500,1000,2,1000,2,400,V;600,L,F;500,1,1000,F;"));
    EXPECT_EQ(document.model().CurrentRow()->height(), 500) << "the model stands on the selected row";
}

TEST(EditorDocument, RefusedTextKeepsItsWording)
{
    EditorDocument document;
    const QString bad = QStringLiteral("1000,abc,1,1000,1,1000,V;");
    document.setMemo1(bad);
    QSignalSpy changed(&document, &EditorDocument::changed);
    const auto error = document.Auswerten1Click();
    ASSERT_TRUE(error);
    // The error names the rejected token, and on failure neither the text nor the signal is
    // touched.
    EXPECT_TRUE(error->contains(QStringLiteral("abc"))) << error->toStdString();
    EXPECT_EQ(document.Memo1(), bad);
    EXPECT_EQ(changed.count(), 0);
}

TEST(EditorDocument, ReadingTheModelLeavesTheTextAsHandedOver)
{
    EditorDocument document;
    document.setMemo1(QStringLiteral("2000,1000,1,1000,1,1000,L,F;"));
    // Unlike Auswerten1Click, this read does not write the text back, so the wording handed over
    // survives unchanged.
    EXPECT_EQ(document.readModelFromText(), std::nullopt);
    EXPECT_EQ(document.model().height(), 2000);
    EXPECT_EQ(document.Memo1(), QStringLiteral("2000,1000,1,1000,1,1000,L,F;"));
}

TEST(EditorDocument, ReplacingTheDocumentResetsTheAnnotationSelection)
{
    struct Case {
        const char* name;
        const char* description;
        const char* expectedDescription;
    };
    const Case cases[] = {
        { "another window", "1500,1000,1,1000,1,1500,F;", "1500,1000,1,1000,1,1500,F;" },
        { "a new window", "", "1000,500,1,1000,1,500,F;" },
    };
    for (const Case& c : cases) {
        EditorDocument document;
        document.setMemo2(QStringLiteral("B:a.bmp,0,0,10,1;\nB:b.bmp,0,0,10,1;"));
        document.setMemo3(QStringLiteral("M:0,0,100,0,50,0;\nM:0,0,0,100,0,50;"));
        document.setSelectedSymbol(1);
        document.setSelectedDimLine(2);
        QSignalSpy changed(&document, &EditorDocument::changed);
        // Both the empty and the given description are run with KeepDescription::Yes; the empty
        // one still becomes the default window, and the whole replacement emits changed only once.
        document.loadTexts(QString::fromLatin1(c.description), QStringLiteral("B:c.bmp,0,0,10,1;"), QString(),
            EditorDocument::KeepDescription::Yes);
        EXPECT_EQ(document.SelectedSymbol(), -1) << c.name;
        EXPECT_EQ(document.SelectedDimLine(), 0) << c.name;
        EXPECT_EQ(document.Memo1(), QString::fromLatin1(c.expectedDescription)) << c.name;
        EXPECT_EQ(document.Memo2(), QStringLiteral("B:c.bmp,0,0,10,1;")) << c.name;
        EXPECT_TRUE(document.Memo3().isEmpty()) << c.name;
        EXPECT_EQ(changed.count(), 1) << c.name;
    }
}

} // namespace

namespace {

// The panel's way of editing: the model through the selection, then UpdateAll.
TFensterlement& SelectedField(EditorDocument& document)
{
    document.SelectField();
    return *document.model().CurrentRow()->CurrentField();
}

TEST(EditorDocumentUndo, GivesBackTheOpeningAFixedPaneKeeps)
{
    EditorDocument document;
    document.setMemo1(QStringLiteral("1000,1000,1,1000,1,1000,L,F,K,G;"));
    ASSERT_FALSE(document.Auswerten1Click());
    // Clearing the history makes the evaluated text the first state, so the single undo below can
    // only go back to the fixed glazing step.
    document.resetHistory();
    SelectedField(document).setFixedGlazing(true); // "fest Verglast"
    document.UpdateAll();
    SelectedField(document).setWidth(1200); // any further edit
    document.UpdateAll();
    document.undo();
    // The undo removes only the width edit; fixed glazing shows as V, yet switching back to a sash
    // brings back L,F,K,G, so the undo also restored the opening that the text does not carry.
    EXPECT_EQ(document.Memo1(), QStringLiteral("1000,1000,1,1000,1,1000,V;"));
    SelectedField(document).setFixedGlazing(false); // "Flügel"
    document.UpdateAll();
    EXPECT_EQ(document.Memo1(), QStringLiteral("1000,1000,1,1000,1,1000,L,F,K,G;"));
}

TEST(EditorDocumentUndo, TheEdgeDimensionSwitchIsAChangeOfItsOwn)
{
    EditorDocument document;
    QSignalSpy changed(&document, &EditorDocument::changed);
    document.setEdgeDimensions(false);
    EXPECT_EQ(changed.count(), 1);
    // The switch alone counts as a modification, and undoing it reaches the clean point again, so
    // isModified turns false.
    EXPECT_TRUE(document.isModified());
    document.undo();
    EXPECT_TRUE(document.edgeDimensions());
    EXPECT_FALSE(document.isModified());
    document.redo();
    EXPECT_FALSE(document.edgeDimensions());
}

TEST(EditorDocumentUndo, MarginsComeBackWithTheirStep)
{
    EditorDocument document;
    document.setMargins(20, 0);
    document.setMemo2(QStringLiteral("B:VSG.bmp,1,2,10,1;"));
    document.setMargins(1, 1); // a screen drawing
    document.setMemo2({});
    // The one undo takes back both the cleared list and the margins 1,1, so a margin change
    // travels with the next step instead of being a step of its own, unlike the edge dimension
    // switch; the first setMargins repeats the defaults 20,0.
    document.undo();
    EXPECT_EQ(document.leftMargin(), 20);
    EXPECT_EQ(document.Memo2(), QStringLiteral("B:VSG.bmp,1,2,10,1;"));
    document.redo();
    EXPECT_EQ(document.leftMargin(), 1);
    EXPECT_EQ(document.bottomMargin(), 1);
}

TEST(EditorDocumentUndo, ATakenStateStartsAHistoryThatIsNotSaved)
{
    EditorDocument source;
    source.setMemo1(QStringLiteral("1000,1000,1,1000,1,1000,L,F,K,G;"));
    ASSERT_FALSE(source.Auswerten1Click());
    SelectedField(source).setFixedGlazing(true);
    source.UpdateAll();
    source.setEdgeDimensions(false);

    EditorDocument document;
    document.setMemo3(QStringLiteral("M:0,0,100,0,50,0;"));
    // take replaces the whole state, the dimension line set just before included, and starts an
    // empty history that still counts as unsaved.
    document.take(source.snapshot(), QStringLiteral("/tmp/Haus.Fnt"));
    EXPECT_EQ(document.snapshot(), source.snapshot());
    EXPECT_EQ(document.documentName(), QStringLiteral("/tmp/Haus.Fnt"));
    EXPECT_FALSE(document.canUndo());
    EXPECT_TRUE(document.isModified());
    EXPECT_FALSE(document.edgeDimensions());
}

} // namespace
