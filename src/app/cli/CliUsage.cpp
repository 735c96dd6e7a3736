/*
 * Builds the tool's help texts once and prints the usage: synopsis lines under one aligned lead,
 * the description, one line per command and the exit statuses on one line.
 */
#include "CliCommands.h"

#include <ostream>

namespace fenster {
namespace {

constexpr std::string_view kSynopsis[] = {
    "COMMAND [ARGUMENTS]",
    "COMMAND --help",
    "--help | --version",
};

constexpr CliExitStatus kExitStatuses[] = {
    {CliExitOk, "done"},
    {CliExitUsage, "wrong usage"},
    {CliExitBadInput, "a description or file that cannot be read"},
    {137, "a field width that is not a number (render, layout, trace)"},
};

} // namespace

const CliHelpTexts& CliHelp()
{
    static const CliHelpTexts texts{
        kSynopsis,
        "Works on window descriptions, the one-line texts of Fensterdaten's window\n"
        "files (*.Fnt), e.g. \"1000,1000,1,1000,1,1000,L,F;\".",
        kExitStatuses,
    };
    return texts;
}

void PrintCliUsage(std::ostream& out)
{
    const CliHelpTexts& help = CliHelp();
    const char* lead = "Usage: ";
    // Only the first synopsis line carries "Usage: "; later ones get seven spaces so they line up
    // under it.
    for (const std::string_view line : help.synopsis) {
        out << lead << "fensterdaten-cli " << line << '\n';
        lead = "       ";
    }
    out << '\n' << help.description << "\n\nCommands:\n";
    for (const CliCommand& command : CliCommands()) {
        std::string head = "  " + std::string(command.name) + " " + std::string(command.arguments);
        // Name and arguments are padded to a 24-column head; a longer head, e.g. 30 characters,
        // ends its line and the summary starts below in column 24.
        if (head.size() < 24)
            head.resize(24, ' ');
        else
            head += "\n" + std::string(24, ' ');
        out << head << command.summary << '\n';
    }
    out << "\nExit status:";
    const char* separator = " ";
    for (const CliExitStatus& status : help.exitStatuses) {
        out << separator << status.code << ' ' << status.meaning;
        separator = ", ";
    }
    out << ".\n";
}

} // namespace fenster
