/*
 * Routes the drawing area's mouse presses, pointer moves and picture drops into the editor
 * document according to the current mouse mode, and supplies the preview painted over the drawing.
 * The constructor connects each area signal through guarded, so an exception from a handler
 * becomes an error report instead of reaching the event loop. Free dimensioning steps from
 * FirstDimensionPoint to SecondDimensionPoint to DimensionOffset, keeping each click in pixels for
 * the preview and in annotation millimetres for the record. It then appends a record to Memo3 and
 * returns to dimension-line mode. repaint keeps the area's drawing cached only while a
 * dimension-point preview follows the pointer.
 */
#include "Interaction.h"

#include "DrawingArea.h"
#include "EditorDocument.h"
#include "OutputScope.h"

#include "Annotations.h"
#include "BitmapDrag.h"
#include "Canvas.h"
#include "MessageBox.h"
#include "Raster.h"
#include "Translator.h"
#include "DrawWindow.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>

#include <cmath>
#include <exception>
#include <cstdlib>

namespace fenster {

QString ModePrompt(MouseMode mode)
{
    switch (mode) {
    case MouseMode::Window:
        return QStringLiteral("Fenstermodus aktiv");
    case MouseMode::PlaceSymbol:
        return QStringLiteral("Bitte wählen sie die Position aus, an der das Symbol eingefügt werden soll!");
    case MouseMode::FirstDimensionPoint:
        return QStringLiteral("Freie Bemaßung - Bitte geben Sie den ersten Maßpunkt an!");
    case MouseMode::SecondDimensionPoint:
        return QStringLiteral("Freie Bemaßung - Bitte geben Sie den zweiten Maßpunkt an!");
    case MouseMode::DimensionOffset:
        return QStringLiteral("Freie Bemaßung - Bitte geben Sie den Punkt für die Bemaßung an!");
    case MouseMode::Symbol:
        return QStringLiteral("Bitmapmodus aktiv");
    case MouseMode::DimensionLine:
        return QStringLiteral("Maßlinienmodus aktiv");
    }
    // Reached only by a value not named in the switch; ShowModeStatus then emits the empty prompt
    // without translating it.
    return {};
}

QString PositionReadout(MmPoint raw, MmPoint snapped)
{
    // Both parentheses appear as soon as one coordinate differs: raw (12,34) and snapped (10,34)
    // give "X: 12(10) mm  Y: 34(34) mm".
    if (raw == snapped)
        return QStringLiteral("X: %1 mm  Y: %2 mm").arg(raw.x).arg(raw.y);
    return QStringLiteral("X: %1(%2) mm  Y: %3(%4) mm").arg(raw.x).arg(snapped.x).arg(raw.y).arg(snapped.y);
}

QPoint SnapLevelOrPlumb(QPoint anchor, QPoint point)
{
    const double dx = point.x() - anchor.x();
    const double dy = point.y() - anchor.y();
    const double d = std::sqrt(dx * dx + dy * dy);
    // q is the sine of the angle from the horizontal; a zero distance gives 0, which snaps level
    // and avoids dividing by zero.
    const double q = d == 0 ? 0.0 : std::abs(dy) / d;
    // sqrt(2)/2 is the sine of 45 degrees, so exactly 45 degrees counts as plumb: from anchor
    // (0,0), point (10,10) gives q≈0.707 and becomes (0,10), while (10,5) gives q≈0.447 and
    // becomes (10,0).
    if (q >= std::sqrt(2.0) * 0.5)
        return { anchor.x(), point.y() };
    return { point.x(), anchor.y() };
}

DimensionOffsets PlacementOffsets(MmPoint first, MmPoint second, MmPoint click)
{
    DimensionOffsets offsets;
    const int maxX = std::max(first.x, second.x);
    const int minX = std::min(first.x, second.x);
    const int maxY = std::max(first.y, second.y);
    const int minY = std::min(first.y, second.y);
    // Points at x 10 and 50: a click at x 60 gives dx 10, at x 5 gives dx -5, at x 30 gives dx 0;
    // the sign tells the side.
    if (click.x > maxX)
        offsets.dx = click.x - maxX;
    else if (click.x < minX)
        offsets.dx = click.x - minX;
    if (click.y > maxY)
        offsets.dy = click.y - maxY;
    else if (click.y < minY)
        offsets.dy = click.y - minY;
    return offsets;
}

Interaction::Interaction(EditorDocument& document, DrawingArea& area, QWidget* window)
    : QObject(window)
    , m_document(document)
    , m_area(area)
    , m_window(window)
    , m_reportError([](const QString& message) { ShowError(message); })
    , m_dragPicture([this] {
        // The scope is held for the whole screenCopy call and ends when the lambda returns the
        // picture.
        OutputScope scope(m_window);
        return m_area.screenCopy();
    })
{
    // The overlay runs inside every paint event of the area, cached or not.
    m_area.setOverlay([this](Canvas& canvas) { paintPreview(canvas); });
    connect(&m_area, &DrawingArea::mousePressed, this,
        [this](QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
            // Each handler runs inside guarded, so failures of the document or the record parsers
            // are reported rather than thrown into Qt.
            guarded([&] { PaintBox1MouseDown(pixel, button, modifiers); });
        });
    connect(&m_area, &DrawingArea::mouseMoved, this,
        [this](QPoint pixel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
            guarded([&] { PaintBox1MouseMove(pixel, buttons, modifiers); });
        });
    connect(&m_area, &DrawingArea::pictureDropped, this,
        [this](QPoint pixel, const QImage& picture) { guarded([&] { DropBMPTarget1Drop(pixel, picture); }); });
}

void Interaction::guarded(const std::function<void()>& handler)
{
    // A mouse handler runs from the event loop, which no exception may reach.
    try {
        // Only exceptions derived from std::exception are caught here; any other kind propagates.
        handler();
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    }
}

void Interaction::reportError(const QString& message)
{
    // An empty reporter set through setErrorReporter silences every error.
    if (m_reportError)
        m_reportError(message);
}

void Interaction::repaint()
{
    // Only the previews of free dimensioning repaint at every pointer move.
    const bool previewing
        = m_mouseMode == MouseMode::FirstDimensionPoint || m_mouseMode == MouseMode::SecondDimensionPoint;
    // Leaving the preview modes turns caching off, which also drops the cached picture. Caching is
    // turned on only once on entering them, since setDrawingCached also invalidates and calling it
    // on every move would redraw the whole drawing each time.
    if (!previewing)
        m_area.setDrawingCached(false);
    else if (!m_areaCached)
        m_area.setDrawingCached(true);
    m_areaCached = previewing;
    // update only schedules a paint event; the drawing and overlay are composed in
    // DrawingArea::paintEvent.
    m_area.update();
}

void Interaction::LockRowControls(bool locked)
{
    emit rowControlsLocked(locked);
}

void Interaction::ShowModeStatus()
{
    const QString prompt = ModePrompt(m_mouseMode);
    // An empty prompt is emitted as it is, without a translation lookup.
    emit promptChanged(prompt.isEmpty() ? prompt : TranslateText(prompt));
}

// ---------------------------------------------------------------------------
// Modes

void Interaction::setModeChecks(bool window, bool symbol, bool dimension)
{
    // symbolMark follows the same flag as symbolMode, so both are checked and unchecked together;
    // actions that were never set stay null and are skipped.
    const std::pair<QAction*, bool> checks[] = {
        { m_actions.windowMode, window },
        { m_actions.symbolMode, symbol },
        { m_actions.symbolMark, symbol },
        { m_actions.dimensionMode, dimension },
    };
    for (const auto& [command, checked] : checks) {
        if (command)
            command->setChecked(checked);
    }
}

void Interaction::Fenstermodus1Click()
{
    m_document.setSelectedSymbol(-1);
    m_mouseMode = MouseMode::Window;
    m_preview = Preview::None;
    m_document.setSelectedDimLine(0);
    // The mode is already Window here, so repaint turns caching off and the full drawing is made
    // anew.
    repaint();
    ShowModeStatus();
    setModeChecks(true, false, false);
    LockRowControls(false);
}

void Interaction::Bitmapmodus1Click()
{
    // Unlike the other modes this keeps the selected symbol, while the field selection is cleared
    // and the row controls are locked.
    m_mouseMode = MouseMode::Symbol;
    m_preview = Preview::None;
    ShowModeStatus();
    setModeChecks(false, true, false);
    m_document.setSelectedDimLine(0);
    m_document.setSelection(0, 0);
    LockRowControls(true);
    repaint();
}

void Interaction::Masslinienmodus1Click()
{
    LockRowControls(true);
    m_document.setSelectedSymbol(-1);
    m_document.setSelectedDimLine(0);
    m_mouseMode = MouseMode::DimensionLine;
    m_preview = Preview::None;
    m_document.setSelection(0, 0);
    repaint();
    ShowModeStatus();
    setModeChecks(false, false, true);
}

void Interaction::startFreeDimensioning(fenster::SnapMode snap)
{
    // The preview stays empty until the first pointer move; the dimension line selection is left
    // as it is.
    m_mouseMode = MouseMode::FirstDimensionPoint;
    m_preview = Preview::None;
    m_document.setSelectedSymbol(-1);
    m_snapMode = snap;
    ShowModeStatus();
    LockRowControls(true);
    repaint();
}

void Interaction::FreiBemassungClick()
{
    startFreeDimensioning(fenster::SnapMode::None);
}

void Interaction::FreieBemassungmitFangen1Click()
{
    startFreeDimensioning(fenster::SnapMode::HorizontalOrVertical);
}

void Interaction::FreiBemassungmitFangpunkt1Click()
{
    startFreeDimensioning(fenster::SnapMode::FieldCorner);
}

void Interaction::chooseSymbol(const QString& fileName)
{
    // Nothing is repainted here; the next left click in PlaceSymbol mode places this file name.
    m_pendingSymbol = fileName;
    m_mouseMode = MouseMode::PlaceSymbol;
    m_preview = Preview::None;
    ShowModeStatus();
}

// ---------------------------------------------------------------------------
// The mouse

void Interaction::PaintBox1MouseDown(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // HitTestField leaves the hover values unchanged on a miss, so a window-mode click outside
    // every field selects the previously hovered field again.
    m_area.HitTestField(pixel.x(), pixel.y(), m_hoverRow, m_hoverField);
    // Only dimension-line mode keeps the selected line, because its clicks step through the lines.
    if (m_mouseMode != MouseMode::DimensionLine)
        m_document.setSelectedDimLine(0);
    LockRowControls(m_mouseMode != MouseMode::Window);
    // Any press cancels a pending drag; only a left press in window mode arms a new one.
    m_dragFrom.reset();
    if (button == Qt::LeftButton) {
        switch (m_mouseMode) {
        case MouseMode::Window:
            m_document.setSelection(m_hoverRow, m_hoverField);
            m_document.SelectField();
            repaint();
            emit panelRefreshRequested();
            m_dragFrom = pixel;
            break;
        case MouseMode::PlaceSymbol:
            placeSymbol(pixel);
            break;
        // Shift and Ctrl snap the click as they snapped the preview under it.
        case MouseMode::FirstDimensionPoint:
            // Qt::NoButton lets SnapPoint apply the modifiers; during a move, a held button turns
            // snapping off.
            clickFirstPoint(SnapPoint(modifiers, Qt::NoButton, pixel));
            break;
        case MouseMode::SecondDimensionPoint:
            clickSecondPoint(SnapPoint(modifiers, Qt::NoButton, pixel));
            break;
        case MouseMode::DimensionOffset:
            clickPlacement(pixel);
            break;
        case MouseMode::Symbol:
            clickSymbol(pixel);
            break;
        case MouseMode::DimensionLine: {
            const int count = int(RecordSpans(m_document.Memo3().toStdString(), AnnotationList::DimensionLines).size());
            int next = m_document.SelectedDimLine() + 1;
            if (next > count)
                next = 1;
            m_document.setSelectedDimLine(next);
            repaint();
            break;
        }
        }
    } else if (button == Qt::RightButton) {
        // A right click in any mode returns to window mode, which already repaints.
        Fenstermodus1Click();
        repaint();
    }
    ShowModeStatus();
}

QPoint Interaction::snapToFieldCorner(QPoint pixel) const
{
    // NearestFieldCorner works in readout millimetres, so the corner is mapped back with
    // mmToPixel; with no corner found the pixel stays unchanged.
    const std::optional<MmPoint> corner
        = NearestFieldCorner(m_area.readoutToMm(pixel), m_document.Memo1().toStdString());
    return corner ? m_area.mmToPixel(*corner) : pixel;
}

QPoint Interaction::SnapPoint(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, QPoint pixel) const
{
    // The keys must equal Shift or Ctrl exactly, so Shift+Ctrl snaps nothing; only the keypad flag
    // is ignored.
    const Qt::KeyboardModifiers keys = modifiers & ~Qt::KeypadModifier;
    if (buttons != Qt::NoButton)
        return pixel;
    if (keys == Qt::ShiftModifier)
        return SnapLevelOrPlumb(m_firstClick, pixel);
    // Corner snapping needs a drawn layout, since the mapping goes through field (1,1).
    if (keys == Qt::ControlModifier && m_area.layout().Drawn)
        return snapToFieldCorner(pixel);
    return pixel;
}

void Interaction::PaintBox1MouseMove(QPoint pixel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // The drag check comes first and returns, so a drag start updates neither preview nor readout.
    if (m_dragFrom && m_mouseMode == MouseMode::Window && (buttons & Qt::LeftButton)
        && (pixel - *m_dragFrom).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragFrom.reset();
        startDragOut();
        return;
    }
    if (!(buttons & Qt::LeftButton))
        m_dragFrom.reset();

    const MmPoint raw = m_area.readoutToMm(pixel);
    m_area.HitTestField(pixel.x(), pixel.y(), m_hoverRow, m_hoverField);
    const QPoint snapped = SnapPoint(modifiers, buttons, pixel);
    const MmPoint snappedMm = m_area.readoutToMm(snapped);
    // Only the two dimension-point modes follow the pointer; the Rectangle preview of
    // DimensionOffset stays fixed.
    if (m_mouseMode == MouseMode::FirstDimensionPoint || m_mouseMode == MouseMode::SecondDimensionPoint) {
        m_pointer = snapped;
        m_preview = m_mouseMode == MouseMode::FirstDimensionPoint ? Preview::FirstClick : Preview::Rubber;
        repaint();
    }
    emit positionChanged(PositionReadout(raw, snappedMm));
}

void Interaction::clickFirstPoint(QPoint pixel)
{
    // In this snap mode the corner is taken even without Ctrl.
    if (m_snapMode == fenster::SnapMode::FieldCorner)
        pixel = snapToFieldCorner(pixel);
    // Millimetres feed the record; the pixel feeds the preview and Shift snapping.
    m_firstPoint = m_area.clickToMm(pixel);
    m_firstClick = pixel;
    m_mouseMode = MouseMode::SecondDimensionPoint;
    // Until the pointer moves on, the cross marks the click itself.
    m_pointer = pixel;
    m_preview = Preview::FirstClick;
    repaint();
}

void Interaction::clickSecondPoint(QPoint pixel)
{
    // The snap mode applies on top of any modifier snapping already done by the caller, so this
    // mode snaps even without Shift.
    if (m_snapMode == fenster::SnapMode::HorizontalOrVertical)
        pixel = SnapLevelOrPlumb(m_firstClick, pixel);
    else if (m_snapMode == fenster::SnapMode::FieldCorner)
        pixel = snapToFieldCorner(pixel);
    m_secondPoint = m_area.clickToMm(pixel);
    m_secondClick = pixel;
    m_mouseMode = MouseMode::DimensionOffset;
    m_preview = Preview::Rectangle;
    repaint();
}

void Interaction::clickPlacement(QPoint pixel)
{
    const DimensionOffsets offsets = PlacementOffsets(m_firstPoint, m_secondPoint, m_area.clickToMm(pixel));
    // The record takes the vertical offset before the horizontal one.
    const DimensionRecord record { m_firstPoint.x, m_firstPoint.y, m_secondPoint.x, m_secondPoint.y, offsets.dy,
        offsets.dx };
    const std::string list = m_document.Memo3().toStdString();
    const std::string appended = AppendDimensionRecord(list, record);
    // Memo3 is written only when AppendDimensionRecord changed the text.
    if (appended != list)
        m_document.setMemo3(QString::fromStdString(appended));
    repaint();
    // Afterwards the mode becomes dimension-line mode, which clears the line selection and
    // repaints again.
    Masslinienmodus1Click();
}

void Interaction::clickSymbol(QPoint pixel)
{
    m_document.setSelectedSymbol(-1);
    const std::size_t records = RecordSpans(m_document.Memo2().toStdString(), AnnotationList::Symbols).size();
    const std::vector<SymbolRect>& rects = m_area.layout().SymbolRects;
    // Only indices present both in the list and in the last screen layout are tested; the first
    // hit in list order is selected.
    for (std::size_t i = 0; i < records && i < rects.size(); ++i) {
        const SymbolRect& rect = rects[i];
        if (rect.left <= pixel.x() && pixel.x() <= rect.right && rect.top <= pixel.y() && pixel.y() <= rect.bottom) {
            m_document.setSelectedSymbol(int(i));
            repaint();
            break;
        }
    }
}

void Interaction::placeSymbol(QPoint pixel)
{
    const MmPoint at = m_area.clickToMm(pixel);
    const QString separator = QLocale().decimalPoint();
    // A locale separator longer than one character falls back to '.'.
    const char decimal = separator.size() == 1 ? separator.at(0).toLatin1() : '.';
    const std::string list = AppendSymbolRecord(m_document.Memo2().toStdString(), m_pendingSymbol.toStdString(),
        at.x, at.y, m_area.layout().DrawingScale, decimal);
    m_document.setMemo2(QString::fromStdString(list));
    repaint();
    // After placing, the mode returns to Symbol mode rather than PlaceSymbol, so each symbol needs
    // its own menu choice.
    Bitmapmodus1Click();
    ShowModeStatus();
}

// ---------------------------------------------------------------------------
// The preview and the drag

void Interaction::paintPreview(Canvas& canvas) const
{
    if (m_preview == Preview::None)
        return;
    canvas.setPen(Pen { kRed });
    switch (m_preview) {
    case Preview::None:
        break;
    case Preview::FirstClick:
        DrawCrossMark(canvas, m_pointer.x(), m_pointer.y());
        break;
    case Preview::Rubber:
        DrawCrossMark(canvas, m_pointer.x(), m_pointer.y());
        canvas.setPen(Pen { kRed, 1, PenStyle::Dot });
        DrawPixelLine(canvas, m_firstClick.x(), m_firstClick.y(), m_pointer.x(), m_pointer.y());
        break;
    // The two clicks are opposite corners of the box, drawn with both diagonals.
    case Preview::Rectangle: {
        DrawCrossMark(canvas, m_firstClick.x(), m_firstClick.y());
        DrawCrossMark(canvas, m_secondClick.x(), m_secondClick.y());
        const double x1 = m_firstClick.x();
        const double y1 = m_firstClick.y();
        const double x2 = m_secondClick.x();
        const double y2 = m_secondClick.y();
        DrawPixelLine(canvas, x1, y1, x2, y1);
        DrawPixelLine(canvas, x1, y2, x2, y2);
        DrawPixelLine(canvas, x1, y1, x1, y2);
        DrawPixelLine(canvas, x2, y1, x2, y2);
        DrawPixelLine(canvas, x1, y1, x2, y2);
        DrawPixelLine(canvas, x1, y2, x2, y1);
        break;
    }
    }
    // Restores the solid red pen after the Rubber case's dotted one.
    canvas.setPen(Pen { kRed });
}

void Interaction::startDragOut()
{
    // Without a source, or with a null picture, no drag starts.
    const QImage picture = m_dragPicture ? m_dragPicture() : QImage();
    if (picture.isNull())
        return;
    // The drag is parented to the area, and exec runs until the drop or cancel ends it.
    auto* drag = new QDrag(&m_area);
    QMimeData* data = BitmapMimeData(picture);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    // A BMP copy is added as "image/bmp" beside BitmapMimeData's formats; if saving fails the drag
    // still carries the others.
    if (picture.save(&buffer, "BMP"))
        data->setData(QStringLiteral("image/bmp"), bmp);
    drag->setMimeData(data);
    drag->setPixmap(QPixmap::fromImage(DragImage(picture)));
    drag->exec(Qt::CopyAction);
}

void Interaction::DropBMPTarget1Drop(QPoint pixel, const QImage& picture)
{
    // Starting from the current selection, a drop outside every field keeps and re-selects the
    // selected field.
    int row = m_document.SelectedRow();
    int field = m_document.SelectedField();
    m_area.HitTestField(pixel.x(), pixel.y(), row, field);
    m_document.setSelection(row, field);
    m_document.SelectField();
    // The hook's result is not used here; the field is selected whether or not a preset matched.
    if (m_dropPreset && !picture.isNull())
        m_dropPreset(picture);
}

} // namespace fenster
