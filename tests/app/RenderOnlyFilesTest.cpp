// A render-only run, watched by strace from outside, changes no file but its
// own: the picture, the log, the preferences and the language file. Parallel
// host renders then never touch a shared file such as Qt's own settings.

#include "TestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using fenster::test::ProcessOptions;
using fenster::test::RunProgram;

// One call of the trace that creates, changes or removes a file.
struct FileChange {
    QString call;
    QString path;
};

// The paths the traced calls write: opens for writing or creating, and
// the calls that create, rename, link or remove names. Tried calls count
// too, also when they failed: a run must not even try.
QList<FileChange> WritingCalls(const QString& trace, const QString& workingFolder)
{
    QList<FileChange> changes;
    // "123 openat(AT_FDCWD, "/x", O_WRONLY|O_CREAT, 0666) = 3"; strace -f
    // puts the process id first and may split a call over two lines.
    static const QRegularExpression call(QStringLiteral(R"re(^(?:\[pid\s+)?\d*\]?\s*(\w+)\((.*)$)re"));
    static const QRegularExpression quoted(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    const QStringList writingOpens = { QStringLiteral("O_WRONLY"), QStringLiteral("O_RDWR"),
        QStringLiteral("O_CREAT"), QStringLiteral("O_TRUNC") };
    const QStringList naming = { QStringLiteral("creat"), QStringLiteral("mkdir"), QStringLiteral("mkdirat"),
        QStringLiteral("rename"), QStringLiteral("renameat"), QStringLiteral("renameat2"), QStringLiteral("link"),
        QStringLiteral("linkat"), QStringLiteral("symlink"), QStringLiteral("symlinkat"), QStringLiteral("unlink"),
        QStringLiteral("unlinkat"), QStringLiteral("rmdir"), QStringLiteral("truncate"), QStringLiteral("mknod"),
        QStringLiteral("mknodat"), QStringLiteral("utimensat"), QStringLiteral("chmod"), QStringLiteral("fchmodat") };
    for (const QString& line : trace.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = call.match(line);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(1);
        const QString rest = m.captured(2);
        const bool open = name == QLatin1String("open") || name == QLatin1String("openat")
            || name == QLatin1String("openat2");
        bool writes = naming.contains(name);
        if (open)
            writes = std::any_of(writingOpens.begin(), writingOpens.end(),
                [&rest](const QString& flag) { return rest.contains(flag); });
        if (!writes)
            continue;
        // Every quoted path of the call: a rename writes both names.
        auto paths = quoted.globalMatch(rest);
        while (paths.hasNext()) {
            QString path = paths.next().captured(1);
            if (QFileInfo(path).isRelative())
                path = workingFolder + QLatin1Char('/') + path;
            changes.append({ name, QFileInfo(path).absoluteFilePath() });
        }
    }
    return changes;
}

TEST(RenderOnly, ChangesOnlyItsOwnFiles)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    ASSERT_FALSE(strace.isEmpty()) << "strace is missing (tools/setup-deps installs it)";
    fenster::test::TemporaryFolder folder;
    const QDir root(folder.path());
    for (const char* name : { "home", "config", "log", "data", "work", "out", "runtime" })
        ASSERT_TRUE(root.mkpath(QLatin1String(name)));
    const QString host = fenster::test::WriteBytes(folder.filePath("work/Haus.Fnt"),
        "2000,1500,2,1000,2,700,L,F,K;800,V;1000,1,1500,R,F;");
    const QString picture = folder.filePath("out/Haus.bmp");
    const QString trace = folder.filePath("trace.txt");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("XDG_CONFIG_HOME");
    environment.remove("XDG_CACHE_HOME");
    environment.insert("HOME", folder.filePath("home"));
    environment.insert("XDG_DATA_HOME", folder.filePath("data"));
    environment.insert("FENSTER_CONFIG_DIR", folder.filePath("config"));
    environment.insert("FENSTER_LOG_DIR", folder.filePath("log"));
    // A session has its runtime folder; without one, Qt's start makes
    // /tmp/runtime-USER for any program, the bare application included.
    environment.insert("XDG_RUNTIME_DIR", folder.filePath("runtime"));
    QFile::setPermissions(folder.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ProcessOptions options;
    options.environment = environment;
    options.workingFolder = folder.filePath("work");

    struct Case {
        const char* name;
        QStringList extra;
    };
    const Case cases[] = {
        { "without edge dimensions", {} },
        { "with edge dimensions at 2.5 mm per pixel", { "M", "-MASSSTAB:250" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(picture);
        const auto run = RunProgram(strace,
            QStringList { "-f", "-qq", "-e", "trace=%file", "-o", trace, QStringLiteral(FENSTER_EDITOR),
                "-FILE:" + host, "-OUTFILE:" + picture }
                + c.extra,
            options);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_TRUE(QFileInfo(picture).isFile()) << "the picture is written";
        const QString calls = QString::fromLocal8Bit(fenster::test::ReadBytes(trace));
        ASSERT_TRUE(calls.contains(QStringLiteral("Haus.bmp"))) << "the trace sees the run's files";

        // What the run may change: its picture (through a temporary file
        // beside it), its log folder, its preferences and, should a text be
        // translated, the language folder of the program.
        const QString out = QFileInfo(picture).absoluteFilePath();
        const QStringList ownFolders = { QFileInfo(folder.filePath("log")).absoluteFilePath() + '/',
            QFileInfo(folder.filePath("config")).absoluteFilePath() + '/' };
        const QString languageFolder = QFileInfo(QStringLiteral(FENSTER_EDITOR)).absolutePath() + '/';
        const QString runtime = QFileInfo(folder.filePath("runtime")).absoluteFilePath();
        int pictureWrites = 0;
        for (const FileChange& change : WritingCalls(calls, folder.filePath("work"))) {
            if (change.path == out || change.path.startsWith(out + QStringLiteral(".tmp"))) {
                ++pictureWrites;
                continue;
            }
            if (std::any_of(ownFolders.begin(), ownFolders.end(),
                    [&change](const QString& own) { return change.path.startsWith(own) || change.path + '/' == own; }))
                continue;
            if (change.path.startsWith(languageFolder) && change.path.endsWith(QStringLiteral(".lng")))
                continue;
            // Opening the null device for writing changes nothing, and
            // neither does Qt's start making sure the session's runtime
            // folder is there (it is).
            if (change.path == QLatin1String("/dev/null") || change.path == runtime)
                continue;
            ADD_FAILURE() << change.call.toStdString() << " " << change.path.toStdString();
        }
        EXPECT_GT(pictureWrites, 0);
        EXPECT_FALSE(QFileInfo::exists(folder.filePath("home/.config/QtProject.conf")));
        EXPECT_TRUE(QDir(folder.filePath("home")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << "nothing in the home folder";
    }
}

} // namespace
