#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "number_text.h"

namespace vostel {
namespace {

constexpr std::int64_t MaxUnits = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MinUnits = std::numeric_limits<std::int64_t>::min();
constexpr std::string_view Arabic = "\xD9\xAB"; // U+066B, two bytes

// nullopt: the conversion must fail.
struct TextToFixedCase {
    std::string_view text;
    std::string_view sep;
    std::optional<std::int64_t> units;
};

const TextToFixedCase textToFixedCases[] = {
    {"5", ".", 50000},
    {"5.", ".", 50000},
    {".5", ".", 5000},
    {"-2.25", ".", -22500},
    {"-0", ".", 0},
    {"0.00015", ".", 2}, // half to even, up
    {"0.00025", ".", 2}, // half to even, down
    {"0.000250001", ".", 3},
    {"0.00005", ".", 0},
    {"-0.00015", ".", -2},
    {"0.33333", ".", 3333},
    {"1E3", ".", 10000000},
    {"1.5e-2", ".", 150},
    {"3.3333333333333E+14", ".", 3333333333333300000},
    {"0E99999999999999999999", ".", 0},
    {"1E-99999999999999999999", ".", 0},
    {"922337203685477.5807", ".", MaxUnits},
    {"922337203685477.58074", ".", MaxUnits},
    {"-922337203685477.5808", ".", MinUnits},
    {"-922337203685477.58085", ".", MinUnits}, // the tie goes to the even 5808
    {"1,5", ",", 15000},
    {"1.5", " ", 15000},
    {"1\xD9\xAB"
     "5",
     Arabic, 15000},
    {"922337203685477.5808", ".", std::nullopt},
    {"922337203685477.58075", ".", std::nullopt}, // rounds up out of the range
    {"-922337203685477.5809", ".", std::nullopt},
    {"12345678901234567890", ".", std::nullopt},
    {"1E15", ".", std::nullopt},
    {"", ".", std::nullopt},
    {"-", ".", std::nullopt},
    {".", ".", std::nullopt},
    {"1.2.3", ".", std::nullopt},
    {"1..", ".", std::nullopt},
    {"1.5", ",", std::nullopt},
    {"1 5", " ", std::nullopt},
    {"--1", ".", std::nullopt},
    {"+1", ".", std::nullopt},
    {"1e", ".", std::nullopt},
    {"1E+", ".", std::nullopt},
    {"12a", ".", std::nullopt},
    {" 1", ".", std::nullopt},
};

class TextToFixedTest : public testing::TestWithParam<TextToFixedCase> {};

TEST_P(TextToFixedTest, Reads) {
    const auto& c = GetParam();
    if (c.units) {
        EXPECT_EQ(textToFixed(c.text, c.sep).units, *c.units);
    } else {
        EXPECT_THROW(textToFixed(c.text, c.sep), ConversionError);
    }
}

INSTANTIATE_TEST_SUITE_P(Conversions, TextToFixedTest, testing::ValuesIn(textToFixedCases));

TEST(TextToFixed, ReadsAVeryLongText) {
    EXPECT_EQ(textToFixed(std::string(100'000, '0') + "1", ".").units, 10000);
    EXPECT_THROW(textToFixed(std::string(100'000, '9'), "."), ConversionError);
}

enum class Operation { Sum, Difference, Product };

struct ArithmeticCase {
    Operation operation;
    std::int64_t a;
    std::int64_t b;
    std::optional<std::int64_t> units;
};

const ArithmeticCase arithmeticCases[] = {
    {Operation::Sum, 1000, 2000, 3000},
    {Operation::Sum, MaxUnits, -1, MaxUnits - 1},
    {Operation::Sum, MaxUnits, 1, std::nullopt},
    {Operation::Sum, MinUnits, -1, std::nullopt},
    {Operation::Difference, 0, 9223372036854770000, -9223372036854770000},
    {Operation::Difference, MinUnits, 1, std::nullopt},
    {Operation::Difference, 0, MinUnits, std::nullopt},
    {Operation::Product, 20000, 30000, 60000},
    {Operation::Product, 25000, 1, 2}, // 0.00025: the tie goes to the even 2
    {Operation::Product, 35000, 1, 4}, // 0.00035: the tie goes to the even 4
    {Operation::Product, -25000, 1, -2},
    {Operation::Product, 25001, 1, 3},
    {Operation::Product, 1, 1, 0},
    {Operation::Product, MaxUnits, 10000, MaxUnits},
    {Operation::Product, MinUnits, 10000, MinUnits},
    {Operation::Product, MinUnits, -10000, std::nullopt},
    {Operation::Product, 1'000'000'000'000, 100'000'000'000, std::nullopt},
};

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

INSTANTIATE_TEST_SUITE_P(Conversions, ArithmeticTest, testing::ValuesIn(arithmeticCases));

struct FixedToTextCase {
    std::int64_t units;
    std::string_view sep;
    std::string_view text;
};

const FixedToTextCase fixedToTextCases[] = {
    {50000, ".", "5"},
    {3000, ".", "0.3"},
    {-22500, ".", "-2.25"},
    {-5000, ".", "-0.5"},
    {1, ".", "0.0001"},
    {0, ".", "0"},
    {MaxUnits, ".", "922337203685477.5807"},
    {MinUnits, ".", "-922337203685477.5808"},
    {3000, ",", "0,3"},
    {3000, " ", "0.3"},
    {3000, Arabic,
     "0\xD9\xAB"
     "3"},
};

class FixedToTextTest : public testing::TestWithParam<FixedToTextCase> {};

TEST_P(FixedToTextTest, Writes) {
    const auto& c = GetParam();
    EXPECT_EQ(fixedToText(Fixed{c.units}, c.sep), c.text);
}

INSTANTIATE_TEST_SUITE_P(Conversions, FixedToTextTest, testing::ValuesIn(fixedToTextCases));

TEST(FixedToDouble, IsTheNearestDouble) {
    EXPECT_EQ(fixedToDouble(Fixed{1000}), 0.1);
    EXPECT_EQ(fixedToDouble(Fixed{-3333}), -0.3333);
    EXPECT_EQ(fixedToDouble(Fixed{MaxUnits}), 922337203685477.5807);
    EXPECT_EQ(fixedToDouble(Fixed{MinUnits}), -922337203685477.5808);
    EXPECT_EQ(fixedToDouble(Fixed{9007199254740993}), 900719925474.0993);
}

TEST(DivideDoubles, FailsOnAZeroDivisorAndOnOverflow) {
    EXPECT_EQ(divideDoubles(1, 4), 0.25);
    EXPECT_THROW(divideDoubles(1, 0), ConversionError);
    EXPECT_THROW(divideDoubles(0, -0.0), ConversionError);
    EXPECT_THROW(divideDoubles(1e300, 1e-300), ConversionError);
}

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
    double value;
    std::string_view sep;
    std::string_view text;
};

const DoubleToTextCase doubleToTextCases[] = {
    {20, ".", "20"},
    {2.0 / 3, ".", "0.666666666666667"},
    {1.0 / 30, ".", "3.33333333333333E-02"},
    {-1.0 / 30, ".", "-3.33333333333333E-02"},
    {0.000015, ".", "0.000015"},
    {5.6789E-12, ".", "5.6789E-12"},
    {1E+15, ".", "1E+15"},
    {999999999999999, ".", "999999999999999"},
    {999999999999999.9, ".", "1E+15"}, // rounding to 15 digits carries into the exponent
    {123456789012345.6, ".", "123456789012346"},
    {0.1 + 0.2, ".", "0.3"},
    {9.9999999999999999e-5, ".", "0.0001"},
    {1e-15, ".", "0.000000000000001"},
    {1.2e-15, ".", "1.2E-15"},
    {1e-16, ".", "1E-16"},
    {1.5e300, ".", "1.5E+300"},
    {1e-300, ".", "1E-300"},
    {-2.5, ".", "-2.5"},
    {0.0, ".", "0"},
    {-0.0, ".", "0"},
    {2.0 / 3, ",", "0,666666666666667"},
    {1.0 / 30, ",", "3,33333333333333E-02"},
    {0.5, " ", "0.5"},
    {0.5, Arabic,
     "0\xD9\xAB"
     "5"},
};

class DoubleToTextTest : public testing::TestWithParam<DoubleToTextCase> {};

TEST_P(DoubleToTextTest, Writes) {
    const auto& c = GetParam();
    EXPECT_EQ(doubleToText(c.value, c.sep), c.text);
}

INSTANTIATE_TEST_SUITE_P(Conversions, DoubleToTextTest, testing::ValuesIn(doubleToTextCases));

TEST(DoubleToText, FailsOnWhatIsNotANumber) {
    EXPECT_THROW(doubleToText(std::numeric_limits<double>::infinity(), "."), ConversionError);
    EXPECT_THROW(doubleToText(std::nan(""), "."), ConversionError);
}

struct TextToDoubleCase {
    std::string_view text;
    std::string_view sep;
    std::optional<double> value;
};

const TextToDoubleCase textToDoubleCases[] = {
    {"3.333333333333", ".", 3.333333333333},
    {"3.", ".", 3.0},
    {"-2.5", ".", -2.5},
    {"3,5", ",", 3.5},
    {"1E-400", ".", 0.0},
    {"", ".", std::nullopt},
    {"-", ".", std::nullopt},
    {"1.2.3", ".", std::nullopt},
    {"3.5", ",", std::nullopt},
    {"1E400", ".", std::nullopt},
};

class TextToDoubleTest : public testing::TestWithParam<TextToDoubleCase> {};

TEST_P(TextToDoubleTest, Reads) {
    const auto& c = GetParam();
    if (c.value) {
        EXPECT_EQ(textToDouble(c.text, c.sep), *c.value);
    } else {
        EXPECT_THROW(textToDouble(c.text, c.sep), ConversionError);
    }
}

INSTANTIATE_TEST_SUITE_P(Conversions, TextToDoubleTest, testing::ValuesIn(textToDoubleCases));

struct TextToIntegerCase {
    std::string_view text;
    std::optional<std::int16_t> value;
};

const TextToIntegerCase textToIntegerCases[] = {
    {"02", 2},
    {"0", 0},
    {"0000000000000000000002", 2},
    {"32767", 32767},
    {"-32768", -32768},
    {"32768", std::nullopt},
    {"-32769", std::nullopt},
    {"", std::nullopt},
    {"-", std::nullopt},
    {"1a", std::nullopt},
    {"2.5", std::nullopt},
};

class TextToIntegerTest : public testing::TestWithParam<TextToIntegerCase> {};

TEST_P(TextToIntegerTest, Reads) {
    const auto& c = GetParam();
    if (c.value) {
        EXPECT_EQ(textToInteger(c.text), *c.value);
    } else {
        EXPECT_THROW(textToInteger(c.text), ConversionError);
    }
}

INSTANTIATE_TEST_SUITE_P(Conversions, TextToIntegerTest, testing::ValuesIn(textToIntegerCases));

TEST(IntegerToText, WritesDigitsAndAMinus) {
    EXPECT_EQ(integerToText(7), "7");
    EXPECT_EQ(integerToText(-500), "-500");
}

// isNumeric must say yes exactly where textToSingle reads.
struct TextToSingleCase {
    std::string_view text;
    std::string_view sep;
    std::optional<float> value;
};

const TextToSingleCase textToSingleCases[] = {
    {"760", ".", 760.0f},        {"-500", ".", -500.0f},       {"12.5", ".", 12.5f},
    {"12,5", ",", 12.5f},        {"1e-50", ".", 0.0f},         {"", ".", std::nullopt},
    {"abc", ".", std::nullopt},  {"1.2.3", ".", std::nullopt}, {"12,5", ".", std::nullopt},
    {"1e50", ".", std::nullopt}, {"500 ", ".", std::nullopt},
};

class TextToSingleTest : public testing::TestWithParam<TextToSingleCase> {};

TEST_P(TextToSingleTest, ReadsAndTheNumericTestAgrees) {
    const auto& c = GetParam();
    EXPECT_EQ(isNumeric(c.text, c.sep), c.value.has_value());
    if (c.value) {
        EXPECT_EQ(textToSingle(c.text, c.sep), *c.value);
    } else {
        EXPECT_THROW(textToSingle(c.text, c.sep), ConversionError);
    }
}

INSTANTIATE_TEST_SUITE_P(Conversions, TextToSingleTest, testing::ValuesIn(textToSingleCases));

struct SingleToIntegerCase {
    float value;
    std::optional<std::int16_t> integer;
};

const SingleToIntegerCase singleToIntegerCases[] = {
    {2.5f, 2},
    {3.5f, 4},
    {-2.5f, -2},
    {1.4f, 1},
    {1.6f, 2},
    {-1.6f, -2},
    {32767.4f, 32767},
    {-32768.5f, -32768},
    {32767.5f, std::nullopt},
    {-32769.0f, std::nullopt},
    {std::numeric_limits<float>::infinity(), std::nullopt},
    {std::numeric_limits<float>::quiet_NaN(), std::nullopt},
};

class SingleToIntegerTest : public testing::TestWithParam<SingleToIntegerCase> {};

TEST_P(SingleToIntegerTest, RoundsHalfToEven) {
    const auto& c = GetParam();
    if (c.integer) {
        EXPECT_EQ(singleToInteger(c.value), *c.integer);
    } else {
        EXPECT_THROW(singleToInteger(c.value), ConversionError);
    }
}

INSTANTIATE_TEST_SUITE_P(Conversions, SingleToIntegerTest, testing::ValuesIn(singleToIntegerCases));

} // namespace
} // namespace vostel
