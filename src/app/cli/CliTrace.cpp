/*
 * Draws one document onto a RecordingCanvas and prints the canvas calls it recorded. In a box the
 * window is inset by one pixel with its annotations over it; otherwise the constant-scale job is
 * sized and drawn. A data-file error still prints the calls recorded so far.
 */
#include "CliCommands.h"
#include "CliRequest.h"

#include "OutputCost.h"
#include "RecordingCanvas.h"

#include <ostream>

namespace fenster {

int CliTrace(const std::vector<std::string>& arguments, CliContext& context)
{
    CliRequest request;
    if (!ParseCliRequest(arguments, CliRequestKind::Describe, request, context.err))
        return CliExitUsage;
    const std::optional<CliDocument> document = LoadCliDocument(request, request.files.front(), context);
    if (!document)
        return CliExitBadInput;
    RecordingCanvas canvas;
    UseViewOf(*document);
    try {
        // The trace holds every canvas call, as an SVG picture does.
        CheckVectorCost(*document);
        if (document->box) {
            // One pixel of inset on each side: a 400 by 300 box draws the window at (1,1), 398 by
            // 298.
            DrawWindow(canvas, 1, 1, document->box->width - 2, document->box->height - 2, document->description,
                document->dimensions, -1, -1, 0.0);
            AnnotationDrawer(document->annotations)(canvas);
        } else {
            ConstantScaleJob job = ConstantScaleJobFor(*document);
            ResolveOverallSize(job);
            const CanvasSize size = ConstantScaleCanvasSize(job.overallHeight, job.overallWidth, job.mmPerPixel,
                canvas.textExtent("W").height, job.bottomMargin);
            DrawConstantScale(canvas, job, size);
        }
    } catch (const DataFileError&) {
        // The calls recorded before the error are kept, then the line host programs know, with
        // status 137.
        context.out << canvas.trace() << kDataFileErrorLine << '\n';
        return kDataFileErrorStatus;
    } catch (const OutputTooCostlyError& error) {
        context.err << "fensterdaten-cli: " << document->file << ": " << error.what() << '\n';
        return CliExitBadInput;
    }
    context.out << canvas.trace();
    return ReportAnnotationErrors(document->file, document->annotations, context.err) ? CliExitBadInput : CliExitOk;
}

} // namespace fenster
