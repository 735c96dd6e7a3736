#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fenster {

// A manual page as the tools describe themselves: the same texts their
// --help prints, so that the page cannot say something the program does not.
// Texts are plain UTF-8 with line breaks; a blank line starts a new
// paragraph, a line that begins with blanks is kept on a line of its own.
struct ManPageEntry {
    std::string term; // e.g. "-FILE:NAME" or "render FILE... -o OUT"
    std::string text;
};

struct ManPageSection {
    std::string title; // e.g. "OPTIONS"; written in capitals as given
    std::string text; // paragraphs before the entries; may be empty
    std::vector<ManPageEntry> entries;
};

struct ManPageSource {
    std::string name; // "fensterdaten-cli"
    std::string summary; // the line after the name in NAME
    std::string date; // "2026-12-11"
    std::string version; // shown in the footer
    std::vector<std::string> synopsis; // one usage line each, without the name
    std::vector<ManPageSection> sections; // after SYNOPSIS, in order
};

// The page in man(7) markup for section 1. Backslashes, leading dots and
// apostrophes and minus signs are escaped, so any text is safe.
std::string ManPage(const ManPageSource& page);

// text with roff's special characters escaped, for one line of input.
std::string RoffEscaped(std::string_view text);

} // namespace fenster
