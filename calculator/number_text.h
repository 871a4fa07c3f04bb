// Numbers live as text (display, registers, settings values) and become numbers only to
// compute or to store. These conversions read and write that text with the system's
// decimal separator; every failure throws ConversionError and changes nothing.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vostel {

class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fixed point: a signed 64-bit count of 1/10,000, exact integer arithmetic.
struct Fixed {
    std::int64_t units = 0;
    static constexpr std::int64_t Scale = 10000;
    friend bool operator==(Fixed, Fixed) = default;
};

// `sep` is SepDecimal: one character (UTF-8). A single blank stands for an empty system
// setting: the readers then take a blank or "." (the one results hold) as the separator, at
// most one of them in a text, and the writers write "." so that no result holds a blank.
Fixed textToFixed(std::string_view text, std::string_view sep);
Fixed fixedSum(Fixed a, Fixed b);
Fixed fixedDifference(Fixed a, Fixed b);
Fixed fixedProduct(Fixed a, Fixed b); // rounded half to even to four decimals
std::string fixedToText(Fixed value, std::string_view sep);
double fixedToDouble(Fixed value);

double divideDoubles(double dividend, double divisor); // a zero divisor fails
double powerOfTen(int exponent);

std::string doubleToText(double value, std::string_view sep);
double textToDouble(std::string_view text, std::string_view sep);

std::int16_t textToInteger(std::string_view text);
std::string integerToText(long long value);

bool isNumeric(std::string_view text, std::string_view sep); // exactly what textToSingle reads
float textToSingle(std::string_view text, std::string_view sep);
std::int16_t singleToInteger(float value); // nearest, half to even; fails outside int16

} // namespace vostel
