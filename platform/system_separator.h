// The system's decimal separator, read once at start-up: the first character of the
// locale's decimal point for numbers, or a single blank when the locale gives none.
#pragma once

#include <QString>
#include <string>

namespace vostel {

std::string firstCharacterOrBlank(const QString& setting);
QString systemDecimalPoint();

} // namespace vostel
