// Every number text conversion on a fuzz-chosen text and on fuzz-chosen raw values: no
// crash, no sanitizer report, no exception but ConversionError, the shapes the texts must
// have, the grammar the readers accept, and the round trips the conversions promise.
//
// Input: one byte choosing the separator (Separators), then the text up to the first NUL
// byte; after the NUL, raw bytes for two fixed-point values, a double, a single and a
// power of ten (zeros where the input is short).
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "number_text.h"

namespace vostel::fuzz {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number text cut into its pieces: "-", digits, separator and digits, "E", sign, digits.
struct Pieces {
    bool negative = false;
    std::string_view whole;
    bool hasSeparator = false;
    std::string_view fraction;
    bool hasExponent = false;
    char exponentSign = 0;
    std::string_view exponent;
};

std::optional<Pieces> piecesOf(std::string_view text, std::string_view sep) {
    Pieces p;
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return text.substr(start, i - start);
    };
    if (i < text.size() && text[i] == '-') {
        p.negative = true;
        ++i;
    }
    p.whole = digits();
    if (text.substr(i).starts_with(sep)) {
        p.hasSeparator = true;
        i += sep.size();
        p.fraction = digits();
    }
    if (i < text.size() && text[i] == 'E') {
        p.hasExponent = true;
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            p.exponentSign = text[i++];
        p.exponent = digits();
    }
    if (i != text.size())
        return std::nullopt;
    return p;
}

// What the readers accept: "-", digits, at most one separator, digits (one digit at least
// in all), then "E" or "e", a sign and digits. With a blank SepDecimal the separator is the
// blank or the "." that results hold, never both in one text.
struct Shape {
    bool number = false;
    bool hasExponent = false;
    std::size_t wholeDigits = 0; // without leading zeros
};

Shape shapeOf(std::string_view text, std::string_view sep) {
    Shape shape;
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return text.substr(start, i - start);
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::string_view whole = digits();
    const std::string_view rest = text.substr(i);
    if (rest.starts_with(sep))
        i += sep.size();
    else if (sep == " " && rest.starts_with('.'))
        ++i;
    const std::string_view fraction = digits();
    if (whole.empty() && fraction.empty())
        return shape;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        shape.hasExponent = true;
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits().empty())
            return shape;
    }
    shape.number = i == text.size();
    shape.wholeDigits = whole.size() - std::min(whole.size(), whole.find_first_not_of('0'));
    return shape;
}

// The blank and "." trade places: with a blank SepDecimal either reads as the separator.
std::string blankAndFullStopSwapped(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = c == ' ' ? '.' : c == '.' ? ' ' : c;
    return out;
}

// "-" when negative, the whole part without leading zeros, then at most four decimals
// without trailing zeros; never "-0".
void checkFixedText(std::string_view text, std::string_view sep) {
    const auto p = piecesOf(text, writtenSeparator(sep));
    FUZZ_CHECK(p && !p->hasExponent && !p->whole.empty());
    FUZZ_CHECK(p->whole == "0" || p->whole[0] != '0');
    if (p->hasSeparator)
        FUZZ_CHECK(!p->fraction.empty() && p->fraction.size() <= 4 && p->fraction.back() != '0');
    FUZZ_CHECK(!(p->negative && p->whole == "0" && !p->hasSeparator));
    FUZZ_CHECK(text.find(' ') == text.npos);
}

// At most fifteen significant digits, plain or as one digit, decimals, "E", a sign and two
// or three digits; no trailing zero among the decimals; never a blank.
void checkDoubleText(std::string_view text, std::string_view sep) {
    FUZZ_CHECK(text.find(' ') == text.npos);
    if (text == "0")
        return;
    const auto p = piecesOf(text, writtenSeparator(sep));
    FUZZ_CHECK(p && !p->whole.empty());
    FUZZ_CHECK(p->whole == "0" || p->whole[0] != '0');
    if (p->hasSeparator)
        FUZZ_CHECK(!p->fraction.empty() && p->fraction.back() != '0');
    std::string significant(p->whole);
    significant += p->fraction;
    significant.erase(0, significant.find_first_not_of('0'));
    if (p->hasExponent) {
        FUZZ_CHECK(p->whole.size() == 1 && p->whole != "0");
        FUZZ_CHECK(p->exponentSign == '+' || p->exponentSign == '-');
        FUZZ_CHECK(p->exponent.size() == 2 || (p->exponent.size() == 3 && p->exponent[0] != '0'));
    } else {
        FUZZ_CHECK(p->whole != "0" || p->hasSeparator); // a zero is written "0"
        if (!p->hasSeparator)
            significant.erase(significant.find_last_not_of('0') + 1);
    }
    FUZZ_CHECK(!significant.empty() && significant.size() <= 15);
}

// The text of a finite double reads back within the rounding to fifteen digits and, for a
// normal value, writes again as the same text: fifteen digits survive a double exactly.
void checkDouble(double value, std::string_view sep) {
    if (!std::isfinite(value)) {
        FUZZ_CHECK(!attempt([&] { return doubleToText(value, sep); }));
        return;
    }
    const std::string text = doubleToText(value, sep);
    checkDoubleText(text, sep);
    const auto back = attempt([&] { return textToDouble(text, sep); });
    if (!back) {
        // Only a value beyond the largest 15-digit text below DBL_MAX rounds up out of range.
        FUZZ_CHECK(std::fabs(value) > 1.79769313486231e308);
        return;
    }
    // Half a unit of the fifteenth digit, then the reading's own rounding to a double.
    FUZZ_CHECK(std::fabs(*back - value) <= (5e-15 + 0x1p-52) * std::fabs(value) + DBL_TRUE_MIN);
    if (std::fabs(value) >= DBL_MIN && std::fabs(value) <= 1.79769313486231e308)
        FUZZ_CHECK(doubleToText(*back, sep) == text);
}

void checkFixed(Fixed value, std::string_view sep) {
    const std::string text = fixedToText(value, sep);
    checkFixedText(text, sep);
    FUZZ_CHECK(textToFixed(text, sep) == value);
    // fixedToDouble is the nearest double, and so is the correctly rounded reading.
    FUZZ_CHECK(textToDouble(text, sep) == fixedToDouble(value));
}

// Half to even on the exact product, written apart from the code's own rounding: floor
// division, then the remainder against half a unit.
std::optional<std::int64_t> referenceProduct(std::int64_t a, std::int64_t b) {
    __extension__ typedef __int128 Wide;
    const Wide product = static_cast<Wide>(a) * b;
    Wide floor = product / Fixed::Scale;
    if (product % Fixed::Scale != 0 && product < 0)
        --floor;
    const Wide rest = product - floor * Fixed::Scale; // 0 to Scale - 1
    if (rest * 2 > Fixed::Scale || (rest * 2 == Fixed::Scale && floor % 2 != 0))
        ++floor;
    if (floor > std::numeric_limits<std::int64_t>::max() ||
        floor < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return static_cast<std::int64_t>(floor);
}

void checkArithmetic(Fixed a, Fixed b) {
    __extension__ typedef __int128 Wide;
    const auto inRange = [](Wide w) -> std::optional<std::int64_t> {
        if (w > std::numeric_limits<std::int64_t>::max() ||
            w < std::numeric_limits<std::int64_t>::min())
            return std::nullopt;
        return static_cast<std::int64_t>(w);
    };
    const auto sum = attempt([&] { return fixedSum(a, b).units; });
    FUZZ_CHECK(sum == inRange(static_cast<Wide>(a.units) + b.units));
    const auto difference = attempt([&] { return fixedDifference(a, b).units; });
    FUZZ_CHECK(difference == inRange(static_cast<Wide>(a.units) - b.units));
    const auto product = attempt([&] { return fixedProduct(a, b).units; });
    FUZZ_CHECK(product == referenceProduct(a.units, b.units));
}

// The text to integer reference: "-" then digits, within -32768 to 32767.
std::optional<std::int16_t> referenceInteger(std::string_view text) {
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty())
        return std::nullopt;
    long value = 0;
    for (char c : digits) {
        if (!isDigit(c))
            return std::nullopt;
        value = std::min(value * 10 + (c - '0'), 100000L);
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

// Nearest, half to even: the default rounding mode of nearbyint.
void checkSingleToInteger(float value) {
    const auto result = attempt([&] { return singleToInteger(value); });
    if (!std::isfinite(value)) {
        FUZZ_CHECK(!result);
        return;
    }
    const double nearest = std::nearbyint(static_cast<double>(value));
    if (nearest < -32768 || nearest > 32767) {
        FUZZ_CHECK(!result);
        return;
    }
    FUZZ_CHECK(result && *result == static_cast<std::int16_t>(nearest));
}

void checkPowerOfTen(int exponent) {
    const auto power = attempt([&] { return powerOfTen(exponent); });
    if (exponent > 308) {
        FUZZ_CHECK(!power);
        return;
    }
    FUZZ_CHECK(power && *power >= 0 && std::isfinite(*power));
    if (exponent < -324)
        FUZZ_CHECK(*power == 0);
    if (exponent >= -307)
        FUZZ_CHECK(std::fabs(*power - std::pow(10.0, exponent)) <= 1e-15 * *power);
}

void checkText(std::string_view text, std::string_view sep) {
    const auto fixed = attempt([&] { return textToFixed(text, sep); });
    const auto dbl = attempt([&] { return textToDouble(text, sep); });
    const auto single = attempt([&] { return textToSingle(text, sep); });
    const bool numeric = isNumeric(text, sep);

    FUZZ_CHECK(numeric == single.has_value());
    if (text.empty())
        FUZZ_CHECK(!numeric && !fixed && !dbl);
    // Only a number text reads; one without exponent reads as a double, and as a single,
    // while its whole part stays within that type's range.
    const Shape shape = shapeOf(text, sep);
    if (fixed || dbl || single)
        FUZZ_CHECK(shape.number);
    if (shape.number && !shape.hasExponent && shape.wholeDigits <= 300)
        FUZZ_CHECK(dbl);
    if (shape.number && !shape.hasExponent && shape.wholeDigits <= 38)
        FUZZ_CHECK(single);
    if (sep == " ") {
        const std::string swapped = blankAndFullStopSwapped(text);
        FUZZ_CHECK(fixed == attempt([&] { return textToFixed(swapped, sep); }));
        FUZZ_CHECK(dbl == attempt([&] { return textToDouble(swapped, sep); }));
        FUZZ_CHECK(single == attempt([&] { return textToSingle(swapped, sep); }));
    }
    // The three readings share one grammar; only the range differs, fixed point's the
    // narrowest, and a reading below the range is zero in all three.
    if (fixed) {
        FUZZ_CHECK(dbl && single);
        FUZZ_CHECK(std::fabs(*dbl - fixedToDouble(*fixed)) <= 0.5e-4 + 1e-15 * std::fabs(*dbl));
        checkFixed(*fixed, sep);
    }
    if (single) {
        FUZZ_CHECK(dbl);
        FUZZ_CHECK(std::fabs(static_cast<double>(*single) - *dbl) <=
                   0x1p-23 * std::fabs(*dbl) + 0x1p-149);
        checkSingleToInteger(*single);
    }
    if (dbl)
        checkDouble(*dbl, sep);

    const auto integer = attempt([&] { return textToInteger(text); });
    FUZZ_CHECK(integer == referenceInteger(text));
    if (integer) {
        FUZZ_CHECK(textToInteger(integerToText(*integer)) == *integer);
        FUZZ_CHECK(single && *single == static_cast<float>(*integer));
    }
}

template <typename T> T take(std::string_view& bytes) {
    T value{};
    unsigned char raw[sizeof(T)] = {};
    const std::size_t n = std::min(bytes.size(), sizeof(T));
    std::memcpy(raw, bytes.data(), n);
    bytes.remove_prefix(n);
    std::memcpy(&value, raw, sizeof(T));
    return value;
}

} // namespace
} // namespace vostel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vostel;
    using namespace vostel::fuzz;
    if (size == 0)
        return 0;
    const std::string_view sep = separatorFromByte(data[0]);
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t nul = input.find('\0');
    checkText(input.substr(0, nul), sep);
    if (nul == input.npos)
        return 0;

    std::string_view raw = input.substr(nul + 1);
    const Fixed a{take<std::int64_t>(raw)};
    const Fixed b{take<std::int64_t>(raw)};
    const auto asDouble = take<double>(raw);
    const auto asSingle = take<float>(raw);
    const auto exponent = take<std::int16_t>(raw);
    checkFixed(a, sep);
    checkFixed(b, sep);
    checkArithmetic(a, b);
    checkDouble(asDouble, sep);
    checkDouble(fixedToDouble(a), sep);
    checkSingleToInteger(asSingle);
    checkPowerOfTen(exponent);
    return 0;
}
