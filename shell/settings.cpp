#include "settings.h"

#include "number_text.h"
#include "profile_file.h"

#include <filesystem>

namespace vostel {

namespace {

// Blanks only: a tab in front of "non" is not removed.
std::string_view withoutLeadingBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string CheminReglages(const std::string& programFolder) {
    return (std::filesystem::path(programFolder) / SettingsFileName).string();
}

bool LitSon(const std::string& path) {
    const std::string value = readProfileString(path, SectionCalculatrice, KeySon);
    // Three characters decide, so "nonante" also turns the click off. A missing value gives an
    // empty string, which differs from "NON" and leaves it on.
    const std::string_view start = withoutLeadingBlanks(value).substr(0, 3);
    std::string upper;
    for (const char c : start) {
        upper += asciiUpper(c);
    }
    return upper != "NON";
}

std::optional<float> LitPosition(const std::string& path, std::string_view key,
                                 std::string_view sep) {
    const std::string value = readProfileString(path, SectionPosition, key);
    const std::string_view text = withoutLeadingBlanks(value);
    try {
        if (isNumeric(text, sep)) {
            const float twips = textToSingle(text, sep);
            // Only what PosTop and PosLeft can hold after their own rounding (this throws
            // beyond it): past that the pixels overflow, or the window system's 16-bit
            // coordinates wrap and lose the window off the screen, where shut-down would
            // save it again.
            singleToInteger(twips);
            return twips;
        }
    } catch (const ConversionError&) {
        // A value the numeric test passes but a conversion refuses is no position either.
    }
    return std::nullopt;
}

// Three separate rewrites of the file: when one fails, the next is still tried.
void EcritReglages(const std::string& path, bool sonActif, std::int16_t top, std::int16_t left) {
    writeProfileString(path, SectionCalculatrice, KeySon, sonActif ? "Oui" : "Non");
    writeProfileString(path, SectionPosition, KeyTop, integerToText(top));
    writeProfileString(path, SectionPosition, KeyLeft, integerToText(left));
}

} // namespace vostel
