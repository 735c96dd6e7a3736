/*
 * Tests TTransListe, the list of source and translation pairs. Add strips trailing colons and
 * blanks, removes the & marks, and gives out accelerator keys against an AcceleratorSet shared
 * between calls. AddLanguageLine and LanguageFileLines turn "source~translation" lines into
 * entries and back again. find looks up the first entry whose source matches exactly.
 */
#include "QtPrinting.h"
#include "TransListe.h"

#include <gtest/gtest.h>

namespace fenster {
namespace {

// Blank is the key recorded when an entry gets no accelerator, and, as the cases show, it can
// itself be added to the used set.
const QChar Blank = QLatin1Char(' ');

TEST(TransListe, AddNormalisesAndTakesAccelerators)
{
    struct Case {
        const char* name;
        const char* source;
        const char* translation;
        AcceleratorSet usedBefore;
        const char* storedSource;
        const char* storedTranslation;
        QChar sourceKey;
        QChar translationKey;
        AcceleratorSet usedAfter;
    };
    // Trace for "a&b" with translation "x": the source key is B in column 1, "x" has no column 1,
    // so the translation key is Blank and Blank goes into the used set. "&griff" without a
    // translation takes 'g' from the same column of the source text.
    const Case cases[] = {
        {"colon and blanks go", "Linker Rand [mm] : ", "", {}, "Linker Rand [mm]", "Linker Rand [mm]", Blank, Blank, {}},
        {"no translation: the source's accelerator in its column", "&Griff", "", {}, "Griff", "Griff",
            QLatin1Char('G'), QLatin1Char('G'), {QLatin1Char('G')}},
        {"source key upper-cased, translation's column kept as is", "&griff", "", {}, "griff", "griff",
            QLatin1Char('G'), QLatin1Char('g'), {QLatin1Char('g')}},
        {"taken accelerator is given up", "&Griff", "", {QLatin1Char('G')}, "Griff", "Griff", Blank, Blank,
            {QLatin1Char('G')}},
        {"translation's own accelerator", "Zeile", "Ro&w", {}, "Zeile", "Row", Blank, QLatin1Char('W'),
            {QLatin1Char('W')}},
        {"translation's accelerator even when taken", "Zeile", "Ro&w", {QLatin1Char('W')}, "Zeile", "Row", Blank,
            QLatin1Char('W'), {QLatin1Char('W')}},
        {"both sides", "&Speichern", "&Save", {}, "Speichern", "Save", QLatin1Char('S'), QLatin1Char('S'),
            {QLatin1Char('S')}},
        {"column of the source's accelerator in a shorter translation", "a&b", "x", {}, "ab", "x",
            QLatin1Char('B'), Blank, {Blank}},
        {"a blank taken counts as well", "a&b", "x", {Blank}, "ab", "x", Blank, Blank, {Blank}},
        {"only a-z are upper-cased in the source", "&äpfel", "Äpfel", {}, "äpfel", "Äpfel", QChar(0xE4),
            QChar(0xC4), {QChar(0xC4)}},
        {"translation key upper-cased by Unicode rules", "Über", "&über", {}, "Über", "über", Blank, QChar(0xDC),
            {QChar(0xDC)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The set is copied for each case because Add changes it.
        AcceleratorSet used = c.usedBefore;
        TTransListe list;
        list.Add(QString::fromUtf8(c.source), QString::fromUtf8(c.translation), used);
        ASSERT_EQ(list.count(), 1);
        const TTransWort* entry = list.First();
        EXPECT_EQ(entry->source, QString::fromUtf8(c.storedSource));
        EXPECT_EQ(entry->translation, QString::fromUtf8(c.storedTranslation));
        EXPECT_EQ(entry->sourceKey, c.sourceKey);
        EXPECT_EQ(entry->translationKey, c.translationKey);
        EXPECT_EQ(used, c.usedAfter);
    }
}

TEST(TransListe, RewriteOfAnEntryWhoseAcceleratorWasTakenDropsIt)
{
    // "&Fenster" would take the "F" of its translation, which "Datei~&File"
    // gave out first: the entry keeps no accelerator.
    AcceleratorSet used;
    TTransListe list;
    for (const char* line : {"Datei~&File", "&Fenster~Fenster", "&Ende~Ende"})
        AddLanguageLine(list, QString::fromUtf8(line), used);
    // "Datei~&File" takes F first, so "&Fenster" cannot take the F in column 0 of "Fenster" and is
    // written as "Fenster~". "&Ende" is free to take E.
    EXPECT_EQ(LanguageFileLines(list), (QStringList{"Datei~&File", "Fenster~", "&Ende~"}));
    EXPECT_EQ(used, (AcceleratorSet{QLatin1Char('F'), QLatin1Char('E')}));
}

TEST(TransListe, FindsTheFirstEntryOfASourceAmongMany)
{
    AcceleratorSet used;
    TTransListe list;
    // 20000 entries make find search a long list; "Text 7" is added a second time later, and find
    // must return the first one.
    for (int i = 0; i < 20000; ++i)
        AddLanguageLine(list, QStringLiteral("Text %1~Text %1 en").arg(i), used);
    AddLanguageLine(list, QStringLiteral("Text 7~second line of the same source"), used);
    // The colon and blank are stripped on Add, and with an empty translation the source stands in,
    // so find returns "Fenster #38drucken" as the translation.
    AddLanguageLine(list, QStringLiteral("Fenster #38drucken :~"), used);
    struct Case {
        const char* key;
        const char* translation; // nullptr: not found
    };
    const Case cases[] = {
        {"Text 0", "Text 0 en"},
        {"Text 19999", "Text 19999 en"},
        {"Text 7", "Text 7 en"}, // the first line in file order wins
        {"Fenster #38drucken", "Fenster #38drucken"}, // stored as normalised
        {"text 7", nullptr}, // case-sensitive
        {"Text 7 ", nullptr}, // the key is trimmed by the caller, not here
        {"Text 20000", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const TTransWort* found = list.find(QString::fromUtf8(c.key));
        if (!c.translation) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->translation, QString::fromUtf8(c.translation));
    }
    // After Clear, the old entries are gone from the lookup and a new Add under the same source is
    // found again.
    list.Clear();
    EXPECT_EQ(list.find(QStringLiteral("Text 0")), nullptr);
    list.Add(QStringLiteral("Text 0"), QStringLiteral("again"), used);
    ASSERT_NE(list.find(QStringLiteral("Text 0")), nullptr);
    EXPECT_EQ(list.find(QStringLiteral("Text 0"))->translation, QStringLiteral("again"));
}

} // namespace
} // namespace fenster
