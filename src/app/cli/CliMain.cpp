/*
 * Entry point of fensterdaten-cli. It turns argv into strings and dispatches on the first one:
 * help, version, or a command found by name in CliCommands(). The command gets the remaining
 * arguments, and "<command> --help" prints that command's usage and details instead of running it.
 * main turns a failed standard output or any escaping std::exception into CliExitBadInput.
 */
#include "CliCommands.h"

#include "Log.h"

#include <iostream>

namespace fenster {
namespace {

bool isHelp(const std::string& argument)
{
    return argument == "--help" || argument == "-h";
}

int run(const std::vector<std::string>& arguments, CliContext& context)
{
    // Without arguments, the usage goes to standard error with the usage status rather than to
    // standard output.
    if (arguments.empty()) {
        PrintCliUsage(context.err);
        return CliExitUsage;
    }
    const std::string& first = arguments.front();
    if (isHelp(first) || first == "help") {
        PrintCliUsage(context.out);
        return CliExitOk;
    }
    if (first == "--version") {
        context.out << "fensterdaten-cli " << ProgramVersion().toStdString() << '\n';
        return CliExitOk;
    }
    // The first command whose name equals the argument is run. If no name matches, the loop ends
    // and the unknown-command message follows.
    for (const CliCommand& command : CliCommands()) {
        if (command.name != first)
            continue;
        const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
        // Only the argument right after the command name is checked for help. A later --help goes
        // to the command itself.
        if (!rest.empty() && isHelp(rest.front())) {
            context.out << "Usage: fensterdaten-cli " << command.name << ' ' << command.arguments << "\n\n"
                        << command.details << '\n';
            return CliExitOk;
        }
        return command.run(rest, context);
    }
    context.err << "fensterdaten-cli: unknown command \"" << first << "\" (see --help)\n";
    return CliExitUsage;
}

} // namespace
} // namespace fenster

int main(int argc, char* argv[])
{
    std::ios::sync_with_stdio(false);
    // Skips argv[0], so arguments[0] is the command or option.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    fenster::CliContext context{std::cin, std::cout, std::cerr};
    try {
        const int status = fenster::run(arguments, context);
        std::cout.flush();
        // Flushing before the check makes a failed write, for example to a closed pipe, show in
        // the stream state and turn a success into CliExitBadInput.
        return std::cout ? status : fenster::CliExitBadInput;
    } catch (const std::exception& error) {
        std::cerr << "fensterdaten-cli: " << error.what() << '\n';
        return fenster::CliExitBadInput;
    }
}
