/*
 * Builds the icon from three embedded PNG images, one for each size.
 */
#include "program_icon.h"

namespace vostel {

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32})
        icon.addFile(QStringLiteral(":/icons/vostel-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace vostel
