#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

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

// Creates the folder and its missing parents (0777 narrowed by the umask);
// false when it is not a folder afterwards.
bool MakeFolderPath(const QString& path);

} // namespace fenster
