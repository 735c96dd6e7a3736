/*
 * Turns the window model into a plain WindowState value and back again. CaptureWindow walks the
 * rows from the bottom through next(), and each row's fields from the left, copying every field
 * property. BuildWindow first sets the row count, then fills the rows reached from FirstRow in the
 * same order, setting each row's field count before filling its fields through FirstField and
 * NextField. It places the cursors last.
 */
#include "WindowState.h"

namespace fenster {

WindowState CaptureWindow(const TFenster& window)
{
    WindowState state;
    state.width = window.width();
    state.height = window.height();
    // Rows are stored in the order next() walks them from the bottom row, which is the order
    // BuildWindow fills them in.
    for (const TZeile* row = window.bottomRow(); row; row = row->next()) {
        RowState rowState;
        rowState.height = row->height();
        // Each FieldState records fixedGlazing next to the opening flags, so a fixed pane keeps
        // the flags it had.
        for (const TFensterlement* field = row->leftmostField(); field; field = field->next()) {
            FieldState f;
            f.width = field->width();
            f.leftHinged = field->leftHinged();
            f.rightHinged = field->rightHinged();
            f.tiltable = field->tiltable();
            f.swinging = field->swinging();
            f.sliding = field->sliding();
            f.handle = field->handle();
            f.mirrored = field->mirrored();
            f.extraHeight = field->extraHeight();
            f.height1 = field->height1();
            f.height2 = field->height2();
            f.baseType = field->baseType();
            f.verticalMuntins = field->verticalMuntins();
            f.horizontalMuntins = field->horizontalMuntins();
            f.fixedGlazing = field->fixedGlazing();
            f.rollerShutterBox = field->rollerShutterBox();
            f.sillConnection = field->sillConnection();
            f.opensOutward = field->opensOutward();
            f.insectScreen = field->insectScreen();
            f.pleatedBlind = field->pleatedBlind();
            rowState.fields.push_back(f);
        }
        state.rows.push_back(std::move(rowState));
    }
    return state;
}

std::unique_ptr<TFenster> BuildWindow(const WindowState& state)
{
    auto window = std::make_unique<TFenster>();
    window->setWidth(state.width);
    window->setHeight(state.height);
    // The row count is set from the state before the walk, which then visits one row for each
    // RowState.
    window->SetRowCount(int(state.rows.size()));
    TZeile* row = window->FirstRow();
    for (const RowState& rowState : state.rows) {
        row->setHeight(rowState.height);
        row->SetFieldCount(int(rowState.fields.size()));
        TFensterlement* field = row->FirstField();
        for (const FieldState& f : rowState.fields) {
            field->setWidth(f.width);
            // The opening flags first: a fixed pane ignores their setters.
            field->setFixedGlazing(false);
            field->setLeftHinged(f.leftHinged);
            field->setRightHinged(f.rightHinged);
            field->setTiltable(f.tiltable);
            field->setSwinging(f.swinging);
            field->setSliding(f.sliding);
            field->setHandle(f.handle);
            // Fixed glazing is restored only after the opening flags, so a fixed pane still
            // carries the flags it held when it was captured.
            field->setFixedGlazing(f.fixedGlazing);
            field->setMirrored(f.mirrored);
            field->setExtraHeight(f.extraHeight);
            field->setHeight1(f.height1);
            field->setHeight2(f.height2);
            field->SetBaseType(f.baseType);
            field->setVerticalMuntins(f.verticalMuntins);
            field->setHorizontalMuntins(f.horizontalMuntins);
            field->setRollerShutterBox(f.rollerShutterBox);
            field->setSillConnection(f.sillConnection);
            field->setOpensOutward(f.opensOutward);
            field->setInsectScreen(f.insectScreen);
            field->setPleatedBlind(f.pleatedBlind);
            // NextField advances this row's field walk to the field for the next FieldState.
            field = row->NextField();
        }
        row = row->next();
    }
    PositionCursors(*window, 1, 1);
    return window;
}

} // namespace fenster
