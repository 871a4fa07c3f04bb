#include "keyboard.h"

#include <array>

namespace vostel {

namespace {

struct CharacterRow {
    int code;
    KeyIndex key;
};

// The characters that reach a key; every other character does nothing.
constexpr auto CharacterTable = std::to_array<CharacterRow>({
    {'0', 0},
    {'1', 1},
    {'2', 2},
    {'3', 3},
    {'4', 4},
    {'5', 5},
    {'6', 6},
    {'7', 7},
    {'8', 8},
    {'9', 9},
    {',', ToucheVirgule},
    {'.', ToucheVirgule},
    {'=', ToucheEgal},
    {'/', ToucheDivise},
    {'*', ToucheMultiplie},
    {'X', ToucheMultiplie},
    {'x', ToucheMultiplie},
    {'-', ToucheMoins},
    {'+', TouchePlus},
    {'%', TouchePourcent},
    {'\b', ToucheCorrection},
    {'<', ToucheSigne},
    {'>', ToucheSigne},
    {'C', ToucheEfface},
    {'c', ToucheEfface},
});

} // namespace

KeyDownAction keyDownAction(int keyCode, int shiftState) {
    KeyDownAction action;
    action.equals = keyCode == VkReturn;
    // The whole mask is compared: Ctrl+Shift+S or Ctrl+Alt+S does not toggle.
    action.toggleSound = keyCode == VkS && shiftState == CtrlMask;
    action.about = keyCode == VkF1;
    return action;
}

std::optional<KeyIndex> keyForCharacter(int characterCode) {
    for (const CharacterRow& row : CharacterTable) {
        if (row.code == characterCode)
            return row.key;
    }
    return std::nullopt;
}

} // namespace vostel
