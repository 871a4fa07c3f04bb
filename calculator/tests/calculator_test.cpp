/*
 * Presses calculator keys one by one against a RecordingHost and compares the display, the
 * registers, the tape and the order of host events with expected values. Two tables feed
 * parameterised tests: one checks faces and tape, the other the state left after the last key.
 * Separate tests pin the order of click, event pass and focus, and what happens when a key arrives
 * inside another key's event pass. Random key sequences then check rules that must hold for four
 * different separators. The calculator keeps its state between keys, so every case builds a fresh
 * host and a fresh calculator on top of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calculator.h"
#include "case_names.h"
#include "key_sequence.h"

namespace vostel::test {
namespace {

// faces: what the face shows after each of the last keys, one word per key (all keys when
// there are as many words as keys). tape: every line written, in order. In both, "_"
// stands for a blank, which the separator key types when SepDecimal is a blank.
struct KeyRun {
    // Becomes the test's name through caseName. GoogleTest needs distinct names within one
    // instantiation, so two rows must not share a rule.
    std::string_view rule;
    // Set before the first key. The "." symbol in keys means the separator key, whatever it types:
    // with a comma here, the keys "...5" show "0,,,5".
    std::string_view sep;
    // One character per key, translated by keyFromSymbol. S changes the sign, D deletes the last
    // character, C clears and x multiplies.
    std::string_view keys;
    // A lit error indicator shows as "E:" in front of the display, so a failed calculation reads
    // "E:0".
    std::string_view faces;
    // A key that calculates writes the operand, its own symbol and then the result. In "2+3x4="
    // the x key therefore writes "3", "x" and "5", before "4 = 20" follows.
    std::string_view tape;
};

// U+066B, the Arabic decimal separator: two bytes in UTF-8.
constexpr std::string_view Arabic = "\xD9\xAB";

// Many rows hang on two limits. Operands and sums count four decimals, so 0.33333 divides as
// 0.3333 and gives 3.000300030003. Results holding a separator are cut, not rounded, to fifteen
// characters: 2/3 shows "0." and thirteen sixes. With a positive exponent the mantissa gives way
// and the exponent stays, as in "3.333333333E+15". A blank separator switches the cut off. Values
// beyond the 64-bit range of Fixed fail, which is why 922337203685477+1 ends in "E:0".
const KeyRun keyRuns[] = {
    {"two plus three", ".", "2+3=", "2 2 3 5", "2 + 3 = 5"},
    {"no precedence", ".", "2+3x4=", "2 2 3 5 4 20", "2 + 3 x 5 4 = 20"},
    {"a second equals changes nothing", ".", "2+3==", "2 2 3 5 5", "2 + 3 = 5 5 ="},
    {"an operator again reuses the second operand", ".", "5+++", "5 5 10 15", "5 + 5 + 10 10 + 15"},
    {"an operator after equals reuses Mem", ".", "2+3=+=", "2 2 3 5 5 8", "2 + 3 = 5 5 + 5 = 8"},
    {"equals right after an operator uses the display", ".", "5+=", "5 5 10", "5 + 5 = 10"},
    {"multiply by itself", ".", "5x=", "5 5 25", "5 x 5 = 25"},
    {"clear keeps Mem", ".", "2+3=C+=", "2 2 3 5 0 0 3", "2 + 3 = 5 0 0 + 0 = 3"},
    {"zeros never pile up in front", ".", "007", "0 0 7", ""},
    {"a digit on minus zero keeps the sign", ".", "S5", "-0 -5", ""},
    {"after an operator a digit on minus zero starts afresh", ".", "+S5", "0 -0 5", "0 +"},
    {"after an operator the sign applies to the shown text only", ".", "5+S3=", "5 5 -5 3 8",
     "5 + 3 = 8"},
    {"the separator on the start display", ".", ".5", "0. 0.5", ""},
    {"the separator after an operator", ".", "5+.", "5 5 0.", "5 +"},
    {"the separator after equals", ".", "5=.", "5 5 0.", "5 ="},
    {"three full stops are cut at the next key", ".", "....", "0. 0.. 0... 0.", ""},
    {"a digit after three full stops", ".", "...5", "0. 0.. 0... 5", ""},
    {"the cut display goes to the tape", ".", "1...+", "1 1. 1.. 1... 1", "1 +"},
    {"commas are never cut", ",", "...5", "0, 0,, 0,,, 0,,,5", ""},
    {"sums in fixed point are exact", ".", "0.1+0.2=", "0 0. 0.1 0.1 0 0. 0.2 0.3",
     "0.1 + 0.2 = 0.3"},
    {"a product below half a unit is zero", ".", "0.0001x0.0001=", "0.0001 0",
     "0.0001 x 0.0001 = 0"},
    {"operands count four decimals in a division", ".", "1/0.33333=", "3.000300030003",
     "1 / 0.33333 = 3.000300030003"},
    {"a long quotient is cut not rounded", ".", "2/3=", "2 2 3 0.6666666666666",
     "2 / 3 = 0.6666666666666"},
    {"a long quotient with a comma", ",", "2/3=", "2 2 3 0,6666666666666",
     "2 / 3 = 0,6666666666666"},
    {"a negative exponent is rewritten then cut", ".", "1/30=", "1 1 3 30 0.0333333333333",
     "1 / 30 = 0.0333333333333"},
    {"the rewrite of a negative quotient", ".", "1S/30=", "1 -1 -1 3 30 -0.033333333333",
     "-1 / 30 = -0.033333333333"},
    {"the rewrite with a comma", ",", "1/30=", "0,0333333333333", "1 / 30 = 0,0333333333333"},
    {"a sum with five decimals is cut to fifteen characters", ".",
     "123456789012.3456+0=", "123456789012.34", "123456789012.3456 + 0 = 123456789012.34"},
    {"a long result without separator is not cut", ".", "0-922337203685477=", "-922337203685477",
     "0 - 922337203685477 = -922337203685477"},
    {"a blank separator never cuts", " ", "2/3=", "2 2 3 0.666666666666667",
     "2 / 3 = 0.666666666666667"},
    {"a positive exponent stays whole and the mantissa is cut", ".", "1000000000000/.0003=",
     "0. 0.0 0.00 0.000 0.0003 3.333333333E+15", "1000000000000 / 0.0003 = 3.333333333E+15"},
    {"a negative mantissa is cut before its exponent", ".",
     "1000000000000S/.0003=", "-3.33333333E+15", "-1000000000000 / 0.0003 = -3.33333333E+15"},
    {"a positive exponent with a comma", ",", "1000000000000/.0003=", "3,333333333E+15",
     "1000000000000 / 0,0003 = 3,333333333E+15"},
    {"a multibyte separator counts as one character beside an exponent", Arabic,
     "1000000000000/.0003=",
     "3\xD9\xAB"
     "333333333E+15",
     "1000000000000 / 0\xD9\xAB"
     "0003 = 3\xD9\xAB"
     "333333333E+15"},
    {"a blank separator never cuts an exponent", " ",
     "1000000000000/.0003=", "0_ 0_0 0_00 0_000 0_0003 3.33333333333333E+15",
     "1000000000000 / 0_0003 = 3.33333333333333E+15"},
    {"a whole part of fifteen characters or more keeps every digit", ".",
     "922337203685477.5808S+0=", "-922337203685477.5808 -922337203685477.5808 0 -922337203685477",
     "-922337203685477.5808 + 0 = -922337203685477"},
    {"a whole part of fifteen digits loses its decimals", ".",
     "922337203685477-0.5=", "922337203685476", "922337203685477 - 0.5 = 922337203685476"},
    {"the separator in fifteenth place stays", ".", "12345678901234.5+0=", "12345678901234.",
     "12345678901234.5 + 0 = 12345678901234."},
    {"a half added to fourteen digits keeps the separator in fifteenth place", ".",
     "12345678901234+0.5=", "12345678901234.", "12345678901234 + 0.5 = 12345678901234."},
    {"the rewrite drops digits before the length rule", ".",
     "0.0001S/90000000000=", "-0.000000000000", "-0.0001 / 90000000000 = -0.000000000000"},
    {"a multibyte separator counts as one character", Arabic, "1/30=",
     "0\xD9\xAB"
     "0333333333333",
     "1 / 30 = 0\xD9\xAB"
     "0333333333333"},
    {"digits below a unit round to four decimals", ".", "0.00006+0=", "0.0001",
     "0.00006 + 0 = 0.0001"},
    {"a divisor below a unit rounds to four decimals", ".", "1/0.00006=", "10000",
     "1 / 0.00006 = 10000"},
    {"a number typed with a blank separator converts", " ", "1.5+1=", "1 1_ 1_5 1_5 1 2.5",
     "1_5 + 1 = 2.5"},
    {"a blank separator in last place converts", " ", "1.+1=", "1 1_ 1_ 1 2", "1_ + 1 = 2"},
    {"two blank separators fail at the calculation", " ", "1..5+1=", "1__5 1 E:0", "1__5 + 1 = 0"},
    {"percent of a number typed with a blank separator", " ", "200+1.5%", "1_5 3", "200 + 1_5 %"},
    {"percent of the pending operand", ".", "200+10%=", "2 20 200 200 1 10 20 220",
     "200 + 10 % 20 = 220"},
    {"percent with nothing pending", ".", "50%", "5 50 0", "50 %"},
    {"percent of a product", ".", "200x10%=", "20 4000", "200 x 10 % 20 = 4000"},
    {"percent shows its quotient uncut", ".", "1+123456789012.3456%", "1234567890.12346",
     "1 + 123456789012.3456 %"},
    {"delete a single digit", ".", "7D", "7 0", ""},
    {"delete a negative digit", ".", "7SD", "7 -7 0", ""},
    {"delete the last digit", ".", "12D", "1 12 1", ""},
    {"delete a trailing separator", ".", ".D", "0. 0", ""},
    {"delete a trailing separator after a minus", ".", "1S.D", "1 -1 -1. -1", ""},
    {"delete a multibyte separator whole", Arabic, "1S.D", "-1 -1\xD9\xAB -1", ""},
    {"delete after an operator changes only the display", ".", "12+D3=", "1 12 12 1 3 15",
     "12 + 3 = 15"},
    {"the sign key both ways", ".", "SS", "-0 0", ""},
    {"clear writes one zero", ".", "5+3C", "5 5 3 0", "5 + 0"},
    {"division by zero", ".", "5/0=", "5 5 0 E:0", "5 / 0 = 0"},
    {"a divisor below four decimals is zero", ".", "1/.00001=", "E:0", "1 / 0.00001 = 0"},
    {"a product beyond the range", ".", "100000000x10000000=", "E:0", "100000000 x 10000000 = 0"},
    {"a sum beyond the range", ".", "922337203685477+1=", "E:0", "922337203685477 + 1 = 0"},
    {"two separators fail at the calculation", ".", "1.2.3+4=", "1.2.3 4 E:0", "1.2.3 + 4 = 0"},
    {"two commas fail at the calculation", ",", "1.2.3+4=", "1,2,3 4 E:0", "1,2,3 + 4 = 0"},
    {"a mantissa cut to nothing fails", ".", "0.0001/900000000000=", "E:0",
     "0.0001 / 900000000000 = 0"},
    {"the rewrite counts a multibyte separator as one character", Arabic,
     "0.0001/900000000000=", "E:0",
     "0\xD9\xAB"
     "0001 / 900000000000 = 0"},
    {"a negative kept length fails", ".", "0.0001/90000000000000=", "E:0",
     "0.0001 / 90000000000000 = 0"},
    {"a mantissa cut to a lone minus fails", ".", "0.0001S/900000000000=", "E:0",
     "-0.0001 / 900000000000 = 0"},
    {"percent with two separators fails", ".", "5+1..%", "5 5 1 1. 1.. E:0", "5 + 1.. %"},
    {"twenty digits then percent fail", ".", "12345678901234567890%", "E:0",
     "12345678901234567890 %"},
    {"the calculator goes on after a failure", ".", "5/0=2+3=", "E:0 2 2 3 5",
     "5 / 0 = 0 2 + 3 = 5"},
    {"the next operator after a failure", ".", "5/0/2=", "0 E:0 2 0", "5 / 0 / 0 2 = 0"},
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay in the same
// namespace as KeyRun. It makes a failing row show its keys instead of raw bytes.
void PrintTo(const KeyRun& run, std::ostream* out) {
    *out << run.keys;
    if (run.sep != ".")
        *out << " with the separator " << quoted(run.sep);
}

// Turns the table's notation into the list of words to compare with faces or tape.
std::vector<std::string> expectedWords(std::string_view text) {
    std::vector<std::string> out = words(text);
    // The blanks go in only after the split. Put in earlier, "1_5" would fall apart into "1" and
    // "5" instead of staying the single word "1 5".
    for (std::string& word : out)
        std::replace(word.begin(), word.end(), '_', ' ');
    return out;
}

// Holds no state of its own; it only ties the rows of keyRuns to the test body below.
class KeyRunTest : public testing::TestWithParam<KeyRun> {};

TEST_P(KeyRunTest, FacesAndTape) {
    const KeyRun& run = GetParam();
    RecordingHost host;
    Calculator calculator(host);
    // Has to come before the first key, because both the typed text and the results depend on the
    // separator.
    calculator.setSepDecimal(std::string(run.sep));

    std::vector<std::string> faces;
    // The face is taken after every key, so a row can also pin intermediate displays such as the 5
    // that "2+3x" shows before the 4 is typed.
    for (char symbol : run.keys) {
        calculator.click(keyFromSymbol(symbol));
        faces.push_back(face(calculator));
    }
    const std::vector<std::string> expected = expectedWords(run.faces);
    // This must stop the test rather than just record a failure: with more words than keys, the
    // subtraction below would step in front of the first element.
    ASSERT_LE(expected.size(), faces.size());
    // Keeps only the faces the row describes. "0.0001x0.0001=" has fourteen keys and two words, so
    // the first twelve faces go and "0.0001" and "0" remain.
    faces.erase(faces.begin(), faces.end() - static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(faces, expected);
    // Unlike the faces, the tape is compared from its first line, even when the row lists only the
    // last displays.
    EXPECT_EQ(host.tape, expectedWords(run.tape));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyRunTest, testing::ValuesIn(keyRuns),
                         [](const auto& row) { return caseName(row.param.rule); });

// Expected state after the last key, read through the calculator's accessors. These runs leave the
// separator at its initial setting.
struct RegisterRun {
    std::string_view rule;
    std::string_view keys;
    std::string_view aff;
    bool indicator;
    // First operand of the pending operation, kept as text. It is "0" while nothing is pending,
    // which is also why percent gives 0 when no operator came before it.
    std::string_view att;
    // The pending operator, empty when there is none. Multiply is stored as a capital "X" although
    // the tape writes "x".
    std::string_view op;
    // Second operand of the last calculation, kept so that a later operator can use it again:
    // after "2+3=" it is 3, and "+=" then gives 8.
    std::string_view mem;
    // True when the next digit starts a new text instead of extending the shown one, as after
    // "2+". Typing that digit resets it.
    bool nouvelleSaisie;
    // Tells which second operand a calculation takes: the display when true, Mem when false. In
    // "5+++" it is true at the second +, which adds the displayed 5 and gets 10; it is false at
    // the third, which adds Mem, again 5, and gets 15.
    bool saisieFaite;
};

// Failures differ in what they leave behind. A failed percent keeps the pending operation, so
// "5+1..%" still has Att 5 and Op "+". A failed calculation resets Att to 0 and takes the Op of
// the key that ran it, while Mem already holds the second operand: "1..+2+" ends with Mem 2.
const RegisterRun registerRuns[] = {
    {"the start state", "", "0", false, "0", "", "0", false, false},
    {"a digit starts an entry", "7", "7", false, "0", "", "0", false, true},
    {"an operator stores its pending state", "2+", "2", false, "2", "+", "0", true, true},
    {"multiply stores a capital X", "2x", "2", false, "2", "X", "0", true, true},
    {"equals resets Att and Op and keeps Mem", "2+3=", "5", false, "0", "", "3", true, false},
    {"an operator with nothing pending leaves SaisieFaite", "2+3=+", "5", false, "5", "+", "3",
     true, false},
    {"clear keeps Mem and the flags", "2+3=C", "0", false, "0", "", "3", true, false},
    {"clear during an entry keeps the flags", "2+3C", "0", false, "0", "", "0", false, true},
    {"delete and sign touch no register or flag", "2+3DS", "-0", false, "2", "+", "0", false, true},
    {"the cut display becomes Att", "1...+", "1", false, "1", "+", "0", true, true},
    {"percent sets NouvelleSaisie and keeps the rest", "2+50%", "1", false, "2", "+", "0", true,
     true},
    {"a failed percent keeps the registers", "5+1..%", "0", true, "5", "+", "0", true, true},
    {"after a failed calculation Att is zero and Op the key's", "5/0+", "0", true, "0", "+", "0",
     true, false},
    {"a failed calculation keeps the Mem it took", "1..+2+", "0", true, "0", "+", "2", true, false},
    {"after a failed equals Op is empty", "5/0=", "0", true, "0", "", "0", true, false},
};

// Prints the quoted keys, so that the row for the start state, which presses none, still shows
// something.
void PrintTo(const RegisterRun& run, std::ostream* out) {
    *out << quoted(run.keys);
}

class RegisterRunTest : public testing::TestWithParam<RegisterRun> {};

TEST_P(RegisterRunTest, StateAfterTheKeys) {
    const RegisterRun& run = GetParam();
    RecordingHost host;
    Calculator calculator(host);
    press(calculator, run.keys);
    EXPECT_EQ(calculator.Aff(), run.aff);
    EXPECT_EQ(calculator.indicatorShown(), run.indicator);
    EXPECT_EQ(calculator.Att(), run.att);
    EXPECT_EQ(calculator.Op(), run.op);
    EXPECT_EQ(calculator.Mem(), run.mem);
    EXPECT_EQ(calculator.NouvelleSaisie(), run.nouvelleSaisie);
    EXPECT_EQ(calculator.SaisieFaite(), run.saisieFaite);
}

INSTANTIATE_TEST_SUITE_P(Keys, RegisterRunTest, testing::ValuesIn(registerRuns),
                         [](const auto& row) { return caseName(row.param.rule); });

// Covers all key indices from 0 up to KeyCount. Comparing the whole event list catches a wrong
// order as well as a second click or a missing step.
TEST(KeyClick, EveryKeyClicksOnceThenRunsTheEventPassThenTakesTheFocus) {
    for (KeyIndex key = 0; key < KeyCount; ++key) {
        RecordingHost host;
        Calculator calculator(host);
        calculator.click(key);
        EXPECT_EQ(host.events, (std::vector<std::string>{"click", "pass", "focus"}))
            << "key " << key;
    }
}

TEST(KeyClick, SoundOffMeansNoClickAndNoEventPass) {
    RecordingHost host;
    Calculator calculator(host);
    calculator.setSonActif(false);
    // A trap: if an event pass ran in spite of the muted sound, this 9 would change the
    // calculation and the display would not end at 5.
    host.onEventPass = [&] { calculator.click(9); };
    press(calculator, "2+3=");
    // One focus event for each of the four keys, and nothing else in between.
    EXPECT_EQ(host.events, (std::vector<std::string>(4, "focus")));
    EXPECT_EQ(calculator.Aff(), "5");
}

TEST(KeyClick, TheIndicatorIsHiddenBeforeTheClick) {
    RecordingHost host;
    Calculator calculator(host);
    press(calculator, "5/0=");
    // Without a lit indicator at this point the check at the end would prove nothing, so the test
    // stops here if the failure did not light it.
    ASSERT_TRUE(calculator.indicatorShown());
    std::vector<bool> shownAtClick;
    // Reads the indicator at the moment of the click; after the key has finished, it would be too
    // late to see the order. The exact list below also shows that the click came once.
    host.onClick = [&] { shownAtClick.push_back(calculator.indicatorShown()); };
    calculator.click(ToucheEgal);
    EXPECT_EQ(shownAtClick, std::vector<bool>{false});
}

TEST(KeyClick, AFailingClickStillRunsTheEventPassAndTheKey) {
    RecordingHost host;
    Calculator calculator(host);
    // The exception must not leave the calculator: the event pass, the digit and the focus still
    // have to follow. The host notes "click" before this hook throws, so it appears in the events
    // all the same.
    host.onClick = [] { throw std::runtime_error("no sound device"); };
    calculator.click(7);
    EXPECT_EQ(host.events, (std::vector<std::string>{"click", "pass", "focus"}));
    EXPECT_EQ(calculator.Aff(), "7");
}

TEST(FocusStep, LeftOutWhileTheWindowIsHidden) {
    RecordingHost host;
    // Set before any key. Only the focus events are counted; this test leaves click and event pass
    // open.
    host.shown = false;
    Calculator calculator(host);
    press(calculator, "12+");
    EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "focus"), 0);
}

// Keys that run inside another key's event pass make all their changes first; the outer
// key then goes on with the state they left.
TEST(EventPass, AnInnerKeyTakesEffectBeforeTheOuterKeysOwnSteps) {
    RecordingHost host;
    Calculator calculator(host);
    press(calculator, "2");
    // Set after the 2, so that the 2 does not use it up. The inner 3 runs an event pass of its
    // own, so the hook has to fire for one pass only, or more digits would follow.
    host.onEventPass = [&] { calculator.click(3); };
    calculator.click(TouchePlus);
    // The inner 3 turns the shown 2 into 23 before the + reads the display, so 23 is what reaches
    // Att and the tape.
    EXPECT_EQ(calculator.Aff(), "23");
    EXPECT_EQ(calculator.Att(), "23");
    EXPECT_EQ(calculator.Op(), "+");
    EXPECT_EQ(host.tape, words("23 +"));
}

TEST(EventPass, AnInnerFailureStaysLitAfterTheOuterKey) {
    RecordingHost host;
    Calculator calculator(host);
    press(calculator, "5/0");
    host.onEventPass = [&] { calculator.click(ToucheEgal); };
    calculator.click(7);
    // The outer 7 hides the indicator before its click, and the inner = fails only afterwards, in
    // the event pass. The 7 then replaces the 0 but does not hide the indicator a second time.
    EXPECT_EQ(face(calculator), "E:7");
    EXPECT_EQ(host.tape, words("5 / 0 = 0"));
}

TEST(EventPass, AnInnerCalculationFeedsTheOuterOne) {
    RecordingHost host;
    Calculator calculator(host);
    press(calculator, "2+3");
    host.onEventPass = [&] { calculator.click(TouchePlus); };
    calculator.click(ToucheEgal);
    // The inner + gives 5 and reuses 3 when the outer = calculates.
    EXPECT_EQ(calculator.Aff(), "8");
    // The inner + writes "3 + 5" and leaves 5 pending with Mem 3. The outer = then writes the
    // displayed 5, its own sign and 5 + 3 = 8.
    EXPECT_EQ(host.tape, words("2 + 3 + 5 5 = 8"));
}

// The outer separator key ends the display in "..." after an inner key changed it; the next
// key must still find and cut it.
TEST(EventPass, AnEllipsisFinishedByTheOuterKeyIsStillCut) {
    // before is typed first, inner arrives during the event pass of a separator key, and typed is
    // the display once that key has ended.
    struct Case {
        std::string_view before;
        char inner;
        std::string_view typed;
    };
    // In the second row the keys give "-0..", the inner S makes it "0.." and the outer stop
    // "0...". In the third, the inner D shortens "0..5" to "0.." before the outer stop is added.
    const Case cases[] = {
        {"..", '.', "0...."}, // the inner key adds the second-to-last stop
        {"S..", 'S', "0..."}, // the inner key drops a leading minus
        {"..5", 'D', "0..."}, // the inner key deletes a digit
    };
    for (const Case& c : cases) {
        RecordingHost host;
        Calculator calculator(host);
        press(calculator, c.before);
        host.onEventPass = [&] { calculator.click(keyFromSymbol(c.inner)); };
        calculator.click(ToucheVirgule);
        EXPECT_EQ(calculator.Aff(), c.typed) << c.before << " " << c.inner;
        calculator.click(ToucheCorrection);
        // Cutting first leaves "0", and deleting a single digit gives "0" again. Without the cut,
        // the delete key would only take one stop off and show "0.." for the last two rows.
        EXPECT_EQ(calculator.Aff(), "0") << c.before << " " << c.inner;
    }
}

TEST(EventPass, ClosingTheWindowStopsTapeAndFocus) {
    RecordingHost host;
    Calculator calculator(host);
    press(calculator, "4");
    // Drops the events of the 4, so that the list compared below belongs to the + alone.
    host.events.clear();
    host.onEventPass = [&] {
        // Both change in the middle of the key, so the calculator has to look at the host after
        // the event pass and not rely on what it saw when the key began.
        host.shown = false;
        host.tapeOpen = false;
    };
    calculator.click(TouchePlus);
    EXPECT_TRUE(host.tape.empty());
    EXPECT_EQ(host.events, (std::vector<std::string>{"click", "pass"}));
    // The key still finishes its work on the registers; only the tape and the focus are left out.
    EXPECT_EQ(calculator.Op(), "+");
}

TEST(LongDisplay, DigitsHaveNoLimitAndKeysStayExact) {
    RecordingHost host;
    Calculator calculator(host);
    // Far beyond what a Fixed can hold. The keys pass all the same because they work on the text,
    // and the + below has nothing pending to calculate.
    const std::string digits(100'000, '7');
    press(calculator, digits);
    EXPECT_EQ(calculator.Aff(), digits);
    press(calculator, "...S");
    // The sign key first cuts the three stops and then puts the minus in front, so no separator is
    // left in the text.
    EXPECT_EQ(calculator.Aff(), "-" + digits);
    press(calculator, "5D");
    EXPECT_EQ(calculator.Aff(), "-" + digits);
    press(calculator, "+");
    EXPECT_EQ(host.tape.front(), "-" + digits);
}

// Random key sequences, with and without keys arriving inside the event pass.
struct Separator {
    // Used as the test name, since GoogleTest accepts only letters, digits and underscores there
    // and the separators themselves are none of these.
    std::string_view name;
    std::string_view sep;
};

void PrintTo(const Separator& separator, std::ostream* out) {
    *out << quoted(separator.sep);
}

class Invariants : public testing::TestWithParam<Separator> {};

// Results hold "." where the separator key types a blank.
bool onlyNumberCharacters(std::string_view text, std::string_view sep) {
    // With a blank separator a display may hold either form: "1 5" as typed, or "2.5" as a result.
    // With the others both views are the same.
    const std::string_view written = sep == " " ? "." : sep;
    // Takes one whole character off the front per round. A separator is matched with all its
    // bytes, so half of the Arabic one fits no branch and the text is refused. sep must not be
    // empty, or the loop would not move on.
    while (!text.empty()) {
        if (text.starts_with(sep))
            text.remove_prefix(sep.size());
        else if (text.starts_with(written))
            text.remove_prefix(written.size());
        else if (std::string_view("0123456789-+E").find(text.front()) != std::string_view::npos)
            text.remove_prefix(1);
        else
            return false;
    }
    return true;
}

// The ASSERT macros need a void function, and they leave only this one: after a failure here, the
// caller's loop goes on with its next key.
void checkInvariants(const Calculator& calculator, std::string_view sep) {
    static const std::array<std::string_view, 5> ops = {"", "+", "-", "/", "X"};
    ASSERT_NE(std::find(ops.begin(), ops.end(), calculator.Op()), ops.end()) << calculator.Op();
    // No operator means nothing pending, and then the first operand has to be back at its start
    // value.
    if (calculator.Op().empty()) {
        ASSERT_EQ(calculator.Att(), "0");
    }
    ASSERT_FALSE(calculator.Aff().empty());
    // Never a split multibyte separator, never a stray character.
    ASSERT_TRUE(onlyNumberCharacters(calculator.Aff(), sep)) << calculator.Aff();
}

TEST_P(Invariants, HoldAfterEveryKey) {
    const std::string_view sep = GetParam().sep;
    // The fixed seed repeats the same keys on every run with the same standard library, so a
    // failure can be reproduced. Each separator also gets the same sequences.
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> anyKey(0, KeyCount - 1);
    for (int sequence = 0; sequence < 300; ++sequence) {
        RecordingHost host;
        Calculator calculator(host);
        calculator.setSepDecimal(std::string(sep));
        for (int step = 0; step < 40; ++step) {
            const auto key = static_cast<KeyIndex>(anyKey(random));
            calculator.click(key);
            checkInvariants(calculator, sep);
            // Holds only while no key runs inside another. An inner failure followed by the outer
            // 7 shows "E:7", so the test with inner keys leaves this check out.
            if (calculator.indicatorShown()) {
                ASSERT_EQ(calculator.Aff(), "0");
            }
            // Each key starts by cutting any "...": only a separator just typed can end in one.
            const std::string& aff = calculator.Aff();
            const std::size_t ellipsis = aff.find("...");
            if (ellipsis != std::string::npos) {
                ASSERT_EQ(key, ToucheVirgule) << aff;
                // find gives the first "...", so this also refuses a fourth stop: "0..." has it at
                // 1 with size 4, while "0...." would need it at 2.
                ASSERT_EQ(ellipsis, aff.size() - 3) << aff;
            }
        }
    }
}

TEST_P(Invariants, HoldWithKeysInsideTheEventPass) {
    const std::string_view sep = GetParam().sep;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> anyKey(0, KeyCount - 1);
    std::bernoulli_distribution waiting(0.3);
    for (int sequence = 0; sequence < 300; ++sequence) {
        RecordingHost host;
        Calculator calculator(host);
        calculator.setSepDecimal(std::string(sep));
        // Every key, inner ones included, clicks right after its ellipsis cut.
        int uncutClicks = 0;
        // Looks at the display at the click, the one moment when the cut must be done and the key
        // has not yet typed anything. It only counts; the loop below checks the count after each
        // outer key.
        host.onClick = [&] {
            if (calculator.Aff().find("...") != std::string::npos)
                ++uncutClicks;
        };
        int depth = 0;
        // A std::function, so that the lambda can call itself through its name. In about three of
        // ten calls it prepares a key for the next event pass.
        std::function<void()> queueKey = [&] {
            if (depth < 3 && waiting(random)) {
                // While it runs, this hook may queue a further one, which the inner click then
                // sets off in its own event pass. The depth limit allows at most three inner keys
                // nested inside one outer key.
                host.onEventPass = [&] {
                    ++depth;
                    queueKey();
                    calculator.click(static_cast<KeyIndex>(anyKey(random)));
                    --depth;
                };
            }
        };
        for (int step = 0; step < 40; ++step) {
            queueKey();
            calculator.click(static_cast<KeyIndex>(anyKey(random)));
            // Runs once the outer key and its inner ones have all finished, so it judges the state
            // they leave together.
            checkInvariants(calculator, sep);
            ASSERT_EQ(uncutClicks, 0) << calculator.Aff();
        }
    }
}

// The multibyte entry can reveal a separator deleted or cut by halves, and the blank one covers
// results whose separator differs from the typed one.
const Separator separators[] = {
    {"FullStop", "."}, {"Comma", ","}, {"Multibyte", Arabic}, {"Blank", " "}};

INSTANTIATE_TEST_SUITE_P(Separators, Invariants, testing::ValuesIn(separators), byName);

} // namespace
} // namespace vostel::test
