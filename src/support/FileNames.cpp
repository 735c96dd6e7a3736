/*
 * Turns the byte strings the system uses for file names into QStrings and back without losing any
 * byte, and wraps the POSIX calls that take names (stat, lstat, getcwd, opendir, mkdir). Every
 * call to the system goes through FileNameBytes. Every name read from the system goes through
 * FileNameFromBytes. A byte that is not part of valid UTF-8 becomes a lone code unit from U+DC80
 * to U+DCFF, which FileNameBytes turns back into that same byte. FileNameFromQt works the other
 * way: it matches Qt's U+FFFD-decoded names against real folder entries.
 */
#include "FileNames.h"


#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fenster {

namespace {

// Only bytes from 0x80 upward can be invalid, because bytes below 0x80 always have length 1. So
// base plus byte always lands in U+DC80 to U+DCFF.
constexpr char16_t kEscapeBase = 0xDC00;

bool isEscapedByte(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

// Length of the valid UTF-8 sequence at bytes[i], 0 when it is not one.
// Overlong forms, surrogates and values above U+10FFFF are not valid.
qsizetype validSequenceLength(QByteArrayView bytes, qsizetype i)
{
    // The cast to unsigned keeps comparisons against 0x80 and above correct whether or not char is
    // signed.
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Leads 0xC0 and 0xC1 would only give overlong two-byte forms, so they fall through to
    // invalid.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 the second byte must be at least 0xA0, which rejects overlong forms; after
        // 0xED it must be at most 0x9F, which rejects U+D800 to U+DFFF.
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 a second byte of 0x90 or more rejects overlong forms; after 0xF4 a cap of
        // 0x8F keeps values at or below U+10FFFF.
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is invalid, so its lead byte is escaped and the
    // following bytes are checked one at a time.
    if (i + length > bytes.size())
        return 0;
    if (at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (qsizetype k = 2; k < length; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    return length;
}

bool statOf(const QString& path, struct stat& info)
{
    return ::stat(FileNameBytes(path).constData(), &info) == 0;
}

} // namespace

QString FileNameFromBytes(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype length = validSequenceLength(bytes, i);
        if (length == 0) {
            // For example, the bytes "a", 0xE9, "b" give 'a', U+DCE9, 'b'.
            name.append(QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[i]))));
            ++i;
            continue;
        }
        name.append(QString::fromUtf8(bytes.sliced(i, length)));
        i += length;
    }
    return name;
}

QByteArray FileNameBytes(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype i = 0;
    while (i < name.size()) {
        const char16_t c = name[i].unicode();
        // A lone low surrogate in the escape range is a byte; a real pair
        // is a character beyond the basic plane.
        if (isEscapedByte(c)) {
            bytes.append(char(c - kEscapeBase));
            ++i;
            continue;
        }
        // A whole run of ordinary characters is encoded at once so that a surrogate pair stays
        // together and becomes one four-byte UTF-8 sequence.
        qsizetype end = i + 1;
        while (end < name.size() && !isEscapedByte(name[end].unicode()))
            ++end;
        bytes.append(QStringView(name).sliced(i, end - i).toUtf8());
        i = end;
    }
    return bytes;
}

PathKind KindOfPath(const QString& path)
{
    if (path.isEmpty())
        return PathKind::Missing;
    struct stat info {};
    if (!statOf(path, info))
        return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Special;
    if (S_ISREG(info.st_mode))
        return PathKind::Regular;
    if (S_ISDIR(info.st_mode))
        return PathKind::Folder;
    return PathKind::Special;
}

bool PathIsThere(const QString& path)
{
    struct stat info {};
    // lstat does not follow the link, so a dangling link still counts as there.
    return !path.isEmpty() && ::lstat(FileNameBytes(path).constData(), &info) == 0;
}

bool IsSameFileOnDisk(const QString& first, const QString& second)
{
    struct stat a {};
    struct stat b {};
    if (first.isEmpty() || second.isEmpty() || !statOf(first, a) || !statOf(second, b))
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString CurrentFolder()
{
    std::vector<char> buffer(4096);
    // getcwd fails with ERANGE when the buffer is too short. The buffer doubles from 4 KiB up to a
    // last try at 2 MiB, and after that the answer is ".".
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return QStringLiteral(".");
        buffer.resize(buffer.size() * 2);
    }
    return FileNameFromBytes(QByteArrayView(buffer.data()));
}

QString AbsoluteFileName(const QString& path)
{
    if (path.startsWith(u'/'))
        return path;
    QString folder = CurrentFolder();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return path.isEmpty() ? folder : folder + path;
}

// Without a slash, lastIndexOf gives -1, so the folder is empty and the bare name is the whole
// path.
QString FolderOfFileName(const QString& path) { return path.left(path.lastIndexOf(u'/') + 1); }

QString BareFileName(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

QStringList NamesInFolder(const QString& folder)
{
    QStringList names;
    const QByteArray bytes = FileNameBytes(folder.isEmpty() ? QStringLiteral(".") : folder);
    // The deleter closes the directory on every return.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(bytes.constData()), ::closedir);
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArrayView name(entry->d_name);
        if (name != "." && name != "..")
            names << FileNameFromBytes(name);
    }
    return names;
}

QString DisplayFileName(const QString& name) { return QString::fromUtf8(FileNameBytes(name)); }

QString FileNameFromQt(const QString& qtName)
{
    if (!qtName.contains(QChar::ReplacementCharacter) || PathIsThere(qtName))
        return qtName;
    const QStringList parts = qtName.split(u'/');
    QString path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (i > 0)
            path += u'/';
        // The first part of an absolute path is empty, so path starts as "" and the next part is
        // looked for below "/".
        if (!part.contains(QChar::ReplacementCharacter) || PathIsThere(path + part)) {
            path += part;
            continue;
        }
        QString found;
        int matches = 0;
        for (const QString& entry : NamesInFolder(path)) {
            if (DisplayFileName(entry) == part) {
                found = entry;
                ++matches;
            }
        }
        // With no match or several matches there is no single entry to choose, so the typed part
        // is kept.
        path += matches == 1 ? found : part;
    }
    return path;
}

std::optional<FileStamp> StampOfFile(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || !statOf(path, info) || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileStamp { qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec };
}

bool MakeFolderPath(const QString& path)
{
    const QByteArray bytes = FileNameBytes(path);
    // For "/a/b/c" this creates "/a" and then "/a/b"; the call after the loop creates "/a/b/c".
    // Failures, such as folders that already exist, are ignored, and only the final KindOfPath
    // decides the result.
    for (qsizetype slash = bytes.indexOf('/', 1); slash >= 0; slash = bytes.indexOf('/', slash + 1))
        ::mkdir(bytes.left(slash).constData(), 0777);
    ::mkdir(bytes.constData(), 0777);
    return KindOfPath(path) == PathKind::Folder;
}

} // namespace fenster
