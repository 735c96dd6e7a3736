#include "DocumentSettings.h"

#include "CodePage.h"
#include "DiskFiles.h"
#include "FileNames.h"

#include <QStringDecoder>

#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace fenster {

namespace {

constexpr const char* kSection = "Settings";
constexpr std::array<const char*, 3> kKeys = { "Randlinks", "Randunten", "Bemassung" };

// The title block's text keys, in the order they are added.
struct TextKey {
    const char* name;
    std::optional<QString> DocumentSettings::*member;
};
const std::array<TextKey, 5> kTextKeys { {
    { "Projekt", &DocumentSettings::Projekt },
    { "Kunde", &DocumentSettings::Kunde },
    { "Position", &DocumentSettings::Position },
    { "Stueck", &DocumentSettings::Stueck },
    { "Bearbeiter", &DocumentSettings::Bearbeiter },
} };
constexpr const char* kViewKey = "AnsichtAussen";

// One line of the file: its text and the line break that ended it (empty
// for a last line without one), so that a line can be written back as it was.
struct Line {
    QByteArray text;
    QByteArray lineBreak;
};

std::vector<Line> SplitLines(const QByteArray& bytes)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        if (newline < 0) {
            lines.push_back({ bytes.mid(start), {} });
            break;
        }
        qsizetype end = newline;
        if (end > start && bytes.at(end - 1) == '\r')
            --end;
        lines.push_back({ bytes.mid(start, end - start), bytes.mid(end, newline + 1 - end) });
        start = newline + 1;
    }
    return lines;
}

bool SameName(const QByteArray& a, const char* b)
{
    return a.compare(QByteArray(b), Qt::CaseInsensitive) == 0;
}

// The text of a line as the reader sees it: a UTF-8 byte-order mark in
// front of the first line is no part of it.
QByteArray Content(const std::vector<Line>& lines, std::size_t index)
{
    QByteArray text = lines[index].text;
    if (index == 0 && text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    return text.trimmed();
}

// The section name of a header line "[Name]", or nothing.
std::optional<QByteArray> SectionName(const QByteArray& content)
{
    if (!content.startsWith('['))
        return std::nullopt;
    const qsizetype close = content.indexOf(']');
    if (close < 0)
        return std::nullopt;
    return content.mid(1, close - 1).trimmed();
}

// The key of an entry line "Key=Value"; comments and other lines have none.
std::optional<QByteArray> KeyName(const QByteArray& content)
{
    if (content.startsWith(';'))
        return std::nullopt;
    const qsizetype equals = content.indexOf('=');
    if (equals <= 0)
        return std::nullopt;
    return content.left(equals).trimmed();
}

// A whole number as the original platform's INI reader converts it:
// decimal with an optional sign, or hexadecimal after "$" or "0x".
std::optional<int> WholeNumber(QByteArray value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.mid(1, value.size() - 2).trimmed();
    bool negative = false;
    if (value.startsWith('-') || value.startsWith('+')) {
        negative = value.startsWith('-');
        value.remove(0, 1);
    }
    int base = 10;
    if (value.startsWith('$')) {
        base = 16;
        value.remove(0, 1);
    } else if (value.startsWith("0x") || value.startsWith("0X")) {
        base = 16;
        value.remove(0, 2);
    }
    if (value.isEmpty() || value.startsWith('+') || value.startsWith('-'))
        return std::nullopt;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok, base);
    const qlonglong signedNumber = negative ? -number : number;
    if (!ok || signedNumber < std::numeric_limits<int>::min() || signedNumber > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(signedNumber);
}

// A text value: the platform's reader drops one pair of quotes around it.
QString TextValue(QByteArray value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.mid(1, value.size() - 2);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(value);
    if (utf8.hasError())
        text = DecodeWindows1252(value);
    return SettingsText(text);
}

QByteArray TextEntryValue(const QString& text)
{
    QByteArray value = SettingsText(text).toUtf8();
    // Quotes of its own survive only inside another pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = '"' + value + '"';
    return value;
}

// The lines [first, last) of the first "Settings" section; first is 0 when there is none.
struct SectionRange {
    std::size_t first = 0;
    std::size_t last = 0;
    bool found = false;
};

SectionRange FindSettingsSection(const std::vector<Line>& lines)
{
    SectionRange range;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<QByteArray> name = SectionName(Content(lines, i));
        if (!name)
            continue;
        if (range.found) {
            range.last = i;
            return range;
        }
        if (SameName(*name, kSection)) {
            range.found = true;
            range.first = i + 1;
        }
    }
    range.last = lines.size();
    return range;
}

QByteArray ValueText(const DocumentSettings& settings, std::size_t key)
{
    switch (key) {
    case 0:
        return QByteArray::number(settings.Randlinks);
    case 1:
        return QByteArray::number(settings.Randunten);
    default:
        return settings.Bemassung ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    }
}

} // namespace

QString SettingsText(const QString& text)
{
    QString result = text;
    // A byte-order mark is invisible and would not survive a reading (the
    // decoder drops one at the start), so it counts as a blank too.
    for (QChar& c : result)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.unicode() == 0xfeff)
            c = QLatin1Char(' ');
    return result.trimmed();
}

DocumentSettings ParseDocumentSettings(const QByteArray& bytes)
{
    DocumentSettings settings;
    const std::vector<Line> lines = SplitLines(bytes);
    const SectionRange section = FindSettingsSection(lines);
    if (!section.found)
        return settings;
    std::array<bool, kKeys.size()> seen {};
    std::array<bool, kTextKeys.size()> seenText {};
    bool seenView = false;
    for (std::size_t i = section.first; i < section.last; ++i) {
        const QByteArray content = Content(lines, i);
        const std::optional<QByteArray> key = KeyName(content);
        if (!key)
            continue;
        const QByteArray value = content.mid(content.indexOf('=') + 1);
        // The first entry of a key is the one that counts.
        for (std::size_t k = 0; k < kKeys.size(); ++k) {
            if (seen[k] || !SameName(*key, kKeys[k]))
                continue;
            seen[k] = true;
            const std::optional<int> number = WholeNumber(value);
            if (!number)
                continue;
            if (k == 0)
                settings.Randlinks = *number;
            else if (k == 1)
                settings.Randunten = *number;
            else
                settings.Bemassung = *number != 0;
        }
        for (std::size_t k = 0; k < kTextKeys.size(); ++k) {
            if (seenText[k] || !SameName(*key, kTextKeys[k].name))
                continue;
            seenText[k] = true;
            settings.*kTextKeys[k].member = TextValue(value);
        }
        if (!seenView && SameName(*key, kViewKey)) {
            seenView = true;
            const std::optional<int> number = WholeNumber(value);
            settings.AnsichtAussen = number && *number != 0;
        }
    }
    return settings;
}

QByteArray UpdateDocumentSettings(const QByteArray& existing, const DocumentSettings& settings)
{
    std::vector<Line> lines = SplitLines(existing);
    SectionRange section = FindSettingsSection(lines);
    if (!section.found) {
        if (!lines.empty() && lines.back().lineBreak.isEmpty())
            lines.back().lineBreak = "\r\n";
        lines.push_back({ QByteArray("[") + kSection + "]", "\r\n" });
        section = { lines.size(), lines.size(), true };
    }
    // Replaces the key's first entry; a missing key is added when asked.
    const auto write = [&](const char* key, const QByteArray& value, bool addWhenMissing) {
        const QByteArray entry = QByteArray(key) + '=' + value;
        for (std::size_t i = section.first; i < section.last; ++i) {
            const std::optional<QByteArray> name = KeyName(Content(lines, i));
            if (name && SameName(*name, key)) {
                lines[i].text = entry;
                return;
            }
        }
        if (!addWhenMissing)
            return;
        // A new entry follows the section's last non-empty line.
        std::size_t at = section.last;
        while (at > section.first && Content(lines, at - 1).isEmpty())
            --at;
        if (at > 0 && lines[at - 1].lineBreak.isEmpty())
            lines[at - 1].lineBreak = "\r\n";
        lines.insert(lines.begin() + qsizetype(at), Line { entry, "\r\n" });
        ++section.last;
    };
    for (std::size_t k = 0; k < kKeys.size(); ++k)
        write(kKeys[k], ValueText(settings, k), true);
    for (const TextKey& key : kTextKeys) {
        const std::optional<QString>& text = settings.*key.member;
        if (!text)
            continue;
        const QByteArray value = TextEntryValue(*text);
        write(key.name, value, !value.isEmpty());
    }
    if (settings.AnsichtAussen)
        write(kViewKey, *settings.AnsichtAussen ? QByteArrayLiteral("1") : QByteArrayLiteral("0"),
            *settings.AnsichtAussen);
    QByteArray bytes;
    for (const Line& line : lines)
        bytes += line.text + line.lineBreak;
    return bytes;
}

DocumentSettings ReadDocumentSettings(const QString& path)
{
    if (!PathIsThere(path))
        return {};
    return ParseDocumentSettings(ReadFileBytes(path));
}

void WriteDocumentSettings(const QString& path, const DocumentSettings& settings)
{
    const QByteArray existing = PathIsThere(path) ? ReadFileBytes(path) : QByteArray();
    WriteFileAtomically(path, UpdateDocumentSettings(existing, settings));
}

} // namespace fenster
