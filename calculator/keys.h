// The calculator's twenty keys, named once for the whole program.
// Every input (a click on the face, a typed character, the Enter key, the off-screen
// Enter button) reaches the dispatcher as one of these indices.
#pragma once

#include <cstdint>

namespace vostel {

using KeyIndex = std::int16_t;

// 0-9 are the digits themselves.
inline constexpr KeyIndex ToucheVirgule = 10;    // decimal separator
inline constexpr KeyIndex ToucheEgal = 11;       // equals
inline constexpr KeyIndex ToucheDivise = 12;     // divide
inline constexpr KeyIndex ToucheMultiplie = 13;  // multiply
inline constexpr KeyIndex ToucheMoins = 14;      // subtract
inline constexpr KeyIndex TouchePlus = 15;       // add
inline constexpr KeyIndex TouchePourcent = 16;   // percent
inline constexpr KeyIndex ToucheCorrection = 17; // delete the last character (CE)
inline constexpr KeyIndex ToucheSigne = 18;      // change sign (keyboard only)
inline constexpr KeyIndex ToucheEfface = 19;     // clear (C)

inline constexpr KeyIndex KeyCount = 20;

} // namespace vostel
