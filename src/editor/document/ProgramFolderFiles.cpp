#include "ProgramFolderFiles.h"

#include "FileRoutines.h"
#include "ProgramFolder.h"
#include "Translator.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace fenster {

QList<ProgramFolderItem> ListProgramFolder(const QString& folder, const QString& extension)
{
    QList<ProgramFolderItem> items;
    for (const QString& name : FilesWithExtension(folder, extension))
        items.append({ name, MenuCaption(name) });
    return items;
}

QString MenuCaption(const QString& fileName)
{
    QString caption = TranslateText(FileNameWithoutExtensions(fileName));
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

QUrl HelpTarget(const QString& programFolder, const QString& languageCode)
{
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
    if (!QDesktopServices::openUrl(target))
        return TranslateFormat(QStringLiteral("%s kann nicht geöffnet werden."), { target.toDisplayString() });
    return {};
}

} // namespace fenster
