#include "RenderOnlyRun.h"

#include "ConstantScaleOutput.h"
#include "EditorDocument.h"
#include "HostSession.h"
#include "OutputScope.h"
#include "Preferences.h"
#include "ProgramFolder.h"
#include "ProgramFolderFiles.h"

#include "Engine.h"
#include "LanguageCodes.h"
#include "Log.h"
#include "PictureLoader.h"

#include <QFont>

namespace fenster {

QString ProgramFolderLogLine(const QString& programFolder, int symbols, int standardWindows)
{
    return QStringLiteral("Programmordner: %1 (%2 Symbole, %3 Standardfenster)")
        .arg(programFolder)
        .arg(symbols)
        .arg(standardWindows);
}

int RunRenderOnlyWithoutWindow(const EditorStartup& startup)
{
    std::shared_ptr<PreferenceStore> store = startup.preferenceStore;
    if (!store)
        store = JsonPreferenceStore::forCurrentUser();
    PictureFiles pictures(startup.programFolder);
    EditorDocument document;
    HostSession host(startup.arguments, document);

    // The lines the main window's creation writes, in its order.
    LogLine(QStringLiteral("OS Sprache: ") + OsLanguageCode());
    document.setSelection(1, 1);
    document.UpdateAll();
    LogLine(ProgramFolderLogLine(startup.programFolder,
        int(FilesWithExtension(startup.programFolder, QStringLiteral("BMP")).size()),
        int(FilesWithExtension(startup.programFolder, QStringLiteral("std")).size())));

    // The preferences as the main window applies them: the drawing settings
    // of the engine and the drawing font, its style plain.
    const Preferences preferences = LoadPreferences(*store);
    Settings() = preferences.drawing;
    DrawingOptions options;
    options.font = QFont(preferences.fontName);
    options.font.setPointSize(preferences.fontSize > 0 ? preferences.fontSize : kFontSizeBounds.minimum);
    options.symbolFolder = startup.symbolFolder;
    // A host file's edge dimensions are those the host asks for with "M".
    options.edgeDimensions = host.edgeDimensionsAsked() ? EdgeDimensions::On : EdgeDimensions::Off;
    document.setConstantScale(host.constantScaleAsked().value_or(preferences.Skalierung));
    // The margins every screen drawing leaves, which the constant-scale
    // picture of the main window keeps.
    document.setMargins(1, 1);

    const int code = host.runRenderOnly([&](const QString& outFile) {
        OutputScope scope;
        ExportDocumentConstantScale(document, options, pictures, outFile);
    });
    // The main window writes its preferences back when it closes, whatever
    // the run's outcome; so does this run.
    Preferences saved = preferences;
    saved.drawing = Settings();
    saved.fontName = options.font.family();
    saved.fontSize = options.font.pointSize();
    SavePreferences(*store, saved);
    return code;
}

} // namespace fenster
