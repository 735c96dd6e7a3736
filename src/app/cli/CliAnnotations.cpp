/*
 * Gathers what the command line draws after a window: the symbol list, the dimension line list,
 * and the settings from a companion file. ParseAnnotationOption fills AnnotationOptions from the
 * arguments. LoadDocumentAnnotations then reads each list from the file an option names, or else
 * from a companion beside the document, and reads the settings companion for the edge dimensions,
 * title block fields and view. AnnotationDrawer returns a drawer over a copy of the result whose
 * errors pointer is shared with the original. Because the vector is shared, ReportAnnotationErrors
 * can print afterwards whatever the drawing collected.
 */
#include "CliAnnotations.h"

#include "CliInput.h"

#include "AnnotationLists.h"
#include "DiskFiles.h"
#include "DocumentSettings.h"
#include "FileNames.h"
#include "PictureLoader.h"

#include <QFileInfo>

namespace fenster {

namespace {

// The companion of file with the extension replaced, as the editor forms
// it; empty for standard input.
QString companion(const std::string& file, const char* documentSuffix, const char* standardSuffix)
{
    // An empty name or "-" means standard input, which has no folder and so no companions.
    if (file.empty() || file == "-")
        return {};
    const QFileInfo info(FileNameFromBytes(file));
    // Examples: "Haus.Fnt" gives "Haus.fn2", and "Tuer.STD" gives "Tuer.st2" because the
    // comparison ignores case. A name without a suffix, such as "Haus", gives "Haus.fn2". The
    // directory part of the path is kept.
    const bool standardWindow = info.suffix().compare(u"std", Qt::CaseInsensitive) == 0;
    // chopped removes the suffix and its dot, so only the last suffix is replaced: "a.b.Fnt"
    // becomes "a.b".
    const QString base = info.suffix().isEmpty() ? info.filePath() : info.filePath().chopped(info.suffix().size() + 1);
    return base + "." + QString::fromLatin1(standardWindow ? standardSuffix : documentSuffix);
}

} // namespace

bool ParseAnnotationOption(const std::vector<std::string>& arguments, std::size_t& i, AnnotationOptions& options,
    bool& bad, std::ostream& err)
{
    const std::string& a = arguments[i];
    // Any other argument is left alone and false is returned, so the caller can try its own
    // options on it.
    if (a != "--symbols" && a != "--dimlines" && a != "--symbol-folder")
        return false;
    // An option at the end of the arguments has no value. It is reported and counted as consumed,
    // with bad set, so the caller stops instead of reading it as something else.
    if (i + 1 >= arguments.size()) {
        err << "fensterdaten-cli: " << a << " needs a value\n";
        bad = true;
        return true;
    }
    // i is advanced past the value, whatever the next argument is. An option given twice keeps its
    // last value.
    const std::string& value = arguments[++i];
    if (a == "--symbols")
        options.symbolsFile = value;
    else if (a == "--dimlines")
        options.dimensionLinesFile = value;
    else
        options.symbolFolder = value;
    return true;
}

std::optional<DocumentAnnotations> LoadDocumentAnnotations(
    const std::string& file, const AnnotationOptions& options, CliContext& context)
{
    DocumentAnnotations result;
    // A folder given by option is used as is. Otherwise the document's absolute folder is used,
    // and standard input leaves it empty.
    result.symbolFolder = options.symbolFolder;
    // A document's pictures usually travel with it: without --symbol-folder
    // they are looked for beside the document, then in the program folder.
    if (result.symbolFolder.empty() && !file.empty() && file != "-")
        result.symbolFolder = FileNameBytes(QFileInfo(FileNameFromBytes(file)).absolutePath()).toStdString();
    // loadList returns false only when a file cannot be read. A missing companion is not an error;
    // the list simply stays empty.
    const auto loadList = [&](const std::optional<std::string>& given, const char* documentSuffix,
                              const char* standardSuffix, std::string& list) {
        // A file named by an option is recorded in inputFiles only after it has been read.
        if (given) {
            const std::optional<std::string> text = ReadCliInput(*given, context);
            if (!text)
                return false;
            result.inputFiles.push_back(*given);
            list = *text;
            return true;
        }
        const QString path = companion(file, documentSuffix, standardSuffix);
        // The companion is used only when it is a regular file, so a folder or a missing path is
        // passed over.
        if (path.isEmpty() || KindOfPath(path) != PathKind::Regular)
            return true;
        result.inputFiles.push_back(FileNameBytes(path).toStdString());
        const std::optional<std::string> text = ReadCliInput(result.inputFiles.back(), context);
        if (!text)
            return false;
        list = *text;
        return true;
    };
    // Symbols load before dimension lines. Because of the short-circuit, a failed symbols file
    // stops the dimension list from being read at all.
    if (!loadList(options.symbolsFile, "fn2", "st2", result.symbols)
        || !loadList(options.dimensionLinesFile, "fn3", "st3", result.dimensionLines))
        return std::nullopt;
    // The settings companion is optional. Without it, edgeDimensions stays empty, the title block
    // fields stay empty and the view stays Inside.
    const QString settingsPath = companion(file, "fn4", "st4");
    if (!settingsPath.isEmpty() && KindOfPath(settingsPath) == PathKind::Regular) {
        result.inputFiles.push_back(FileNameBytes(settingsPath).toStdString());
        // The companion's bytes as they are, not decoded as a description
        // is: its text values carry their own encoding (UTF-8, else
        // Windows-1252), which ParseDocumentSettings tells apart.
        QByteArray settings;
        // A read failure prints the FileError's message and fails the whole load, unlike an absent
        // companion.
        try {
            settings = ReadFileBytes(settingsPath);
        } catch (const FileError& error) {
            context.err << "fensterdaten-cli: " << error.what() << '\n';
            return std::nullopt;
        }
        const DocumentSettings read = ParseDocumentSettings(settings);
        result.edgeDimensions = read.Bemassung ? EdgeDimensions::On : EdgeDimensions::Off;
        // Each title block field that is missing becomes an empty string; toStdString gives UTF-8.
        result.projekt = read.Projekt.value_or(QString()).toStdString();
        result.kunde = read.Kunde.value_or(QString()).toStdString();
        result.position = read.Position.value_or(QString()).toStdString();
        result.stueck = read.Stueck.value_or(QString()).toStdString();
        result.bearbeiter = read.Bearbeiter.value_or(QString()).toStdString();
        result.view = read.AnsichtAussen.value_or(false) ? ViewSide::Outside : ViewSide::Inside;
    }
    return result;
}

std::function<void(Canvas&)> AnnotationDrawer(const DocumentAnnotations& annotations)
{
    // annotations is captured by value, but its errors member is a shared_ptr, so messages pushed
    // here appear in the caller's DocumentAnnotations too.
    return [annotations](Canvas& canvas) {
        // Each list has its own try, so a failing dimension list still lets the symbols draw. Only
        // AnnotationListError is caught; any other exception leaves the drawer.
        try {
            DrawDimensionList(canvas, annotations.dimensionLines);
        } catch (const AnnotationListError& e) {
            annotations.errors->push_back(e.what());
        }
        try {
            DrawSymbolList(canvas, annotations.symbols, annotations.symbolFolder, -1);
        } catch (const AnnotationListError& e) {
            annotations.errors->push_back(e.what());
        }
    };
}

bool ReportAnnotationErrors(const std::string& file, const DocumentAnnotations& annotations, std::ostream& err)
{
    // Every message is prefixed with the program and the file name.
    for (const std::string& message : *annotations.errors)
        err << "fensterdaten-cli: " << file << ": " << message << '\n';
    const bool any = !annotations.errors->empty();
    // Clearing after printing keeps a later draw and report of the same annotations from printing
    // these messages again.
    annotations.errors->clear();
    return any;
}

} // namespace fenster
