#include "FileDialogs.h"

#include "FileNames.h"
#include "Translator.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace fenster {

namespace {

// Qt's own file dialog, not the desktop's: it is the same everywhere and
// its controls carry accessible names.
void Prepare(QFileDialog& dialog, const QString& programFilter, const QString& startName)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilters(QtNameFilters(programFilter).split(QStringLiteral(";;")));
    // The dialog shows names as Qt decodes them; the start name is handed
    // over in that form, and the chosen name is taken back to its bytes.
    if (!startName.isEmpty()) {
        const QString start = AbsoluteFileName(startName);
        dialog.setDirectory(DisplayFileName(FolderOfFileName(start)));
        dialog.selectFile(DisplayFileName(BareFileName(start)));
    }
}

QString Chosen(QFileDialog& dialog, const QString& startName)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    // The offered name, taken as it was, is the offered name's own bytes,
    // also when that file does not exist yet.
    if (!startName.isEmpty()) {
        const QString start = QDir::cleanPath(AbsoluteFileName(startName));
        if (chosen == DisplayFileName(start))
            return start;
    }
    return FileNameFromQt(chosen);
}

} // namespace

QString QtNameFilters(const QString& programFilter)
{
    const QStringList parts = programFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (pattern == QLatin1String("*.*")) {
                patterns << QStringLiteral("*");
                continue;
            }
            for (const QString& variant : { pattern, pattern.toLower(), pattern.toUpper() }) {
                if (!patterns.contains(variant))
                    patterns << variant;
            }
        }
        QString description = parts[i];
        // "Fenster Dateien (*.Fnt)" already names its pattern.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open > 0 && description.endsWith(QLatin1Char(')')))
            description = description.left(open).trimmed();
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString ChooseFileToOpen(QWidget* parent, const QString& programFilter, const QString& startName)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setWindowTitle(TranslateText(QStringLiteral("Öffnen")));
    Prepare(dialog, programFilter, startName);
    return Chosen(dialog, startName);
}

SaveDialog::SaveDialog(QWidget* parent)
    : m_dialog(new QFileDialog(parent))
{
    m_dialog->setObjectName(QStringLiteral("SaveDialog1"));
    m_dialog->setAcceptMode(QFileDialog::AcceptSave);
    m_dialog->setFileMode(QFileDialog::AnyFile);
    m_dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
}

QString SaveDialog::ask(const QString& programFilter, const QString& defaultSuffix, const QString& startName)
{
    m_dialog->setWindowTitle(TranslateText(QStringLiteral("Speichern unter")));
    m_dialog->setDefaultSuffix(defaultSuffix);
    Prepare(*m_dialog, programFilter, startName);
    return Chosen(*m_dialog, startName);
}

} // namespace fenster
