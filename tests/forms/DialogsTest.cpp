/*
 * Tests the modal dialogs of the window catalogue by driving each one through OnModal, whose
 * callback receives the dialog that the following Edit… call opens. The callback reads what the
 * dialog first shows, acts on it with mouse, keys or setValue, and closes it. The test then
 * compares the call's result and the variables passed by reference with the case's expected
 * values. A few helper functions press OK or Abbruch, type into a spin edit, turn the wheel, and
 * read the Tab order, so each case is a short table row rather than its own test.
 */
#include "FormsTest.h"

#include "Dialogs.h"
#include "SpinEdit.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

#include <memory>
#include <vector>

namespace fenster {
namespace {

using DialogsTest = FormsTest;

void clickOk(QWidget* modal)
{
    // Each catalogue dialog derives from TVANDLFORMMODAL, which holds the OK and Abbruch buttons,
    // so one cast serves all of them; a real mouse click also exercises the button's enabled
    // state.
    QTest::mouseClick(static_cast<TVANDLFORMMODAL*>(modal)->ASButtonOK, Qt::LeftButton);
}

void clickCancel(QWidget* modal)
{
    QTest::mouseClick(static_cast<TVANDLFORMMODAL*>(modal)->ASBCancel, Qt::LeftButton);
}

// Replaces the text of a spin edit as typed by the user.
void typeInto(TSpinEdit* spin, const QString& text)
{
    // The spin edit's text lives in its inner QLineEdit, and keystrokes must reach that edit to
    // pass the spin box's validation as a user's would.
    auto* edit = spin->findChild<QLineEdit*>();
    // ASSERT_NE in a void helper only returns from the helper, so the calling test goes on and
    // fails on its own expectations.
    ASSERT_NE(edit, nullptr);
    // Selecting and deleting first makes the typed text replace the old value instead of being
    // inserted into it; with an empty text this leaves the field cleared.
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
}

// The controls of list in the order the Tab key visits them.
QList<QWidget*> tabSequence(QWidget* dialog, const QList<QWidget*>& controls)
{
    QList<QWidget*> order;
    QWidget* widget = dialog;
    do {
        // The focus chain is a cycle through the dialog, so walking until the dialog comes back
        // visits each child once; controls not in the list, such as labels or inner edits, are
        // skipped.
        widget = widget->nextInFocusChain();
        if (controls.contains(widget) && !order.contains(widget))
            order << widget;
    } while (widget != dialog);
    return order;
}

// One notch of the wheel over a spin edit, as the pointer delivers it.
void turnWheel(TSpinEdit* spin, int notches)
{
    // The event is aimed at the middle of the spin edit, in both local and global coordinates, as
    // a real pointer resting over it would report.
    const QPointF at(spin->width() / 2.0, spin->height() / 2.0);
    // An angle delta of 120 is one standard wheel notch, so notches of -3 give three steps down;
    // the pixel delta stays empty as for a notched mouse wheel.
    QWheelEvent wheel(at, spin->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    // sendEvent delivers the event at once and directly to the spin edit, without moving keyboard
    // focus, so the test can check whether the wheel alone changes the value.
    QApplication::sendEvent(spin, &wheel);
}

// What a screen reader says for each control the keyboard reaches: every
// dialog of the catalogue names all of them, from their labels.
TEST_F(DialogsTest, EveryFocusableControlOfEveryDialogIsNamed)
{
    std::vector<std::unique_ptr<TVANDLFORMMODAL>> dialogs;
    dialogs.push_back(std::make_unique<TForm_SprossenBreite>());
    dialogs.push_back(std::make_unique<TMassDialog>());
    dialogs.push_back(std::make_unique<TFORM_SegmentbogenFensteranlage>());
    dialogs.push_back(std::make_unique<TForm_FensterEinstellungen>());
    dialogs.push_back(std::make_unique<THStrecker>(500, 1000));
    dialogs.push_back(std::make_unique<TForm_ExportBlatt>());
    for (const auto& dialog : dialogs) {
        int focusable = 0;
        for (QWidget* control : dialog->findChildren<QWidget*>()) {
            // Only controls the keyboard can reach are checked: those without a focus policy, or
            // hidden within the dialog, are never read out.
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(dialog.get()))
                continue;
            // The edit inside a spin box or combo box is spoken as its box.
            if (qobject_cast<QLineEdit*>(control) && qobject_cast<QAbstractSpinBox*>(control->parentWidget()))
                continue;
            // The count guards against a dialog whose controls were all skipped, which would
            // otherwise pass without checking anything.
            ++focusable;
            QString name = control->accessibleName();
            // An empty accessible name falls back to what the accessibility interface derives,
            // which for most controls comes from the label's buddy or the control's own text.
            if (name.isEmpty())
                if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control))
                    name = face->text(QAccessible::Name);
            // A combo box says its value as its name on some desktops; it needs its own.
            if (qobject_cast<QComboBox*>(control))
                name = control->accessibleName();
            // The dialog and control object names in the message show which control lacks a name.
            EXPECT_FALSE(name.trimmed().isEmpty())
                << dialog->objectName().toStdString() << ": " << control->objectName().toStdString();
        }
        // Every dialog has at least its OK and Abbruch buttons, so fewer than two means the search
        // found nothing.
        EXPECT_GE(focusable, 2) << dialog->objectName().toStdString();
    }
    // The casts depend on the order of push_back above: index 0 is the bar width dialog and index
    // 1 the dimension dialog.
    auto* bars = static_cast<TForm_SprossenBreite*>(dialogs[0].get());
    EXPECT_EQ(bars->SpinEditRahmenBreite->accessibleName(), QStringLiteral("Rahmen Breite [mm]"));
    auto* lengths = static_cast<TMassDialog*>(dialogs[1].get());
    EXPECT_EQ(lengths->SpinEdit1->accessibleName(), QString::fromUtf8("Horizontale Bemaßung"));
}

TEST_F(DialogsTest, TheWheelChangesASpinEditOnlyWhileItHasTheKeyboard)
{
    QWidget window;
    auto* spin = new TSpinEdit(&window);
    spin->setRange(1, 10);
    spin->setValue(5);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }));

    // The spin edit does not have focus, so both turns must leave it at 5 and must not pull focus
    // away from the line edit.
    turnWheel(spin, 1);
    turnWheel(spin, -3);
    EXPECT_EQ(spin->value(), 5);
    EXPECT_TRUE(other->hasFocus()) << "the wheel took the keyboard";

    spin->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return spin->hasFocus(); }));
    turnWheel(spin, 1);
    // Once focused, one notch up moves 5 to 6; StrongFocus takes focus by Tab and click but not by
    // the wheel.
    EXPECT_EQ(spin->value(), 6);
    EXPECT_EQ(spin->focusPolicy(), Qt::StrongFocus);
}

TEST_F(DialogsTest, BarWidthsAreWrittenBackOnlyOnOk)
{
    struct Case {
        const char* name;
        std::function<void(TForm_SprossenBreite*)> act;
        bool ok;
        int rahmen, sprossen, sprossenV;
    };
    // Each case starts from 10, 20 and 30. The first case shows clamping: 5000 is set into a field
    // whose range ends at 1000, so 1000 is written back.
    const Case cases[] = {
        {"OK with new values",
            [](TForm_SprossenBreite* d) {
                d->SpinEditRahmenBreite->setValue(70);
                typeInto(d->SpinSprossenBreiteHorizontal, QStringLiteral("45"));
                d->SpinSprossenBreiteVertikal->setValue(5000); // beyond 1000
                clickOk(d);
            },
            true, 70, 45, 1000},
        {"OK unchanged", [](TForm_SprossenBreite* d) { clickOk(d); }, true, 10, 20, 30},
        {"cleared field reads as its lower bound",
            [](TForm_SprossenBreite* d) {
                // Clearing the horizontal field and confirming with Alt+O, the OK accelerator sent
                // to the window, writes back 1, the field's minimum.
                typeInto(d->SpinSprossenBreiteHorizontal, QString());
                QTest::keyClick(d->windowHandle(), Qt::Key_O, Qt::AltModifier);
            },
            true, 10, 1, 30},
        {"Abbruch after changes",
            [](TForm_SprossenBreite* d) {
                d->SpinEditRahmenBreite->setValue(70);
                clickCancel(d);
            },
            false, 10, 20, 30},
        {"Escape after changes",
            [](TForm_SprossenBreite* d) {
                d->SpinSprossenBreiteVertikal->setValue(3);
                PressKey(d, Qt::Key_Escape);
            },
            false, 10, 20, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The values are reset for every case, so a case that ends with Abbruch or Escape must
        // leave exactly these three numbers.
        int rahmen = 10, sprossen = 20, sprossenV = 30;
        QStringList shown;
        OnModal([&](QWidget* modal) {
            auto* d = static_cast<TForm_SprossenBreite*>(modal);
            // Captured before the case acts, so every case checks that the dialog opened with the
            // incoming values and title.
            shown = {d->windowTitle(), QString::number(d->SpinEditRahmenBreite->Value()),
                QString::number(d->SpinSprossenBreiteHorizontal->Value()),
                QString::number(d->SpinSprossenBreiteVertikal->Value())};
            c.act(d);
        });
        // EditBarWidths returns true only when the dialog ends with OK; on Abbruch or Escape the
        // references keep their values.
        EXPECT_EQ(EditBarWidths(nullptr, rahmen, sprossen, sprossenV), c.ok);
        EXPECT_EQ(shown, (QStringList{"Sprossen Breite", "10", "20", "30"}));
        EXPECT_EQ(rahmen, c.rahmen);
        EXPECT_EQ(sprossen, c.sprossen);
        EXPECT_EQ(sprossenV, c.sprossenV);
    }
}

TEST_F(DialogsTest, SheetChoiceIsWrittenBackOnlyOnOkWithAWholeRatio)
{
    struct Case {
        const char* name;
        std::function<void(TForm_ExportBlatt*)> act;
        bool ok;
        SheetChoice result;
        bool okEnabled; // after act, before the dialog closes
    };
    // The starting choice is A3, landscape, at a ratio of 1:50; the combo boxes and radio buttons
    // are set from it, and the cases that do not end with OK must leave it unchanged.
    const SheetChoice start { QStringLiteral("A3"), true, 50 };
    const Case cases[] = {
        { "A4 portrait at a typed 1:75",
            [](TForm_ExportBlatt* d) {
                d->ComboPapier->setCurrentIndex(0);
                d->RadioHochformat->click();
                d->ComboMassstab->lineEdit()->selectAll();
                // The ratio combo box is editable, and typed digits replace the selected text, so
                // 75 becomes the ratio.
                QTest::keyClicks(d->ComboMassstab->lineEdit(), QStringLiteral("75"));
            },
            true, { QStringLiteral("A4"), false, 75 }, true },
        { "a ratio from the list", [](TForm_ExportBlatt* d) { d->ComboMassstab->setCurrentIndex(2); }, true,
            { QStringLiteral("A3"), true, 25 }, true },
        { "ratio 0 keeps OK disabled",
            [](TForm_ExportBlatt* d) {
                d->ComboMassstab->lineEdit()->selectAll();
                QTest::keyClicks(d->ComboMassstab->lineEdit(), QStringLiteral("0"));
            },
            false, start, false },
        { "an emptied ratio keeps OK disabled", [](TForm_ExportBlatt* d) { d->ComboMassstab->setEditText(QString()); },
            false, start, false },
        { "digits beyond 10000 are not taken",
            [](TForm_ExportBlatt* d) {
                d->ComboMassstab->lineEdit()->selectAll();
                // The case expects 10000: typing stops being taken once another digit would go
                // above 10000, so the last 1 is dropped.
                QTest::keyClicks(d->ComboMassstab->lineEdit(), QStringLiteral("100001"));
            },
            true, { QStringLiteral("A3"), true, 10000 }, true },
        { "Abbruch", [](TForm_ExportBlatt* d) { d->ComboPapier->setCurrentIndex(0); }, false, start, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetChoice choice = start;
        SheetChoice shown;
        bool okEnabled = false;
        QStringList names;
        OnModal([&](QWidget* modal) {
            auto* d = static_cast<TForm_ExportBlatt*>(modal);
            shown = d->choice();
            names = { d->ComboPapier->accessibleName(), d->GroupAusrichtung->accessibleName(),
                d->RadioHochformat->accessibleName(), d->RadioQuerformat->accessibleName(),
                d->ComboMassstab->accessibleName() };
            c.act(d);
            // Read after the case acts but before any click, because a click may close the dialog.
            okEnabled = d->ASButtonOK->isEnabled();
            // OK is clicked in the OK cases, and also whenever it is disabled, to prove that a
            // disabled button neither closes the dialog nor reports success.
            if (c.ok || !okEnabled)
                clickOk(d); // a disabled OK must not close the dialog with 1
            // If the dialog is still open, because OK was disabled or never clicked, Abbruch
            // closes it so that EditSheetChoice returns.
            if (d->isVisible())
                clickCancel(d);
        });
        EXPECT_EQ(EditSheetChoice(nullptr, choice), c.ok);
        EXPECT_EQ(shown, start);
        // The orientation group and the paper and ratio combo boxes need explicit accessible
        // names; the ratio's name ends with "1:" so a screen reader speaks the typed number as the
        // ratio.
        EXPECT_EQ(names, (QStringList { "Papier", "Ausrichtung", "Hochformat", "Querformat", QString::fromUtf8("Maßstab 1:") }));
        EXPECT_EQ(okEnabled, c.okEnabled);
        EXPECT_EQ(choice, c.result);
    }
}

TEST_F(DialogsTest, SegmentArchIsWrittenBackOnlyOnOk)
{
    struct Case {
        const char* name;
        std::function<void(TFORM_SegmentbogenFensteranlage*)> act;
        bool ok;
        int left, middle, right, width;
    };
    const Case cases[] = {
        {"OK with new heights",
            [](TFORM_SegmentbogenFensteranlage* d) {
                d->links->setValue(900);
                typeInto(d->mitte, QStringLiteral("1300"));
                // The height fields have no range, so a negative height is kept as typed.
                d->rechts->setValue(-5); // no range limit
                clickOk(d);
            },
            true, 900, 1300, -5, 2000},
        {"cleared field without limit reads as 0",
            [](TFORM_SegmentbogenFensteranlage* d) {
                // Without a range, a cleared field reads as 0, unlike the bar width fields, whose
                // minimum is 1.
                typeInto(d->links, QString());
                clickOk(d);
            },
            true, 0, 1000, 1000, 2000},
        {"Abbruch", [](TFORM_SegmentbogenFensteranlage* d) { d->links->setValue(1); clickCancel(d); },
            false, 1000, 1000, 1000, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int left = 1000, middle = 1000, right = 1000, width = 2000;
        bool readOnlyWidth = false;
        OnModal([&](QWidget* modal) {
            auto* d = static_cast<TFORM_SegmentbogenFensteranlage*>(modal);
            // The width is shown read-only with the 2000 passed in and is handed back unchanged in
            // every case.
            readOnlyWidth = d->Breite->isReadOnly() && d->Breite->Value() == 2000;
            c.act(d);
        });
        EXPECT_EQ(EditSegmentArch(nullptr, left, middle, right, width), c.ok);
        EXPECT_TRUE(readOnlyWidth);
        EXPECT_EQ((QList<int>{left, middle, right, width}), (QList<int>{c.left, c.middle, c.right, c.width}));
    }
}

TEST_F(DialogsTest, ScaleFactorIsStoredOnlyOnOk)
{
    int skalierung = 4;
    OnModal([](QWidget* modal) {
        auto* d = static_cast<TForm_FensterEinstellungen*>(modal);
        // The settings dialog serves several purposes; for the scale factor only its own group is
        // shown, and the other two must stay hidden.
        EXPECT_FALSE(d->GroupBox2->isVisible());
        EXPECT_FALSE(d->GroupBox3->isVisible());
        EXPECT_EQ(d->SkalierungsfaktorEdit->Value(), 4);
        // The field's range is 1 to 20, so 50 is clamped and 20 is stored.
        d->SkalierungsfaktorEdit->setValue(50); // 1 ... 20
        clickOk(d);
    });
    EXPECT_TRUE(EditScaleFactor(nullptr, skalierung));
    EXPECT_EQ(skalierung, 20);

    // The second call starts from the stored 20; Escape must discard the 7 typed in between.
    OnModal([](QWidget* modal) {
        static_cast<TForm_FensterEinstellungen*>(modal)->SkalierungsfaktorEdit->setValue(7);
        PressKey(modal, Qt::Key_Escape);
    });
    EXPECT_FALSE(EditScaleFactor(nullptr, skalierung));
    EXPECT_EQ(skalierung, 20);
}

TEST_F(DialogsTest, DimensionValuesDisableWhatTheLineLacks)
{
    std::optional<int> horizontal = 750;
    // An empty vertical value means the dimension line has no vertical measure, so its field and
    // label are disabled and show the minimum, 1.
    std::optional<int> vertical;
    bool verticalDisabled = false;
    OnModal([&](QWidget* modal) {
        auto* d = static_cast<TMassDialog*>(modal);
        verticalDisabled = !d->SpinEdit2->isEnabled() && !d->Label2->isEnabled() && d->SpinEdit2->Value() == 1;
        d->SpinEdit1->setValue(800);
        // Setting a value on the disabled field changes the spin box, but EditDimensionValues must
        // still hand back nullopt for the missing measure.
        d->SpinEdit2->setValue(5);
        clickOk(d);
    });
    EXPECT_TRUE(EditDimensionValues(nullptr, horizontal, vertical));
    EXPECT_TRUE(verticalDisabled);
    EXPECT_EQ(horizontal, 800);
    EXPECT_EQ(vertical, std::nullopt);

    OnModal([](QWidget* modal) {
        static_cast<TMassDialog*>(modal)->SpinEdit1->setValue(3);
        clickCancel(modal);
    });
    EXPECT_FALSE(EditDimensionValues(nullptr, horizontal, vertical));
    EXPECT_EQ(horizontal, 800);
}

TEST_F(DialogsTest, WindowSizeDialogHandsBackTheTextsAsTyped)
{
    QString newWidth = QStringLiteral("unchanged");
    QString newHeight = QStringLiteral("unchanged");
    QStringList shown;
    OnModal([&](QWidget* modal) {
        auto* d = static_cast<THStrecker*>(modal);
        // With width 1200 and height 800 the label reads height x width, Edit2 holds the width and
        // Edit1 the height.
        shown = {d->windowTitle(), d->Label2->text(), d->Edit2->text(), d->Edit1->text()};
        // The text is not a number; the dialog returns the texts as typed and leaves checking them
        // to the caller.
        d->Edit2->setText(QStringLiteral("12a"));
        clickOk(d);
    });
    EXPECT_TRUE(EditWindowSize(nullptr, 1200, 800, newWidth, newHeight));
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("Fenstermaße ändern"), "800 x 1200", "1200", "800"}));
    EXPECT_EQ(newWidth, QStringLiteral("12a"));
    EXPECT_EQ(newHeight, QStringLiteral("800"));

    // On Escape the call returns false, and the outputs keep the texts written by the first call.
    OnModal([](QWidget* modal) { PressKey(modal, Qt::Key_Escape); });
    EXPECT_FALSE(EditWindowSize(nullptr, 1, 2, newWidth, newHeight));
    EXPECT_EQ(newWidth, QStringLiteral("12a"));
}

TEST_F(DialogsTest, TabOrderAndInitialFocus)
{
    THStrecker strecker(1000, 1000);
    TMassDialog mass;
    TForm_SprossenBreite bars;
    TFORM_SegmentbogenFensteranlage arch;
    TForm_FensterEinstellungen settings;
    struct Case {
        const char* name;
        TVANDLFORMMODAL* dialog;
        QList<QWidget*> order;
        QWidget* initial;
    };
    const Case cases[] = {
        {"resize", &strecker, {strecker.Edit2, strecker.Edit1}, strecker.Edit2},
        {"dimension", &mass, {mass.SpinEdit1, mass.SpinEdit2}, mass.SpinEdit1},
        {"bar widths", &bars,
            {bars.SpinEditRahmenBreite, bars.SpinSprossenBreiteHorizontal, bars.SpinSprossenBreiteVertikal},
            bars.SpinSprossenBreiteHorizontal},
        {"segment arch", &arch, {arch.links, arch.mitte, arch.rechts, arch.Breite}, arch.links},
        {"settings", &settings, {settings.SkalierungsfaktorEdit}, settings.SkalierungsfaktorEdit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QWidget*> expected = c.order;
        // OK and Abbruch end every dialog's order, after its own fields.
        expected << c.dialog->ASButtonOK << c.dialog->ASBCancel;
        // The sequence is a cycle: compare it from its first control on.
        QList<QWidget*> order = tabSequence(c.dialog, expected);
        // The search starts at the dialog, so the sequence may begin with any control; rotating it
        // makes the first expected control come first. Example: [OK, Abbruch, Edit2, Edit1] with
        // first = 2 becomes [Edit2, Edit1] + [OK, Abbruch].
        const qsizetype first = order.indexOf(expected.front());
        ASSERT_GE(first, 0);
        order = order.mid(first) + order.mid(0, first);
        EXPECT_EQ(order, expected);
        // The focus chain can be read without showing the dialog, but initial focus is set only
        // once it is shown and exposed.
        c.dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.dialog));
        QWidget* focus = c.dialog->focusWidget();
        // For a spin edit, focus may land on its inner line edit, so a child of the expected
        // control counts as well.
        EXPECT_TRUE(focus == c.initial || (focus && focus->parentWidget() == c.initial));
        c.dialog->close();
    }
}

TEST_F(DialogsTest, CaptionsAndRanges)
{
    TMassDialog mass;
    TForm_SprossenBreite bars;
    TFORM_SegmentbogenFensteranlage arch;
    TForm_FensterEinstellungen settings;
    EXPECT_EQ(mass.windowTitle(), QString::fromUtf8("Maßzahlen einstellen"));
    EXPECT_EQ(bars.windowTitle(), QStringLiteral("Sprossen Breite"));
    EXPECT_EQ(arch.windowTitle(), QStringLiteral("Segmentbogen Fensteranlage"));
    EXPECT_EQ(settings.windowTitle(), QStringLiteral("Einstellungen"));
    struct Range {
        TSpinEdit* spin;
        int min, max;
    };
    const Range ranges[] = {
        {mass.SpinEdit1, 1, 999999999}, {mass.SpinEdit2, 1, 999999999},
        {bars.SpinEditRahmenBreite, 1, 1000}, {bars.SpinSprossenBreiteHorizontal, 1, 1000},
        {bars.SpinSprossenBreiteVertikal, 1, 1000}, {arch.links, INT_MIN, INT_MAX},
        {arch.Breite, INT_MIN, INT_MAX}, {settings.SkalierungsfaktorEdit, 1, 20},
        {settings.LinkerRand, 1, 500}, {settings.RechterRand, 1, 500},
    };
    for (const Range& r : ranges) {
        EXPECT_EQ(r.spin->minimum(), r.min) << r.spin->objectName().toStdString();
        EXPECT_EQ(r.spin->maximum(), r.max) << r.spin->objectName().toStdString();
    }
    EXPECT_EQ(mass.SpinEdit1->Value(), 1);
    // The segment arch dialog must be at least 420 by 349 pixels.
    EXPECT_GE(arch.width(), 420);
    EXPECT_GE(arch.height(), 349);
}

} // namespace
} // namespace fenster
