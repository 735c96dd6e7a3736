#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace fenster {

// A bookmark of the manual's PDF: a chapter and the page it starts on.
struct PdfBookmark {
    QString title;
    int page = 0; // from 0
};

// pdf (as Qt's PDF writer makes it: a cross-reference table, one page tree)
// with bookmarks added as an incremental update: an outline with one entry
// per bookmark, in order, each opening its page, and a catalog that shows
// the outline when the file is opened. The original bytes stay as they are.
// Throws std::runtime_error when pdf lacks what the update needs (trailer,
// catalog, page tree) or a bookmark names a page that is not there.
QByteArray WithBookmarks(const QByteArray& pdf, const QList<PdfBookmark>& bookmarks);

// The files of the pictures that markdown shows (![text](file)), in order,
// as written; addresses with a scheme (http:, file:) are left out.
QStringList PictureNames(const QString& markdown);

} // namespace fenster
