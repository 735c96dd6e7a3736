/*
 * Builds the modal "Sprossen Breite" dialog with three width spin edits from 1 to 1000 mm: the
 * frame width, then the horizontal and vertical bar widths side by side. EditBarWidths presets
 * them from the caller's integers and writes all three back only when ShowModal returns 1.
 */
#include "SprossenBreite.h"

#include "SpinEdit.h"

#include <QGridLayout>
#include <QLabel>

namespace fenster {

namespace {

QLabel* designLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(DesignFont(QStringLiteral("Tahoma"), 12));
    return label;
}

TSpinEdit* widthEdit(const QString& name, QWidget* parent)
{
    auto* edit = new TSpinEdit(parent);
    edit->setObjectName(name);
    edit->setFont(DesignFont(QStringLiteral("Tahoma"), 17));
    // All three widths share this range, so a width of 0 mm cannot be entered.
    edit->setRange(1, 1000);
    edit->setMinimumSize(121, 31);
    return edit;
}

} // namespace

TForm_SprossenBreite::TForm_SprossenBreite(QWidget* parent)
    : TVANDLFORMMODAL(parent)
{
    setObjectName(QStringLiteral("Form_SprossenBreite"));
    setWindowTitle(QStringLiteral("Sprossen Breite"));
    QFont font = this->font();
    font.setPixelSize(13);
    setFont(font);

    QWidget* client = ClientArea();
    Label1 = designLabel(QStringLiteral("Rahmen Breite [mm]"), QStringLiteral("Label1"), client);
    SpinEditRahmenBreite = widthEdit(QStringLiteral("SpinEditRahmenBreite"), client);
    Label2 = designLabel(QStringLiteral("Sprossen horizontal [mm]"), QStringLiteral("Label2"), client);
    SpinSprossenBreiteHorizontal = widthEdit(QStringLiteral("SpinSprossenBreiteHorizontal"), client);
    Label3 = designLabel(QStringLiteral("Sprossen Vertikal [mm]"), QStringLiteral("Label3"), client);
    SpinSprossenBreiteVertikal = widthEdit(QStringLiteral("SpinSprossenBreiteVertikal"), client);
    Label1->setBuddy(SpinEditRahmenBreite);
    Label2->setBuddy(SpinSprossenBreiteHorizontal);
    Label3->setBuddy(SpinSprossenBreiteVertikal);

    auto* grid = new QGridLayout(client);
    grid->setContentsMargins(27, 3, 27, 3);
    grid->setHorizontalSpacing(27);
    grid->setVerticalSpacing(3);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(SpinEditRahmenBreite, 1, 0);
    // Row 2 is an empty spacer separating the frame width from the two bar widths.
    grid->setRowMinimumHeight(2, 12);
    grid->addWidget(Label2, 3, 0);
    grid->addWidget(Label3, 3, 1);
    grid->addWidget(SpinSprossenBreiteHorizontal, 4, 0);
    grid->addWidget(SpinSprossenBreiteVertikal, 4, 1);
    grid->setRowStretch(5, 1);
    // The stretch goes to an empty third column, so the two edit columns keep their natural width
    // at the left.
    grid->setColumnStretch(2, 1);

    SetTabOrder({SpinEditRahmenBreite, SpinSprossenBreiteHorizontal, SpinSprossenBreiteVertikal});
    // The horizontal bar width gets the first focus even though the frame width comes first in the
    // tab order.
    SpinSprossenBreiteHorizontal->setFocus();
    setDesignSize(QSize(394, 272));
    FormCreate();
}

// The order in which the edits are preset does not matter; each reference maps to exactly one
// edit.
bool EditBarWidths(QWidget* parent, int& rahmenBreite, int& sprossen, int& sprossenV)
{
    TForm_SprossenBreite dialog(parent);
    dialog.SpinSprossenBreiteHorizontal->setValue(sprossen);
    dialog.SpinSprossenBreiteVertikal->setValue(sprossenV);
    dialog.SpinEditRahmenBreite->setValue(rahmenBreite);
    if (dialog.ShowModal() != 1)
        return false;
    rahmenBreite = dialog.SpinEditRahmenBreite->Value();
    sprossen = dialog.SpinSprossenBreiteHorizontal->Value();
    sprossenV = dialog.SpinSprossenBreiteVertikal->Value();
    return true;
}

} // namespace fenster
