/*
 * Tests the process-wide translator behind TranslateText and TranslateFormat against language
 * files in the fixture's folder. It covers the lookup and column alignment of translations, the
 * collecting of unknown texts and their single write at the end of a run, the choice between
 * collected and shipped files, encodings, and files that are missing, oversized, pipes or folders.
 * Tests write files with writeFile, translate, end the run with restart or EndTranslation, and
 * read the result back with readFile. Translator() and EnsureTranslator() reach the shared
 * instance, which is why several tests reset the folder or end the run before and after.
 */
#include "LanguageFolder.h"

#include <QFileInfo>

#include <sys/stat.h>


namespace fenster {
namespace {

using TranslatorTest = LanguageFolderTest;

// What TranslateText shows for a text, given one language file.
TEST_F(TranslatorTest, LooksUpAndAlignsTexts)
{
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* shown;
    };
    // Worked numbers: "Linker Rand [mm]" has 16 characters, so "Left margin" (11) is padded to 16
    // before the colon. "Widths" is padded to the 14 of "Anzahl Breiten". The & does not count:
    // "File" is padded to the 5 of "Datei" and then marked. A longer translation is never cut.
    const Case cases[] = {
        {"colon keeps its column", "Linker Rand [mm]~Left margin\r\n", "Linker Rand [mm]:",
            "Left margin     :"},
        {"16 characters reach the colon", "Linker Rand [mm]~Left margin edge\r\n", "Linker Rand [mm]:",
            "Left margin edge:"},
        {"longer translation gets the colon appended", "Linker Rand [mm]~Left margin of drawing\r\n",
            "Linker Rand [mm]:", "Left margin of drawing:"},
        {"colon before trailing blanks", "Rand~Margin\r\n", "Rand:   ", "Margin: "},
        {"filled to the source length", "Anzahl Breiten~Widths\r\n", "Anzahl Breiten", "Widths        "},
        {"accelerator as #38", "#38Datei~#38File\r\n", "&Datei", "&File "},
        {"untranslated entry shows the text", "Fenster #38drucken~\r\n", "Fenster &drucken",
            "Fenster &drucken"},
        {"lookup is case-sensitive", "Datei~File\r\n", "datei", "datei"},
        {"unknown text comes back", "Datei~File\r\n", "Abc :  ", "Abc :  "},
        {"line break in both parts", "Zeile1#13Zeile2~Line1#13Line2\r\n", "Zeile1\r\nZeile2",
            "Line1\rLine2  "},
        {"colon alone matches a line without ~", "Hallo\r\n", ":", "Hallo:"},
        {"file accelerator on both sides", "&Speichern~&Save\r\n", "Speichern", "&Save     "},
        {"file accelerator taken from the same column", "&Datei~File\r\n", "Datei", "&File "},
        // The key is upper-cased and placed on its first exact-case occurrence,
        // at the start when there is none.
        {"translation key placed by its upper case", "Drucken~Pri&nt\r\n", "Drucken", "&Print  "},
        {"translation key on its character", "Drucken~&Print\r\n", "Drucken", "&Print  "},
        {"further ~ never reach the screen", "Ende~En~de\r\n", "Ende", "Ende"},
        {"blanks only give nothing", "", "   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // restart runs before each case so that it reads its own file fresh.
        restart();
        writeFile(QStringLiteral("0407.lng"), QByteArray(c.file));
        EXPECT_EQ(TranslateText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown));
    }
}

TEST_F(TranslatorTest, UnknownTextsAreAppendedInOrderOfFirstUse)
{
    writeFile(QStringLiteral("0407.lng"), QByteArray());
    // The repeated "&Datei" is collected once, the blank text not at all, "datei" separately
    // because lookup is case-sensitive, the colon is dropped, & becomes #38 and the line break
    // becomes #13.
    for (const char* text : {"&Datei", "Linker Rand [mm]:", "&Datei", "Zeile1\r\nZeile2", "   ", "datei"})
        TranslateText(QString::fromUtf8(text));
    // The texts are collected during the run and written once, at its end.
    EXPECT_EQ(readFile(QStringLiteral("0407.lng")), QByteArray());
    ASSERT_NE(Translator(), nullptr);
    EXPECT_TRUE(Translator()->hasUnsavedTexts());
    restart();
    EXPECT_EQ(readFile(QStringLiteral("0407.lng")),
        QByteArray("#38Datei~\r\nLinker Rand [mm]~\r\nZeile1#13Zeile2~\r\ndatei~\r\n"));
    // The collected entry has an empty translation, so the text is shown unchanged.
    EXPECT_EQ(TranslateText(QStringLiteral("&Datei")), QStringLiteral("&Datei"));
}

// A start collects dozens of texts; the file is written once for all of
// them, not once for each, and what was collected is never lost: neither at
// the end of the run nor when the translator turns to another file.
TEST_F(TranslatorTest, CollectedTextsAreWrittenOnceAndNeverLost)
{
    writeFile(QStringLiteral("0407.lng"), QByteArray("Datei~File\r\n"));
    for (int i = 0; i < 50; ++i)
        TranslateText(QStringLiteral("Text %1").arg(i));
    EXPECT_EQ(readFile(QStringLiteral("0407.lng")), QByteArray("Datei~File\r\n")) << "nothing written yet";
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("0407.lng")});
    // The translator turns to another file: the collected texts go to the old one first.
    writeFile(QStringLiteral("0409.lng"), QByteArray("Datei~Archive\r\n"));
    ASSERT_NE(Translator(), nullptr);
    Translator()->SetLanguageFile(path(QStringLiteral("0409.lng")));
    const QList<QByteArray> lines = readFile(QStringLiteral("0407.lng")).split('\n');
    // 52 pieces: the old line, the 50 collected texts, and the empty piece after the last line
    // break; lines[50] is "Text 49".
    ASSERT_EQ(lines.size(), 52);
    EXPECT_EQ(lines[0], QByteArray("Datei~File\r"));
    EXPECT_EQ(lines[50], QByteArray("Text 49~\r"));
    EXPECT_FALSE(Translator()->hasUnsavedTexts());
    // "Archive" is longer than "Datei", so it gets no padding.
    EXPECT_EQ(TranslateText(QStringLiteral("Datei")), QStringLiteral("Archive"));
    TranslateText(QStringLiteral("Neu"));
    EXPECT_EQ(readFile(QStringLiteral("0409.lng")), QByteArray("Datei~Archive\r\n"));
    EndTranslation();
    // "Neu", collected while 0409 was in use, goes to 0409 only when the run ends.
    EXPECT_EQ(readFile(QStringLiteral("0409.lng")), QByteArray("Datei~Archive\r\nNeu~\r\n"));
}

// A run that collects nothing and would write the file back as it was
// leaves it alone; one that collects a text replaces it once.
TEST_F(TranslatorTest, AnUnchangedFileIsNotWrittenAgain)
{
    // The inode shows whether the file was replaced by a new one or left in place.
    const auto inode = [this] {
        struct stat info {};
        return ::stat(QFile::encodeName(path(QStringLiteral("0407.lng"))).constData(), &info) == 0 ? info.st_ino
                                                                                                 : ino_t(0);
    };
    const QByteArray content("Datei~File\r\n#38Neu~\r\n");
    writeFile(QStringLiteral("0407.lng"), content);
    const ino_t before = inode();
    EXPECT_EQ(TranslateText(QStringLiteral("Datei")), QStringLiteral("File "));
    // "#38Neu~" is already in the file, so "&Neu" counts as known and nothing is collected.
    EXPECT_EQ(TranslateText(QStringLiteral("&Neu")), QStringLiteral("&Neu"));
    restart();
    EXPECT_EQ(readFile(QStringLiteral("0407.lng")), content);
    EXPECT_EQ(inode(), before) << "not replaced";
    TranslateText(QStringLiteral("Ende"));
    restart();
    EXPECT_EQ(readFile(QStringLiteral("0407.lng")), content + "Ende~\r\n");
    EXPECT_NE(inode(), before) << "replaced once, atomically";
}

TEST_F(TranslatorTest, RewriteDropsLinesWithoutTildeAndKeepsTheRest)
{
    writeFile(QStringLiteral("0407.lng"),
        QByteArray("Kommentar ohne Trenner\r\nDatei~File\r\n\r\n&Datei~&File\r\nFenster~\r\n"));
    TranslateText(QStringLiteral("Neu"));
    restart();
    EXPECT_EQ(readFile(QStringLiteral("0407.lng")),
        QByteArray("Datei~File\r\n&Datei~&File\r\nFenster~\r\nNeu~\r\n"));
}

TEST_F(TranslatorTest, MissingLanguageFileFallsBackToDefaultCreatedEmpty)
{
    // No 0415.lng exists, so default.lng is used and receives the collected text, while 0415.lng
    // is never created.
    SetLanguageName(QStringLiteral("0415"));
    EXPECT_EQ(TranslateText(QStringLiteral("Sprache")), QStringLiteral("Sprache"));
    ASSERT_NE(Translator(), nullptr);
    EXPECT_EQ(Translator()->Datei(), path(QStringLiteral("default.lng")));
    EndTranslation();
    EXPECT_EQ(readFile(QStringLiteral("default.lng")), QByteArray("Sprache~\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("0415.lng")), QByteArray("<missing>"));
}

// An installed program reads its shipped language files from the program
// folder and collects into the user's data folder: which file is read,
// where the collected text goes, and that the shipped file stays as it was.
TEST_F(TranslatorTest, CollectedFilesWinAndShippedFilesAreNeverWritten)
{
    struct Case {
        const char* name;
        const char* collected0407; // nullptr: no such file
        const char* collectedDefault;
        const char* shipped0407;
        const char* shippedDefault;
        const char* readFrom; // "collect/..." or "shipped/..."
        const char* shown; // TranslateText("Datei")
        const char* collectedAfter; // the written file in collect/, after "Neu" was collected
    };
    // The order the cases show: the collected file for the language, then the shipped one, then a
    // collected default, then a shipped default, and finally a new empty default. Writes always go
    // to collect/ under the file name that was read.
    const Case cases[] = {
        {"the shipped file is read and copied on the first collected text", nullptr, nullptr, "Datei~File\r\n",
            nullptr, "shipped/0407.lng", "File ", "Datei~File\r\nNeu~\r\n"},
        {"a collected file wins over the shipped one", "Datei~Fichier\r\n", nullptr, "Datei~File\r\n", nullptr,
            "collect/0407.lng", "Fichier", "Datei~Fichier\r\nNeu~\r\n"},
        {"the language's own name comes before a collected default", nullptr, "Datei~Standard\r\n",
            "Datei~File\r\n", nullptr, "shipped/0407.lng", "File ", "Datei~File\r\nNeu~\r\n"},
        {"a shipped default is copied as default.lng", nullptr, nullptr, nullptr, "Datei~Default\r\n",
            "shipped/default.lng", "Default", "Datei~Default\r\nNeu~\r\n"},
        {"no file anywhere: an empty default is made in the collect folder", nullptr, nullptr, nullptr, nullptr,
            "collect/default.lng", "Datei", "Datei~\r\nNeu~\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ending the run first drops the translator left by the previous case.
        EndTranslation();
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QDir dir(root.path());
        ASSERT_TRUE(dir.mkpath(QStringLiteral("collect")) && dir.mkpath(QStringLiteral("shipped")));
        const auto put = [&dir](const char* name, const char* bytes) {
            if (!bytes)
                return;
            QFile file(dir.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        const auto bytesOf = [&dir](const QString& name) {
            QFile file(dir.filePath(name));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
        };
        put("collect/0407.lng", c.collected0407);
        put("collect/default.lng", c.collectedDefault);
        put("shipped/0407.lng", c.shipped0407);
        put("shipped/default.lng", c.shippedDefault);
        SetLanguageFolder(dir.filePath(QStringLiteral("collect")), dir.filePath(QStringLiteral("shipped")));
        SetLanguageName(QStringLiteral("0407"));

        EXPECT_EQ(TranslateText(QStringLiteral("Datei")), QString::fromUtf8(c.shown));
        ASSERT_NE(Translator(), nullptr);
        const QString readFrom = QString::fromUtf8(c.readFrom);
        const QString written = QStringLiteral("collect/") + QFileInfo(readFrom).fileName();
        EXPECT_EQ(Translator()->Datei(), dir.filePath(readFrom));
        EXPECT_EQ(Translator()->saveFile(), dir.filePath(written));
        TranslateText(QStringLiteral("Neu"));
        // Saving here writes the collected text now instead of at the end of the run.
        Translator()->SaveLanguageFile();
        EXPECT_EQ(bytesOf(written), QByteArray(c.collectedAfter));
        // The shipped files are as they were, and the copy is the language
        // file from now on.
        EXPECT_EQ(bytesOf(QStringLiteral("shipped/0407.lng")), QByteArray(c.shipped0407 ? c.shipped0407 : "<missing>"));
        EXPECT_EQ(bytesOf(QStringLiteral("shipped/default.lng")),
            QByteArray(c.shippedDefault ? c.shippedDefault : "<missing>"));
        // After the save, the language file is the copy in collect/, which is also what the next
        // run must choose.
        EXPECT_EQ(Translator()->Datei(), dir.filePath(written));
        EndTranslation();
        SetLanguageName(QStringLiteral("0407"));
        TranslateText(QStringLiteral("Datei"));
        ASSERT_NE(Translator(), nullptr);
        EXPECT_EQ(Translator()->Datei(), dir.filePath(written)) << "the next run reads the collected file";
        EndTranslation();
    }
    // The fixture's single folder is set back so that later tests are not affected.
    SetLanguageFolder(m_folder.path());
}

TEST_F(TranslatorTest, LanguageNameDefaultsToTheOperatingSystemsCode)
{
    SetLanguageName(QString());
    writeFile(OsLanguageCode() + QStringLiteral(".lng"), QByteArray("Datei~File\r\n"));
    EXPECT_EQ(TranslateText(QStringLiteral("Datei")), QStringLiteral("File "));
}

TEST_F(TranslatorTest, LanguageNameThatLeavesTheFolderIsIgnored)
{
    QTemporaryDir outside;
    QFile elsewhere(QDir(outside.path()).filePath(QStringLiteral("evil.lng")));
    ASSERT_TRUE(elsewhere.open(QIODevice::WriteOnly));
    elsewhere.write("Datei~Pwned\r\n");
    elsewhere.close();
    // A relative name from the folder to a file outside it must be ignored, leaving the chosen
    // file inside the folder.
    SetLanguageName(QDir(m_folder.path()).relativeFilePath(QDir(outside.path()).filePath(QStringLiteral("evil"))));
    EXPECT_EQ(TranslateText(QStringLiteral("Datei")), QStringLiteral("Datei"));
    ASSERT_NE(Translator(), nullptr);
    EXPECT_TRUE(Translator()->Datei().startsWith(m_folder.path()));
}

TEST_F(TranslatorTest, Utf8FileWithMarkIsReadAndRewrittenAsWindows1252)
{
    writeFile(QStringLiteral("0407.lng"), QByteArray("\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F" "e~Size\r\n"));
    EXPECT_EQ(TranslateText(QStringLiteral("Größe")), QStringLiteral("Size "));
    // Nothing new yet: the file stays as it is until the end of the run.
    EXPECT_TRUE(readFile(QStringLiteral("0407.lng")).startsWith("\xEF\xBB\xBF"));
    restart();
    // The rewrite drops the UTF-8 mark and stores ö and ß as Windows-1252 bytes; because these
    // bytes differ from the file, it is rewritten although nothing was collected.
    EXPECT_EQ(readFile(QStringLiteral("0407.lng")), QByteArray("Gr\xF6\xDF" "e~Size\r\n"));
}

TEST_F(TranslatorTest, TranslationsOutsideWindows1252StayUtf8)
{
    // Polish letters have no Windows-1252 byte; writing "?" would destroy them.
    const QByteArray polish("\xEF\xBB\xBF" "Datei~Plik \xC5\x82\xC4\x85" "cz\r\n");
    writeFile(QStringLiteral("0407.lng"), polish);
    EXPECT_EQ(TranslateText(QStringLiteral("Datei")), QString::fromUtf8("Plik łącz"));
    TranslateText(QStringLiteral("Neu"));
    restart();
    // The file keeps its UTF-8 form with the mark, and only the collected line is added.
    EXPECT_EQ(readFile(QStringLiteral("0407.lng")), polish + "Neu~\r\n");
}

TEST_F(TranslatorTest, UnreadableFileIsNeverRewritten)
{
    // A file far beyond any language file counts as unreadable.
    {
        QFile file(path(QStringLiteral("0407.lng")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Datei~File\r\n");
        // At 17 MiB the file is treated as unreadable: texts stay untranslated and the end of the
        // run leaves it as it was.
        ASSERT_TRUE(file.resize(17 * 1024 * 1024));
    }
    EXPECT_EQ(TranslateText(QStringLiteral("Datei")), QStringLiteral("Datei"));
    EXPECT_EQ(TranslateText(QStringLiteral("Neu")), QStringLiteral("Neu"));
    EndTranslation();
    const QByteArray after = readFile(QStringLiteral("0407.lng"));
    EXPECT_EQ(after.size(), 17 * 1024 * 1024);
    EXPECT_TRUE(after.startsWith("Datei~File\r\n"));
}

TEST_F(TranslatorTest, EndOfRunWithoutLookupKeepsTheFile)
{
    const QByteArray content("Datei~File\r\nKommentar\r\n");
    writeFile(QStringLiteral("0407.lng"), content);
    // The translator is created without any lookup, so the end of the run must not rewrite the
    // file, not even to drop the line without "~".
    ASSERT_NE(EnsureTranslator(), nullptr);
    EndTranslation();
    EXPECT_EQ(readFile(QStringLiteral("0407.lng")), content);
}

TEST_F(TranslatorTest, RewriteLeavesNoTemporaryFiles)
{
    writeFile(QStringLiteral("0407.lng"), QByteArray("Datei~File\r\n"));
    TranslateText(QStringLiteral("Neu"));
    TranslateText(QStringLiteral("Neuer"));
    EndTranslation();
    // Two collected texts and one rewrite must leave only the language file in the folder.
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("0407.lng")});
}

TEST_F(TranslatorTest, DefaultFileThatCannotBeCreatedLeavesTranslationOff)
{
    SetLanguageFolder(path(QStringLiteral("no/such/folder")));
    // default.lng cannot be created in a missing folder, so the first call returns null, while
    // texts and formats still come back, merely filled in.
    EXPECT_EQ(EnsureTranslator(), nullptr);
    EXPECT_EQ(TranslateText(QStringLiteral("&Datei")), QStringLiteral("&Datei"));
    EXPECT_EQ(TranslateFormat(QStringLiteral("Höhe %d von %d"), {1, 2}), QStringLiteral("Höhe 1 von 2"));
    // The translator exists now, so selection is not tried again.
    EXPECT_NE(EnsureTranslator(), nullptr);
    ASSERT_NE(Translator(), nullptr);
    EXPECT_FALSE(Translator()->dotranslate());
}

TEST_F(TranslatorTest, FileDeletedDuringTheRunIsWarnedAboutOnce)
{
    writeFile(QStringLiteral("0407.lng"), QByteArray("Datei~File\r\n"));
    EXPECT_EQ(TranslateText(QStringLiteral("Datei")), QStringLiteral("File "));
    // The file disappears during the run; the next calls to SetLanguageFile must warn only once.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("0407.lng"))));

    // The translator shows nothing itself; it hands the warning to whoever
    // the user interface installed.
    QStringList warnings;
    SetMissingLanguageFileWarning([&warnings](const QString& message) { warnings << message; });
    TWTranslator* translator = Translator();
    translator->SetLanguageFile(path(QStringLiteral("0407.lng")));
    translator->SetLanguageFile(path(QStringLiteral("0407.lng")));
    // The handler is reset because its lambda refers to this test's local list.
    SetMissingLanguageFileWarning({});
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Übersetzungsdatei existiert nicht !")});
    EXPECT_TRUE(translator->warned());

    // Lookups are skipped while the file is missing; nothing recreates it.
    EXPECT_EQ(TranslateText(QStringLiteral("Datei")), QStringLiteral("Datei"));
    EXPECT_EQ(TranslateText(QStringLiteral("Neu")), QStringLiteral("Neu"));
    EXPECT_EQ(readFile(QStringLiteral("0407.lng")), QByteArray("<missing>"));

    // Once the file is back, lookups resume.
    writeFile(QStringLiteral("0407.lng"), QByteArray("Datei~Archive\r\n"));
    // With the file back, SetLanguageFile clears the warning and loads the new translation.
    translator->SetLanguageFile(path(QStringLiteral("0407.lng")));
    EXPECT_FALSE(translator->warned());
    EXPECT_EQ(TranslateText(QStringLiteral("Datei")), QStringLiteral("Archive"));
}

TEST_F(TranslatorTest, APipeOrAFolderNamedLikeTheLanguageFileIsNeverWaitedForNorRewritten)
{
    // Reading a pipe without a writer would wait forever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("0407.lng"))).constData(), 0600), 0);
    EXPECT_EQ(TranslateText(QStringLiteral("Datei")), QStringLiteral("Datei"));
    EndTranslation();
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("0407.lng"))).isFile());
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("0407.lng"))));

    // The translator fell back to a fresh "default.lng"; a folder in its place
    // leaves translation off.
    QFile::remove(path(QStringLiteral("default.lng")));
    // A folder named default.lng stops the fallback, so the text stays untranslated and the folder
    // is left in place.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("default.lng")));
    restart();
    SetLanguageName(QStringLiteral("0415"));
    EXPECT_EQ(TranslateText(QStringLiteral("Datei")), QStringLiteral("Datei"));
    EndTranslation();
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("default.lng"))).isDir());
}

TEST_F(TranslatorTest, PipeOrFolderInPlaceOfTheChosenFileIsUnreadableAtOnce)
{
    enum class Kind { Pipe, Folder };
    struct Case {
        const char* name;
        Kind kind;
    };
    const Case cases[] = {{"pipe", Kind::Pipe}, {"folder", Kind::Folder}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        const QString file = path(QStringLiteral("0407.lng"));
        writeFile(QStringLiteral("0407.lng"), QByteArray("Datei~File\r\n"));
        // Chosen, not yet read: a blank text is not looked up.
        ASSERT_EQ(TranslateText(QStringLiteral("   ")), QString());
        ASSERT_NE(Translator(), nullptr);
        ASSERT_EQ(Translator()->Datei(), file);
        QStringList warnings;
        SetMissingLanguageFileWarning([&warnings](const QString& message) { warnings << message; });
        ASSERT_TRUE(QFile::remove(file));
        if (c.kind == Kind::Pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir().mkdir(file));

        // An ordinary open of a pipe without writer waits forever; the
        // reading gives up at once, the texts stay German.
        EXPECT_EQ(TranslateText(QStringLiteral("Datei")), QStringLiteral("Datei"));
        EXPECT_EQ(TranslateText(QStringLiteral("Neu")), QStringLiteral("Neu"));
        // The first real lookup finds a pipe or a folder, gives up at once, warns once, and leaves
        // the translator unloaded.
        EXPECT_FALSE(Translator()->isLoaded());
        EXPECT_EQ(warnings, QStringList{QStringLiteral("Übersetzungsdatei existiert nicht !")});
        EndTranslation();
        SetMissingLanguageFileWarning({});
        // What was never read is never replaced, and nothing is left beside it.
        EXPECT_FALSE(QFileInfo(file).isFile());
        EXPECT_EQ(QFileInfo(file).isDir(), c.kind == Kind::Folder);
        EXPECT_EQ(folderEntries(), QStringList());
        if (c.kind == Kind::Folder)
            QDir().rmdir(file);
        else
            QFile::remove(file);
    }
}

TEST_F(TranslatorTest, TranslatedFormatIsUsedOnlyWithMatchingSpecifiers)
{
    // toLatin1 writes ö and ß as single bytes, which the reader takes as Windows-1252.
    writeFile(QStringLiteral("0407.lng"),
        QString::fromUtf8("Höhe %d von %d~Height %d of %d\r\n"
                          "Breite %d von %d~Width %s of %d\r\n"
                          "%d. Teilhöhe~%d. %d. height\r\n"
                          "%d. Teilbreite~Width %1:d\r\n"
                          "Fenstergröße: %d x %d mm~Window %1:d by %0:d mm\r\n")
            .toLatin1());
    struct Case {
        const char* format;
        FormatArgs arguments;
        const char* shown;
    };
    // A translated format is used only if its specifiers fit the arguments: %s for an integer, an
    // extra %d and a lone %1:d all fall back to the source. The indexed "%1:d by %0:d" swaps the
    // two arguments and is padded from 22 to the 24 characters of the source format.
    const Case cases[] = {
        {"Höhe %d von %d", {2, 3}, "Height 2 of 3"},
        {"Breite %d von %d", {2, 3}, "Breite 2 von 3"}, // %s for an integer
        {"%d. Teilhöhe", {4}, "4. Teilhöhe"}, // one argument more
        {"%d. Teilbreite", {4}, "4. Teilbreite"}, // another argument
        {"Fenstergröße: %d x %d mm", {1000, 800}, "Window 800 by 1000 mm  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslateFormat(QString::fromUtf8(c.format), c.arguments), QString::fromUtf8(c.shown))
            << c.format;
}

TEST_F(TranslatorTest, AcceleratorsOfTheFileAreGivenOutOnce)
{
    // The first "&" of a source without one in its translation takes the
    // translation's character in the same column, unless it is used.
    writeFile(QStringLiteral("0407.lng"),
        QByteArray("&Datei~File\r\n&Drucken~Print\r\n&Dokument~Papier\r\n"));
    // F in column 0 of "File" is free, P in "Print" as well; the P of "Papier" is already taken,
    // so Dokument gets none, leaving "Papier" padded to 8.
    EXPECT_EQ(TranslateText(QStringLiteral("Datei")), QStringLiteral("&File "));
    EXPECT_EQ(TranslateText(QStringLiteral("Drucken")), QStringLiteral("&Print  "));
    EXPECT_EQ(TranslateText(QStringLiteral("Dokument")), QStringLiteral("Papier  "));
    // Texts outside a form share the translator's own set of keys.
    EXPECT_TRUE(Translator()->looseAccelerators().contains(QLatin1Char('F')));
    EXPECT_TRUE(Translator()->looseAccelerators().contains(QLatin1Char('P')));
    EndTranslation();
    // The rewrite writes the keys given out into the translations and drops the & from Dokument,
    // which got none.
    EXPECT_EQ(readFile(QStringLiteral("0407.lng")),
        QByteArray("&Datei~&File\r\n&Drucken~&Print\r\nDokument~Papier\r\n"));
}

TEST(LanguageCode, MapsLocalesToLanguageFiles)
{
    struct Case {
        const char* locale;
        const char* code;
    };
    const Case cases[] = {
        {"de_AT", "0407"}, {"de_DE", "0407"}, {"de_CH", "0407"}, {"en_GB", "0409"}, {"en_US", "0409"},
        {"cs_CZ", "0405"}, {"es_MX", "040A"}, {"fr_CA", "040C"}, {"it_CH", "0410"}, {"pl_PL", "0415"},
        {"nl_NL", "0413"}, {"nl_BE", "0813"}, {"pt_BR", "0416"}, {"pt_PT", "0816"}, {"sv_FI", "081D"},
        {"ja_JP", "0411"}, {"C", "0409"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageCodeForLocale(QLocale(QString::fromLatin1(c.locale))), QString::fromLatin1(c.code))
            << c.locale;
    // A locale missing from the mapping gives "1000", while "C" gives "0409" like English.
    EXPECT_EQ(LanguageCodeForLocale(QLocale(QLocale::Zulu)), QStringLiteral("1000"));
    EXPECT_EQ(OsLanguageCode(), LanguageCodeForLocale(QLocale::system()));
}

TEST(TextMarks, EncodeDecodeAndStrip)
{
    // & is stored as #38 and the two-character line break as a single #13; decoding gives back
    // only "\r".
    EXPECT_EQ(EncodeText(QStringLiteral("A&B\r\nC")), QStringLiteral("A#38B#13C"));
    EXPECT_EQ(DecodeText(QStringLiteral("A#38B#13C")), QStringLiteral("A&B\rC"));
    EXPECT_EQ(StripMarks(QStringLiteral("&Da~tei&")), QStringLiteral("Datei"));
}

} // namespace
} // namespace fenster
