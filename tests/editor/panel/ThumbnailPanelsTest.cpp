/*
 * Tests ThumbnailPanels, which draws eleven preset pictures into a windows frame and a doors
 * frame, seven into the first and four into the second by the child counts checked here. The
 * fixture owns a host widget holding both frames and the panels object that fills them. Tests
 * either build without showing anything or call buildShown, which shows the host so mouse events
 * arrive. Clicks and double clicks are checked against the presetChosen signal, which can drive a
 * PresetCommands edit of an EditorDocument. presetForPicture is checked to map an exact bitmap
 * back to its preset.
 */
#include "ThumbnailPanels.h"

#include "EditorDocument.h"
#include "EditorTestApp.h"
#include "Engine.h"
#include "PresetCommands.h"
#include "VandlBasicImage.h"

#include <QFrame>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace fenster;

namespace {

class ThumbnailPanelsTest : public ::testing::Test {
protected:
    // The suite hook runs before the first fixture object is built, so the Qt application exists
    // before any of the fixture's widgets.
    static void SetUpTestSuite() { EnsureEditorTestApplication(); }

    // Settings() is shared global state; resetting it keeps a value set by one test, such as
    // Rahmen, out of the pictures drawn by the next.
    void SetUp() override { Settings() = DrawingSettings {}; }

    // Builds the panels in a host widget that is shown, so that mouse
    // events reach the thumbnails.
    void buildShown(int panelHeight)
    {
        // The host is two panel widths wide so both frames fit side by side, with the doors frame
        // starting one panel width to the right.
        m_host.resize(2 * kThumbnailPanelWidth, panelHeight);
        m_windows.setGeometry(0, 0, 90, panelHeight);
        m_doors.setGeometry(kThumbnailPanelWidth, 0, 90, panelHeight);
        // The panels are built while the frames still have their first small size; the resize to
        // the full height comes later, and the height test measures that.
        m_panels.build(QFont(QStringLiteral("Arial"), 8));
        m_host.show();
        // A fatal assertion in this void helper only returns from the helper, so the calling test
        // goes on even if the host was never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
        // The panels are made visible before the final resize, so the resize events reach visible
        // frames and the thumbnails are laid out for the given height.
        m_panels.setPanelsVisible(true);
        m_windows.resize(kThumbnailPanelWidth, panelHeight);
        m_doors.resize(kThumbnailPanelWidth, panelHeight);
        // Runs the posted resize and layout events before the test reads any geometry.
        QApplication::processEvents();
    }

    // Thumbnails are indexed in table order, so entry i of Thumbnails() describes image i.
    TVandlBasicImage* thumbnail(std::size_t index) const { return m_panels.thumbnails().at(index); }

    // Declaration order matters: the frames are children of m_host and m_panels keeps both, so it
    // is constructed last and destroyed first.
    QWidget m_host;
    QFrame m_windows { &m_host };
    QFrame m_doors { &m_host };
    ThumbnailPanels m_panels { m_windows, m_doors };
};

// A column of the bitmap holds only white pixels.
bool WhiteColumn(const QImage& bitmap, int x)
{
    // Masks off the alpha byte so only the colour counts; a bitmap with no rows gives true.
    for (int y = 0; y < bitmap.height(); ++y)
        if ((bitmap.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
            return false;
    return true;
}

// True when some pixel is darker than kThumbnailCropThreshold, which shows the crop kept part of
// the drawing and not only white margin; an empty bitmap gives false.
bool HasDarkPixel(const QImage& bitmap)
{
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (Intensity(bitmap.pixel(x, y)) < kThumbnailCropThreshold)
                return true;
    return false;
}

TEST_F(ThumbnailPanelsTest, DrawsElevenCroppedPicturesWithTheEngineRestored)
{
    // Non-default values go in before the build so the checks after it show that build puts back
    // whatever it changes in Settings and Engine while drawing.
    Settings().Rahmen = 5;
    Engine().HighlightSelection = true;
    m_panels.build(QFont(QStringLiteral("Arial"), 8));

    ASSERT_EQ(m_panels.thumbnails().size(), 11u);
    EXPECT_EQ(Settings().Rahmen, 5);
    EXPECT_TRUE(Engine().HighlightSelection);
    // The frames were never sized in this test, so build itself sets their width.
    EXPECT_EQ(m_windows.width(), kThumbnailPanelWidth);
    EXPECT_EQ(m_doors.width(), kThumbnailPanelWidth);
    const auto table = Thumbnails();
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].description);
        const ThumbnailPanelLayout& layout = Layout(table[i].panel);
        TVandlBasicImage* image = thumbnail(i);
        // Each image's parent must be the frame its table entry names.
        EXPECT_EQ(image->parentWidget(), table[i].panel == ThumbnailPanel::Windows ? &m_windows : &m_doors);
        EXPECT_EQ(image->accessibleName(), QString::fromUtf8(Preset(table[i].preset).caption));
        EXPECT_EQ(image->height(), layout.controlHeight);
        // Cropped to the drawing: smaller than the bitmap drawn into, with
        // the crop margin white on both sides and the drawing inside.
        const QImage& bitmap = image->bitmap();
        // Both sides must end below layout.bitmapSide, the size drawn into, yet stay above 20
        // pixels, so the crop removed margin without cutting the drawing away.
        EXPECT_LT(bitmap.width(), layout.bitmapSide);
        EXPECT_LT(bitmap.height(), layout.bitmapSide);
        EXPECT_GT(bitmap.width(), 20);
        EXPECT_GT(bitmap.height(), 20);
        EXPECT_TRUE(WhiteColumn(bitmap, 0));
        EXPECT_TRUE(WhiteColumn(bitmap, bitmap.width() - 1));
        EXPECT_TRUE(HasDarkPixel(bitmap));
    }
    // A door thumbnail is a taller window than a window thumbnail.
    EXPECT_GT(thumbnail(7)->bitmap().height(), thumbnail(1)->bitmap().height());

    // A second build draws nothing more.
    m_panels.build(QFont(QStringLiteral("Arial"), 8));
    // Rebuilding must not add widgets: the table still has eleven entries and the frames keep
    // seven and four image children.
    EXPECT_EQ(m_panels.thumbnails().size(), 11u);
    EXPECT_EQ(m_windows.findChildren<TVandlBasicImage*>().size(), 7);
    EXPECT_EQ(m_doors.findChildren<TVandlBasicImage*>().size(), 4);
}

TEST_F(ThumbnailPanelsTest, ThumbnailsFollowThePanelHeight)
{
    // At a panel height of 800 the seven window thumbnails stay 100 pixels high, while the door
    // thumbnails follow the panel height.
    buildShown(800);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(thumbnail(i)->height(), 100) << i;
    for (std::size_t i = 7; i < 11; ++i)
        EXPECT_EQ(thumbnail(i)->height(), 192) << i; // (800 - 30) div 4
    // Stacked from the top in table order.
    for (std::size_t i = 1; i < 7; ++i)
        EXPECT_GT(thumbnail(i)->y(), thumbnail(i - 1)->y()) << i;

    // Hiding goes through the panels object and must hide both frames.
    m_panels.setPanelsVisible(false);
    EXPECT_FALSE(m_windows.isVisible());
    EXPECT_FALSE(m_doors.isVisible());
}

TEST_F(ThumbnailPanelsTest, ClickAndDoubleClickChooseTheirPresets)
{
    buildShown(700);
    QSignalSpy chosen(&m_panels, &ThumbnailPanels::presetChosen);
    struct Case {
        std::size_t index;
        bool doubleClick;
        std::optional<PresetId> expected;
    };
    const Case cases[] = {
        { 0, false, PresetId::Festverglast },
        { 2, false, PresetId::LinksDrehfluegel },
        { 5, false, PresetId::RechtsDrehKippfluegel },
        { 6, false, std::nullopt }, // the empty field wants a double click
        { 6, true, PresetId::LeerfeldWand },
        { 7, false, PresetId::TuerLinks },
        { 10, false, PresetId::TuerDrehkippRechts },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The spy is cleared per case so count() and last() see only this case's emissions.
        chosen.clear();
        TVandlBasicImage* image = thumbnail(c.index);
        const QPoint centre = image->rect().center();
        // A double click is sent the way a real one arrives, press and release before the
        // double-click event, and only the last emission is checked.
        if (c.doubleClick) {
            QTest::mousePress(image, Qt::LeftButton, {}, centre);
            QTest::mouseRelease(image, Qt::LeftButton, {}, centre);
            QTest::mouseDClick(image, Qt::LeftButton, {}, centre);
        } else {
            QTest::mouseClick(image, Qt::LeftButton, {}, centre);
        }
        // A single click on the empty field must emit nothing.
        if (!c.expected) {
            EXPECT_EQ(chosen.count(), 0);
            continue;
        }
        // Stops at the first case that emitted nothing, since last() on an empty spy is not
        // allowed.
        ASSERT_GE(chosen.count(), 1);
        EXPECT_EQ(chosen.last().at(0).value<PresetId>(), *c.expected);
    }
}

TEST_F(ThumbnailPanelsTest, ClickRunsItsPresetOnTheSelectedField)
{
    buildShown(700);
    EditorDocument document;
    document.setMemo1(QStringLiteral("1000,1000,1,1000,2,500,F;500,F;"));
    // The memo text must evaluate without Auswerten1Click returning true before a selection can be
    // made in it.
    ASSERT_FALSE(document.Auswerten1Click());
    document.setSelection(1, 2);
    PresetCommands presets(document);
    // The test wires the signal to PresetCommands itself: the panels only report the preset, and
    // the command object edits the document.
    QObject::connect(&m_panels, &ThumbnailPanels::presetChosen, &presets, [&](PresetId p) { presets.run(p); });

    QTest::mouseClick(thumbnail(3), Qt::LeftButton, {}, thumbnail(3)->rect().center()); // "Rechts Drehflügel"
    // Only the text after the first semicolon changes, so the click edited one field of the memo
    // and left the other as it was.
    EXPECT_EQ(document.Memo1(), QStringLiteral("1000,1000,1,1000,2,500,F;500,R,F,G;"));
}

TEST_F(ThumbnailPanelsTest, PresetForPictureFindsTheFirstIdenticalThumbnail)
{
    m_panels.build(QFont(QStringLiteral("Arial"), 8));
    const QImage sash = thumbnail(1)->bitmap();
    // changed is a copy that differs from the fifth thumbnail in exactly one pixel.
    QImage changed = thumbnail(4)->bitmap();
    changed.setPixel(changed.width() / 2, changed.height() / 2, qRgb(1, 2, 3));
    // Converting to RGB32 drops the alpha channel, and the case below still expects a match, so
    // the comparison must not depend on the image format.
    const QImage opaque = thumbnail(8)->bitmap().convertToFormat(QImage::Format_RGB32);
    struct Case {
        const char* name;
        QImage picture;
        std::optional<PresetId> expected;
    };
    const Case cases[] = {
        { "fixed pane", thumbnail(0)->bitmap(), PresetId::Festverglast },
        // The seventh draws the same sash as the second: the second wins.
        { "sash", sash, PresetId::Festverglast },
        { "right tilt-turn", thumbnail(5)->bitmap(), PresetId::RechtsDrehKippfluegel },
        { "door right", thumbnail(8)->bitmap(), PresetId::TuerRechts },
        { "door as RGB32", opaque, PresetId::TuerRechts },
        { "one pixel off", changed, std::nullopt },
        { "other size", sash.copy(0, 0, sash.width() - 1, sash.height()), std::nullopt },
        { "null", QImage(), std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each picture is compared in full; a different size, a single changed pixel or a null
        // image gives nullopt.
        EXPECT_EQ(m_panels.presetForPicture(c.picture), c.expected);
    }
}

// No fixture and no build: with no thumbnails to compare, even a valid picture matches nothing.
TEST(ThumbnailPanelsEmpty, NothingMatchesBeforeTheBuild)
{
    // Needed here because this test does not use the fixture's suite hook.
    EnsureEditorTestApplication();
    QFrame windows;
    QFrame doors;
    ThumbnailPanels panels(windows, doors);
    EXPECT_FALSE(panels.built());
    EXPECT_EQ(panels.presetForPicture(QImage(10, 10, QImage::Format_ARGB32)), std::nullopt);
}

} // namespace
