/*
 * Tests DocumentCommands against a real EditorDocument kept in a temporary folder. Every dialog
 * and question goes through a hook that answers from a fixture field and counts or records the
 * call. Each test sets those fields, runs one command, then checks three things: the document's
 * texts, name, margins and history; the exact files on disk; and the hook counters. Together the
 * tests cover companion naming by extension, loading and saving whole sets and their failures, the
 * standard-window menu built from the program and user folders, and the unsaved-changes question
 * asked before closing or replacing.
 */
#include "DocumentCommands.h"

#include "EditorDocument.h"
#include "EditorTestApp.h"
#include "TestSupport.h"

#include "Description.h"
#include "DiskFiles.h"
#include "DocumentSettings.h"
#include "FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

using namespace fenster;
using fenster::test::ReadBytes;
using fenster::test::TemporaryFolder;
using fenster::test::WriteBytes;

namespace {

// Loading kDescription gives a model 2000 wide. Several tests check that width to tell whether a
// load replaced the model. kSymbols and kDimensionLines must come back out of the memos byte for
// byte.
const QByteArray kDescription = "1400,2000,1,1400,3,600,L,F,K;800,V;600,R,F,K;";
const QByteArray kSymbols = "B:VSG.bmp,400,250,10,0,28;";
// The two entries are separated by CRLF. A load must keep that line break, because
// LoadingTakesTheWholeSet compares Memo3 exactly.
const QByteArray kDimensionLines = "M:0,1400,800,1400,100,0;\r\nM:0,0,800,0,50,0;";

// The commands over a document with hooks a test answers: the dialogs give
// what the test has put into openName / saveName, and every call is counted.
class DocumentCommandsTest : public ::testing::Test {
public:
    // The editor test application is made once for the suite, before any test builds a QMenu or
    // spies on a signal.
    static void SetUpTestSuite() { EnsureEditorTestApplication(); }

    // The program folder must exist before DocumentCommands is constructed, because the folder
    // path is handed to it here. Every hook captures this, so it reads the fixture fields at call
    // time; a test may change openName, saveName or the answers after SetUp.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        DocumentCommands::Hooks hooks;
        // The hook ignores the folder it is offered and returns openName. Counting the calls lets
        // a test see whether a command asked at all.
        hooks.chooseFileToOpen = [this](const QString&) {
            ++opened;
            return openName;
        };
        // An empty saveName is how tests cancel the save dialog, as
        // ClosingAsksOnlyAboutUnsavedChanges and NeuStartsAWindowWithoutAName rely on.
        hooks.chooseFileToSave = [this](const QString&) {
            ++saveAsked;
            return saveName;
        };
        // Each question text is recorded, so a test can check both that confirmation was asked and
        // its exact wording.
        hooks.confirm = [this](const QString& text) {
            questions << text;
            return confirmAnswer;
        };
        // The default answer is Cancel (see unsavedAnswer below). A test that does not expect the
        // question therefore sees any replacement stop.
        hooks.askUnsaved = [this] {
            ++unsavedAsked;
            return unsavedAnswer;
        };
        // Errors are collected rather than shown. Most tests end by requiring the list to be
        // empty, and failure tests require exactly one entry.
        hooks.reportError = [this](const QString& message) { errors << message; };
        // The edge-dimension flag lives in the fixture, so a load's settings file or Neu can be
        // checked simply by reading edgeDimensions afterwards.
        hooks.edgeDimensionsShown = [this] { return edgeDimensions; };
        hooks.setEdgeDimensionsShown = [this](bool shown) { edgeDimensions = shown; };
        hooks.switchToWindowMode = [this] { ++windowMode; };
        // Saving under a picture extension writes this fixed 30 by 20 white image; tests only
        // check that the written file starts with "BM".
        hooks.screenPicture = [] {
            QImage picture(30, 20, QImage::Format_RGB32);
            picture.fill(Qt::white);
            return picture;
        };
        // The hooks are moved in, so the local hooks object must not be used after this line.
        commands = std::make_unique<DocumentCommands>(document, programFolder(), std::move(hooks));
    }

    // The trailing slash lets tests append file names directly, as in programFolder() + "Eck.std".
    QString programFolder() const { return folder.filePath(QStringLiteral("program")) + QLatin1Char('/'); }
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    // A document set on disk; lists left out when null.
    QString writeSet(const char* name, const QByteArray& description, const char* symbols, const char* dimensionLines,
        const char* settings = nullptr)
    {
        // WriteBytes returns the path it wrote. The companion names are then derived from it with
        // the same rules that CompanionsReplaceTheExtension checks.
        const QString file = WriteBytes(path(name), description);
        const DocumentFiles files = FilesOfDocument(file);
        // A null pointer leaves that companion absent, which is different from passing "" (an
        // empty file that exists).
        if (symbols)
            WriteBytes(files.symbols, symbols);
        if (dimensionLines)
            WriteBytes(files.dimensionLines, dimensionLines);
        if (settings)
            WriteBytes(files.settings, settings);
        return file;
    }

    // The document as the test saw it, to compare before and after.
    struct State {
        QString memo1, memo2, memo3, name;
        int left, bottom;
        bool edge;
        // The defaulted comparison covers every field, so one EXPECT_EQ catches a change to any
        // memo, the name, either margin or the edge flag.
        bool operator==(const State&) const = default;
    };
    // edgeDimensions is part of the state because a load changes it through the hook, not through
    // the document.
    State state() const
    {
        return { document.Memo1(), document.Memo2(), document.Memo3(), document.documentName(), document.leftMargin(),
            document.bottomMargin(), edgeDimensions };
    }

    // Members are destroyed in reverse order: commands first, then document, then folder, whose
    // removal happens after both.
    TemporaryFolder folder;
    EditorDocument document;
    std::unique_ptr<DocumentCommands> commands;
    QString openName;
    QString saveName;
    bool confirmAnswer = true;
    // Cancel is the default, so any unexpected unsaved-changes question leaves the present
    // document in place.
    DocumentCommands::UnsavedAnswer unsavedAnswer = DocumentCommands::UnsavedAnswer::Cancel;
    // True matches what a load without a readable settings file produces (see
    // ASettingsFileThatCannotBeReadGivesTheDefaults).
    bool edgeDimensions = true;
    int opened = 0;
    int saveAsked = 0;
    int unsavedAsked = 0;
    int windowMode = 0;
    QStringList questions;
    QStringList errors;
};

TEST_F(DocumentCommandsTest, CompanionsReplaceTheExtension)
{
    struct Case {
        const char* file;
        DocumentKind kind;
        const char* symbols;
        const char* settings;
    };
    // Only the last extension is replaced, and a name without one just gets the companion
    // extension: "Eck.fenster.txt" gives "Eck.fenster.fn2". Kind matching ignores case, and
    // standard windows use st2/st4 whatever the case of ".STD". A ".BMP" picture still gets the
    // window companions, and "Haus.bmp.Fnt" is a window because only ".Fnt" counts.
    const Case cases[] = {
        { "/d/Haus.Fnt", DocumentKind::Window, "/d/Haus.fn2", "/d/Haus.fn4" },
        { "/d/Daten.2024/Haus.Fnt", DocumentKind::Window, "/d/Daten.2024/Haus.fn2", "/d/Daten.2024/Haus.fn4" },
        { "/d/Daten.2024/Haus", DocumentKind::Window, "/d/Daten.2024/Haus.fn2", "/d/Daten.2024/Haus.fn4" },
        { "/d/Eck.fenster.txt", DocumentKind::Window, "/d/Eck.fenster.fn2", "/d/Eck.fenster.fn4" },
        { "/d/Haus.STD", DocumentKind::StandardWindow, "/d/Haus.st2", "/d/Haus.st4" },
        { "/d/haus.Std", DocumentKind::StandardWindow, "/d/haus.st2", "/d/haus.st4" },
        { "/d/Haus.BMP", DocumentKind::Picture, "/d/Haus.fn2", "/d/Haus.fn4" },
        { "/d/Haus.bmp.Fnt", DocumentKind::Window, "/d/Haus.bmp.fn2", "/d/Haus.bmp.fn4" },
    };
    for (const Case& c : cases) {
        const QString file = QString::fromUtf8(c.file);
        EXPECT_EQ(KindOfFile(file), c.kind) << c.file;
        const DocumentFiles files = FilesOfDocument(file);
        // The description file is always the given name itself, with or without an extension.
        EXPECT_EQ(files.description, file) << c.file;
        EXPECT_EQ(files.symbols, QString::fromUtf8(c.symbols)) << c.file;
        EXPECT_EQ(files.settings, QString::fromUtf8(c.settings)) << c.file;
    }
}

TEST_F(DocumentCommandsTest, SavingWritesTheSetByExtension)
{
    // Margins 1,1 and a hidden edge dimension differ from the defaults (20, 20, shown), so the
    // expected settings file proves these values were written.
    document.setMargins(1, 1);
    edgeDimensions = false;
    // The dimension list is passed empty, so the expected .fn3 file exists but holds no bytes.
    document.loadTexts(QString::fromLatin1(kDescription), QString::fromLatin1(kSymbols), {},
        EditorDocument::KeepDescription::No);
    // The expected description is taken from Memo1 after loading, so the comparison uses whatever
    // text the document holds rather than kDescription itself.
    const QByteArray description = document.Memo1().toLatin1();
    const QByteArray settings = "[Settings]\r\nRandlinks=1\r\nRandunten=1\r\nBemassung=0\r\n";
    QSignalSpy menuChanges(commands.get(), &DocumentCommands::standardWindowsChanged);
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, QByteArray>> files; // every file the folder holds afterwards
        int menuChanges;
    };
    // A window writes four files and a standard window writes its st-named four, and only the
    // standard window emits standardWindowsChanged. A picture writes one file and nothing else.
    const Case cases[] = {
        { "Haus.Fnt", { { "Haus.Fnt", description }, { "Haus.fn2", kSymbols }, { "Haus.fn3", "" }, { "Haus.fn4", settings } },
            0 },
        { "Haus.STD", { { "Haus.STD", description }, { "Haus.st2", kSymbols }, { "Haus.st3", "" }, { "Haus.st4", settings } },
            1 },
        { "Haus.BMP", { { "Haus.BMP", {} } }, 0 },
    };
    for (const Case& c : cases) {
        // A fresh folder per case lets the entry list below prove that the save wrote exactly the
        // expected names and no others.
        TemporaryFolder target;
        menuChanges.clear();
        ASSERT_TRUE(commands->SaveDocument(target.filePath(QString::fromLatin1(c.name)))) << c.name;
        QStringList expectedNames;
        for (const auto& [name, bytes] : c.files) {
            expectedNames << QString::fromLatin1(name);
            const QByteArray written = ReadBytes(target.filePath(QString::fromLatin1(name)));
            // Picture content comes from the screenPicture hook, so only the bitmap header is
            // checked.
            if (KindOfFile(QString::fromLatin1(name)) == DocumentKind::Picture)
                EXPECT_TRUE(written.startsWith("BM")) << c.name;
            else
                EXPECT_EQ(written.toStdString(), bytes.toStdString()) << c.name << ": " << name;
        }
        expectedNames.sort();
        EXPECT_EQ(QDir(target.path()).entryList(QDir::Files, QDir::Name), expectedNames) << c.name;
        EXPECT_EQ(menuChanges.size(), c.menuChanges) << c.name;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DocumentCommandsTest, EveryExampleSurvivesSaveLoadSaveByteForByte)
{
    // FENSTER_EXAMPLES is a path given at build time; only the *.Fnt documents there are
    // exercised.
    const QDir examples(QStringLiteral(FENSTER_EXAMPLES));
    const QStringList names = examples.entryList({ QStringLiteral("*.Fnt") }, QDir::Files);
    // Requires at least ten examples, so an empty or wrong folder cannot let the loop pass without
    // testing anything.
    ASSERT_GE(names.size(), 10);
    for (const QString& name : names) {
        ASSERT_TRUE(commands->LoadDocument(examples.filePath(name))) << name.toStdString();
        TemporaryFolder first;
        TemporaryFolder second;
        // The first save may rewrite the example's description in the editor's own form. Only the
        // second save, made from the reloaded first, must then match it byte for byte.
        ASSERT_TRUE(commands->SaveDocument(first.filePath(name)));
        ASSERT_TRUE(commands->LoadDocument(first.filePath(name)));
        ASSERT_TRUE(commands->SaveDocument(second.filePath(name)));
        const QStringList written = QDir(first.path()).entryList(QDir::Files, QDir::Name);
        // Every save of a window writes four files, even when the example had fewer companions.
        EXPECT_EQ(written.size(), 4) << name.toStdString();
        EXPECT_EQ(QDir(second.path()).entryList(QDir::Files, QDir::Name), written) << name.toStdString();
        for (const QString& file : written)
            EXPECT_EQ(ReadBytes(first.filePath(file)), ReadBytes(second.filePath(file))) << file.toStdString();
        // The lists and a canonical description come out as they went in.
        for (const char* extension : { "fn2", "fn3" }) {
            // Only the lists are compared with the examples themselves, and only where the example
            // has that companion. The description and settings may legitimately differ from the
            // example.
            const QString original = CompanionName(examples.filePath(name), QLatin1String(extension));
            if (QFileInfo(original).isFile()) {
                EXPECT_EQ(ReadBytes(original), ReadBytes(CompanionName(first.filePath(name), QLatin1String(extension))))
                    << original.toStdString();
            }
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DocumentCommandsTest, LoadingTakesTheWholeSet)
{
    // The settings file sets margins 7 and 9 and turns the edge dimension off, all away from the
    // defaults, so each value can be traced to the file.
    const QString file = writeSet("Haus.Fnt", kDescription, kSymbols, kDimensionLines,
        "[Settings]\r\nRandlinks=7\r\nRandunten=9\r\nBemassung=0\r\n");
    openName = file;
    // A selection made before loading must not survive it; the load resets it to row 1, field 1.
    document.setSelection(2, 3);
    commands->Laden1Click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(document.Memo1().toLatin1(), kDescription);
    EXPECT_EQ(document.Memo2().toLatin1(), kSymbols);
    EXPECT_EQ(document.Memo3().toLatin1(), kDimensionLines);
    EXPECT_EQ(document.documentName(), file);
    EXPECT_EQ(document.leftMargin(), 7);
    EXPECT_EQ(document.bottomMargin(), 9);
    EXPECT_FALSE(edgeDimensions);
    EXPECT_EQ(document.SelectedRow(), 1);
    EXPECT_EQ(document.SelectedField(), 1);
    // Width 2000 comes from kDescription, showing that the model was rebuilt from the loaded text
    // and not only the memo.
    EXPECT_EQ(document.model().width(), 2000);
    EXPECT_FALSE(document.isModified());

    // A loaded document starts its own history: undo never gives back the
    // window before it under this document's name.
    EXPECT_FALSE(document.canUndo());
    // With no history, undo must leave the loaded description as it is.
    document.undo();
    EXPECT_EQ(document.Memo1().toLatin1(), kDescription);
}

TEST_F(DocumentCommandsTest, ADocumentWithoutCompanionsHasEmptyLists)
{
    // Non-empty lists are loaded first, so the load of a file without companions is seen to clear
    // them rather than keep the old ones.
    document.loadTexts(QString::fromLatin1(kDescription), QStringLiteral("B:alt.bmp,1,1,1,0,1;"),
        QStringLiteral("M:1,1,2,2,3,0;"), EditorDocument::KeepDescription::No);
    ASSERT_TRUE(commands->LoadDocument(writeSet("Allein.Fnt", "800,600,1,800,1,600,F;", nullptr, nullptr)));
    EXPECT_TRUE(document.Memo2().isEmpty());
    EXPECT_TRUE(document.Memo3().isEmpty());
    // Without a settings file the margins fall back to 20 and the edge dimension to shown.
    EXPECT_EQ(document.leftMargin(), 20);
    EXPECT_EQ(document.bottomMargin(), 20);
    EXPECT_TRUE(edgeDimensions);
}

TEST_F(DocumentCommandsTest, AnEmptyDescriptionLoadsAsTheDefaultWindow)
{
    ASSERT_TRUE(commands->LoadDocument(writeSet("Leer.Fnt", "", nullptr, nullptr)));
    // An empty description yields the same default window text that Neu1Click produces.
    EXPECT_EQ(document.Memo1(), QStringLiteral("1000,500,1,1000,1,500,F;"));
}

TEST_F(DocumentCommandsTest, ABadSetLeavesThePresentDocumentWhole)
{
    struct Case {
        const char* name;
        std::function<QString(DocumentCommandsTest&)> make; // the file to load
        const char* messagePart;
    };
    // resize makes a file one byte larger than kMaxReadFileBytes without writing its contents, to
    // hit the size limit.
    const auto huge = [](const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(f.resize(kMaxReadFileBytes + 1));
        return file;
    };
    // Each case must fail in a different place (description parse, binary input, missing file, a
    // companion that is not a regular file, an oversized companion). messagePart is the text the
    // single error must contain.
    const Case cases[] = {
        { "description the reader refuses",
            [](DocumentCommandsTest& t) { return t.writeSet("Falsch.Fnt", "1000,abc,1;", "B:x.bmp,1,1,1,0,1;", "M:1;"); },
            "abc" },
        { "binary description",
            [](DocumentCommandsTest& t) {
                return t.writeSet("Binaer.Fnt", QByteArray("\x00\x01\xff\xfe\x00", 5), nullptr, nullptr);
            },
            "Integer" },
        { "missing description", [](DocumentCommandsTest& t) { return t.path("Fehlt.Fnt"); }, "Fehlt.Fnt" },
        { "folder in place of the symbol list",
            [](DocumentCommandsTest& t) {
                QDir().mkpath(t.path("Ordner.fn2"));
                return t.writeSet("Ordner.Fnt", "800,600,1,800,1,600,F;", nullptr, "M:1;");
            },
            "Ordner.fn2" },
        { "huge dimension line list",
            [huge](DocumentCommandsTest& t) {
                huge(t.path("Gross.fn3"));
                return t.writeSet("Gross.Fnt", "800,600,1,800,1,600,F;", "", nullptr);
            },
            "Gross.fn3" },
        { "pipe in place of the symbol list",
            [](DocumentCommandsTest& t) {
                // A named pipe with no writer stands where the symbol list belongs. The case
                // expects LoadDocument to return false with an error naming Rohr.fn2.
                EXPECT_EQ(mkfifo(t.path("Rohr.fn2").toLocal8Bit().constData(), 0600), 0);
                return t.writeSet("Rohr.Fnt", "800,600,1,800,1,600,F;", nullptr, nullptr);
            },
            "Rohr.fn2" },
    };
    for (const Case& c : cases) {
        errors.clear();
        // Each case starts from the same known document, name, margins and edge flag, so the
        // comparison below checks that the failed load changed none of them.
        document.loadTexts(QString::fromLatin1(kDescription), QString::fromLatin1(kSymbols),
            QString::fromLatin1(kDimensionLines), EditorDocument::KeepDescription::No);
        document.setDocumentName(QStringLiteral("/vorher/Haus.Fnt"));
        document.setMargins(3, 4);
        edgeDimensions = false;
        const State before = state();
        EXPECT_FALSE(commands->LoadDocument(c.make(*this))) << c.name;
        // Loading is all-or-nothing: a failure in any file of the set leaves the memos, name,
        // margins and edge flag as they were.
        EXPECT_EQ(state(), before) << c.name;
        EXPECT_EQ(document.model().width(), 2000) << c.name << ": the model is the present window's";
        // Exactly one error per failed load: no silent failure, and no second report for the same
        // set.
        ASSERT_EQ(errors.size(), 1) << c.name;
        EXPECT_TRUE(errors[0].contains(QLatin1String(c.messagePart))) << c.name << ": " << errors[0].toUtf8().toStdString();
    }
}

TEST_F(DocumentCommandsTest, ASettingsFileThatCannotBeReadGivesTheDefaults)
{
    const struct {
        const char* name;
        const char* settings;
        bool folder;
    } cases[] = {
        { "wrong types", "[Settings]\r\nRandlinks=links\r\nRandunten=1e3\r\nBemassung=ja\r\n", false },
        { "binary", "\x01\x02\xff[Settings\x7f", false },
        { "folder", nullptr, true },
    };
    for (const auto& c : cases) {
        // Spaces in the case name become underscores, so each case gets its own document file
        // name.
        const QString name = QString::fromLatin1(c.name).replace(' ', '_');
        const QString file = WriteBytes(path((name.toLatin1() + ".Fnt").constData()), "800,600,1,800,1,600,F;");
        // A folder where the .fn4 file belongs is the third way the settings can be unreadable.
        if (c.folder)
            QDir().mkpath(CompanionName(file, QStringLiteral("fn4")));
        else
            WriteBytes(CompanionName(file, QStringLiteral("fn4")), c.settings);
        // Non-default margins and a hidden edge dimension before each load show that an unreadable
        // settings file resets them to the defaults.
        document.setMargins(3, 4);
        edgeDimensions = false;
        EXPECT_TRUE(commands->LoadDocument(file)) << c.name;
        EXPECT_EQ(document.leftMargin(), 20) << c.name;
        EXPECT_EQ(document.bottomMargin(), 20) << c.name;
        EXPECT_TRUE(edgeDimensions) << c.name;
    }
    // An unreadable settings file is not reported as an error; the load succeeds with defaults.
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DocumentCommandsTest, NeuStartsAWindowWithoutAName)
{
    ASSERT_TRUE(commands->LoadDocument(writeSet("Haus.Fnt", kDescription, kSymbols, kDimensionLines)));
    // Haus.Fnt is kept to prove later that Speichern after Neu never writes over the previous
    // document's file.
    const QByteArray before = ReadBytes(path("Haus.Fnt"));
    edgeDimensions = false;
    document.setSelection(2, 2);
    commands->Neu1Click();
    EXPECT_EQ(document.Memo1(), QStringLiteral("1000,500,1,1000,1,500,F;"));
    EXPECT_TRUE(document.Memo2().isEmpty());
    EXPECT_TRUE(document.Memo3().isEmpty());
    EXPECT_TRUE(document.documentName().isEmpty());
    EXPECT_TRUE(edgeDimensions);
    // Neu calls the switchToWindowMode hook once.
    EXPECT_EQ(windowMode, 1);
    EXPECT_EQ(document.SelectedRow(), 1);

    // "&Speichern" asks for a name instead of writing over Haus.Fnt.
    EXPECT_FALSE(commands->Speichern1Click());
    EXPECT_EQ(saveAsked, 1);
    EXPECT_EQ(ReadBytes(path("Haus.Fnt")), before);

    saveName = path("Neu.Fnt");
    // With a name given, Speichern saves there and adopts that name for the document.
    EXPECT_TRUE(commands->Speichern1Click());
    EXPECT_EQ(document.documentName(), saveName);
    EXPECT_EQ(ReadBytes(saveName), QByteArray("1000,500,1,1000,1,500,F;"));
    // From now on the name is known.
    EXPECT_TRUE(commands->Speichern1Click());
    // The count stays at 2: the second Speichern used the known name without asking again.
    EXPECT_EQ(saveAsked, 2);
}

TEST_F(DocumentCommandsTest, SavingAPictureKeepsTheDocumentName)
{
    saveName = path("Bild.bmp");
    // A .bmp target writes the screen picture only. The document keeps no name from it and gets no
    // companions.
    EXPECT_TRUE(commands->Speichernunter1Click());
    EXPECT_TRUE(ReadBytes(saveName).startsWith("BM"));
    EXPECT_TRUE(document.documentName().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("Bild.fn2")));
}

// A name is the system's bytes: a document whose name is not UTF-8 opens
// with its companions and is saved under exactly its own names, whatever
// the locale (the test runs under LC_ALL=C and C.UTF-8 as well).
TEST_F(DocumentCommandsTest, ANameThatIsNotUtf8OpensAndSavesUnderItsOwnBytes)
{
    // The folder name is built from bytes, not from a QString, so its bytes reach the file system
    // unchanged under any locale.
    const QByteArray bytesOfFolder = FileNameBytes(folder.path()) + "/\xe4rger/";
    ASSERT_TRUE(MakeFolderPath(FileNameFromBytes(bytesOfFolder)));
    // Each file is written under a name made from bytes, so the test controls exactly what the
    // file system holds.
    const auto put = [&](const char* name, const QByteArray& bytes) {
        WriteFileAtomically(FileNameFromBytes(bytesOfFolder + name), bytes);
    };
    struct Case {
        const char* document;
        const char* symbols;
        const char* dimensionLines;
        const char* settings;
    };
    // Each row's companions differ from the document only in the last extension. The second row
    // has an extra dot before it, so only the final extension may be replaced.
    const Case cases[] = {
        { "\xd6ut.Fnt", "\xd6ut.fn2", "\xd6ut.fn3", "\xd6ut.fn4" },
        { "Gr\xfc\xdf" "e.\xd6.Fnt", "Gr\xfc\xdf" "e.\xd6.fn2", "Gr\xfc\xdf" "e.\xd6.fn3", "Gr\xfc\xdf" "e.\xd6.fn4" },
        { "\xef\xbf\xbd.Fnt", "\xef\xbf\xbd.fn2", "\xef\xbf\xbd.fn3", "\xef\xbf\xbd.fn4" },
    };
    for (const Case& c : cases) {
        put(c.document, kDescription);
        put(c.symbols, kSymbols);
        put(c.dimensionLines, kDimensionLines);
        put(c.settings, "[Settings]\r\nRandlinks=7\r\nRandunten=9\r\nBemassung=0\r\n");
        openName = FileNameFromBytes(bytesOfFolder + c.document);
        // Laden goes through the open dialog hook, which returns the byte-built name.
        commands->Laden1Click();
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        // The loaded name is compared as bytes, so any change of encoding on the way would show.
        EXPECT_EQ(FileNameBytes(document.documentName()), bytesOfFolder + c.document);
        EXPECT_EQ(document.Memo2().toLatin1(), kSymbols) << c.document;
        EXPECT_EQ(document.Memo3().toLatin1(), kDimensionLines) << c.document;
        EXPECT_EQ(document.leftMargin(), 7) << c.document;
        EXPECT_FALSE(edgeDimensions) << c.document;

        document.setMargins(3, 4);
        // New contents and margins 3,4 make each rewritten file distinguishable from what was put
        // there before the load.
        document.loadTexts(QStringLiteral("800,600,1,800,1,600,F;"), QStringLiteral("B:a.bmp,1,1,10,0,1;"),
            QStringLiteral("M:1,1,2,2,3,0;"), EditorDocument::KeepDescription::No);
        // Speichern uses the loaded name, so every file must be written back under the same bytes.
        ASSERT_TRUE(commands->Speichern1Click()) << errors.join('\n').toStdString();
        EXPECT_EQ(ReadFileBytes(FileNameFromBytes(bytesOfFolder + c.document)), "800,600,1,800,1,600,F;");
        EXPECT_EQ(ReadFileBytes(FileNameFromBytes(bytesOfFolder + c.symbols)), "B:a.bmp,1,1,10,0,1;");
        EXPECT_EQ(ReadFileBytes(FileNameFromBytes(bytesOfFolder + c.dimensionLines)), "M:1,1,2,2,3,0;");
        // 3 is the left margin set above, written through the settings file under its byte name.
        EXPECT_EQ(ReadDocumentSettings(FileNameFromBytes(bytesOfFolder + c.settings)).Randlinks, 3);
    }
    // Nothing was written under any other name.
    QList<QByteArray> written;
    // Sorted byte names must equal exactly the four names per case, so no file went to a
    // differently encoded name.
    for (const QString& name : NamesInFolder(FileNameFromBytes(bytesOfFolder)))
        written << FileNameBytes(name);
    QList<QByteArray> expected;
    for (const Case& c : cases)
        expected << c.document << c.symbols << c.dimensionLines << c.settings;
    std::sort(written.begin(), written.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
    // Qt's own removal of the test's folder would not find these names.
    std::filesystem::remove_all(bytesOfFolder.toStdString());
}

TEST_F(DocumentCommandsTest, AFailedSaveKeepsTheDescriptionAndReports)
{
    // The companions hold "alt2" and "alt3" and the settings only set Randlinks, so any overwrite
    // would be visible.
    const QString file = writeSet("Haus.Fnt", "800,600,1,800,1,600,F;", "alt2", "alt3", "[Settings]\r\nRandlinks=5\r\n");
    // A folder named Block.fn3 blocks the dimension list of Block.Fnt, which makes the first
    // case's save fail.
    QDir().mkpath(path("Block.fn3"));
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* target;
    };
    const Case cases[] = {
        { "folder in place of the dimension line list", [] {}, "Block.Fnt" },
        { "settings file too large to keep its lines",
            [this] {
                // The second case makes the existing Haus.fn4 larger than kMaxReadFileBytes and
                // expects the save of Haus.Fnt to fail.
                QFile f(path("Haus.fn4"));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                ASSERT_TRUE(f.resize(kMaxReadFileBytes + 1));
            },
            "Haus.Fnt" },
    };
    // Loading marks the document modified. A failed save must leave it that way.
    document.loadTexts(QString::fromLatin1(kDescription), QString::fromLatin1(kSymbols), {},
        EditorDocument::KeepDescription::No);
    for (const Case& c : cases) {
        errors.clear();
        c.spoil();
        // Block.Fnt is rewritten with "alt" each time, so its unchanged bytes can be checked after
        // the failed save.
        WriteBytes(path("Block.Fnt"), "alt");
        const QString target = path(c.target);
        const QByteArray description = ReadBytes(target);
        const QByteArray symbols = ReadBytes(CompanionName(target, QStringLiteral("fn2")));
        EXPECT_FALSE(commands->SaveDocument(target)) << c.name;
        EXPECT_EQ(errors.size(), 1) << c.name;
        // The description is written after the companions, so a failure in a companion leaves the
        // old description in place.
        EXPECT_EQ(ReadBytes(target), description) << c.name << ": the description is written last";
        EXPECT_EQ(ReadBytes(CompanionName(target, QStringLiteral("fn2"))), symbols) << c.name;
        EXPECT_TRUE(document.isModified()) << c.name;
    }
    // Haus.Fnt still has its original length after both failed saves.
    EXPECT_EQ(QFileInfo(file).size(), qint64(strlen("800,600,1,800,1,600,F;")));
}

TEST_F(DocumentCommandsTest, StandardWindowsComeFromTheProgramFolder)
{
    // The menu label is the name up to its first dot ("Eck") and the item data is the file name.
    // This window has st3 and st4 companions but no st2.
    WriteBytes(programFolder() + "Eck.fenster.std", "1200,800,1,1200,1,800,L,F");
    WriteBytes(programFolder() + "Eck.fenster.st3", "M:0,0,800,0,50,0;");
    WriteBytes(programFolder() + "Eck.fenster.st4", "[Settings]\r\nBemassung=0\r\n");
    // The uppercase ".STD" is also recognised as a standard window.
    WriteBytes(programFolder() + "Zweiter.STD", "900,900,1,900,1,900,F;");
    QMenu menu;
    // The "alt" action must be gone afterwards: building the menu replaces its items.
    menu.addAction(QStringLiteral("alt"));
    commands->BuildStandardWindowMenu(menu);
    QStringList items;
    for (const QAction* item : menu.actions())
        items << item->text() + QLatin1Char('=') + item->data().toString();
    EXPECT_EQ(items, (QStringList { "Eck=Eck.fenster.std", "Zweiter=Zweiter.STD" }));

    document.loadTexts(QString::fromLatin1(kDescription), QString::fromLatin1(kSymbols), QStringLiteral("M:alt;"),
        EditorDocument::KeepDescription::No);
    document.setDocumentName(QStringLiteral("/d/Haus.Fnt"));

    // A refusal here must load nothing, and its question wording is recorded.
    confirmAnswer = false;
    menu.actions().at(0)->trigger();
    EXPECT_EQ(questions, QStringList { QString::fromUtf8("Möchten Sie das Standardfenster laden?") });
    EXPECT_EQ(document.model().width(), 2000) << "not confirmed: nothing loaded";

    confirmAnswer = true;
    // Discard answers the unsaved-changes question, so the confirmed load can go on.
    unsavedAnswer = DocumentCommands::UnsavedAnswer::Discard;
    menu.actions().at(0)->trigger();
    // The description text is kept as stored, even without its final semicolon, while the model is
    // still built from it (width 800).
    EXPECT_EQ(document.Memo1(), QStringLiteral("1200,800,1,1200,1,800,L,F")) << "the text stays as loaded";
    EXPECT_EQ(document.model().width(), 800);
    // There is no st2 file, so the symbol list stays as it was, and the document's own name is
    // kept.
    EXPECT_EQ(document.Memo2().toLatin1(), kSymbols) << "a list without its file stays";
    EXPECT_EQ(document.Memo3(), QStringLiteral("M:0,0,800,0,50,0;"));
    EXPECT_FALSE(edgeDimensions);
    EXPECT_EQ(document.documentName(), QStringLiteral("/d/Haus.Fnt"));
    EXPECT_TRUE(errors.isEmpty());

    // Saving a standard window into the program folder announces a new menu.
    QSignalSpy menuChanges(commands.get(), &DocumentCommands::standardWindowsChanged);
    // Saving into the program folder emits standardWindowsChanged, and a rebuilt menu then lists
    // the third window.
    ASSERT_TRUE(commands->SaveDocument(programFolder() + "Dritter.std"));
    EXPECT_EQ(menuChanges.size(), 1);
    commands->BuildStandardWindowMenu(menu);
    EXPECT_EQ(menu.actions().size(), 3);
}

TEST_F(DocumentCommandsTest, TheUsersStandardWindowsAreSavedInTheirFolderAndWinByName)
{
    const QString user = folder.filePath(QStringLiteral("user")) + QLatin1Char('/');
    // The user folder does not exist yet; saving creates it.
    commands->setUserFolder(user);
    WriteBytes(programFolder() + "Eck.std", "1200,800,1,1200,1,800,L,F;");
    WriteBytes(programFolder() + "Tuer.std", "2000,1000,1,2000,1,1000,F;");
    QMenu menu;
    const auto listed = [&menu] {
        QStringList items;
        for (const QAction* item : menu.actions())
            items << item->text() + QLatin1Char('=') + item->data().toString();
        return items;
    };

    // Chosen in another folder: the standard window goes to the user's
    // folder (made on the way), which becomes the document name, and the
    // menu is told.
    document.loadTexts(QString::fromLatin1(kDescription), QString::fromLatin1(kSymbols),
        QString::fromLatin1(kDimensionLines), EditorDocument::KeepDescription::No);
    QSignalSpy menuChanges(commands.get(), &DocumentCommands::standardWindowsChanged);
    // A standard window chosen in another folder is saved into the user folder instead, under the
    // same file name.
    saveName = path("elsewhere/Mein.std");
    ASSERT_TRUE(commands->Speichernunter1Click());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(menuChanges.size(), 1);
    EXPECT_EQ(document.documentName(), user + "Mein.std");
    EXPECT_EQ(ReadBytes(user + "Mein.std"), document.Memo1().toLatin1());
    EXPECT_EQ(ReadBytes(user + "Mein.st2"), kSymbols);
    EXPECT_TRUE(QFileInfo::exists(user + "Mein.st4"));
    EXPECT_FALSE(QFileInfo::exists(path("elsewhere/Mein.std")));
    commands->BuildStandardWindowMenu(menu);
    // The menu merges both folders, one entry per file name, sorted by name.
    EXPECT_EQ(listed(), (QStringList { "Eck=Eck.std", "Mein=Mein.std", "Tuer=Tuer.std" }));

    // A window of the program's name, saved by the user, takes its place in
    // the menu and is the one loaded; the program's file stays untouched.
    document.loadTexts(QStringLiteral("900,700,1,900,1,700,R,F;"), QString(), QString(),
        EditorDocument::KeepDescription::No);
    // A save to the program folder under the name of a program window goes to the user folder. The
    // program's own file keeps its bytes.
    ASSERT_TRUE(commands->SaveDocument(programFolder() + "Eck.std"));
    EXPECT_EQ(ReadBytes(programFolder() + "Eck.std"), QByteArray("1200,800,1,1200,1,800,L,F;"));
    commands->BuildStandardWindowMenu(menu);
    // Still three entries: the user's Eck.std replaces the program's in the menu rather than
    // adding a second one.
    EXPECT_EQ(listed(), (QStringList { "Eck=Eck.std", "Mein=Mein.std", "Tuer=Tuer.std" }));
    document.loadTexts(QString::fromLatin1(kDescription), QString(), QString(), EditorDocument::KeepDescription::No);
    // The changed window may go each time a standard window replaces it.
    unsavedAnswer = DocumentCommands::UnsavedAnswer::Discard;
    // The first entry (Eck) loads the user's version; Discard lets each replacement go ahead.
    menu.actions().at(0)->trigger();
    EXPECT_EQ(document.Memo1(), QStringLiteral("900,700,1,900,1,700,R,F;"));
    menu.actions().at(2)->trigger();
    EXPECT_EQ(document.Memo1(), QStringLiteral("2000,1000,1,2000,1,1000,F;")) << "the program's own still loads";
    // Loading by file name also prefers the user folder over the program folder.
    commands->LoadStandardWindow(QStringLiteral("Eck.std"));
    EXPECT_EQ(document.Memo1(), QStringLiteral("900,700,1,900,1,700,R,F;")) << "by name, too, the user's wins";

    // A document is saved where it was chosen.
    EXPECT_EQ(commands->SavePath(path("elsewhere/Haus.Fnt")), path("elsewhere/Haus.Fnt"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DocumentCommandsTest, ClosingAsksOnlyAboutUnsavedChanges)
{
    using Answer = DocumentCommands::UnsavedAnswer;
    struct Case {
        const char* name;
        bool modified;
        Answer answer;
        const char* saveAs; // what the save dialog gives; empty: cancelled
        bool mayClose;
        bool asked;
        bool saved;
    };
    // Only a modified document is asked about. Cancel keeps it open, and Save closes only if the
    // save dialog gives a name.
    const Case cases[] = {
        { "nothing changed", false, Answer::Cancel, "", true, false, false },
        { "discard", true, Answer::Discard, "", true, true, false },
        { "cancel", true, Answer::Cancel, "", false, true, false },
        { "save under a name", true, Answer::Save, "Gesichert.Fnt", true, true, true },
        { "save, dialog cancelled", true, Answer::Save, "", false, true, false },
    };
    for (const Case& c : cases) {
        // Neu gives a fresh document; setting Memo2 afterwards makes it modified when the case
        // needs that.
        commands->Neu1Click();
        if (c.modified)
            document.setMemo2(QStringLiteral("B:x.bmp,1,1,1,0,1;"));
        unsavedAsked = 0;
        unsavedAnswer = c.answer;
        // An empty saveAs turns into an empty name, so the save dialog counts as cancelled.
        saveName = *c.saveAs ? path(c.saveAs) : QString();
        // Removing the file first means its existence afterwards shows a save made in this case.
        QFile::remove(path("Gesichert.Fnt"));
        EXPECT_EQ(commands->mayClose(), c.mayClose) << c.name;
        EXPECT_EQ(unsavedAsked, c.asked ? 1 : 0) << c.name;
        EXPECT_EQ(QFileInfo::exists(path("Gesichert.Fnt")), c.saved) << c.name;
    }
}

} // namespace

namespace {

// A changed document is never replaced without the question; each answer
// does what it says, and what replaces the document starts a new history.
TEST_F(DocumentCommandsTest, ReplacingAChangedDocumentAsksFirstAndStartsANewHistory)
{
    // A holds kDescription and B a different window, so the loaded text shows which document the
    // editor holds.
    const QString a = writeSet("A.Fnt", kDescription, nullptr, nullptr);
    const QString b = writeSet("B.Fnt", "1000,1000,1,1000,1,1000,L,F;", nullptr, nullptr);
    const QByteArray bBytes = ReadBytes(b);
    using Answer = DocumentCommands::UnsavedAnswer;
    struct Case {
        const char* name;
        std::function<void(DocumentCommandsTest&)> replace;
    };
    // The three ways of replacing the document must all ask the same unsaved-changes question.
    const Case replacements[] = {
        { "Laden", [&b](DocumentCommandsTest& t) { t.openName = b; t.commands->Laden1Click(); } },
        { "a dropped document", [&b](DocumentCommandsTest& t) { t.commands->OpenDocument(b); } },
        { "Neu", [](DocumentCommandsTest& t) { t.commands->Neu1Click(); } },
    };
    for (const Case& c : replacements) {
        for (const Answer answer : { Answer::Cancel, Answer::Discard, Answer::Save }) {
            SCOPED_TRACE(std::string(c.name) + " answered " + std::to_string(int(answer)));
            // A's bytes are restored each round, because the Save answer in the round before wrote
            // the changed text into A.
            WriteBytes(a, kDescription);
            // Discard lets the reopening of A go through, even if a document from the round before
            // is still modified.
            unsavedAnswer = Answer::Discard;
            ASSERT_TRUE(commands->OpenDocument(a));
            // Changing the first row's height and updating makes the document modified and gives
            // it an undo step.
            document.model().FirstRow()->setHeight(1500);
            document.UpdateAll();
            const QString changed = document.Memo1();
            ASSERT_TRUE(document.isModified());
            unsavedAsked = 0;
            unsavedAnswer = answer;
            c.replace(*this);
            EXPECT_EQ(unsavedAsked, 1);
            if (answer == Answer::Cancel) {
                EXPECT_EQ(document.Memo1(), changed);
                EXPECT_EQ(document.documentName(), a);
                EXPECT_TRUE(document.isModified());
                EXPECT_TRUE(document.canUndo());
                continue;
            }
            // Save writes the changed text into A before replacing it; Discard leaves A's original
            // bytes.
            EXPECT_EQ(ReadBytes(a), answer == Answer::Save ? changed.toLatin1() : kDescription);
            EXPECT_NE(document.Memo1(), changed);
            // Undo never brings the other document back under this name.
            EXPECT_FALSE(document.canUndo());
            EXPECT_FALSE(document.isModified());
            document.undo();
            EXPECT_NE(document.Memo1(), changed);
            // No answer ever writes to B.
            EXPECT_EQ(ReadBytes(b), bBytes);
        }
    }
}

TEST_F(DocumentCommandsTest, AFailedSaveKeepsTheChangedDocument)
{
    const QString a = writeSet("A.Fnt", kDescription, nullptr, nullptr);
    const QString b = writeSet("B.Fnt", "1000,1000,1,1000,1,1000,L,F;", nullptr, nullptr);
    ASSERT_TRUE(commands->OpenDocument(a));
    document.model().FirstRow()->setHeight(1500);
    document.UpdateAll();
    const QString changed = document.Memo1();
    // The document's file now lies in a folder that is gone.
    document.setDocumentName(path("gone/A.Fnt"));
    unsavedAnswer = DocumentCommands::UnsavedAnswer::Save;
    // A failed save stops the replacement: one error is reported, and the changed document stays
    // loaded and modified.
    EXPECT_FALSE(commands->OpenDocument(b));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(document.Memo1(), changed);
    EXPECT_TRUE(document.isModified());
}

TEST_F(DocumentCommandsTest, AStandardWindowAsksAndIsNotWhatTheDocumentsFileHolds)
{
    WriteBytes(programFolder() + QStringLiteral("Eck.std"), "1200,800,1,1200,1,800,L,F,K;");
    const QString a = writeSet("A.Fnt", kDescription, nullptr, nullptr);
    ASSERT_TRUE(commands->OpenDocument(a));
    document.model().FirstRow()->setHeight(1500);
    document.UpdateAll();
    unsavedAnswer = DocumentCommands::UnsavedAnswer::Discard;
    // A standard window asks about unsaved changes like any other replacement.
    commands->LoadStandardWindow(QStringLiteral("Eck.std"));
    EXPECT_EQ(unsavedAsked, 1);
    EXPECT_EQ(document.Memo1(), QStringLiteral("1200,800,1,1200,1,800,L,F,K;"));
    EXPECT_FALSE(document.canUndo());
    // The name A.Fnt stays but its file does not hold the standard window, so the document counts
    // as modified, with no history to undo.
    EXPECT_TRUE(document.isModified()) << "A.Fnt does not hold the standard window";
}

} // namespace
