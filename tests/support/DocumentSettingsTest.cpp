/*
 * Tests how DocumentSettings are read from and written into INI-style bytes: ParseDocumentSettings
 * takes the keys of the first [Settings] section with their fallbacks, and UpdateDocumentSettings
 * rewrites given bytes so only its keys change. The tables fix case-insensitive names,
 * first-entry-wins duplicates, number forms, line breaks, the byte-order mark and the text fields
 * with their two encodings. Each update result is also parsed back and updated a second time,
 * which must change nothing. ReadDocumentSettings and WriteDocumentSettings are then checked on
 * real files, including a missing file, a folder and one over the read cap.
 */
#include "DocumentSettings.h"

#include "DiskFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace fenster;
using fenster::test::ReadBytes;
using fenster::test::TemporaryFolder;
using fenster::test::WriteBytes;

namespace {

TEST(DocumentSettingsTest, ReadsTheThreeKeysWithTheirFallbacks)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        DocumentSettings expected;
    };
    // The three numbers in each expected value are Randlinks, Randunten and Bemassung; a missing
    // or unusable value falls back to 20, 20 and on, a value too large for 32 bits falls back
    // rather than being cut, and the explicit length of the binary case keeps its zero bytes.
    const Case cases[] = {
        { "empty file gives the defaults", "", { 20, 20, true } },
        { "written by the editor", "[Settings]\r\nRandlinks=1\r\nRandunten=1\r\nBemassung=0\r\n", { 1, 1, false } },
        { "names without regard to case", "[settings]\nRANDLINKS=7\nrandUnten=8\nbemassung=0\n", { 7, 8, false } },
        { "spaces around names and values", "  [ Settings ]  \n Randlinks = 12 \n", { 12, 20, true } },
        { "any non-zero number is on", "[Settings]\nBemassung=-3\n", { 20, 20, true } },
        { "text is not a number", "[Settings]\nRandlinks=abc\nRandunten=1.5\nBemassung=ja\n", { 20, 20, true } },
        { "empty values", "[Settings]\nRandlinks=\nBemassung=\n", { 20, 20, true } },
        { "hexadecimal as the platform reads it", "[Settings]\nRandlinks=$10\nRandunten=0x20\n", { 16, 32, true } },
        { "beyond 32 bits", "[Settings]\nRandlinks=99999999999\n", { 20, 20, true } },
        { "quoted value", "[Settings]\nRandlinks=\"5\"\n", { 5, 20, true } },
        { "keys of another section do not count", "[Other]\nRandlinks=5\n[Settings]\nRandunten=6\n[More]\nBemassung=0\n",
            { 20, 6, true } },
        { "first entry of a key counts", "[Settings]\nRandlinks=3\nRandlinks=4\n", { 3, 20, true } },
        { "first section counts", "[Settings]\nRandlinks=3\n[Settings]\nRandlinks=4\nRandunten=9\n", { 3, 20, true } },
        { "commented key", "[Settings]\n;Randlinks=3\n", { 20, 20, true } },
        { "byte-order mark before the section", "\xEF\xBB\xBF[Settings]\r\nRandlinks=2\r\n", { 2, 20, true } },
        { "binary bytes", QByteArray("\x00\xff[Sett\x00ings]\n\x01=\x02", 18), { 20, 20, true } },
        { "no line break at the end", "[Settings]\nBemassung=0", { 20, 20, false } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDocumentSettings(c.bytes), c.expected) << c.name;
}

TEST(DocumentSettingsTest, WritingChangesOnlyTheThreeKeys)
{
    struct Case {
        const char* name;
        QByteArray existing;
        QByteArray expected;
    };
    // These settings differ from the fallbacks in every key, so each replacement shows in the
    // output.
    const DocumentSettings settings { 1, 2, false };
    // Replaced lines keep their own position and line break while the key name is written in its
    // standard case; keys that are added get CRLF and go after the section's last entry, before
    // any blank line that follows it.
    const Case cases[] = {
        { "new file in the order of the keys", "", "[Settings]\r\nRandlinks=1\r\nRandunten=2\r\nBemassung=0\r\n" },
        { "replaced where they stand", "[Settings]\r\nBemassung=1\r\nRandunten=20\r\nRandlinks=20\r\n",
            "[Settings]\r\nBemassung=0\r\nRandunten=2\r\nRandlinks=1\r\n" },
        { "other lines and line breaks stay",
            "; Kommentar\n[Andere]\nRandlinks=99\n\n[SETTINGS]\nFarbe = rot\nrandlinks=5\n\n[Ende]\nx=1",
            "; Kommentar\n[Andere]\nRandlinks=99\n\n[SETTINGS]\nFarbe = rot\nRandlinks=1\nRandunten=2\r\nBemassung=0\r\n\n"
            "[Ende]\nx=1" },
        { "section added after other content without final line break", "[Andere]\nx=1",
            "[Andere]\nx=1\r\n[Settings]\r\nRandlinks=1\r\nRandunten=2\r\nBemassung=0\r\n" },
        { "section at the end without line break", "[Settings]\r\nRandlinks=7",
            "[Settings]\r\nRandlinks=1\r\nRandunten=2\r\nBemassung=0\r\n" },
        { "byte-order mark kept", "\xEF\xBB\xBF[Settings]\r\nRandlinks=7\r\n",
            "\xEF\xBB\xBF[Settings]\r\nRandlinks=1\r\nRandunten=2\r\nBemassung=0\r\n" },
    };
    for (const Case& c : cases) {
        // Each result must parse back to the settings and be a fixed point, so updating it again
        // returns the same bytes.
        const QByteArray written = UpdateDocumentSettings(c.existing, settings);
        EXPECT_EQ(written.toStdString(), c.expected.toStdString()) << c.name;
        EXPECT_EQ(ParseDocumentSettings(written), settings) << c.name;
        EXPECT_EQ(UpdateDocumentSettings(written, settings), written) << c.name << ": a second write changes nothing";
    }
}

TEST(DocumentSettingsTest, TitleBlockFieldsAndTheViewFromOutside)
{
    DocumentSettings haus;
    haus.Projekt = QStringLiteral("Neubau Müller");
    haus.Kunde = QStringLiteral("Familie Groß");
    haus.Position = QStringLiteral("3.1");
    haus.Stueck = QStringLiteral("4");
    haus.Bearbeiter = QStringLiteral("K. Weiß");
    haus.AnsichtAussen = true;
    struct ReadCase {
        const char* name;
        QByteArray bytes;
        DocumentSettings expected;
    };
    // Each value sets only the fields its case is about, so each read case isolates one behaviour.
    DocumentSettings latin = {};
    latin.Kunde = QStringLiteral("Jörg Groß");
    DocumentSettings inside = {};
    inside.AnsichtAussen = false;
    DocumentSettings quoted = {};
    quoted.Projekt = QStringLiteral("Haus am See");
    quoted.AnsichtAussen = true;
    // Text values are taken as UTF-8 where they are valid and otherwise in the 8-bit code page,
    // and blanks around a value are trimmed, as the Position entry shows.
    const ReadCase reads[] = {
        { "written as UTF-8",
            "[Settings]\r\nProjekt=Neubau M\xC3\xBCller\r\nKunde=Familie Gro\xC3\x9F\r\nPosition= 3.1 \r\n"
            "stueck=4\r\nBEARBEITER=K. Wei\xC3\x9F\r\nAnsichtAussen=1\r\n",
            haus },
        { "an old file in the 8-bit code page", "[Settings]\nKunde=J\xF6rg Gro\xDF\n", latin },
        { "quotes dropped, any non-zero number is outside", "[Settings]\nProjekt=\"Haus am See\"\nAnsichtAussen=7\n",
            quoted },
        { "no number is inside", "[Settings]\nAnsichtAussen=ja\n", inside },
        { "another section does not count", "[Other]\nProjekt=X\nAnsichtAussen=1\n[Settings]\n", {} },
    };
    for (const ReadCase& c : reads)
        EXPECT_EQ(ParseDocumentSettings(c.bytes), c.expected) << c.name;

    // Unknown keys and the old keys' places stay; the new keys follow the
    // section's last entry.
    const QByteArray old = "[Settings]\r\nFarbe=rot\r\nRandlinks=1\r\nRandunten=1\r\nBemassung=1\r\n[Mehr]\r\nx=1\r\n";
    // The written output shows the three old lines unchanged with Bemassung=1, so only the six
    // text and view keys are appended, before [Mehr].
    DocumentSettings settings = haus;
    settings.Randlinks = settings.Randunten = 1;
    const QByteArray written = UpdateDocumentSettings(old, settings);
    EXPECT_EQ(written.toStdString(),
        "[Settings]\r\nFarbe=rot\r\nRandlinks=1\r\nRandunten=1\r\nBemassung=1\r\nProjekt=Neubau M\xC3\xBCller\r\n"
        "Kunde=Familie Gro\xC3\x9F\r\nPosition=3.1\r\nStueck=4\r\nBearbeiter=K. Wei\xC3\x9F\r\nAnsichtAussen=1\r\n"
        "[Mehr]\r\nx=1\r\n");
    EXPECT_EQ(ParseDocumentSettings(written), settings);
    EXPECT_EQ(UpdateDocumentSettings(written, settings), written);

    // Cleared fields and the view from inside are written where the keys
    // stand, and never added to a file that lacks them.
    DocumentSettings cleared = settings;
    cleared.Projekt = QString();
    cleared.AnsichtAussen = false;
    const QByteArray clearedBytes = UpdateDocumentSettings(written, cleared);
    EXPECT_TRUE(clearedBytes.contains("\r\nProjekt=\r\n")) << clearedBytes.toStdString();
    EXPECT_TRUE(clearedBytes.contains("\r\nAnsichtAussen=0\r\n")) << clearedBytes.toStdString();
    EXPECT_EQ(ParseDocumentSettings(clearedBytes), cleared);
    // Settings matching old's three keys, with empty text fields, leave old byte for byte the
    // same.
    EXPECT_EQ(UpdateDocumentSettings(old, DocumentSettings { 1, 1, true }), old);
    // A writer that does not know the fields (nothing in them) leaves them.
    EXPECT_EQ(ParseDocumentSettings(UpdateDocumentSettings(written, DocumentSettings { 1, 1, true })), settings);

    // Line breaks in a field would end the entry; quotes of its own survive.
    DocumentSettings odd;
    // Blanks at both ends are trimmed on reading and CR and LF each become one space, so the field
    // reads back with two spaces between the lines.
    odd.Projekt = QStringLiteral(" Zeile 1\r\nZeile 2 ");
    odd.Kunde = QStringLiteral("\"Zitat\"");
    // A byte-order mark before blanks reads back as nothing (found by fuzzing).
    odd.Position = QString(QChar(0xfeff)) + QStringLiteral("   &");
    // Starting from empty bytes creates the section, so every field goes through a full write and
    // read.
    const DocumentSettings read = ParseDocumentSettings(UpdateDocumentSettings({}, odd));
    EXPECT_EQ(read.Projekt, QStringLiteral("Zeile 1  Zeile 2"));
    EXPECT_EQ(read.Kunde, QStringLiteral("\"Zitat\""));
    EXPECT_EQ(read.Position, QStringLiteral("&"));
}

TEST(DocumentSettingsTest, FilesOnDisk)
{
    TemporaryFolder folder;
    // A file that does not exist is not an error: reading it gives the defaults.
    EXPECT_EQ(ReadDocumentSettings(folder.filePath(QStringLiteral("fehlt.fn4"))), DocumentSettings {});

    const QString path = WriteBytes(folder.filePath(QStringLiteral("Haus.fn4")), "[Settings]\nRandlinks=3\n[X]\ny=1\n");
    WriteDocumentSettings(path, { 1, 1, true });
    // The existing Randlinks line keeps its LF, the added keys get CRLF and stand before [X], and
    // [X] stays as it was.
    EXPECT_EQ(ReadBytes(path), QByteArray("[Settings]\nRandlinks=1\nRandunten=1\r\nBemassung=1\r\n[X]\ny=1\n"));
    EXPECT_EQ(ReadDocumentSettings(path), (DocumentSettings { 1, 1, true }));
}

TEST(DocumentSettingsTest, AFileThatCannotBeReadIsAnErrorAndStaysAsItWas)
{
    TemporaryFolder folder;
    const QString directory = folder.filePath(QStringLiteral("Ordner.fn4"));
    ASSERT_TRUE(QDir().mkpath(directory));
    // A folder in place of the file is refused on reading and on writing alike.
    EXPECT_THROW(ReadDocumentSettings(directory), FileError);
    EXPECT_THROW(WriteDocumentSettings(directory, {}), FileError);
    EXPECT_TRUE(QFileInfo(directory).isDir());

    // Writing over a huge file would drop its other lines: refused, file kept.
    const QString huge = folder.filePath(QStringLiteral("Gross.fn4"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over kMaxReadFileBytes is the smallest size the read cap refuses; resize makes
        // it without writing that much data.
        ASSERT_TRUE(file.resize(kMaxReadFileBytes + 1));
    }
    EXPECT_THROW(ReadDocumentSettings(huge), FileError);
    EXPECT_THROW(WriteDocumentSettings(huge, {}), FileError);
    // The unchanged size shows the refused write neither truncated nor replaced the file.
    EXPECT_EQ(QFileInfo(huge).size(), kMaxReadFileBytes + 1);
}

} // namespace
