/*
 * Tests the JSON preference file: JsonPreferenceStore reads and writes one flat object at
 * Vandl/Fenster.json, and LoadPreferences, SavePreferences and ResetPreferences convert it to and
 * from Preferences. Each test gets a fresh temporary folder. The fixture writes raw file contents
 * and reads the stored object back to check names and JSON types. Cases cover a missing,
 * unreadable, damaged or unwritable file, and values of the wrong type or out of range, each
 * falling back alone to the ExpectDefaults values. They also cover keeping unknown names on save
 * and the FENSTER_CONFIG_DIR variable that moves the file.
 */
#include "Preferences.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fenster;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    // The Vandl folder inside the temporary folder does not exist until writeStore or a save
    // creates it.
    QString storePath() const { return m_folder.filePath(QStringLiteral("Vandl/Fenster.json")); }

    void writeStore(const QByteArray& json)
    {
        // mkpath succeeds when the folder already exists, so writeStore can be called repeatedly
        // in one test.
        ASSERT_TRUE(QDir().mkpath(m_folder.filePath(QStringLiteral("Vandl"))));
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed when it goes out of scope, so the bytes are on disk before a store
        // opens the path.
        file.write(json);
    }

    QJsonObject storedObject() const
    {
        QFile file(storePath());
        // A missing file, or contents that are not a JSON object, gives an empty object, so checks
        // on its values fail instead of crashing.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // Removed with everything in it when the test ends.
    QTemporaryDir m_folder;
};

// Every fallback in this file is judged against these values, so a change to a default must be
// made here as well.
void ExpectDefaults(const Preferences& p)
{
    EXPECT_EQ(p.drawing.Color, kBlack);
    EXPECT_EQ(p.drawing.Rahmen, 3);
    EXPECT_EQ(p.drawing.RahmenBreite, 50);
    EXPECT_EQ(p.drawing.Sprossen, 10);
    EXPECT_EQ(p.drawing.SprossenV, 10);
    EXPECT_EQ(p.Sprache, QString());
    EXPECT_EQ(p.Skalierung, 5);
    EXPECT_EQ(p.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(p.fontSize, 8);
    EXPECT_EQ(p.ExportPapier, QStringLiteral("A4"));
    EXPECT_FALSE(p.ExportQuer);
    EXPECT_EQ(p.ExportMassstab, 20);
}

TEST_F(PreferencesTest, FirstRunWithoutStoreGivesDefaults)
{
    JsonPreferenceStore store(storePath());
    // With no file, read gives nullopt rather than an empty set of values.
    EXPECT_FALSE(store.read().has_value());
    ExpectDefaults(LoadPreferences(store));
}

TEST_F(PreferencesTest, UnreadableStoreGivesDefaults)
{
    const QByteArray contents[] = { "", "{", "[1,2]", "\x00\xff garbage", "null" };
    // Each content overwrites the previous file; none of them parses to a JSON object, so every
    // field must come from the defaults.
    for (const QByteArray& content : contents) {
        writeStore(content);
        JsonPreferenceStore store(storePath());
        SCOPED_TRACE(content.toStdString());
        ExpectDefaults(LoadPreferences(store));
    }
}

TEST_F(PreferencesTest, SavedValuesLoadBack)
{
    // Starts from the reset values and then changes every field, so a field that is not saved or
    // not loaded shows up as a mismatch.
    Preferences p = ResetPreferences();
    p.drawing.Color = Colour::fromColorRef(0x123456);
    p.drawing.Rahmen = 7;
    p.drawing.RahmenBreite = 70;
    p.drawing.Sprossen = 12;
    p.drawing.SprossenV = 14;
    p.Sprache = QStringLiteral("English");
    p.Skalierung = 3;
    p.fontName = QStringLiteral("Liberation Sans");
    p.fontSize = 11;
    p.ExportPapier = QStringLiteral("A3");
    p.ExportQuer = true;
    p.ExportMassstab = 50;
    {
        JsonPreferenceStore store(storePath());
        ASSERT_TRUE(SavePreferences(store, p));
    }
    JsonPreferenceStore store(storePath());
    const Preferences loaded = LoadPreferences(store);
    EXPECT_EQ(loaded.drawing.Color, p.drawing.Color);
    EXPECT_EQ(loaded.drawing.Rahmen, 7);
    EXPECT_EQ(loaded.drawing.RahmenBreite, 70);
    EXPECT_EQ(loaded.drawing.Sprossen, 12);
    EXPECT_EQ(loaded.drawing.SprossenV, 14);
    EXPECT_EQ(loaded.Sprache, p.Sprache);
    EXPECT_EQ(loaded.Skalierung, 3);
    EXPECT_EQ(loaded.fontName, p.fontName);
    EXPECT_EQ(loaded.fontSize, 11);
    EXPECT_EQ(loaded.ExportPapier, QStringLiteral("A3"));
    EXPECT_TRUE(loaded.ExportQuer);
    EXPECT_EQ(loaded.ExportMassstab, 50);
}

TEST_F(PreferencesTest, StoresEachValueUnderItsNameAndType)
{
    JsonPreferenceStore store(storePath());
    ASSERT_TRUE(SavePreferences(store, ResetPreferences()));
    const QJsonObject object = storedObject();
    // Exactly twelve names means a save with no earlier file writes nothing beyond the known
    // values.
    ASSERT_EQ(object.size(), 12);
    for (const char* name :
        { "Color", "Rahmen", "Sprossen", "SprossenV", "RahmenBreite", "Sprache", "FONTNAME", "ExportPapier" })
        EXPECT_TRUE(object.value(QLatin1String(name)).isString()) << name;
    for (const char* name : { "Skalierung", "FONTSIZE", "ExportQuer", "ExportMassstab" })
        EXPECT_TRUE(object.value(QLatin1String(name)).isDouble()) << name;
    // Black is stored as the text "0", and the numeric values as JSON numbers.
    EXPECT_EQ(object.value("Color").toString(), QStringLiteral("0"));
    EXPECT_EQ(object.value("RahmenBreite").toString(), QStringLiteral("50"));
    EXPECT_EQ(object.value("Skalierung").toInt(), 5);
    EXPECT_EQ(object.value("ExportPapier").toString(), QStringLiteral("A4"));
    EXPECT_EQ(object.value("ExportQuer").toInt(), 0);
    EXPECT_EQ(object.value("ExportMassstab").toInt(), 20);
}

TEST_F(PreferencesTest, EachBadValueFallsBackOnItsOwn)
{
    struct Case {
        const char* name;
        const char* json;
        void (*check)(const Preferences&);
    };
    // Each case pairs a bad value with a good one where it can, so the checks prove one bad value
    // does not reset its neighbours.
    const Case cases[] = {
        { "colour not a number", R"({"Color":"abc","Rahmen":"5"})",
            [](const Preferences& p) {
                EXPECT_EQ(p.drawing.Color, kBlack);
                EXPECT_EQ(p.drawing.Rahmen, 5);
            } },
        { "colour stored as an integer", R"({"Color":255,"Sprossen":"20"})",
            [](const Preferences& p) {
                // Color is read only from a string; a JSON number is ignored.
                EXPECT_EQ(p.drawing.Color, kBlack);
                EXPECT_EQ(p.drawing.Sprossen, 20);
            } },
        { "colour as a string", R"({"Color":"255"})",
            [](const Preferences& p) { EXPECT_EQ(p.drawing.Color, kRed); } },
        { "scale stored as a string", R"({"Skalierung":"3","FONTSIZE":10})",
            [](const Preferences& p) {
                // Skalierung is read only from a whole JSON number, while FONTSIZE is read from a
                // number here and rejected as a string in a later case.
                EXPECT_EQ(p.Skalierung, 5);
                EXPECT_EQ(p.fontSize, 10);
            } },
        { "scale not whole", R"({"Skalierung":2.5})", [](const Preferences& p) { EXPECT_EQ(p.Skalierung, 5); } },
        { "scale beyond 32 bits", R"({"Skalierung":4294967296})",
            [](const Preferences& p) { EXPECT_EQ(p.Skalierung, 5); } },
        { "width with trailing blank", R"({"RahmenBreite":"60 ","SprossenV":" 30"})",
            [](const Preferences& p) {
                // A leading blank is accepted but a trailing blank is not.
                EXPECT_EQ(p.drawing.RahmenBreite, 50);
                EXPECT_EQ(p.drawing.SprossenV, 30);
            } },
        { "width beyond 32 bits", R"({"Rahmen":"99999999999"})",
            [](const Preferences& p) { EXPECT_EQ(p.drawing.Rahmen, 3); } },
        { "empty font name keeps Arial", R"({"FONTNAME":"","FONTSIZE":"12"})",
            [](const Preferences& p) {
                // An empty font name is rejected, and so is a font size stored as a string.
                EXPECT_EQ(p.fontName, QStringLiteral("Arial"));
                EXPECT_EQ(p.fontSize, 8);
            } },
        { "language as a number", R"({"Sprache":7,"FONTNAME":"Tahoma"})",
            [](const Preferences& p) {
                EXPECT_EQ(p.Sprache, QString());
                EXPECT_EQ(p.fontName, QStringLiteral("Tahoma"));
            } },
        { "paper in lower case", R"({"ExportPapier":"a3","ExportMassstab":25})",
            [](const Preferences& p) {
                // A known paper name in lower case is accepted and stored in upper case; an
                // unknown name falls back to A4.
                EXPECT_EQ(p.ExportPapier, QStringLiteral("A3"));
                EXPECT_EQ(p.ExportMassstab, 25);
            } },
        { "paper that does not exist", R"({"ExportPapier":"A5","ExportQuer":1})",
            [](const Preferences& p) {
                EXPECT_EQ(p.ExportPapier, QStringLiteral("A4"));
                EXPECT_TRUE(p.ExportQuer);
            } },
        { "sheet values of the wrong type", R"({"ExportPapier":3,"ExportQuer":"1","ExportMassstab":"50"})",
            [](const Preferences& p) {
                // ExportQuer counts only as a number; the string "1" leaves it false.
                EXPECT_EQ(p.ExportPapier, QStringLiteral("A4"));
                EXPECT_FALSE(p.ExportQuer);
                EXPECT_EQ(p.ExportMassstab, 20);
            } },
        { "nested objects ignored", R"({"Rahmen":{"x":1},"Sprache":["a"]})",
            [](const Preferences& p) {
                EXPECT_EQ(p.drawing.Rahmen, 3);
                EXPECT_EQ(p.Sprache, QString());
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeStore(c.json);
        JsonPreferenceStore store(storePath());
        c.check(LoadPreferences(store));
    }
}

TEST_F(PreferencesTest, ValuesOutsideTheirRangeFallBackEachAlone)
{
    struct Case {
        const char* json;
        void (*check)(const Preferences&);
    };
    // The ranges accepted: Skalierung 1 to 1000, FONTSIZE 8 to 200, Color 0 to 16777215,
    // ExportMassstab 1 to 10000. Rahmen rejects 0 and 1001; Sprossen rejects 0 and SprossenV
    // accepts 1000 but not -5; RahmenBreite accepts 1 but not 1001. ExportQuer takes only 0 or 1,
    // so 2 gives the default false.
    const Case cases[] = {
        { R"({"Skalierung":0,"FONTSIZE":12})", [](const Preferences& p) { EXPECT_EQ(p.Skalierung, 5); EXPECT_EQ(p.fontSize, 12); } },
        { R"({"Skalierung":1001,"Rahmen":"7"})", [](const Preferences& p) { EXPECT_EQ(p.Skalierung, 5); EXPECT_EQ(p.drawing.Rahmen, 7); } },
        { R"({"Skalierung":1000})", [](const Preferences& p) { EXPECT_EQ(p.Skalierung, 1000); } },
        { R"({"FONTSIZE":7,"Skalierung":2})", [](const Preferences& p) { EXPECT_EQ(p.fontSize, 8); EXPECT_EQ(p.Skalierung, 2); } },
        { R"({"FONTSIZE":201})", [](const Preferences& p) { EXPECT_EQ(p.fontSize, 8); } },
        { R"({"FONTSIZE":200})", [](const Preferences& p) { EXPECT_EQ(p.fontSize, 200); } },
        { R"({"Color":"-1","Sprossen":"12"})", [](const Preferences& p) { EXPECT_EQ(p.drawing.Color, kBlack); EXPECT_EQ(p.drawing.Sprossen, 12); } },
        { R"({"Color":"16777216"})", [](const Preferences& p) { EXPECT_EQ(p.drawing.Color, kBlack); } },
        { R"({"Rahmen":"0"})", [](const Preferences& p) { EXPECT_EQ(p.drawing.Rahmen, 3); } },
        { R"({"Rahmen":"1001"})", [](const Preferences& p) { EXPECT_EQ(p.drawing.Rahmen, 3); } },
        { R"({"Sprossen":"0","SprossenV":"1000"})", [](const Preferences& p) { EXPECT_EQ(p.drawing.Sprossen, 10); EXPECT_EQ(p.drawing.SprossenV, 1000); } },
        { R"({"SprossenV":"-5","RahmenBreite":"1"})", [](const Preferences& p) { EXPECT_EQ(p.drawing.SprossenV, 10); EXPECT_EQ(p.drawing.RahmenBreite, 1); } },
        { R"({"RahmenBreite":"1001"})", [](const Preferences& p) { EXPECT_EQ(p.drawing.RahmenBreite, 50); } },
        { R"({"ExportMassstab":0,"ExportQuer":1})", [](const Preferences& p) { EXPECT_EQ(p.ExportMassstab, 20); EXPECT_TRUE(p.ExportQuer); } },
        { R"({"ExportMassstab":-3})", [](const Preferences& p) { EXPECT_EQ(p.ExportMassstab, 20); } },
        { R"({"ExportMassstab":10001})", [](const Preferences& p) { EXPECT_EQ(p.ExportMassstab, 20); } },
        { R"({"ExportMassstab":10000})", [](const Preferences& p) { EXPECT_EQ(p.ExportMassstab, 10000); } },
        { R"({"ExportQuer":2,"ExportMassstab":1})", [](const Preferences& p) { EXPECT_FALSE(p.ExportQuer); EXPECT_EQ(p.ExportMassstab, 1); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        writeStore(c.json);
        JsonPreferenceStore store(storePath());
        c.check(LoadPreferences(store));
    }
}

TEST_F(PreferencesTest, ADamagedStoreIsSetAsideNotOverwritten)
{
    // The third content is one byte over 1 MiB of blanks, so an oversized file counts as damaged
    // like bad JSON or an array.
    const QByteArray contents[] = { "{ kaputt", "[1,2]", QByteArray((1 << 20) + 1, ' ') };
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.left(20).toStdString());
        writeStore(content);
        JsonPreferenceStore store(storePath());
        ASSERT_TRUE(SavePreferences(store, ResetPreferences()));
        QFile aside(storePath() + QStringLiteral(".defekt"));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        // The set-aside copy holds the old bytes unchanged, and the new file holds the saved
        // values.
        EXPECT_EQ(aside.readAll(), content);
        EXPECT_EQ(storedObject().value("Rahmen").toString(), QStringLiteral("3"));
    }
}

TEST_F(PreferencesTest, SavingKeepsUnknownValues)
{
    writeStore(R"({"Fremd":"bleibt","Rahmen":"9"})");
    JsonPreferenceStore store(storePath());
    // The unknown name is carried over from the file, while the known Rahmen is overwritten by the
    // saved value.
    ASSERT_TRUE(SavePreferences(store, ResetPreferences()));
    const QJsonObject object = storedObject();
    EXPECT_EQ(object.value("Fremd").toString(), QStringLiteral("bleibt"));
    EXPECT_EQ(object.value("Rahmen").toString(), QStringLiteral("3"));
}

TEST_F(PreferencesTest, UnwritableStoreIsNotAnError)
{
    // A plain file where the folder "Vandl" should be: nothing can be created.
    QFile blocker(m_folder.filePath(QStringLiteral("Vandl")));
    // A plain file named Vandl blocks creating the folder, so the store cannot be written.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    JsonPreferenceStore store(storePath());
    // Saving reports failure with false instead of throwing, and loading still gives the defaults.
    EXPECT_FALSE(SavePreferences(store, ResetPreferences()));
    ExpectDefaults(LoadPreferences(store));
}

TEST_F(PreferencesTest, EnvironmentPointsTheUserStoreElsewhere)
{
    // The environment is shared by the whole process, so the previous value is kept and put back
    // after the check.
    const QByteArray saved = qgetenv("FENSTER_CONFIG_DIR");
    qputenv("FENSTER_CONFIG_DIR", m_folder.path().toLocal8Bit());
    // The path is built as the variable's folder plus Vandl/Fenster.json; EXPECT rather than
    // ASSERT lets the restore below run even on failure.
    EXPECT_EQ(JsonPreferenceStore::defaultFilePath(), storePath());
    // An empty saved value is taken as unset, so the variable is removed rather than set to empty.
    if (saved.isEmpty())
        qunsetenv("FENSTER_CONFIG_DIR");
    else
        qputenv("FENSTER_CONFIG_DIR", saved);
}

} // namespace
