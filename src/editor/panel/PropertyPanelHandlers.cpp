// The property panel's change handlers: each writes one control's value into
// the model at the selection and ends with the document's UpdateAll, whose
// change announcement refreshes the panel from what the model accepted.

#include "PropertyPanel.h"

#include "EditorDocument.h"
#include "Measures.h"
#include "SpinEdit.h"
#include "Window.h"

#include <QButtonGroup>
#include <QCheckBox>

namespace fenster {

namespace {

constexpr int kLeerfeldItem = 8;

} // namespace

// While the panel is refreshing, the handler does nothing, not even UpdateAll. This stops the
// refresh's own control changes from writing back into the model.
void PropertyPanel::change(const std::function<void()>& steps)
{
    if (PanelUpdating)
        return;
    // The model's setters refuse what they cannot store; anything else that
    // fails on the way leaves the model as far as it got, without a message.
    try {
        steps();
    } catch (...) {
    }
    // UpdateAll runs after the steps whether they finished, returned early because no field was
    // found, or threw. The panel is therefore always refreshed to what the model holds.
    m_document.UpdateAll();
}

TFensterlement* PropertyPanel::selectedField()
{
    // SelectField moves the model's current row and field to the document's selection before they
    // are read.
    m_document.SelectField();
    TZeile* row = m_document.model().CurrentRow();
    return row ? row->CurrentField() : nullptr;
}

void PropertyPanel::HoehenEditChange()
{
    change([this] {
        TFenster& window = m_document.model();
        window.SetRowCount(HoehenEdit->value());
        int row = m_document.SelectedRow();
        int field = m_document.SelectedField();
        // Keeps the selection inside the new row count. With row 3 selected and the count lowered
        // to 2, row 2 becomes selected.
        if (window.RowCount() < row)
            row = window.RowCount();
        // Only a field number above 1 can point past the row's end. The row's field count is read
        // with the cursors at that row's first field, and a field 4 in a row of 2 falls back to 1.
        if (field > 1) {
            PositionCursors(window, row, 1);
            if (window.CurrentRow() && window.CurrentRow()->FieldCount() < field)
                field = 1;
        }
        m_document.setSelection(row, field);
    });
}

void PropertyPanel::HoeheSpinDownClick()
{
    change([this] {
        m_document.SelectField();
        const int row = m_document.SelectedRow();
        // Moves up one row but stops at row 1. The field always resets to 1, and SelectField then
        // moves the model's cursors to the new selection.
        m_document.setSelection(row > 1 ? row - 1 : row, 1);
        m_document.SelectField();
    });
}

void PropertyPanel::HoeheSpinUpClick()
{
    change([this] {
        m_document.SelectField();
        const int row = m_document.SelectedRow();
        // Moves down one row but stops at the last row, RowCount. The field again resets to 1.
        m_document.setSelection(row < m_document.model().RowCount() ? row + 1 : row, 1);
        m_document.SelectField();
    });
}

void PropertyPanel::HoeheeditChange()
{
    change([this] {
        // Fetched before the window setters run, so it is the field selected when the edit
        // changed.
        TFensterlement* field = selectedField();
        TFenster& window = m_document.model();
        window.setHeight(Hoeheedit->value());
        window.setWidth(BreiteEdit->value());
        if (TZeile* row = window.CurrentRow())
            row->setHeight(Teilhoeheedit->value());
        if (field)
            field->setWidth(TeilbreiteEdit->value());
    });
}

void PropertyPanel::BreitenEditChange()
{
    change([this] {
        m_document.SelectField();
        TZeile* row = m_document.model().CurrentRow();
        if (!row)
            return;
        row->SetFieldCount(BreitenEdit->value());
        // Keeps the selected field within the new count. With field 5 selected and the count
        // lowered to 3, field 3 becomes selected.
        if (row->FieldCount() < m_document.SelectedField())
            m_document.setSelection(m_document.SelectedRow(), row->FieldCount());
    });
}

void PropertyPanel::BreiteSpinDownClick()
{
    change([this] {
        m_document.SelectField();
        const int field = m_document.SelectedField();
        // Stops at the first field. Neither arrow handler changes the row.
        if (field > 1)
            m_document.setSelection(m_document.SelectedRow(), field - 1);
    });
}

void PropertyPanel::BreiteSpinUpClick()
{
    change([this] {
        m_document.SelectField();
        const TZeile* row = m_document.model().CurrentRow();
        const int field = m_document.SelectedField();
        // Stops at the row's last field. Without a current row, nothing changes.
        if (row && field < row->FieldCount())
            m_document.setSelection(m_document.SelectedRow(), field + 1);
    });
}

void PropertyPanel::GlasRadioClick()
{
    change([this] {
        if (TFensterlement* field = selectedField())
            field->setFixedGlazing(m_glasItems->checkedId() == 0);
    });
}

void PropertyPanel::ChangeProperty()
{
    change([this] {
        TFensterlement* field = selectedField();
        if (!field)
            return;
        // In this order, each through the opening-flag setter, so that a
        // fixed-glazed field keeps the flags it had.
        field->SetOpeningFlag(OpeningFlag::RightHinged, Rechtscheck->isChecked());
        field->SetOpeningFlag(OpeningFlag::LeftHinged, Linkscheck->isChecked());
        field->SetOpeningFlag(OpeningFlag::Handle, Griffcheck->isChecked());
        field->SetOpeningFlag(OpeningFlag::Sliding, Schiebcheck->isChecked());
        field->SetOpeningFlag(OpeningFlag::Swinging, SchwenkCheck->isChecked());
        field->SetOpeningFlag(OpeningFlag::Tiltable, Kippcheck->isChecked());
        field->setRollerShutterBox(Rolladenkasten->isChecked());
        field->setSillConnection(Fensterbankanschlag->isChecked());
    });
}

void PropertyPanel::SpiegelcheckClick()
{
    change([this] {
        if (TFensterlement* field = selectedField())
            field->setMirrored(Spiegelcheck->isChecked());
    });
}

void PropertyPanel::CBNachAussenOeffnendClick()
{
    change([this] {
        TFensterlement* field = selectedField();
        if (!field)
            return;
        field->setOpensOutward(CBNachAussenOeffnend->isChecked());
        field->setInsectScreen(CheckBoxFliegengitter->isChecked());
        field->setPleatedBlind(CheckBoxSchiebePlissees->isChecked());
    });
}

void PropertyPanel::FenstertypRadioClick()
{
    change([this] {
        TFensterlement* field = selectedField();
        if (!field)
            return;
        const int item = m_typeItems->checkedId();
        // Id 8 becomes BaseLeerfeld; any other id is stored as the base type code.
        field->SetBaseType(item == kLeerfeldItem ? BaseLeerfeld : item);
        // A segment arch without measures starts from the row height: the
        // arch rises over nine tenths of it.
        if (field->baseType() == BaseSegmentbogen && field->extraHeight() == 0 && field->height1() == 0
            && field->height2() == 0) {
            // With a row height of 1000, the extra height and height 2 become rnd(900.0) and
            // height 1 becomes 1000. A segment arch that already has any of these three values
            // keeps them.
            const int h = Teilhoeheedit->value();
            field->setExtraHeight(rnd(0.9 * h));
            field->setHeight2(rnd(0.9 * h));
            field->setHeight1(h);
        }
    });
}

void PropertyPanel::vSprossenEditChange()
{
    change([this] {
        if (TFensterlement* field = selectedField())
            field->setVerticalMuntins(vSprossenEdit->value());
    });
}

void PropertyPanel::hSprossenEditChange()
{
    change([this] {
        if (TFensterlement* field = selectedField())
            field->setHorizontalMuntins(hSprossenEdit->value());
    });
}

void PropertyPanel::rHoeheEditChange()
{
    change([this] {
        if (TFensterlement* field = selectedField())
            field->setHeight1(rHoeheEdit->value());
    });
}

void PropertyPanel::bHoeheEditChange()
{
    change([this] {
        if (TFensterlement* field = selectedField())
            field->setHeight2(bHoeheEdit->value());
    });
}

void PropertyPanel::eHoeheEditChange()
{
    change([this] {
        if (TFensterlement* field = selectedField())
            field->setExtraHeight(eHoeheEdit->value());
    });
}

} // namespace fenster
