/*
 * Parses command options into a CliRequest and loads a document with its companion lists and
 * settings. Values from the command line take precedence over the companion, and the companion
 * over built-in defaults. The document is then drawn through the shared engine, either at a
 * constant scale or fitted into a --size box. A vector output paints that drawing again onto a
 * QPainter. The engine is global state: UseViewOf must run before drawing and before painting,
 * requireDrawn reads the field table the drawing just filled, and EnsureGuiApplication must come
 * before any font or painting work.
 */
#include "CliRequest.h"

#include "CliInput.h"

#include "OutputCost.h"
#include "QtCanvas.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace fenster {

namespace {

// Millimetres per pixel when neither --scale nor --size is given.
constexpr double kDefaultMmPerPixel = 5.0;
// The main window's margins at start-up, when the host's render-only run draws.
constexpr int kLeftMargin = 20;
constexpr int kBottomMargin = 0;

std::optional<double> parseScale(const std::string& text)
{
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one number, finite and above zero. For example "2.5" passes, while
    // "2.5mm", "0", "-1" and "inf" fail. The !(value > 0.0) test also rejects NaN.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || !(value > 0.0))
        return std::nullopt;
    return value;
}

std::optional<CanvasSize> parseBox(const std::string& text)
{
    // The text is split at the first lower-case x, so "800x600" gives 800 by 600. "800X600" has no
    // split point and is rejected.
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    CanvasSize size;
    const char* begin = text.data();
    const char* middle = begin + x;
    const char* end = begin + text.size();
    const auto first = std::from_chars(begin, middle, size.width);
    const auto second = std::from_chars(middle + 1, end, size.height);
    // Both parts must be read in full, so "800x600x2" fails because the second number stops at the
    // second x.
    if (first.ec != std::errc() || first.ptr != middle || second.ec != std::errc() || second.ptr != end)
        return std::nullopt;
    // A side of at least 3 keeps the box->width - 2 and box->height - 2 in PaintCliPicture at 1 or
    // more.
    if (size.width < 3 || size.height < 3 || size.width > kMaxPictureSide || size.height > kMaxPictureSide)
        return std::nullopt;
    return size;
}

std::function<void(Canvas&)> annotationsOf(const CliDocument& document)
{
    return AnnotationDrawer(document.annotations);
}

// At a constant scale the engine always has a scale to draw at; a text
// that is no description still gives no field at all.
void requireDrawn()
{
    // The whole table is scanned. Drawing counts only if the engine reports it as drawn and at
    // least one field rectangle is valid.
    const EngineState& engine = Engine();
    bool anyField = false;
    for (const auto& row : engine.FieldRectTable)
        for (const FieldRect& rect : row)
            anyField = anyField || rect.valid;
    if (!engine.Drawn || !anyField)
        throw NothingDrawnError();
}

// The title block option of that name, or nullptr.
std::optional<std::string>* fieldOption(CliRequest& request, const std::string& name)
{
    // Only these five names are title block options, and any other gives nullptr.
    if (name == "--projekt")
        return &request.projekt;
    if (name == "--kunde")
        return &request.kunde;
    if (name == "--position")
        return &request.position;
    if (name == "--stueck")
        return &request.stueck;
    if (name == "--bearbeiter")
        return &request.bearbeiter;
    return nullptr;
}

} // namespace

bool ParseCliRequest(const std::vector<std::string>& arguments, CliRequestKind kind, CliRequest& request,
    std::ostream& err)
{
    // -o, --paper, --ratio, --format and the title block options are taken only by render. For
    // describe they fall through to the unknown-option message.
    const bool render = kind == CliRequestKind::Render;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // An option that needs a value but comes last fails its branch and is reported as unknown
        // or incomplete.
        const bool hasValue = i + 1 < arguments.size();
        bool badAnnotationOption = false;
        if (a == "--dimensions") {
            request.dimensions = EdgeDimensions::On;
        } else if (ParseAnnotationOption(arguments, i, request.lists, badAnnotationOption, err)) {
            if (badAnnotationOption)
                return false;
        } else if (a == "--scale" && hasValue) {
            // ++i consumes the value. When an option is given twice, the later value replaces the
            // earlier one.
            request.mmPerPixel = parseScale(arguments[++i]);
            if (!request.mmPerPixel) {
                err << "fensterdaten-cli: --scale needs millimetres per pixel above 0, not \"" << arguments[i] << "\"\n";
                return false;
            }
        } else if (a == "--size" && hasValue) {
            request.box = parseBox(arguments[++i]);
            if (!request.box) {
                err << "fensterdaten-cli: --size needs WIDTHxHEIGHT in pixels, 3 to " << kMaxPictureSide << ", not \""
                    << arguments[i] << "\"\n";
                return false;
            }
        } else if (render && a == "-o" && hasValue) {
            request.output = arguments[++i];
        } else if (render && a == "--paper" && hasValue) {
            try {
                request.paper = ParsePaper(arguments[++i]);
            } catch (const TrueScaleError& error) {
                err << "fensterdaten-cli: --paper: " << error.what() << '\n';
                return false;
            }
        } else if (render && a == "--ratio" && hasValue) {
            try {
                request.ratio = ParseRatio(arguments[++i]);
            } catch (const TrueScaleError& error) {
                err << "fensterdaten-cli: --ratio: " << error.what() << '\n';
                return false;
            }
        } else if (render && fieldOption(request, a) && hasValue) {
            std::optional<std::string>* field = fieldOption(request, a);
            *field = arguments[++i];
        } else if (a == "--outside") {
            request.outside = true;
        } else if (render && a == "--format" && hasValue) {
            // The format is lower-cased, so "--format PNG" matches like "png".
            request.format = QString::fromStdString(arguments[++i]).toLower().toStdString();
        } else if (a.size() > 1 && a.front() == '-') {
            err << "fensterdaten-cli: unknown or incomplete option \"" << a << "\" (see --help)\n";
            return false;
        } else {
            request.files.push_back(a);
        }
    }
    // The checks between options run only after all arguments are read, so option order does not
    // matter.
    if (request.mmPerPixel && request.box) {
        err << "fensterdaten-cli: --scale and --size exclude each other\n";
        return false;
    }
    if (request.trueScale() && (request.mmPerPixel || request.box)) {
        err << "fensterdaten-cli: --paper and --ratio draw at a true ratio and exclude --scale and --size\n";
        return false;
    }
    const bool anyField
        = request.projekt || request.kunde || request.position || request.stueck || request.bearbeiter;
    if (anyField && !request.trueScale()) {
        err << "fensterdaten-cli: --projekt, --kunde, --position, --stueck and --bearbeiter fill the title block of "
               "a true-scale sheet: give --paper or --ratio\n";
        return false;
    }
    if (request.files.empty()) {
        err << "fensterdaten-cli: no FILE given\n";
        return false;
    }
    if (!render && request.files.size() > 1) {
        err << "fensterdaten-cli: one FILE only\n";
        return false;
    }
    if (render && request.output.empty()) {
        err << "fensterdaten-cli: render needs -o OUT\n";
        return false;
    }
    return true;
}

// The text is read before the companion lists. Either failing gives nullopt, and nothing of the
// document is built.
std::optional<CliDocument> LoadCliDocument(const CliRequest& request, const std::string& file, CliContext& context)
{
    std::optional<std::string> text = ReadCliInput(file, context);
    if (!text)
        return std::nullopt;
    std::optional<DocumentAnnotations> annotations = LoadDocumentAnnotations(file, request.lists, context);
    if (!annotations)
        return std::nullopt;
    CliDocument document;
    document.file = file;
    document.description = std::move(*text);
    // --dimensions wins, then the companion's setting, then Off.
    document.dimensions = request.dimensions.value_or(annotations->edgeDimensions.value_or(EdgeDimensions::Off));
    document.annotations = std::move(*annotations);
    document.box = request.box;
    document.mmPerPixel = request.mmPerPixel.value_or(kDefaultMmPerPixel);
    // --outside forces the outside view. Without it, the view comes from the companion.
    document.view = request.outside ? ViewSide::Outside : document.annotations.view;
    const DocumentAnnotations& companion = document.annotations;
    // Each title block field from the command line replaces the companion's value for that field
    // only.
    document.fields.projekt = request.projekt.value_or(companion.projekt);
    document.fields.kunde = request.kunde.value_or(companion.kunde);
    document.fields.position = request.position.value_or(companion.position);
    document.fields.stueck = request.stueck.value_or(companion.stueck);
    document.fields.bearbeiter = request.bearbeiter.value_or(companion.bearbeiter);
    return document;
}

ExportDrawing ExportDrawingOf(const CliDocument& document)
{
    ExportDrawing drawing;
    drawing.description = document.description;
    drawing.symbols = document.annotations.symbols;
    drawing.dimensionLines = document.annotations.dimensionLines;
    drawing.symbolFolder = document.annotations.symbolFolder;
    drawing.edgeDimensions = document.dimensions;
    drawing.view = document.view;
    return drawing;
}

NothingDrawnError::NothingDrawnError()
    : std::runtime_error("nothing to draw: the text is no window description with a size and rows to draw")
{
}

// The margins are fixed constants, independent of the document, so the same description always
// gives the same canvas.
ConstantScaleJob ConstantScaleJobFor(const CliDocument& document)
{
    ConstantScaleJob job;
    job.description = document.description;
    job.mmPerPixel = document.mmPerPixel;
    job.leftMargin = kLeftMargin;
    job.bottomMargin = kBottomMargin;
    job.edgeDimensions = document.dimensions;
    job.annotations = annotationsOf(document);
    job.symbolList = document.annotations.symbols;
    job.dimensionLineList = document.annotations.dimensionLines;
    return job;
}

QSize CliPicture::size() const
{
    // At a constant scale the picture is the crop, not the whole canvas.
    if (constantScale)
        return { constantScale->crop.width(), constantScale->crop.height() };
    return fitted.size();
}

QImage CliPicture::bitmap() const
{
    if (!constantScale)
        return fitted;
    // The crop as a view of the canvas: no copy of the pixels.
    const QImage& canvas = constantScale->canvasImage;
    const PixelRect& crop = constantScale->crop;
    // The start is the crop's top row times the row length plus four bytes for each pixel left of
    // the crop. For example, top 2, left 10 and 4000 bytes a row give 8040. The image shares the
    // canvas memory, so it is valid only while this CliPicture's canvas lives.
    return QImage(canvas.constBits() + qsizetype(crop.top) * canvas.bytesPerLine() + qsizetype(crop.left) * 4,
        crop.width(), crop.height(), canvas.bytesPerLine(), canvas.format());
}

void UseViewOf(const CliDocument& document)
{
    // Sets the shared engine's view, which the next drawing or painting uses.
    Engine().view = document.view;
}

CliPicture DrawCliPicture(const CliDocument& document)
{
    EnsureGuiApplication();
    UseViewOf(document);
    CliPicture picture;
    try {
        // A --size box draws fitted into that many pixels. Otherwise the engine draws at
        // mmPerPixel on a canvas that is later cropped.
        if (document.box)
            picture.fitted = RenderFitted(DrawingFont(), document.description, *document.box, document.dimensions,
                annotationsOf(document), { document.annotations.symbols, document.annotations.dimensionLines });
        else
            picture.constantScale = RenderConstantScaleCanvas(DrawingFont(), ConstantScaleJobFor(document));
    } catch (const NothingToDrawError&) {
        // The engine's own error becomes the CLI's NothingDrawnError, which every command catches.
        throw NothingDrawnError();
    }
    // Also catches texts that draw without error but give no field.
    requireDrawn();
    return picture;
}

void PaintCliPicture(QPainter& painter, const CliDocument& document, const CliPicture& picture)
{
    const QFont font = DrawingFont();
    UseViewOf(document);
    painter.setFont(font);
    if (picture.constantScale)
        painter.translate(-picture.constantScale->crop.left, -picture.constantScale->crop.top);
    QtCanvas canvas(painter);
    canvas.setFont(font);
    canvas.setPen(Pen { kBlack, 1, PenStyle::Solid, PenMix::Copy });
    if (picture.constantScale) {
        // Reuses the canvas geometry of the earlier render, so painting matches the measured size.
        DrawConstantScale(canvas, ConstantScaleJobFor(document), picture.constantScale->canvas);
    } else {
        // The window is drawn inside a one-pixel border of the box, as in the fitted render,
        // followed by the lists.
        DrawWindow(canvas, 1, 1, document.box->width - 2, document.box->height - 2, document.description,
            document.dimensions, -1, -1, 0.0);
        annotationsOf(document)(canvas);
    }
    canvas.finish();
}

void EnsureGuiApplication()
{
    // Only one application is created per process. Later calls return at once.
    if (QCoreApplication::instance())
        return;
    // A platform chosen in the environment is kept. Without one, the offscreen platform lets the
    // tool run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tool reports its own errors; Qt's notes about the environment
    // (a missing runtime folder and the like) would only clutter them.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });
    // Static because QGuiApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "fensterdaten-cli";
    static char* argv[] = { name, nullptr };
    // Lives until the process ends.
    new QGuiApplication(argc, argv);
}

QFont DrawingFont()
{
    // Arial at 8 points is the single font for drawing, painting and sheets, so all outputs
    // measure text alike.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return font;
}

void CheckVectorCost(const CliDocument& document)
{
    OutputCostJob cost;
    cost.description = document.description;
    cost.symbols = document.annotations.symbols;
    cost.dimensionLines = document.annotations.dimensionLines;
    cost.medium = OutputMedium::Vector;
    // With a box, the canvas is the box.
    if (document.box) {
        cost.canvasWidth = document.box->width;
        cost.canvasHeight = document.box->height;
    } else {
        // At a constant scale, the canvas is estimated as the overall size divided by mmPerPixel,
        // at least 1 pixel a side. For example, 1200 mm at 5 mm per pixel gives 240 pixels.
        ConstantScaleJob job = ConstantScaleJobFor(document);
        ResolveOverallSize(job);
        cost.pixelsPerMm = 1.0 / job.mmPerPixel;
        cost.canvasWidth = std::max(1.0, job.overallWidth / job.mmPerPixel);
        cost.canvasHeight = std::max(1.0, job.overallHeight / job.mmPerPixel);
    }
    // renderTo catches OutputTooCostlyError to refuse the file.
    CheckOutputCost(cost);
}

} // namespace fenster
