// fenster-manual: turns the user manual (Markdown, UTF-8) into the PDF that
// "Online Hilfe" opens, at build time.
// Usage: fenster-manual IN.md PICTURE_FOLDER OUT.pdf
// Pictures named in the manual (![...](Bilder/X.png)) are looked up below
// PICTURE_FOLDER; the build draws them there with fensterdaten-cli. The PDF
// gets a table of contents with page numbers after the title (in place of
// the line "[Inhalt]") and a bookmark per chapter.
// Exit status 0 when the PDF is written, 1 with a message otherwise.

#include "DiskFiles.h"
#include "ManualOutline.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace fenster {
namespace {

constexpr int kDotsPerInch = 300;
constexpr double kMarginMm = 20;
const QString kContentsMarker = QStringLiteral("[Inhalt]");

struct Chapter {
    QString title;
    int page = 0; // from 0
};

QPageLayout ManualPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

// The chapters ("## " headings) of the markdown, in order.
QStringList ChapterTitles(const QString& markdown)
{
    QStringList titles;
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## ")))
            titles.append(line.mid(3).trimmed());
    }
    return titles;
}

// The manual with its table of contents in place of the marker line: one
// line per chapter with its page number (counted from 1 as printed).
QString WithContents(const QString& markdown, const QList<Chapter>& chapters)
{
    QString contents = QStringLiteral("**Inhalt**\n\n");
    for (const Chapter& chapter : chapters)
        contents += QStringLiteral("%1 ... Seite %2  \n").arg(chapter.title).arg(chapter.page + 1);
    QString result = markdown;
    result.replace(kContentsMarker, contents);
    return result;
}

// The document laid out on the writer's pages: the layout works in the
// writer's device pixels, so pictures keep their size in print.
class ManualLayout {
public:
    ManualLayout(const QString& markdown, const QString& pictureFolder, QPagedPaintDevice& device)
    {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(10);
        m_document.setDefaultFont(font);
        m_document.setBaseUrl(QUrl::fromLocalFile(QDir(pictureFolder).absolutePath() + QLatin1Char('/')));
        m_document.documentLayout()->setPaintDevice(&device);
        m_document.setMarkdown(markdown);
        m_body = QSizeF(device.width(), device.height());
        // A line at the foot of each page for its number.
        m_footer = device.height() / 30.0;
        m_document.setPageSize(QSizeF(m_body.width(), m_body.height() - m_footer));
    }

    int pageCount() const { return m_document.pageCount(); }
    double pageHeight() const { return m_document.pageSize().height(); }

    // Every "## " heading with the page it starts on.
    QList<Chapter> chapters() const
    {
        QList<Chapter> found;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() != 2)
                continue;
            const QRectF rect = m_document.documentLayout()->blockBoundingRect(block);
            found.append({ block.text().trimmed(), int(rect.top() / pageHeight()) });
        }
        return found;
    }

    // Every page, with its number centred at the foot.
    void print(QPdfWriter& writer)
    {
        QPainter painter(&writer);
        if (!painter.isActive())
            throw std::runtime_error("the PDF writer does not paint");
        const int pages = pageCount();
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            const QRectF view(0, page * pageHeight(), m_body.width(), pageHeight());
            painter.save();
            painter.translate(0, -view.top());
            m_document.drawContents(&painter, view);
            painter.restore();
            painter.setFont(m_document.defaultFont());
            painter.drawText(QRectF(0, m_body.height() - m_footer, m_body.width(), m_footer),
                Qt::AlignHCenter | Qt::AlignBottom, QString::number(page + 1));
        }
    }

private:
    QTextDocument m_document;
    QSizeF m_body;
    double m_footer = 0;
};

QByteArray ManualPdf(const QString& markdown, const QString& pictureFolder)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QList<Chapter> chapters;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kDotsPerInch);
        writer.setTitle(QStringLiteral("Fensterdaten – Handbuch"));
        writer.setCreator(QStringLiteral("Fensterdaten"));
        writer.setPageLayout(ManualPageLayout());

        // The contents name pages, and take room themselves: lay out until
        // the page numbers they state are those the chapters land on.
        for (const QString& title : ChapterTitles(markdown))
            chapters.append({ title, 0 });
        for (int round = 0;; ++round) {
            ManualLayout layout(WithContents(markdown, chapters), pictureFolder, writer);
            const QList<Chapter> placed = layout.chapters();
            const bool settled = placed.size() == chapters.size()
                && std::equal(placed.begin(), placed.end(), chapters.begin(),
                    [](const Chapter& a, const Chapter& b) { return a.page == b.page; });
            chapters = placed;
            if (settled || round == 4) {
                layout.print(writer);
                break;
            }
        }
    }
    buffer.close();
    QList<PdfBookmark> bookmarks;
    for (const Chapter& chapter : chapters)
        bookmarks.append({ chapter.title, chapter.page });
    return WithBookmarks(pdf, bookmarks);
}

} // namespace
} // namespace fenster

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: fenster-manual IN.md PICTURE_FOLDER OUT.pdf\n");
        return 1;
    }
    // Fonts need a GUI application; the build has no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    try {
        const QString markdown = QString::fromUtf8(fenster::ReadFileBytes(QString::fromLocal8Bit(argv[1])));
        if (markdown.trimmed().isEmpty()) {
            std::fprintf(stderr, "fenster-manual: %s is empty\n", argv[1]);
            return 1;
        }
        // A picture the manual names must be there: a missing one would
        // print as an empty box.
        const QString pictures = QString::fromLocal8Bit(argv[2]);
        for (const QString& name : fenster::PictureNames(markdown)) {
            if (!QFileInfo(QDir(pictures).filePath(name)).isFile()) {
                std::fprintf(stderr, "fenster-manual: the picture %s is missing in %s\n", qPrintable(name), argv[2]);
                return 1;
            }
        }
        const QByteArray pdf = fenster::ManualPdf(markdown, pictures);
        if (!pdf.startsWith("%PDF")) {
            std::fprintf(stderr, "fenster-manual: no PDF was made from %s\n", argv[1]);
            return 1;
        }
        fenster::WriteFileAtomically(QString::fromLocal8Bit(argv[3]), pdf);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fenster-manual: %s\n", error.what());
        return 1;
    }
    return 0;
}
