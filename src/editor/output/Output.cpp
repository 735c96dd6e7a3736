/*
 * Turns the drawing into clipboard data, bitmap files, printed pages or a PDF file, with the menu
 * handlers at the end calling the export and print helpers above them. Screen copies render the
 * drawing widget itself, while constant-scale and vector output are built from the document.
 * Clipboard and confirmation go through m_surroundings, and file names come from
 * m_chooseFileToSave, where an empty name means none was given. One QPrinter, made on first use,
 * is shared by the set-up dialog, printing and the preview, so a choice in the set-up holds for
 * later jobs.
 */
#include "Output.h"

#include "DrawingArea.h"
#include "EditorDocument.h"
#include "OutputScope.h"

#include "MessageBox.h"
#include "PictureOutput.h"

#include "DiskFiles.h"
#include "FileRoutines.h"
#include "Translator.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>

namespace fenster {

namespace {

const char* const kBitmapExtension = "BMP";
// A display text and a pattern separated by "|", the form handed to m_chooseFileToSave together
// with the extension above.
const char* const kBitmapFilter = "Bitmap (*.BMP)|*.BMP";

// Runs one print job on target with paint; a job that cannot start, fails
// while drawing or is not accepted at the end is an error, and a job that
// failed while drawing is withdrawn rather than sent half-drawn.
void RunPrintJob(QPrinter& target, const std::function<void(QPainter&, OutputSize)>& paint)
{
    QPainter painter;
    if (!painter.begin(&target))
        throw std::runtime_error(
            QStringLiteral("Der Druckauftrag für \"%1\" lässt sich nicht starten.").arg(target.printerName()).toStdString());
    try {
        paint(painter, { target.width(), target.height() });
    } catch (...) {
        // abort comes before end, so the half-drawn job is cancelled rather than finished and
        // sent; the exception then goes on to the caller.
        target.abort();
        painter.end();
        throw;
    }
    // end may succeed while the printer still reports an error, so both are checked.
    if (!painter.end() || target.printerState() == QPrinter::Error)
        throw std::runtime_error(
            QStringLiteral("Der Druckauftrag für \"%1\" ist fehlgeschlagen.").arg(target.printerName()).toStdString());
}

// A page of the window seen from outside says so in its lower left corner;
// the view from inside, the way fabricators draw, needs no word.
std::function<void(QPainter&, OutputSize)> NamingTheView(
    bool outside, std::function<void(QPainter&, OutputSize)> paint)
{
    if (!outside)
        return paint;
    return [paint = std::move(paint)](QPainter& painter, OutputSize size) {
        paint(painter, size);
        painter.save();
        QFont font(QStringLiteral("Arial"));
        // Text scales with the page: a page 6000 pixels high gets 100-pixel type and a 60-pixel
        // margin, while a page under 480 pixels keeps the 8-pixel floor.
        font.setPixelSize(std::max(8, size.height / 60));
        painter.setFont(font);
        painter.setPen(Qt::black);
        const int margin = std::max(2, size.height / 100);
        painter.drawText(QRect(margin, margin, size.width - 2 * margin, size.height - 2 * margin),
            Qt::AlignLeft | Qt::AlignBottom, TranslateText(QStringLiteral("Ansicht von außen")));
        painter.restore();
    };
}

} // namespace

void PutOnSystemClipboard(std::unique_ptr<QMimeData> data)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The formats are taken before release because the clipboard takes ownership of data;
    // afterwards each of them must be on the clipboard, and a clipboard holding nothing counts as
    // a failure.
    const QStringList formats = data->formats();
    clipboard->setMimeData(data.release());
    const QMimeData* now = clipboard->mimeData();
    bool held = now != nullptr;
    for (const QString& format : formats)
        held = held && now->hasFormat(format);
    if (!held)
        throw std::runtime_error("Die Zeichnung konnte nicht in die Zwischenablage gelegt werden.");
}

Output::Output(EditorDocument& document, DrawingArea& area, PictureSource& pictures,
    ChooseFileToSave chooseFileToSave, QWidget& window, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_area(area)
    , m_pictures(pictures)
    , m_chooseFileToSave(std::move(chooseFileToSave))
    , m_window(window)
{
    setObjectName(QStringLiteral("Output"));
    // Defaults for a real session: the system clipboard and a confirmation dialog where only
    // answer 1 counts as yes.
    m_surroundings.putOnClipboard = PutOnSystemClipboard;
    m_surroundings.confirm = [](const QString& caption, const QString& text) { return Confirm(caption, text) == 1; };
}

Output::~Output() = default;

void Output::setSurroundings(Surroundings surroundings)
{
    // An empty function keeps the current one, so a caller may replace just one of the two.
    if (surroundings.putOnClipboard)
        m_surroundings.putOnClipboard = std::move(surroundings.putOnClipboard);
    if (surroundings.confirm)
        m_surroundings.confirm = std::move(surroundings.confirm);
}

OutputDrawing Output::drawing() const
{
    return OutputDrawing::of(m_document, m_area.options().symbolFolder, m_pictures);
}

QImage Output::CopyDrawingToBitmap()
{
    // Not switched back here: ExportScreenBitmap and InZwischenablage1Click hold an OutputScope
    // around this call, which restores the flag.
    Engine().HighlightSelection = false;
    // What the screen shows from now on, and the same drawing into the copy.
    m_area.update();
    // One image pixel per widget pixel, whatever the screen's device pixel ratio, on white so that
    // parts the widget leaves unpainted have a defined colour.
    QImage image(m_area.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    image.fill(Qt::white);
    m_area.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // With "optimized size" checked the copy is cut down by TrimmedToContent; otherwise it keeps
    // the widget's size.
    return m_optimizedSize ? TrimmedToContent(image) : image;
}

QImage Output::RenderConstantScale(double mmPerPixel) const
{
    return RenderDocumentConstantScale(m_document, m_area.options(), m_pictures, mmPerPixel);
}

void Output::ExportScreenBitmap(const QString& fileName)
{
    // The window takes no input while the picture is made and written, and is enabled again even
    // when writing throws.
    OutputScope scope(&m_window);
    WritePicture(CopyDrawingToBitmap(), fileName, PictureFormat::Bmp);
}

void Output::ExportConstantScale(const QString& fileName)
{
    OutputScope scope(&m_window);
    ExportDocumentConstantScale(m_document, m_area.options(), m_pictures, fileName);
}

std::unique_ptr<QMimeData> Output::VectorCopy() const
{
    OutputScope scope;
    return VectorCopyMimeData({ m_area.width(), m_area.height() }, drawing());
}

QPrinter& Output::printer()
{
    // Made on first use: the default printer is the one of the moment the
    // user first prints.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool Output::havePrinter()
{
    QPrinter& target = printer();
    // A PDF target counts as usable only with a file name to write to.
    if (target.outputFormat() == QPrinter::PdfFormat)
        return !target.outputFileName().isEmpty();
    if (target.printerName().isEmpty()) {
        // A printer installed since the printer was made becomes the one.
        const QString name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty())
            return false;
        target.setPrinterName(name);
    }
    // The name must still belong to a known printer; one removed since it was chosen gives false.
    return !QPrinterInfo::printerInfo(target.printerName()).isNull();
}

void Output::PrintVector(QPrinter& target)
{
    const OutputDrawing page = drawing();
    RunPrintJob(target, NamingTheView(m_document.viewOutside(),
                            [&](QPainter& painter, OutputSize size) { PaintVectorPage(painter, size, page); }));
}

void Output::PrintBitmap(QPrinter& target)
{
    // The screen as it is, a highlighted field included.
    const QImage shifted = ShiftedScreenCopy(m_area.grab().toImage());
    RunPrintJob(target, NamingTheView(m_document.viewOutside(),
                            [&](QPainter& painter, OutputSize size) { PaintBitmapPage(painter, size, shifted); }));
}

void Output::PrintVectorToPdf(const QString& fileName)
{
    const OutputDrawing page = drawing();
    // The PDF is made from the same page painter as PrintVector, the outside label included, and
    // written as one file.
    WriteFileAtomically(fileName,
        PdfPageBytes(NamingTheView(m_document.viewOutside(),
            [&](QPainter& painter, OutputSize size) { PaintVectorPage(painter, size, page); })));
}

QString Output::askBitmapName()
{
    // The document's name is the dialog's starting name; an empty answer means no file, which the
    // callers check.
    return m_chooseFileToSave(
        QString::fromLatin1(kBitmapFilter), QString::fromLatin1(kBitmapExtension), m_document.documentName());
}

void Output::InZwischenablage1Click()
{
    OutputScope scope(&m_window);
    auto data = std::make_unique<QMimeData>();
    data->setImageData(CopyDrawingToBitmap());
    m_surroundings.putOnClipboard(std::move(data));
}

void Output::InZwischenablagekonstanterMassstab1Click()
{
    OutputScope scope;
    auto data = std::make_unique<QMimeData>();
    data->setImageData(RenderConstantScale(m_document.constantScale()));
    m_surroundings.putOnClipboard(std::move(data));
}

void Output::InZwischenablagealsMeta1Click()
{
    m_surroundings.putOnClipboard(VectorCopy());
}

void Output::ExportalsBitmap1Click()
{
    const QString name = askBitmapName();
    if (!name.isEmpty())
        ExportScreenBitmap(name);
}

void Output::ExportalsBitmpakonstanterMassstab1Click()
{
    const QString name = askBitmapName();
    if (!name.isEmpty())
        ExportConstantScale(name);
}

void Output::OptimierteHhebreite1Click(bool checked)
{
    // Read by the next screen copy.
    m_optimizedSize = checked;
}

void Output::Druckereinrichtung1Click()
{
    // Choosing the printer and its page prints nothing: the dialog says so,
    // and "Fenster &drucken" (Ctrl+P) later prints on what was chosen here.
    QPrintDialog dialog(&printer(), &m_window);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    dialog.setWindowTitle(TranslateText(QStringLiteral("Drucker und Seite wählen")));
    dialog.setAccessibleName(dialog.windowTitle());
    // Pages, copies and a print range belong to a print job, not to the set-up.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    // The OK button is looked up inside Qt's dialog and relabelled when found; otherwise the
    // default label stays.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
            accept->setText(TranslateText(QStringLiteral("Übernehmen")));
    // The result is not needed: on accept QPrintDialog has already written the choice into the
    // shared printer.
    dialog.exec();
}

void Output::Fensterdrucken1Click()
{
    if (havePrinter()) {
        PrintVector(printer());
        return;
    }
    if (!m_surroundings.confirm(QStringLiteral("Fenster drucken"),
            QStringLiteral("Es ist kein Drucker eingerichtet. Soll die Zeichnung stattdessen in eine PDF-Datei "
                           "gedruckt werden?")))
        return;
    // The suggestion is the document's folder, its name without extensions and ".pdf"; an unnamed
    // document leaves the starting name empty.
    const QString base = m_document.documentName().isEmpty()
        ? QString()
        : QFileInfo(m_document.documentName()).path() + QLatin1Char('/')
            + FileNameWithoutExtensions(m_document.documentName()) + QStringLiteral(".pdf");
    const QString name = m_chooseFileToSave(QStringLiteral("PDF-Datei (*.pdf)|*.pdf"), QStringLiteral("pdf"), base);
    if (!name.isEmpty())
        PrintVectorToPdf(name);
}

void Output::FensterdruckenBitmap1Click()
{
    // The bitmap print has no PDF fallback: without a printer it throws.
    if (!havePrinter())
        throw std::runtime_error("Es ist kein Drucker eingerichtet.");
    PrintBitmap(printer());
}

void Output::Druckvorschau1Click()
{
    QPrintPreviewDialog preview(&printer(), &m_window);
    preview.setObjectName(QStringLiteral("PrintPreview1"));
    preview.setAccessibleName(QStringLiteral("Druckvorschau"));
    // The drawing is taken once, before the dialog opens, so every repaint of the preview shows
    // the same state.
    const OutputDrawing page = drawing();
    QString failure;
    // The preview paints from the event loop: nothing may be thrown there.
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        QPainter painter;
        if (!painter.begin(target))
            return;
        try {
            PaintVectorPage(painter, { target->width(), target->height() }, page);
        } catch (const std::exception& error) {
            // Only the message is kept, the last one when several pages fail, and it is thrown
            // once the dialog has closed.
            failure = QString::fromUtf8(error.what());
        }
    });
    preview.exec();
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
}

} // namespace fenster
