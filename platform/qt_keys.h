// Qt's key codes and modifiers in the terms of the keyboard steps: Windows virtual-key
// codes and the modifier mask 1 Shift, 2 Ctrl, 4 Alt.
#pragma once

#include <Qt>

namespace vostel {

int virtualKeyCode(int qtKey); // 0 for a key without one
int modifierMask(Qt::KeyboardModifiers modifiers);

} // namespace vostel
