// The pieces of the calculator's face: the face picture, the key pictures and the display.
// Each takes its own mouse presses, so that only the window's uncovered background ever
// reaches the window's right-button menu.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <string>

#include "keys.h"

namespace vostel {

// The display band's colours, shared by the display and the "E" in front of it.
inline const QColor DisplayRed(255, 0, 0);
inline const QColor DisplayBack(87, 23, 39);

// A picture drawn at its own size from the top-left corner; swallows mouse presses.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(const QPixmap& picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    QPixmap m_picture;
};

// One element of the key array: a click (press and release on it) gives its index.
class KeyPicture : public PictureBox {
    Q_OBJECT
public:
    KeyPicture(KeyIndex index, const QPixmap& picture, QWidget* parent);
    KeyIndex index() const { return m_index; }

signals:
    void clicked(vostel::KeyIndex index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    KeyIndex m_index;
    bool m_pressed = false;
};

// The display Aff: right-aligned text on its own dark red. A text wider than the label is
// cut at the left edge, so the newest digits stay in sight; only the tail that can fit is
// ever laid out, however long the text. Its presses go on to the face, which takes them.
class DisplayLabel : public QWidget {
    Q_OBJECT
public:
    explicit DisplayLabel(QWidget* parent);
    void setText(const std::string& text);
    QString text() const { return m_shown; } // what can be seen: the tail of the text

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_shown;
};

} // namespace vostel
