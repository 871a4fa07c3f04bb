#include "face_widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace vostel {

namespace {
// Far more characters than the label can show at its font, few enough to stay cheap.
constexpr std::size_t TailBytes = 256;

// The last characters of a UTF-8 text, never starting inside a character.
QString utf8Tail(const std::string& text) {
    std::size_t start = text.size() > TailBytes ? text.size() - TailBytes : 0;
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        ++start;
    return QString::fromUtf8(text.data() + start, static_cast<qsizetype>(text.size() - start));
}
} // namespace

PictureBox::PictureBox(const QPixmap& picture, QWidget* parent)
    : QWidget(parent), m_picture(picture) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawPixmap(0, 0, m_picture);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

KeyPicture::KeyPicture(KeyIndex index, const QPixmap& picture, QWidget* parent)
    : PictureBox(picture, parent), m_index(index) {}

void KeyPicture::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

// A quick second click arrives as a double click: it is a click all the same.
void KeyPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void KeyPicture::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        emit clicked(m_index);
}

DisplayLabel::DisplayLabel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DisplayLabel::setText(const std::string& text) {
    QString shown = utf8Tail(text);
    if (shown == m_shown)
        return;
    m_shown = std::move(shown);
    update();
}

void DisplayLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), DisplayBack);
    painter.setPen(DisplayRed);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, m_shown);
}

} // namespace vostel
