#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace fenster {

// A file found in the program folder for a menu: the exact file name and
// the menu caption made from it.
struct ProgramFolderItem {
    QString fileName;
    QString caption;
};


// The files of folder whose extension is extension without regard to letter
// case ("bmp" finds Griff.BMP and tuer.bmp), in name order. The caption is
// the translated name without extensions, with every "&" doubled so that
// the menu shows it as a literal character.
QList<ProgramFolderItem> ListProgramFolder(const QString& folder, const QString& extension);

// The menu caption of a program file: the translated name without
// extensions, with every "&" doubled.
QString MenuCaption(const QString& fileName);

// What "Online Hilfe" opens: the program folder's "help/Handbuch_" + code +
// ".pdf", else "help/Handbuch.pdf", else the installed documentation's
// "Handbuch.md" (../doc/fensterdaten/ from the program folder); empty when
// none of them is there.
QUrl HelpTarget(const QString& programFolder, const QString& languageCode);

// Opens the manual of the program folder for languageCode with the desktop's
// viewer; the translated message when there is none or it cannot be opened,
// else an empty text.
QString OpenManual(const QString& programFolder, const QString& languageCode);

} // namespace fenster
