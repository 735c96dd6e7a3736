// fenster-manpages: writes the manual pages fensterdaten(1) and
// fensterdaten-cli(1) at build time from the texts both programs print for
// --help. Usage: fenster-manpages OUTDIR VERSION DATE
// Exit status 0 when both pages are written, 1 with a message otherwise.

#include "CliCommands.h"
#include "DiskFiles.h"
#include "EditorUsage.h"
#include "ManPage.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <cstdio>
#include <exception>
#include <string>

namespace fenster {
namespace {

// Copies each help entry's term and text, in order, into owned strings, because ManPageSource
// holds std::string while the help tables hold views.
std::vector<ManPageEntry> Entries(std::span<const EditorHelpEntry> entries)
{
    std::vector<ManPageEntry> result;
    for (const EditorHelpEntry& entry : entries)
        result.push_back({ std::string(entry.term), std::string(entry.text) });
    return result;
}

// Builds the fensterdaten(1) page from EditorHelp, the same texts --help prints, with one section
// per help table and a reference to the CLI page at the end.
ManPageSource EditorPage(const std::string& version, const std::string& date)
{
    const EditorHelpTexts& help = EditorHelp();
    ManPageSource page;
    page.name = "fensterdaten";
    page.summary = "edit elevation drawings of windows and doors";
    page.version = version;
    page.date = date;
    for (const std::string_view line : help.synopsis)
        page.synopsis.emplace_back(line);
    // DESCRIPTION carries only paragraph text; the following sections take the help tables as
    // entries and have no text of their own.
    page.sections.push_back({ "DESCRIPTION", std::string(help.description), {} });
    page.sections.push_back({ "ARGUMENTS", "", Entries(help.arguments) });
    page.sections.push_back({ "EXIT STATUS", "", Entries(help.exitStatuses) });
    page.sections.push_back({ "FILES", "", Entries(help.files) });
    page.sections.push_back({ "ENVIRONMENT", "", Entries(help.environment) });
    page.sections.push_back({ "SEE ALSO", "fensterdaten-cli(1)", {} });
    return page;
}

// Builds the fensterdaten-cli(1) page in the same way, from CliHelp and from the CliCommands
// table.
ManPageSource CliPage(const std::string& version, const std::string& date)
{
    const CliHelpTexts& help = CliHelp();
    ManPageSource page;
    page.name = "fensterdaten-cli";
    page.summary = "draw and check Fensterdaten window descriptions from scripts";
    page.version = version;
    page.date = date;
    for (const std::string_view line : help.synopsis)
        page.synopsis.emplace_back(line);
    page.sections.push_back({ "DESCRIPTION", std::string(help.description), {} });
    ManPageSection commands { "COMMANDS", "", {} };
    for (const CliCommand& command : CliCommands()) {
        // The tag is the name and the arguments joined by a blank; the text is the summary with a
        // period, then a blank line, so the details begin a paragraph of their own.
        commands.entries.push_back({ std::string(command.name) + ' ' + std::string(command.arguments),
            std::string(command.summary) + ".\n\n" + std::string(command.details) });
    }
    page.sections.push_back(commands);
    ManPageSection status { "EXIT STATUS", "", {} };
    for (const CliExitStatus& exit : help.exitStatuses)
        status.entries.push_back({ std::to_string(exit.code), std::string(exit.meaning) });
    page.sections.push_back(status);
    page.sections.push_back({ "SEE ALSO", "fensterdaten(1)", {} });
    return page;
}

} // namespace
} // namespace fenster

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: fenster-manpages OUTDIR VERSION DATE\n");
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // VERSION and DATE are passed through unchecked into the page header.
    const std::string version = argv[2];
    const std::string date = argv[3];
    try {
        // The editor page is written first; an exception from either write ends the program with
        // status 1, and a page written before the failure is left in place.
        fenster::WriteFileAtomically(folder.filePath(QStringLiteral("fensterdaten.1")),
            QByteArray::fromStdString(fenster::ManPage(fenster::EditorPage(version, date))));
        fenster::WriteFileAtomically(folder.filePath(QStringLiteral("fensterdaten-cli.1")),
            QByteArray::fromStdString(fenster::ManPage(fenster::CliPage(version, date))));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fenster-manpages: %s\n", error.what());
        return 1;
    }
    return 0;
}
