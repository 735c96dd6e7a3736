#include "Fenstereditor.h"

#include "DocumentCommands.h"
#include "DrawingArea.h"
#include "EditorDocument.h"
#include "FileDialogs.h"
#include "HostSession.h"
#include "Interaction.h"
#include "MacroCommands.h"
#include "MenuShortcuts.h"
#include "MessageBox.h"
#include "PresetCommands.h"
#include "ThumbnailPanels.h"
#include "Output.h"
#include "PropertyPanel.h"
#include "Recovery.h"
#include "RenderOnlyRun.h"
#include "PreferenceCommands.h"

#include "PictureLoader.h"
#include "Log.h"
#include "FileNames.h"
#include "ProgramFolder.h"
#include "Translator.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace fenster {

namespace {

// Set, the start-up benchmark learns of the first frame on screen: the
// editor prints a line to standard error then, and quits when it is "quit".
constexpr const char* kFirstPaintVariable = "FENSTER_FIRST_PAINT";

} // namespace

EditorStartup EditorStartup::fromProcess(const QStringList& arguments)
{
    EditorStartup startup;
    startup.arguments = arguments;
    startup.programFolder = ProgramFolder();
    startup.userFolder = CollectFolder();
    startup.symbolFolder = CurrentFolder();
    startup.preferenceStore = JsonPreferenceStore::forCurrentUser();
    if (const QString data = UserDataFolder(); !data.isEmpty())
        startup.recoveryFolder = data + QStringLiteral("recovery/");
    return startup;
}

TFenstereditor::TFenstereditor(EditorStartup startup, QWidget* parent)
    : TVANDLFORM(parent)
    , m_startup(std::move(startup))
    , m_pictures(std::make_unique<PictureFiles>(m_startup.programFolder))
{
    setObjectName(QStringLiteral("Fenstereditor"));
    m_caption = QStringLiteral("Fensterdaten erstellen");
    if (!m_startup.preferenceStore)
        m_startup.preferenceStore = JsonPreferenceStore::forCurrentUser();
    m_document = new EditorDocument(this);
    m_host = new HostSession(m_startup.arguments, *m_document, this);
    if (m_host->runMode() == RunMode::Normal || m_host->runMode() == RunMode::HostEdit)
        m_recovery = new RecoveryKeeper(*m_document, m_startup.recoveryFolder, m_host->hostFile(), this);

    createActions();
    new MenuShortcutsFirst(this);
    createMenus();
    createPanels();
    m_interaction = new Interaction(*m_document, *PaintBox1, this);
    createStatusBar();
    m_thumbnails = new ThumbnailPanels(*PanelFensterImages, *PanelTuerImages, this);
    m_presets = new PresetCommands(*m_document, this);
    m_macros = new MacroCommands(*m_document, this, this);
    connectParts();
    if (qEnvironmentVariableIsSet(kFirstPaintVariable))
        PaintBox1->installEventFilter(this);

    resize(1084, 744);
    setMinimumSize(640, 542);

    // Screen fitting and the translation of every caption.
    FormCreate();
    // Centred once the base form has fitted it, so that a small screen or a
    // large scale factor never puts the title bar out of reach.
    PlaceOnScreen(this);

    m_programFolder = m_startup.programFolder;
    LogLine(QStringLiteral("OS Sprache: ") + OsLanguageCode());
    PaintBox1->setSymbolFolder(m_startup.symbolFolder);
    m_document->setSelection(1, 1);
    m_document->UpdateAll();
    buildSymbolMenu();
    m_documents->BuildStandardWindowMenu(*m_standardWindowMenu);
    logProgramFolder();
    m_interaction->ShowModeStatus();
    m_preferenceCommands->Einstellungenneuladen1Click();
    updateDocumentState();
    setAcceptDrops(true);
}

TFenstereditor::~TFenstereditor() = default;

int TFenstereditor::run()
{
    if (m_host->runMode() != RunMode::RenderOnly) {
        show();
        const int code = QApplication::exec();
        return m_host->exitCode() != 0 ? m_host->exitCode() : code;
    }
    // The picture comes straight from the document; the window is never
    // shown, so nothing waits for a screen or a person.
    m_caption = QString::fromLatin1(kApplicationTitle);
    updateDocumentState();
    applyCommandLine();
    // The constant-scale picture keeps the margins the screen drawing sets.
    m_document->setMargins(1, 1);
    m_host->runRenderOnly([this](const QString& outFile) { ExportConstantScale(outFile); });
    close();
    return m_host->exitCode();
}

bool TFenstereditor::edgeDimensionsShown() const
{
    return m_document->edgeDimensions();
}

MouseMode TFenstereditor::mouseMode() const
{
    return m_interaction->mouseMode();
}

// ---------------------------------------------------------------------------
// The round trip

void TFenstereditor::RepaintDrawing()
{
    QPalette palette = PanelPaintbox->palette();
    palette.setColor(QPalette::Window, Qt::white);
    PanelPaintbox->setPalette(palette);
    PaintBox1->invalidateDrawing();
    PaintBox1->update();
}

void TFenstereditor::RefreshPanel()
{
    m_panel->RefreshPanel();
}

void TFenstereditor::Auswerten1Click()
{
    if (const auto error = m_document->Auswerten1Click())
        ReportError(*error);
}

QImage TFenstereditor::RenderConstantScale(double mmPerPixel)
{
    return m_output->RenderConstantScale(mmPerPixel);
}

void TFenstereditor::ExportConstantScale(const QString& fileName)
{
    m_output->ExportConstantScale(fileName);
}

bool TFenstereditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PaintBox1 && event->type() == QEvent::Paint) {
        PaintBox1->removeEventFilter(this);
        // The frame reaches the screen once this paint and its flush are done.
        QTimer::singleShot(0, this, [] {
            std::fputs("first paint\n", stderr);
            if (qEnvironmentVariable(kFirstPaintVariable) == QLatin1String("quit"))
                QCoreApplication::quit();
        });
    }
    return TVANDLFORM::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Start-up and host mode

void TFenstereditor::FormShow()
{
    TVANDLFORM::FormShow();
    if (!m_firstShowPending)
        return;
    m_firstShowPending = false;
    // The first-showing steps run from the event loop, once the window is up;
    // by then the window system has told the size of its frame.
    QTimer::singleShot(0, this, [this] {
        PlaceOnScreen(this);
        guarded([this] { FirstShow(); });
    });
}

void TFenstereditor::updateDocumentState()
{
    QString title = m_caption;
    if (!m_document->documentName().isEmpty())
        title += QStringLiteral(" - ") + DisplayFileName(BareFileName(m_document->documentName()));
    setWindowTitle(title + QStringLiteral("[*]"));
    setWindowModified(m_document->isModified());
    if (QAction* undo = action(QStringLiteral("Rueckgaengig1")))
        undo->setEnabled(m_document->canUndo());
    if (QAction* redo = action(QStringLiteral("Wiederherstellen1")))
        redo->setEnabled(m_document->canRedo());
}

Preferences TFenstereditor::preferences() const
{
    return m_preferenceCommands->preferences();
}

void TFenstereditor::FirstShow()
{
    m_caption = QString::fromLatin1(kApplicationTitle);
    updateDocumentState();
    buildThumbnails();
    applyCommandLine();
    if (!m_host->hostFile().isEmpty()) {
        if (m_host->runMode() == RunMode::HostReadOnly)
            showReadOnly();
        else
            Panel4->show();
        m_host->openHostFile();
        // The host file is the starting point; the host decides what is kept.
        m_document->resetHistory();
    } else if (const QString document = m_host->documentToOpen(); !document.isEmpty()) {
        // "fensterdaten Haus.Fnt": the document opens as "&Laden" opens it,
        // and is where the run starts.
        if (m_documents->OpenDocument(document))
            m_document->resetHistory();
    }
    offerRecovery();
    RefreshPanel();
}

bool TFenstereditor::offerRecovery()
{
    if (!m_recovery)
        return false;
    for (const RecoveryKeeper::Orphan& orphan : m_recovery->orphans()) {
        if (!AskToRecover(this, QString::fromLatin1(kApplicationTitle), orphan.document)) {
            m_recovery->discard(orphan);
            continue;
        }
        // In host edit mode the recovered window reaches the host's file
        // only through "OK", like any other edit.
        m_document->take(orphan.document.state, orphan.document.documentName);
        m_recovery->take(orphan);
        return true;
    }
    return false;
}

void TFenstereditor::buildThumbnails()
{
    // The thumbnails draw with the engine's own settings switched for them;
    // the screen drawing gets its edge dimensions back afterwards.
    m_thumbnails->build(PaintBox1->options().font);
    showDocumentSwitches();
}

void TFenstereditor::applyCommandLine()
{
    m_document->setConstantScale(m_host->constantScaleAsked().value_or(preferences().Skalierung));
    if (!m_host->hostFile().isEmpty()) {
        m_document->setEdgeDimensions(m_host->edgeDimensionsAsked());
    }
}

void TFenstereditor::showReadOnly()
{
    // The arrow pairs lie on the panel and go with it.
    PanelEdit->hide();
    if (auto* scroller = findChild<QWidget*>(QStringLiteral("PanelEditScroller")))
        scroller->hide();
    // Without the main menu no shortcut is left either.
    for (QAction* command : findChildren<QAction*>())
        command->setShortcut(QKeySequence());
    m_rootLayout->setMenuBar(nullptr);
    delete m_mainMenu;
    m_mainMenu = nullptr;
}

void TFenstereditor::closeEvent(QCloseEvent* event)
{
    // The host modes end through the host bar and never ask.
    bool mayClose = true;
    if (m_host->runMode() == RunMode::Normal && !m_firstShowPending)
        guarded([this, &mayClose] { mayClose = m_documents->mayClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // Whatever was unsaved was saved or given up: nothing is left to recover.
    if (m_recovery)
        m_recovery->finish();
    m_preferenceCommands->Aktuelleeinstellungenspeichern1Click();
    TVANDLFORM::closeEvent(event);
}

void TFenstereditor::logProgramFolder()
{
    // Where an installed program found its own files, for whoever reads
    // the log after a menu came up empty.
    const QList<QAction*> symbolItems = m_symbolMenu->actions();
    const auto symbols = std::count_if(symbolItems.begin(), symbolItems.end(),
        [](const QAction* item) { return !item->data().toString().isEmpty(); });
    LogLine(ProgramFolderLogLine(m_programFolder, int(symbols), int(m_standardWindowMenu->actions().size())));
}

void TFenstereditor::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptDocumentDrop(*event, m_host->runMode() == RunMode::Normal);
}

void TFenstereditor::dragMoveEvent(QDragMoveEvent* event)
{
    AcceptDocumentDrop(*event, m_host->runMode() == RunMode::Normal);
}

void TFenstereditor::dropEvent(QDropEvent* event)
{
    const QString document = AcceptDocumentDrop(*event, m_host->runMode() == RunMode::Normal);
    if (document.isEmpty())
        return;
    // The file manager waits for the drop to end: the document (and any
    // error box about it) comes once the event loop is back.
    QTimer::singleShot(0, this, [this, document] { guarded([this, document] { m_documents->OpenDocument(document); }); });
}

// ---------------------------------------------------------------------------
// Commands the main window carries out itself

void TFenstereditor::massanzeigenClick()
{
    // The action has already toggled its own check mark; the switch belongs
    // to the document, so that it is saved, undone and asked about.
    m_document->setEdgeDimensions(massanzeigen->isChecked());
}

void TFenstereditor::AnsichtvonAussen1Click()
{
    // The switch belongs to the document: saved with it, undone, asked about.
    m_document->setViewOutside(action(QStringLiteral("AnsichtvonAussen1"))->isChecked());
}

void TFenstereditor::showDocumentSwitches()
{
    // Every drawing of the document (screen, pictures, clipboard, printer)
    // takes the side it is seen from; the thumbnails keep their own.
    Engine().view = m_document->viewOutside() ? ViewSide::Outside : ViewSide::Inside;
    action(QStringLiteral("AnsichtvonAussen1"))->setChecked(m_document->viewOutside());
    massanzeigen->setChecked(m_document->edgeDimensions());
    PaintBox1->setEdgeDimensions(m_document->edgeDimensions() ? EdgeDimensions::On : EdgeDimensions::Off);
}

void TFenstereditor::Aktuelleeinstellungenspeichern1Click()
{
    m_preferenceCommands->Aktuelleeinstellungenspeichern1Click();
}

// ---------------------------------------------------------------------------
// Presets and macros

void TFenstereditor::runPreset(PresetId preset)
{
    if (const auto error = m_presets->run(preset))
        ReportError(*error);
}

bool TFenstereditor::runPresetForPicture(const QImage& picture)
{
    const auto preset = m_thumbnails->presetForPicture(picture);
    if (preset)
        guarded([this, preset] { runPreset(*preset); });
    return preset.has_value();
}

// ---------------------------------------------------------------------------
// Errors

void TFenstereditor::guarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const FormattedError& error) {
        ReportErrorFmt(error.format(), error.arguments());
    } catch (const std::exception& error) {
        ReportError(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportError(QStringLiteral("Unbekannter Fehler"));
    }
}

void TFenstereditor::reportIfAny(const QString& message)
{
    if (!message.isEmpty())
        ReportError(message);
}

// A render-only run answers on standard error; no box ever waits there.
// Every other run shows the program's own box, "Fehler", in the program's
// language.

void TFenstereditor::ReportError(const QString& message)
{
    LogLine(QStringLiteral("Fehler: ") + message);
    if (m_host->runMode() != RunMode::RenderOnly)
        ShowError(message);
}

void TFenstereditor::ReportErrorFmt(const QString& format, const FormatArgs& arguments)
{
    LogLine(QStringLiteral("Fehler: ") + FormatText(format, arguments));
    if (m_host->runMode() != RunMode::RenderOnly)
        ShowErrorFmt(format, arguments);
}

} // namespace fenster
