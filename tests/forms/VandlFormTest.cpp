/*
 * Tests the form and dialog base classes: modal results from buttons, keys and the close box,
 * Enter and Escape in a real dialog, key preview, fitting to the screen, theming on the first
 * show, the bottom panel's layout, and contrast under a dark desktop palette. PlainDialog is a
 * modal dialog with only its bottom panel. Each test builds its widgets and drives them through
 * QTest or through OnModal, whose callback the tests expect to receive the modal widget while
 * ShowModal or EditBarWidths is waiting. The tests then check results, sizes and palettes.
 */
#include "FormsTest.h"

#include "VandlForm.h"
#include "dialogs/HStrecker.h"
#include "dialogs/SprossenBreite.h"
#include "SpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace fenster {
namespace {

using VandlFormTest = FormsTest;

// A dialog with nothing but the bottom panel, the way tests need it.
class PlainDialog : public TVANDLFORMMODAL {
public:
    // The default design of 394x272 is below the 400x300 that FormsAreFittedToTheScreen expects,
    // so that test also checks that a small design is enlarged.
    explicit PlainDialog(QSize design = QSize(394, 272))
    {
        setWindowTitle(QStringLiteral("Probe"));
        // The design size is set before FormCreate, because the screen-fitting test reads the
        // fitted size straight after construction.
        setDesignSize(design);
        FormCreate();
    }
};

TEST_F(VandlFormTest, ModalResultsFollowButtonsKeysAndCloseBox)
{
    // act drives the running dialog; result is what both ShowModal and ModalResult must give
    // afterwards.
    struct Case {
        const char* name;
        std::function<void(TVANDLFORMMODAL*)> act;
        int result;
    };
    // OK by button or by Alt+O gives 1, every way of cancelling gives 2, and a result set by code
    // comes back unchanged, for example 7.
    const Case cases[] = {
        {"OK button", [](TVANDLFORMMODAL* d) { QTest::mouseClick(d->ASButtonOK, Qt::LeftButton); }, 1},
        {"Abbruch button", [](TVANDLFORMMODAL* d) { QTest::mouseClick(d->ASBCancel, Qt::LeftButton); }, 2},
        {"Escape", [](TVANDLFORMMODAL* d) { PressKey(d, Qt::Key_Escape); }, 2},
        {"Escape sent to the dialog itself", [](TVANDLFORMMODAL* d) { QTest::keyClick(d, Qt::Key_Escape); }, 2},
        {"close box", [](TVANDLFORMMODAL* d) { d->close(); }, 2},
        {"OK accelerator", [](TVANDLFORMMODAL* d) { QTest::keyClick(d->windowHandle(), Qt::Key_O, Qt::AltModifier); }, 1},
        {"modal result set by code", [](TVANDLFORMMODAL* d) { d->setModalResult(7); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh dialog, so a result left by one case cannot carry into the next.
        PlainDialog dialog;
        OnModal([&](QWidget*) { c.act(&dialog); });
        EXPECT_EQ(dialog.ShowModal(), c.result);
        // The result stays readable after ShowModal has returned, and the dialog is hidden by
        // then.
        EXPECT_EQ(dialog.ModalResult(), c.result);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(VandlFormTest, DisabledOkNeverGivesOne)
{
    PlainDialog dialog;
    dialog.ASButtonOK->setEnabled(false);
    bool stayedOpen = false;
    OnModal([&](QWidget*) {
        // With OK disabled, the click, the direct handler call, accept() and Alt+O must all leave
        // the dialog open with result 0.
        QTest::mouseClick(dialog.ASButtonOK, Qt::LeftButton);
        dialog.LMDButtonOKClick();
        dialog.accept();
        QTest::keyClick(dialog.windowHandle(), Qt::Key_O, Qt::AltModifier);
        // This is checked inside the callback because the Escape below closes the dialog, which
        // makes ShowModal return 2.
        stayedOpen = dialog.isVisible() && dialog.ModalResult() == 0;
        PressKey(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.ShowModal(), 2);
    EXPECT_TRUE(stayedOpen);
}

// Enter confirms a dialog from any of its controls, as its default button
// OK does, with the value just typed; on a focused Abbruch it cancels.
TEST_F(VandlFormTest, EnterConfirmsADialogAndEscapeCancelsIt)
{
    // focusCancel moves the focus to Abbruch before the key; confirmed means EditBarWidths returns
    // true and stores the typed width.
    struct Case {
        const char* name;
        Qt::Key key;
        bool focusCancel;
        bool confirmed;
    };
    const Case cases[] = {
        { "Return in a spin edit", Qt::Key_Return, false, true },
        { "Enter of the keypad", Qt::Key_Enter, false, true },
        { "Return on Abbruch", Qt::Key_Return, true, false },
        { "Escape", Qt::Key_Escape, false, false },
    };
    for (const Case& c : cases) {
        // With the start values 10, 20 and 30, a cancelled dialog shows as barWidth still being
        // 10.
        int barWidth = 10;
        int sprossen = 20;
        int sprossenV = 30;
        bool okIsDefault = false;
        OnModal([&](QWidget* modal) {
            auto* dialog = static_cast<TForm_SprossenBreite*>(modal);
            okIsDefault = dialog->ASButtonOK->isDefault() && !dialog->ASBCancel->isDefault();
            dialog->SpinEditRahmenBreite->setFocus();
            // 99 is typed just before the key, so confirming must take the value in the spin edit
            // at that moment: barWidth goes from 10 to 99.
            dialog->SpinEditRahmenBreite->setValue(99);
            if (c.focusCancel)
                dialog->ASBCancel->setFocus();
            PressKey(dialog, c.key);
            // A dialog that stayed open is closed so that the case ends.
            if (dialog->isVisible())
                dialog->reject();
        });
        EXPECT_EQ(EditBarWidths(nullptr, barWidth, sprossen, sprossenV), c.confirmed) << c.name;
        EXPECT_EQ(barWidth, c.confirmed ? 99 : 10) << c.name;
        EXPECT_TRUE(okIsDefault) << c.name;
    }
}

// Key preview: the form's handlers see keys before the focused control and
// can consume them.
class PreviewForm : public TVANDLFORM {
public:
    PreviewForm()
    {
        // The edit is laid out before FormCreate so that it can take the focus for the typed keys.
        edit = new QLineEdit(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        FormCreate();
    }
    QLineEdit* edit;
    QList<int> keysDown;
    QString characters;

protected:
    // Records every key code before the edit sees it; setting the key to 0 consumes F5.
    void FormKeyDown(int& key, Qt::KeyboardModifiers) override
    {
        keysDown << key;
        if (key == Qt::Key_F5)
            key = 0;
    }
    // Records every character; a null QChar keeps 'x' out of the edit.
    void FormKeyPress(QChar& key) override
    {
        characters += key;
        if (key == QLatin1Char('x'))
            key = QChar();
    }
};

TEST_F(VandlFormTest, KeyPreviewSeesKeysFirstAndOnce)
{
    PreviewForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.edit->setFocus();
    for (char c : {'a', 'x', 'b'})
        QTest::keyClick(form.windowHandle(), c);
    QTest::keyClick(form.windowHandle(), Qt::Key_F5);
    // Trace: a, x and b reach FormKeyPress, so characters is "axb", but x is consumed, so the edit
    // holds "ab". keysDown lists each of the four keys exactly once, which rules out a second
    // delivery.
    EXPECT_EQ(form.edit->text(), QStringLiteral("ab"));
    EXPECT_EQ(form.characters, QStringLiteral("axb"));
    EXPECT_EQ(form.keysDown, (QList<int>{Qt::Key_A, Qt::Key_X, Qt::Key_B, Qt::Key_F5}));
}

TEST_F(VandlFormTest, FormsAreFittedToTheScreen)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // A design three times the available screen must end up with both its size and its minimum no
    // larger than the screen.
    PlainDialog dialog(screen * 3);
    EXPECT_LE(dialog.width(), screen.width());
    EXPECT_LE(dialog.height(), screen.height());
    EXPECT_LE(dialog.minimumWidth(), screen.width());
    EXPECT_LE(dialog.minimumHeight(), screen.height());

    TVANDLFORM form;
    // A plain form whose minimum is twice the screen and whose size is three times it before
    // FormCreate must come out exactly screen-sized in both.
    form.setMinimumSize(screen * 2);
    form.resize(screen * 3);
    form.FormCreate();
    EXPECT_EQ(form.minimumSize(), screen);
    EXPECT_EQ(form.size(), screen);

    PlainDialog small;
    EXPECT_GE(small.width(), 400);
    EXPECT_GE(small.height(), 300);
}

TEST_F(VandlFormTest, ThemeIsAppliedOnTheFirstShowOnly)
{
    THStrecker dialog(1200, 800);
    // Before the first show the dialog keeps its design palette and Label1 keeps Arial.
    EXPECT_NE(dialog.palette().color(QPalette::Window), ThemeColour);
    EXPECT_EQ(dialog.Label1->font().family(), QStringLiteral("Arial"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), ThemeColour);
    EXPECT_EQ(dialog.font().family(), QStringLiteral("Tahoma"));
    // Labels take the name, never the size or weight.
    EXPECT_EQ(dialog.Label1->font().family(), QStringLiteral("Tahoma"));
    // Labels take Tahoma but keep their design pixel size of 12, and Label2 keeps bold at 17.
    EXPECT_EQ(dialog.Label1->font().pixelSize(), 12);
    EXPECT_EQ(dialog.Label2->font().bold(), true);
    EXPECT_EQ(dialog.Label2->font().pixelSize(), 17);
    // Edit fields keep their design font.
    EXPECT_EQ(dialog.Edit2->font().family(), QStringLiteral("Arial"));

    // A font set after the first show must survive hiding and showing again, which shows that the
    // theme is not applied a second time.
    dialog.Label1->setFont(QFont(QStringLiteral("Arial")));
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.Label1->font().family(), QStringLiteral("Arial"));
}

// The main window keeps its design look by replacing the show handler.
class MainLikeForm : public TVANDLFORM {
public:
    MainLikeForm()
    {
        label = new QLabel(QStringLiteral("Teilhöhe"), this);
        label->setFont(QFont(QStringLiteral("Arial")));
        FormCreate();
    }
    QLabel* label;

protected:
    // An empty FormShow replaces the handler that applies the theme, so the label keeps Arial.
    void FormShow() override { }
};

TEST_F(VandlFormTest, FormWithItsOwnShowHandlerIsNotThemed)
{
    MainLikeForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.label->font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(form.firstShow());
}

TEST_F(VandlFormTest, MemosTakeTheThemeOnlyWhenReadOnlyWithTagOne)
{
    struct Case {
        bool readOnly;
        int tag;
        QColor base;
    };
    // Only a memo that is read-only with tag 1 gets ThemeColour as its base; every other
    // combination is reset to white.
    const Case cases[] = {
        {true, 1, ThemeColour},
        {true, 0, Qt::white},
        {false, 1, Qt::white},
        {false, 0, Qt::white},
    };
    for (const Case& c : cases) {
        QWidget form;
        auto* panel = new QFrame(&form);
        auto* memo = new QPlainTextEdit(panel);
        memo->setReadOnly(c.readOnly);
        memo->setProperty("tag", c.tag);
        QPalette palette = memo->palette();
        // Green is set first, so a white base can only have come from ApplyFormTheme.
        palette.setColor(QPalette::Base, Qt::green);
        memo->setPalette(palette);
        ApplyFormTheme(&form, ThemeColour, Qt::black);
        EXPECT_EQ(memo->palette().color(QPalette::Base), c.base) << c.readOnly << " " << c.tag;
        // The panel holding the memo always takes the theme colour, whatever the memo's case.
        EXPECT_EQ(panel->palette().color(QPalette::Window), ThemeColour);
    }
}

TEST_F(VandlFormTest, ButtonsSitRightWithAbbruchAtTheEdge)
{
    PlainDialog dialog;
    // The layout is checked only after the dialog is exposed, since the positions are read from
    // the shown widgets.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.PanelBottom->height(), 66);
    EXPECT_LT(dialog.ASButtonOK->x(), dialog.ASBCancel->x());
    // Abbruch's right edge must sit exactly 10 pixels from the right edge of the 66-pixel-high
    // bottom panel, with OK to its left.
    EXPECT_EQ(dialog.PanelBottom->width() - (dialog.ASBCancel->x() + dialog.ASBCancel->width()), 10);
    EXPECT_GE(dialog.ASButtonOK->width(), 100);
    EXPECT_GE(dialog.ASButtonOK->height(), 56);
    EXPECT_EQ(dialog.ASButtonOK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog.ASBCancel->text(), QStringLiteral("&Abbruch"));
    EXPECT_FALSE(dialog.ASButtonOK->icon().isNull());
    EXPECT_FALSE(dialog.ASBCancel->icon().isNull());
    dialog.close();
}

} // namespace
} // namespace fenster

namespace fenster {
namespace {

// Under a dark desktop palette every text on the design's colours stays
// readable: at least 4.5:1, as readability guidelines ask of text.
TEST_F(VandlFormTest, TextsStayReadableUnderADarkDesktopPalette)
{
    // ContrastRatio runs from 1 for equal colours to 21 for black on white.
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(SkyBlue, SkyBlue), 1.0, 1e-9);

    // The desktop palette is saved here and restored at the end, so later tests see it unchanged.
    const QPalette desktop = QApplication::palette();
    QPalette dark;
    for (const auto& [role, colour] : { std::pair { QPalette::Window, QColor(32, 32, 32) },
             std::pair { QPalette::WindowText, QColor(Qt::white) }, std::pair { QPalette::Base, QColor(20, 20, 20) },
             std::pair { QPalette::Text, QColor(Qt::white) }, std::pair { QPalette::Button, QColor(48, 48, 48) },
             std::pair { QPalette::ButtonText, QColor(Qt::white) } })
        dark.setColor(role, colour);
    QApplication::setPalette(dark);
    {
        // The form lives in this block so that it is destroyed before the desktop palette is
        // restored.
        PlainDialog form;
        auto* label = new QLabel(QStringLiteral("Anzahl Höhen"), form.ClientArea());
        auto* check = new QCheckBox(QStringLiteral("Kippbar"), form.ClientArea());
        auto* spin = new TSpinEdit(form.ClientArea());
        auto* line = new QLineEdit(QStringLiteral("1000"), form.ClientArea());
        struct Case {
            const char* name;
            QWidget* widget;
            QPalette::ColorRole text;
            QPalette::ColorRole background;
        };
        const Case cases[] = {
            { "the form", &form, QPalette::WindowText, QPalette::Window },
            { "a label", label, QPalette::WindowText, QPalette::Window },
            { "a check box", check, QPalette::WindowText, QPalette::Window },
            { "a spin edit", spin, QPalette::Text, QPalette::Base },
            { "an edit", line, QPalette::Text, QPalette::Base },
            { "a button", line, QPalette::ButtonText, QPalette::Button },
        };
        for (const Case& c : cases) {
            const QPalette palette = c.widget->palette();
            // Each pair of text and background colour must reach a ratio of at least 4.5.
            EXPECT_GE(ContrastRatio(palette.color(c.text), palette.color(c.background)), 4.5) << c.name;
        }
        // The dark desktop palette must not replace the design's window colour.
        EXPECT_EQ(form.palette().color(QPalette::Window), SkyBlue) << "the design's colour stays";
    }
    QApplication::setPalette(desktop);
}

} // namespace
} // namespace fenster
