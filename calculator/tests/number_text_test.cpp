/*
 * Pins down the conversions between texts, fixed-point values, doubles, singles and 16-bit
 * integers, and the arithmetic on them, mostly at ties, at the ends of the ranges and on malformed
 * texts. A Fixed counts units of one ten-thousandth, so "5" is 50000 units. Each table row becomes
 * one test: its PrintTo describes it in the listing, and the test body compares the result
 * exactly. In the tables whose expected value is an optional, nullopt means that the call must
 * throw ConversionError. Rows share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "case_names.h"
#include "number_text.h"

namespace vostel {
namespace {

using test::byName;
using test::quoted;

// In decimal the range runs from -922337203685477.5808 to 922337203685477.5807; the negative side
// reaches one unit further, which is why the rows for the two ends differ.
constexpr std::int64_t MaxUnits = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MinUnits = std::numeric_limits<std::int64_t>::min();
// Covers a separator longer than one char. In the literals that contain it, the digit after it
// stands in a string of its own, because a hex escape takes every hex digit that follows: \xAB5
// would be read as one escape.
constexpr std::string_view Arabic = "\xD9\xAB"; // U+066B, two bytes

// Printed values: "nothing" where the conversion must fail.
template <typename T> void printResult(const std::optional<T>& result, std::ostream* out) {
    if (result)
        *out << +*result;
    else
        *out << "nothing";
}

// Doubles and singles print with every digit they need to read back the same.
void printFloating(double value, std::ostream* out) {
    // Seventeen significant digits tell any two doubles apart: 0.1 + 0.2 prints as
    // 0.30000000000000004 and not as 0.3. A float widens to double without loss before it gets
    // here.
    const auto precision = out->precision(17);
    *out << value;
    out->precision(precision);
}

// nullopt: the conversion must fail.
struct TextToFixedCase {
    std::string_view name;
    std::string_view text;
    // A blank here also lets a full stop act as the separator, but a text may use only one of the
    // two: "1.5" and "1 5" both read as 15000 units, "1 2.5" fails.
    std::string_view sep;
    std::optional<std::int64_t> units;
};

// Digits past the fourth decimal round half to even. "0.00025" is 2.5 units and gives 2,
// "0.000250001" is just above the tie and gives 3. The range applies to the rounded value:
// "922337203685477.58075" is a tie whose even neighbour ends in 5808, one unit beyond MaxUnits,
// and fails, while "-922337203685477.58085" rounds back to MinUnits and is accepted.
const TextToFixedCase textToFixedCases[] = {
    {"a whole number", "5", ".", 50000},
    {"the separator last", "5.", ".", 50000},
    {"the separator first", ".5", ".", 5000},
    {"a negative number with decimals", "-2.25", ".", -22500},
    {"minus zero", "-0", ".", 0},
    {"a tie goes up to the even unit", "0.00015", ".", 2},
    {"a tie goes down to the even unit", "0.00025", ".", 2},
    {"just above a tie goes up", "0.000250001", ".", 3},
    {"half a unit is zero", "0.00005", ".", 0},
    {"a negative tie goes to the even unit", "-0.00015", ".", -2},
    {"five decimals keep four", "0.33333", ".", 3333},
    {"an exponent", "1E3", ".", 10000000},
    {"a small e and a negative exponent", "1.5e-2", ".", 150},
    {"a positive exponent with decimals", "3.3333333333333E+14", ".", 3333333333333300000},
    {"zero with a huge exponent", "0E99999999999999999999", ".", 0},
    {"a huge negative exponent is zero", "1E-99999999999999999999", ".", 0},
    {"the largest value", "922337203685477.5807", ".", MaxUnits},
    {"a fifth decimal below a tie at the largest value", "922337203685477.58074", ".", MaxUnits},
    {"the smallest value", "-922337203685477.5808", ".", MinUnits},
    {"a tie at the smallest value goes to the even 5808", "-922337203685477.58085", ".", MinUnits},
    {"a comma", "1,5", ",", 15000},
    {"a full stop with a blank separator", "1.5", " ", 15000},
    {"a blank separator", "1 5", " ", 15000},
    {"a blank separator last", "5 ", " ", 50000},
    {"a blank separator first", " 5", " ", 5000},
    {"a multibyte separator",
     "1\xD9\xAB"
     "5",
     Arabic, 15000},
    {"one unit beyond the largest", "922337203685477.5808", ".", std::nullopt},
    {"a tie that rounds out of the range", "922337203685477.58075", ".", std::nullopt},
    {"one unit below the smallest", "-922337203685477.5809", ".", std::nullopt},
    {"twenty digits", "12345678901234567890", ".", std::nullopt},
    {"an exponent beyond the range", "1E15", ".", std::nullopt},
    {"an empty text", "", ".", std::nullopt},
    {"a lone minus", "-", ".", std::nullopt},
    {"a lone separator", ".", ".", std::nullopt},
    {"two separators", "1.2.3", ".", std::nullopt},
    {"two separators in a row", "1..", ".", std::nullopt},
    {"a full stop with a comma separator", "1.5", ",", std::nullopt},
    {"a lone blank separator", " ", " ", std::nullopt},
    {"two blank separators", "1 2 3", " ", std::nullopt},
    {"two full stops with a blank separator", "1.2.3", " ", std::nullopt},
    {"a blank then a full stop", "1 2.5", " ", std::nullopt},
    {"a full stop then a blank", "1. 5", " ", std::nullopt},
    {"a blank with a full stop separator", "1 5", ".", std::nullopt},
    {"two minus signs", "--1", ".", std::nullopt},
    {"a plus sign", "+1", ".", std::nullopt},
    {"an exponent without digits", "1e", ".", std::nullopt},
    {"an exponent sign without digits", "1E+", ".", std::nullopt},
    {"a letter", "12a", ".", std::nullopt},
    {"a leading blank", " 1", ".", std::nullopt},
};

void PrintTo(const TextToFixedCase& c, std::ostream* out) {
    *out << quoted(c.text) << " with " << quoted(c.sep) << " reads ";
    printResult(c.units, out);
}

class TextToFixedTest : public testing::TestWithParam<TextToFixedCase> {};

TEST_P(TextToFixedTest, Reads) {
    const auto& c = GetParam();
    if (c.units) {
        EXPECT_EQ(textToFixed(c.text, c.sep).units, *c.units);
    } else {
        EXPECT_THROW(textToFixed(c.text, c.sep), ConversionError);
    }
}

INSTANTIATE_TEST_SUITE_P(Conversions, TextToFixedTest, testing::ValuesIn(textToFixedCases), byName);

// Length alone must not decide: 100,000 leading zeros and a 1 still make 10000 units, while as
// many nines are out of range and must fail with ConversionError, not overflow on the way.
TEST(TextToFixed, ReadsAVeryLongText) {
    EXPECT_EQ(textToFixed(std::string(100'000, '0') + "1", ".").units, 10000);
    EXPECT_THROW(textToFixed(std::string(100'000, '9'), "."), ConversionError);
}

// PrintTo uses the values as indices into its names array, so the order here and there must stay
// the same.
enum class Operation { Sum, Difference, Product };

struct ArithmeticCase {
    std::string_view name;
    Operation operation;
    std::int64_t a;
    std::int64_t b;
    std::optional<std::int64_t> units;
};

// A product of two unit counts carries the scale twice and is divided by 10000 once: 20000 * 30000
// / 10000 = 60000. The remainder rounds half to even, so 25000 * 1 is 2.5 units and gives 2, 35000
// * 1 is 3.5 and gives 4, and 25001 * 1 gives 3. Only the final result has to fit: MaxUnits *
// 10000 is far beyond 64 bits, yet the answer is MaxUnits again and must come out.
const ArithmeticCase arithmeticCases[] = {
    {"a sum", Operation::Sum, 1000, 2000, 3000},
    {"a sum below the largest", Operation::Sum, MaxUnits, -1, MaxUnits - 1},
    {"a sum beyond the largest", Operation::Sum, MaxUnits, 1, std::nullopt},
    {"a sum below the smallest", Operation::Sum, MinUnits, -1, std::nullopt},
    {"a difference", Operation::Difference, 0, 9223372036854770000, -9223372036854770000},
    {"a difference below the smallest", Operation::Difference, MinUnits, 1, std::nullopt},
    {"the smallest value negated", Operation::Difference, 0, MinUnits, std::nullopt},
    {"a product", Operation::Product, 20000, 30000, 60000},
    {"a product tie goes down to the even unit", Operation::Product, 25000, 1, 2},
    {"a product tie goes up to the even unit", Operation::Product, 35000, 1, 4},
    {"a negative product tie", Operation::Product, -25000, 1, -2},
    {"a product above a tie", Operation::Product, 25001, 1, 3},
    {"a product below half a unit", Operation::Product, 1, 1, 0},
    {"the largest value times one", Operation::Product, MaxUnits, 10000, MaxUnits},
    {"the smallest value times one", Operation::Product, MinUnits, 10000, MinUnits},
    {"the smallest value times minus one", Operation::Product, MinUnits, -10000, std::nullopt},
    {"a product beyond the range", Operation::Product, 1'000'000'000'000, 100'000'000'000,
     std::nullopt},
};

void PrintTo(const ArithmeticCase& c, std::ostream* out) {
    const char* const names[] = {"sum", "difference", "product"};
    *out << names[static_cast<int>(c.operation)] << " of units " << c.a << " and " << c.b << " is ";
    printResult(c.units, out);
}

class ArithmeticTest : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(ArithmeticTest, Computes) {
    const auto& c = GetParam();
    const auto compute = [&] {
        switch (c.operation) {
        case Operation::Sum:
            return fixedSum(Fixed{c.a}, Fixed{c.b});
        case Operation::Difference:
            return fixedDifference(Fixed{c.a}, Fixed{c.b});
        case Operation::Product:
            return fixedProduct(Fixed{c.a}, Fixed{c.b});
        }
        return Fixed{};
    };
    if (c.units) {
        EXPECT_EQ(compute().units, *c.units);
    } else {
        EXPECT_THROW(compute(), ConversionError);
    }
}

INSTANTIATE_TEST_SUITE_P(Conversions, ArithmeticTest, testing::ValuesIn(arithmeticCases), byName);

struct FixedToTextCase {
    std::string_view name;
    std::int64_t units;
    std::string_view sep;
    std::string_view text;
};

// Trailing zeros go, and the separator with them when no decimals are left: 50000 writes "5", 3000
// writes "0.3". Two rows guard the sign: -5000 / 10000 is 0 in integers, so the minus can't come
// from the whole part, and MinUnits has no positive counterpart in int64_t, so it can't simply be
// negated before its digits are taken.
const FixedToTextCase fixedToTextCases[] = {
    {"a whole number", 50000, ".", "5"},
    {"a zero whole part", 3000, ".", "0.3"},
    {"a negative number with decimals", -22500, ".", "-2.25"},
    {"a negative number below one", -5000, ".", "-0.5"},
    {"one unit", 1, ".", "0.0001"},
    {"zero", 0, ".", "0"},
    {"the largest value", MaxUnits, ".", "922337203685477.5807"},
    {"the smallest value", MinUnits, ".", "-922337203685477.5808"},
    {"a comma", 3000, ",", "0,3"},
    {"a blank separator writes a full stop", 3000, " ", "0.3"},
    {"a multibyte separator", 3000, Arabic,
     "0\xD9\xAB"
     "3"},
};

void PrintTo(const FixedToTextCase& c, std::ostream* out) {
    *out << c.units << " units with " << quoted(c.sep) << " write " << quoted(c.text);
}

class FixedToTextTest : public testing::TestWithParam<FixedToTextCase> {};

TEST_P(FixedToTextTest, Writes) {
    const auto& c = GetParam();
    EXPECT_EQ(fixedToText(Fixed{c.units}, c.sep), c.text);
}

INSTANTIATE_TEST_SUITE_P(Conversions, FixedToTextTest, testing::ValuesIn(fixedToTextCases), byName);

// The compiler rounds each literal to the nearest double, so EXPECT_EQ asks for that very double,
// with no tolerance.
TEST(FixedToDouble, IsTheNearestDouble) {
    EXPECT_EQ(fixedToDouble(Fixed{1000}), 0.1);
    EXPECT_EQ(fixedToDouble(Fixed{-3333}), -0.3333);
    EXPECT_EQ(fixedToDouble(Fixed{MaxUnits}), 922337203685477.5807);
    EXPECT_EQ(fixedToDouble(Fixed{MinUnits}), -922337203685477.5808);
    // These are 2^53 + 1 units, the first whole number that a double can't hold: turning the units
    // into a double would already round, before the division by 10000.
    EXPECT_EQ(fixedToDouble(Fixed{9007199254740993}), 900719925474.0993);
}

// IEEE division doesn't throw by itself: 1 / 0 gives infinity, 0 / -0.0 gives NaN, and 1e300 /
// 1e-300 passes the largest double, about 1.8e308. Each has to be turned into ConversionError, and
// a negative zero counts as a zero divisor.
TEST(DivideDoubles, FailsOnAZeroDivisorAndOnOverflow) {
    EXPECT_EQ(divideDoubles(1, 4), 0.25);
    EXPECT_THROW(divideDoubles(1, 0), ConversionError);
    EXPECT_THROW(divideDoubles(0, -0.0), ConversionError);
    EXPECT_THROW(divideDoubles(1e300, 1e-300), ConversionError);
}

// 10^22 is the last power of ten that a double holds exactly; from 10^23 on, and for negative
// exponents, the result has to be the nearest double. The two ends differ: 309 is too large and
// throws, while -400 is too small and quietly becomes 0.
TEST(PowerOfTen, IsCorrectlyRounded) {
    EXPECT_EQ(powerOfTen(0), 1.0);
    EXPECT_EQ(powerOfTen(2), 100.0);
    EXPECT_EQ(powerOfTen(22), 1e22);
    EXPECT_EQ(powerOfTen(23), 1e23);
    EXPECT_EQ(powerOfTen(-2), 0.01);
    EXPECT_EQ(powerOfTen(308), 1e308);
    EXPECT_THROW(powerOfTen(309), ConversionError);
    EXPECT_EQ(powerOfTen(-400), 0.0);
}

struct DoubleToTextCase {
    std::string_view name;
    double value;
    std::string_view sep;
    std::string_view text;
};

// The form follows from the value rounded to fifteen significant digits. Plain form holds while at
// most fifteen digits stand before the separator and at most fifteen after it: 1e-15 stays plain,
// 1.2e-15 would need sixteen decimals and takes an exponent, written with at least two digits. The
// order matters: 999999999999999.9 has fifteen whole digits but rounds up to sixteen, so it writes
// "1E+15".
const DoubleToTextCase doubleToTextCases[] = {
    {"a whole number", 20, ".", "20"},
    {"fifteen significant digits", 2.0 / 3, ".", "0.666666666666667"},
    {"a negative exponent", 1.0 / 30, ".", "3.33333333333333E-02"},
    {"a negative mantissa", -1.0 / 30, ".", "-3.33333333333333E-02"},
    {"a small number in plain form", 0.000015, ".", "0.000015"},
    {"a small number in exponent form", 5.6789E-12, ".", "5.6789E-12"},
    {"sixteen whole digits take an exponent", 1E+15, ".", "1E+15"},
    {"fifteen whole digits stay plain", 999999999999999, ".", "999999999999999"},
    {"rounding carries into the exponent", 999999999999999.9, ".", "1E+15"},
    {"the sixteenth digit rounds", 123456789012345.6, ".", "123456789012346"},
    {"a tenth plus two tenths", 0.1 + 0.2, ".", "0.3"},
    {"rounding carries into a plain form", 9.9999999999999999e-5, ".", "0.0001"},
    {"the smallest plain form", 1e-15, ".", "0.000000000000001"},
    {"two digits beyond the plain form", 1.2e-15, ".", "1.2E-15"},
    {"one digit beyond the plain form", 1e-16, ".", "1E-16"},
    {"a three digit positive exponent", 1.5e300, ".", "1.5E+300"},
    {"a three digit negative exponent", 1e-300, ".", "1E-300"},
    {"a negative number", -2.5, ".", "-2.5"},
    {"zero", 0.0, ".", "0"},
    {"minus zero", -0.0, ".", "0"},
    {"a comma", 2.0 / 3, ",", "0,666666666666667"},
    {"a comma in exponent form", 1.0 / 30, ",", "3,33333333333333E-02"},
    {"a blank separator writes a full stop", 0.5, " ", "0.5"},
    {"a multibyte separator", 0.5, Arabic,
     "0\xD9\xAB"
     "5"},
};

void PrintTo(const DoubleToTextCase& c, std::ostream* out) {
    printFloating(c.value, out);
    *out << " with " << quoted(c.sep) << " writes " << quoted(c.text);
}

class DoubleToTextTest : public testing::TestWithParam<DoubleToTextCase> {};

TEST_P(DoubleToTextTest, Writes) {
    const auto& c = GetParam();
    EXPECT_EQ(doubleToText(c.value, c.sep), c.text);
}

INSTANTIATE_TEST_SUITE_P(Conversions, DoubleToTextTest, testing::ValuesIn(doubleToTextCases),
                         byName);

TEST(DoubleToText, FailsOnWhatIsNotANumber) {
    EXPECT_THROW(doubleToText(std::numeric_limits<double>::infinity(), "."), ConversionError);
    EXPECT_THROW(doubleToText(std::nan(""), "."), ConversionError);
}

struct TextToDoubleCase {
    std::string_view name;
    std::string_view text;
    std::string_view sep;
    std::optional<double> value;
};

// Too small and too large differ: "1E-400" reads as 0 and "1E400" fails. The separator works as in
// textToFixed, with a blank again letting a full stop through.
const TextToDoubleCase textToDoubleCases[] = {
    {"a mantissa", "3.333333333333", ".", 3.333333333333},
    {"the separator last", "3.", ".", 3.0},
    {"a negative number", "-2.5", ".", -2.5},
    {"a comma", "3,5", ",", 3.5},
    {"a blank separator", "3 5", " ", 3.5},
    {"a full stop with a blank separator", "3.5", " ", 3.5},
    {"below the range is zero", "1E-400", ".", 0.0},
    {"an empty text", "", ".", std::nullopt},
    {"a lone minus", "-", ".", std::nullopt},
    {"two separators", "1.2.3", ".", std::nullopt},
    {"a full stop with a comma separator", "3.5", ",", std::nullopt},
    {"a blank and a full stop", "1 2.5", " ", std::nullopt},
    {"beyond the range", "1E400", ".", std::nullopt},
};

void PrintTo(const TextToDoubleCase& c, std::ostream* out) {
    *out << quoted(c.text) << " with " << quoted(c.sep) << " reads ";
    if (c.value)
        printFloating(*c.value, out);
    else
        *out << "nothing";
}

class TextToDoubleTest : public testing::TestWithParam<TextToDoubleCase> {};

TEST_P(TextToDoubleTest, Reads) {
    const auto& c = GetParam();
    if (c.value) {
        EXPECT_EQ(textToDouble(c.text, c.sep), *c.value);
    } else {
        EXPECT_THROW(textToDouble(c.text, c.sep), ConversionError);
    }
}

INSTANTIATE_TEST_SUITE_P(Conversions, TextToDoubleTest, testing::ValuesIn(textToDoubleCases),
                         byName);

struct TextToIntegerCase {
    std::string_view name;
    std::string_view text;
    std::optional<std::int16_t> value;
};

// The range is that of int16_t, and it bounds the value, not the length: a long run of zeros
// before a 2 still reads as 2. Leading zeros do occur, since doubleToText pads its exponents, as
// in the 02 of "3.33333333333333E-02".
const TextToIntegerCase textToIntegerCases[] = {
    {"a leading zero", "02", 2},
    {"zero", "0", 0},
    {"many leading zeros", "0000000000000000000002", 2},
    {"the largest value", "32767", 32767},
    {"the smallest value", "-32768", -32768},
    {"one beyond the largest", "32768", std::nullopt},
    {"one below the smallest", "-32769", std::nullopt},
    {"an empty text", "", std::nullopt},
    {"a lone minus", "-", std::nullopt},
    {"a letter", "1a", std::nullopt},
    {"decimals", "2.5", std::nullopt},
};

void PrintTo(const TextToIntegerCase& c, std::ostream* out) {
    *out << quoted(c.text) << " reads ";
    printResult(c.value, out);
}

class TextToIntegerTest : public testing::TestWithParam<TextToIntegerCase> {};

TEST_P(TextToIntegerTest, Reads) {
    const auto& c = GetParam();
    if (c.value) {
        EXPECT_EQ(textToInteger(c.text), *c.value);
    } else {
        EXPECT_THROW(textToInteger(c.text), ConversionError);
    }
}

INSTANTIATE_TEST_SUITE_P(Conversions, TextToIntegerTest, testing::ValuesIn(textToIntegerCases),
                         byName);

TEST(IntegerToText, WritesDigitsAndAMinus) {
    EXPECT_EQ(integerToText(7), "7");
    EXPECT_EQ(integerToText(-500), "-500");
}

// isNumeric must say yes exactly where textToSingle reads.
struct TextToSingleCase {
    std::string_view name;
    std::string_view text;
    std::string_view sep;
    std::optional<float> value;
};

// The limits are those of float: "1e50" would fit a double but fails here, and "1e-50" reads as 0.
// "500 " shows how the separator decides: with a blank as separator it is 500 with the separator
// last, with a full stop it isn't a number.
const TextToSingleCase textToSingleCases[] = {
    {"a whole number", "760", ".", 760.0f},
    {"a negative number", "-500", ".", -500.0f},
    {"decimals", "12.5", ".", 12.5f},
    {"a comma", "12,5", ",", 12.5f},
    {"a blank separator", "12 5", " ", 12.5f},
    {"a full stop with a blank separator", "12.5", " ", 12.5f},
    {"a trailing blank is a blank separator in last place", "500 ", " ", 500.0f},
    {"below the range is zero", "1e-50", ".", 0.0f},
    {"an empty text", "", ".", std::nullopt},
    {"letters", "abc", ".", std::nullopt},
    {"two separators", "1.2.3", ".", std::nullopt},
    {"a comma with a full stop separator", "12,5", ".", std::nullopt},
    {"a blank and a full stop", "1 2.5", " ", std::nullopt},
    {"beyond the range", "1e50", ".", std::nullopt},
    {"a trailing blank", "500 ", ".", std::nullopt},
};

void PrintTo(const TextToSingleCase& c, std::ostream* out) {
    *out << quoted(c.text) << " with " << quoted(c.sep) << " reads ";
    if (c.value)
        printFloating(*c.value, out);
    else
        *out << "nothing";
}

class TextToSingleTest : public testing::TestWithParam<TextToSingleCase> {};

TEST_P(TextToSingleTest, ReadsAndTheNumericTestAgrees) {
    const auto& c = GetParam();
    // Checked on both kinds of row, so isNumeric can't drift from textToSingle: a caller that asks
    // first would otherwise meet a ConversionError or turn down a readable text.
    EXPECT_EQ(isNumeric(c.text, c.sep), c.value.has_value());
    if (c.value) {
        EXPECT_EQ(textToSingle(c.text, c.sep), *c.value);
    } else {
        EXPECT_THROW(textToSingle(c.text, c.sep), ConversionError);
    }
}

INSTANTIATE_TEST_SUITE_P(Conversions, TextToSingleTest, testing::ValuesIn(textToSingleCases),
                         byName);

struct SingleToIntegerCase {
    std::string_view name;
    float value;
    std::optional<std::int16_t> integer;
};

// The range applies after rounding, and the even neighbour decides at the ends: -32768.5 rounds to
// -32768 and fits, 32767.5 rounds to 32768 and doesn't. NaN needs its own care, as every ordered
// comparison with it is false and a test for "too small or too large" lets it pass.
const SingleToIntegerCase singleToIntegerCases[] = {
    {"a tie goes down to the even integer", 2.5f, 2},
    {"a tie goes up to the even integer", 3.5f, 4},
    {"a negative tie goes to the even integer", -2.5f, -2},
    {"below a half goes down", 1.4f, 1},
    {"above a half goes up", 1.6f, 2},
    {"a negative above a half goes down", -1.6f, -2},
    {"below a half at the largest", 32767.4f, 32767},
    {"a tie below the smallest goes to the even smallest", -32768.5f, -32768},
    {"a tie above the largest goes out of range", 32767.5f, std::nullopt},
    {"below the smallest", -32769.0f, std::nullopt},
    {"infinity", std::numeric_limits<float>::infinity(), std::nullopt},
    {"not a number", std::numeric_limits<float>::quiet_NaN(), std::nullopt},
};

void PrintTo(const SingleToIntegerCase& c, std::ostream* out) {
    printFloating(c.value, out);
    *out << " is ";
    printResult(c.integer, out);
}

class SingleToIntegerTest : public testing::TestWithParam<SingleToIntegerCase> {};

TEST_P(SingleToIntegerTest, RoundsHalfToEven) {
    const auto& c = GetParam();
    if (c.integer) {
        EXPECT_EQ(singleToInteger(c.value), *c.integer);
    } else {
        EXPECT_THROW(singleToInteger(c.value), ConversionError);
    }
}

INSTANTIATE_TEST_SUITE_P(Conversions, SingleToIntegerTest, testing::ValuesIn(singleToIntegerCases),
                         byName);

} // namespace
} // namespace vostel
