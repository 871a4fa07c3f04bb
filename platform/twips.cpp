/*
 * Scales by dpi / 1440 one way and by the inverse the other; only the way to pixels rounds to
 * whole numbers.
 */
#include "twips.h"

#include <QScreen>
#include <QtMath>

namespace vostel {

namespace {
constexpr double TwipsPerInch = 1440.0;
}

Twips Twips::forScreen(const QScreen* screen) {
    return Twips(screen ? screen->logicalDotsPerInch() : 96.0);
}

int Twips::toPixels(double twips) const {
    return qRound(twips * m_dpi / TwipsPerInch);
}

float Twips::toTwips(int pixels) const {
    return static_cast<float>(pixels * TwipsPerInch / m_dpi);
}

QPoint Twips::point(double left, double top) const {
    return {toPixels(left), toPixels(top)};
}

QSize Twips::size(double width, double height) const {
    return {toPixels(width), toPixels(height)};
}

// Position and size round separately: at 96 dpi, left 22 and width 22 end at 1 + 1 = 2.
QRect Twips::rect(double left, double top, double width, double height) const {
    return {point(left, top), size(width, height)};
}

} // namespace vostel
