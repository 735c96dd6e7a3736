/*
 * Holds the command-line program's five commands in one static table. Each entry gives a name, a
 * usage line, a one-line summary, the long help text, and the handler function: normalize, render,
 * layout, trace and serve. Each help text is built from adjacent string literals that the compiler
 * joins into one. CliCommands exposes the table as a read-only span, and its callers look commands
 * up there. A new command therefore needs only its handler and one entry here, and the table's
 * order is the order of the entries.
 */
#include "CliCommands.h"

namespace fenster {

// A new command is a function in its own Cli<Name>.cpp, declared in
// CliCommands.h, with one line here.
static const CliCommand kCommands[] = {
    {"normalize", "[FILE|-]",
        "read a window description and print it as the editor writes it",
        "Reads the description in FILE, or standard input for \"-\" or no FILE, with the\n"
        "editor's reader and prints what the editor's writer makes of it, on one line.\n"
        "A description that does not read prints the reader's message on standard error\n"
        "and exits with status 2, as does a file that cannot be read.",
        CliNormalize},
    {"render", "FILE... -o OUT [--scale MM_PER_PIXEL | --size WxH | --paper PAPER --ratio N]\n"
               "       [--dimensions] [--outside] [--format EXT] [--symbols FILE] [--dimlines FILE]\n"
               "       [--symbol-folder DIR] [--projekt T] [--kunde T] [--position T] [--stueck T]\n"
               "       [--bearbeiter T]",
        "draw windows into PNG, BMP (24 bits), SVG, PDF, true-scale sheets or DXF",
        "Draws the window description in FILE into OUT, whose extension (png, bmp, svg,\n"
        "pdf, dxf) selects the format. --scale draws at a constant scale (default\n"
        "5 mm per pixel) on a canvas sized as the editor's constant-scale export does\n"
        "and crops the picture to what was drawn; --size fits the drawing into a box\n"
        "of WxH pixels as the drawing area does. --dimensions draws the edge\n"
        "dimension chains.\n"
        "--paper (A4, A4-quer, A3, A3-quer) and --ratio (N or 1:N, 1 to 10000) make a\n"
        "pdf or svg a true-scale sheet: 1000 mm of the window measure 1000/N mm on\n"
        "the paper, the drawing centred in a frame (20 mm left, 10 mm elsewhere) above\n"
        "a title block: name, \"B × H mm\", \"M 1:N\", date, \"Blatt n von m\", the view,\n"
        "and \"Projekt\", \"Kunde\", \"Position\", \"Stück\", \"Bearbeiter\" from the settings\n"
        "file X.fn4 or from --projekt, --kunde, --position, --stueck, --bearbeiter,\n"
        "which win. The one of --paper and --ratio not given is A4 portrait or 1:20.\n"
        "A drawing that does not fit at 1:N is drawn at the least N at which it\n"
        "fits; the sheet states that N, standard error names it and the status\n"
        "stays 0. An unknown paper, a bad ratio, or either option with png, bmp,\n"
        "dxf, --scale or --size is wrong usage (status 1), as are the title block\n"
        "options without a sheet.\n"
        "Several FILEs with a sheet option and an OUT ending in .pdf (no --format)\n"
        "make one offer: a position list (position, name, width x height, count)\n"
        "and then one sheet per FILE in the order given, each fitted on its own;\n"
        "if a FILE cannot be read nothing is written (status 2).\n"
        "--outside draws the view from outside (also \"AnsichtAussen=1\" in X.fn4):\n"
        "the window mirrored left to right, texts readable, the edge chains still\n"
        "below and to the right.\n"
        "A dxf OUT is a CAD file in millimetres at 1:1, one layer per kind of line,\n"
        "with the lists; above a million entities it is refused (status 2).\n"
        "The symbol list (--symbols) and the dimension line list (--dimlines) are\n"
        "drawn after the window; without them a document X.Fnt brings X.fn2 and X.fn3,\n"
        "and its settings file X.fn4 switches the edge dimensions on or off unless\n"
        "--dimensions is given (a standard window X.std: X.st2, X.st3, X.st4). Symbol\n"
        "pictures are looked up in --symbol-folder (default: the document's folder),\n"
        "then in the program's folder. A list record that does not draw is reported on\n"
        "standard error with its number; the picture keeps the records before it and\n"
        "the exit status is 2.\n"
        "A text that draws nothing (empty, blank, not a description) and a picture\n"
        "above 16384 pixels a side or 16 M pixels in all are refused with status 2 and\n"
        "no file; two FILEs of one name for one folder are refused with status 1\n"
        "before anything is written. A picture is written whole or not at all.\n"
        "Several FILEs, or an existing folder as OUT, write OUT/<name>.<EXT> for each\n"
        "(EXT from --format, png when not given); a file that fails is named on\n"
        "standard error and the others still render.\n"
        "A field width that is not a number prints \"Fehler in Datendatei!\" on standard\n"
        "output (with several FILEs: \"FILE: Fehler in Datendatei!\") and exits with 137;\n"
        "otherwise a failure exits with 2.",
        CliRender},
    {"layout", "FILE [--scale MM_PER_PIXEL | --size WxH] [--dimensions] [--outside]\n"
               "       [--symbols FILE] [--dimlines FILE] [--symbol-folder DIR]",
        "print the drawing's scale, origins and field rectangles as JSON",
        "Draws FILE with its annotation lists exactly as render does for the same\n"
        "arguments and prints, as JSON: DrawingScale (pixels per mm),\n"
        "AnnotationOrigin and DrawOrigin (mm from the canvas' bottom-left corner),\n"
        "CanvasWidth and CanvasHeight (pixels), every valid record of FieldRectTable\n"
        "(row and field from 1; left, right in pixels from the canvas' left edge;\n"
        "bottom, top in pixels upward from the canvas bottom) and, at a constant\n"
        "scale, Crop: the part of the canvas kept in the picture, so that a field's\n"
        "picture pixels are x - Crop.left and CanvasHeight - y - Crop.top; and\n"
        "SymbolRects, the drawn symbols' rectangles (left, top, right, bottom).\n"
        "Seen from outside (--outside) the rectangles are where the fields stand in\n"
        "the mirrored picture.\n"
        "A field width that is not a number exits with 137 as render does.",
        CliLayout},
    {"trace", "FILE [--scale MM_PER_PIXEL | --size WxH] [--dimensions] [--outside]\n"
              "       [--symbols FILE] [--dimlines FILE] [--symbol-folder DIR]",
        "print the drawing's canvas calls, one per line",
        "Draws FILE with its annotation lists, as render does, on a recording canvas\n"
        "whose font has fixed measures (every text 13 pixels high and 7 pixels wide\n"
        "per character, font height 13), so the\n"
        "output is the same on every machine, and prints one line per call:\n"
        "  line X,Y X,Y pen=RRGGBB/WIDTH/STYLE/MIX\n"
        "  polyline pen=... X,Y X,Y ...\n"
        "  polygon pen=... brush=RRGGBB/BSTYLE X,Y X,Y ...\n"
        "  rectangle LEFT,TOP RIGHT,BOTTOM pen=... brush=...\n"
        "  text X,Y horizontal|up90 \"TEXT\"\n"
        "  clip X,Y X,Y ...\n"
        "  unclip\n"
        "  imageand LEFT,TOP RIGHT,BOTTOM size=WxH\n"
        "Pixels count from the canvas' top-left corner, y downward. STYLE is solid,\n"
        "dash, dot, dashdot or dashdotdot; BSTYLE solid or clear; MIX copy or xor;\n"
        "colours are hexadecimal red, green, blue; in TEXT, \" and \\ are escaped\n"
        "with \\. A field width that is not a number ends the trace with the line\n"
        "\"Fehler in Datendatei!\" and exit status 137.",
        CliTrace},
    {"serve", "",
        "render windows for a host program: JSON requests in, JSON answers out",
        "Reads one JSON object per line on standard input and writes one JSON answer\n"
        "per line on standard output, in the order of the requests, until the input\n"
        "ends (status 0). A request has \"id\" (any JSON value, echoed back), \"input\"\n"
        "(a description file) or \"description\" (the text itself), \"output\" (the file\n"
        "to write, its extension choosing the format) and optionally \"scale\", \"size\"\n"
        "(\"WxH\"), \"paper\", \"ratio\", \"dimensions\" (true or false), \"symbols\",\n"
        "\"dimlines\" and \"symbolFolder\", each meaning what the render option of that\n"
        "name means. The answer has \"id\", \"ok\", and \"output\" (the file written) or\n"
        "\"error\" (the message). A line that is no request and a render that fails are\n"
        "answered with \"ok\": false and the service goes on; blank lines are skipped.\n"
        "Every file is written whole or not at all.\n"
        "  {\"id\":1,\"input\":\"Haus.Fnt\",\"output\":\"Haus.png\",\"scale\":5}\n"
        "  {\"id\":1,\"ok\":true,\"output\":\"Haus.png\"}",
        CliServe},
};

// The span's size comes from the array, so an added entry is included without any count to update.
std::span<const CliCommand> CliCommands()
{
    // The table has static storage, so the returned span stays valid for the whole run of the
    // program.
    return kCommands;
}

} // namespace fenster
