// The pointing hand shown over the calculator's keys and over the about box's OK button.
#pragma once

#include <QCursor>

namespace vostel {

QCursor handCursor();

} // namespace vostel
