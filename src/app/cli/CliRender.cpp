/*
 * Implements render. The output format comes from --format or from the output name's extension.
 * Each input file is mapped to a target path: the -o path itself, or a file inside -o when it is a
 * folder. Clashing targets and targets that are inputs of the run are refused. Each document is
 * then written as a raster or vector picture, a true-scale sheet, or a DXF file. Several files
 * with --paper or --ratio onto one pdf instead become a single offer written by WriteOffer. List
 * messages gather in each document's annotations.errors and are reported after its file is
 * written. A data file error status outranks bad input, which outranks success.
 */
#include "CliCommands.h"
#include "CliRequest.h"

#include "Annotations.h"
#include "DiskFiles.h"
#include "DxfCanvas.h"
#include "FileNames.h"
#include "PictureLoader.h"
#include "PictureOutput.h"
#include "TrueScalePage.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <set>
#include <ostream>

namespace fenster {

namespace {

// Where each file's picture goes.
struct Target {
    // file is the input name as given on the command line. path is the file to write.
    std::string file;
    QString path;
};

// What a run writes: pictures (png, bmp, svg, pdf at a constant scale or in
// a box), true-scale sheets (pdf, svg with --paper or --ratio) or CAD files.
enum class OutputKind { Picture, Sheet, Dxf };
// kind selects the writer. picture is used for Picture output and page for Sheet output; the other
// field keeps its default.
struct OutputFormat {
    OutputKind kind = OutputKind::Picture;
    PictureFormat picture = PictureFormat::Png;
    PageFormat page = PageFormat::Pdf;
};

// The format of extension for the request; nullopt after a message.
std::optional<OutputFormat> outputFormatOf(const std::string& extension, const CliRequest& request, std::ostream& err)
{
    OutputFormat format;
    if (extension == "dxf") {
        // DXF takes no sizing option at all, so any of the four is refused here rather than
        // ignored.
        if (request.trueScale() || request.mmPerPixel || request.box) {
            err << "fensterdaten-cli: a DXF file is drawn in millimetres at 1:1; --paper, --ratio, --scale and "
                   "--size do not apply\n";
            return std::nullopt;
        }
        format.kind = OutputKind::Dxf;
        return format;
    }
    // An extension that PictureFormatOf does not know, including an empty one from an output name
    // without a suffix, ends here with a usage message.
    const std::optional<PictureFormat> picture = PictureFormatOf(QString::fromStdString(extension));
    if (!picture) {
        err << "fensterdaten-cli: unknown picture format \"" << extension << "\": png, bmp, svg, pdf or dxf\n";
        return std::nullopt;
    }
    format.picture = *picture;
    // Without --paper or --ratio, pdf and svg are ordinary pictures at a constant scale or in a
    // box.
    if (!request.trueScale())
        return format;
    // Only pdf and svg can carry a sheet, so png or bmp with a true scale is refused.
    if (*picture != PictureFormat::Pdf && *picture != PictureFormat::Svg) {
        err << "fensterdaten-cli: --paper and --ratio draw a sheet of paper as pdf or svg, not \"" << extension
            << "\"\n";
        return std::nullopt;
    }
    format.kind = OutputKind::Sheet;
    format.page = *picture == PictureFormat::Pdf ? PageFormat::Pdf : PageFormat::Svg;
    return format;
}

// The sheet's caption names the document file without its folder and
// extension; standard input has no name.
std::string documentNameOf(const CliDocument& document)
{
    if (document.file == "-")
        return {};
    // completeBaseName drops the folder and only the last extension, for example "plans/w1.v2.txt"
    // gives "w1.v2".
    return QFileInfo(FileNameFromBytes(document.file)).completeBaseName().toStdString();
}

// A text that is no description with a size draws nothing on a sheet
// either.
void requireSize(const CliDocument& document)
{
    // A width or height of zero or less means the text gave no usable size. The throw comes before
    // any file is opened.
    const OverallSize size = HeaderSize(document.description);
    if (size.height <= 0 || size.width <= 0)
        throw NothingDrawnError();
}

TrueScaleJob sheetJob(const CliDocument& document, const CliRequest& request, PageFormat format)
{
    TrueScaleJob job;
    job.drawing = ExportDrawingOf(document);
    job.documentName = documentNameOf(document);
    job.paper = request.paper.value_or(Paper {});
    // When --ratio is absent, the ratio is the one a default-built TrueScaleJob holds. --paper
    // likewise falls back to Paper {}.
    job.ratio = request.ratio.value_or(TrueScaleJob().ratio);
    job.format = format;
    job.font = DrawingFont();
    job.fields = document.fields;
    return job;
}

void writeSheet(const CliDocument& document, const CliRequest& request, const QString& path, PageFormat format,
    std::ostream& err)
{
    // The GUI application must exist before the sheet is painted with fonts, and requireSize must
    // pass before WriteTrueScalePage creates the file.
    EnsureGuiApplication();
    requireSize(document);
    const TrueScaleJob job = sheetJob(document, request, format);
    const TrueScalePage page = WriteTrueScalePage(job, path);
    // errors is reached through ->, so a const document still collects the sheet's list messages
    // for ReportAnnotationErrors.
    for (const std::string& message : page.annotationErrors)
        document.annotations.errors->push_back(message);
    // A sheet drawn at a smaller ratio than requested is still written and still counts as
    // success; this is only a warning.
    if (page.fitted)
        err << "fensterdaten-cli: " << document.file << ": the drawing does not fit " << PaperName(job.paper)
            << " at 1:" << job.ratio << "; \"" << FileNameBytes(path).toStdString() << "\" is drawn at 1:" << page.ratio
            << " and says so\n";
}

void writeDxf(const CliDocument& document, const QString& path)
{
    EnsureGuiApplication();
    requireSize(document);
    // WriteDxf returns its list messages, and they join the document's errors the same way as a
    // sheet's.
    for (const std::string& message : WriteDxf(ExportDrawingOf(document), path))
        document.annotations.errors->push_back(message);
}

// Draws one document and writes its file; false after a message.
// DataFileError passes to the caller.
bool renderTo(const CliDocument& document, const CliRequest& request, const QString& path, OutputFormat output,
    std::ostream& err)
{
    // The output name is taken before the try, so every catch can name the file that is not
    // written.
    const std::string name = FileNameBytes(path).toStdString();
    const PictureFormat format = output.picture;
    try {
        if (output.kind == OutputKind::Sheet) {
            writeSheet(document, request, path, output.page, err);
            return true;
        }
        if (output.kind == OutputKind::Dxf) {
            writeDxf(document, path);
            return true;
        }
        // The vector cost is checked before drawing, so an overly costly svg or pdf is refused
        // without the work of drawing it.
        if (format == PictureFormat::Svg || format == PictureFormat::Pdf)
            CheckVectorCost(document);
        // Vector output also draws first. The drawing checks that something was drawn and gives
        // the size and crop that painting reuses.
        const CliPicture picture = DrawCliPicture(document);
        if (format == PictureFormat::Png || format == PictureFormat::Bmp) {
            WritePicture(picture.bitmap(), path, format);
        } else {
            // The vector picture draws the lists again: their messages count once.
            document.annotations.errors->clear();
            // The vector writer calls the lambda with its painter. The lambda captures by
            // reference, which is valid because the call happens before WriteVectorPicture
            // returns.
            WriteVectorPicture(path, format, picture.size(),
                [&](QPainter& painter) { PaintCliPicture(painter, document, picture); });
        }
        return true;
    } catch (const NothingDrawnError& error) {
        err << "fensterdaten-cli: " << document.file << ": " << error.what() << "; \"" << name << "\" is not written\n";
    } catch (const PictureTooLargeError& error) {
        err << "fensterdaten-cli: " << document.file << ": the picture would be " << error.width << " x " << error.height
            << " pixels, more than " << kMaxPictureSide << " a side or " << kMaxPicturePixels
            << " in all; choose a larger --scale. \"" << name << "\" is not written\n";
    } catch (const TrueScaleError& error) {
        err << "fensterdaten-cli: " << document.file << ": " << error.what() << " \"" << name << "\" is not written\n";
    } catch (const DxfError& error) {
        err << "fensterdaten-cli: " << document.file << ": " << error.what() << " \"" << name << "\" is not written\n";
    } catch (const OutputTooCostlyError& error) {
        err << "fensterdaten-cli: " << document.file << ": " << error.what() << " \"" << name << "\" is not written\n";
    } catch (const FileError& error) {
        err << "fensterdaten-cli: " << error.what() << '\n';
    }
    return false;
}

// The input of the run that path is the very file of (compared by device
// and inode, so a link or another spelling of the name is found too): the
// document, its lists and settings, its symbol pictures, or another
// document of the run. nullopt when path is none of them.
std::optional<std::string> inputAt(const QString& path, const CliDocument& document, const CliRequest& request)
{
    // A path that does not exist yet cannot be any input, so the device-and-inode comparisons are
    // skipped.
    if (!PathIsThere(path))
        return std::nullopt;
    const auto same = [&](const std::string& input) { return IsSameFileOnDisk(path, FileNameFromBytes(input)); };
    // Standard input ("-") has no file on disk to compare with.
    for (const std::string& file : request.files)
        if (file != "-" && same(file))
            return file;
    for (const std::string& file : document.annotations.inputFiles)
        if (same(file))
            return file;
    // names keeps a symbol used by several records from being resolved and compared more than
    // once.
    std::set<std::string> names;
    for (const SymbolRecord& symbol : ReadSymbolList(document.annotations.symbols).records) {
        if (!names.insert(symbol.name).second)
            continue;
        // resolve gives an empty string when no picture file exists for the symbol, and that case
        // is skipped.
        const QString picture = DefaultPictureFiles().resolve(document.annotations.symbolFolder, symbol.name);
        if (!picture.isEmpty() && IsSameFileOnDisk(path, picture))
            return FileNameBytes(picture).toStdString();
    }
    return std::nullopt;
}

// Several documents on one PDF: the offer, with its position list first.
// Every document must load and draw, or nothing is written.
int renderOffer(const CliRequest& request, const QString& path, CliContext& context)
{
    // The loop does not stop at the first failure, so every bad document is reported before the
    // offer is refused.
    std::vector<CliDocument> documents;
    bool failed = false;
    for (const std::string& file : request.files) {
        std::optional<CliDocument> document = LoadCliDocument(request, file, context);
        if (!document) {
            failed = true;
            continue;
        }
        // This is the same size test as requireSize, but done before anything is written because
        // the offer is one file.
        const OverallSize size = HeaderSize(document->description);
        if (size.height <= 0 || size.width <= 0) {
            context.err << "fensterdaten-cli: " << file << ": " << NothingDrawnError().what() << '\n';
            failed = true;
            continue;
        }
        if (const std::optional<std::string> input = inputAt(path, *document, request)) {
            context.err << "fensterdaten-cli: " << file << ": \"" << request.output << "\" ist die Eingabe \""
                        << *input << "\" dieses Aufrufs und wird nicht überschrieben\n";
            failed = true;
            continue;
        }
        documents.push_back(std::move(*document));
    }
    if (failed) {
        context.err << "fensterdaten-cli: \"" << request.output << "\" is not written\n";
        return CliExitBadInput;
    }
    // Runs only after every document has passed, so a refused offer never starts the GUI
    // application.
    EnsureGuiApplication();
    std::vector<TrueScaleJob> jobs;
    for (const CliDocument& document : documents)
        jobs.push_back(sheetJob(document, request, PageFormat::Pdf));
    // The offer's title is the output name without folder and extension.
    const std::string title = FileNameBytes(QFileInfo(path).completeBaseName()).toStdString();
    Offer offer;
    try {
        offer = WriteOffer(jobs, title, path);
    } catch (const DataFileError&) {
        // The engine does not say which drawing failed: find it for the message.
        for (const CliDocument& document : documents) {
            try {
                TrueScaleJob probe = sheetJob(document, request, PageFormat::Pdf);
                probe.drawing.symbols.clear();
                probe.drawing.dimensionLines.clear();
                RenderTrueScalePage(probe);
            } catch (const DataFileError&) {
                context.out << document.file << ": " << kDataFileErrorLine << '\n';
            } catch (const TrueScaleError&) {
            }
        }
        return kDataFileErrorStatus;
    } catch (const TrueScaleError& error) {
        context.err << "fensterdaten-cli: " << error.what() << " \"" << request.output << "\" is not written\n";
        return CliExitBadInput;
    } catch (const FileError& error) {
        context.err << "fensterdaten-cli: " << error.what() << '\n';
        return CliExitBadInput;
    }
    bool listErrors = false;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        // offer.sheets is indexed like jobs and documents, in input order.
        const TrueScalePage& sheet = offer.sheets[i];
        for (const std::string& message : sheet.annotationErrors)
            documents[i].annotations.errors->push_back(message);
        if (sheet.fitted)
            context.err << "fensterdaten-cli: " << documents[i].file << ": the drawing does not fit "
                        << PaperName(jobs[i].paper) << " at 1:" << jobs[i].ratio << "; sheet "
                        << offer.listPages + int(i) + 1 << " of \"" << request.output << "\" is drawn at 1:"
                        << sheet.ratio << " and says so\n";
        if (ReportAnnotationErrors(documents[i].file, documents[i].annotations, context.err))
            listErrors = true;
    }
    return listErrors ? CliExitBadInput : CliExitOk;
}

} // namespace

int CliRender(const std::vector<std::string>& arguments, CliContext& context)
{
    CliRequest request;
    if (!ParseCliRequest(arguments, CliRequestKind::Render, request, context.err))
        return CliExitUsage;
    const QString output = FileNameFromBytes(request.output);
    // Several windows onto one PDF sheet file make an offer.
    if (request.files.size() > 1 && request.trueScale() && request.format.empty()
        && KindOfPath(output) != PathKind::Folder && QFileInfo(output).suffix().compare(u"pdf", Qt::CaseInsensitive) == 0)
        return renderOffer(request, output, context);
    // Several files always go to a folder, even when -o does not name one yet.
    const bool toFolder = request.files.size() > 1 || KindOfPath(output) == PathKind::Folder;
    std::string extension = request.format;
    if (extension.empty())
        extension = toFolder ? "png" : QFileInfo(output).suffix().toLower().toStdString();
    const std::optional<OutputFormat> format = outputFormatOf(extension, request, context.err);
    if (!format)
        return CliExitUsage;

    std::vector<Target> targets;
    for (const std::string& file : request.files) {
        // Folder targets are named after the input, for example "-o out" with "w1.txt" and png
        // gives "out/w1.png".
        const QString path = toFolder ? QDir(output).filePath(QFileInfo(FileNameFromBytes(file)).completeBaseName()
                                            + "." + QString::fromStdString(extension))
                                      : output;
        targets.push_back({ file, path });
    }
    // Two files of the same name would overwrite each other's picture:
    // refused before anything is written.
    std::map<QString, std::string> firstFor;
    bool clash = false;
    for (const Target& target : targets) {
        const QString key = QFileInfo(target.path).absoluteFilePath();
        const auto [it, fresh] = firstFor.emplace(key, target.file);
        if (!fresh) {
            context.err << "fensterdaten-cli: \"" << it->second << "\" and \"" << target.file
                        << "\" would both be written to \"" << FileNameBytes(target.path).toStdString() << "\"\n";
            clash = true;
        }
    }
    if (clash)
        return CliExitUsage;
    // The folder is created only after the format and the targets have passed, so a usage error
    // leaves nothing behind.
    if (toFolder && !MakeFolderPath(output)) {
        context.err << "fensterdaten-cli: cannot create the folder \"" << request.output << "\"\n";
        return CliExitBadInput;
    }

    bool dataError = false;
    bool otherError = false;
    for (const Target& target : targets) {
        // Documents are loaded one at a time, and a failed one does not stop the others.
        const std::optional<CliDocument> document = LoadCliDocument(request, target.file, context);
        if (!document) {
            otherError = true;
            continue;
        }
        // A target that is one of this run's inputs is refused with a message, so it is never
        // overwritten.
        if (const std::optional<std::string> input = inputAt(target.path, *document, request)) {
            context.err << "fensterdaten-cli: " << target.file << ": \"" << FileNameBytes(target.path).toStdString()
                        << "\" ist die Eingabe \"" << *input
                        << "\" dieses Aufrufs und wird nicht überschrieben; \"" << FileNameBytes(target.path).toStdString()
                        << "\" is not written\n";
            otherError = true;
            continue;
        }
        try {
            if (!renderTo(*document, request, target.path, *format, context.err))
                otherError = true;
            // List messages are reported even when writing failed, and they turn success into bad
            // input.
            if (ReportAnnotationErrors(target.file, document->annotations, context.err))
                otherError = true;
        } catch (const DataFileError&) {
            dataError = true;
            // With one file, the data error line is printed bare. With several files, it is
            // prefixed by the input name.
            if (request.files.size() == 1)
                context.out << kDataFileErrorLine << '\n';
            else
                context.out << target.file << ": " << kDataFileErrorLine << '\n';
        }
    }
    // A data file error decides the status even when other files failed.
    if (dataError)
        return kDataFileErrorStatus;
    return otherError ? CliExitBadInput : CliExitOk;
}

} // namespace fenster
