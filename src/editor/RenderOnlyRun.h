#pragma once

#include "Fenstereditor.h"

namespace fenster {

// The render-only run ("-FILE:" with "-OUTFILE:") without the main window:
// the preferences, the host file, the picture at the constant scale, the
// log lines, the preferences written back and the exit code are those of
// TFenstereditor::run, but no widget, menu or form is built and no text
// passes the translator. A host that renders hundreds of windows a day pays
// for reading, drawing and writing, not for a window it never sees.
// Needs a QGuiApplication; nothing is written but the picture, the log and
// the preferences.
int RunRenderOnlyWithoutWindow(const EditorStartup& startup);

// The log line of the program folder: where an installed program found its
// own files, and how many symbol pictures and standard windows it holds.
QString ProgramFolderLogLine(const QString& programFolder, int symbols, int standardWindows);

} // namespace fenster
