/*
 * Checks recovery of unsaved edits: RecoveryText and ReadRecoveryText turn a RecoveredDocument
 * into bytes and back, and RecoveryKeeper watches an EditorDocument, writes its snapshot to a .fnr
 * file in its folder once changes rest, and removes that file when the document is saved or
 * finished. Orphans are files whose lock names a process that is gone; the fixture makes them with
 * writeOrphan in a temporary folder, and the keeper tests check which orphans each keeper offers,
 * takes, discards or drops.
 */
#include "Recovery.h"

#include "EditorDocument.h"
#include "EditorTestApp.h"
#include "TestSupport.h"

#include "Description.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

using namespace fenster;
using fenster::test::ReadBytes;
using fenster::test::TemporaryFolder;
using fenster::test::WriteBytes;

namespace {

// A document with all that a snapshot holds set away from its defaults,
// including the opening of a fixed pane that its text does not carry.
RecoveredDocument Sample()
{
    EditorDocument document;
    document.setMemo1(QStringLiteral("1400,2000,1,1400,3,600,L,F,K,G,v:1,h:2;800,V;600,R,F,K,G;"));
    EXPECT_FALSE(document.Auswerten1Click());
    // The selection points at the third field, so the opening changes below act on that field.
    document.setSelection(1, 2);
    document.SelectField();
    document.model().CurrentRow()->CurrentField()->setFixedGlazing(false);
    document.model().CurrentRow()->CurrentField()->setTiltable(true);
    // Tilt is set while the field is a sash; then fixed glazing hides the opening from the text,
    // so only the snapshot carries it.
    document.model().CurrentRow()->CurrentField()->setFixedGlazing(true);
    document.UpdateAll();
    document.setMemo2(QString::fromUtf8("B:Öl.bmp,1,2,10,0,28;"));
    document.setMemo3(QStringLiteral("M:0,0,800,0,50,0;\r\nM:0,1400,800,1400,100,0;"));
    document.setMargins(7, 9);
    document.setEdgeDimensions(false);
    // The host file is left empty, which makes this the case of a document that is not tied to a
    // host file.
    return { document.snapshot(), QString::fromUtf8("/tmp/Häuser/Süd.Fnt"), QString() };
}

TEST(RecoveryText, GivesBackTheWholeState)
{
    const RecoveredDocument sample = Sample();
    // Round trip: every part, the state and both names, must come back equal, non-ASCII path and
    // text included.
    const std::optional<RecoveredDocument> read = ReadRecoveryText(RecoveryText(sample));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->state, sample.state);
    EXPECT_EQ(read->documentName, sample.documentName);
    EXPECT_EQ(read->hostFile, sample.hostFile);
}

TEST(RecoveryText, AnythingButAWholeStateIsNothing)
{
    QByteArray wholeText = RecoveryText(Sample());
    const char* const cases[] = {
        "",
        "not json",
        "[]",
        "{}",
        "{\"program\":\"fensterdaten-wiederherstellung\",\"version\":1}",
        "{\"program\":\"fensterdaten-wiederherstellung\",\"version\":2}",
        "\xff\xfe\x00",
    };
    for (const char* text : cases)
        EXPECT_FALSE(ReadRecoveryText(QByteArray(text))) << text;
    // Cut anywhere, or with one value of the wrong kind, the file is nothing.
    for (int cut : { 10, 100, int(wholeText.size()) / 2, int(wholeText.size()) - 3 })
        EXPECT_FALSE(ReadRecoveryText(wholeText.left(cut))) << cut;
    QByteArray wrongKind = wholeText;
    wrongKind.replace("\"selectedRow\": 1", "\"selectedRow\": \"1\"");
    // The check proves the replacement found its target, so the test cannot pass on an unchanged
    // file.
    ASSERT_NE(wrongKind, wholeText);
    EXPECT_FALSE(ReadRecoveryText(wrongKind));
    QByteArray hugeNumber = wholeText;
    // A width of 1e300 is valid JSON, but no integer can hold it, so the reader must refuse it
    // rather than clamp or wrap it.
    hugeNumber.replace("\"width\": 2000", "\"width\": 1e300");
    ASSERT_NE(hugeNumber, wholeText);
    EXPECT_FALSE(ReadRecoveryText(hugeNumber));
}

class RecoveryKeeperTest : public ::testing::Test {
public:
    // The shared test application is created once for the suite, since the keeper's delayed write
    // is awaited through the event loop.
    static void SetUpTestSuite() { EnsureEditorTestApplication(); }

    // The trailing slash lets callers append file names straight onto the folder.
    QString folder() const { return m_folder.filePath(QStringLiteral("recovery")) + QLatin1Char('/'); }
    QStringList files() const { return QDir(folder()).entryList({ QStringLiteral("*.fnr") }, QDir::Files); }

    // A recovery file as a killed editor leaves it: its lock names a
    // process that no longer runs.
    QString writeOrphan(const char* name, const RecoveredDocument& document)
    {
        QDir().mkpath(folder());
        const QString file = folder() + QLatin1String(name) + QStringLiteral(".fnr");
        WriteBytes(file, RecoveryText(document));
        pid_t gone = 4000000;
        // kill with signal 0 only probes; the loop steps upward until the probe fails with ESRCH,
        // meaning no process has that id, and a permission error still counts as a live process.
        while (kill(gone, 0) == 0 || errno != ESRCH)
            ++gone;
        // The lock is written in the QLockFile layout of process id, program name and host name,
        // so the lock looks stale and is taken as left behind by a dead editor on this machine.
        WriteBytes(file + QStringLiteral(".lock"),
            QByteArray::number(gone) + "\nfensterdaten\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        return file;
    }

    TemporaryFolder m_folder;
};

TEST_F(RecoveryKeeperTest, WritesUnsavedChangesOnceTheyRestAndRemovesThemWhenSaved)
{
    EditorDocument document;
    RecoveryKeeper keeper(document, folder(), QString());
    EXPECT_TRUE(files().isEmpty());
    document.setMemo2(QStringLiteral("B:VSG.bmp,1,2,10,1;"));
    // The write is deferred, so an edit alone creates no file; the wait gives the keeper up to
    // five seconds.
    EXPECT_TRUE(files().isEmpty()) << "nothing is written on the typing path";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(keeper.fileName()); }, 5000));
    const std::optional<RecoveredDocument> written = ReadRecoveryText(ReadBytes(keeper.fileName()));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->state, document.snapshot());

    document.markClean(); // saved
    EXPECT_FALSE(QFileInfo::exists(keeper.fileName()));
    document.setMemo2({});
    // flush writes at once, without waiting for the changes to rest.
    keeper.flush();
    EXPECT_TRUE(QFileInfo::exists(keeper.fileName()));
    keeper.finish(); // closed, the changes given up
    EXPECT_FALSE(QFileInfo::exists(keeper.fileName()));
}

TEST_F(RecoveryKeeperTest, OffersOnlyWhatEditorsThatNoLongerRunLeftForThisRun)
{
    RecoveredDocument normal = Sample();
    RecoveredDocument host = Sample();
    host.hostFile = m_folder.filePath(QStringLiteral("host.Fnt"));
    const QString normalFile = writeOrphan("normal", normal);
    const QString hostFile = writeOrphan("host", host);

    // A running editor with changes of its own: its file is never offered.
    EditorDocument running;
    RecoveryKeeper runningKeeper(running, folder(), QString());
    running.setMemo2(QStringLiteral("B:VSG.bmp,1,2,10,1;"));
    runningKeeper.flush();
    ASSERT_TRUE(QFileInfo::exists(runningKeeper.fileName()));

    EditorDocument document;
    RecoveryKeeper keeper(document, folder(), QString());
    // Of three files, only the one without a host file and with a dead owner is offered: the
    // running editor's file is locked by a live process, and the host one needs a matching host
    // file.
    const QList<RecoveryKeeper::Orphan> offered = keeper.orphans();
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.front().fileName, normalFile);
    EXPECT_EQ(offered.front().document.state, normal.state);
    // While this editor asks, another one starting does not offer it too.
    EditorDocument third;
    RecoveryKeeper thirdKeeper(third, folder(), QString());
    // The first keeper holds the offered file while it asks, so a second editor starting meanwhile
    // finds nothing to offer.
    EXPECT_TRUE(thirdKeeper.orphans().isEmpty());

    document.take(offered.front().document.state, offered.front().document.documentName);
    // Taking the orphan deletes its old file and writes its changes into this keeper's own file.
    keeper.take(offered.front());
    EXPECT_FALSE(QFileInfo::exists(normalFile));
    EXPECT_TRUE(QFileInfo::exists(keeper.fileName())) << "the taken changes are unsaved changes of this editor";

    // The host edit's file waits for an editor on the same host file.
    EditorDocument hostDocument;
    RecoveryKeeper hostKeeper(hostDocument, folder(), host.hostFile);
    const QList<RecoveryKeeper::Orphan> forHost = hostKeeper.orphans();
    ASSERT_EQ(forHost.size(), 1);
    EXPECT_EQ(forHost.front().fileName, hostFile);
    hostKeeper.discard(forHost.front());
    EXPECT_FALSE(QFileInfo::exists(hostFile));
}

TEST_F(RecoveryKeeperTest, AnUnreadableFileIsRemovedNotOffered)
{
    const QString file = writeOrphan("broken", Sample());
    WriteBytes(file, "{\"program\":");
    EditorDocument document;
    RecoveryKeeper keeper(document, folder(), QString());
    EXPECT_TRUE(keeper.orphans().isEmpty());
    // A file that cannot be read is deleted while scanning instead of being offered.
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
