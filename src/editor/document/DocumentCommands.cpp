/*
 * Reads, writes and switches the editor's documents, each a set of four files: the chosen
 * description file plus symbol, dimension-line and settings companions, whose extensions depend on
 * whether it is a standard window (.st2–.st4) or a window (.fn2–.fn4). DocumentCommands carries
 * out New, Open, Save, Save As and the standard-window menu on an EditorDocument, and reaches the
 * user only through its Hooks, any of which may be empty. Every command that replaces content
 * first passes mayDiscardChanges. Loading runs ReadDocumentSet, then take, then sets the name and
 * history. The free functions at the end serve window drops and the unsaved-changes question.
 */
#include "DocumentCommands.h"

#include "EditorDocument.h"
#include "ProgramFolderFiles.h"

#include "Description.h"
#include "DiskFiles.h"
#include "FileNames.h"
#include "Log.h"
#include "ProgramFolder.h"
#include "TextFiles.h"
#include "Translator.h"

#include <QDropEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace fenster {

namespace {

// Names are the system's bytes (FileNameFromBytes): every test and every
// name made here goes through the byte routines, never through QFileInfo,
// which would change bytes that are not UTF-8 and look for another file.
std::optional<QString> ReadListIfThere(const QString& path)
{
    // A missing list gives nullopt, which take tells apart from an empty list: a standard window
    // keeps the present list, a window clears it.
    if (!PathIsThere(path))
        return std::nullopt;
    return ReadTextFile(path);
}

QString InFolder(const QString& folder, const QString& name)
{
    // Exactly one '/' between: "a/" or "a" with "b.std" both give "a/b.std".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

// Decided only by the text after the last dot of the bare name, in any case: "X.BMP" is a picture,
// "x.Std" a standard window, and anything else, a name without a dot included, a window.
DocumentKind KindOfFile(const QString& path)
{
    const QString name = BareFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot >= 0 ? name.mid(dot + 1).toLower() : QString();
    if (suffix == QLatin1String("bmp"))
        return DocumentKind::Picture;
    if (suffix == QLatin1String("std"))
        return DocumentKind::StandardWindow;
    return DocumentKind::Window;
}

// Replaces only the last extension, or appends one: "d/a.b.fnt" with "fn2" gives "d/a.b.fn2",
// "d/a" gives "d/a.fn2".
QString CompanionName(const QString& path, const QString& extension)
{
    const QString name = BareFileName(path);
    const QString folder = FolderOfFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return folder + (dot >= 0 ? name.left(dot) : name) + QLatin1Char('.') + extension;
}

// Only the first URL counts, and only a local file ending in .fnt in any case; a dropped .std or
// picture gives an empty name.
QString DroppedDocument(const QMimeData& data)
{
    if (!data.hasUrls() || data.urls().isEmpty())
        return {};
    const QUrl url = data.urls().constFirst();
    if (!url.isLocalFile())
        return {};
    // The path's percent-encoded bytes are the name on disk; toLocalFile
    // would decode bytes that are not UTF-8 as U+FFFD.
    const QString path = FileNameFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    if (!path.endsWith(QLatin1String(".fnt"), Qt::CaseInsensitive))
        return {};
    return path;
}

DocumentFiles FilesOfDocument(const QString& path)
{
    const bool standard = KindOfFile(path) == DocumentKind::StandardWindow;
    return { path, CompanionName(path, standard ? QStringLiteral("st2") : QStringLiteral("fn2")),
        CompanionName(path, standard ? QStringLiteral("st3") : QStringLiteral("fn3")),
        CompanionName(path, standard ? QStringLiteral("st4") : QStringLiteral("fn4")) };
}

DocumentSet ReadDocumentSet(const QString& path)
{
    const DocumentFiles files = FilesOfDocument(path);
    DocumentSet set;
    // Unlike the two lists, the description is read without a presence test.
    set.description = ReadTextFile(files.description);
    set.symbols = ReadListIfThere(files.symbols);
    set.dimensionLines = ReadListIfThere(files.dimensionLines);
    try {
        set.settings = ReadDocumentSettings(files.settings);
    } catch (const FileError& error) {
        // Settings fall back to their defaults without a word, as bad values do.
        LogLine(QStringLiteral("Einstellungen nicht gelesen: ") + QString::fromUtf8(error.what()));
    }
    return set;
}

void WriteDocumentSet(const QString& path, const QString& description, const QString& symbols,
    const QString& dimensionLines, const DocumentSettings& settings)
{
    const DocumentFiles files = FilesOfDocument(path);
    // A folder or a device in place of one of the four files is found before
    // anything is written, so that such a set is never half replaced.
    for (const QString& file : { files.symbols, files.dimensionLines, files.settings, files.description }) {
        if (PathIsThere(file) && KindOfPath(file) != PathKind::Regular)
            throw FileError(QStringLiteral("Datei %1 kann nicht geschrieben werden. Dort liegt keine gewöhnliche Datei.")
                                .arg(DisplayFileName(file))
                                .toStdString());
    }
    // The settings file keeps its other lines, so it is read first: one that
    // cannot be read stops the save before any file is replaced.
    const QByteArray settingsBytes = UpdateDocumentSettings(
        PathIsThere(files.settings) ? ReadFileBytes(files.settings) : QByteArray(), settings);
    WriteTextFile(files.symbols, symbols);
    WriteTextFile(files.dimensionLines, dimensionLines);
    WriteFileAtomically(files.settings, settingsBytes);
    WriteTextFile(files.description, description);
}

DocumentCommands::DocumentCommands(EditorDocument& document, QString programFolder, Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_programFolder(std::move(programFolder))
    , m_hooks(std::move(hooks))
{
}

// Every failure is logged, with or without a reportError hook.
void DocumentCommands::report(const QString& message)
{
    LogLine(QStringLiteral("Fehler: ") + message);
    if (m_hooks.reportError)
        m_hooks.reportError(message);
}

// Resets to an empty window: selection 1,1, window mode, edge dimensions shown, inside view, empty
// title block and texts, no name, new history; nothing changes when the unsaved-changes question
// is cancelled.
void DocumentCommands::Neu1Click()
{
    if (!mayDiscardChanges())
        return;
    m_document.setSelection(1, 1);
    if (m_hooks.switchToWindowMode)
        m_hooks.switchToWindowMode();
    if (m_hooks.setEdgeDimensionsShown)
        m_hooks.setEdgeDimensionsShown(true);
    m_document.setViewOutside(false);
    m_document.setTitleBlock({});
    m_document.loadTexts({}, {}, {}, EditorDocument::KeepDescription::No);
    // A new window has no file yet: "&Speichern" asks for one instead of
    // writing over the previous document's files.
    m_document.setDocumentName({});
    m_document.resetHistory();
}

// With no chooser hook or an empty choice, the document stays as it is but is updated, since its
// selection was already reset.
void DocumentCommands::Laden1Click()
{
    if (!mayDiscardChanges())
        return;
    m_document.setSelection(1, 1);
    const QString fileName = m_hooks.chooseFileToOpen ? m_hooks.chooseFileToOpen(m_document.documentName()) : QString();
    if (fileName.isEmpty()) {
        m_document.UpdateAll();
        return;
    }
    LoadDocument(fileName);
}

// False when the user keeps the changes or the load fails.
bool DocumentCommands::OpenDocument(const QString& fileName)
{
    if (!mayDiscardChanges())
        return false;
    m_document.setSelection(1, 1);
    return LoadDocument(fileName);
}

// An empty description skips the reader's check and is taken as it is.
bool DocumentCommands::take(const DocumentSet& set, bool standardWindow)
{
    // The description is checked before anything is taken, so that a file
    // the reader refuses leaves the present document whole.
    if (!set.description.isEmpty()) {
        const ReadResult check = ReadDescription(set.description.toStdString());
        if (check.error) {
            report(QString::fromStdString(*check.error));
            return false;
        }
    }
    // A document brings its own lists, also when it has none; a standard
    // window is laid over the present document like a template.
    const QString symbols = standardWindow ? set.symbols.value_or(m_document.Memo2()) : set.symbols.value_or(QString());
    const QString dimensionLines
        = standardWindow ? set.dimensionLines.value_or(m_document.Memo3()) : set.dimensionLines.value_or(QString());
    // The settings are their defaults when the settings file could not be read.
    if (m_hooks.setEdgeDimensionsShown)
        m_hooks.setEdgeDimensionsShown(set.settings.Bemassung);
    m_document.setMargins(set.settings.Randlinks, set.settings.Randunten);
    m_document.setViewOutside(set.settings.AnsichtAussen.value_or(false));
    m_document.setTitleBlock({ set.settings.Projekt.value_or(QString()), set.settings.Kunde.value_or(QString()),
        set.settings.Position.value_or(QString()), set.settings.Stueck.value_or(QString()),
        set.settings.Bearbeiter.value_or(QString()) });
    m_document.loadTexts(set.description, symbols, dimensionLines,
        standardWindow ? EditorDocument::KeepDescription::Yes : EditorDocument::KeepDescription::No);
    return true;
}

// A read or check failure is reported and leaves the document untouched; only a full success names
// the document after fileName and starts a new undo history.
bool DocumentCommands::LoadDocument(const QString& fileName)
{
    DocumentSet set;
    try {
        set = ReadDocumentSet(fileName);
    } catch (const FileError& error) {
        report(QString::fromUtf8(error.what()));
        return false;
    }
    if (!take(set, false))
        return false;
    m_document.setDocumentName(fileName);
    m_document.resetHistory();
    return true;
}

// A standard window is saved under its bare name in the user's folder when one is set:
// "/prog/a.std" with "/user/w" gives "/user/w/a.std". Every other name is returned unchanged.
QString DocumentCommands::SavePath(const QString& fileName) const
{
    if (KindOfFile(fileName) != DocumentKind::StandardWindow || m_userFolder.isEmpty())
        return fileName;
    return InFolder(m_userFolder, BareFileName(fileName));
}

bool DocumentCommands::SaveDocument(const QString& chosenName)
{
    // An installed program folder is read-only: the user's standard windows
    // live in the user's folder, which the menu lists as well.
    const QString fileName = SavePath(chosenName);
    try {
        switch (KindOfFile(fileName)) {
        case DocumentKind::Picture: {
            // The screen picture from the hook is written as BMP; with no hook or a null picture,
            // the FileError is reported like any other.
            const QImage picture = m_hooks.screenPicture ? m_hooks.screenPicture() : QImage();
            if (picture.isNull())
                throw FileError(QStringLiteral("%1: kein Bild zum Speichern").arg(fileName).toStdString());
            WriteFileAtomically(fileName, [&picture](QIODevice& device) { return picture.save(&device, "BMP"); });
            return true;
        }
        case DocumentKind::StandardWindow:
        case DocumentKind::Window: {
            // The folder of a standard window is created first, since the user's folder may not
            // exist yet.
            if (KindOfFile(fileName) == DocumentKind::StandardWindow)
                MakeFolderPath(FolderOfFileName(AbsoluteFileName(fileName)));
            // Without an edgeDimensionsShown hook, edge dimensions are stored as shown.
            DocumentSettings settings { m_document.leftMargin(), m_document.bottomMargin(),
                !m_hooks.edgeDimensionsShown || m_hooks.edgeDimensionsShown() };
            settings.AnsichtAussen = m_document.viewOutside();
            const TitleBlockTexts& title = m_document.titleBlock();
            settings.Projekt = title.projekt;
            settings.Kunde = title.kunde;
            settings.Position = title.position;
            settings.Stueck = title.stueck;
            settings.Bearbeiter = title.bearbeiter;
            WriteDocumentSet(fileName, m_document.Memo1(), m_document.Memo2(), m_document.Memo3(), settings);
            // Marked clean only after all four files are written; a throw leaves it modified.
            m_document.markClean();
            if (KindOfFile(fileName) == DocumentKind::StandardWindow)
                emit standardWindowsChanged();
            return true;
        }
        }
    } catch (const FileError& error) {
        report(QString::fromUtf8(error.what()));
    }
    return false;
}

// An unnamed document becomes Save As; the result says whether it was saved, which
// mayDiscardChanges passes on.
bool DocumentCommands::Speichern1Click()
{
    if (m_document.documentName().isEmpty())
        return Speichernunter1Click();
    return SaveDocument(m_document.documentName());
}

// The stored name is the redirected one, so a later "&Speichern" writes to the user's folder
// again.
bool DocumentCommands::Speichernunter1Click()
{
    if (!m_hooks.chooseFileToSave)
        return false;
    const QString fileName = m_hooks.chooseFileToSave(m_document.documentName());
    if (fileName.isEmpty() || !SaveDocument(fileName))
        return false;
    // The screen picture is no document: "&Speichern" goes on saving the window.
    if (KindOfFile(fileName) != DocumentKind::Picture)
        m_document.setDocumentName(SavePath(fileName));
    return true;
}

// Rebuilt from scratch on every call, with one entry for each standard window of both folders,
// which keeps the file name as data and loads its path when triggered.
void DocumentCommands::BuildStandardWindowMenu(QMenu& menu)
{
    menu.clear();
    for (const StandardWindowFile& file : StandardWindowFiles(m_programFolder, m_userFolder)) {
        QAction* window = menu.addAction(MenuCaption(file.fileName));
        window->setData(file.fileName);
        const QString path = file.path;
        connect(window, &QAction::triggered, this, [this, path] { LoadStandardWindow(path); });
    }
}

// With no confirm hook, nothing is loaded; the unsaved-changes question comes only after the user
// agrees.
void DocumentCommands::LoadStandardWindow(const QString& fileName)
{
    if (!m_hooks.confirm || !m_hooks.confirm(QStringLiteral("Möchten Sie das Standardfenster laden?")))
        return;
    if (!mayDiscardChanges())
        return;
    DocumentSet set;
    try {
        QString path = fileName;
        // A relative name is looked for in the user's folder first, then in the program folder,
        // which is joined directly because it ends in a separator.
        if (!fileName.startsWith(QLatin1Char('/'))) {
            const QString own = m_userFolder.isEmpty() ? QString() : InFolder(m_userFolder, fileName);
            path = !own.isEmpty() && PathIsThere(own) ? own : m_programFolder + fileName;
        }
        set = ReadDocumentSet(path);
    } catch (const FileError& error) {
        report(QString::fromUtf8(error.what()));
        return;
    }
    // The document name stays: the standard window only gives the content,
    // which is no longer what that document's file holds.
    if (take(set, true))
        m_document.resetHistory(UndoHistory::Clean::No);
}

bool DocumentCommands::mayClose()
{
    return mayDiscardChanges();
}

// True with no changes or no askUnsaved hook. Save goes on only if saving worked, so a cancelled
// Save As stops the command as Cancel does.
bool DocumentCommands::mayDiscardChanges()
{
    if (!m_document.isModified() || !m_hooks.askUnsaved)
        return true;
    switch (m_hooks.askUnsaved()) {
    case UnsavedAnswer::Save:
        return Speichern1Click();
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

// The drop is ignored unless it is allowed, has MIME data and is a .fnt document; otherwise it is
// accepted as a copy and the path is returned for the caller to open.
QString AcceptDocumentDrop(QDropEvent& event, bool allowed)
{
    const QString document = allowed && event.mimeData() ? DroppedDocument(*event.mimeData()) : QString();
    if (document.isEmpty()) {
        event.ignore();
        return {};
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return document;
}

// Enter saves, since Save is the default button; Escape, or any answer other than Save or Discard,
// counts as Cancel.
DocumentCommands::UnsavedAnswer AskUnsavedChanges(QWidget* parent, const QString& title)
{
    QMessageBox box(QMessageBox::Question, title,
        TranslateText(QStringLiteral("Das Fenster wurde geändert. Möchten Sie die Änderungen speichern?")),
        QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(TranslateText(QStringLiteral("Speichern")), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(TranslateText(QStringLiteral("Verwerfen")), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(TranslateText(QStringLiteral("Abbrechen")), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return DocumentCommands::UnsavedAnswer::Save;
    if (box.clickedButton() == discard)
        return DocumentCommands::UnsavedAnswer::Discard;
    return DocumentCommands::UnsavedAnswer::Cancel;
}

} // namespace fenster
