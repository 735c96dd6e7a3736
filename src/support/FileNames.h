#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace fenster {

// File names are bytes to the system; the programs keep them as QString.
// A name that is valid UTF-8 is the QString of its UTF-8; every byte that
// is not part of valid UTF-8 becomes the lone low surrogate U+DC80 + byte
// (U+DC80 to U+DCFF), which no valid name holds, so that FileNameBytes gives
// back exactly the bytes the system handed over, whatever the locale. Every
// name that comes from outside (arguments, dialogs) passes FileNameFromBytes
// or is valid UTF-8 already; every name that goes to the system passes
// FileNameBytes (ReadFileBytes and WriteFileAtomically do).
QString FileNameFromBytes(QByteArrayView bytes);
QByteArray FileNameBytes(const QString& name);

// What lies at a path, links followed. A dangling link is Missing; a link
// loop, a FIFO, a device or a socket is Special.
enum class PathKind { Missing, Regular, Folder, Special };
PathKind KindOfPath(const QString& path);

// True when something lies at path itself, a dangling link included.
bool PathIsThere(const QString& path);

// True when both paths name the same file on disk (device and inode, links
// followed), whatever their names; false when either does not exist.
bool IsSameFileOnDisk(const QString& first, const QString& second);

// The working folder, as the system names it (QDir::currentPath would
// change its bytes that are not UTF-8).
QString CurrentFolder();

// path itself when absolute, else below the working folder; links and
// "." or ".." stay as they are.
QString AbsoluteFileName(const QString& path);

// The folder part of path with its last slash ("/a/b.Fnt" gives "/a/"), empty
// for a bare name; and the name after the last slash.
QString FolderOfFileName(const QString& path);
QString BareFileName(const QString& path);

// The names in a folder, "." and ".." left out, as FileNameFromBytes gives
// them; empty when the folder cannot be read.
QStringList NamesInFolder(const QString& folder);

// A name as Qt and the user see it: bytes that are not UTF-8 shown as
// U+FFFD, as Qt's own file routines (QFileDialog, QDir, QUrl) decode them.
// For messages and for handing a name to Qt's dialogs only; never to the
// system.
QString DisplayFileName(const QString& name);

// A name Qt's own routines gave (a file dialog, a dropped file), taken back
// to the name on disk: each part that holds U+FFFD and does not exist as it
// is becomes the one entry of its folder that Qt shows under that name. A
// part that matches no entry, or more than one, stays as it is, so that a
// new name is written as it was typed.
QString FileNameFromQt(const QString& qtName);

// Size and modification time of a regular file, links followed; nullopt
// when there is none.
struct FileStamp {
    qint64 size = 0;
    qint64 modifiedNs = 0; // nanoseconds since the epoch
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
std::optional<FileStamp> StampOfFile(const QString& path);

// Creates the folder and its missing parents (0777 narrowed by the umask);
// false when it is not a folder afterwards.
bool MakeFolderPath(const QString& path);

} // namespace fenster
