/*
 * Finds program-folder files by extension for menus, and locates and opens the manual.
 * ListProgramFolder takes the names from ProgramFolderFileNames and turns each into a menu
 * caption. HelpTarget tries three paths in a fixed order, and OpenManual turns its result into a
 * translated message or an empty text.
 */
#include "ProgramFolderFiles.h"

#include "FileRoutines.h"
#include "Translator.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace fenster {

QStringList ProgramFolderFileNames(const QString& folder, const QString& extension)
{
    QDir dir(folder);
    const QStringList names = dir.entryList({ QStringLiteral("*.") + extension },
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

QList<ProgramFolderItem> ListProgramFolder(const QString& folder, const QString& extension)
{
    QList<ProgramFolderItem> items;
    for (const QString& name : ProgramFolderFileNames(folder, extension)) {
        QString caption = TranslateText(FileNameWithoutExtensions(name));
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        items.append({ name, caption });
    }
    return items;
}

QUrl HelpTarget(const QString& programFolder, const QString& languageCode)
{
    // The folder is joined without a separator, so programFolder must end with one.
    const QString candidates[] = {
        programFolder + QStringLiteral("help/Handbuch_") + languageCode + QStringLiteral(".pdf"),
        programFolder + QStringLiteral("help/Handbuch.pdf"),
        // The installed program folder is <prefix>/share/fensterdaten/; its
        // documentation lies in <prefix>/share/doc/fensterdaten/.
        QDir::cleanPath(programFolder + QStringLiteral("../doc/fensterdaten/Handbuch.md")),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return QUrl::fromLocalFile(QFileInfo(candidate).absoluteFilePath());
    }
    return QUrl();
}

QString OpenManual(const QString& programFolder, const QString& languageCode)
{
    const QUrl target = HelpTarget(programFolder, languageCode);
    if (target.isEmpty())
        return TranslateFormat(QStringLiteral("Das Handbuch ist nicht installiert (%s)."), { programFolder });
    // openUrl reports false when no viewer accepts the file.
    if (!QDesktopServices::openUrl(target))
        return TranslateFormat(QStringLiteral("%s kann nicht geöffnet werden."), { target.toDisplayString() });
    return {};
}

} // namespace fenster
