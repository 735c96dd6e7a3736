/*
 * Exercises the file helpers of DiskFiles and FileNames against real files in temporary folders:
 * ReadFileBytes with its size cap, WriteFileAtomically with either a byte array or a writer
 * callback, and the conversions between a name's bytes and the QString that carries it. Fixtures
 * are made with POSIX calls such as mkfifo, symlink, bind, link and mknod, so the objects the
 * helpers must refuse really exist on disk. Failures are observed through Message, which turns a
 * thrown FileError into its text, so a case can check both the named cause and that the path
 * appears. The device case runs only as root, and the FullDisk fixture mounts a 64 KiB tmpfs over
 * its temporary folder or skips its tests.
 */
#include "DiskFiles.h"
#include "FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <dirent.h>
#include <vector>

namespace fenster {
namespace {

// Gives the text "<missing>" instead of throwing when the file cannot be opened, so a comparison
// with the expected content fails rather than stopping the test.
QByteArray FileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Writes with QFile directly rather than with the code under test, so fixtures do not depend on
// WriteFileAtomically; a fatal assertion here only returns from Put, and the calling test carries
// on.
void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Only FileError is caught, so any other exception reaches the test; an action that throws nothing
// yields "<no error>", which contains none of the expected phrases, so such a case fails its
// contains checks.
QString Message(const std::function<void()>& action)
{
    try {
        action();
    } catch (const FileError& error) {
        return QString::fromStdString(error.what());
    }
    return QStringLiteral("<no error>");
}

TEST(ReadFileBytes, ReadsARegularFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.Fnt"));
    // The explicit length 20 covers the whole literal, including the zero byte and the bytes after
    // it, which the constructor would otherwise cut at the zero; CR LF, the zero and the non-ASCII
    // bytes show the read is binary and unaltered.
    const QByteArray bytes("Breite=1000\r\n\0binär", 20);
    Put(path, bytes);
    EXPECT_EQ(ReadFileBytes(path), bytes);
    // An empty file must read back as an empty array, not as an error.
    Put(path, QByteArray());
    EXPECT_EQ(ReadFileBytes(path), QByteArray());
}

TEST(ReadFileBytes, RefusesAtOnceWhatIsNoBoundedRegularFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString exact = dir.filePath(QStringLiteral("exact"));
    const QString over = dir.filePath(QStringLiteral("over"));
    // With a cap of 100, the 100-byte file must still be read (checked after the loop) and the
    // 101-byte file refused, so the limit is inclusive.
    Put(exact, QByteArray(100, 'x'));
    Put(over, QByteArray(101, 'x'));
    struct Case {
        QString path;
        const char* expected;
    };
    // Opening a FIFO for reading blocks until a writer appears and /dev/zero never ends, so these
    // cases only finish if the kind is checked before any read.
    const Case cases[] = {
        {fifo, "keine gewöhnliche Datei"},
        {dir.path(), "Ordner"},
        {QStringLiteral("/dev/zero"), "keine gewöhnliche Datei"},
        {over, "zu groß"},
        {dir.filePath(QStringLiteral("fehlt")), "existiert nicht"},
    };
    for (const Case& c : cases) {
        // The second argument caps the size at 100 bytes; the other calls in this file use the
        // one-argument form.
        const QString message = Message([&] { ReadFileBytes(c.path, 100); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.expected))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.path)) << message.toStdString();
    }
    EXPECT_EQ(ReadFileBytes(exact, 100).size(), 100);
}

TEST(ReadFileBytes, RefusesAFileWithoutReadPermission)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file regardless of its permission bits";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("geheim"));
    Put(path, "x");
    // With only the owner's write bit left, opening for reading fails with a permission error,
    // which must be reported as "Zugriff verweigert".
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    EXPECT_TRUE(Message([&] { ReadFileBytes(path); }).contains(QStringLiteral("Zugriff verweigert")));
}

TEST(WriteFileAtomically, ReplacesContentKeepsModeAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.Fnt"));
    Put(path, "alt");
    // The new content goes through a temporary file, so finding 0640 afterwards shows the old
    // file's mode is carried over to the replacement rather than left to the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    WriteFileAtomically(path, QByteArray("neu"));
    EXPECT_EQ(FileContent(path), "neu");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Writer form: the callback writes into the device and returns whether that worked; 13 is the
    // byte length of the string written.
    WriteFileAtomically(path, [](QIODevice& device) { return device.write("vom Schreiber") == 13; });
    EXPECT_EQ(FileContent(path), "vom Schreiber");
    // QDir::Hidden also lists dot-named files, so a leftover temporary file would make this list
    // longer than the one expected name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("x.Fnt")});
}

TEST(WriteFileAtomically, AFailingWriterLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.Fnt"));
    Put(path, "alt");
    // A writer returning false becomes a FileError, while an exception thrown by the writer passes
    // through unchanged; afterwards the old content and the single entry show the temporary file
    // was discarded and nothing renamed.
    EXPECT_THROW(WriteFileAtomically(path, [](QIODevice&) { return false; }), FileError);
    EXPECT_THROW(WriteFileAtomically(path, [](QIODevice&) -> bool { throw std::runtime_error("x"); }),
        std::runtime_error);
    EXPECT_EQ(FileContent(path), "alt");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(WriteFileAtomically, NamesTheCause)
{
    QTemporaryDir dir;
    struct Case {
        QString path;
        const char* expected;
    };
    // A missing parent folder and an existing folder as target each need their own message, and
    // each message must carry the path as given.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("fehlt/x.Fnt")), "existiert nicht"},
        {dir.path(), "Ordner"},
    };
    for (const Case& c : cases) {
        const QString message = Message([&] { WriteFileAtomically(c.path, QByteArray("x")); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.expected))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.path)) << message.toStdString();
    }
}

TEST(WriteFileAtomically, WritesThroughASymlinkAndKeepsTheLink)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.Fnt"));
    const QString link = dir.filePath(QStringLiteral("link.Fnt"));
    Put(real, "alt");
    // The link target is relative, so it resolves against the link's folder, not the working
    // folder.
    ASSERT_EQ(::symlink("real.Fnt", QFile::encodeName(link).constData()), 0);
    WriteFileAtomically(link, QByteArray("neu"));
    EXPECT_EQ(FileContent(real), "neu");
    // Replacing the link with a regular file would also pass the content check; this check rules
    // that out.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// The bytes of every entry in folder, as the system lists them.
std::vector<QByteArray> EntryBytes(const QString& folder)
{
    std::vector<QByteArray> names;
    // opendir and readdir give names as raw bytes, so names that are no UTF-8 stay exact; a folder
    // that cannot be opened yields an empty list.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    // Sorting makes two listings comparable with == whatever order readdir returns.
    std::sort(names.begin(), names.end());
    return names;
}

// Special files in place of the target: each is refused with a message
// naming the path, and stays what it was.
TEST(WriteFileAtomically, RefusesEverySpecialTargetAndLeavesItAlone)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    struct Case {
        const char* name;
        const char* expected;
        mode_t kind; // S_IFMT bits the path keeps; 0: a link loop
        bool needsRoot;
    };
    const Case cases[] = {
        {"fifo.bmp", "keine gewöhnliche Datei", S_IFIFO, false},
        {"geraet.bmp", "keine gewöhnliche Datei", S_IFCHR, true},
        {"socket.bmp", "keine gewöhnliche Datei", S_IFSOCK, false},
        {"ordner.bmp", "Ordner", S_IFDIR, false},
        {"schleife.bmp", "im Kreis", 0, false},
        {"verweis-auf-fifo.bmp", "keine gewöhnliche Datei", S_IFIFO, false},
    };
    ASSERT_EQ(::mkfifo((folder + "fifo.bmp").constData(), 0600), 0);
    // Creating a character device needs privileges, so the geraet case exists only as root and is
    // skipped in the loop otherwise.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::mknod((folder + "geraet.bmp").constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = folder + "socket.bmp";
    // sun_path must hold the path and a terminating zero, which the zero-initialised address
    // supplies; a long temporary path stops the test here instead of binding a truncated name.
    ASSERT_LT(std::size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));
    // Binding creates the socket's entry in the folder, which is the target this case writes to.
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::mkdir((folder + "ordner.bmp").constData(), 0700), 0);
    // Two links naming each other make any resolution of the path loop, which must be reported as
    // "im Kreis".
    ASSERT_EQ(::symlink("schleife2.bmp", (folder + "schleife.bmp").constData()), 0);
    ASSERT_EQ(::symlink("schleife.bmp", (folder + "schleife2.bmp").constData()), 0);
    // A link to the FIFO must be judged by what it points to and refused like the FIFO itself,
    // without the link being replaced.
    ASSERT_EQ(::symlink("fifo.bmp", (folder + "verweis-auf-fifo.bmp").constData()), 0);
    // This listing is compared after all writes to show no temporary file stayed and no special
    // entry was removed or replaced.
    const std::vector<QByteArray> before = EntryBytes(dir.path());
    for (const Case& c : cases) {
        if (c.needsRoot && !root) {
            continue;
        }
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        // Both forms of WriteFileAtomically, bytes and writer, must refuse the same targets with
        // the same message.
        for (const auto& write : std::initializer_list<std::function<void()>> {
                 [&] { WriteFileAtomically(path, QByteArray("BM")); },
                 [&] { WriteFileAtomically(path, [](QIODevice& device) { return device.write("BM") == 2; }); } }) {
            const QString message = Message(write);
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.expected))) << c.name << ": " << message.toStdString();
            EXPECT_TRUE(message.contains(path)) << message.toStdString();
        }
        struct stat info {};
        // stat fails on the link loop, so lstat checks that the link is still a link; for the
        // others stat follows links, so the kind found is compared with the kind created.
        if (c.kind == 0) {
            ASSERT_EQ(::lstat((folder + c.name).constData(), &info), 0);
            EXPECT_TRUE(S_ISLNK(info.st_mode)) << c.name;
        } else {
            ASSERT_EQ(::stat((folder + c.name).constData(), &info), 0);
            EXPECT_EQ(info.st_mode & S_IFMT, c.kind) << c.name;
        }
    }
    EXPECT_EQ(EntryBytes(dir.path()), before);
    ::close(listening);
    // The skip comes last so the cases that could run are still checked before the test is marked
    // skipped.
    if (!root)
        GTEST_SKIP() << "the device case needs root for mknod; the other cases ran";
}

// Names are bytes: whatever the locale, a name that is no UTF-8 is written
// and read under exactly its own bytes; every length the file system takes
// works, although the temporary name adds a suffix.
TEST(WriteFileAtomically, WritesAndReadsEveryNameAsItsBytes)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    // The longest name the temporary folder's file system takes decides the lengths tried; the
    // assertion rules out a limit too small for the lengths subtracted below.
    long limit = ::pathconf(folder.constData(), _PC_NAME_MAX);
    ASSERT_GT(limit, 20);
    // The last three names are near or at the limit: with a limit of 255 they are 243 bytes (239
    // plus ".png"), 255 bytes (251 plus ".png") and 253 bytes (248, one byte and ".bmp").
    const QByteArray names[] = {
        QByteArray("\xd6ut.png"),
        QByteArray("gr\xfc\xdf.Fnt"),
        QByteArray("\xed\xb2\x80-kein-Ersatz.bmp"), // an encoded surrogate is no UTF-8 either
        QByteArray("Grüße.Fnt"),
        QByteArray(limit - 16, 'a') + ".png",
        QByteArray(limit - 4, 'b') + ".png",
        QByteArray(limit - 7, 'c') + "\xd6.bmp",
    };
    for (const QByteArray& name : names) {
        // FileNameFromBytes must give a QString that FileNameBytes turns back into exactly the
        // same bytes, whatever the locale would make of them.
        const QString path = FileNameFromBytes(folder + name);
        EXPECT_EQ(FileNameBytes(path), folder + name);
        // The name's own bytes serve as content, so each file's content differs and a read of the
        // wrong file would show.
        WriteFileAtomically(path, name);
        struct stat info {};
        ASSERT_EQ(::stat((folder + name).constData(), &info), 0) << name.toStdString();
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(ReadFileBytes(path), name);
        EXPECT_EQ(KindOfPath(path), PathKind::Regular);
        // Removing each file after its checks lets the final check use an empty folder to show no
        // temporary file remained.
        ASSERT_EQ(::unlink((folder + name).constData()), 0);
    }
    EXPECT_TRUE(EntryBytes(dir.path()).empty());
}

// A symlink to a regular file is written through: the target is replaced,
// the link stays, and a relative link in another folder is followed there.
TEST(WriteFileAtomically, ReplacesTheTargetOfALinkInAnotherFolder)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    ASSERT_EQ(::mkdir((folder + "ziel").constData(), 0700), 0);
    Put(dir.filePath(QStringLiteral("ziel/echt.bmp")), "alt");
    // verweis2 points to verweis, which points to ziel/echt.bmp relative to its own folder, so
    // both links are followed before the real file is replaced.
    ASSERT_EQ(::symlink("ziel/echt.bmp", (folder + "verweis.bmp").constData()), 0);
    ASSERT_EQ(::symlink("verweis.bmp", (folder + "verweis2.bmp").constData()), 0);
    WriteFileAtomically(dir.filePath(QStringLiteral("verweis2.bmp")), QByteArray("neu"));
    EXPECT_EQ(FileContent(dir.filePath(QStringLiteral("ziel/echt.bmp"))), "neu");
    struct stat info {};
    ASSERT_EQ(::lstat((folder + "verweis.bmp").constData(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::lstat((folder + "verweis2.bmp").constData(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    // Finding only echt.bmp in ziel shows no temporary file stayed beside the real target.
    EXPECT_EQ(EntryBytes(dir.filePath(QStringLiteral("ziel"))), std::vector<QByteArray> {"echt.bmp"});
}

TEST(FileNames, BytesRoundTripAndValidNamesStayReadable)
{
    struct Case {
        QByteArray bytes;
        QString name; // empty: only the round trip is checked
    };
    // Valid UTF-8 must come back as its plain characters; the byte sequences that are no valid
    // UTF-8 need only survive the round trip unchanged.
    const Case cases[] = {
        {"plain/a.Fnt", QStringLiteral("plain/a.Fnt")},
        {"Grüße/€.png", QString::fromUtf8("Grüße/€.png")},
        {"\xf0\x9f\x98\x80.bmp", QString::fromUtf8("\xf0\x9f\x98\x80.bmp")},
        {"\xd6ut.png", QString(QChar(char16_t(0xDCD6))) + QStringLiteral("ut.png")},
        {"\xc0\xaf-overlong", {}},
        {"\xe2\x82-cut", {}},
        {"\xff\xfe\x80\x00", {}},
        {"\xf4\x90\x80\x80-beyond", {}},
    };
    for (const Case& c : cases) {
        const QString name = FileNameFromBytes(c.bytes);
        // toHex keeps the failure message readable when the bytes are not printable.
        EXPECT_EQ(FileNameBytes(name), c.bytes) << c.bytes.toHex().toStdString();
        if (!c.name.isEmpty()) {
            EXPECT_EQ(name, c.name);
        }
    }
}

TEST(FileNames, KindsAndTheSameFileByItsInode)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    Put(dir.filePath(QStringLiteral("a.Fnt")), "x");
    Put(dir.filePath(QStringLiteral("b.Fnt")), "x");
    // A hard link shares the inode of a.Fnt, weich.Fnt is a symlink to it and tot.Fnt points at
    // nothing, so the kind and identity checks below each meet a different kind of entry.
    ASSERT_EQ(::link((folder + "a.Fnt").constData(), (folder + "hart.Fnt").constData()), 0);
    ASSERT_EQ(::symlink("a.Fnt", (folder + "weich.Fnt").constData()), 0);
    ASSERT_EQ(::symlink("fehlt", (folder + "tot.Fnt").constData()), 0);
    ASSERT_EQ(::mkfifo((folder + "fifo").constData(), 0600), 0);
    const auto at = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    EXPECT_EQ(KindOfPath(at("a.Fnt")), PathKind::Regular);
    EXPECT_EQ(KindOfPath(at("tot.Fnt")), PathKind::Missing);
    EXPECT_EQ(KindOfPath(at("fehlt")), PathKind::Missing);
    EXPECT_EQ(KindOfPath(at("fifo")), PathKind::Special);
    EXPECT_EQ(KindOfPath(dir.path()), PathKind::Folder);
    // PathIsThere answers whether the name itself exists, so the dangling link counts as there
    // while KindOfPath above reports it as Missing.
    EXPECT_TRUE(PathIsThere(at("tot.Fnt")));
    EXPECT_FALSE(PathIsThere(at("fehlt")));
    EXPECT_TRUE(IsSameFileOnDisk(at("a.Fnt"), at("hart.Fnt")));
    EXPECT_TRUE(IsSameFileOnDisk(at("a.Fnt"), at("weich.Fnt")));
    // The path with /./ differs as text but names the same file, so identity cannot be decided by
    // comparing strings.
    EXPECT_TRUE(IsSameFileOnDisk(at("a.Fnt"), dir.path() + QStringLiteral("/./a.Fnt")));
    EXPECT_FALSE(IsSameFileOnDisk(at("a.Fnt"), at("b.Fnt")));
    EXPECT_FALSE(IsSameFileOnDisk(at("a.Fnt"), at("fehlt")));
    // MakeFolderPath must create both the missing parent and the last folder, whose name has a
    // byte that is no UTF-8.
    EXPECT_TRUE(MakeFolderPath(FileNameFromBytes(folder + "neu/\xd6rdner")));
    EXPECT_EQ(KindOfPath(FileNameFromBytes(folder + "neu/\xd6rdner")), PathKind::Folder);
}

// Qt's dialogs and drops hand over names whose bytes that are not UTF-8 are
// U+FFFD; the name on disk is found again when it is the only one Qt shows
// so, and a name that matches nothing or too much stays as it was given.
TEST(FileNames, NamesFromQtAreTakenBackToTheNameOnDisk)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    ASSERT_TRUE(MakeFolderPath(FileNameFromBytes(folder + "\xe4rger")));
    // Two .fn2 names differ only in a byte that is no UTF-8, so Qt shows them alike, and one name
    // really contains the encoded replacement character.
    for (const char* name : { "\xe4rger/\xd6ut.Fnt", "\xe4rger/\xd6ut.fn2", "\xe4rger/\xdcut.fn2", "\xe4rger/\xef\xbf\xbd" "echt.Fnt" })
        WriteFileAtomically(FileNameFromBytes(folder + name), QByteArray("x"));
    const QString replacement(QChar::ReplacementCharacter);
    // qtFolder is the folder as Qt shows it, with the replacement character in place of the
    // folder's own byte, so every case below also needs the folder resolved back to its bytes.
    const QString qtFolder = dir.path() + QLatin1Char('/') + replacement + QStringLiteral("rger/");
    struct Case {
        QString fromQt;
        QByteArray onDisk;
    };
    // The first case is the only .Fnt name Qt shows this way, so it resolves to the file with the
    // original byte.
    const Case cases[] = {
        { qtFolder + replacement + QStringLiteral("ut.Fnt"), folder + "\xe4rger/\xd6ut.Fnt" },
        // A real U+FFFD in a name is taken as it is.
        { qtFolder + replacement + QStringLiteral("echt.Fnt"), folder + "\xe4rger/\xef\xbf\xbd" "echt.Fnt" },
        // Two files that Qt shows alike: neither is guessed.
        { qtFolder + replacement + QStringLiteral("ut.fn2"), folder + "\xe4rger/\xef\xbf\xbdut.fn2" },
        // A new name in a folder that is there.
        { qtFolder + replacement + QStringLiteral("neu.Fnt"), folder + "\xe4rger/\xef\xbf\xbdneu.Fnt" },
        { dir.path() + QStringLiteral("/a.Fnt"), folder + "a.Fnt" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNameBytes(FileNameFromQt(c.fromQt)).toHex(), c.onDisk.toHex()) << c.fromQt.toStdString();

    // NamesInFolder returns the entries as byte-keeping names, so they are compared with names
    // built by FileNameFromBytes, both sorted because the folder order is not fixed.
    QStringList names = NamesInFolder(FileNameFromBytes(folder + "\xe4rger"));
    names.sort();
    const QStringList expected { FileNameFromBytes("\xd6ut.Fnt"), FileNameFromBytes("\xd6ut.fn2"),
        FileNameFromBytes("\xdcut.fn2"), FileNameFromBytes("\xef\xbf\xbd" "echt.Fnt") };
    QStringList sorted = expected;
    sorted.sort();
    EXPECT_EQ(names, sorted);
    // DisplayFileName goes the other way: the form shown to a user, with the replacement character
    // where a byte is no UTF-8.
    EXPECT_EQ(DisplayFileName(FileNameFromBytes("\xd6ut.Fnt")), replacement + QStringLiteral("ut.Fnt"));
    // The folder part keeps its trailing slash, and a bare name has an empty folder part.
    EXPECT_EQ(FolderOfFileName(FileNameFromBytes("/a/\xd6/b.Fnt")), FileNameFromBytes("/a/\xd6/"));
    EXPECT_EQ(BareFileName(FileNameFromBytes("/a/\xd6/b\xd6.Fnt")), FileNameFromBytes("b\xd6.Fnt"));
    EXPECT_EQ(BareFileName(QStringLiteral("b.Fnt")), QStringLiteral("b.Fnt"));
    EXPECT_TRUE(FolderOfFileName(QStringLiteral("b.Fnt")).isEmpty());

    // The working folder keeps its bytes, and relative names are made absolute below it.
    const QString before = CurrentFolder();
    // Working inside a folder whose name is no UTF-8 shows that CurrentFolder returns its exact
    // bytes.
    ASSERT_EQ(::chdir((folder + "\xe4rger").constData()), 0);
    EXPECT_EQ(FileNameBytes(CurrentFolder()), folder + "\xe4rger");
    EXPECT_EQ(FileNameBytes(AbsoluteFileName(FileNameFromBytes("\xd6ut.Fnt"))), folder + "\xe4rger/\xd6ut.Fnt");
    // A relative name from Qt is matched against the working folder and stays relative.
    EXPECT_EQ(FileNameBytes(FileNameFromQt(replacement + QStringLiteral("ut.Fnt"))), QByteArray("\xd6ut.Fnt"));
    const std::optional<FileStamp> stamp = StampOfFile(FileNameFromBytes("\xd6ut.Fnt"));
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->size, 1);
    // "." is a folder, so StampOfFile gives no stamp for it.
    EXPECT_FALSE(StampOfFile(QStringLiteral(".")));
    // chdir changes the whole process, so the old working folder is restored before the tree is
    // removed and later tests run.
    ASSERT_EQ(::chdir(FileNameBytes(before).constData()), 0);
    // Qt's own removal of the temporary folder would not find these names.
    std::filesystem::remove_all((folder + "\xe4rger").toStdString());
}

TEST(WriteFileAtomically, RacingWritersLeaveOneCompleteFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.Fnt"));
    // Different sizes and fill bytes make a mix of both writes or a cut-off file fail the equality
    // checks.
    const QByteArray first(300000, 'a');
    const QByteArray second(200000, 'b');
    // The child process writes the same path while the parent writes and reads it; assertions in
    // the child would not reach the parent, so the child reports failures only through its exit
    // status.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        for (int i = 0; i < 40; ++i) {
            try {
                WriteFileAtomically(path, second);
            } catch (...) {
                ++failures;
            }
        }
        ::_exit(failures == 0 ? 0 : 1);
    }
    for (int i = 0; i < 40; ++i) {
        WriteFileAtomically(path, first);
        // A read right after a write may see either process's content, but must never see a
        // partial one.
        const QByteArray now = FileContent(path);
        EXPECT_TRUE(now == first || now == second) << now.size();
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QByteArray last = FileContent(path);
    EXPECT_TRUE(last == first || last == second);
    // One entry at the end shows neither process left a temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A real, small file system filled to the last block.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Mounting needs privileges, so without them every test of this fixture is skipped; the
        // tmpfs covers the temporary folder's own content until it is unmounted.
        if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
        // Tells TearDown whether there is a mount to undo.
        m_mounted = true;
    }
    void TearDown() override
    {
        // MNT_DETACH detaches even while the file system is busy, so the folder below is back
        // before QTemporaryDir removes it.
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    void Fill()
    {
        const int fd = ::open(QFile::encodeName(m_dir.filePath(QStringLiteral("fill"))).constData(),
            O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // Page-sized writes use up most of the space quickly, then one-byte writes take what is
        // left, until write makes no progress and no further byte fits.
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), block.size()) > 0) {
        }
        const char one = 'f';
        while (::write(fd, &one, 1) > 0) {
        }
        ::close(fd);
    }
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

TEST_F(FullDisk, WritesFailWithTheDiskFullMessageAndKeepTheOldFile)
{
    const QString path = m_dir.filePath(QStringLiteral("x.Fnt"));
    // The 3000-byte file is made before filling, so it stays on the full disk as the old content
    // that must survive.
    Put(path, QByteArray(3000, 'o'));
    Fill();
    const QByteArray old = FileContent(path);
    // A 5-byte and a 16 KiB payload, each in both the bytes and the writer form, must fail with
    // the same disk-full message.
    for (const qsizetype size : {qsizetype(5), qsizetype(16 * 1024)}) {
        const QString message = Message([&] { WriteFileAtomically(path, QByteArray(size, 'n')); });
        EXPECT_TRUE(message.contains(QStringLiteral("nicht genug Speicherplatz"))) << message.toStdString();
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        const QString viaWriter = Message([&] {
            WriteFileAtomically(path, [size](QIODevice& device) { return device.write(QByteArray(size, 'w')) == size; });
        });
        EXPECT_TRUE(viaWriter.contains(QStringLiteral("nicht genug Speicherplatz"))) << viaWriter.toStdString();
        EXPECT_EQ(FileContent(path), old);
        // The two entries are x.Fnt and the fill file; a third would be a temporary file left
        // behind.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}

} // namespace
} // namespace fenster
