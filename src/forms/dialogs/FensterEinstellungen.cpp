/*
 * Builds the modal "Einstellungen" dialog, whose only visible input is the scale factor in mm per
 * pixel, limited to 1 … 20. The margin and language groups are created with their widgets and
 * buddies, then hidden. EditScaleFactor presets the spin edit from the caller's value and copies
 * the value back only when ShowModal returns 1.
 */
#include "FensterEinstellungen.h"

#include "SpinEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace fenster {

namespace {

// The minimum height keeps each group at its design height even when its contents need less.
QGroupBox* designGroup(const QString& title, const QString& name, int height, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    group->setMinimumHeight(height);
    return group;
}

// Each spin edit gets its range here, so callers pass the limits instead of setting them
// afterwards.
TSpinEdit* designSpin(const QString& name, int minValue, int maxValue, QWidget* parent)
{
    auto* edit = new TSpinEdit(parent);
    edit->setObjectName(name);
    edit->setFont(DesignFont(QStringLiteral("Tahoma"), 17));
    edit->setRange(minValue, maxValue);
    edit->setMinimumSize(87, 31);
    return edit;
}

} // namespace

TForm_FensterEinstellungen::TForm_FensterEinstellungen(QWidget* parent)
    : TVANDLFORMMODAL(parent)
{
    setObjectName(QStringLiteral("Form_FensterEinstellungen"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    QWidget* client = ClientArea();

    GroupBox1 = designGroup(QStringLiteral("Skalierungsfaktor  [mm je Pixel]"), QStringLiteral("GroupBox1"),
        62, client);
    SkalierungsfaktorEdit = designSpin(QStringLiteral("SkalierungsfaktorEdit"), 1, 20, GroupBox1);
    auto* scale = new QVBoxLayout(GroupBox1);
    scale->setContentsMargins(17, 6, 17, 6);
    // Left alignment keeps the edit at its own width instead of stretching it across the group.
    scale->addWidget(SkalierungsfaktorEdit, 0, Qt::AlignLeft);

    // The margins and the language are not edited here; the groups exist so
    // that their texts are in the language file.
    GroupBox2 = designGroup(QStringLiteral("Zeichenränder"), QStringLiteral("GroupBox2"), 82, client);
    Label2 = new QLabel(QStringLiteral("Linker Rand [mm]:"), GroupBox2);
    Label2->setObjectName(QStringLiteral("Label2"));
    LinkerRand = designSpin(QStringLiteral("LinkerRand"), 1, 500, GroupBox2);
    Label3 = new QLabel(QStringLiteral("Unterer Rand [mm]:"), GroupBox2);
    Label3->setObjectName(QStringLiteral("Label3"));
    RechterRand = designSpin(QStringLiteral("RechterRand"), 1, 500, GroupBox2);
    Label2->setBuddy(LinkerRand);
    Label3->setBuddy(RechterRand);
    auto* margins = new QGridLayout(GroupBox2);
    margins->addWidget(Label2, 0, 0);
    margins->addWidget(LinkerRand, 0, 1);
    margins->addWidget(Label3, 1, 0);
    margins->addWidget(RechterRand, 1, 1);
    // The group and its two spin edits stay in the tab order but are never shown.
    GroupBox2->setVisible(false);

    GroupBox3 = designGroup(QStringLiteral("Sprache"), QStringLiteral("GroupBox3"), 61, client);
    ComboBox1 = new QComboBox(GroupBox3);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFont(DesignFont(QStringLiteral("Tahoma"), 17));
    ComboBox1->setPlaceholderText(QStringLiteral("ComboBox1"));
    auto* language = new QVBoxLayout(GroupBox3);
    language->addWidget(ComboBox1);
    GroupBox3->setVisible(false);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(6);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox3);
    // The stretch pushes the groups to the top when the dialog is taller than they need.
    layout->addStretch(1);

    SetTabOrder({SkalierungsfaktorEdit, LinkerRand, RechterRand, ComboBox1});
    SkalierungsfaktorEdit->setFocus();
    setDesignSize(QSize(394, 292));
    FormCreate();
    // Edits without a label of their own are named by their group's caption,
    // as the translation left it.
    SkalierungsfaktorEdit->setAccessibleName(GroupBox1->title());
    ComboBox1->setAccessibleName(GroupBox3->title());
}

bool EditScaleFactor(QWidget* parent, int& skalierung)
{
    TForm_FensterEinstellungen dialog(parent);
    // The dialog is built fresh for each call, so nothing is kept from an earlier run.
    dialog.SkalierungsfaktorEdit->setValue(skalierung);
    if (dialog.ShowModal() != 1)
        return false;
    // Reached only when ShowModal returned 1; on any other result skalierung keeps its old value.
    skalierung = dialog.SkalierungsfaktorEdit->Value();
    return true;
}

} // namespace fenster
