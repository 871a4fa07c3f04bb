/*
 * Turns an outer size in twips into a fixed client size in pixels by taking the frame margins off,
 * and adds the margins back when reporting. The setters keep the requested pixels, so that
 * applyOuterSize can run again once frameMayHaveChanged meets the first real frame.
 */
#include "window_placement.h"

#include <QScreen>
#include <QWindow>

namespace vostel {

namespace {
// The frame of the last decorated window: the best guess for a window not yet mapped.
QMargins g_lastFrame;

// All four margins are zero while the window has no frame, as both rectangles then agree.
QMargins frameOf(const QWidget& w) {
    const QRect outer = w.frameGeometry();
    const QRect inner = w.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}
} // namespace

float centredLeft(const WindowPlacement& window) {
    return (window.screenWidth() - window.outerWidth()) / 2.0f;
}

// Screen 11520 and window 5000 give 6520 / 2 - 500 = 2760; with less than 1000 twips to spare the
// result is negative.
float centredTop(const WindowPlacement& window) {
    return (window.screenHeight() - window.outerHeight()) / 2.0f - 500.0f;
}

QtWindowPlacement::QtWindowPlacement(QWidget* window) : m_window(window) {}

Twips QtWindowPlacement::twips() const {
    return Twips::forScreen(m_window ? m_window->screen() : nullptr);
}

QMargins QtWindowPlacement::frame() const {
    if (!m_window)
        return {};
    const QMargins own = frameOf(*m_window);
    // Zero margins mean "not decorated yet" only until a real frame has been seen; after that they
    // are taken as measured.
    return own.isNull() && !m_frameSeen ? g_lastFrame : own;
}

float QtWindowPlacement::screenWidth() const {
    const QScreen* s = m_window ? m_window->screen() : nullptr;
    return s ? twips().toTwips(s->geometry().width()) : 0.0f;
}

float QtWindowPlacement::screenHeight() const {
    const QScreen* s = m_window ? m_window->screen() : nullptr;
    return s ? twips().toTwips(s->geometry().height()) : 0.0f;
}

float QtWindowPlacement::outerWidth() const {
    if (!m_window)
        return 0.0f;
    const QMargins f = frame();
    return twips().toTwips(m_window->width() + f.left() + f.right());
}

float QtWindowPlacement::outerHeight() const {
    if (!m_window)
        return 0.0f;
    const QMargins f = frame();
    return twips().toTwips(m_window->height() + f.top() + f.bottom());
}

// pos() and move() both refer to the frame's corner, so no margins enter here.
float QtWindowPlacement::top() const {
    return m_window ? twips().toTwips(m_window->pos().y()) : 0.0f;
}

float QtWindowPlacement::left() const {
    return m_window ? twips().toTwips(m_window->pos().x()) : 0.0f;
}

void QtWindowPlacement::setOuterWidth(float twipsValue) {
    m_outerWidthPx = twips().toPixels(twipsValue);
    applyOuterSize();
}

void QtWindowPlacement::setOuterHeight(float twipsValue) {
    m_outerHeightPx = twips().toPixels(twipsValue);
    applyOuterSize();
}

void QtWindowPlacement::setTop(float twipsValue) {
    if (m_window)
        m_window->move(m_window->pos().x(), twips().toPixels(twipsValue));
}

void QtWindowPlacement::setLeft(float twipsValue) {
    if (m_window)
        m_window->move(twips().toPixels(twipsValue), m_window->pos().y());
}

void QtWindowPlacement::applyOuterSize() {
    if (!m_window)
        return;
    const QMargins f = frame();
    QSize client = m_window->size();
    // A negative request means none was made, and that dimension keeps its current size. A request
    // of 300 with 4-pixel borders gives a client width of 292.
    if (m_outerWidthPx >= 0)
        client.setWidth(qMax(1, m_outerWidthPx - f.left() - f.right()));
    if (m_outerHeightPx >= 0)
        client.setHeight(qMax(1, m_outerHeightPx - f.top() - f.bottom()));
    // The window has a fixed border: its fixed size is its size.
    m_window->setFixedSize(client);
}

void QtWindowPlacement::frameMayHaveChanged() {
    if (!m_window || m_frameSeen)
        return;
    const QMargins own = frameOf(*m_window);
    if (own.isNull())
        return;
    // Set before applyOuterSize, whose resize may lead back here: the nested call then returns at
    // once.
    m_frameSeen = true;
    // Compared before g_lastFrame is overwritten, or the two would always match.
    const bool guessWasRight = own == g_lastFrame;
    g_lastFrame = own;
    if (!guessWasRight)
        applyOuterSize();
}

} // namespace vostel
