// A window's outer rectangle (frame and caption included) and its screen, in twips and
// single precision, the way the window system reports and takes them. Start-up and the
// about box place their windows through this, so tests can give any screen and frame.
#pragma once

#include <QPointer>
#include <QWidget>

#include "twips.h"

namespace vostel {

class WindowPlacement {
public:
    virtual ~WindowPlacement() = default;
    virtual float screenWidth() const = 0;
    virtual float screenHeight() const = 0;
    virtual float outerWidth() const = 0;
    virtual float outerHeight() const = 0;
    virtual float top() const = 0;
    virtual float left() const = 0;
    virtual void setOuterWidth(float twips) = 0;
    virtual void setOuterHeight(float twips) = 0;
    virtual void setTop(float twips) = 0;
    virtual void setLeft(float twips) = 0;
};

// Centred across the screen and raised 500 twips above its middle, from the outer size
// the window reports now; nothing clamped to the screen.
float centredLeft(const WindowPlacement& window);
float centredTop(const WindowPlacement& window);

// The real window. The frame is known only once the window manager has decorated the
// window; until then the last frame seen on any window stands in for it, and the outer
// size asked for is applied again as soon as the real frame is known.
class QtWindowPlacement : public WindowPlacement {
public:
    explicit QtWindowPlacement(QWidget* window);
    float screenWidth() const override;
    float screenHeight() const override;
    float outerWidth() const override;
    float outerHeight() const override;
    float top() const override;
    float left() const override;
    void setOuterWidth(float twips) override;
    void setOuterHeight(float twips) override;
    void setTop(float twips) override;
    void setLeft(float twips) override;

    // Called by the window when its frame may have changed (move, resize, show).
    void frameMayHaveChanged();

private:
    QMargins frame() const;
    Twips twips() const;
    void applyOuterSize();

    QPointer<QWidget> m_window;
    int m_outerWidthPx = -1;
    int m_outerHeightPx = -1;
    bool m_frameSeen = false;
};

} // namespace vostel
