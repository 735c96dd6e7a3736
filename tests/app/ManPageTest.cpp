/*
 * Checks the man-page generator from three sides: how a single text is escaped for roff, the exact
 * markup built from a ManPageSource, and that the command-line and editor help texts name every
 * entry the pages are built from. It also checks that the editor asks for help or version only
 * when that argument stands alone.
 */
#include "ManPage.h"

#include "CliCommands.h"
#include "EditorUsage.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fenster {
namespace {

TEST(ManPage, TextIsEscapedSoThatNoCharacterActsAsMarkup)
{
    struct Case {
        const char* name;
        const char* text;
        const char* escaped;
    };
    // \e is roff's escape for a printed backslash, and \& is a zero-width character that keeps a
    // leading dot or apostrophe from being read as a request; a double quote needs nothing.
    const Case cases[] = {
        { "minus signs of options", "-FILE:NAME --help", "\\-FILE:NAME \\-\\-help" },
        { "a backslash", "in TEXT, \" and \\ are escaped", "in TEXT, \" and \\e are escaped" },
        { "a leading dot would be a request", ".fn2 and .fn3", "\\&.fn2 and .fn3" },
        { "a leading apostrophe likewise", "'quoted'", "\\&'quoted'" },
        { "a dot inside stays", "Haus.Fnt", "Haus.Fnt" },
        { "UTF-8 passes", "Höhe", "Höhe" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoffEscaped(c.text), c.escaped) << c.name;
}

TEST(ManPage, SectionsEntriesAndParagraphsInManMarkup)
{
    ManPageSource source;
    source.name = "fensterdaten-cli";
    source.summary = "draw windows";
    source.date = "2026-12-13";
    source.version = "1.2";
    source.synopsis = { "COMMAND [ARGUMENTS]", "--help" };
    // A blank line in the text becomes .PP, while a single newline stays a plain line break inside
    // the paragraph.
    source.sections.push_back({ "DESCRIPTION", "First line\nstill first.\n\nSecond.", {} });
    // In the term, the newline and its indentation fold into one blank inside the bold tag; in the
    // body a blank line becomes .IP, other newlines .br, two leading spaces \h'2n', and a leading
    // dot gets \&.
    source.sections.push_back({ "COMMANDS", "",
        { { "render FILE\n       [--dimensions]", "draws.\n\nDetails:\n  line X,Y\n.more" } } });
    const std::string page = ManPage(source);
    // Compared from .TH on, so whatever the page puts before the title line is not checked; the
    // title uses the upper-cased, escaped name and section 1.
    EXPECT_EQ(page.substr(page.find(".TH")),
        ".TH FENSTERDATEN\\-CLI 1 \"2026-12-13\" \"fensterdaten\\-cli 1.2\" \"User Commands\"\n"
        ".SH NAME\nfensterdaten\\-cli \\- draw windows\n"
        ".SH SYNOPSIS\n\\fBfensterdaten\\-cli\\fR COMMAND [ARGUMENTS]\n.br\n\\fBfensterdaten\\-cli\\fR \\-\\-help\n"
        ".SH DESCRIPTION\nFirst line\nstill first.\n.PP\nSecond.\n"
        ".SH COMMANDS\n.TP\n\\fBrender FILE [\\-\\-dimensions]\\fR\ndraws.\n.IP\nDetails:\n.br\n\\h'2n'line X,Y\n.br\n"
        "\\&.more\n");
}

// The pages are made from the help texts: every option and command the
// programs name in --help has its entry.
TEST(ManPage, HelpTextsAndPagesShareTheirEntries)
{
    std::ostringstream cliHelp;
    PrintCliUsage(cliHelp);
    // Each command must be listed with two blanks before its name and one after it.
    for (const CliCommand& command : CliCommands())
        EXPECT_NE(cliHelp.str().find("  " + std::string(command.name) + " "), std::string::npos) << command.name;
    // Each exit status must appear as its code, a blank and its meaning.
    for (const CliExitStatus& status : CliHelp().exitStatuses)
        EXPECT_NE(cliHelp.str().find(std::to_string(status.code) + " " + std::string(status.meaning)),
            std::string::npos);

    std::ostringstream editorHelp;
    PrintEditorUsage(editorHelp);
    // Each editor argument term stands alone on its line after two blanks.
    for (const EditorHelpEntry& entry : EditorHelp().arguments)
        EXPECT_NE(editorHelp.str().find("  " + std::string(entry.term) + "\n"), std::string::npos) << entry.term;
    // These spellings must occur somewhere in the editor help, whether or not they are entries.
    for (const char* option : { "-FILE:", "-OUTFILE:", "-MASSSTAB:", "readonly", "--help", "--version" })
        EXPECT_NE(editorHelp.str().find(option), std::string::npos) << option;
}

TEST(EditorUsage, OnlyALoneHelpOrVersionArgumentAsksForIt)
{
    using Arguments = std::vector<std::string_view>;
    struct Case {
        Arguments arguments;
        bool help;
        bool version;
    };
    // Help counts only as the sole argument: after a file option, or spelled in upper case, it
    // asks for nothing.
    const Case cases[] = {
        { { "--help" }, true, false },
        { { "-h" }, true, false },
        { { "--version" }, false, true },
        { {}, false, false },
        { { "Haus.Fnt" }, false, false },
        { { "-FILE:x.Fnt", "--help" }, false, false },
        { { "--HELP" }, false, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AsksForHelp(c.arguments), c.help);
        EXPECT_EQ(AsksForVersion(c.arguments), c.version);
    }
}

} // namespace
} // namespace fenster
