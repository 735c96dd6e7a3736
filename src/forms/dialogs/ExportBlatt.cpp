/*
 * Builds and runs the modal "Export als PDF/SVG" dialog, which edits a SheetChoice: paper,
 * orientation, a 1:n ratio and five title-block text fields. setChoice pushes a SheetChoice into
 * the widgets, choice() reads it back, and MassstabChange keeps OK enabled only while the ratio
 * text parses as a whole number from 1 to 10000. The constructor fills the widgets with the
 * SheetChoice defaults before FormCreate runs. EditSheetChoice wraps the sequence setChoice,
 * ShowModal, choice() for callers.
 */
#include "ExportBlatt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace fenster {

namespace {

// Bounds shared by the validator, RatioOf and setChoice, so typing, reading and presetting all
// agree on 1 … 10000.
constexpr int kMinMassstab = 1;
constexpr int kMaxMassstab = 10000;

QLabel* designLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(DesignFont(QStringLiteral("Tahoma"), 12));
    return label;
}

// The ratio of the text, or 0 when it is no whole number in the range.
int RatioOf(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= kMinMassstab && value <= kMaxMassstab ? value : 0;
}

} // namespace

TForm_ExportBlatt::TForm_ExportBlatt(QWidget* parent)
    : TVANDLFORMMODAL(parent)
{
    setObjectName(QStringLiteral("Form_ExportBlatt"));
    setWindowTitle(QStringLiteral("Export als PDF/SVG"));
    QFont font = this->font();
    font.setPixelSize(13);
    setFont(font);

    QWidget* client = ClientArea();
    LabelPapier = designLabel(QStringLiteral("Papier"), QStringLiteral("LabelPapier"), client);
    ComboPapier = new QComboBox(client);
    ComboPapier->setObjectName(QStringLiteral("ComboPapier"));
    ComboPapier->addItems({ QStringLiteral("A4"), QStringLiteral("A3") });
    ComboPapier->setAccessibleName(QStringLiteral("Papier"));
    LabelPapier->setBuddy(ComboPapier);

    GroupAusrichtung = new QGroupBox(QStringLiteral("Ausrichtung"), client);
    GroupAusrichtung->setObjectName(QStringLiteral("GroupAusrichtung"));
    GroupAusrichtung->setAccessibleName(QStringLiteral("Ausrichtung"));
    RadioHochformat = new QRadioButton(QStringLiteral("Hochformat"), GroupAusrichtung);
    RadioHochformat->setObjectName(QStringLiteral("RadioHochformat"));
    RadioHochformat->setAccessibleName(QStringLiteral("Hochformat"));
    RadioQuerformat = new QRadioButton(QStringLiteral("Querformat"), GroupAusrichtung);
    RadioQuerformat->setObjectName(QStringLiteral("RadioQuerformat"));
    RadioQuerformat->setAccessibleName(QStringLiteral("Querformat"));
    RadioHochformat->setChecked(true);
    auto* orientation = new QVBoxLayout(GroupAusrichtung);
    orientation->addWidget(RadioHochformat);
    orientation->addWidget(RadioQuerformat);

    LabelMassstab = designLabel(QStringLiteral("Maßstab 1:"), QStringLiteral("LabelMassstab"), client);
    ComboMassstab = new QComboBox(client);
    ComboMassstab->setObjectName(QStringLiteral("ComboMassstab"));
    ComboMassstab->setEditable(true);
    // Typed ratios are not added to the drop-down list, which keeps only 10, 20, 25 and 50.
    ComboMassstab->setInsertPolicy(QComboBox::NoInsert);
    ComboMassstab->addItems({ QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("50") });
    // The validator limits what can be typed, but text such as an empty field can still remain, so
    // RatioOf checks the text again.
    ComboMassstab->setValidator(new QIntValidator(kMinMassstab, kMaxMassstab, ComboMassstab));
    ComboMassstab->setAccessibleName(QStringLiteral("Maßstab 1:"));
    // The editable combo's own line edit takes the focus, so it gets the same accessible name as
    // the combo.
    ComboMassstab->lineEdit()->setAccessibleName(QStringLiteral("Maßstab 1:"));
    LabelMassstab->setBuddy(ComboMassstab);
    // Every edit of the ratio text re-evaluates whether OK may be pressed.
    connect(ComboMassstab, &QComboBox::editTextChanged, this, &TForm_ExportBlatt::MassstabChange);

    // The title block's fields, each with its caption as its name.
    struct FieldRow {
        QLineEdit** edit;
        const char* objectName;
        const char* caption;
    };
    const FieldRow fieldRows[] = {
        { &EditProjekt, "EditProjekt", "Projekt" },
        { &EditKunde, "EditKunde", "Kunde" },
        { &EditPosition, "EditPosition", "Position" },
        { &EditStueck, "EditStueck", "Stück" },
        { &EditBearbeiter, "EditBearbeiter", "Bearbeiter" },
    };
    QList<QLabel*> fieldLabels;
    for (const FieldRow& row : fieldRows) {
        const QString caption = QString::fromUtf8(row.caption);
        // objectName + 4 skips the "Edit" prefix, so "EditProjekt" yields the label name
        // "LabelProjekt".
        QLabel* label = designLabel(caption, QStringLiteral("Label") + QLatin1String(row.objectName + 4), client);
        auto* edit = new QLineEdit(client);
        edit->setObjectName(QLatin1String(row.objectName));
        edit->setAccessibleName(caption);
        edit->setMaxLength(200);
        label->setBuddy(edit);
        fieldLabels << label;
        *row.edit = edit;
    }

    auto* grid = new QGridLayout(client);
    grid->setContentsMargins(27, 8, 27, 8);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->addWidget(LabelPapier, 0, 0);
    grid->addWidget(ComboPapier, 0, 1);
    grid->addWidget(GroupAusrichtung, 1, 0, 1, 2);
    grid->addWidget(LabelMassstab, 2, 0);
    grid->addWidget(ComboMassstab, 2, 1);
    // Must list the edits in the same order as fieldRows, because index i pairs each edit with
    // fieldLabels[i].
    QLineEdit* const edits[] = { EditProjekt, EditKunde, EditPosition, EditStueck, EditBearbeiter };
    // The title fields take grid rows 3 to 7, under paper (0), orientation (1) and ratio (2); row
    // 8 takes the spare height.
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(fieldLabels.at(i), 3 + i, 0);
        grid->addWidget(edits[i], 3 + i, 1);
    }
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(1, 1);

    SetTabOrder({ ComboPapier, RadioHochformat, RadioQuerformat, ComboMassstab, EditProjekt, EditKunde, EditPosition,
        EditStueck, EditBearbeiter });
    ComboPapier->setFocus();
    setDesignSize(QSize(394, 432));
    // Presets A4, portrait and ratio 20 from a default SheetChoice, which also sets OK's enabled
    // state.
    setChoice(SheetChoice());
    FormCreate();
}

void TForm_ExportBlatt::setChoice(const SheetChoice& choice)
{
    // MatchFixedString compares case-insensitively, so "a3" selects "A3"; an unknown paper falls
    // back to index 0, "A4".
    const int paper = ComboPapier->findText(choice.papier, Qt::MatchFixedString);
    ComboPapier->setCurrentIndex(paper >= 0 ? paper : 0);
    (choice.quer ? RadioQuerformat : RadioHochformat)->setChecked(true);
    // A ratio outside 1 … 10000 is shown as the default ratio, so for example 0 becomes "20".
    const bool inRange = choice.massstab >= kMinMassstab && choice.massstab <= kMaxMassstab;
    ComboMassstab->setEditText(QString::number(inRange ? choice.massstab : SheetChoice().massstab));
    EditProjekt->setText(choice.fields.projekt);
    EditKunde->setText(choice.fields.kunde);
    EditPosition->setText(choice.fields.position);
    EditStueck->setText(choice.fields.stueck);
    EditBearbeiter->setText(choice.fields.bearbeiter);
    // Called directly so OK's state follows the new ratio text without relying on the signal.
    MassstabChange();
}

SheetChoice TForm_ExportBlatt::choice() const
{
    SheetChoice choice;
    choice.papier = ComboPapier->currentText();
    choice.quer = RadioQuerformat->isChecked();
    // A ratio text that is not a valid ratio is returned as 0.
    choice.massstab = RatioOf(ComboMassstab->currentText());
    choice.fields.projekt = EditProjekt->text().trimmed();
    choice.fields.kunde = EditKunde->text().trimmed();
    choice.fields.position = EditPosition->text().trimmed();
    choice.fields.stueck = EditStueck->text().trimmed();
    choice.fields.bearbeiter = EditBearbeiter->text().trimmed();
    return choice;
}

void TForm_ExportBlatt::MassstabChange()
{
    ASButtonOK->setEnabled(RatioOf(ComboMassstab->currentText()) != 0);
}

bool EditSheetChoice(QWidget* parent, SheetChoice& choice)
{
    // The dialog lives only for this call; choice is overwritten only when ShowModal returns 1.
    TForm_ExportBlatt dialog(parent);
    dialog.setChoice(choice);
    if (dialog.ShowModal() != 1)
        return false;
    choice = dialog.choice();
    return true;
}

} // namespace fenster
