// The program icon (16, 24 and 32 pixels): the main window's and the about box's.
#pragma once

#include <QIcon>

namespace vostel {

QIcon programIcon();

} // namespace vostel
