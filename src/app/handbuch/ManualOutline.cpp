/*
 * Adds a bookmark outline to a finished PDF by appending an incremental update, and lists the
 * local picture files that a Markdown text shows. WithBookmarks reads the last trailer for the
 * object count, the catalog and info numbers and the previous cross-reference offset, then finds
 * the page tree through the catalog with regular expressions. It then appends new outline objects,
 * a rewritten catalog, its own cross-reference section and a trailer that links back through
 * /Prev, after an unchanged copy of the input bytes. Each missing piece becomes a
 * std::runtime_error through Refuse.
 */
#include "ManualOutline.h"

#include <QRegularExpression>

#include <algorithm>

#include <stdexcept>

namespace fenster {
namespace {

[[noreturn]] void Refuse(const char* what)
{
    // Every message gets the prefix "bookmarks: ", so the caller's report shows which step failed.
    throw std::runtime_error(std::string("bookmarks: ") + what);
}

// The integer after key in the trailer, e.g. "/Size 52".
int TrailerNumber(const QByteArray& trailer, const char* key)
{
    // The key is regex-escaped so that "/Size" matches literally; the first run of digits after
    // blanks is captured, e.g. "/Root 12 0 R" yields 12.
    const QRegularExpression pattern(QStringLiteral("%1\\s+(\\d+)").arg(QRegularExpression::escape(QLatin1String(key))));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(trailer));
    if (!match.hasMatch())
        Refuse("the trailer lacks a number");
    return match.captured(1).toInt();
}

// A PDF text string: UTF-16 big-endian with its byte-order mark, in hex.
QByteArray TextString(const QString& text)
{
    // Each UTF-16 code unit becomes four upper-case hex digits, e.g. U+00C4 gives "<FEFF00C4>"; a
    // character outside the basic plane comes as two surrogate units, which is what UTF-16
    // requires.
    QByteArray bytes("<FEFF");
    for (const QChar c : text)
        bytes += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return bytes + '>';
}

} // namespace

QByteArray WithBookmarks(const QByteArray& pdf, const QList<PdfBookmark>& bookmarks)
{
    // lastIndexOf picks the newest trailer; the startxref keyword must come after it, or there is
    // no trailer section to read.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startAt < trailerAt)
        Refuse("no trailer");
    const QByteArray trailer = pdf.mid(trailerAt, startAt - trailerAt);
    const int size = TrailerNumber(trailer, "/Size");
    const int root = TrailerNumber(trailer, "/Root");
    const int info = trailer.contains("/Info") ? TrailerNumber(trailer, "/Info") : 0;
    // The offset after the last startxref becomes /Prev of the new trailer and chains the update
    // to the existing cross-reference data.
    const int previous = TrailerNumber(pdf.mid(startAt), "startxref");

    // The catalog names the page tree; the tree's kids are the pages in order.
    const QString text = QString::fromLatin1(pdf);
    // The catalog's /Pages entry must come before the first '>' of its dictionary, because [^>]*
    // cannot pass a nested dictionary's end.
    const QRegularExpressionMatch catalog
        = QRegularExpression(QStringLiteral("\\b%1 0 obj\\s*<<[^>]*/Pages\\s+(\\d+) 0 R").arg(root)).match(text);
    if (!catalog.hasMatch())
        Refuse("no catalog with a page tree");
    const int pagesObject = catalog.captured(1).toInt();
    const QRegularExpressionMatch tree
        = QRegularExpression(QStringLiteral("\\b%1 0 obj\\s*<<[^>]*/Kids\\s*\\[([^\\]]*)\\]").arg(pagesObject)).match(text);
    if (!tree.hasMatch())
        Refuse("no page tree");
    QList<int> pages;
    // Every "N 0 R" in the /Kids array is taken, in order, as one page; a bookmark's page number
    // indexes this list.
    QRegularExpressionMatchIterator kids = QRegularExpression(QStringLiteral("(\\d+) 0 R")).globalMatch(tree.captured(1));
    while (kids.hasNext())
        pages.append(kids.next().captured(1).toInt());
    for (const PdfBookmark& bookmark : bookmarks) {
        // Pages count from 0, so with 3 kids only 0 to 2 pass; a single bad bookmark refuses the
        // whole update before anything is appended.
        if (bookmark.page < 0 || bookmark.page >= pages.size())
            Refuse("a bookmark names a page that is not there");
    }

    // New objects: the outline (size), its entries (size + 1 ...); the
    // catalog is written again under its own number.
    QByteArray update = pdf;
    // The appended objects must each start on a line of their own.
    if (!update.endsWith('\n'))
        update += '\n';
    QList<QPair<int, qsizetype>> offsets;
    // New numbers start at the old /Size, which is one past the highest existing number: with
    // /Size 52 and three bookmarks the outline is 52 and its entries are 53 to 55.
    const int outline = size;
    // Records the object's byte offset in the whole file before appending it; the cross-reference
    // section is built from these offsets.
    const auto object = [&](int number, const QByteArray& body) {
        offsets.append({ number, update.size() });
        update += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    const int count = int(bookmarks.size());
    // Without bookmarks the outline is still written, with /Count 0 and no /First or /Last.
    QByteArray outlineBody = "<<\n/Type /Outlines\n/Count " + QByteArray::number(count);
    if (count > 0)
        outlineBody += "\n/First " + QByteArray::number(outline + 1) + " 0 R\n/Last "
            + QByteArray::number(outline + count) + " 0 R";
    object(outline, outlineBody + "\n>>");
    for (int i = 0; i < count; ++i) {
        const int number = outline + 1 + i;
        QByteArray body = "<<\n/Title " + TextString(bookmarks[i].title) + "\n/Parent " + QByteArray::number(outline)
            + " 0 R\n/Dest [" + QByteArray::number(pages[bookmarks[i].page]) + " 0 R /Fit]";
        // /Prev and /Next chain the entries as siblings: the first entry has no /Prev and the last
        // has no /Next.
        if (i > 0)
            body += "\n/Prev " + QByteArray::number(number - 1) + " 0 R";
        if (i + 1 < count)
            body += "\n/Next " + QByteArray::number(number + 1) + " 0 R";
        object(number, body + "\n>>");
    }
    // The catalog keeps its number, so this newer definition replaces the old one for readers;
    // /PageMode /UseOutlines opens the bookmark panel.
    object(root,
        "<<\n/Type /Catalog\n/Pages " + QByteArray::number(pagesObject) + " 0 R\n/Outlines "
            + QByteArray::number(outline) + " 0 R\n/PageMode /UseOutlines\n>>");

    // The cross-reference section of the update: one subsection per object.
    const qsizetype xref = update.size();
    update += "xref\n";
    // Sorting by number puts the rewritten catalog before the new objects; each object gets its
    // own one-entry subsection "N 1", so gaps between numbers need no free entries.
    std::sort(offsets.begin(), offsets.end());
    for (const auto& [number, offset] : offsets) {
        // Each entry is 20 bytes: a 10-digit offset, generation 00000, "n", a blank and a newline.
        update += QByteArray::number(number) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0')
            + " 00000 n \n";
    }
    // The new /Size is one past the last entry number: 52 + 1 + 3 = 56 in the example above.
    update += "trailer\n<<\n/Size " + QByteArray::number(outline + 1 + count) + "\n/Root " + QByteArray::number(root)
        + " 0 R\n";
    if (info > 0)
        update += "/Info " + QByteArray::number(info) + " 0 R\n";
    update += "/Prev " + QByteArray::number(previous) + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return update;
}

// Captures the target up to a closing parenthesis or a blank, so a quoted title after the file
// name is left out; a target that contains ':' is skipped.
QStringList PictureNames(const QString& markdown)
{
    QStringList names;
    QRegularExpressionMatchIterator pictures
        = QRegularExpression(QStringLiteral("!\\[[^\\]]*\\]\\(([^)\\s]+)")).globalMatch(markdown);
    while (pictures.hasNext()) {
        const QString name = pictures.next().captured(1);
        if (!name.contains(QLatin1Char(':')))
            names.append(name);
    }
    return names;
}

} // namespace fenster
