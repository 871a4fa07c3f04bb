#include "hand_cursor.h"

#include <QPixmap>

namespace vostel {

QCursor handCursor() {
    const QPixmap hand(QStringLiteral(":/cursors/hand.png"));
    // Without its picture the hand is still a hand: the system's own.
    if (hand.isNull())
        return QCursor(Qt::PointingHandCursor);
    // The tip of the raised index finger.
    return QCursor(hand, 12, 1);
}

} // namespace vostel
