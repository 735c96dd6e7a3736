#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fenster {

namespace {

QString withTrailingSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// Folders compared as the file system sees them, so that "bin/../bin" and a
// link to the folder count as the folder itself.
QString canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return withTrailingSlash(canonical.isEmpty() ? QDir::cleanPath(folder) : canonical);
}

QString executableFolder()
{
    const QString exe = ExecutablePath();
    if (exe.isEmpty())
        return withTrailingSlash(QDir::currentPath());
    return withTrailingSlash(QFileInfo(exe).absolutePath());
}

} // namespace

QString ExecutablePath()
{
    // The kernel's link works before a QCoreApplication exists; Qt's
    // answer is the fallback.
    std::error_code error;
    const auto link = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !link.empty())
        return QString::fromStdString(link.string());
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QString();
}

bool HoldsProgramFiles(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    if (QFileInfo(dir.filePath(QStringLiteral("help"))).isDir())
        return true;
    // Without QDir::CaseSensitive the patterns also find "VSG.BMP".
    QDir files(folder);
    files.setNameFilters({ QStringLiteral("*.bmp"), QStringLiteral("*.std") });
    files.setFilter(QDir::Files);
    return !files.entryList().isEmpty();
}

QString ChooseProgramFolder(const QString& executableFolder)
{
    const QString own = withTrailingSlash(QDir(executableFolder).absolutePath());
    if (HoldsProgramFiles(own))
        return own;
    const QString installed = QDir::cleanPath(own + QStringLiteral("../share/fensterdaten"));
    if (QFileInfo(installed).isDir())
        return withTrailingSlash(installed);
    return own;
}

QString ChooseCollectFolder(const QString& programFolder, const QString& executableFolder,
    const QString& userDataFolder, const FolderCheck& isWritable)
{
    const QString program = withTrailingSlash(programFolder);
    const bool ownFolder = canonicalFolder(programFolder) == canonicalFolder(executableFolder);
    if (ownFolder && isWritable && isWritable(program))
        return program;
    if (userDataFolder.isEmpty())
        return program;
    return withTrailingSlash(userDataFolder);
}

bool FolderIsWritable(const QString& folder)
{
    // access() asks the kernel, which also refuses root on a read-only
    // mount; the permission bits alone would say yes to root everywhere.
    const QFileInfo info(folder);
    return info.isDir() && ::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK | X_OK) == 0;
}

QStringList FilesWithExtension(const QString& folder, const QString& extension)
{
    const QStringList names = QDir(folder).entryList({ QStringLiteral("*.") + extension },
        QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    QStringList matching;
    for (const QString& name : names) {
        // The pattern is matched without regard to case; the extension must
        // be exactly the one asked for, not merely end with it.
        if (QFileInfo(name).suffix().compare(extension, Qt::CaseInsensitive) == 0)
            matching.append(name);
    }
    return matching;
}

QList<StandardWindowFile> StandardWindowFiles(const QString& programFolder, const QString& userFolder)
{
    const QString program = withTrailingSlash(programFolder);
    const QString user = userFolder.isEmpty() ? QString() : withTrailingSlash(userFolder);
    QList<StandardWindowFile> files;
    const auto add = [&files](const QString& folder) {
        for (const QString& name : FilesWithExtension(folder, QStringLiteral("std"))) {
            const auto same = std::find_if(files.begin(), files.end(), [&name](const StandardWindowFile& file) {
                return file.fileName.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (same != files.end())
                *same = { name, folder + name };
            else
                files.append({ name, folder + name });
        }
    };
    add(program);
    // The user's folder second, so that its files replace the program's.
    if (!user.isEmpty() && canonicalFolder(user) != canonicalFolder(program))
        add(user);
    std::sort(files.begin(), files.end(), [](const StandardWindowFile& a, const StandardWindowFile& b) {
        return a.fileName.compare(b.fileName, Qt::CaseInsensitive) < 0;
    });
    return files;
}

QString ProgramFolder()
{
    return ChooseProgramFolder(executableFolder());
}

QString UserDataFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QString();
    return withTrailingSlash(data) + QStringLiteral("fensterdaten/");
}

QString CollectFolder()
{
    return ChooseCollectFolder(ProgramFolder(), executableFolder(), UserDataFolder(), FolderIsWritable);
}

} // namespace fenster
