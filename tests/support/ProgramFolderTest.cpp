/*
 * Checks how the program picks its data folders and lists its files: the program folder, the
 * folder for collected files, folder writability, the user data folder, files by extension, and
 * standard windows merged from program and user. Each test builds a small tree under a fresh
 * QTemporaryDir with the fixture's helpers, then compares the returned paths as strings.
 * Table-driven tests run every case under SCOPED_TRACE, so a failure names its case.
 */
#include "ProgramFolder.h"

#include "QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace fenster {
namespace {

// A folder tree of its own: files named relative to its root.
class ProgramFolderTest : public ::testing::Test {
protected:
    // If the temporary folder could not be made, every later path would point nowhere, so the test
    // stops here.
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    // Joins a root-relative name with a slash, e.g. "build/VSG.BMP" becomes
    // "<root>/build/VSG.BMP".
    QString path(const QString& name) const { return QDir(m_root.path()).filePath(name); }
    // Expected folders carry a trailing slash because the functions under test return folders that
    // way and the results are compared as plain strings.
    QString folder(const QString& name) const { return path(name) + QLatin1Char('/'); }

    void put(const QString& name) const
    {
        // Parent folders are made first, so "prefix/share/fensterdaten/VSG.BMP" creates three
        // nested folders before the file.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(name)).absolutePath()));
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte is written so each file exists with content; only presence and name matter to
        // the code under test.
        file.write("x");
    }

    QTemporaryDir m_root;
};

TEST_F(ProgramFolderTest, TheExecutablesFolderWhenItHoldsTheFilesElseTheInstalledShareFolder)
{
    struct Case {
        const char* name;
        QStringList files; // below the tree's root
        const char* chosen; // program folder, relative to the root
    };
    const Case cases[] = {
        { "build tree: symbol pictures beside the executable", { "build/fensterdaten", "build/VSG.BMP" }, "build" },
        { "a lower-case picture counts as well", { "build/fensterdaten", "build/griff.bmp" }, "build" },
        { "a standard window alone", { "build/fensterdaten", "build/Eck.std" }, "build" },
        { "the manual's folder alone", { "build/fensterdaten", "build/help/Handbuch.pdf" }, "build" },
        { "installed: bin/ beside share/fensterdaten/",
            { "prefix/bin/fensterdaten", "prefix/share/fensterdaten/VSG.BMP" }, "prefix/share/fensterdaten" },
        { "installed and empty share folder still wins over a bare bin/",
            { "prefix/bin/fensterdaten", "prefix/share/fensterdaten/help/Handbuch.pdf" }, "prefix/share/fensterdaten" },
        { "own files win over an installed tree", { "prefix/bin/fensterdaten", "prefix/bin/VSG.BMP",
                                                      "prefix/share/fensterdaten/VSG.BMP" }, "prefix/bin" },
        { "neither: the executable's folder", { "prefix/bin/fensterdaten", "prefix/share/other/VSG.BMP" },
            "prefix/bin" },
        { "a file named like the share folder is no folder",
            { "prefix/bin/fensterdaten", "prefix/share/fensterdaten" }, "prefix/bin" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty tree; removeRecursively also deletes the root itself,
        // which is why the next line makes it again.
        ASSERT_TRUE(QDir(m_root.path()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(m_root.path()));
        for (const QString& file : c.files)
            put(file);
        // The first listed file plays the executable, so its folder, e.g. "<root>/prefix/bin" with
        // no trailing slash, is the folder searched from, while the expected result has a slash.
        const QString exeFolder = QFileInfo(path(c.files.first())).absolutePath();
        EXPECT_EQ(ChooseProgramFolder(exeFolder), folder(QString::fromUtf8(c.chosen)));
    }
}

TEST_F(ProgramFolderTest, CollectedFilesGoBesideTheExecutableOnlyWhenItIsTheProgramFolderAndWritable)
{
    put(QStringLiteral("build/VSG.BMP"));
    put(QStringLiteral("prefix/share/fensterdaten/VSG.BMP"));
    // bin exists but holds no program files, so only share/fensterdaten can count as the program
    // folder.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("prefix/bin"))));
    const QString user = folder(QStringLiteral("home/.local/share/fensterdaten"));
    // Writability is passed in as a FolderCheck, so these lambdas decide each case without
    // changing real permissions.
    const auto yes = [](const QString&) { return true; };
    const auto no = [](const QString&) { return false; };
    struct Case {
        const char* name;
        QString program;
        QString executable;
        QString userData;
        FolderCheck writable;
        QString chosen;
    };
    // Together the rows say: collected files go beside the executable only if it is the program
    // folder (after resolving "..") and writable; otherwise to the user folder, or to the program
    // folder when no user folder is given.
    const Case cases[] = {
        { "build tree, writable", folder("build"), folder("build"), user, yes, folder("build") },
        { "build tree, read-only", folder("build"), folder("build"), user, no, user },
        { "the same folder written differently", folder("build"), path("build/../build"), user, yes, folder("build") },
        { "installed, writable (root, or a prefix in the home folder)", folder("prefix/share/fensterdaten"),
            folder("prefix/bin"), user, yes, user },
        { "installed, read-only", folder("prefix/share/fensterdaten"), folder("prefix/bin"), user, no, user },
        { "no user data folder: the program folder all the same", folder("prefix/share/fensterdaten"),
            folder("prefix/bin"), QString(), no, folder("prefix/share/fensterdaten") },
        { "the user folder gets its trailing slash", folder("build"), folder("build"),
            path("home/.local/share/fensterdaten"), no, user },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseCollectFolder(c.program, c.executable, c.userData, c.writable), c.chosen);
    }
}

TEST_F(ProgramFolderTest, WritableMeansAnExistingFolderThisProcessMayWriteIn)
{
    put(QStringLiteral("file"));
    // An existing folder of this process's temporary tree counts as writable; a missing path and a
    // plain file do not.
    EXPECT_TRUE(FolderIsWritable(m_root.path()));
    EXPECT_FALSE(FolderIsWritable(path(QStringLiteral("missing"))));
    EXPECT_FALSE(FolderIsWritable(path(QStringLiteral("file"))));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("locked"))));
    // Owner may read and enter but not write, so only a process running as root can still write
    // there.
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner));
    // Root may write anywhere on a writable file system.
    EXPECT_EQ(FolderIsWritable(path(QStringLiteral("locked"))), ::geteuid() == 0);
    // Write permission is given back so QTemporaryDir can delete the folder when the fixture ends.
    QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ProgramFolderTest, TheUserDataFolderFollowsXdgDataHome)
{
    // isNull tells an unset variable from one set to an empty value, so the restore below puts
    // back exactly what was there.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toLocal8Bit());
    EXPECT_EQ(UserDataFolder(), folder(QStringLiteral("data/fensterdaten")));
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
}

TEST_F(ProgramFolderTest, FilesWithAnExtensionMatchItWholeInAnyLetterCase)
{
    // "y.bmp.txt" ends in txt, "bmp" has no extension at all, and "sub.bmp" is a folder; none of
    // these may match.
    for (const char* name : { "b.BMP", "A.bmp", "c.Bmp", "y.bmp.txt", "notes.txt", "bmp", "sub.bmp/inner" })
        put(QStringLiteral("program/") + QLatin1String(name));
    // The expected order A, b, c shows names sorted without regard to letter case.
    EXPECT_EQ(FilesWithExtension(folder(QStringLiteral("program")), QStringLiteral("bmp")),
        (QStringList { "A.bmp", "b.BMP", "c.Bmp" }))
        << "a folder named like a picture is no file";
    EXPECT_TRUE(FilesWithExtension(folder(QStringLiteral("missing")), QStringLiteral("bmp")).isEmpty());
}

TEST_F(ProgramFolderTest, StandardWindowsOfTheProgramAndTheUserTheUsersWinByName)
{
    struct Case {
        const char* name;
        QStringList files; // below the tree's root
        const char* userFolder; // relative to the root; empty: none
        QStringList listed; // "name=folder" in menu order
    };
    const Case cases[] = {
        { "the program folder alone", { "program/Eck.std", "program/a.STD", "program/Eck.st2" }, "",
            { "a.STD=program", "Eck.std=program" } },
        { "the user's beside the program's, in one name order",
            { "program/Eck.std", "program/Tuer.std", "user/Mein.std", "user/Mein.st2" }, "user",
            { "Eck.std=program", "Mein.std=user", "Tuer.std=program" } },
        { "the user's file of the same name wins, also in another letter case",
            { "program/Eck.std", "program/Tuer.std", "user/eck.STD" }, "user",
            { "eck.STD=user", "Tuer.std=program" } },
        { "a user's folder that is not there yet", { "program/Eck.std" }, "user", { "Eck.std=program" } },
        { "the program folder as the user's folder lists each file once", { "program/Eck.std" }, "program",
            { "Eck.std=program" } },
        { "nothing anywhere", {}, "user", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own root, since one case uses the program folder as the user's folder
        // too.
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const auto at = [&root](const QString& name) { return QDir(root.path()).filePath(name); };
        for (const QString& file : c.files) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(at(file)).absolutePath()));
            QFile f(at(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The program folder is made even when a case lists no files, so "nothing anywhere" still
        // has a program folder to read.
        QDir().mkpath(at(QStringLiteral("program")));
        // An empty userFolder in the table means no user folder at all, passed as a null QString.
        const QString user = *c.userFolder ? at(QLatin1String(c.userFolder)) + QLatin1Char('/') : QString();
        QStringList listed;
        // Each entry must name an existing file whose name matches fileName; the parent folder's
        // name shows whether it came from the program or the user.
        for (const StandardWindowFile& file : StandardWindowFiles(at(QStringLiteral("program")), user)) {
            const QFileInfo info(file.path);
            EXPECT_EQ(info.fileName(), file.fileName);
            EXPECT_TRUE(info.isFile()) << file.path.toStdString();
            listed << file.fileName + QLatin1Char('=') + info.dir().dirName();
        }
        EXPECT_EQ(listed, c.listed);
    }
}

TEST(ProgramFolderOfThisRun, IsTheTestsOwnFolderAndEndsInASlash)
{
    // The test executable lies in a build folder without program files and
    // without ../share/fensterdaten beside it.
    const QString own = QFileInfo(ExecutablePath()).absolutePath() + QLatin1Char('/');
    // The test binary's folder has neither program files nor ../share/fensterdaten, so the live
    // choice must equal the rule applied to that folder.
    EXPECT_EQ(ProgramFolder(), ChooseProgramFolder(own));
    EXPECT_TRUE(ProgramFolder().endsWith(QLatin1Char('/')));
    EXPECT_TRUE(CollectFolder().endsWith(QLatin1Char('/')));
}

} // namespace
} // namespace fenster
