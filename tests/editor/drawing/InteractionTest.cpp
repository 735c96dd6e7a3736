/*
 * Tests Interaction, which turns mouse clicks, moves, drops and menu commands on a DrawingArea
 * into edits of an EditorDocument. Free-standing tests cover the pure rules: mode prompts, the
 * position readout, level-or-plumb snapping and dimension placement offsets. The fixture writes a
 * 40 x 20 BMP into a temporary symbol folder and loads kWindow. It also collects reported errors,
 * prompts, readouts and row-lock signals into members, and redraws after every click because hit
 * testing reads the layout the last drawing left. Symbol records live in Memo2 and dimension
 * records in Memo3. Free dimensioning moves from the first point to the second point, then to the
 * offset, and ends in dimension-line mode.
 */
#include "Interaction.h"

#include "EditorTestApp.h"

#include "DrawingArea.h"
#include "EditorDocument.h"
#include "PictureLoader.h"
#include "TestSupport.h"

#include "Annotations.h"
#include "BitmapDrag.h"
#include "Dialogs.h"
#include "SpinEdit.h"

#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace fenster;

namespace {

// Two rows: a lower one of two fields (1000 and 500 mm), an upper one of one.
constexpr const char* kWindow = "1500,1500,2,1000,2,1000,F;500,F;500,1,1500,F;";

class InteractionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureEditorTestApplication(); }

    void SetUp() override
    {
        // The temporary folder must exist before the picture is written into it.
        ASSERT_TRUE(m_symbols.isValid());
        // A 40 x 20 black picture of our own, placed through the symbol menu.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
        fenster::test::WriteBytes(m_symbols.filePath(QStringLiteral("Mark.bmp")), bytes);
        m_area.setSymbolFolder(m_symbols.path());
        m_area.resize(800, 600);
        m_document.setMemo1(QString::fromLatin1(kWindow));
        // Errors are collected in m_errors instead of being shown, so tests can count and read
        // them.
        m_interaction.setErrorReporter([this](const QString& message) { m_errors << message; });
        // The four actions are handed to the interaction so that mode commands check and uncheck
        // them, and they are made checkable so those checks stick.
        m_interaction.setModeActions({ &m_windowMode, &m_symbolMode, &m_symbolMark, &m_dimensionMode });
        for (QAction* command : { &m_windowMode, &m_symbolMode, &m_symbolMark, &m_dimensionMode })
            command->setCheckable(true);
        QObject::connect(&m_interaction, &Interaction::promptChanged, [this](const QString& text) { m_prompt = text; });
        QObject::connect(&m_interaction, &Interaction::positionChanged, [this](const QString& text) { m_position = text; });
        QObject::connect(&m_interaction, &Interaction::rowControlsLocked, [this](bool locked) { m_locked = locked; });
        // The first drawing fills the layout that centre() and hit testing read.
        redraw();
    }

    // The side the window is seen from is the engine's; no test leaves it turned.
    void TearDown() override { Engine().view = ViewSide::Inside; }

    // What a repaint would do: the drawing and the layout the mouse reads.
    QImage redraw() { return m_area.screenCopy(); }

    // The centre of a field in pixels of the box (y downward).
    QPoint centre(int row, int field) const
    {
        const FieldRect& r = m_area.layout().FieldRectTable[std::size_t(row)][std::size_t(field)];
        // The same flip as the drawing tests: the rectangle's upward y becomes widget y counted
        // downward from the top.
        return { (r.left + r.right) / 2, m_area.height() - 1 - (r.bottom + r.top) / 2 };
    }

    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(&m_area, button, Qt::NoModifier, at);
        // Redrawing after the click keeps the layout in step with any change the click made.
        redraw();
    }

    void move(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Builds the move event by hand so it can carry keyboard modifiers, which the preview and
        // readout react to.
        QMouseEvent event(QEvent::MouseMove, QPointF(at), m_area.mapToGlobal(QPointF(at)), Qt::NoButton,
            Qt::NoButton, modifiers);
        QApplication::sendEvent(&m_area, &event);
    }

    // The three clicks of free dimensioning.
    void dimension(QPoint first, QPoint second, QPoint placement)
    {
        m_interaction.FreiBemassungClick();
        click(first);
        click(second);
        click(placement);
    }

    QTemporaryDir m_symbols;
    EditorDocument m_document;
    PictureFiles m_pictures;
    DrawingArea m_area { m_document, m_pictures };
    Interaction m_interaction { m_document, m_area, nullptr };
    QAction m_windowMode;
    QAction m_symbolMode;
    QAction m_symbolMark;
    QAction m_dimensionMode;
    QStringList m_errors;
    QString m_prompt;
    QString m_position;
    bool m_locked = false;
};

TEST(InteractionRules, PromptsOfEveryMode)
{
    struct Case {
        MouseMode mode;
        const char* prompt;
    };
    const Case cases[] = {
        { MouseMode::Window, "Fenstermodus aktiv" },
        { MouseMode::PlaceSymbol, "Bitte wählen sie die Position aus, an der das Symbol eingefügt werden soll!" },
        { MouseMode::FirstDimensionPoint, "Freie Bemaßung - Bitte geben Sie den ersten Maßpunkt an!" },
        { MouseMode::SecondDimensionPoint, "Freie Bemaßung - Bitte geben Sie den zweiten Maßpunkt an!" },
        { MouseMode::DimensionOffset, "Freie Bemaßung - Bitte geben Sie den Punkt für die Bemaßung an!" },
        { MouseMode::Symbol, "Bitmapmodus aktiv" },
        { MouseMode::DimensionLine, "Maßlinienmodus aktiv" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModePrompt(c.mode), QString::fromUtf8(c.prompt));
    // A value outside the listed modes gives an empty prompt.
    EXPECT_EQ(ModePrompt(MouseMode(7)), QString());
}

TEST(InteractionRules, ReadoutShowsSnappedValuesOnlyWhenTheyDiffer)
{
    EXPECT_EQ(PositionReadout({ 12, -3 }, { 12, -3 }), QStringLiteral("X: 12 mm  Y: -3 mm"));
    // Once either coordinate differs, both axes show the snapped value in parentheses, even Y
    // where 34 equals 34.
    EXPECT_EQ(PositionReadout({ 12, 34 }, { 10, 34 }), QStringLiteral("X: 12(10) mm  Y: 34(34) mm"));
}

TEST(InteractionRules, LevelOrPlumbSnapsAtFortyFiveDegrees)
{
    const QPoint anchor(100, 100);
    // Returns a point 100 pixels from the anchor at the given angle. The sine is negated because
    // screen y grows downward.
    const auto at = [&](double degrees) {
        const double r = degrees * M_PI / 180.0;
        return anchor + QPoint(int(std::lround(100 * std::cos(r))), -int(std::lround(100 * std::sin(r))));
    };
    EXPECT_EQ(SnapLevelOrPlumb(anchor, at(30)).y(), anchor.y()) << "30 degrees: level with the first point";
    EXPECT_EQ(SnapLevelOrPlumb(anchor, at(60)).x(), anchor.x()) << "60 degrees: plumb above the first point";
    EXPECT_EQ(SnapLevelOrPlumb(anchor, anchor), anchor);
    // The offset (40, 50) is more vertical than horizontal, so x is kept and the point becomes
    // plumb at (100, 150). The offset (-50, 40) below is more horizontal, so it snaps level at
    // (50, 100).
    EXPECT_EQ(SnapLevelOrPlumb(anchor, anchor + QPoint(40, 50)), QPoint(100, 150));
    EXPECT_EQ(SnapLevelOrPlumb(anchor, anchor + QPoint(-50, 40)), QPoint(50, 100));
}

TEST(InteractionRules, PlacementOffsetsFromTheNearerPoint)
{
    struct Case {
        const char* name;
        MmPoint click;
        int dx;
        int dy;
    };
    const MmPoint a { 100, 100 };
    const MmPoint b { 400, 200 };
    // Offsets are measured from the box spanned by a (100, 100) and b (400, 200). For example,
    // "above" at y 260 gives 260 - 200 = 60, "left" at x 70 gives 70 - 100 = -30, and a click
    // inside the box gives (0, 0).
    const Case cases[] = {
        { "above", { 250, 260 }, 0, 60 },
        { "below", { 250, 40 }, 0, -60 },
        { "right", { 450, 150 }, 50, 0 },
        { "left", { 70, 150 }, -30, 0 },
        { "above right", { 410, 210 }, 10, 10 },
        { "between", { 250, 150 }, 0, 0 },
    };
    for (const Case& c : cases) {
        const DimensionOffsets offsets = PlacementOffsets(a, b, c.click);
        EXPECT_EQ(offsets.dx, c.dx) << c.name;
        EXPECT_EQ(offsets.dy, c.dy) << c.name;
    }
}

TEST_F(InteractionTest, MouseDownActsByMode)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
        Qt::MouseButton button;
        MouseMode after;
        bool locked; // the row controls after the click
    };
    const Case cases[] = {
        { "window mode stays", [] {}, Qt::LeftButton, MouseMode::Window, false },
        { "symbol placed, then symbol mode", [this] { m_interaction.chooseSymbol(QStringLiteral("Mark.bmp")); },
            Qt::LeftButton, MouseMode::Symbol, true },
        { "first point", [this] { m_interaction.FreiBemassungClick(); }, Qt::LeftButton,
            MouseMode::SecondDimensionPoint, true },
        { "second point",
            [this] {
                m_interaction.FreiBemassungClick();
                click(centre(1, 1) + QPoint(-40, 0));
            },
            Qt::LeftButton, MouseMode::DimensionOffset, true },
        { "placement ends in dimension-line mode",
            [this] {
                m_interaction.FreiBemassungClick();
                click(centre(1, 1) + QPoint(-40, 0));
                click(centre(1, 1) + QPoint(40, 0));
            },
            Qt::LeftButton, MouseMode::DimensionLine, true },
        { "symbol mode stays", [this] { m_interaction.Bitmapmodus1Click(); }, Qt::LeftButton, MouseMode::Symbol,
            true },
        { "right button: back to window mode", [this] { m_interaction.Masslinienmodus1Click(); }, Qt::RightButton,
            MouseMode::Window, true },
        { "middle button does nothing", [this] { m_interaction.FreiBemassungClick(); }, Qt::MiddleButton,
            MouseMode::FirstDimensionPoint, true },
    };
    for (const Case& c : cases) {
        // Every case starts from window mode, so no mode carries over from the case before.
        m_interaction.Fenstermodus1Click();
        c.setUp();
        // The flag is seeded opposite to c.locked. Where the expected value equals c.locked, a
        // match shows that the click itself emitted rowControlsLocked.
        bool lockedByClick = !c.locked;
        // The connection is limited to the click, so signals emitted during setUp are not counted.
        const auto connection = QObject::connect(
            &m_interaction, &Interaction::rowControlsLocked, [&](bool locked) { lockedByClick = locked; });
        click(centre(1, 1), c.button);
        QObject::disconnect(connection);
        EXPECT_EQ(m_interaction.mouseMode(), c.after) << c.name;
        EXPECT_EQ(m_prompt, ModePrompt(c.after)) << c.name;
        // The right button ends in window mode, which unlocks them again.
        EXPECT_EQ(lockedByClick, c.button == Qt::RightButton ? false : c.locked) << c.name;
    }
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(InteractionTest, WindowClickSelectsTheFieldOrKeepsTheLastHovered)
{
    click(centre(1, 2));
    EXPECT_EQ(m_document.SelectedRow(), 1);
    EXPECT_EQ(m_document.SelectedField(), 2);
    // Moving over a field only records it as hovered. The click outside every field then selects
    // that field.
    move(centre(2, 1));
    EXPECT_EQ(m_interaction.HoverRow(), 2);
    click(QPoint(m_area.width() - 2, 2)); // outside every field
    EXPECT_EQ(m_document.SelectedRow(), 2) << "the field last passed over";
    EXPECT_EQ(m_document.SelectedField(), 1);
}

TEST_F(InteractionTest, ModeCommandsSetChecksAndSelection)
{
    // Symbol mode checks both symbol actions, clears the field selection to 0, 0 and locks the row
    // controls.
    m_interaction.Bitmapmodus1Click();
    EXPECT_TRUE(m_symbolMode.isChecked());
    EXPECT_TRUE(m_symbolMark.isChecked());
    EXPECT_FALSE(m_windowMode.isChecked());
    EXPECT_EQ(m_document.SelectedRow(), 0);
    EXPECT_EQ(m_document.SelectedField(), 0);
    EXPECT_TRUE(m_locked);
    m_interaction.Masslinienmodus1Click();
    EXPECT_TRUE(m_dimensionMode.isChecked());
    EXPECT_FALSE(m_symbolMark.isChecked());
    EXPECT_FALSE(m_symbolMode.isChecked());
    m_interaction.Fenstermodus1Click();
    EXPECT_TRUE(m_windowMode.isChecked());
    EXPECT_FALSE(m_dimensionMode.isChecked());
    EXPECT_FALSE(m_locked);
    EXPECT_EQ(m_prompt, QStringLiteral("Fenstermodus aktiv"));
}

TEST_F(InteractionTest, PlacedSymbolIsRecordedAndSelectable)
{
    m_interaction.chooseSymbol(QStringLiteral("Mark.bmp"));
    const QPoint at = centre(1, 1);
    click(at);
    const MmPoint mm = m_area.clickToMm(at);
    const QString separator = QLocale().decimalPoint();
    const QString scale = QString::fromStdString(
        FormatPlacementScale(m_area.layout().DrawingScale, separator.at(0).toLatin1()));
    // The record holds the file name, the clicked millimetres, a size of 10 and the drawing scale
    // written with the locale's decimal separator.
    EXPECT_EQ(m_document.Memo2(), QStringLiteral("B:Mark.bmp,%1,%2,10,%3;").arg(mm.x).arg(mm.y).arg(scale));
    ASSERT_EQ(m_area.layout().SymbolRects.size(), 1u);
    EXPECT_EQ(m_interaction.mouseMode(), MouseMode::Symbol);
    click(at + QPoint(300, 0));
    EXPECT_EQ(m_document.SelectedSymbol(), -1) << "a click beside every symbol selects none";
    click(at);
    // Symbols are selected by index from 0 and no symbol gives -1, whereas dimension lines are
    // numbered from 1.
    EXPECT_EQ(m_document.SelectedSymbol(), 0);
}

TEST_F(InteractionTest, ThreeClicksAddOneDimensionLine)
{
    const QPoint a = centre(1, 1) + QPoint(-50, 20);
    const QPoint b = centre(1, 1) + QPoint(50, 20);
    dimension(a, b, b + QPoint(0, -60));
    const MmPoint ma = m_area.clickToMm(a);
    const MmPoint mb = m_area.clickToMm(b);
    const MmPoint mp = m_area.clickToMm(b + QPoint(0, -60));
    // a and b share a y, and the placement lies 60 pixels below them, so the stored offsets are 0
    // and the placement's millimetre y minus a's.
    EXPECT_EQ(m_document.Memo3(),
        QStringLiteral("M:%1,%2,%3,%4,%5,0;").arg(ma.x).arg(ma.y).arg(mb.x).arg(mb.y).arg(mp.y - ma.y));
    EXPECT_EQ(m_interaction.mouseMode(), MouseMode::DimensionLine);

    // A third click between the two points adds nothing.
    dimension(a + QPoint(0, 40), b + QPoint(0, 80), (a + b) / 2 + QPoint(0, 60));
    EXPECT_EQ(RecordSpans(m_document.Memo3().toStdString(), AnnotationList::DimensionLines).size(), 1u);
    EXPECT_EQ(m_interaction.mouseMode(), MouseMode::DimensionLine);
}

TEST_F(InteractionTest, LevelOrPlumbSnappingOfTheSecondClick)
{
    struct Case {
        double degrees;
        bool level;
    };
    for (const Case c : { Case { 30, true }, Case { 60, false } }) {
        const QPoint a = centre(1, 1) + QPoint(-100, 80);
        const double r = c.degrees * M_PI / 180.0;
        const QPoint b = a + QPoint(int(std::lround(150 * std::cos(r))), -int(std::lround(150 * std::sin(r))));
        m_interaction.FreieBemassungmitFangen1Click();
        // This command selects horizontal-or-vertical snapping for the second point.
        EXPECT_EQ(m_interaction.snapMode(), SnapMode::HorizontalOrVertical);
        click(a);
        click(b);
        if (c.level)
            EXPECT_EQ(m_interaction.secondPoint().y, m_interaction.firstPoint().y) << c.degrees;
        else
            EXPECT_EQ(m_interaction.secondPoint().x, m_interaction.firstPoint().x) << c.degrees;
        // The points must still differ, so snapping keeps the length and only drops one axis.
        EXPECT_NE(m_interaction.secondPoint(), m_interaction.firstPoint());
    }
}

TEST_F(InteractionTest, FieldCornerSnappingStoresCorners)
{
    const FieldRect& first = m_area.layout().FieldRectTable[1][1];
    const QPoint bottomLeft(first.left, m_area.height() - 1 - first.bottom);
    // (1000, 1000) is the top-right corner of the lower row's first field, which is 1000 mm wide
    // and 1000 mm high in kWindow.
    const QPoint topRight = m_area.mmToPixel({ 1000, 1000 });
    m_interaction.FreiBemassungmitFangpunkt1Click();
    click(bottomLeft + QPoint(6, -5));
    click(topRight + QPoint(-4, 7));
    // Clicks a few pixels off each corner store the corner itself.
    EXPECT_EQ(m_interaction.firstPoint(), m_area.clickToMm(m_area.mmToPixel({ 0, 0 })));
    EXPECT_EQ(m_interaction.secondPoint(), m_area.clickToMm(topRight));
}

TEST_F(InteractionTest, CtrlPreviewShowsTheNearestCornerInTheReadout)
{
    m_interaction.FreiBemassungClick();
    const QPoint near = m_area.mmToPixel({ 1000, 0 }) + QPoint(-3, -2);
    move(near);
    const MmPoint raw = m_area.readoutToMm(near);
    EXPECT_EQ(m_position, PositionReadout(raw, raw));
    move(near, Qt::ControlModifier);
    // With Ctrl held, the readout adds the nearest field corner, (1000, 0), in parentheses.
    EXPECT_EQ(m_position, PositionReadout(raw, m_area.readoutToMm(m_area.mmToPixel({ 1000, 0 }))));
    EXPECT_NE(m_position, PositionReadout(raw, raw));
}

TEST_F(InteractionTest, ShiftOrCtrlAtTheClickStoresThePointThePreviewShowed)
{
    // Ctrl: the first point is the corner the readout named, not the pointer.
    m_interaction.FreiBemassungClick();
    const QPoint nearCorner = m_area.mmToPixel({ 1000, 0 }) + QPoint(-3, -2);
    move(nearCorner, Qt::ControlModifier);
    QTest::mouseClick(&m_area, Qt::LeftButton, Qt::ControlModifier, nearCorner);
    EXPECT_EQ(m_interaction.firstPoint(), m_area.clickToMm(m_area.mmToPixel({ 1000, 0 })));
    EXPECT_NE(m_interaction.firstPoint(), m_area.clickToMm(nearCorner));

    // Shift: the second point lies level with the first, as the rubber line did.
    const QPoint first = m_area.mmToPixel({ 1000, 0 });
    const QPoint aside = first + QPoint(150, -20);
    move(aside, Qt::ShiftModifier);
    QTest::mouseClick(&m_area, Qt::LeftButton, Qt::ShiftModifier, aside);
    EXPECT_EQ(m_interaction.secondPoint().y, m_interaction.firstPoint().y);
    // The stored second point is the pixel at the click's x and the first point's y.
    EXPECT_EQ(m_interaction.secondPoint(), m_area.clickToMm(QPoint(aside.x(), first.y())));
}

// Seen from outside the screen is mirrored; what a click selects or places
// is still the window's own field and point.
TEST_F(InteractionTest, ClicksOnTheViewFromOutsideActOnTheWindowsOwnFieldsAndPoints)
{
    const QPoint insideCentre = centre(1, 1);
    m_interaction.Bitmapmodus1Click();
    m_interaction.chooseSymbol(QStringLiteral("Mark.bmp"));
    click(insideCentre);
    const std::string placedInside = m_document.Memo2().toStdString();

    m_document.setMemo2({});
    // Both the document's view flag and the engine's view are switched. TearDown puts the engine
    // back.
    m_document.setViewOutside(true);
    Engine().view = ViewSide::Outside;
    redraw();
    // The lower row's left field (1000 mm) now stands right of its second.
    EXPECT_GT(centre(1, 1).x(), centre(1, 2).x());
    const int width = m_area.width();
    m_interaction.Fenstermodus1Click();
    // The field at the screen position of centre(1, 2) is clicked in window mode.
    click(QPoint(centre(1, 2).x(), centre(1, 2).y()));
    EXPECT_EQ(m_document.SelectedField(), 2) << "the field on the screen's left is the window's right one";
    EXPECT_LT(centre(1, 2).x(), width / 2);

    m_interaction.Bitmapmodus1Click();
    m_interaction.chooseSymbol(QStringLiteral("Mark.bmp"));
    click(centre(1, 1));
    const std::string placedOutside = m_document.Memo2().toStdString();
    Engine().view = ViewSide::Inside;
    // The same field's centre gives the same stored point from either side.
    const auto centreOf = [](const std::string& list) {
        const ListReading<SymbolRecord> read = ReadSymbolList(list);
        return read.records.empty() ? MmPoint { -1, -1 } : MmPoint { read.records.front().x, read.records.front().y };
    };
    const MmPoint a = centreOf(placedInside);
    const MmPoint b = centreOf(placedOutside);
    // A field's centre pixel may round to either neighbour on the mirrored screen.
    const double pixel = 1.0 / m_area.layout().DrawingScale;
    EXPECT_NEAR(a.x, b.x, pixel + 1.0);
    // The mirror is horizontal only, so y must match exactly.
    EXPECT_EQ(a.y, b.y);
}

TEST_F(InteractionTest, PreviewIsPaintedOverTheDrawing)
{
    // The area is shown so that grab paints it as the screen would.
    m_area.show();
    const QImage plain = m_area.grab().toImage();
    m_interaction.FreiBemassungClick();
    const QPoint a = centre(1, 1);
    click(a);
    move(a + QPoint(60, -40));
    const QImage rubber = m_area.grab().toImage();
    // Pure red five pixels right of and below the pointer belongs to the cross of the preview.
    EXPECT_EQ(rubber.pixelColor(a + QPoint(60, -40) + QPoint(5, 5)), QColor(Qt::red)) << "the cross at the pointer";
    EXPECT_NE(plain, rubber);
    // The preview over the kept drawing is pixel for pixel a full redraw with it.
    m_area.setDrawingCached(false);
    EXPECT_EQ(m_area.grab().toImage(), rubber);
    // A change of the document under the preview is drawn.
    m_area.setDrawingCached(true);
    m_document.setMemo1(QStringLiteral("1500,1500,1,1500,1,1500,F;"));
    const QImage changed = m_area.grab().toImage();
    m_area.setDrawingCached(false);
    EXPECT_EQ(m_area.grab().toImage(), changed);
    EXPECT_NE(changed, rubber);
    m_document.setMemo1(QString::fromLatin1(kWindow));
    m_interaction.Fenstermodus1Click();
    // Leaving dimensioning drops the preview, so the image equals the one taken before it.
    EXPECT_EQ(m_area.grab().toImage(), plain) << "leaving the mode leaves the plain drawing";
    m_area.hide();
}

TEST_F(InteractionTest, DimensionLineModeStepsThroughTheRecords)
{
    m_document.setMemo3(QStringLiteral("M:0,0,100,0,50,0;\nM:0,0,0,100,0,50;\nM:10,10,200,10,-40,0;"));
    m_interaction.Masslinienmodus1Click();
    QList<int> selected;
    for (int i = 0; i < 4; ++i) {
        // In dimension-line mode each click steps the selection by one, wherever it lands, and
        // wraps from 3 back to 1.
        click(QPoint(5, 5));
        selected << m_document.SelectedDimLine();
    }
    EXPECT_EQ(selected, (QList<int> { 1, 2, 3, 1 }));
}

TEST_F(InteractionTest, DeletingNumberTwoOfThreeSelectsTheFormerThird)
{
    m_document.setMemo3(QStringLiteral("M:0,0,100,0,50,0;\nM:0,0,0,100,0,50;\nM:10,10,200,10,-40,0;"));
    m_interaction.Masslinienmodus1Click();
    click(QPoint(5, 5));
    click(QPoint(5, 5));
    m_interaction.Masslinielschen1Click();
    EXPECT_EQ(m_document.Memo3(), QStringLiteral("M:0,0,100,0,50,0;\nM:10,10,200,10,-40,0;"));
    // The selection stays at 2, which now names the former third record.
    EXPECT_EQ(m_document.SelectedDimLine(), 2);
    m_interaction.Masslinielschen1Click();
    m_interaction.Masslinielschen1Click();
    // The last record goes with the line break before it; past the end nothing goes.
    EXPECT_EQ(m_document.Memo3(), QStringLiteral("M:0,0,100,0,50,0;"));
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(InteractionTest, SymbolSizeStepsAndDeletion)
{
    struct Case {
        const char* list;
        bool grow;
        const char* after;
    };
    const Case cases[] = {
        { "B:Mark.bmp,0,0,1,0,5;", false, "B:Mark.bmp,0,0,1,0,5;" },
        { "B:Mark.bmp,0,0,10,0,5;", true, "B:Mark.bmp,0,0,11,0,5;" },
        { "B:Mark.bmp,0,0,2,1;", false, "B:Mark.bmp,0,0,1,1;" },
    };
    for (const Case& c : cases) {
        m_document.setMemo2(QString::fromUtf8(c.list));
        m_document.setSelectedSymbol(0);
        c.grow ? m_interaction.Symbolvergrern1Click() : m_interaction.Symbolverkleiner1Click();
        EXPECT_EQ(m_document.Memo2(), QString::fromUtf8(c.after)) << c.list;
    }
    m_document.setMemo2(QStringLiteral("B:a.bmp,0,0,10,1;\nB:b.bmp,0,0,10,1;\nB:c.bmp,0,0,10,1;"));
    m_document.setSelectedSymbol(1);
    m_interaction.Symbollschen1Click();
    EXPECT_EQ(m_document.Memo2(), QStringLiteral("B:a.bmp,0,0,10,1;\nB:c.bmp,0,0,10,1;"));
    // Deleting a symbol clears the selection to -1.
    EXPECT_EQ(m_document.SelectedSymbol(), -1);
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(InteractionTest, CommandsWithoutSelectionReportAndChangeNothing)
{
    m_document.setMemo2(QStringLiteral("B:Mark.bmp,0,0,10,1;"));
    m_document.setMemo3(QStringLiteral("M:0,0,100,0,50,0;"));
    struct Case {
        const char* name;
        std::function<void()> command;
        const char* message;
    };
    const Case cases[] = {
        { "delete symbol", [this] { m_interaction.Symbollschen1Click(); }, "Es wurde kein Symbol ausgewählt!" },
        { "grow", [this] { m_interaction.Symbolvergrern1Click(); }, "Kein Symbol ausgewählt!" },
        { "shrink", [this] { m_interaction.Symbolverkleiner1Click(); }, "Kein Symbol ausgewählt!" },
        { "delete dimension line", [this] { m_interaction.Masslinielschen1Click(); }, "Keine Maßlinie ausgewählt!" },
        { "lengths outside dimension-line mode",
            [this] {
                m_document.setSelectedDimLine(1);
                m_interaction.Mazahleneinstellen1Click();
            },
            "Keine Maßlinie ausgewählt!" },
        { "lengths of an empty list",
            [this] {
                m_document.setMemo3(QString());
                m_interaction.Masslinienmodus1Click();
                click(QPoint(5, 5));
                m_interaction.Mazahleneinstellen1Click();
                // Memo3 is restored so the shared checks below compare against the same text.
                m_document.setMemo3(QStringLiteral("M:0,0,100,0,50,0;"));
            },
            "Keine Maßlinie ausgewählt!" },
    };
    for (const Case& c : cases) {
        m_errors.clear();
        // Window mode is set again first. The dimension-line case shows that a number set outside
        // dimension-line mode is still refused.
        m_interaction.Fenstermodus1Click();
        c.command();
        // Each command reports exactly one message and leaves both lists as they were set at the
        // top.
        EXPECT_EQ(m_errors, QStringList { QString::fromUtf8(c.message) }) << c.name;
        EXPECT_EQ(m_document.Memo2(), QStringLiteral("B:Mark.bmp,0,0,10,1;")) << c.name;
        EXPECT_EQ(m_document.Memo3(), QStringLiteral("M:0,0,100,0,50,0;")) << c.name;
    }
}

TEST_F(InteractionTest, MalformedRecordsAreReportedByNumberAndLeftAlone)
{
    // The second record has "zz" where a number is expected.
    const QString symbols = QStringLiteral("B:Mark.bmp,0,0,10,1;\nB:Mark.bmp,0,zz,10,1;");
    m_document.setMemo2(symbols);
    m_document.setSelectedSymbol(1);
    m_interaction.Symbolvergrern1Click();
    m_interaction.Symbolverkleiner1Click();
    // Grow and shrink each report once, and the message names the record's position.
    ASSERT_EQ(m_errors.size(), 2);
    EXPECT_TRUE(m_errors[0].contains(QStringLiteral("Eintrag 2"))) << m_errors[0].toStdString();
    EXPECT_EQ(m_document.Memo2(), symbols);

    m_errors.clear();
    const QString lines = QStringLiteral("M:0,0,100,0,50,0;\nM:0,0,x,0,50,0;");
    m_document.setMemo3(lines);
    m_interaction.Masslinienmodus1Click();
    click(QPoint(5, 5));
    click(QPoint(5, 5));
    m_interaction.Mazahleneinstellen1Click();
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_TRUE(m_errors[0].contains(QStringLiteral("Eintrag 2"))) << m_errors[0].toStdString();
    EXPECT_EQ(m_document.Memo3(), lines);

    m_errors.clear();
    m_document.setMemo2(QStringLiteral("B:Mark.bmp,0,0,10,1;"));
    // Number 4 names no record in a one-record list.
    m_document.setSelectedSymbol(4);
    m_interaction.Symbolvergrern1Click();
    EXPECT_EQ(m_errors.size(), 1) << "a selection that names no record";
    EXPECT_EQ(m_document.Memo2(), QStringLiteral("B:Mark.bmp,0,0,10,1;"));
}

TEST_F(InteractionTest, LengthDialogOffersTheMeasuredLengths)
{
    m_document.setMemo3(QStringLiteral("M:100,100,400,100,50,0;"));
    m_interaction.Masslinienmodus1Click();
    click(QPoint(5, 5));
    struct Offer {
        int horizontal = 0;
        int vertical = 0;
        bool horizontalEnabled = false;
        bool verticalEnabled = true;
        bool found = false;
    } offer;
    // The dialog runs modally, so this zero-delay timer fires inside its event loop. It reads the
    // offered values and closes the dialog with result 1.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TMassDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        offer = { dialog->SpinEdit1->Value(), dialog->SpinEdit2->Value(), dialog->SpinEdit1->isEnabled(),
            dialog->SpinEdit2->isEnabled(), true };
        dialog->SpinEdit1->setValue(250);
        dialog->setModalResult(1);
    });
    m_interaction.Mazahleneinstellen1Click();
    ASSERT_TRUE(offer.found);
    EXPECT_EQ(offer.horizontal, 300);
    EXPECT_TRUE(offer.horizontalEnabled);
    EXPECT_EQ(offer.vertical, 1);
    EXPECT_FALSE(offer.verticalEnabled);
    // The horizontal line from x 100 to 400 was offered as 300. Setting 250 moves the second point
    // to 100 + 250 = 350.
    EXPECT_EQ(m_document.Memo3(), QStringLiteral("M:100,100,350,100,50,0;"));

    // Cancel changes nothing.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<TMassDialog*>(QApplication::activeModalWidget())) {
            dialog->SpinEdit1->setValue(10);
            dialog->setModalResult(2);
        }
    });
    m_interaction.Mazahleneinstellen1Click();
    EXPECT_EQ(m_document.Memo3(), QStringLiteral("M:100,100,350,100,50,0;"));
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(InteractionTest, DropSelectsTheFieldAndRunsAnEqualThumbnail)
{
    QImage thumbnail(30, 20, QImage::Format_ARGB32);
    thumbnail.fill(Qt::blue);
    QList<QImage> offered;
    // The hook receives each dropped picture and returns true only for one equal to the thumbnail,
    // so the blue drop matches and the green one does not.
    m_interaction.setDropPresetHook([&](const QImage& picture) {
        offered << picture;
        return picture == thumbnail;
    });
    struct Case {
        int row;
        int field;
        QColor colour;
    };
    for (const Case c : { Case { 1, 2, Qt::blue }, Case { 2, 1, Qt::green } }) {
        QImage picture(30, 20, QImage::Format_ARGB32);
        picture.fill(c.colour);
        std::unique_ptr<QMimeData> data(BitmapMimeData(picture));
        QDragEnterEvent enter(centre(c.row, c.field), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_area, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(centre(c.row, c.field)), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_area, &drop);
        EXPECT_TRUE(drop.isAccepted());
        // Each drop selects the field under the drop point, and the picture is offered to the hook
        // either way.
        EXPECT_EQ(m_document.SelectedRow(), c.row);
        EXPECT_EQ(m_document.SelectedField(), c.field);
        ASSERT_FALSE(offered.isEmpty());
        EXPECT_EQ(offered.constLast().pixelColor(0, 0), c.colour);
    }
    EXPECT_EQ(offered.size(), 2);

    // Data without a picture is refused on entry.
    QMimeData text;
    text.setText(QStringLiteral("B:x"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // The event starts ignored, so acceptance can only come from the area.
    enter.ignore();
    QApplication::sendEvent(&m_area, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

} // namespace
