#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace fenster {

// What `fensterdaten --help` says; the manual page fensterdaten(1) is made
// from the same texts, so the two cannot disagree.
struct EditorHelpEntry {
    std::string_view term;
    std::string_view text;
};

struct EditorHelpTexts {
    std::span<const std::string_view> synopsis; // usage lines after "fensterdaten "
    std::string_view description;
    std::span<const EditorHelpEntry> arguments;
    std::span<const EditorHelpEntry> exitStatuses;
    std::span<const EditorHelpEntry> files;
    std::span<const EditorHelpEntry> environment;
};

const EditorHelpTexts& EditorHelp();

// The text of `fensterdaten --help`.
void PrintEditorUsage(std::ostream& out);

// True for "--help"/"-h" and "--version" as the only argument: the editor
// then answers on standard output and ends without a window.
bool AsksForHelp(std::span<const std::string_view> arguments);
bool AsksForVersion(std::span<const std::string_view> arguments);

} // namespace fenster
