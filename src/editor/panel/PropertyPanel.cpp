// The property panel: its controls, their layout and the refresh from the
// model. The change handlers live in PropertyPanelHandlers.cpp.

#include "PropertyPanel.h"

#include "EditorDocument.h"
#include "SpinEdit.h"
#include "TranslateForm.h"
#include "Translator.h"
#include "Window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace fenster {

namespace {

// The fixed width of the whole panel in pixels. Every group inside it shares this width, so wider
// captions or edits wrap or squeeze rather than widen the panel.
constexpr int kPanelWidth = 337;
// The button id of "Leerfeld" in the base type group: the ninth entry of kBaseTypeItems, counted
// from 0. RefreshPanel maps the stored BaseLeerfeld code to this id instead of using the code as
// the id.
constexpr int kLeerfeldItem = 8;

// The base types in the order the panel lists them; the item index is the
// stored code except for "Leerfeld".
const char* const kBaseTypeItems[] = {
    "Rechteck", "Ecke", "Stichbogen", "Rundbogen", "Kreisförmig",
    "Trapez", "Tür", "Dreieck", "Leerfeld", "Segmentbogen",
};

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

enum class Typing { Allowed, Disabled };

// A spin edit; both bounds 0 make it unbounded. Without typing only the
// arrows (and the keyboard's arrow keys) change it.
TSpinEdit* SpinEdit(const char* objectName, int minValue, int maxValue, Typing typing, QWidget* parent)
{
    auto* edit = new TSpinEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setRange(minValue, maxValue);
    // The edit starts at its lower bound, so the two count edits show 1 and every other edit shows
    // 0 until RefreshPanel fills them.
    edit->setValue(minValue);
    if (typing == Typing::Disabled)
        edit->findChild<QLineEdit*>()->setReadOnly(true);
    return edit;
}

// A label that names its edit for the keyboard and for screen readers.
QLabel* BuddyLabel(const char* objectName, const QString& text, TSpinEdit* edit, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    // The buddy ties the label to the edit for keyboard focus. The same text becomes the edit's
    // accessible name, so a screen reader announces the label's words on the edit.
    label->setBuddy(edit);
    edit->setAccessibleName(text);
    return label;
}

QCheckBox* CheckBox(const char* objectName, const char* caption, QWidget* parent)
{
    auto* box = new QCheckBox(Text(caption), parent);
    box->setObjectName(QLatin1String(objectName));
    return box;
}

void Compact(QLayout* layout)
{
    layout->setContentsMargins(3, 2, 3, 3);
    layout->setSpacing(2);
}

} // namespace

TArrowPair::TArrowPair(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton(this);
    up->setObjectName(QStringLiteral("up"));
    up->setArrowType(Qt::UpArrow);
    // A screen reader announces the arrows as "Höhe auf" and "Höhe ab", or "Breite auf" and
    // "Breite ab".
    up->setAccessibleName(name + QStringLiteral(" auf"));
    auto* down = new QToolButton(this);
    down->setObjectName(QStringLiteral("down"));
    down->setArrowType(Qt::DownArrow);
    down->setAccessibleName(name + QStringLiteral(" ab"));
    for (QToolButton* button : { up, down }) {
        // Two buttons of 17 by 12, stacked with no margins or spacing, fill exactly the 17 by 24
        // size fixed for the pair below.
        button->setFixedSize(17, 12);
        // The keyboard reaches the arrows with Tab and presses them with Space.
        button->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(button);
    }
    connect(up, &QToolButton::clicked, this, &TArrowPair::upClicked);
    connect(down, &QToolButton::clicked, this, &TArrowPair::downClicked);
    setFixedSize(17, 24);
}

PropertyPanel::PropertyPanel(EditorDocument& document, QWidget* parent)
    : QFrame(parent)
    , m_document(document)
{
    setObjectName(QStringLiteral("PanelEdit"));
    setAccessibleName(QStringLiteral("Eigenschaften"));
    // The panel keeps kPanelWidth whatever the main window's width. Only its height follows the
    // window.
    setFixedWidth(kPanelWidth);
    setFrameShape(QFrame::StyledPanel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    createTotalSize();
    createRowGroup();
    layout->addWidget(GB_TotalSize);
    // The row group gets stretch 1, so any spare height goes to it and not to the size box above.
    layout->addWidget(HoeheBox, 1);

    // The row arrows lie over the row group, outside it, so that locking the
    // row group names them separately.
    HoeheSpin = new TArrowPair(QStringLiteral("Höhe"), this);
    HoeheSpin->setObjectName(QStringLiteral("HoeheSpin"));
    HoeheSpin->raise();

    // RefreshPanel fills these with the window's numbers through
    // TranslateFormat; the form's translation leaves them alone, so that the
    // language file gets their formats and never "Höhe 1 von 1".
    for (QWidget* numbered : std::initializer_list<QWidget*> {
             GB_TotalSize, HoeheBox, BreiteBox, TeilhoeheLabel, TeilBreiteLabel })
        numbered->setProperty(kTextSetByCode, true);

    // Double-clicks on the size box reach eventFilter, which turns them into
    // totalSizeDoubleClicked.
    GB_TotalSize->installEventFilter(this);
    connectHandlers();
    // Each handler ends with UpdateAll. Through this connection the panel then shows what the
    // model actually accepted.
    connect(&m_document, &EditorDocument::changed, this, &PropertyPanel::RefreshPanel);

    // Tab order: top to bottom as the panel reads.
    QWidget* const order[] = {
        HoehenEdit, Teilhoeheedit, BreitenEdit, TeilbreiteEdit,
        m_glasItems->button(0), m_glasItems->button(1), m_typeItems->button(0),
        Griffcheck, Linkscheck, Rechtscheck, Spiegelcheck, Kippcheck, SchwenkCheck, Schiebcheck,
        Rolladenkasten, Fensterbankanschlag, CBNachAussenOeffnend, CheckBoxFliegengitter,
        CheckBoxSchiebePlissees, eHoeheEdit, rHoeheEdit, bHoeheEdit, hSprossenEdit, vSprossenEdit,
    };
    // Each widget is chained to the one before it. The 24 entries give 23 setTabOrder calls, from
    // HoehenEdit through vSprossenEdit.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Fills the controls from the model once at construction, before any change announcement has
    // arrived.
    RefreshPanel();
}

PropertyPanel::~PropertyPanel() = default;

void PropertyPanel::createTotalSize()
{
    GB_TotalSize = new QGroupBox(Text("Gesamtgrösse"), this);
    GB_TotalSize->setObjectName(QStringLiteral("GB_TotalSize"));
    auto* grid = new QGridLayout(GB_TotalSize);
    Compact(grid);
    // The row count is 1 to 10 and can be changed only by its arrows. HoehenEditChange passes the
    // value to SetRowCount.
    HoehenEdit = SpinEdit("HoehenEdit", 1, 10, Typing::Disabled, GB_TotalSize);
    grid->addWidget(BuddyLabel("Label1", Text("Anzahl Höhen "), HoehenEdit, GB_TotalSize), 0, 0);
    grid->addWidget(HoehenEdit, 0, 1);

    // The overall size as edits the user never sees; the writer derives it.
    Hoeheedit = SpinEdit("Hoeheedit", 0, 0, Typing::Allowed, GB_TotalSize);
    BreiteEdit = SpinEdit("BreiteEdit", 0, 0, Typing::Allowed, GB_TotalSize);
    // The hidden pairs take grid columns 2 to 5: Label2 and Hoeheedit in 2 and 3, Label3 and
    // BreiteEdit in 4 and 5. Columns 0 and 1 stay for the row count.
    int column = 2;
    for (auto [edit, label] : { std::pair { Hoeheedit, "Höhe" }, std::pair { BreiteEdit, "Breite" } }) {
        QLabel* hidden = BuddyLabel(edit == Hoeheedit ? "Label2" : "Label3", Text(label), edit, GB_TotalSize);
        edit->findChild<QLineEdit*>()->setReadOnly(true);
        edit->setEnabled(false);
        edit->hide();
        hidden->hide();
        grid->addWidget(hidden, 0, column++);
        grid->addWidget(edit, 0, column++);
    }
    // Column 1, the row count edit, takes the free width of the box.
    grid->setColumnStretch(1, 1);
}

void PropertyPanel::createRowGroup()
{
    HoeheBox = new QGroupBox(this);
    HoeheBox->setObjectName(QStringLiteral("HoeheBox"));
    auto* layout = new QVBoxLayout(HoeheBox);
    Compact(layout);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    Teilhoeheedit = SpinEdit("Teilhoeheedit", 0, 0, Typing::Allowed, HoeheBox);
    // Empty at first. RefreshPanel sets the text, such as "2. Teilhöhe", and copies it to the
    // edit's accessible name.
    TeilhoeheLabel = BuddyLabel("TeilhoeheLabel", QString(), Teilhoeheedit, HoeheBox);
    // The field count edit allows 1 to 10 and changes only by its arrows. BreitenEditChange passes
    // the value to SetFieldCount.
    BreitenEdit = SpinEdit("BreitenEdit", 1, 10, Typing::Disabled, HoeheBox);
    grid->addWidget(TeilhoeheLabel, 0, 0);
    grid->addWidget(Teilhoeheedit, 0, 1);
    grid->addWidget(BuddyLabel("Label4", Text("Anzahl Breiten"), BreitenEdit, HoeheBox), 1, 0);
    grid->addWidget(BreitenEdit, 1, 1);
    grid->setColumnStretch(1, 1);
    // Room for the row arrows at the group's right edge.
    grid->setColumnMinimumWidth(2, 20);
    layout->addLayout(grid);

    createFieldGroup();
    layout->addWidget(BreiteBox, 1);
}

void PropertyPanel::createFieldGroup()
{
    // The field group is a child of the row group. Disabling HoeheBox in enableForSelection
    // therefore disables every field control as well.
    BreiteBox = new QGroupBox(HoeheBox);
    BreiteBox->setObjectName(QStringLiteral("BreiteBox"));
    auto* layout = new QVBoxLayout(BreiteBox);
    Compact(layout);

    auto* widthRow = new QHBoxLayout;
    TeilbreiteEdit = SpinEdit("TeilbreiteEdit", 0, 0, Typing::Allowed, BreiteBox);
    TeilBreiteLabel = BuddyLabel("TeilBreiteLabel", QString(), TeilbreiteEdit, BreiteBox);
    // Unlike the row arrows, the field arrows sit inside the field group's own layout, to the
    // right of the width edit.
    BreiteSpin = new TArrowPair(QStringLiteral("Breite"), BreiteBox);
    BreiteSpin->setObjectName(QStringLiteral("BreiteSpin"));
    widthRow->addWidget(TeilBreiteLabel);
    widthRow->addWidget(TeilbreiteEdit, 1);
    widthRow->addWidget(BreiteSpin);
    layout->addLayout(widthRow);

    GlasRadio = new QGroupBox(Text("Verglasungsart"), BreiteBox);
    GlasRadio->setObjectName(QStringLiteral("GlasRadio"));
    m_glasItems = new QButtonGroup(GlasRadio);
    auto* glasLayout = new QGridLayout(GlasRadio);
    Compact(glasLayout);
    const char* const glasItems[] = { "fest &Verglast", "&Flügel" };
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(Text(glasItems[i]), GlasRadio);
        // Id 0 is fixed glazing and id 1 is sash. GlasRadioClick and RefreshPanel both depend on
        // this numbering.
        m_glasItems->addButton(item, i);
        glasLayout->addWidget(item, 0, i);
    }
    layout->addWidget(GlasRadio);

    auto* shapeRow = new QHBoxLayout;
    shapeRow->setSpacing(2);
    FenstertypRadio = new QGroupBox(Text("Fenstergrundtyp"), BreiteBox);
    FenstertypRadio->setObjectName(QStringLiteral("FenstertypRadio"));
    m_typeItems = new QButtonGroup(FenstertypRadio);
    auto* typeLayout = new QVBoxLayout(FenstertypRadio);
    Compact(typeLayout);
    typeLayout->setContentsMargins(2, 2, 0, 2);
    for (int i = 0; i < int(std::size(kBaseTypeItems)); ++i) {
        auto* item = new QRadioButton(Text(kBaseTypeItems[i]), FenstertypRadio);
        // Each button's id is its index in kBaseTypeItems. FenstertypRadioClick reads the id back
        // as the stored base type, except for the "Leerfeld" id.
        m_typeItems->addButton(item, i);
        typeLayout->addWidget(item);
    }
    typeLayout->addStretch(1);
    // Both the type list and the check box column align to the top, so neither stretches to the
    // other's height.
    shapeRow->addWidget(FenstertypRadio, 0, Qt::AlignTop);
    createProperties(BreiteBox);
    shapeRow->addWidget(PanelProperties, 1, Qt::AlignTop);
    layout->addLayout(shapeRow);

    createParameters(BreiteBox);
    layout->addWidget(PanelParameter);
    layout->addStretch(1);

    GB_Sprossen = new QGroupBox(Text("Anzahl Sprossen"), BreiteBox);
    GB_Sprossen->setObjectName(QStringLiteral("GB_Sprossen"));
    auto* muntins = new QGridLayout(GB_Sprossen);
    Compact(muntins);
    // Muntin counts run from 0 to 100 and change only by the arrows.
    hSprossenEdit = SpinEdit("hSprossenEdit", 0, 100, Typing::Disabled, GB_Sprossen);
    vSprossenEdit = SpinEdit("vSprossenEdit", 0, 100, Typing::Disabled, GB_Sprossen);
    muntins->addWidget(BuddyLabel("Label7", Text("horizontal"), hSprossenEdit, GB_Sprossen), 0, 0);
    muntins->addWidget(hSprossenEdit, 0, 1);
    muntins->addWidget(BuddyLabel("Label8", Text("vertikal"), vSprossenEdit, GB_Sprossen), 0, 2);
    muntins->addWidget(vSprossenEdit, 0, 3);
    layout->addWidget(GB_Sprossen);
}

void PropertyPanel::createProperties(QWidget* parent)
{
    PanelProperties = new QWidget(parent);
    PanelProperties->setObjectName(QStringLiteral("PanelProperties"));
    auto* layout = new QVBoxLayout(PanelProperties);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(1);
    Griffcheck = CheckBox("Griffcheck", "&Griff", PanelProperties);
    Linkscheck = CheckBox("Linkscheck", "&Linksanschlagend", PanelProperties);
    Rechtscheck = CheckBox("Rechtscheck", "&Rechtsanschlagend", PanelProperties);
    Spiegelcheck = CheckBox("Spiegelcheck", "gespiegelter Fenstergrundtyp", PanelProperties);
    Kippcheck = CheckBox("Kippcheck", "&Kippbar", PanelProperties);
    SchwenkCheck = CheckBox("SchwenkCheck", "&Schwenkbar", PanelProperties);
    Schiebcheck = CheckBox("Schiebcheck", "Schiebbar", PanelProperties);
    Rolladenkasten = CheckBox("Rolladenkasten", "Rolladenkasten", PanelProperties);
    Fensterbankanschlag = CheckBox("Fensterbankanschlag", "Fensterbankanschlag", PanelProperties);
    CBNachAussenOeffnend = CheckBox("CBNachAussenOeffnend", "Nach aussen öffnend", PanelProperties);
    CheckBoxFliegengitter = CheckBox("CheckBoxFliegengitter", "Fliegengitter", PanelProperties);
    CheckBoxSchiebePlissees = CheckBox("CheckBoxSchiebePlissees", "Schiebe Plissees", PanelProperties);
    // The boxes are stacked in this order, which is also their order in the tab chain.
    for (QCheckBox* box : { Griffcheck, Linkscheck, Rechtscheck, Spiegelcheck, Kippcheck, SchwenkCheck,
             Schiebcheck, Rolladenkasten, Fensterbankanschlag, CBNachAussenOeffnend, CheckBoxFliegengitter,
             CheckBoxSchiebePlissees })
        layout->addWidget(box);
}

void PropertyPanel::createParameters(QWidget* parent)
{
    PanelParameter = new QWidget(parent);
    PanelParameter->setObjectName(QStringLiteral("PanelParameter"));
    auto* layout = new QVBoxLayout(PanelParameter);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* extra = new QHBoxLayout;
    eHoeheEdit = SpinEdit("eHoeheEdit", 0, 0, Typing::Allowed, PanelParameter);
    extra->addWidget(BuddyLabel("Label9", Text("Extrahöhe (e)"), eHoeheEdit, PanelParameter));
    extra->addWidget(eHoeheEdit, 1);
    layout->addLayout(extra);

    PanelSonderwerte = new QWidget(PanelParameter);
    PanelSonderwerte->setObjectName(QStringLiteral("PanelSonderwerte"));
    auto* grid = new QGridLayout(PanelSonderwerte);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    rHoeheEdit = SpinEdit("rHoeheEdit", 0, 0, Typing::Allowed, PanelSonderwerte);
    bHoeheEdit = SpinEdit("bHoeheEdit", 0, 0, Typing::Allowed, PanelSonderwerte);
    grid->addWidget(BuddyLabel("Label11", Text("Höhe 1 (r) "), rHoeheEdit, PanelSonderwerte), 0, 0);
    grid->addWidget(rHoeheEdit, 0, 1);
    Label10 = BuddyLabel("Label10", Text("Höhe 2 (b)"), bHoeheEdit, PanelSonderwerte);
    grid->addWidget(Label10, 1, 0);
    grid->addWidget(bHoeheEdit, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(PanelSonderwerte);
}

void PropertyPanel::connectHandlers()
{
    // valueChanged passes the new value, but each handler takes none. It reads the value from its
    // edit instead.
    const auto onValue = [this](TSpinEdit* edit, void (PropertyPanel::*handler)()) {
        connect(edit, &QSpinBox::valueChanged, this, handler);
    };
    onValue(HoehenEdit, &PropertyPanel::HoehenEditChange);
    // The four size edits share one handler. It writes all four values at once, whichever edit
    // changed.
    for (TSpinEdit* edit : { Teilhoeheedit, TeilbreiteEdit, Hoeheedit, BreiteEdit })
        onValue(edit, &PropertyPanel::HoeheeditChange);
    onValue(BreitenEdit, &PropertyPanel::BreitenEditChange);
    onValue(vSprossenEdit, &PropertyPanel::vSprossenEditChange);
    onValue(hSprossenEdit, &PropertyPanel::hSprossenEditChange);
    onValue(rHoeheEdit, &PropertyPanel::rHoeheEditChange);
    onValue(bHoeheEdit, &PropertyPanel::bHoeheEditChange);
    onValue(eHoeheEdit, &PropertyPanel::eHoeheEditChange);

    connect(HoeheSpin, &TArrowPair::downClicked, this, &PropertyPanel::HoeheSpinDownClick);
    connect(HoeheSpin, &TArrowPair::upClicked, this, &PropertyPanel::HoeheSpinUpClick);
    connect(BreiteSpin, &TArrowPair::downClicked, this, &PropertyPanel::BreiteSpinDownClick);
    connect(BreiteSpin, &TArrowPair::upClicked, this, &PropertyPanel::BreiteSpinUpClick);

    // A box or item changes by a click, by the keyboard or by assistive
    // technology toggling it; the refresh's own changes meet the guard.
    const auto onItem = [this](QButtonGroup* group, void (PropertyPanel::*handler)()) {
        // idToggled fires twice on a switch, once for the button turned off and once for the one
        // turned on. Only the second call runs the handler, so it runs once per switch.
        connect(group, &QButtonGroup::idToggled, this, [this, handler](int, bool checked) {
            if (checked)
                (this->*handler)();
        });
    };
    onItem(m_glasItems, &PropertyPanel::GlasRadioClick);
    onItem(m_typeItems, &PropertyPanel::FenstertypRadioClick);
    const auto onBox = [this](QCheckBox* box, void (PropertyPanel::*handler)()) {
        connect(box, &QCheckBox::toggled, this, handler);
    };
    // These eight boxes share ChangeProperty, which rewrites all eight flags from the current box
    // states.
    for (QCheckBox* box : { Griffcheck, Kippcheck, Linkscheck, Rechtscheck, Schiebcheck, SchwenkCheck,
             Rolladenkasten, Fensterbankanschlag })
        onBox(box, &PropertyPanel::ChangeProperty);
    onBox(Spiegelcheck, &PropertyPanel::SpiegelcheckClick);
    // These three boxes share one handler, which rewrites all three values together.
    for (QCheckBox* box : { CBNachAussenOeffnend, CheckBoxFliegengitter, CheckBoxSchiebePlissees })
        onBox(box, &PropertyPanel::CBNachAussenOeffnendClick);
}

void PropertyPanel::RefreshPanel()
{
    // While this guard is set, every setValue or setChecked below still emits its signal, but
    // change() returns at once. The refresh therefore never writes back into the model.
    PanelUpdating = true;
    // SelectField runs before the model's current row and field are read, so they match the
    // document's selected row and field.
    m_document.SelectField();
    const TFenster& window = m_document.model();
    const TZeile* row = window.CurrentRow();
    const TFensterlement* field = row ? row->CurrentField() : nullptr;
    const int selectedRow = m_document.SelectedRow();
    const int selectedField = m_document.SelectedField();
    // Without a current row the count is 0. The row height edit, field count edit and field width
    // edit then fall back to 0 as well.
    const int fieldCount = row ? row->FieldCount() : 0;

    // The box title shows height by width, such as "Fenstergröße: 1200 x 800 mm". It is also set
    // as the accessible name, so a screen reader reads the current size.
    GB_TotalSize->setTitle(TranslateFormat(Text("Fenstergröße: %d x %d mm"), { window.height(), window.width() }));
    GB_TotalSize->setAccessibleName(GB_TotalSize->title());

    HoeheBox->setTitle(TranslateFormat(Text("Höhe %d von %d"), { selectedRow, window.RowCount() }));
    HoeheBox->setAccessibleName(HoeheBox->title());
    TeilhoeheLabel->setText(TranslateFormat(Text("%d. Teilhöhe"), { selectedRow }));
    Teilhoeheedit->setAccessibleName(TeilhoeheLabel->text());
    Teilhoeheedit->setValue(row ? row->height() : 0);

    // A count of 0 is clamped to the edit's minimum of 1. This happens under the guard, so no
    // row's field count changes.
    BreitenEdit->setValue(fieldCount);
    BreiteBox->setTitle(TranslateFormat(Text("Breite %d von %d"), { selectedField, fieldCount }));
    BreiteBox->setAccessibleName(BreiteBox->title());
    TeilBreiteLabel->setText(TranslateFormat(Text("%d. Teilbreite"), { selectedField }));
    TeilbreiteEdit->setAccessibleName(TeilBreiteLabel->text());
    TeilbreiteEdit->setValue(field ? field->width() : 0);

    // A selection that addresses no field (an empty row) shows a new field's
    // values; the handlers then find no field and change nothing.
    const TFensterlement shown;
    const TFensterlement& f = field ? *field : shown;
    // Checks button 0 for fixed glazing, otherwise button 1. That setChecked turns the other
    // button off.
    m_glasItems->button(f.fixedGlazing() ? 0 : 1)->setChecked(true);
    // For a fixed-glazed field the six opening boxes are disabled but still show the field's
    // flags, which the loop below sets.
    for (QCheckBox* box : { Linkscheck, Rechtscheck, Kippcheck, SchwenkCheck, Schiebcheck, Griffcheck })
        box->setEnabled(!f.fixedGlazing());

    const std::pair<QCheckBox*, bool> flags[] = {
        { Griffcheck, f.handle() },
        { Linkscheck, f.leftHinged() },
        { Rechtscheck, f.rightHinged() },
        { Spiegelcheck, f.mirrored() },
        { Kippcheck, f.tiltable() },
        { SchwenkCheck, f.swinging() },
        { Schiebcheck, f.sliding() },
        { Rolladenkasten, f.rollerShutterBox() },
        { Fensterbankanschlag, f.sillConnection() },
        { CBNachAussenOeffnend, f.opensOutward() },
        { CheckBoxFliegengitter, f.insectScreen() },
        { CheckBoxSchiebePlissees, f.pleatedBlind() },
    };
    for (const auto& [box, on] : flags)
        box->setChecked(on);

    // BaseLeerfeld is mapped to item 8; any other code is used as the id directly, so code 2
    // checks "Stichbogen". A code with no button checks nothing, and the group's previous choice
    // stays checked.
    const int item = f.baseType() == BaseLeerfeld ? kLeerfeldItem : f.baseType();
    if (QAbstractButton* typeItem = m_typeItems->button(item))
        typeItem->setChecked(true);

    const auto oneOf = [item](std::initializer_list<int> items) {
        return std::find(items.begin(), items.end(), item) != items.end();
    };
    // Mirroring can be switched only for items 1, 7 and 9: "Ecke", "Dreieck" and "Segmentbogen".
    Spiegelcheck->setEnabled(oneOf({ 1, 7, 9 }));
    // The roller shutter box and sill connection apply only to item 0, "Rechteck".
    Rolladenkasten->setEnabled(item == 0);
    Fensterbankanschlag->setEnabled(item == 0);
    // An empty field, "Leerfeld", hides the whole check box column.
    PanelProperties->setVisible(item != kLeerfeldItem);
    // Height 1 (r) is shown for "Rechteck", "Ecke", "Stichbogen", "Trapez", "Tür" and
    // "Segmentbogen". Height 2 (b) and its label are shown only for "Ecke", "Trapez" and
    // "Segmentbogen".
    PanelSonderwerte->setVisible(oneOf({ 0, 1, 2, 5, 6, 9 }));
    bHoeheEdit->setVisible(oneOf({ 1, 5, 9 }));
    Label10->setVisible(oneOf({ 1, 5, 9 }));
    eHoeheEdit->setVisible(true);

    vSprossenEdit->setValue(f.verticalMuntins());
    hSprossenEdit->setValue(f.horizontalMuntins());
    rHoeheEdit->setValue(f.height1());
    eHoeheEdit->setValue(f.extraHeight());
    bHoeheEdit->setValue(f.height2());
    // Writes the hidden overall size edits and the row count last. HoehenEdit, limited to 1 to 10,
    // clamps any count outside that range.
    BreiteEdit->setValue(window.width());
    Hoeheedit->setValue(window.height());
    HoehenEdit->setValue(window.RowCount());
    // Applies the row group's enabled state to the selection just read, before the guard is
    // lifted.
    enableForSelection();
    PanelUpdating = false;
}

void PropertyPanel::LockRowControls(bool locked)
{
    // The lock is stored so that each later refresh keeps it in force through enableForSelection.
    m_rowControlsLocked = locked;
    enableForSelection();
}

void PropertyPanel::enableForSelection()
{
    // Without a selected row (after the symbol or dimension line modes) an
    // edit of the row group would have no row to go to: it is disabled
    // rather than taking input that goes nowhere. The row arrows stay, so
    // that the keyboard can choose a row again.
    const bool rowSelected = m_document.SelectedRow() > 0 && m_document.SelectedField() > 0;
    // Disabling the row group also disables the field group inside it. The row arrows are disabled
    // only by the lock.
    HoeheBox->setEnabled(!m_rowControlsLocked && rowSelected);
    HoeheSpin->setEnabled(!m_rowControlsLocked);
}

bool PropertyPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The double-click is consumed after the signal, so the box itself never sees it. Every other
    // event passes on.
    if (watched == GB_TotalSize && event->type() == QEvent::MouseButtonDblClick) {
        emit totalSizeDoubleClicked();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void PropertyPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The layout may have moved HoeheBox, so the free-floating arrows follow it.
    placeRowArrows();
}

void PropertyPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // On first show the layout has just placed HoeheBox. Before that, its geometry would put the
    // arrows in the wrong place.
    placeRowArrows();
}

void PropertyPanel::placeRowArrows()
{
    // At the row group's right edge, its top at the group's top plus its own
    // height minus 17, so that it sits beside the row height.
    const QRect box = HoeheBox->geometry();
    // With the pair's fixed 17 by 24 size this gives x = right − 21 and y = top + 7, inside the
    // reserved column 2.
    HoeheSpin->move(box.right() - HoeheSpin->width() - 4, box.top() + HoeheSpin->height() - 17);
    HoeheSpin->raise();
}

} // namespace fenster
