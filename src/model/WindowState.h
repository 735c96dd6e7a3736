#pragma once

#include "Window.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fenster {

// Every property of one field as plain values, the opening flags of a fixed
// pane included: the description text drops those, the model keeps them
// until the pane becomes a sash again.
struct FieldState {
    std::int32_t width = 500;
    bool leftHinged = false;
    bool rightHinged = false;
    bool tiltable = false;
    bool swinging = false;
    bool sliding = false;
    bool handle = false;
    bool mirrored = false;
    std::int32_t extraHeight = 0;
    std::int32_t height1 = 0;
    std::int32_t height2 = 0;
    std::int32_t baseType = BaseRechteck;
    std::int32_t verticalMuntins = 0;
    std::int32_t horizontalMuntins = 0;
    bool fixedGlazing = false;
    bool rollerShutterBox = false;
    bool sillConnection = false;
    bool opensOutward = false;
    bool insectScreen = false;
    bool pleatedBlind = false;

    friend bool operator==(const FieldState&, const FieldState&) = default;
};

struct RowState {
    std::int32_t height = 1000;
    std::vector<FieldState> fields; // from the left

    friend bool operator==(const RowState&, const RowState&) = default;
};

// The whole window model as a value: what an undo step or a recovery file
// gives back. The cursors are no part of it; the editor positions them on
// its selection.
struct WindowState {
    std::int32_t width = 500;
    std::int32_t height = 1000;
    std::vector<RowState> rows; // from the bottom

    friend bool operator==(const WindowState&, const WindowState&) = default;
};

WindowState CaptureWindow(const TFenster& window);
// A model holding exactly state; its cursors are on the bottom row's first field.
std::unique_ptr<TFenster> BuildWindow(const WindowState& state);

} // namespace fenster
