/*
 * Runs the two vector exports. It builds an ExportDrawing from the document's memos, the area's
 * options and the view side, turns a SheetChoice into a TrueScaleJob, and writes the file inside
 * an OutputScope on the main window. The PDF/SVG command first fills the sheet's title fields from
 * the document and lets the user edit them. It then stores them back and checks the job before
 * remembering the choice and asking for a name. The DXF command asks only for a name. Both report
 * the annotation lists that could not be drawn once the file is written.
 */
#include "VectorExportCommands.h"

#include "DrawingArea.h"
#include "EditorDocument.h"
#include "OutputScope.h"

#include "DxfCanvas.h"
#include "FileNames.h"
#include "MessageBox.h"
#include "Translator.h"

#include <QFileInfo>

namespace fenster {

namespace {

// In the save dialog's pipe-separated form; PDF comes first, matching the default extension passed
// with it.
const char* const kSheetFilter = "PDF-Datei (*.pdf)|*.pdf|SVG-Datei (*.svg)|*.svg";
const char* const kDxfFilter = "DXF-Datei (*.dxf)|*.dxf";

} // namespace

// Example: a sheet asked at 1:10 and drawn at 1:20 gives the note with 10 first and 20 second.
QString FittedRatioNote(int requestedRatio, int ratio)
{
    return TranslateFormat(
        QStringLiteral("Die Zeichnung passt bei 1:%d nicht auf das Blatt und wurde bei 1:%d gezeichnet."),
        { requestedRatio, ratio });
}

VectorExportCommands::VectorExportCommands(EditorDocument& document, DrawingArea& area, PictureSource& pictures,
    QWidget& window, Dialogs dialogs, Memory memory, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_area(area)
    , m_pictures(pictures)
    , m_window(window)
    , m_memory(std::move(memory))
{
    setObjectName(QStringLiteral("VectorExportCommands"));
    QWidget* owner = &m_window;
    // The defaults are set before setDialogs, so a member left empty in dialogs keeps its default.
    // chooseFileToSave has no default: unless it is given, both commands return without writing.
    m_dialogs.editSheet = [owner](SheetChoice& choice) { return EditSheetChoice(owner, choice); };
    m_dialogs.inform = [](const QString& text) {
        ShowMessageForm(TranslateText(QStringLiteral("Export")), text, WithCancel::No);
    };
    setDialogs(std::move(dialogs));
}

void VectorExportCommands::setDialogs(Dialogs dialogs)
{
    if (dialogs.editSheet)
        m_dialogs.editSheet = std::move(dialogs.editSheet);
    if (dialogs.chooseFileToSave)
        m_dialogs.chooseFileToSave = std::move(dialogs.chooseFileToSave);
    if (dialogs.inform)
        m_dialogs.inform = std::move(dialogs.inform);
}

ExportDrawing VectorExportCommands::drawing() const
{
    ExportDrawing drawing;
    drawing.description = m_document.Memo1().toStdString();
    drawing.symbols = m_document.Memo2().toStdString();
    drawing.dimensionLines = m_document.Memo3().toStdString();
    drawing.symbolFolder = FileNameBytes(m_area.options().symbolFolder).toStdString();
    drawing.edgeDimensions = m_area.options().edgeDimensions;
    drawing.view = m_document.viewOutside() ? ViewSide::Outside : ViewSide::Inside;
    drawing.pictures = &m_pictures;
    return drawing;
}

TrueScaleJob VectorExportCommands::sheetJob(const SheetChoice& choice, PageFormat format) const
{
    // Checked first, so a ratio that does not exist is refused before the rest of the job is
    // built.
    CheckRatio(choice.massstab);
    TrueScaleJob job;
    job.drawing = drawing();
    // The caption names the document as its file does, without the folder.
    if (!m_document.documentName().isEmpty())
        job.documentName = QFileInfo(m_document.documentName()).completeBaseName().toStdString();
    // Landscape is asked for by appending "-quer" to the paper name, so "A3" with quer is parsed
    // as "A3-quer".
    job.paper = ParsePaper((choice.papier + (choice.quer ? QStringLiteral("-quer") : QString())).toStdString());
    job.ratio = choice.massstab;
    job.format = format;
    job.font = m_area.options().font;
    job.fields = { choice.fields.projekt.toStdString(), choice.fields.kunde.toStdString(), choice.fields.position.toStdString(),
        choice.fields.stueck.toStdString(), choice.fields.bearbeiter.toStdString() };
    return job;
}

TrueScalePage VectorExportCommands::ExportTrueScale(const QString& fileName, const SheetChoice& choice)
{
    const std::optional<PageFormat> format = PageFormatForPath(fileName);
    if (!format)
        throw TrueScaleError(TranslateFormat(QStringLiteral("\"%s\" ist weder eine PDF- noch eine SVG-Datei (.pdf, .svg)."),
            { fileName })
                .toStdString());
    const TrueScaleJob job = sheetJob(choice, *format);
    // The scope opens only after the job is built, so an extension or sheet that throws is refused
    // before the scope is entered.
    OutputScope scope(&m_window);
    return WriteTrueScalePage(job, fileName);
}

std::vector<std::string> VectorExportCommands::ExportDxf(const QString& fileName)
{
    // The drawing is taken before the scope opens.
    const ExportDrawing cad = drawing();
    OutputScope scope(&m_window);
    return WriteDxf(cad, fileName);
}

QString VectorExportCommands::startName(const QString& extension) const
{
    const QString name = m_document.documentName();
    if (name.isEmpty())
        return {};
    const QFileInfo file(name);
    // Example: "C:/data/tuer.fen" with "pdf" gives "C:/data/tuer.pdf". completeBaseName keeps
    // inner dots, so "a.b.fen" gives "a.b.pdf".
    return file.path() + QLatin1Char('/') + file.completeBaseName() + QLatin1Char('.') + extension;
}

void VectorExportCommands::informAboutLists(const std::vector<std::string>& errors)
{
    if (errors.empty())
        return;
    // Each message that did not draw follows the heading on its own line; no errors means no note
    // at all.
    QString text = TranslateText(QStringLiteral("Die Datei wurde geschrieben; nicht gezeichnet wurde:"));
    for (const std::string& error : errors)
        text += QLatin1Char('\n') + QString::fromStdString(error);
    m_dialogs.inform(text);
}

void VectorExportCommands::ExportalsPDFSVG1Click()
{
    // Without a reader, the dialog starts from a default SheetChoice.
    SheetChoice choice = m_memory.read ? m_memory.read() : SheetChoice();
    // The title block's fields are the document's own.
    const TitleBlockTexts& title = m_document.titleBlock();
    choice.fields.projekt = title.projekt;
    choice.fields.kunde = title.kunde;
    choice.fields.position = title.position;
    choice.fields.stueck = title.stueck;
    choice.fields.bearbeiter = title.bearbeiter;
    if (!m_dialogs.editSheet(choice))
        return;
    // Saved with the document, undone as one step.
    m_document.setTitleBlock({ choice.fields.projekt, choice.fields.kunde, choice.fields.position, choice.fields.stueck, choice.fields.bearbeiter });
    // A sheet that cannot be drawn is refused before a name is asked for,
    // and not remembered.
    sheetJob(choice, PageFormat::Pdf);
    if (m_memory.write)
        m_memory.write(choice);
    // Without a save dialog the command ends here, after the title block and the remembered sheet
    // have already been stored.
    if (!m_dialogs.chooseFileToSave)
        return;
    const QString name
        = m_dialogs.chooseFileToSave(QString::fromLatin1(kSheetFilter), QStringLiteral("pdf"), startName(QStringLiteral("pdf")));
    if (name.isEmpty())
        return;
    const TrueScalePage page = ExportTrueScale(name, choice);
    // The fitted-ratio note and the list note, if both occur, are shown as two separate messages
    // in this order.
    if (page.fitted)
        m_dialogs.inform(FittedRatioNote(choice.massstab, page.ratio));
    informAboutLists(page.annotationErrors);
}

void VectorExportCommands::ExportalsDXF1Click()
{
    if (!m_dialogs.chooseFileToSave)
        return;
    const QString name
        = m_dialogs.chooseFileToSave(QString::fromLatin1(kDxfFilter), QStringLiteral("dxf"), startName(QStringLiteral("dxf")));
    if (name.isEmpty())
        return;
    informAboutLists(ExportDxf(name));
}

} // namespace fenster
