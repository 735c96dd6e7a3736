#pragma once

#include "CommandLine.h"
#include "FormatText.h"
#include "MouseMode.h"
#include "Preferences.h"
#include "ProgramFolderFiles.h"

#include "Presets.h"

#include "VandlForm.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

namespace fenster {

class DocumentCommands;
class DrawingArea;
class EditorDocument;
class PreferenceCommands;
class SaveDialog;
class HostSession;
class Interaction;

class MacroCommands;
class PresetCommands;
class ThumbnailPanels;
class RecoveryKeeper;
class Output;
class VectorExportCommands;
class PictureFiles;
class PropertyPanel;

inline constexpr const char* kApplicationTitle = "Korvelan V2 2025";

// What the main window needs from its surroundings; fromProcess gives the
// values of a real run, tests give their own folders and store.
struct EditorStartup {
    QStringList arguments; // process arguments after the program path
    QString programFolder; // with a trailing separator: symbols, standard windows, help
    QString userFolder; // the user's standard windows; empty: none
    QString symbolFolder; // where the drawing finds its symbol pictures
    std::shared_ptr<PreferenceStore> preferenceStore;
    // Where the recovery files of unsaved changes live; empty: none are kept.
    QString recoveryFolder;

    static EditorStartup fromProcess(const QStringList& arguments);
};

// The editor's main window: it creates the document, the parts and the
// menu, connects them, and hands every command to the part that does it.
class TFenstereditor : public TVANDLFORM {
    Q_OBJECT
public:
    explicit TFenstereditor(EditorStartup startup, QWidget* parent = nullptr);
    ~TFenstereditor() override;

    // The whole run and its exit code: a render-only run writes its picture
    // without ever showing the window; every other run shows it and runs
    // the event loop until it closes.
    int run();

    EditorDocument& document() const { return *m_document; }
    HostSession& host() const { return *m_host; }
    DrawingArea& drawingArea() const { return *PaintBox1; }
    PropertyPanel& propertyPanel() const { return *m_panel; }
    // The menu command named objectName (its handler's name without
    // "Click"), or null.
    QAction* action(const QString& objectName) const;
    QMenuBar* mainMenu() const { return m_mainMenu; }
    QMenu* symbolMenu() const { return m_symbolMenu; }
    QMenu* standardWindowMenu() const { return m_standardWindowMenu; }
    Preferences preferences() const;
    DocumentCommands& documents() const { return *m_documents; }
    PreferenceCommands& preferenceCommands() const { return *m_preferenceCommands; }
    bool edgeDimensionsShown() const;
    MouseMode mouseMode() const;
    Interaction& interaction() const { return *m_interaction; }
    // Null where no recovery file is kept (render-only, read-only, no folder).
    RecoveryKeeper* recovery() const { return m_recovery; }

    // The round trip of every edit.
    void RepaintDrawing();
    void RefreshPanel();
    void Auswerten1Click();

    // The clipboard, bitmap files and the printer.
    Output& output() const { return *m_output; }
    // The document at a constant scale, cropped (see
    // RenderDocumentConstantScale), and that picture as a BMP file with the
    // window disabled while it is made.
    QImage RenderConstantScale(double mmPerPixel);
    void ExportConstantScale(const QString& fileName);
    // The true-scale sheet and the CAD file.
    VectorExportCommands& vectorExports() const { return *m_vectorExports; }

    // The commands the main window carries out itself; every other menu
    // command goes straight to its part (EditorMenus.cpp).
    void massanzeigenClick(); // "&Randbemaßung &anzeigen", after the check mark toggled
    void Aktuelleeinstellungenspeichern1Click();
    void AnsichtvonAussen1Click(); // "&Ansicht von außen", after the check mark toggled

    MacroCommands& macros() const { return *m_macros; }
    PresetCommands& presets() const { return *m_presets; }
    ThumbnailPanels& thumbnailPanels() const { return *m_thumbnails; }
    // A picture dropped onto the selected field: the preset of the thumbnail
    // it came from runs there. False, changing nothing, for any other picture.
    bool runPresetForPicture(const QImage& picture);
    // Runs preset on the selected field and reports a failure.
    void runPreset(PresetId preset);

    // Runs a command so that no exception reaches Qt's event loop: a failure
    // is reported and the program goes on.
    void guarded(const std::function<void()>& command);
    void ReportError(const QString& message);
    // A German format with its arguments, translated under the format.
    void ReportErrorFmt(const QString& format, const FormatArgs& arguments);
    // Reports message unless it is empty.
    void reportIfAny(const QString& message);
    // The program folder, with a trailing separator.
    const QString& programFolder() const { return m_programFolder; }

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
    // A window document dropped from a file manager opens like "&Laden";
    // the host modes refuse it, so that a host's file is never swapped.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createPanels();
    void createStatusBar();
    void connectParts();
    void buildSymbolMenu();

    void FirstShow();
    // Offers what editors that were killed left unsaved for this run; true
    // when a recovered document was taken.
    bool offerRecovery();
    void buildThumbnails();
    void applyCommandLine();
    void showReadOnly();
    void logProgramFolder();

    // The caption with the document's file name and the modified marker;
    // the undo commands enabled while there is a step.
    void updateDocumentState();
    // The check marks of "&Randbemaßung &anzeigen" and "&Ansicht von außen"
    // and every drawing follow the document's switches.
    void showDocumentSwitches();
    DocumentCommands* createDocumentCommands();
    PreferenceCommands* createPreferenceCommands();
    VectorExportCommands* createVectorExportCommands();

    EditorStartup m_startup;
    std::unique_ptr<PictureFiles> m_pictures;
    EditorDocument* m_document = nullptr;
    HostSession* m_host = nullptr;
    RecoveryKeeper* m_recovery = nullptr;
    ThumbnailPanels* m_thumbnails = nullptr;
    PresetCommands* m_presets = nullptr;
    MacroCommands* m_macros = nullptr;
    Output* m_output = nullptr;
    VectorExportCommands* m_vectorExports = nullptr;
    QString m_programFolder;
    Interaction* m_interaction = nullptr;
    bool m_firstShowPending = true;
    QString m_caption;
    DocumentCommands* m_documents = nullptr;
    PreferenceCommands* m_preferenceCommands = nullptr;
    std::unique_ptr<SaveDialog> m_saveDialog;

    QVBoxLayout* m_rootLayout = nullptr;
    QMenuBar* m_mainMenu = nullptr;
    QMenu* m_symbolMenu = nullptr;
    QMenu* m_standardWindowMenu = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* statusPosition = nullptr;
    QLabel* statusPrompt = nullptr;
    PropertyPanel* m_panel = nullptr;
    QFrame* PanelEdit = nullptr; // the property panel
    QFrame* PanelTuerImages = nullptr;
    QFrame* PanelPaintbox = nullptr;
    QFrame* PanelFensterImages = nullptr;
    DrawingArea* PaintBox1 = nullptr;
    QFrame* Panel4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* FensterEntfernen = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QAction* massanzeigen = nullptr;
};

} // namespace fenster
