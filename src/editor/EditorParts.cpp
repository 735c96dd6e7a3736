// The main window's parts: how each is made and how they are connected.

#include "Fenstereditor.h"

#include "DocumentCommands.h"
#include "DrawingArea.h"
#include "EditorDocument.h"
#include "FileDialogs.h"
#include "HostSession.h"
#include "Interaction.h"
#include "MacroCommands.h"
#include "Output.h"
#include "OutputScope.h"
#include "PreferenceCommands.h"
#include "PropertyPanel.h"
#include "ThumbnailPanels.h"
#include "VectorExportCommands.h"

#include "MessageBox.h"
#include "PictureLoader.h"
#include "Translator.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fenster {

// Wraps every dialog, question and window action DocumentCommands needs into hooks; the lambdas
// reach m_saveDialog, m_host and m_interaction only when called, so those must exist by then.
DocumentCommands* TFenstereditor::createDocumentCommands()
{
    DocumentCommands::Hooks hooks;
    hooks.chooseFileToOpen = [this](const QString& startName) {
        return ChooseFileToOpen(this, QStringLiteral("Fenster-Dateien|*.Fnt|Alle Dateien|*.*"), startName);
    };
    hooks.chooseFileToSave = [this](const QString& startName) {
        return m_saveDialog->ask(TranslateText(QStringLiteral(
                                     "Fenster Dateien (*.Fnt)|*.Fnt|Bitmap (*.BMP)|*.BMP|Standardfenster (*.Std)|*.Std|Alle Dateien|*.*")),
            QStringLiteral("Fnt"), startName);
    };
    // Only an answer of 1 counts as consent; every other return value is a refusal.
    hooks.confirm = [](const QString& text) { return Confirm(QString(), text) == 1; };
    hooks.askUnsaved = [this] {
        // A host decides itself what becomes of its file: its modes never ask.
        if (m_host->runMode() != RunMode::Normal)
            return DocumentCommands::UnsavedAnswer::Discard;
        return AskUnsavedChanges(this, QString::fromLatin1(kApplicationTitle));
    };
    hooks.reportError = [this](const QString& message) { ReportError(message); };
    hooks.edgeDimensionsShown = [this] { return m_document->edgeDimensions(); };
    hooks.setEdgeDimensionsShown = [this](bool shown) { m_document->setEdgeDimensions(shown); };
    hooks.switchToWindowMode = [this] { m_interaction->Fenstermodus1Click(); };
    // Repainting first makes the grab show the current document rather than a frame still waiting
    // for its update.
    hooks.screenPicture = [this] {
        PaintBox1->repaint();
        return PaintBox1->grab().toImage();
    };
    // The program folder is fixed at construction; the user folder is set afterwards through its
    // setter.
    auto* commands = new DocumentCommands(*m_document, m_startup.programFolder, std::move(hooks), this);
    commands->setUserFolder(m_startup.userFolder);
    return commands;
}

// PaintBox1 must already exist; the commands can ask the property panel whether it is in the
// middle of updating.
PreferenceCommands* TFenstereditor::createPreferenceCommands()
{
    auto* commands = new PreferenceCommands(*m_document, *PaintBox1, m_startup.preferenceStore,
        PreferenceCommands::standardDialogs(this), this);
    commands->setPanelUpdating([this] { return m_panel->isUpdating(); });
    return commands;
}

// Export filters are translated before the dialog opens, and the chosen sheet is read from and
// written back to the preference commands, so the choice lives there.
VectorExportCommands* TFenstereditor::createVectorExportCommands()
{
    VectorExportCommands::Dialogs dialogs;
    dialogs.chooseFileToSave = [this](const QString& filter, const QString& suffix, const QString& startName) {
        return m_saveDialog->ask(TranslateText(filter), suffix, startName);
    };
    VectorExportCommands::Memory memory;
    memory.read = [this] { return m_preferenceCommands->sheetChoice(); };
    memory.write = [this](const SheetChoice& choice) { m_preferenceCommands->setSheetChoice(choice); };
    return new VectorExportCommands(
        *m_document, *PaintBox1, *m_pictures, *this, std::move(dialogs), std::move(memory), this);
}

// The save dialog comes first because the document hooks and Output both call it; the document,
// drawing, panel, interaction, thumbnails, host and macros must already exist.
void TFenstereditor::connectParts()
{
    m_saveDialog = std::make_unique<SaveDialog>(this);
    m_documents = createDocumentCommands();
    m_output = new Output(*m_document, *PaintBox1, *m_pictures,
        [this](const QString& filter, const QString& suffix, const QString& startName) {
            return m_saveDialog->ask(TranslateText(filter), suffix, startName);
        },
        *this, this);
    m_preferenceCommands = createPreferenceCommands();
    m_vectorExports = createVectorExportCommands();
    connect(m_preferenceCommands, &PreferenceCommands::repaintDrawing, this, &TFenstereditor::RepaintDrawing);
    // Each change to the standard windows rebuilds their menu from scratch.
    connect(m_documents, &DocumentCommands::standardWindowsChanged, this,
        [this] { m_documents->BuildStandardWindowMenu(*m_standardWindowMenu); });
    // Title, modified mark and undo and redo states follow both history and name changes.
    connect(m_document, &EditorDocument::historyChanged, this, &TFenstereditor::updateDocumentState);
    connect(m_document, &EditorDocument::documentNameChanged, this, &TFenstereditor::updateDocumentState);
    // Typing into one edit field is one undo step.
    m_document->setMergeKeySource([this]() -> QString {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !isAncestorOf(focus))
            return {};
        if (!qobject_cast<QLineEdit*>(focus) && !qobject_cast<QAbstractSpinBox*>(focus))
            return {};
        // An unnamed field falls back to its address in hex, so two unnamed fields still get
        // different keys.
        return focus->objectName().isEmpty() ? QString::number(quintptr(focus), 16) : focus->objectName();
    });
    // The panel refreshes itself on the same announcement.
    connect(m_document, &EditorDocument::changed, this, &TFenstereditor::showDocumentSwitches);
    // Connected after showDocumentSwitches, so the engine's view side and edge setting are updated
    // before the repaint is queued.
    connect(m_document, &EditorDocument::changed, this, &TFenstereditor::RepaintDrawing);
    connect(m_panel, &PropertyPanel::totalSizeDoubleClicked, this,
        [this] { guarded([this] { m_macros->Berechnungen1Click(); }); });
    // Never from inside a paint event: the box would paint over a half-drawn window.
    connect(PaintBox1, &DrawingArea::drawingError, this, &TFenstereditor::ReportError, Qt::QueuedConnection);

    // The four mode actions are looked up by object name.
    m_interaction->setModeActions({ action(QStringLiteral("Fenstermodus1")), action(QStringLiteral("Bitmapmodus1")),
        action(QStringLiteral("Symbolmarkieren1")), action(QStringLiteral("Masslinienmodus1")) });
    // The status panels keep their names; what they show is their description,
    // so that assistive technology reads the readout and the prompt.
    for (const auto& [signal, panel] : { std::pair { &Interaction::positionChanged, statusPosition },
             std::pair { &Interaction::promptChanged, statusPrompt } }) {
        QLabel* label = panel;
        connect(m_interaction, signal, label, [label](const QString& text) {
            label->setText(text);
            label->setAccessibleDescription(text);
        });
    }
    // Row-locking from the interaction goes straight to the panel.
    connect(m_interaction, &Interaction::rowControlsLocked, m_panel, &PropertyPanel::LockRowControls);
    // The arrow keys on the drawing are the panel's arrow pairs, in window mode.
    connect(PaintBox1, &DrawingArea::selectionStepped, this, [this](int rowStep, int fieldStep) {
        // Outside window mode the arrow keys leave the panel alone.
        if (m_interaction->mouseMode() != MouseMode::Window)
            return;
        guarded([this, rowStep, fieldStep] {
            // Only one spin runs per step and the row step wins: a step of (1, 1) only raises the
            // height.
            if (rowStep > 0)
                m_panel->HoeheSpinUpClick();
            else if (rowStep < 0)
                m_panel->HoeheSpinDownClick();
            else if (fieldStep > 0)
                m_panel->BreiteSpinUpClick();
            else if (fieldStep < 0)
                m_panel->BreiteSpinDownClick();
        });
    });
    // The drag carries the screen copy the clipboard would get.
    m_interaction->setDragPictureSource([this] {
        // The clipboard-style copy runs inside an OutputScope for this window, the same copy the
        // drag carries.
        OutputScope scope(this);
        return m_output->CopyDrawingToBitmap();
    });
    connect(m_interaction, &Interaction::panelRefreshRequested, this, &TFenstereditor::RefreshPanel);

    // Presets run inside guarded, so a thrown error becomes an error box instead of leaving the
    // slot.
    connect(m_thumbnails, &ThumbnailPanels::presetChosen, this,
        [this](PresetId preset) { guarded([this, preset] { runPreset(preset); }); });
    // A thumbnail dropped on a field runs its preset there.
    m_interaction->setDropPresetHook([this](const QImage& picture) { return runPresetForPicture(picture); });
    // The host bar: "OK", "Entfernen", "Abbrechen".
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { m_host->BitBtn1Click(); }); });
    connect(FensterEntfernen, &QPushButton::clicked, this,
        [this] { guarded([this] { m_host->FensterEntfernenClick(); }); });
    // "Abbrechen" only closes the window; closeEvent asks about unsaved changes only in normal
    // mode, so the host modes close without a question.
    connect(BitBtn2, &QPushButton::clicked, this, &TFenstereditor::close);
}

} // namespace fenster
