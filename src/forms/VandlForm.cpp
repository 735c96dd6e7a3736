/*
 * Gives every form of the program a shared look, size and keyboard behaviour. Free helpers theme a
 * form's controls, build the design palette, clamp and centre windows on their screen and name
 * controls for screen readers. VandlForm sets the font and palette in its constructor; a derived
 * form then calls FormCreate, which translates, names controls and sizes the form, and the first
 * non-spontaneous show applies the theme. Key presses reach the form's window and pass through an
 * event filter to FormKeyDown and FormKeyPress before the focused control sees them.
 * TVANDLFORMMODAL adds the OK and Abbruch panel and maps buttons, Enter, Escape and Qt's accept
 * and reject to modal results 1 and 2.
 */
#include "VandlForm.h"

#include "TranslateForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace fenster {

namespace {

// A plain container: a panel in the form's terms.
bool isPanel(const QWidget* widget)
{
    // The meta objects must match exactly, so any subclass of QFrame or QWidget (an edit, a
    // button) fails here, and only bare containers are themed and recursed into.
    const QMetaObject* meta = widget->metaObject();
    return meta == &QFrame::staticMetaObject || meta == &QWidget::staticMetaObject;
}

void themeControl(QWidget* widget, const QColor& colour, const QColor& fontColour)
{
    // Only the family changes; the widget's own size and weight stay, so a 16 px design font keeps
    // its 16 px.
    QFont font = widget->font();
    font.setFamily(QStringLiteral("Tahoma"));
    widget->setFont(font);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, fontColour);
    widget->setPalette(palette);
}

void themeChildren(QWidget* parent, const QColor& colour, const QColor& fontColour)
{
    const QObjectList children = parent->children();
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Windows among the children, such as owned dialogs, are skipped and keep their own look.
        if (!widget || widget->isWindow())
            continue;
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QCheckBox*>(widget)
            || qobject_cast<QRadioButton*>(widget) || qobject_cast<QStatusBar*>(widget)) {
            themeControl(widget, colour, fontColour);
            continue;
        }
        // Only containers recurse, so controls at any depth are reached while a label's or check
        // box's insides are not touched.
        if (qobject_cast<QGroupBox*>(widget) || isPanel(widget)) {
            themeControl(widget, colour, fontColour);
            themeChildren(widget, colour, fontColour);
            continue;
        }
        auto* plain = qobject_cast<QPlainTextEdit*>(widget);
        auto* rich = qobject_cast<QTextEdit*>(widget);
        if (plain || rich) {
            // plain is null only when rich is set, so the ternary reads the flag from whichever
            // cast succeeded.
            const bool readOnly = plain ? plain->isReadOnly() : rich->isReadOnly();
            const bool tagged = widget->property("tag").toInt() == 1;
            QFont font = widget->font();
            font.setFamily(QStringLiteral("Tahoma"));
            widget->setFont(font);
            QPalette palette = widget->palette();
            // For example, a read-only memo tagged 1 blends into the form colour, while an
            // editable or untagged memo stays white.
            palette.setColor(QPalette::Base, readOnly && tagged ? colour : QColor(Qt::white));
            palette.setColor(QPalette::Text, fontColour);
            widget->setPalette(palette);
        }
        // Edit fields, spin edits, buttons, combo boxes and the like keep
        // their design look.
    }
}

QIcon drawnIcon(bool check)
{
    // The 48 x 48 pixmap matches the icon size dialogButton sets, so the drawing is shown
    // unscaled.
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (check) {
        painter.setPen(QPen(QColor(0, 150, 0), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF points[] = {{9, 25}, {20, 37}, {40, 11}};
        painter.drawPolyline(points, 3);
    } else {
        painter.setPen(QPen(QColor(210, 0, 0), 7, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(12, 12), QPointF(36, 36));
        painter.drawLine(QPointF(36, 12), QPointF(12, 36));
    }
    return QIcon(pixmap);
}

QPushButton* dialogButton(const QString& caption, const QString& name, bool check, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumSize(100, 56);
    button->setIcon(drawnIcon(check));
    button->setIconSize(QSize(48, 48));
    // OK is the default button (Enter); Abbruch is pressed by Escape.
    button->setAutoDefault(false);
    button->setDefault(check);
    // The dialog buttons keep their captions in every language.
    button->setProperty("noTranslate", true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, DialogButtonColour);
    button->setPalette(palette);
    return button;
}

QChar characterOf(const QKeyEvent* event)
{
    // Escape and Enter are mapped by key code, so both Return and the keypad Enter give 13; any
    // other key gives the first character of its text, or a null character when it has none, which
    // makes previewKey stop after FormKeyDown.
    switch (event->key()) {
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    default:
        return event->text().isEmpty() ? QChar() : event->text().front();
    }
}

QSize availableScreenSize(const QWidget* widget)
{
    // A widget not yet on a screen falls back to the primary screen; with no screen at all the
    // empty size tells callers not to clamp.
    const QScreen* screen = widget->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

} // namespace

QFont DesignFont(const QString& family, int pixelSize, QFont::Weight weight)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

void ApplyFormTheme(QWidget* form, const QColor& colour, const QColor& fontColour)
{
    if (!form)
        return;
    themeControl(form, colour, fontColour);
    themeChildren(form, colour, fontColour);
}

void FitFormToScreen(QWidget* form)
{
    const QSize screen = availableScreenSize(form);
    if (screen.isEmpty())
        return;
    // The minimum is lowered first because a widget cannot be resized below it; for example, a
    // screen 768 high and a minimum height of 800 give a minimum and a height of 768.
    if (screen.height() < form->minimumHeight())
        form->setMinimumHeight(screen.height());
    if (screen.width() < form->minimumWidth())
        form->setMinimumWidth(screen.width());
    QSize size = form->size();
    if (screen.height() < size.height())
        size.setHeight(screen.height());
    if (screen.width() < size.width())
        size.setWidth(screen.width());
    if (size != form->size())
        form->resize(size);
}

void NameControlsByLabels(QWidget* form)
{
    // Only the form's own controls: a dialog it owns (Qt's file dialog)
    // names its controls itself.
    for (QLabel* label : form->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        // A control that already has a name keeps it, and labels whose window is not the form
        // itself belong to an owned dialog and are skipped.
        if (!buddy || !buddy->accessibleName().isEmpty() || label->window() != form)
            continue;
        // For example "&Höhe :" becomes "Höhe :", then "Höhe " after the colon is chopped, and
        // "Höhe" after the second trim.
        QString name = label->text();
        name.remove(QLatin1Char('&'));
        name = name.trimmed();
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        buddy->setAccessibleName(name.trimmed());
    }
    // Left to itself, a group box inside another one is announced by the
    // outer one's caption.
    for (QGroupBox* group : form->findChildren<QGroupBox*>()) {
        if (group->accessibleName().isEmpty() && group->window() == form)
            group->setAccessibleName(QString(group->title()).remove(QLatin1Char('&')).trimmed());
    }
}

void PlaceOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QMargins frame;
    // Frame margins are read only for a visible window with a native handle; otherwise they stay
    // zero.
    if (const QWindow* handle = window->windowHandle(); handle && window->isVisible())
        frame = handle->frameMargins();
    // expandedTo keeps the room at least 1 x 1 even when the frame is as large as the area.
    const QSize room = area.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    // The minimum is bounded first so that the following resize can actually shrink the window.
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    const QSize size = window->size().boundedTo(room);
    if (size != window->size())
        window->resize(size);
    const QSize outer = size.grownBy(frame);
    // A window's position is that of its frame.
    const QPoint topLeft(area.left() + std::max(0, (area.width() - outer.width()) / 2),
        area.top() + std::max(0, (area.height() - outer.height()) / 2));
    // For example, an area of 1920 x 1040 at the origin and an outer size of 1000 x 700 give a
    // top-left of (460, 170); an outer size larger than the area gives the area's own corner
    // through std::max.
    window->move(topLeft);
}

QPalette DesignPalette(QPalette palette)
{
    const QColor black(Qt::black);
    const QColor grey(96, 96, 96);
    // All three colour groups are set, so an inactive or disabled form does not fall back to the
    // desktop's colours.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, SkyBlue);
        palette.setColor(group, QPalette::WindowText, disabled ? grey : black);
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::AlternateBase, QColor(240, 240, 240));
        palette.setColor(group, QPalette::Text, disabled ? grey : black);
        palette.setColor(group, QPalette::PlaceholderText, grey);
        palette.setColor(group, QPalette::Button, QColor(240, 240, 240));
        palette.setColor(group, QPalette::ButtonText, disabled ? grey : black);
        palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 220));
        palette.setColor(group, QPalette::ToolTipText, black);
        palette.setColor(group, QPalette::Light, Qt::white);
        palette.setColor(group, QPalette::Midlight, QColor(227, 227, 227));
        palette.setColor(group, QPalette::Mid, QColor(160, 160, 160));
        palette.setColor(group, QPalette::Dark, QColor(105, 105, 105));
        palette.setColor(group, QPalette::Shadow, black);
    }
    return palette;
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double value) {
            // Each channel is converted to linear light with the standard sRGB curve before
            // weighting.
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // For black and white the luminances are 0 and 1, giving (1 + 0.05) / (0 + 0.05) = 21; equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// --- VandlForm ----------------------------------------------------------------

template <class Base>
VandlForm<Base>::VandlForm(QWidget* parent, Qt::WindowFlags flags)
    : Base(parent, flags)
    , m_firstShow(true)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    this->setFont(font);
    this->setPalette(DesignPalette(this->palette()));
}

template <class Base>
VandlForm<Base>::~VandlForm()
{
    // The QPointer is null if the window was destroyed first, so the filter is removed only from a
    // live window.
    if (m_previewWindow)
        m_previewWindow->removeEventFilter(this);
}

template <class Base>
void VandlForm<Base>::FormCreate()
{
    // Translation comes before naming so accessible names use the translated label texts, and
    // before fitting since translated texts change the contents size; the screen clamp comes last
    // so the fitted size stays on the screen.
    m_firstShow = true;
    TranslateForm(this);
    NameControlsByLabels(this);
    FitToContents();
    FitFormToScreen(this);
}

template <class Base>
void VandlForm<Base>::FormShow()
{
    // Later shows skip the theme, so colours a form changes after its first show are kept.
    if (!m_firstShow)
        return;
    AdvFormStyler1Change();
    m_firstShow = false;
}

template <class Base>
void VandlForm<Base>::AdvFormStyler1Change()
{
    // The only style the program uses is the blue office style.
    ApplyFormTheme(this, ThemeColour, ThemeFontColour);
}

template <class Base>
void VandlForm<Base>::FormKeyDown(int&, Qt::KeyboardModifiers)
{
}

template <class Base>
void VandlForm<Base>::FormKeyPress(QChar&)
{
}

template <class Base>
bool VandlForm<Base>::previewKey(QKeyEvent* event)
{
    int key = event->key();
    // The key code is passed as a copy, so a handler can set it to 0 to consume the press without
    // FormKeyPress being called.
    FormKeyDown(key, event->modifiers());
    if (key == 0)
        return true;
    QChar character = characterOf(event);
    if (character.isNull())
        return false;
    FormKeyPress(character);
    // The press counts as consumed only when FormKeyPress cleared the character.
    return character.isNull();
}

template <class Base>
void VandlForm<Base>::showEvent(QShowEvent* event)
{
    Base::showEvent(event);
    // The filter sits on the native window so keys are seen before the focused widget; if the
    // handle changed, the old window's filter is removed first so no window delivers to the form
    // twice.
    if (QWindow* window = this->windowHandle(); window && window != m_previewWindow) {
        if (m_previewWindow)
            m_previewWindow->removeEventFilter(this);
        window->installEventFilter(this);
        m_previewWindow = window;
    }
    // Spontaneous shows, such as a restore by the window system, do not run FormShow; only shows
    // the program starts do.
    if (!event->spontaneous())
        FormShow();
}

template <class Base>
bool VandlForm<Base>::eventFilter(QObject* watched, QEvent* event)
{
    // While m_delivering is set the key is the one being resent below and passes through
    // unpreviewed.
    if (watched != m_previewWindow || event->type() != QEvent::KeyPress || m_delivering)
        return Base::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (previewKey(keyEvent))
        return true;
    // Deliver the key to the focused control now, marked as previewed, so
    // that it does not reach the handlers a second time on its way up.
    QPointer<QObject> guard(watched);
    // The flag also stops keyPressEvent from previewing the key again if the focused control
    // passes it up to the form.
    m_delivering = true;
    QCoreApplication::sendEvent(watched, event);
    // The flag is cleared only if the window survived the delivery.
    if (guard)
        m_delivering = false;
    // Returning true stops Qt from delivering the original event a second time.
    return true;
}

template <class Base>
void VandlForm<Base>::keyPressEvent(QKeyEvent* event)
{
    // Keys sent straight to the form widget, not through its window, are previewed here; keys
    // arriving during the filter's own delivery are not.
    if (!m_delivering && previewKey(event)) {
        event->accept();
        return;
    }
    Base::keyPressEvent(event);
}

// These explicit instantiations pair with the extern declarations in the header, so both variants
// are compiled in this file only.
template class VandlForm<QWidget>;
template class VandlForm<QDialog>;

// --- TVANDLFORM -------------------------------------------------------------------

TVANDLFORM::TVANDLFORM(QWidget* parent, Qt::WindowFlags flags)
    : VandlForm<QWidget>(parent, flags)
{
}

// --- TVANDLFORMMODAL --------------------------------------------------------------

TVANDLFORMMODAL::TVANDLFORMMODAL(QWidget* parent, Qt::WindowFlags flags)
    : VandlForm<QDialog>(parent, flags | Qt::MSWindowsFixedSizeDialogHint)
{
    setModal(true);
    setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_clientArea = new QWidget(this);
    m_clientArea->setObjectName(QStringLiteral("ClientArea"));
    // The stretch factor 1 gives all extra height to the client area, while PanelBottom keeps its
    // fixed 66 px.
    layout->addWidget(m_clientArea, 1);

    PanelBottom = new QFrame(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    PanelBottom->setFrameShape(QFrame::NoFrame);
    PanelBottom->setFixedHeight(66);
    PanelBottom->setAutoFillBackground(true);
    layout->addWidget(PanelBottom);

    // Both buttons are aligned right: Abbruch at the edge, OK to its left.
    auto* buttons = new QHBoxLayout(PanelBottom);
    buttons->setContentsMargins(5, 5, 10, 5);
    buttons->setSpacing(10);
    // The stretch before the buttons pushes both to the right edge.
    buttons->addStretch(1);
    ASButtonOK = dialogButton(QStringLiteral("&OK"), QStringLiteral("ASButtonOK"), true, PanelBottom);
    ASBCancel = dialogButton(QStringLiteral("&Abbruch"), QStringLiteral("ASBCancel"), false, PanelBottom);
    buttons->addWidget(ASButtonOK);
    buttons->addWidget(ASBCancel);
    connect(ASButtonOK, &QPushButton::clicked, this, &TVANDLFORMMODAL::LMDButtonOKClick);
    connect(ASBCancel, &QPushButton::clicked, this, &TVANDLFORMMODAL::LMDButtonCancelClick);

    setMinimumSize(400, 300);
}

void TVANDLFORMMODAL::setModalResult(int result)
{
    // A result of 0 only resets the stored value and leaves the dialog open.
    if (result == 0) {
        m_modalResult = 0;
        return;
    }
    done(result);
}

int TVANDLFORMMODAL::ShowModal()
{
    // Resetting first makes a dialog shown again start as open, not with its last result.
    m_modalResult = 0;
    return exec();
}

void TVANDLFORMMODAL::setDesignSize(const QSize& clientSize)
{
    m_designSize = clientSize;
}

void TVANDLFORMMODAL::AdjustToContents()
{
    // Activating the layout first makes sizeHint reflect texts changed since the last layout pass.
    if (QLayout* top = layout())
        top->activate();
    // For example, a design size of 445 x 309 and a size hint of 420 x 350 give a fixed size of
    // 445 x 350, bounded by the screen.
    const QSize minimum = QSize(400, 300).expandedTo(m_designSize);
    QSize size = sizeHint().expandedTo(minimum);
    const QSize screen = availableScreenSize(this);
    if (!screen.isEmpty())
        size = size.boundedTo(screen);
    setFixedSize(size);
}

void TVANDLFORMMODAL::FitToContents()
{
    AdjustToContents();
}

void TVANDLFORMMODAL::SetTabOrder(const QList<QWidget*>& controls)
{
    QList<QWidget*> chain = controls;
    // OK and Abbruch always end the chain, so an empty list still tabs from OK to Abbruch.
    chain << ASButtonOK << ASBCancel;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void TVANDLFORMMODAL::LMDButtonOKClick()
{
    // A disabled OK never closes the dialog, whether through a click, Enter or accept.
    if (ASButtonOK->isEnabled())
        setModalResult(1);
}

void TVANDLFORMMODAL::LMDButtonCancelClick()
{
    setModalResult(2);
}

void TVANDLFORMMODAL::FormKeyPress(QChar& key)
{
    // Escape gives Abbruch and clears the character so the focused control never sees it.
    if (key == QChar(27)) {
        LMDButtonCancelClick();
        key = QChar();
        return;
    }
    // Any other character passes on unconsumed to the focused control.
    if (key != QChar(13))
        return;
    // Enter confirms the dialog from any control, as OK does; on a focused
    // Abbruch it is Abbruch. An edit's unfinished text is read by the
    // runner, so it counts as typed. An open drop-down list is a window of
    // its own and keeps its Enter.
    if (focusWidget() == ASBCancel)
        LMDButtonCancelClick();
    else
        LMDButtonOKClick();
    // Enter is consumed here, so a focused button or edit does not act on it as well.
    key = QChar();
}

void TVANDLFORMMODAL::reject()
{
    // Escape through Qt and the window's close box both mean Abbruch.
    done(2);
}

void TVANDLFORMMODAL::accept()
{
    // Routing accept through the OK click keeps a disabled OK from accepting.
    LMDButtonOKClick();
}

void TVANDLFORMMODAL::done(int result)
{
    // The result is stored before QDialog::done so ModalResult matches the value exec returns.
    m_modalResult = result;
    QDialog::done(result);
}

} // namespace fenster
