#include "PictureLoader.h"

#include "QtCanvas.h"

#include "DiskFiles.h"
#include "FileNames.h"
#include "ProgramFolder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace fenster {

namespace {

QString inFolder(const QString& folder, const QString& name)
{
    if (name.startsWith(u'/'))
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The path below base that name names, each part matched exactly or else
// ignoring letter case; empty when some part is missing. The folders are
// the system's bytes (FileNameFromBytes), so they are listed and tested by
// the byte routines: Qt's would change a folder name that is not UTF-8.
QString findIgnoringCase(const QString& base, const QString& name)
{
    const QStringList parts = name.split(u'/', Qt::SkipEmptyParts);
    QString path = name.startsWith(u'/') ? QStringLiteral("/") : base;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const bool last = i + 1 == parts.size();
        const PathKind wanted = last ? PathKind::Regular : PathKind::Folder;
        if (part == u"." || part == u".." || KindOfPath(inFolder(path, part)) == wanted) {
            path = inFolder(path, part);
            continue;
        }
        const QStringList entries = NamesInFolder(path);
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
            return entry.compare(part, Qt::CaseInsensitive) == 0 && KindOfPath(inFolder(path, entry)) == wanted;
        });
        if (match == entries.end())
            return {};
        path = inFolder(path, *match);
    }
    return parts.isEmpty() ? QString() : path;
}

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

PictureFiles::PictureFiles(QString programFolder)
    : m_programFolder(std::move(programFolder))
{
    if (m_programFolder.isEmpty())
        m_programFolder = ProgramFolder();
}

QString PictureFiles::resolve(std::string_view folder, std::string_view name) const
{
    QString fileName = fromUtf8(name);
    fileName.replace(u'\\', u'/');
    if (fileName.isEmpty())
        return {};
    QStringList folders;
    // The folder is a file name as the system gave it, bytes that need not
    // be UTF-8; the picture's name comes from the list's text.
    folders << (folder.empty() ? CurrentFolder() : FileNameFromBytes(QByteArrayView(folder.data(), qsizetype(folder.size()))));
    if (!m_programFolder.isEmpty())
        folders << m_programFolder;
    // Exact names in every folder before names that differ in case.
    for (const QString& base : folders) {
        const QString exact = inFolder(base, fileName);
        if (KindOfPath(exact) == PathKind::Regular)
            return exact;
    }
    for (const QString& base : folders) {
        const QString found = findIgnoringCase(base, fileName);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool PictureFiles::load(std::string_view folder, std::string_view name, RasterImage& picture, std::string& error)
{
    const QString path = resolve(folder, name);
    if (path.isEmpty()) {
        error = "Datei nicht gefunden";
        return false;
    }
    const std::optional<FileStamp> stamp = StampOfFile(path);
    auto cached = m_cache.find(path);
    if (cached != m_cache.end() && stamp && cached->second.size == stamp->size
        && cached->second.modifiedNs == stamp->modifiedNs) {
        picture = cached->second.picture;
        return true;
    }
    QByteArray bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const FileError& failure) {
        error = failure.what();
        return false;
    }
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        error = reader.errorString().toStdString();
        return false;
    }
    // Transparent parts show what lies under them: composed on white.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    picture = FromQImage(opaque);
    if (stamp)
        m_cache[path] = Cached { stamp->size, stamp->modifiedNs, picture };
    return true;
}

PictureFiles& DefaultPictureFiles()
{
    static PictureFiles files;
    return files;
}

void DrawSymbolList(Canvas& canvas, std::string_view list, std::string_view symbolFolder, int selectedSymbol)
{
    DrawSymbolList(canvas, list, symbolFolder, selectedSymbol, DefaultPictureFiles());
}

} // namespace fenster
