#include "apropos.h"

#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <vector>

#include "hand_cursor.h"
#include "program_icon.h"
#include "taskbar.h"
#include "twips.h"
#include "window_placement.h"

#ifndef VOSTEL_VERSION
#error "VOSTEL_VERSION must come from the build: the project's version"
#endif

namespace vostel {

namespace {

const QColor LightBlue(192, 192, 255);

// Places in twips, inside the parent's client area (inside fond's border for its children).
struct Place {
    double left, top, width, height;
};
constexpr Place ClientArea{0, 0, 5130, 4125};
constexpr Place FondPlace{80, 120, 4965, 2320};
constexpr Place Image1Place{200, 200, 960, 1920};
constexpr Place Label2Place{1260, 400, 3400, 860};
constexpr Place Etiquette1Place{1260, 1500, 3400, 420};
constexpr Place Picture1Place{900, 2560, 720, 720};
constexpr Place Label1Place{1700, 2700, 2900, 345};
constexpr Place Command1Place{2200, 3500, 1100, 400};

constexpr float OuterHeight = 4620.0f;
constexpr float OuterWidth = 5250.0f;

// The fixed box has no state but normal.
constexpr Qt::WindowStates NotNormal =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

QFont fontOf(const char* family, double points, QFont::Weight weight) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

QRect rectOf(const Twips& twips, const Place& place, QPoint origin = {}) {
    return twips.rect(place.left, place.top, place.width, place.height).translated(origin);
}

// Fixed-size text on the box's light blue, written from the top like the platform's labels.
QLabel* labelOf(QWidget* parent, const char* name, const QString& text, const QFont& font,
                const QColor& textColour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, textColour);
    label->setPalette(pal);
    return label;
}

// Every box from its construction to its destruction, in the order they were built.
std::vector<Apropos*>& loadedBoxes() {
    static std::vector<Apropos*> boxes;
    return boxes;
}

} // namespace

Apropos::Apropos(const PlacementFactory& placement)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    // No parent: the box is placed by the screen, and it stays open and shown while the
    // calculator is hidden in the tray (a window manager hides a window's own dialogs
    // with it). Without a parent it would get a taskbar button: showEvent asks for none.
    loadedBoxes().push_back(this);
    setObjectName(QStringLiteral("Apropos"));
    setWindowTitle(QStringLiteral("A propos de Vostel"));
    setWindowIcon(programIcon());
    // Closing the box never ends the program, even when it was the only window shown.
    setAttribute(Qt::WA_QuitOnClose, false);

    setFont(fontOf("MS Sans Serif", 8.25, QFont::Bold));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, LightBlue);
    setPalette(pal);
    setAutoFillBackground(true);

    buildLayout();

    m_placement = placement ? placement(this) : std::make_unique<QtWindowPlacement>(this);
    m_qtPlacement = dynamic_cast<QtWindowPlacement*>(m_placement.get());
    Load();
}

Apropos::~Apropos() {
    auto& boxes = loadedBoxes();
    boxes.erase(std::remove(boxes.begin(), boxes.end(), this), boxes.end());
}

void Apropos::buildLayout() {
    const Twips twips = Twips::forScreen(screen());
    const QPalette system = QGuiApplication::palette();
    setFixedSize(rectOf(twips, ClientArea).size());

    m_fond = new QFrame(this);
    m_fond->setObjectName(QStringLiteral("fond"));
    m_fond->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    m_fond->setAutoFillBackground(true);
    m_fond->setFocusPolicy(Qt::StrongFocus);
    m_fond->setGeometry(rectOf(twips, FondPlace));
    const QPoint insideFond = m_fond->contentsRect().topLeft();

    auto* image1 = new QLabel(m_fond);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(QPixmap(QStringLiteral(":/pictures/apropos-calculatrice.png")));
    image1->setScaledContents(true);
    image1->setGeometry(rectOf(twips, Image1Place, insideFond));

    QLabel* label2 = labelOf(m_fond, "Label2", QStringLiteral("Vostel"),
                             fontOf("Arial Black", 27.75, QFont::Black), Qt::white);
    label2->setGeometry(rectOf(twips, Label2Place, insideFond));

    m_etiquette1 =
        labelOf(m_fond, "Etiquette1", QString(), fontOf("MS Sans Serif", 13.5, QFont::Bold),
                system.color(QPalette::Text));
    m_etiquette1->setGeometry(rectOf(twips, Etiquette1Place, insideFond));

    // Drawn at its own size from the corner: at another scale the picture is not stretched.
    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setPixmap(QPixmap(QStringLiteral(":/pictures/apropos-48.png")));
    picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture1->setFocusPolicy(Qt::StrongFocus);
    picture1->setAutoFillBackground(true);
    QPalette picturePal = picture1->palette();
    picturePal.setColor(QPalette::Window, system.color(QPalette::Base));
    picture1->setPalette(picturePal);
    picture1->setGeometry(rectOf(twips, Picture1Place));

    QLabel* label1 =
        labelOf(this, "Label1", QStringLiteral("© 2026 Vostel"),
                fontOf("MS Sans Serif", 12, QFont::Bold), system.color(QPalette::ButtonText));
    label1->setGeometry(rectOf(twips, Label1Place));

    m_command1 = new QPushButton(QStringLiteral("OK"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    // Neither default nor cancel: Enter and Esc on the rest of the box do nothing.
    m_command1->setAutoDefault(false);
    m_command1->setDefault(false);
    m_command1->setCursor(handCursor());
    QPalette buttonPal = m_command1->palette();
    buttonPal.setColor(QPalette::Button, LightBlue);
    m_command1->setPalette(buttonPal);
    m_command1->setGeometry(rectOf(twips, Command1Place));
    connect(m_command1, &QPushButton::clicked, this, &QWidget::close);

    QWidget::setTabOrder(m_fond, m_command1);
    QWidget::setTabOrder(m_command1, picture1);
    m_fond->setFocus();
}

void Apropos::Load() {
    WindowPlacement& window = *m_placement;
    window.setOuterHeight(OuterHeight);
    window.setOuterWidth(OuterWidth);
    // From the outer size the window reports, so that an adjustment it made counts.
    window.setTop(centredTop(window));
    window.setLeft(centredLeft(window));
    m_etiquette1->setText(QStringLiteral("Version ") + QLatin1String(VOSTEL_VERSION));
}

void Apropos::showModal(const PlacementFactory& placement) {
    Apropos box(placement);
    // Not Qt's application modality, which would also block the tray icon: its clicks and
    // its menu must reach the program while the box is open. The calculator blocks its
    // own input while it waits for the box.
    QEventLoop wait;
    connect(&box, &QDialog::finished, &wait, &QEventLoop::quit);
    box.show();
    wait.exec(QEventLoop::DialogExec);
}

void Apropos::unloadOpen() {
    // Innermost first; a box closed here ends its wait once control reaches it.
    std::vector<QPointer<Apropos>> boxes(loadedBoxes().rbegin(), loadedBoxes().rend());
    for (const QPointer<Apropos>& box : boxes) {
        if (box && box->isVisible())
            box->close();
    }
}

Apropos* Apropos::current() {
    const auto& boxes = loadedBoxes();
    const auto open =
        std::find_if(boxes.rbegin(), boxes.rend(), [](Apropos* box) { return box->isVisible(); });
    return open == boxes.rend() ? nullptr : *open;
}

bool Apropos::raiseOpen() {
    Apropos* box = current();
    if (!box)
        return false;
    box->bringToFront();
    return true;
}

void Apropos::bringToFront() {
    if (!isVisible())
        return; // closed while a restore was on its way
    setWindowState(windowState() & ~NotNormal);
    raise();
    activateWindow();
}

void Apropos::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Some window managers (openbox) minimize or maximize the box whatever its hints ask.
    // Minimized, it would leave the calculator it blocks with no way back; maximized, the
    // fixed box would grow. Undone once the window system has finished its change.
    if (event->type() == QEvent::WindowStateChange && (windowState() & NotNormal))
        QMetaObject::invokeMethod(this, &Apropos::bringToFront, Qt::QueuedConnection);
}

void Apropos::keyPressEvent(QKeyEvent* event) {
    // The box has no cancel button: only OK and the close box close it.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses the button that has the focus, as the space bar does.
        if (m_command1->hasFocus())
            m_command1->click();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void Apropos::frameMayHaveChanged() {
    if (m_qtPlacement)
        m_qtPlacement->frameMayHaveChanged();
}

void Apropos::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Before the window is mapped, and not earlier: a window made before it is placed
    // would be placed by its client area instead of its frame.
    if (!event->spontaneous())
        keepOffTaskbar(*this);
    frameMayHaveChanged();
}

void Apropos::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    frameMayHaveChanged();
}

void Apropos::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    frameMayHaveChanged();
}

} // namespace vostel
