// Keeps a window that has no parent off the taskbar. On X11 this is a window-manager
// hint; elsewhere (offscreen, Wayland) there is no taskbar to keep it off, or no way to.
#pragma once

class QWidget;

namespace vostel {

// Call from the window's first showEvent: its native window exists then, unmapped.
void keepOffTaskbar(QWidget& window);

} // namespace vostel
