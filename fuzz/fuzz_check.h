// What the fuzz targets share: a check that stops the run with the failed condition, the
// separators the engine meets, and a conversion attempt that turns a refusal into nothing.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "number_text.h"

// A failed check aborts: libFuzzer then keeps the input as a crash artifact.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace vostel::fuzz {

// ".", ",", U+066B (two bytes in UTF-8) and the blank of an empty system setting.
inline constexpr std::string_view Separators[] = {".", ",", "\xD9\xAB", " "};

inline std::string_view separatorFromByte(unsigned char byte) {
    return Separators[byte % std::size(Separators)];
}

// The separator that results hold: "." where SepDecimal is a blank.
inline std::string_view writtenSeparator(std::string_view sep) {
    return sep == " " ? std::string_view(".") : sep;
}

// Only ConversionError counts as a refusal; any other exception escapes and is a fault.
template <typename Conversion> auto attempt(Conversion conversion) {
    using Result = decltype(conversion());
    try {
        return std::optional<Result>(conversion());
    } catch (const ConversionError&) {
        return std::optional<Result>();
    }
}

} // namespace vostel::fuzz
