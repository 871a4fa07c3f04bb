// Every place and size in the layout is written in twips (1/1440 inch); this converts them
// to the pixels of a screen with a given logical dpi (96 dpi: 15 twips per pixel).
#pragma once

#include <QRect>

class QScreen;

namespace vostel {

class Twips {
public:
    explicit Twips(double dpi = 96.0) : m_dpi(dpi) {}
    static Twips forScreen(const QScreen* screen); // the screen's logical dpi; 96 without one

    int toPixels(double twips) const;
    float toTwips(int pixels) const; // single precision, as the window geometry reports it
    QPoint point(double left, double top) const;
    QSize size(double width, double height) const;
    QRect rect(double left, double top, double width, double height) const;
    double dpi() const { return m_dpi; }

private:
    double m_dpi;
};

} // namespace vostel
