/*
 * Implements the layout command. It parses a one-file describe request, loads the document, draws
 * it exactly as render would, and prints the engine's state after that drawing as a JSON object.
 * The object holds the scale, the origins, the canvas size, the crop (only for constant-scale
 * drawing), every valid field rectangle and every symbol rectangle. All values are read from the
 * shared Engine() state that DrawCliPicture leaves behind, so printing must come after drawing.
 * Each drawing error is mapped to an exit status or message.
 */
#include "CliCommands.h"
#include "CliRequest.h"

#include <charconv>
#include <ostream>

namespace fenster {

namespace {

void printJsonPoint(std::ostream& out, MmPoint p)
{
    out << "{\"x\": " << p.x << ", \"y\": " << p.y << "}";
}

void printLayout(std::ostream& out, const CliPicture& picture)
{
    const EngineState& e = Engine();
    // The shortest text that reads back as the same number.
    char scale[64];
    // to_chars without a precision writes the shortest text that reads back as the same double,
    // and 64 characters hold any double.
    const auto written = std::to_chars(scale, scale + sizeof scale, e.DrawingScale);
    out << "{\n";
    // The length of the number is ptr minus the buffer start, because to_chars writes no
    // terminating zero.
    out << "  \"DrawingScale\": " << std::string_view(scale, std::size_t(written.ptr - scale)) << ",\n";
    out << "  \"AnnotationOrigin\": ";
    printJsonPoint(out, e.AnnotationOrigin);
    out << ",\n  \"DrawOrigin\": ";
    printJsonPoint(out, e.DrawOrigin);
    out << ",\n  \"CanvasWidth\": " << e.CanvasWidth << ",\n  \"CanvasHeight\": " << e.CanvasHeight << ",\n";
    // Only a constant-scale picture has a crop. A picture fitted into a --size box has none, so
    // the key is left out.
    if (picture.constantScale) {
        const PixelRect& crop = picture.constantScale->crop;
        out << "  \"Crop\": {\"left\": " << crop.left << ", \"top\": " << crop.top << ", \"width\": " << crop.width()
            << ", \"height\": " << crop.height() << "},\n";
    }
    out << "  \"FieldRectTable\": [";
    bool first = true;
    // Rows and fields are counted from 1, so index 0 of the table is never printed. Only entries
    // marked valid appear.
    for (int r = 1; r <= kMaxRows; ++r)
        for (int f = 1; f <= kMaxFields; ++f) {
            const FieldRect& rect = e.FieldRectTable[r][f];
            if (!rect.valid)
                continue;
            // first decides whether a comma goes before the entry. It also decides how the array
            // is closed further down.
            out << (first ? "\n" : ",\n") << "    {\"row\": " << r << ", \"field\": " << f << ", \"left\": " << rect.left
                << ", \"bottom\": " << rect.bottom << ", \"right\": " << rect.right << ", \"top\": " << rect.top << "}";
            first = false;
        }
    // An empty table prints as "[]" on the same line. A filled one closes on its own indented
    // line.
    out << (first ? "],\n" : "\n  ],\n");
    out << "  \"SymbolRects\": [";
    for (std::size_t i = 0; i < e.SymbolRects.size(); ++i) {
        const SymbolRect& rect = e.SymbolRects[i];
        // Symbols are numbered from 1 in the output, in the order of SymbolRects.
        out << (i == 0 ? "\n" : ",\n") << "    {\"symbol\": " << i + 1 << ", \"left\": " << rect.left
            << ", \"top\": " << rect.top << ", \"right\": " << rect.right << ", \"bottom\": " << rect.bottom << "}";
    }
    out << (e.SymbolRects.empty() ? "]\n" : "\n  ]\n") << "}\n";
}

} // namespace

int CliLayout(const std::vector<std::string>& arguments, CliContext& context)
{
    CliRequest request;
    // Describe requests allow exactly one file (ParseCliRequest rejects none and several), so
    // files.front() exists.
    if (!ParseCliRequest(arguments, CliRequestKind::Describe, request, context.err))
        return CliExitUsage;
    const std::optional<CliDocument> document = LoadCliDocument(request, request.files.front(), context);
    if (!document)
        return CliExitBadInput;
    try {
        // The very drawing render makes of the same arguments.
        const CliPicture picture = DrawCliPicture(*document);
        printLayout(context.out, picture);
    } catch (const DataFileError&) {
        // A data file error is written to standard output, not standard error, and ends the
        // command with its own status.
        context.out << kDataFileErrorLine << '\n';
        return kDataFileErrorStatus;
    } catch (const NothingDrawnError& error) {
        context.err << "fensterdaten-cli: " << document->file << ": " << error.what() << '\n';
        return CliExitBadInput;
    } catch (const OutputTooCostlyError& error) {
        context.err << "fensterdaten-cli: " << document->file << ": " << error.what() << '\n';
        return CliExitBadInput;
    } catch (const PictureTooLargeError& error) {
        context.err << "fensterdaten-cli: " << document->file << ": the picture would be " << error.width << " x "
                    << error.height << " pixels; choose a larger --scale\n";
        return CliExitBadInput;
    }
    // List messages are checked only after the layout has been printed, so the JSON can be
    // complete while the status still reports bad input.
    return ReportAnnotationErrors(document->file, document->annotations, context.err) ? CliExitBadInput : CliExitOk;
}

} // namespace fenster
