/*
 * Turns number text into fixed-point, double, float and 16-bit values and back, and does the
 * arithmetic between them. Decimal readings share one path: splitNumber cuts the text into pieces,
 * then textToFixed works on the digits themselves while readFloating rebuilds plain ASCII for
 * std::from_chars. Fixed values are whole counts of 1/10,000, and their results are range-checked
 * before they are narrowed to 64 bits. Text that is no number, a result out of range and a zero
 * divisor all end in a ConversionError, so callers need one catch. Nothing is kept between calls;
 * the separator is passed in each time.
 */
#include "number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace vostel {

namespace {

// Two 64-bit factors multiply to at most 2^126 in size, which fits in 128 signed bits, so the
// product needs no overflow check of its own.
__extension__ typedef __int128 Wide; // the exact product of two fixed-point values

constexpr std::uint64_t MaxPositiveUnits = std::numeric_limits<std::int64_t>::max();
// The negative side of a 64-bit integer reaches one unit further than the positive side: 2^63
// against 2^63 - 1.
constexpr std::uint64_t MaxNegativeUnits = MaxPositiveUnits + 1;

// An empty system setting reaches us as a single blank. The separator key then types that
// blank, but no writer may put a blank into a number, so results are written with ".".
std::string_view writtenSeparator(std::string_view sep) {
    return (sep.empty() || sep == " ") ? std::string_view(".") : sep;
}

// What a reader takes as the separator: SepDecimal, and with a blank SepDecimal also the "."
// that the results hold.
struct ReadSeparators {
    std::string_view typed;
    std::string_view written;
};

ReadSeparators readSeparators(std::string_view sep) {
    // With "," both members are ",", so "1.5" is refused. With a blank they are " " and ".", so "1
    // 5" and "1.5" both read as one and a half. Neither member is ever empty, because starts_with
    // would match an empty one everywhere.
    return {sep.empty() ? std::string_view(".") : sep, writtenSeparator(sep)};
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The pieces of a number text: an optional "-", digits with at most one separator (first
// or last allowed, either of the two a reader takes), an optional exponent. At least one
// mantissa digit.
struct NumberParts {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
    bool exponentNegative = false;
    std::string_view exponentDigits; // empty when there is no exponent
};

// Walks the text once from left to right with a single position, i. "-12.5E-03" gives negative,
// whole "12", fraction "5", a negative exponent and exponentDigits "03". The pieces are views into
// the text, so the text must outlive them.
std::optional<NumberParts> splitNumber(std::string_view text, ReadSeparators seps) {
    NumberParts parts;
    std::size_t i = 0;
    // The start is taken by value while i is captured by reference, so digitsFrom(i) still knows
    // where the run began after i has moved past it.
    const auto digitsFrom = [&](std::size_t start) {
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return text.substr(start, i - start);
    };
    if (i < text.size() && text[i] == '-') {
        parts.negative = true;
        ++i;
    }
    parts.whole = digitsFrom(i);
    const std::string_view rest = text.substr(i);
    const std::string_view sep = rest.starts_with(seps.typed)     ? seps.typed
                                 : rest.starts_with(seps.written) ? seps.written
                                                                  : std::string_view();
    if (!sep.empty()) {
        i += sep.size();
        parts.fraction = digitsFrom(i);
    }
    // "5." and ".5" pass, but "", "-" and "." hold no digit and are refused.
    if (parts.whole.empty() && parts.fraction.empty())
        return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            parts.exponentNegative = text[i] == '-';
            ++i;
        }
        parts.exponentDigits = digitsFrom(i);
        if (parts.exponentDigits.empty())
            return std::nullopt;
    }
    // Anything left over refuses the whole text: "1.2.3" stops at the second separator, and a
    // blank at either end is not skipped.
    if (i != text.size())
        return std::nullopt;
    return parts;
}

// Saturates far beyond any exponent that could still give a finite fixed-point value.
std::int64_t exponentValue(const NumberParts& parts) {
    constexpr std::int64_t Cap = 1'000'000'000'000;
    std::int64_t value = 0;
    for (char c : parts.exponentDigits) {
        value = value * 10 + (c - '0');
        // Checked after each digit, so value stays near 10^13 at most and cannot overflow, however
        // many exponent digits were typed.
        if (value > Cap) {
            value = Cap;
            break;
        }
    }
    return parts.exponentNegative ? -value : value;
}

// At most 19 digits fit; more means the value is out of range anyway.
std::optional<std::uint64_t> digitsToUnsigned(std::string_view digits) {
    // The largest 19-digit number is just under 10^19 and fits in 64 unsigned bits, while 20
    // digits might not. Empty input gives 0, which textToFixed relies on when rounding leaves no
    // digit to keep.
    if (digits.size() > 19)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits)
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    return value;
}

Fixed fromMagnitude(bool negative, std::uint64_t magnitude) {
    if (magnitude > (negative ? MaxNegativeUnits : MaxPositiveUnits))
        throw ConversionError("fixed-point overflow");
    // A negative zero magnitude is possible, as from "-0.00001". In the return below, magnitude -
    // 1 then wraps to all ones, which converts to -1, and the result is 0 as it should be.
    if (!negative)
        return Fixed{static_cast<std::int64_t>(magnitude)};
    // Written so that -2^63 never passes through a positive int64.
    return Fixed{-static_cast<std::int64_t>(magnitude - 1) - 1};
}

Fixed fromWide(Wide value) {
    if (value > static_cast<Wide>(std::numeric_limits<std::int64_t>::max()) ||
        value < static_cast<Wide>(std::numeric_limits<std::int64_t>::min()))
        throw ConversionError("fixed-point overflow");
    return Fixed{static_cast<std::int64_t>(value)};
}

// Text in the form std::from_chars reads: "-", digits, ".", digits, "e", exponent.
std::string asciiNumber(const NumberParts& parts) {
    std::string out;
    out.reserve(parts.whole.size() + parts.fraction.size() + parts.exponentDigits.size() + 4);
    if (parts.negative)
        out += '-';
    // ".5" becomes "0.5", and "5." loses its point because the empty fraction is skipped.
    out += parts.whole.empty() ? std::string_view("0") : parts.whole;
    if (!parts.fraction.empty()) {
        out += '.';
        out += parts.fraction;
    }
    if (!parts.exponentDigits.empty()) {
        out += parts.exponentNegative ? "e-" : "e";
        out += parts.exponentDigits;
    }
    return out;
}

// Tells an underflow from an overflow when a reading is out of range.
bool isBelowOne(const NumberParts& parts) {
    // Finds the place of the first non-zero digit and shifts it by the exponent. "12E-400" gives 2
    // - 400, below one; "0.01E2" gives -1 + 2 = 1, not below one. A mantissa of zeros counts as
    // below one.
    const std::size_t firstNonZero = parts.whole.find_first_not_of('0');
    if (firstNonZero != parts.whole.npos)
        return static_cast<std::int64_t>(parts.whole.size() - firstNonZero) +
                   exponentValue(parts) <=
               0;
    const std::size_t inFraction = parts.fraction.find_first_not_of('0');
    return inFraction == parts.fraction.npos ||
           -static_cast<std::int64_t>(inFraction) + exponentValue(parts) <= 0;
}

template <typename Floating> Floating readFloating(std::string_view text, std::string_view sep) {
    const auto parts = splitNumber(text, readSeparators(sep));
    if (!parts)
        throw ConversionError("not a number");
    const std::string ascii = asciiNumber(*parts);
    Floating value{};
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // std::from_chars reports the same error for too large and too small and leaves value
    // untouched, so the digits decide: "1E-400" reads as zero, "1E400" throws.
    if (ec == std::errc::result_out_of_range && isBelowOne(*parts))
        return parts->negative ? -Floating{0} : Floating{0}; // too small: it reads as zero
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value))
        throw ConversionError("number out of range");
    return value;
}

} // namespace

// Works on decimal digits without passing through a double, so the rounding sees exactly what was
// typed.
Fixed textToFixed(std::string_view text, std::string_view sep) {
    const auto parts = splitNumber(text, readSeparators(sep));
    if (!parts)
        throw ConversionError("not a number");

    std::string digits;
    digits.reserve(parts->whole.size() + parts->fraction.size());
    digits += parts->whole;
    digits += parts->fraction;
    // When the digits are all zeros the search returns npos, and min turns that into erasing the
    // whole string. Zero therefore returns early whatever its exponent, even "0E999".
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty())
        return Fixed{};

    // The value in units is digits x 10^shift.
    const std::int64_t shift =
        4 - static_cast<std::int64_t>(parts->fraction.size()) + exponentValue(*parts);
    // "12.5" has digits "125" and one decimal, so shift is 3 and the result is 125000 units.
    if (shift >= 0) {
        // This test must come before the loop: it keeps magnitude below 10^19, limits the loop to
        // 18 rounds and ensures that digitsToUnsigned returns a value to dereference.
        if (static_cast<std::int64_t>(digits.size()) + shift > 19)
            throw ConversionError("fixed-point overflow");
        std::uint64_t magnitude = *digitsToUnsigned(digits);
        for (std::int64_t i = 0; i < shift; ++i)
            magnitude *= 10;
        return fromMagnitude(parts->negative, magnitude);
    }

    // Drop the digits below 1/10,000 and round half to even on the exact digits dropped.
    const auto dropped = static_cast<std::uint64_t>(-shift);
    // "0.000009" has the single digit 9 and dropped is 2, so the value is 0.09 of a unit and reads
    // as zero.
    if (dropped > digits.size())
        return Fixed{}; // below half a unit: the first dropped digit is an implicit 0
    // kept may be 0, which makes the quotient 0, but rest holds at least one digit, so rest[0]
    // exists.
    const std::size_t kept = digits.size() - static_cast<std::size_t>(dropped);
    const auto quotient = digitsToUnsigned(std::string_view(digits).substr(0, kept));
    if (!quotient)
        throw ConversionError("fixed-point overflow");
    std::uint64_t magnitude = *quotient;
    const std::string_view rest = std::string_view(digits).substr(kept);
    const bool aboveHalf =
        rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != rest.npos);
    const bool half = rest[0] == '5' && !aboveHalf;
    // "0.00015" is 1.5 units and goes to 2, "0.00025" is 2.5 units and stays at 2. The range test
    // follows in fromMagnitude, so a carry past the limit is caught too.
    if (aboveHalf || (half && magnitude % 2 == 1))
        ++magnitude;
    return fromMagnitude(parts->negative, magnitude);
}

Fixed fixedSum(Fixed a, Fixed b) {
    std::int64_t result = 0;
    // Signed overflow is undefined in C++, so the builtin detects it during the addition instead
    // of a test on the result afterwards.
    if (__builtin_add_overflow(a.units, b.units, &result))
        throw ConversionError("fixed-point overflow");
    return Fixed{result};
}

Fixed fixedDifference(Fixed a, Fixed b) {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(a.units, b.units, &result))
        throw ConversionError("fixed-point overflow");
    return Fixed{result};
}

Fixed fixedProduct(Fixed a, Fixed b) {
    // Each factor carries the scale once, so the product carries it twice and one division
    // restores it.
    const Wide product = static_cast<Wide>(a.units) * b.units;
    Wide quotient = product / Fixed::Scale;
    const Wide remainder = product % Fixed::Scale; // same sign as the product
    const Wide twice = (remainder < 0 ? -remainder : remainder) * 2;
    // Rounds half to even. 1.5 x 0.0001 is 15000: quotient 1, remainder 5000, a tie on an odd
    // quotient, so 2 units. The direction comes from product because quotient may be 0 and has no
    // sign then; != 0 is needed because an odd negative quotient gives -1.
    if (twice > Fixed::Scale || (twice == Fixed::Scale && quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    return fromWide(quotient);
}

std::string fixedToText(Fixed value, std::string_view sep) {
    const bool negative = value.units < 0;
    // Negating in unsigned arithmetic gives 2^63 for the lowest value, which has no positive int64
    // counterpart.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.units)
                                             : static_cast<std::uint64_t>(value.units);
    const auto scale = static_cast<std::uint64_t>(Fixed::Scale);
    std::string out = negative ? "-" : "";
    out += std::to_string(magnitude / scale);
    std::uint64_t fraction = magnitude % scale;
    if (fraction != 0) {
        std::string decimals = "0000";
        // Fills from the right so that leading zeros survive: 120500 units leave a fraction of
        // 500, which becomes "0500", then "05", and the text is "12.05".
        for (auto i = decimals.size(); i-- > 0; fraction /= 10)
            decimals[i] = static_cast<char>('0' + fraction % 10);
        decimals.erase(decimals.find_last_not_of('0') + 1);
        out += writtenSeparator(sep);
        out += decimals;
    }
    return out;
}

double fixedToDouble(Fixed value) {
    // Below 2^53 the units are exact as a double and one division rounds correctly; above,
    // the decimal text is read back so that the result is still the nearest double.
    constexpr std::int64_t Exact = std::int64_t{1} << 53;
    if (value.units > -Exact && value.units < Exact)
        return static_cast<double>(value.units) / static_cast<double>(Fixed::Scale);
    // Uses "." whatever the display's separator, since std::from_chars accepts no other.
    const std::string text = fixedToText(value, ".");
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

double divideDoubles(double dividend, double divisor) {
    // Also true for negative zero. 0/0 stops here as well, before it could produce a NaN.
    if (divisor == 0)
        throw ConversionError("division by zero");
    const double quotient = dividend / divisor;
    if (!std::isfinite(quotient))
        throw ConversionError("overflow");
    return quotient;
}

double powerOfTen(int exponent) {
    constexpr std::array<double, 23> exact = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Powers of ten up to 10^22 are exact as doubles; beyond that, reading the decimal text avoids
    // the error that repeated multiplication would build up.
    if (exponent >= 0 && exponent < static_cast<int>(exact.size()))
        return exact[static_cast<std::size_t>(exponent)];
    const std::string text = "1e" + std::to_string(exponent);
    double result = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (ec == std::errc::result_out_of_range) {
        if (exponent > 0)
            throw ConversionError("overflow");
        return 0.0;
    }
    return result;
}

std::string doubleToText(double value, std::string_view sep) {
    if (!std::isfinite(value))
        throw ConversionError("not a finite number");
    if (value == 0)
        return "0"; // negative zero too

    // Fifteen significant digits: "d.dddddddddddddde[+-]x", independent of the C locale.
    std::array<char, 40> buffer{};
    // Fourteen decimals after the first digit make fifteen significant digits; the longest such
    // text is 22 characters, well within the buffer.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, 14);
    const std::string_view scientific(buffer.data(),
                                      static_cast<std::size_t>(result.ptr - buffer.data()));
    const bool negative = scientific.front() == '-';
    const std::string_view unsignedText = scientific.substr(negative ? 1 : 0);
    const std::size_t ePos = unsignedText.find('e');
    std::string digits;
    digits += unsignedText[0];
    digits += unsignedText.substr(2, ePos - 2);
    // The value is not zero, so the first digit is not '0' and at least one digit remains.
    digits.erase(digits.find_last_not_of('0') + 1);
    int exponent = 0;
    const std::string_view exponentText = unsignedText.substr(ePos + 1);
    // std::from_chars accepts a "-" but not a "+", so the plus is stepped over.
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);

    const std::string_view separator = writtenSeparator(sep);
    const auto digitCount = static_cast<int>(digits.size());
    std::string out = negative ? "-" : "";
    if (exponent >= 0 && exponent <= 14) {
        const auto wholeCount = static_cast<std::size_t>(exponent + 1);
        // 1250 has digits "125" and exponent 3, so one zero is added to fill four places. 12.5 has
        // the same digits with exponent 1, so the separator goes after the second.
        if (digits.size() <= wholeCount) {
            out += digits;
            out.append(wholeCount - digits.size(), '0');
        } else {
            out += std::string_view(digits).substr(0, wholeCount);
            out += separator;
            out += std::string_view(digits).substr(wholeCount);
        }
    } else if (exponent < 0 && -exponent - 1 + digitCount <= 15) {
        // The plain form is used while it needs at most 15 decimals. 0.05 needs 2; 1/30 would need
        // 16, so it takes the exponent form 3.33333333333333E-02, which
        // Calculator::negativeExponentRewrite then handles.
        out += '0';
        out += separator;
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        out += digits[0];
        if (digits.size() > 1) {
            out += separator;
            out += std::string_view(digits).substr(1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        // The exponent has at least two digits, as in "1E+15" or "1E-05".
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    }
    return out;
}

double textToDouble(std::string_view text, std::string_view sep) {
    return readFloating<double>(text, sep);
}

std::int16_t textToInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty())
        throw ConversionError("not an integer");
    int value = 0;
    for (char c : text) {
        if (!isDigit(c))
            throw ConversionError("not an integer");
        value = value * 10 + (c - '0');
        // 32768 is let through here so that "-32768" can be read; without the minus it is refused
        // after the loop. Testing at each digit also keeps a long text from overflowing value.
        if (value > 32768)
            throw ConversionError("integer overflow");
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int16_t>::max())
        throw ConversionError("integer overflow");
    return static_cast<std::int16_t>(value);
}

std::string integerToText(long long value) {
    return std::to_string(value);
}

bool isNumeric(std::string_view text, std::string_view sep) {
    try {
        // The test is the range of a float, not of a double: "1E39" is not numeric, while "1E-60"
        // is, because it reads as zero.
        textToSingle(text, sep);
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

float textToSingle(std::string_view text, std::string_view sep) {
    return readFloating<float>(text, sep);
}

std::int16_t singleToInteger(float value) {
    if (!std::isfinite(value))
        throw ConversionError("not a finite number");
    const double exact = value;
    double nearest = std::floor(exact);
    const double above = exact - nearest;
    // Rounds half to even from the floor: 2.5 stays at 2, 3.5 goes to 4, and -2.5 has floor -3,
    // which is odd, so it goes to -2.
    if (above > 0.5 || (above == 0.5 && std::fmod(nearest, 2.0) != 0))
        nearest += 1;
    // Tested after rounding, because 32767.5 rounds up to 32768 and no longer fits, while -32768.5
    // rounds to -32768 and does.
    if (nearest < std::numeric_limits<std::int16_t>::min() ||
        nearest > std::numeric_limits<std::int16_t>::max())
        throw ConversionError("integer overflow");
    return static_cast<std::int16_t>(nearest);
}

} // namespace vostel
