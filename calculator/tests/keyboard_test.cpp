/*
 * Checks two steps that turn a keyboard event into an action: keyDownAction, which reads a key
 * code with its modifiers, and keyForCharacter, which turns a typed character into a calculator
 * key. The first runs over a table, one test a row; the second is compared with a map over a whole
 * range of codes. A last test sends mapped characters through a Calculator on a RecordingHost, to
 * see the key that a full stop gives meet the separator in force.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "calculator.h"
#include "case_names.h"
#include "key_sequence.h"
#include "keyboard.h"

namespace vostel {
namespace {

struct KeyDownCase {
    std::string_view name;
    int keyCode;
    int shiftState;
    bool equals;
    bool toggleSound;
    bool about;
};

// The sound toggle needs Ctrl and nothing else, while Enter and F1 act with modifiers held too:
// VkS with CtrlMask toggles, with CtrlMask | ShiftMask it gives nothing.
const KeyDownCase keyDownCases[] = {
    {"Enter is equals", VkReturn, 0, true, false, false},
    {"Shift Enter is equals", VkReturn, ShiftMask, true, false, false},
    {"Ctrl Enter is equals", VkReturn, CtrlMask, true, false, false},
    {"Alt Enter is equals", VkReturn, AltMask, true, false, false},
    {"Ctrl S toggles the sound", VkS, CtrlMask, false, true, false},
    {"S alone does nothing", VkS, 0, false, false, false},
    {"Shift S does nothing", VkS, ShiftMask, false, false, false},
    {"Ctrl Shift S does nothing", VkS, CtrlMask | ShiftMask, false, false, false},
    {"Ctrl Alt S does nothing", VkS, CtrlMask | AltMask, false, false, false},
    {"F1 opens the about box", VkF1, 0, false, false, true},
    {"F1 with every modifier opens the about box", VkF1, CtrlMask | ShiftMask | AltMask, false,
     false, true},
    {"Backspace is left to the character step", 8, 0, false, false, false},
    {"a digit is left to the character step", '5', 0, false, false, false},
    {"Ctrl C does nothing", 'C', CtrlMask, false, false, false},
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// KeyDownCase; without it a row would be listed as raw bytes.
void PrintTo(const KeyDownCase& c, std::ostream* out) {
    *out << "key code " << c.keyCode << " modifiers " << c.shiftState << " gives"
         << (c.equals ? " equals" : "") << (c.toggleSound ? " sound toggle" : "")
         << (c.about ? " about box" : "")
         << (c.equals || c.toggleSound || c.about ? "" : " nothing");
}

class KeyDownTest : public testing::TestWithParam<KeyDownCase> {};

TEST_P(KeyDownTest, Acts) {
    const auto& c = GetParam();
    const KeyDownAction action = keyDownAction(c.keyCode, c.shiftState);
    EXPECT_EQ(action.equals, c.equals);
    EXPECT_EQ(action.toggleSound, c.toggleSound);
    EXPECT_EQ(action.about, c.about);
}

// Row names must stay distinct after byName has turned each space or sign into '_', as GoogleTest
// refuses two tests of one name.
INSTANTIATE_TEST_SUITE_P(Keyboard, KeyDownTest, testing::ValuesIn(keyDownCases), test::byName);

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
        // ASSERT rather than EXPECT ends the loop at the first wrong code; a broken mapping could
        // otherwise print tens of thousands of failures.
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
