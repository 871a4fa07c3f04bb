#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "calculator.h"
#include "key_sequence.h"
#include "keyboard.h"

namespace vostel {
namespace {

struct KeyDownCase {
    int keyCode;
    int shiftState;
    bool equals;
    bool toggleSound;
    bool about;
};

const KeyDownCase keyDownCases[] = {
    {VkReturn, 0, true, false, false},
    {VkReturn, ShiftMask, true, false, false},
    {VkReturn, CtrlMask, true, false, false},
    {VkReturn, AltMask, true, false, false},
    {VkS, CtrlMask, false, true, false},
    {VkS, 0, false, false, false},
    {VkS, ShiftMask, false, false, false},
    {VkS, CtrlMask | ShiftMask, false, false, false},
    {VkS, CtrlMask | AltMask, false, false, false},
    {VkF1, 0, false, false, true},
    {VkF1, CtrlMask | ShiftMask | AltMask, false, false, true},
    {8, 0, false, false, false},   // Backspace is the character step's
    {'5', 0, false, false, false}, // so are the digits
    {'C', CtrlMask, false, false, false},
};

class KeyDownTest : public testing::TestWithParam<KeyDownCase> {};

TEST_P(KeyDownTest, Acts) {
    const auto& c = GetParam();
    const KeyDownAction action = keyDownAction(c.keyCode, c.shiftState);
    EXPECT_EQ(action.equals, c.equals);
    EXPECT_EQ(action.toggleSound, c.toggleSound);
    EXPECT_EQ(action.about, c.about);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, KeyDownTest, testing::ValuesIn(keyDownCases));

TEST(CharacterTable, MapsExactlyItsCharacters) {
    const std::map<int, KeyIndex> table = {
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
        {8, ToucheCorrection},
        {'<', ToucheSigne},
        {'>', ToucheSigne},
        {'C', ToucheEfface},
        {'c', ToucheEfface},
    };
    // Every other code does nothing: letters, blanks, Enter's 13, Ctrl+S's 19.
    for (int code = -1; code <= 0xFFFF; ++code) {
        const auto row = table.find(code);
        const std::optional<KeyIndex> expected =
            row == table.end() ? std::nullopt : std::optional<KeyIndex>(row->second);
        ASSERT_EQ(keyForCharacter(code), expected) << "character code " << code;
    }
}

TEST(CharacterTable, AFullStopTypesTheSystemSeparator) {
    test::RecordingHost host;
    Calculator calculator(host);
    calculator.setSepDecimal(",");
    for (char typed : std::string("1.5"))
        calculator.click(*keyForCharacter(typed));
    EXPECT_EQ(calculator.Aff(), "1,5");
}

} // namespace
} // namespace vostel
