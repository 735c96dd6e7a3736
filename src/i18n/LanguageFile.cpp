/*
 * Turns language-file bytes into lines and lines back into bytes. Reading picks UTF-8 or UTF-16 by
 * byte-order mark, else Windows-1252, replaces unpaired surrogates and splits at CR, LF or CR LF.
 * Writing ends each line with CR LF and keeps Windows-1252 only when it holds the text exactly and
 * does not start like a mark; otherwise it writes UTF-8 with a mark, which reading recognises
 * again. File access goes through the bounded reader and the atomic writer; the remaining helpers
 * trim blanks and escape line breaks and ampersands inside a text.
 */
#include "LanguageFile.h"

#include "CodePage.h"
#include "DiskFiles.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace fenster {

namespace {

// A language file is a few hundred short lines; anything far larger is not
// one, and reading it would only cost memory.
constexpr qint64 MaxLanguageFileSize = 16 * 1024 * 1024;

// A surrogate without its partner cannot be written back in any encoding;
// it becomes the replacement character as soon as it is read.
QString withoutLoneSurrogates(QString text)
{
    // A valid high-low pair is stepped over as a whole; any other surrogate unit becomes U+FFFD,
    // e.g. a high surrogate followed by "A".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (text[i].isSurrogate())
            text[i] = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

// CR LF counts as one break, and a final break adds no empty line: "a\r\nb\n" gives ["a","b"],
// while "a\n\nb" keeps the empty middle line. Empty text gives no lines.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype pos = 0; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, pos - start));
        if (c == QLatin1Char('\r') && pos + 1 < text.size() && text[pos + 1] == QLatin1Char('\n'))
            ++pos;
        start = pos + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

} // namespace

bool IsLanguageBlank(QChar c)
{
    // Space and all C0 controls are blanks; DEL and the non-breaking space are not.
    return c.unicode() <= 0x20;
}

QString TrimRightBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && IsLanguageBlank(text[end - 1]))
        --end;
    return text.left(end);
}

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && IsLanguageBlank(text[begin]))
        ++begin;
    return TrimRightBlanks(text.mid(begin));
}

QStringList DecodeLanguageFile(const QByteArray& bytes)
{
    // The mark itself is skipped here; a second one after it is text.
    auto decode = [&bytes](QStringConverter::Encoding encoding, qsizetype markSize) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom);
        return QString(decoder(QByteArrayView(bytes).sliced(markSize)));
    };
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = decode(QStringConverter::Utf8, 3);
    else if (bytes.startsWith("\xFF\xFE"))
        text = decode(QStringConverter::Utf16LE, 2);
    else if (bytes.startsWith("\xFE\xFF"))
        text = decode(QStringConverter::Utf16BE, 2);
    else
        text = DecodeWindows1252(bytes);
    // Surrogates are cleaned before splitting, so no line carries a half pair.
    return splitLines(withoutLoneSurrogates(text));
}

QByteArray EncodeLanguageFile(const QStringList& lines)
{
    // Two more per line for CR LF, so the text is reserved once.
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    // Cleaned before either encoding, so both encoders see the same valid text.
    text = withoutLoneSurrogates(text);
    // Bytes that would read back as a byte-order mark are written as UTF-8.
    const std::optional<QByteArray> bytes = EncodeWindows1252Exact(text);
    if (bytes && !bytes->startsWith("\xEF\xBB\xBF") && !bytes->startsWith("\xFF\xFE")
        && !bytes->startsWith("\xFE\xFF"))
        return *bytes;
    // UTF-8 with mark, which the first branch of DecodeLanguageFile reads back.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QStringList ReadLanguageFile(const QString& path)
{
    return DecodeLanguageFile(ReadLanguageFileBytes(path));
}

QByteArray ReadLanguageFileBytes(const QString& path)
{
    // Larger files fail here instead of being read.
    return ReadFileBytes(path, MaxLanguageFileSize);
}

void WriteLanguageFile(const QString& path, const QStringList& lines)
{
    WriteFileAtomically(path, EncodeLanguageFile(lines));
}

QString EncodeText(const QString& text)
{
    QString result = text;
    // The LF of a CR LF is dropped, so "a\r\nb&c" becomes "a#13b#38c".
    result.replace(QLatin1Char('\r'), QLatin1String("#13"));
    result.remove(QLatin1Char('\n'));
    result.replace(QLatin1Char('&'), QLatin1String("#38"));
    return result;
}

QString DecodeText(const QString& text)
{
    QString result = text;
    // "a#13b#38c" gives "a\rb&c".
    result.replace(QLatin1String("#13"), QLatin1String("\r"));
    result.replace(QLatin1String("#38"), QLatin1String("&"));
    return result;
}

QString StripMarks(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char('&'));
    result.remove(QLatin1Char('~'));
    return result;
}

} // namespace fenster
