// Where each key area lies on the face, in twips inside the face picture. The areas follow
// the keys drawn on the picture, not an even grid.
#pragma once

#include <array>

#include "keys.h"

namespace vostel {

struct KeyPlace {
    KeyIndex index;
    int left;
    int top;
};

inline constexpr int KeyWidth = 630;
inline constexpr int KeyHeight = 345;

// In tab order after the face (the hidden change-of-sign key is passed over).
inline constexpr std::array<KeyPlace, KeyCount> KeyGrid = {{
    {ToucheEfface, 765, 3850},
    {ToucheCorrection, 765, 7400},
    {ToucheSigne, 1540, 3850},
    {TouchePourcent, 2320, 3850},
    {ToucheDivise, 3120, 3850},
    {0, 1540, 7400},
    {ToucheVirgule, 2320, 7400},
    {ToucheEgal, 3120, 7400},
    {1, 765, 6510},
    {2, 1540, 6510},
    {3, 2320, 6510},
    {TouchePlus, 3120, 6510},
    {4, 765, 5620},
    {5, 1540, 5620},
    {6, 2320, 5620},
    {ToucheMoins, 3120, 5620},
    {7, 765, 4740},
    {8, 1540, 4740},
    {9, 2320, 4740},
    {ToucheMultiplie, 3120, 4740},
}};

} // namespace vostel
