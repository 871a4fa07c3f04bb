/*
 * Maps Qt key codes and modifier flags to numbers through two small constant tables that are
 * searched from the front. Neither function keeps state, so they can be called in any order.
 */
#include "qt_keys.h"

#include <array>
#include <utility>

namespace vostel {

namespace {

struct KeyRow {
    int qtKey;
    int virtualKey;
};

// Letters and digits share their codes with Qt (A-Z 65-90, 0-9 48-57).
constexpr std::array KeyTable = {
    KeyRow{Qt::Key_Backspace, 8}, KeyRow{Qt::Key_Tab, 9},          KeyRow{Qt::Key_Return, 13},
    KeyRow{Qt::Key_Enter, 13},    KeyRow{Qt::Key_Shift, 16},       KeyRow{Qt::Key_Control, 17},
    KeyRow{Qt::Key_Alt, 18},      KeyRow{Qt::Key_Pause, 19},       KeyRow{Qt::Key_CapsLock, 20},
    KeyRow{Qt::Key_Escape, 27},   KeyRow{Qt::Key_Space, 32},       KeyRow{Qt::Key_PageUp, 33},
    KeyRow{Qt::Key_PageDown, 34}, KeyRow{Qt::Key_End, 35},         KeyRow{Qt::Key_Home, 36},
    KeyRow{Qt::Key_Left, 37},     KeyRow{Qt::Key_Up, 38},          KeyRow{Qt::Key_Right, 39},
    KeyRow{Qt::Key_Down, 40},     KeyRow{Qt::Key_Insert, 45},      KeyRow{Qt::Key_Delete, 46},
    KeyRow{Qt::Key_F1, 112},      KeyRow{Qt::Key_F2, 113},         KeyRow{Qt::Key_F3, 114},
    KeyRow{Qt::Key_F4, 115},      KeyRow{Qt::Key_F5, 116},         KeyRow{Qt::Key_F6, 117},
    KeyRow{Qt::Key_F7, 118},      KeyRow{Qt::Key_F8, 119},         KeyRow{Qt::Key_F9, 120},
    KeyRow{Qt::Key_F10, 121},     KeyRow{Qt::Key_F11, 122},        KeyRow{Qt::Key_F12, 123},
    KeyRow{Qt::Key_NumLock, 144}, KeyRow{Qt::Key_ScrollLock, 145},
};

constexpr std::array ModifierTable = {
    std::pair{Qt::ShiftModifier, 1},
    std::pair{Qt::ControlModifier, 2},
    std::pair{Qt::AltModifier, 4},
};

} // namespace

int virtualKeyCode(int qtKey) {
    // These two ranges are returned unchanged and must stay out of the table: Qt::Key_A comes back
    // as 65.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    // Return and Enter are separate Qt keys but both give 13, so the mapping cannot be reversed.
    for (const KeyRow& row : KeyTable)
        if (row.qtKey == qtKey)
            return row.virtualKey;
    // No row holds 0, so callers can tell an unlisted key from a real code.
    return 0;
}

// Shift with Alt gives 1 | 4 = 5. A modifier without a row, such as Qt::MetaModifier, adds
// nothing.
int modifierMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    for (const auto& [modifier, bit] : ModifierTable)
        if (modifiers.testFlag(modifier))
            mask |= bit;
    return mask;
}

} // namespace vostel
