#include "vostel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionMenuItem>
#include <QWindow>
#include <cmath>
#include <iostream>
#include <limits>

#include "face_widgets.h"
#include "hand_cursor.h"
#include "key_click_sound.h"
#include "key_grid.h"
#include "keyboard.h"
#include "number_text.h"
#include "program_icon.h"
#include "qt_keys.h"
#include "settings.h"
#include "system_separator.h"
#include "tray.h"
#include "twips.h"

namespace vostel {

namespace {

const QColor WindowGrey(192, 192, 192);

constexpr int Calculatrice = 0;
constexpr int Quitter = 2;
constexpr int APropos = 4;

QFont fontOf(const char* family, double points, int weight, bool italic = false) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    return font;
}

// PosTop and PosLeft are 16-bit; a window beyond their range (a very wide screen or a
// second one) is recorded at the nearest value they can hold.
std::int16_t toPosition(float twips) {
    try {
        return singleToInteger(twips);
    } catch (const ConversionError&) {
        if (std::isnan(twips))
            return 0;
        return twips > 0 ? std::numeric_limits<std::int16_t>::max()
                         : std::numeric_limits<std::int16_t>::min();
    }
}

// The check mark of "Calculatrice..." is the sign of the shown state: when it is off the
// item shows nothing, not the empty box some styles draw for an unchecked item. The action
// stays checkable, so its checked property holds the state and the column stays in place.
class TrayMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
        QMenu::initStyleOption(option, action);
        if (option->checkType != QStyleOptionMenuItem::NotCheckable && !option->checked)
            option->checkType = QStyleOptionMenuItem::NotCheckable;
    }
};

} // namespace

Vostel::Vostel(QString programFolder, Tray& tray, KeyClickSound& sound, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_programFolder(std::move(programFolder)), m_tray(tray), m_sound(sound), m_calc(*this),
      m_decimalPoint(&systemDecimalPoint) {
    setWindowTitle(QStringLiteral("Vostel"));
    setWindowIcon(programIcon());
    setFont(fontOf("MS Sans Serif", 12, 400));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WindowGrey);
    setPalette(pal);
    setAutoFillBackground(true);

    buildLayout();
    buildTrayMenu();

    auto placement = std::make_unique<QtWindowPlacement>(this);
    m_qtPlacement = placement.get();
    m_placement = std::move(placement);

    m_timer1.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, &Vostel::Timer1Timer);
    m_timer1.start();

    connect(&m_tray, &Tray::TrayClick, this, &Vostel::TrayClick);
    // Key preview: the window sees every key before the control that has the focus.
    qApp->installEventFilter(this);
}

Vostel::~Vostel() {
    qApp->removeEventFilter(this);
    delete m_mnTray;
}

void Vostel::buildLayout() {
    const Twips twips = Twips::forScreen(screen());
    setFixedSize(twips.size(4350, 8505));

    // Enter comes first so that it is first in the tab order and holds the focus.
    m_enter = new QPushButton(QStringLiteral("Enter"), this);
    m_enter->setGeometry(twips.rect(17800, 480, 795, 495));
    m_enter->setFont(fontOf("MS Sans Serif", 8.25, 400));
    connect(m_enter, &QPushButton::clicked, this, [this] { BtnClick(ToucheEgal); });

    m_picture1 = new PictureBox(QPixmap(QStringLiteral(":/pictures/face.png")), this);
    m_picture1->setGeometry(twips.rect(0, 0, 4350, 8715));
    m_picture1->setFocusPolicy(Qt::TabFocus);

    const QPixmap keyPicture(QStringLiteral(":/pictures/key.png"));
    const QCursor hand = handCursor();
    QWidget* previous = m_picture1;
    QWidget::setTabOrder(m_enter, m_picture1);
    for (const KeyPlace& place : KeyGrid) {
        auto* key = new KeyPicture(place.index, keyPicture, m_picture1);
        key->setGeometry(twips.rect(place.left, place.top, KeyWidth, KeyHeight));
        key->setCursor(hand);
        key->setFocusPolicy(Qt::TabFocus);
        key->setVisible(place.index != ToucheSigne);
        connect(key, &KeyPicture::clicked, this, &Vostel::BtnClick);
        m_btn.at(static_cast<std::size_t>(place.index)) = key;
        QWidget::setTabOrder(previous, key);
        previous = key;
    }

    m_aff = new DisplayLabel(m_picture1);
    m_aff->setGeometry(twips.rect(800, 1200, 3000, 440));
    m_aff->setFont(fontOf("Arial", 18, 700));
    m_aff->setFocusPolicy(Qt::NoFocus);

    // In front of Aff: the "E" covers the left end of the display band.
    m_label1 = new QLabel(QStringLiteral("E"), m_picture1);
    m_label1->setGeometry(twips.rect(795, 1260, 165, 285));
    m_label1->setFont(fontOf("Arial", 12, 400, true));
    m_label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette indicator = m_label1->palette();
    indicator.setColor(QPalette::WindowText, DisplayRed);
    indicator.setColor(QPalette::Window, DisplayBack);
    m_label1->setPalette(indicator);
    m_label1->setAutoFillBackground(true);
    m_label1->hide();

    refreshDisplay();
    m_enter->setFocus(Qt::OtherFocusReason);
}

void Vostel::buildTrayMenu() {
    // Not a child of the window: the menu must work while the about box blocks the window.
    m_mnTray = new TrayMenu(QStringLiteral("TrayMenu"));
    m_mTray[0] = m_mnTray->addAction(QStringLiteral("Calculatrice..."));
    m_mTray[0]->setCheckable(true);
    m_mTray[0]->setChecked(true);
    m_mTray[1] = m_mnTray->addSeparator();
    m_mTray[2] = m_mnTray->addAction(QStringLiteral("Quitter"));
    m_mTray[3] = m_mnTray->addSeparator();
    m_mTray[4] = m_mnTray->addAction(QStringLiteral("A propos..."));
    for (int index : {Calculatrice, Quitter, APropos}) {
        // Queued, so that the menu has closed and returned before a step that may wait
        // for the about box begins.
        connect(m_mTray.at(static_cast<std::size_t>(index)), &QAction::triggered, this,
                [this, index] {
                    QMetaObject::invokeMethod(
                        this, [this, index] { mTrayClick(index); }, Qt::QueuedConnection);
                });
    }
}

void Vostel::setPlacement(std::unique_ptr<WindowPlacement> placement) {
    m_qtPlacement = dynamic_cast<QtWindowPlacement*>(placement.get());
    m_placement = std::move(placement);
}

void Vostel::setDecimalPointSource(std::function<QString()> source) {
    m_decimalPoint = std::move(source);
}

void Vostel::setAboutBox(std::function<void()> open, std::function<void()> unload,
                         std::function<void()> raise) {
    m_openAbout = std::move(open);
    m_unloadAbout = std::move(unload);
    m_raiseAbout = std::move(raise);
}

void Vostel::Load() {
    WindowPlacement& window = *m_placement;
    window.setOuterHeight(9000);
    window.setOuterWidth(4460);

    m_calc.setSepDecimal(firstCharacterOrBlank(m_decimalPoint()));
    const std::string settings = CheminReglages(m_programFolder.toStdString());
    m_calc.setSonActif(LitSon(settings));

    const std::string& sep = m_calc.SepDecimal();
    if (const auto top = LitPosition(settings, "top", sep))
        window.setTop(*top);
    else
        window.setTop(centredTop(window));
    m_posTop = toPosition(window.top());

    if (const auto left = LitPosition(settings, "left", sep))
        window.setLeft(*left);
    else
        window.setLeft(centredLeft(window));
    m_posLeft = toPosition(window.left());

    m_tray.ShowIcon();

    const QString tape = m_programFolder + QStringLiteral("/Vostel.log");
    if (!m_tape.open(tape.toStdString()))
        std::cerr << "vostel: cannot open " << tape.toStdString()
                  << " for appending; the calculator works on without its tape log\n";
}

void Vostel::Form_Unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_tape.close();
    EcritReglages(CheminReglages(m_programFolder.toStdString()), m_calc.SonActif(), m_posTop,
                  m_posLeft);
}

void Vostel::closeEvent(QCloseEvent* event) {
    // The about box blocks the window without Qt's modality (the tray must work), so the
    // window system's close of the blocked window is refused here, as Qt would refuse it
    // under a modal dialog. "Quitter" closes the window from the program and still ends it.
    if (event->spontaneous() && m_aboutWaits > 0 && !m_unloaded) {
        event->ignore();
        return;
    }
    const bool first = !m_unloaded;
    Form_Unload();
    m_timer1.stop();
    event->accept();
    if (first)
        emit unloaded();
}

void Vostel::BtnClick(KeyIndex index) {
    m_calc.click(index);
    refreshDisplay();
}

void Vostel::refreshDisplay() {
    m_aff->setText(m_calc.Aff());
    m_label1->setVisible(m_calc.indicatorShown());
}

void Vostel::playClick() {
    m_sound.play();
}

void Vostel::runEventPass() {
    refreshDisplay();
    // Each nested key costs stack. Past the bound a key lets no event run inside it, so
    // further keys wait in the queue and come after it, as with the click turned off.
    // (Excluding only user input instead left held-back keys unprocessed on X11.)
    if (m_passDepth >= MaxNestedPasses)
        return;
    ++m_passDepth;
    QCoreApplication::processEvents();
    --m_passDepth;
}

bool Vostel::isWindowShown() const {
    return isVisible();
}

void Vostel::focusEnter() {
    m_enter->setFocus(Qt::OtherFocusReason);
}

void Vostel::writeTapeLine(std::string_view item) {
    m_tape.writeLine(item);
}

bool Vostel::eventFilter(QObject* watched, QEvent* event) {
    // The window system hands every key to the native window before any widget sees it:
    // taking it there gives each key to the window once, ahead of the focused control.
    if (event->type() != QEvent::KeyPress || watched != static_cast<QObject*>(windowHandle()) ||
        !isEnabled())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const int keyCode = virtualKeyCode(key->key());
    const int shiftState = modifierMask(key->modifiers());
    QPointer<Vostel> self(this);
    KeyDown(keyCode, shiftState);
    for (const QChar ch : text) {
        if (!self || m_unloaded)
            break;
        KeyPress(ch.unicode());
    }
    return false; // every key goes on to the focused control unchanged
}

void Vostel::KeyDown(int keyCode, int shiftState) {
    const KeyDownAction action = keyDownAction(keyCode, shiftState);
    if (action.equals)
        BtnClick(ToucheEgal);
    if (action.toggleSound)
        m_calc.toggleSonActif();
    if (action.about)
        openApropos();
}

void Vostel::KeyPress(int characterCode) {
    if (const auto index = keyForCharacter(characterCode))
        BtnClick(*index);
}

// The box is modal to this window alone, so that the tray icon and its menu still work.
void Vostel::openApropos() {
    if (!m_openAbout)
        return;
    QPointer<Vostel> self(this);
    ++m_aboutWaits;
    setEnabled(false);
    m_openAbout();
    if (!self)
        return;
    if (--m_aboutWaits == 0)
        setEnabled(true);
}

void Vostel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // On X11 the window manager withdraws a hidden window, which Qt then reports as
        // no longer minimized; the window in the tray stays minimized all the same. Only
        // the widget's state is put back: the hidden window is no business of the window
        // manager's.
        if (change->spontaneous() && !isVisible() && !m_unloaded && !isMinimized() &&
            change->oldState().testFlag(Qt::WindowMinimized)) {
            overrideWindowState(windowState() | Qt::WindowMinimized);
            return;
        }
        Resize();
    }
    // A click on the blocked window brings the box that blocks it to the front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_aboutWaits > 0 &&
        m_raiseAbout)
        m_raiseAbout();
}

void Vostel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_qtPlacement)
        m_qtPlacement->frameMayHaveChanged();
    Resize();
}

void Vostel::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (m_qtPlacement)
        m_qtPlacement->frameMayHaveChanged();
}

void Vostel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_qtPlacement)
        m_qtPlacement->frameMayHaveChanged();
}

void Vostel::Resize() {
    if (isMinimized()) {
        m_timer1.stop();
        m_mTray[Calculatrice]->setChecked(false);
        hideToTray();
    } else if (!m_tray.isAvailable() && !m_timer1.isActive() && !m_unloaded) {
        // Without a notification area the window waits on the taskbar; the window
        // system's restore brings it back to the shown state.
        m_mTray[Calculatrice]->setChecked(true);
        m_timer1.start();
    }
}

// Without a notification area a hidden window could never come back: it stays on the
// taskbar, minimized.
void Vostel::hideToTray() {
    if (m_tray.isAvailable())
        hide();
}

void Vostel::Timer1Timer() {
    if (isMinimized())
        return;
    m_posTop = toPosition(m_placement->top());
    m_posLeft = toPosition(m_placement->left());
}

void Vostel::TrayClick(qint32 value) {
    if (value != 1) {
        popUpTrayMenu();
        return;
    }
    if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        m_mTray[Calculatrice]->setChecked(true);
        if (m_unloadAbout)
            m_unloadAbout();
        show();
        m_timer1.start();
    } else {
        m_mTray[Calculatrice]->setChecked(false);
        minimizeWindow();
    }
}

// The program's own minimize, which its Resize step turns into a hide to the tray. The
// window manager is not asked to iconify a window that is about to be withdrawn: on X11
// it would map it iconified again at the next show.
void Vostel::minimizeWindow() {
    if (m_tray.isAvailable())
        overrideWindowState(windowState() | Qt::WindowMinimized);
    else
        setWindowState(windowState() | Qt::WindowMinimized);
}

void Vostel::showFromMenu() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    m_mTray[Calculatrice]->setChecked(true);
    show();
    m_timer1.start();
}

void Vostel::mTrayClick(int index) {
    if (m_unloaded)
        return;
    switch (index) {
    case Calculatrice:
        if (isMinimized()) {
            showFromMenu();
        } else {
            m_mTray[Calculatrice]->setChecked(false);
            minimizeWindow();
            m_timer1.stop();
        }
        break;
    case Quitter:
        close();
        return;
    case APropos: {
        if (!isMinimized())
            showFromMenu();
        QPointer<Vostel> self(this);
        openApropos();
        // "Quitter" may have run while the box was open: the window is gone then.
        if (!self || m_unloaded)
            return;
        break;
    }
    default:
        break;
    }
    if (isMinimized()) {
        m_mTray[Calculatrice]->setChecked(false);
        hideToTray();
        m_timer1.stop();
    }
}

void Vostel::popUpTrayMenu() {
    if (!m_unloaded)
        m_mnTray->popup(QCursor::pos());
}

void Vostel::mousePressEvent(QMouseEvent* event) {
    // Only presses on the uncovered background get here: the face takes its own.
    if (event->button() == Qt::RightButton)
        popUpTrayMenu();
}

} // namespace vostel
