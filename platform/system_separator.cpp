#include "system_separator.h"

#include <QLocale>

namespace vostel {

std::string firstCharacterOrBlank(const QString& setting) {
    if (setting.isEmpty())
        return " ";
    // One character, not one UTF-16 unit: keep a surrogate pair whole.
    const qsizetype length = setting.at(0).isHighSurrogate() && setting.size() > 1 ? 2 : 1;
    return setting.left(length).toStdString();
}

QString systemDecimalPoint() {
    return QLocale::system().decimalPoint();
}

} // namespace vostel
