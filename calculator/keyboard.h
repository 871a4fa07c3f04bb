// Keyboard mapping: the key-down step's three tests on Windows virtual-key codes and the
// modifier mask, and the character table. Pure data; the window translates its toolkit's
// key events into these codes.
#pragma once

#include <optional>

#include "keys.h"

namespace vostel {

inline constexpr int VkReturn = 13;
inline constexpr int VkS = 83;
inline constexpr int VkF1 = 112;

inline constexpr int ShiftMask = 1;
inline constexpr int CtrlMask = 2;
inline constexpr int AltMask = 4;

// What the key-down step does for one key; at most one member is set, since the three
// tests look at different key codes.
struct KeyDownAction {
    bool equals = false;      // Enter, whatever the modifiers
    bool toggleSound = false; // S with the modifier state exactly Ctrl
    bool about = false;       // F1, whatever the modifiers
};

KeyDownAction keyDownAction(int keyCode, int shiftState);

// The key index of a typed character, or nothing for a character outside the table.
std::optional<KeyIndex> keyForCharacter(int characterCode);

} // namespace vostel
