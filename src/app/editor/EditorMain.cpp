// fensterdaten: the window editor, also started by host programs with
// "-FILE:" (edit or show a description) and "-OUTFILE:" (render a bitmap).

#include "CommandLine.h"
#include "EditorUsage.h"
#include "Fenstereditor.h"
#include "HostSession.h"
#include "RenderOnlyRun.h"

#include "Log.h"
#include "TranslateForm.h"
#include "Translator.h"

#include <QApplication>
#include <QIcon>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    using namespace fenster;
    // --help and --version answer before anything of Qt starts, so they work
    // without a display and write no log.
    const std::vector<std::string_view> plain(argv + 1, argv + argc);
    if (AsksForHelp(plain)) {
        PrintEditorUsage(std::cout);
        return 0;
    }
    if (AsksForVersion(plain)) {
        std::cout << "fensterdaten " << ProgramVersion().toStdString() << '\n';
        return 0;
    }
    const QStringList arguments = ArgumentsFromMain(argc, argv);
    // A render-only run never shows its window and so needs no display; the
    // platform is fixed before the application exists.
    SelectPlatformForRun(arguments);

    // A render-only run builds no window: a bare GUI application (fonts and
    // pictures) is all that drawing into a file needs.
    if (DecideRunMode(arguments) == RunMode::RenderOnly) {
        QGuiApplication application(argc, argv);
        LogStartup();
        QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kApplicationTitle));
        SetMissingLanguageFileWarning([](const QString& message) { LogLine(message); });
        int code = 0;
        try {
            code = RunRenderOnlyWithoutWindow(EditorStartup::fromProcess(arguments));
        } catch (const std::exception& error) {
            code = HostSession::reportFatal(error);
        }
        LogStop();
        EndTranslation();
        return code;
    }

    QApplication application(argc, argv);
    LogStartup();
    // The main window's title names the program itself, once; Qt would add
    // an application display name a second time. Every window and dialog
    // shows the program's icon.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/fensterdaten.svg")));
    // Qt's own dialogs (file, font, colour) speak German like the rest of
    // the program; without the translations they stay English.
    QTranslator qtTranslations;
    if (qtTranslations.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslations);

    // A missing language file is told in a box (a render-only run, which
    // never waits for a person, sends it to the log above).
    UseMessageBoxForMissingLanguageFile();

    int code = 0;
    try {
        TFenstereditor window(EditorStartup::fromProcess(arguments));
        code = window.run();
    } catch (const std::exception& error) {
        code = HostSession::reportFatal(error);
    }
    LogStop();
    EndTranslation();
    return code;
}
