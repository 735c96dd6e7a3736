/*
 * Holds the editor's fixed help texts in constexpr tables of string views, hands them out through
 * EditorHelp as one struct of spans, prints them as the --help text, and recognises a lone help or
 * version argument. PrintEditorUsage reads the same struct that EditorHelp returns, so a text
 * changed in a table changes the printed help and everything else built from EditorHelp.
 * PrintEntries splits each multi-line entry text at its line breaks and indents the pieces under
 * the term.
 */
#include "EditorUsage.h"

#include <initializer_list>
#include <ostream>

namespace fenster {
namespace {

// Each line is printed after "fensterdaten "; the first gets "Usage: " in front of it and every
// later line an equal run of blanks.
constexpr std::string_view kSynopsis[] = {
    "[DOCUMENT]",
    "-FILE:DESCRIPTION [readonly] [M]",
    "-FILE:DESCRIPTION -OUTFILE:PICTURE [-MASSSTAB:N] [M]",
    "--help | --version",
};

// A text may hold '\n'; each piece becomes its own indented line under the term, so the breaks
// written here are the breaks of the printed help.
constexpr EditorHelpEntry kArguments[] = {
    {"DOCUMENT",
        "A window document (*.Fnt, or a file: address) to open as \"Laden\" does,\n"
        "with its symbol list (.fn2), dimension line list (.fn3) and settings (.fn4)."},
    {"-FILE:DESCRIPTION",
        "Host mode: edit the window description in the file DESCRIPTION. The bar at\n"
        "the bottom offers \"OK\" (write the edited description back and end),\n"
        "\"Entfernen\" (empty the window; after \"OK\" the file holds one blank) and\n"
        "\"Abbrechen\" (end and leave the file as it was)."},
    {"readonly", "With -FILE: show the window only, without editing."},
    {"-OUTFILE:PICTURE",
        "With -FILE: draw the window at a constant scale into the BMP file PICTURE\n"
        "and end, without a window; no display is needed."},
    {"-MASSSTAB:N",
        "The constant scale of -OUTFILE: in hundredths of a millimetre per pixel\n"
        "(250: 2.5 mm per pixel)."},
    {"M", "With -FILE: show and export the edge dimension chains."},
    {"--help", "Print this help and end."},
    {"--version", "Print the version and end."},
};

// The terms are the exit codes as text and are printed exactly as written.
constexpr EditorHelpEntry kExitStatuses[] = {
    {"0", "done"},
    {"2", "the host file or the picture could not be read or written (the reason on standard error)"},
    {"137", "a field width that is not a number; \"Fehler in Datendatei!\" on standard output"},
};

constexpr EditorHelpEntry kFiles[] = {
    {"/usr/share/fensterdaten/",
        "The program folder: symbol pictures (*.BMP), standard windows (*.std with\n"
        ".st2, .st3, .st4), language files (*.lng) and the manual (help/Handbuch.pdf).\n"
        "The program never writes there."},
    {"~/.local/share/fensterdaten/",
        "The user's folder ($XDG_DATA_HOME/fensterdaten): standard windows the user\n"
        "saved (a file there wins over the program folder's file of the same name),\n"
        "the monthly logs in log/ and the language files with the texts they lacked."},
    {"~/.config/Vandl/Fenster.json", "The preferences (font, colour, frame width, scale, language)."},
};

constexpr EditorHelpEntry kEnvironment[] = {
    {"XDG_DATA_HOME", "Where the user's folder lies (default ~/.local/share)."},
    {"FENSTER_CONFIG_DIR", "The folder of Vandl/Fenster.json instead of $XDG_CONFIG_HOME (default ~/.config)."},
    {"QT_QPA_PLATFORM", "Qt's window system; a render-only run (-OUTFILE:) chooses offscreen by itself."},
};

// Prints each term indented by two blanks, then every line of its text indented by six. Example:
// text "a\nb" gives "      a" and "      b". An empty text prints the term alone, and a trailing
// break adds no blank line, because the loop stops as soon as the rest is empty.
void PrintEntries(std::ostream& out, std::span<const EditorHelpEntry> entries)
{
    for (const EditorHelpEntry& entry : entries) {
        out << "  " << entry.term << '\n';
        std::string_view text = entry.text;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            out << "      " << text.substr(0, end) << '\n';
            // With no break left, the whole rest has just been printed, so the view is emptied to
            // end the loop; otherwise it continues just past the break.
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        }
    }
}

// True only for exactly one argument that equals one of names; no arguments, or "--help" together
// with a document, give false, so such a start goes on as an ordinary run.
bool OnlyArgumentIs(std::span<const std::string_view> arguments, std::initializer_list<std::string_view> names)
{
    if (arguments.size() != 1)
        return false;
    for (const std::string_view name : names)
        if (arguments.front() == name)
            return true;
    return false;
}

} // namespace

const EditorHelpTexts& EditorHelp()
{
    // A function-local static built on the first call; its spans point into the namespace-level
    // constexpr arrays, so the returned reference and all its views stay valid for the whole
    // program.
    static const EditorHelpTexts texts{
        kSynopsis,
        "Fensterdaten draws elevations of windows and doors as technical drawings:\n"
        "frames, sashes, glass, opening symbols, handles, muntins and dimension\n"
        "chains. Its user interface is German. A quotation program (the host) can\n"
        "start it on a one-line window description file, let the user edit it and\n"
        "read the file back, show it read-only, or have it render a bitmap without\n"
        "any user. The manual is opened by \"Online Hilfe\" in the menu \"Hilfe\".",
        kArguments,
        kExitStatuses,
        kFiles,
        kEnvironment,
    };
    return texts;
}

void PrintEditorUsage(std::ostream& out)
{
    const EditorHelpTexts& help = EditorHelp();
    // After the first synopsis line, lead becomes seven blanks, the width of "Usage: ", so the
    // later lines align under the first.
    const char* lead = "Usage: ";
    for (const std::string_view line : help.synopsis) {
        out << lead << "fensterdaten " << line << '\n';
        lead = "       ";
    }
    // The description ends without a break, so two are written after it to leave one blank line
    // before the first heading.
    out << '\n' << help.description << "\n\nArguments:\n";
    PrintEntries(out, help.arguments);
    out << "\nExit status:\n";
    PrintEntries(out, help.exitStatuses);
    out << "\nFiles:\n";
    PrintEntries(out, help.files);
    out << "\nEnvironment:\n";
    PrintEntries(out, help.environment);
}

bool AsksForHelp(std::span<const std::string_view> arguments)
{
    // The short form "-h" is accepted as well as "--help".
    return OnlyArgumentIs(arguments, {"--help", "-h"});
}

bool AsksForVersion(std::span<const std::string_view> arguments)
{
    return OnlyArgumentIs(arguments, {"--version"});
}

} // namespace fenster
