// The settings file Vostel.ini beside the program: start-up reads the click flag and the
// window position from it (LitSon, LitPosition), shut-down writes them back (EcritReglages).
// Nothing here reports a failure: what cannot be read gives the defaults, and failed
// writes are ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vostel {

inline constexpr std::string_view SettingsFileName = "Vostel.ini";
inline constexpr std::string_view SectionCalculatrice = "Calculatrice";
inline constexpr std::string_view KeySon = "Son";
inline constexpr std::string_view SectionPosition = "Position";
inline constexpr std::string_view KeyTop = "top";
inline constexpr std::string_view KeyLeft = "left";

// The settings path: the program's folder, then Vostel.ini.
std::string CheminReglages(const std::string& programFolder);

// False only when Son, without its leading blanks, begins with "NON" in any letter case.
bool LitSon(const std::string& path);

// The stored top or left (KeyTop, KeyLeft) in twips, fractions and negatives included, or
// nothing when the value, without its leading blanks, is not a number or its nearest
// integer (half to even) lies outside -32768 to 32767: -32768.5 is kept, 32767.5 is not.
std::optional<float> LitPosition(const std::string& path, std::string_view key,
                                 std::string_view sep);

// Writes Son ("Oui" or "Non"), then top, then left.
void EcritReglages(const std::string& path, bool sonActif, std::int16_t top, std::int16_t left);

} // namespace vostel
