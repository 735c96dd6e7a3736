#include "ManPage.h"

#include <sstream>

namespace fenster {
namespace {

std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        lines.emplace_back(text.substr(start, stop - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// Paragraphs of text: a blank line makes a new paragraph; an indented line
// (a table row or an example in the help) stands on a line of its own.
// Inside an entry a new paragraph keeps the entry's indentation (.IP).
enum class Indented { No, Yes };

void WriteText(std::ostream& out, std::string_view text, Indented indented)
{
    bool inParagraph = false;
    for (const std::string& line : Lines(text)) {
        if (line.empty()) {
            out << (indented == Indented::Yes ? ".IP\n" : ".PP\n");
            inParagraph = false;
            continue;
        }
        const std::size_t first = line.find_first_not_of(' ');
        if (first != 0 && first != std::string::npos) {
            if (inParagraph)
                out << ".br\n";
            out << "\\h'" << first << "n'" << RoffEscaped(line.substr(first)) << "\n.br\n";
        } else {
            out << RoffEscaped(line) << '\n';
        }
        inParagraph = true;
    }
}

} // namespace

std::string RoffEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size() + 8);
    for (const char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\e";
            break;
        case '-':
            escaped += "\\-";
            break;
        default:
            escaped += c;
        }
    }
    // A line that begins with a dot or an apostrophe would be a request.
    if (!escaped.empty() && (escaped.front() == '.' || escaped.front() == '\''))
        escaped.insert(0, "\\&");
    return escaped;
}

std::string ManPage(const ManPageSource& page)
{
    std::ostringstream out;
    out << ".\\\" Generated at build time from the program's own help texts.\n";
    std::string upper = page.name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    out << ".TH " << RoffEscaped(upper) << " 1 \"" << page.date << "\" \"" << RoffEscaped(page.name) << ' '
        << page.version << "\" \"User Commands\"\n";
    out << ".SH NAME\n" << RoffEscaped(page.name) << " \\- " << RoffEscaped(page.summary) << '\n';
    out << ".SH SYNOPSIS\n";
    bool first = true;
    for (const std::string& line : page.synopsis) {
        if (!first)
            out << ".br\n";
        first = false;
        out << "\\fB" << RoffEscaped(page.name) << "\\fR " << RoffEscaped(line) << '\n';
    }
    for (const ManPageSection& section : page.sections) {
        out << ".SH " << RoffEscaped(section.title) << '\n';
        WriteText(out, section.text, Indented::No);
        for (const ManPageEntry& entry : section.entries) {
            // The tag is one line: a usage that the help breaks over two
            // lines is joined again.
            std::string tag;
            for (const std::string& line : Lines(entry.term)) {
                const std::size_t start = line.find_first_not_of(' ');
                if (start == std::string::npos)
                    continue;
                if (!tag.empty())
                    tag += ' ';
                tag += line.substr(start);
            }
            out << ".TP\n\\fB" << RoffEscaped(tag) << "\\fR\n";
            WriteText(out, entry.text, Indented::Yes);
        }
    }
    return out.str();
}

} // namespace fenster
