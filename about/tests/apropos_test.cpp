// The about box through what a user and the main window see: its place on a given
// screen, its texts, its keys and buttons, and how its modal wait ends.
#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <limits>

#include "apropos.h"
#include "twips.h"
#include "window_placement.h"

using vostel::Apropos;

namespace {

// Infinity as a limit makes std::min hand back the size asked for, so a screen given only a width
// and a height keeps whatever it is told.
constexpr float Unlimited = std::numeric_limits<float>::infinity();

// A screen and a window as a window system reports them, in twips. The window system
// may keep the outer size within a limit of its own.
struct FakeScreen {
    // Braces fill these in order, so FakeScreen{15360, 11520, 5000, 4400} is a screen of 15360 by
    // 11520 that holds windows to 5000 by 4400; leaving out the last two means no limit.
    float width = 0, height = 0;
    float maxOuterWidth = Unlimited, maxOuterHeight = Unlimited;
};

// Stands in for the window while Load runs: the setters log each request in `calls` and the
// getters give back what was kept. It is no QtWindowPlacement, so the box's dynamic_cast yields
// null and its frameMayHaveChanged does nothing in these tests.
class FakePlacement : public vostel::WindowPlacement {
public:
    explicit FakePlacement(FakeScreen screen) : m_screen(screen) {}
    float screenWidth() const override { return m_screen.width; }
    float screenHeight() const override { return m_screen.height; }
    float outerWidth() const override { return m_width; }
    float outerHeight() const override { return m_height; }
    float top() const override { return m_top; }
    float left() const override { return m_left; }
    void setOuterWidth(float twips) override {
        // The log takes the size asked for, before the limit below cuts it, so the log shows the
        // request and outerWidth() shows the result.
        calls << QStringLiteral("width %1").arg(twips);
        m_width = std::min(twips, m_screen.maxOuterWidth);
    }
    void setOuterHeight(float twips) override {
        calls << QStringLiteral("height %1").arg(twips);
        m_height = std::min(twips, m_screen.maxOuterHeight);
    }
    // Kept as given, with no clamp to the screen, so a negative top reaches the log as it was
    // computed.
    void setTop(float twips) override {
        calls << QStringLiteral("top %1").arg(twips);
        m_top = twips;
    }
    void setLeft(float twips) override {
        calls << QStringLiteral("left %1").arg(twips);
        m_left = twips;
    }

    QStringList calls;

private:
    FakeScreen m_screen;
    float m_width = 0, m_height = 0, m_top = 0, m_left = 0;
};

// The box owns the placement the factory makes. `made` receives a plain pointer to it, good only
// while that box lives, and the variable it points to must still exist when the factory is called.
Apropos::PlacementFactory onScreen(FakeScreen screen, FakePlacement** made = nullptr) {
    // `screen` is captured by value because the factory runs after onScreen has returned.
    return [screen, made](QWidget*) {
        auto placement = std::make_unique<FakePlacement>(screen);
        if (made)
            *made = placement.get();
        return placement;
    };
}

// The box shown on the screen, found without the box's own bookkeeping.
Apropos* shownBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<Apropos*>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Opens a box through showModal and runs `inside` while the opener waits. True when
// `inside` closed the box; a box it left open is closed afterwards so the wait ends.
bool whileOpen(const std::function<void(Apropos&)>& inside,
               const Apropos::PlacementFactory& placement = {}) {
    bool closedInside = false;
    // Queued before showModal, which blocks. The callback first gets its turn inside the box's own
    // wait, when the box is already shown, and its references to this function's locals hold
    // because showModal has not returned by then.
    QTimer::singleShot(0, [&] {
        Apropos* box = shownBox();
        if (!box)
            return;
        // press() sends keys to the application's focus widget, and there is one only while a
        // window of the program is active.
        if (!QTest::qWaitForWindowActive(box))
            qWarning("the box never became the active window");
        inside(*box);
        // The box is a local of showModal, which cannot return while this callback runs on top of
        // its wait. So `box` can still be read here even when `inside` has closed it. This must
        // come before done(), which hides the box as well.
        closedInside = !box->isVisible();
        if (!closedInside)
            box->done(QDialog::Rejected);
    });
    Apropos::showModal(placement);
    return closedInside;
}

// Gives an empty name when nothing has the focus, so a comparison fails with a readable message
// instead of reading through null.
QString focusName() {
    const QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// The focus widget is looked up at each press, so a Tab changes where the next key goes. A key
// that widget ignores travels up to the box's keyPressEvent.
void press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

// The search covers all descendants, so fond's children are found from the box too. Null when no
// child has both that name and type T.
template <typename T> T* control(Apropos& box, const char* name) {
    return box.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

// QTest stores table columns by their metatype, so a type of our own must be declared before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(FakeScreen)
using BoxAction = std::function<void(Apropos&)>;
Q_DECLARE_METATYPE(BoxAction)

class AproposTest : public QObject {
    Q_OBJECT
private slots:
    // QTest runs each slot once for every row that the slot of the same name ending in _data adds;
    // renaming one without the other breaks the pair.
    void loadSizesThenPlacesByTheScreen_data();
    void loadSizesThenPlacesByTheScreen();
    void versionLineIsAYearMonthDayDate();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void picturesAndHandCursor();
    void opensModalFixedWithTheFocusOnFond();
    void tabOrderIsFondCommand1Picture1();
    void keys_data();
    void keys();
    void closes_data();
    void closes();
    void unloadWhenNoneIsOpenDoesNothing();
    void unloadEndsNestedWaits();
    void builtAnewAtTheComputedPlaceEachOpening();
    void staysOpenWhenTheCalculatorIsHiddenOrGone();
    void closingTheBoxNeverEndsTheProgram();
    void quitWhileOpenEndsTheWait();
    void comesBackFromAStateOtherThanNormal_data();
    void comesBackFromAStateOtherThanNormal();
    void raiseOpenRestoresAMinimizedBox();
};

// Expected places: left = (screen width - outer width) / 2, top = (screen height - outer height) /
// 2 - 500. The order of the calls counts too, since both places are computed from the outer size
// set before them.
void AproposTest::loadSizesThenPlacesByTheScreen_data() {
    QTest::addColumn<FakeScreen>("screen");
    QTest::addColumn<QStringList>("calls");

    // Top: (11520 - 4620) / 2 - 500 = 2950. Left: (15360 - 5250) / 2 = 5055.
    QTest::newRow("1024 x 768 pixels")
        << FakeScreen{15360, 11520}
        << QStringList{"height 4620", "width 5250", "top 2950", "left 5055"};
    QTest::newRow("800 x 600 pixels")
        << FakeScreen{12000, 9000}
        << QStringList{"height 4620", "width 5250", "top 1690", "left 3375"};
    // (4500 - 4620) / 2 - 500 = -560. The top reaches zero at 4620 + 2 * 500 = 5620 twips of
    // screen height, and nothing clamps it below that.
    QTest::newRow("a screen under 5620 twips high puts the top above it")
        << FakeScreen{9600, 4500}
        << QStringList{"height 4620", "width 5250", "top -560", "left 2175"};
    // The window kept 5000 by 4400, so the top is (11520 - 4400) / 2 - 500 = 3060 and the left
    // (15360 - 5000) / 2 = 5180. With the size asked for they would be 2950 and 5055, as in the
    // first row.
    QTest::newRow("the size the window system kept counts, not the one asked for")
        << FakeScreen{15360, 11520, 5000, 4400}
        << QStringList{"height 4620", "width 5250", "top 3060", "left 5180"};
    // (11521 - 4620) / 2 - 500 = 2950.5: an integer division or a rounding on the way would lose
    // the half.
    QTest::newRow("a half twip is handed on as a half")
        << FakeScreen{15361, 11521}
        << QStringList{"height 4620", "width 5250", "top 2950.5", "left 5055.5"};
}

void AproposTest::loadSizesThenPlacesByTheScreen() {
    QFETCH(FakeScreen, screen);
    QFETCH(QStringList, calls);
    FakePlacement* placement = nullptr;
    // The constructor already runs Load, so the log is complete without showing the box. It is
    // read through `placement` while `box` still owns it.
    Apropos box(onScreen(screen, &placement));
    QVERIFY(placement);
    QCOMPARE(placement->calls, calls);
}

void AproposTest::versionLineIsAYearMonthDayDate() {
    Apropos box(onScreen({15360, 11520}));
    const QString line = control<QLabel>(box, "Etiquette1")->text();
    QCOMPARE(line, QStringLiteral("Version " VOSTEL_VERSION));
    const auto match =
        QRegularExpression(QStringLiteral("^Version (\\d+)\\.(\\d+)\\.(\\d+)$")).match(line);
    QVERIFY2(match.hasMatch(), qPrintable(line));
    // The pattern accepts any digits, so 2026.2.30 would match it; only QDate rejects a day that
    // does not exist.
    QVERIFY(QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
                .isValid());
}

// These numbers repeat the Place constants of apropos.cpp by hand, so moving a control there means
// changing its row here.
void AproposTest::controlsAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRectF>("twips");

    QTest::newRow("fond") << "fond"
                          << "Apropos" << QRectF(80, 120, 4965, 2320);
    QTest::newRow("Image1") << "Image1"
                            << "fond" << QRectF(200, 200, 960, 1920);
    QTest::newRow("Label2") << "Label2"
                            << "fond" << QRectF(1260, 400, 3400, 860);
    QTest::newRow("Etiquette1") << "Etiquette1"
                                << "fond" << QRectF(1260, 1500, 3400, 420);
    QTest::newRow("Picture1") << "Picture1"
                              << "Apropos" << QRectF(900, 2560, 720, 720);
    QTest::newRow("Label1") << "Label1"
                            << "Apropos" << QRectF(1700, 2700, 2900, 345);
    QTest::newRow("Command1") << "Command1"
                              << "Apropos" << QRectF(2200, 3500, 1100, 400);
}

void AproposTest::controlsAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRectF, twips);
    // The fake screen only feeds Load. The controls are scaled by the real screen the box is on,
    // which is why the scale below comes from box.screen().
    Apropos box(onScreen({15360, 11520}));
    const auto* widget = box.findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);

    // fond's children are placed inside its border.
    QPoint origin;
    // The box itself is no QFrame, so for its direct children the cast gives null and the origin
    // stays at 0, 0.
    if (const auto* frame = qobject_cast<const QFrame*>(widget->parentWidget()))
        origin = frame->contentsRect().topLeft();
    const vostel::Twips scale = vostel::Twips::forScreen(box.screen());
    QCOMPARE(widget->geometry(),
             scale.rect(twips.x(), twips.y(), twips.width(), twips.height()).translated(origin));
}

void AproposTest::picturesAndHandCursor() {
    Apropos box(onScreen({15360, 11520}));
    const auto* image1 = control<QLabel>(box, "Image1");
    const auto* picture1 = control<QLabel>(box, "Picture1");
    // At 15 twips to the pixel, Image1's 960 by 1920 twips are exactly 64 by 128 pixels, and
    // Picture1's 720 are 48. At another scale only Image1 stretches its picture.
    QCOMPARE(image1->pixmap().size(), QSize(64, 128));
    QVERIFY(image1->hasScaledContents());
    QCOMPARE(picture1->pixmap().size(), QSize(48, 48));
    QVERIFY(!picture1->hasScaledContents());

    const QCursor cursor = control<QPushButton>(box, "Command1")->cursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), QPoint(12, 1));
    QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
}

void AproposTest::opensModalFixedWithTheFocusOnFond() {
    QString title, focus;
    // Each flag starts at the value that fails, so the test cannot pass if the callback never ran.
    // The checks wait until after whileOpen because a failing QVERIFY inside the lambda would
    // leave only the lambda.
    bool modal = false, current = false, fixed = false, okIsDefault = true;
    Qt::WindowFlags flags;
    whileOpen([&](Apropos& box) {
        title = box.windowTitle();
        focus = focusName();
        // The opener waits, but no other window (the tray icon's) is blocked by Qt.
        modal = QApplication::activeModalWidget() == nullptr &&
                box.windowModality() == Qt::NonModal && box.isVisible();
        current = Apropos::current() == &box;
        fixed = box.minimumSize() == box.maximumSize();
        flags = box.windowFlags();
        // Not even while it has the focus, as a dialog's buttons otherwise become.
        press(Qt::Key_Tab);
        okIsDefault = control<QPushButton>(box, "Command1")->isDefault();
    });
    QCOMPARE(title, QStringLiteral("A propos de Vostel"));
    QCOMPARE(focus, QStringLiteral("fond"));
    QVERIFY(modal);
    QVERIFY(current);
    QVERIFY(fixed);
    QVERIFY(!okIsDefault);
    // The window type is a value under the mask and not a single bit, so it is compared whole.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlags(Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

void AproposTest::tabOrderIsFondCommand1Picture1() {
    QStringList seen;
    whileOpen([&](Apropos&) {
        seen << focusName();
        // Three Tabs for three stops: the last one shows that the order wraps round to fond.
        for (int i = 0; i < 3; ++i) {
            press(Qt::Key_Tab);
            seen << focusName();
        }
    });
    // The parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(seen, (QStringList{"fond", "Command1", "Picture1", "fond"}));
}

// `tabs` is the number of Tab presses made before the key, and `focus` the control they must lead
// to.
void AproposTest::keys_data() {
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Enter on fond does nothing") << 0 << "fond" << Qt::Key_Return << false;
    QTest::newRow("keypad Enter on fond does nothing") << 0 << "fond" << Qt::Key_Enter << false;
    QTest::newRow("Esc on fond does nothing") << 0 << "fond" << Qt::Key_Escape << false;
    QTest::newRow("F1 in the box does nothing") << 0 << "fond" << Qt::Key_F1 << false;
    QTest::newRow("Enter on OK closes") << 1 << "Command1" << Qt::Key_Return << true;
    QTest::newRow("keypad Enter on OK closes") << 1 << "Command1" << Qt::Key_Enter << true;
    QTest::newRow("space on OK closes") << 1 << "Command1" << Qt::Key_Space << true;
    // QDialog rejects on Esc by default; the box accepts the key before QDialog sees it, wherever
    // the focus is.
    QTest::newRow("Esc on OK does nothing: OK is no cancel button")
        << 1 << "Command1" << Qt::Key_Escape << false;
    QTest::newRow("Enter on Picture1 does nothing") << 2 << "Picture1" << Qt::Key_Return << false;
}

void AproposTest::keys() {
    QFETCH(int, tabs);
    QFETCH(QString, focus);
    QFETCH(Qt::Key, key);
    QFETCH(bool, closes);
    QString focusBefore;
    const bool closed = whileOpen([&](Apropos&) {
        for (int i = 0; i < tabs; ++i)
            press(Qt::Key_Tab);
        // Read before the key, because a key that closes the box takes the focus away. It also
        // proves that the Tabs arrived where the row says.
        focusBefore = focusName();
        press(key);
    });
    QCOMPARE(focusBefore, focus);
    QCOMPARE(closed, closes);
}

void AproposTest::closes_data() {
    QTest::addColumn<BoxAction>("action");
    // The lambda is wrapped explicitly because QTest requires the streamed value to have exactly
    // the column's type.
    QTest::newRow("a click on OK") << BoxAction([](Apropos& box) {
        QTest::mouseClick(control<QPushButton>(box, "Command1"), Qt::LeftButton);
    });
    QTest::newRow("the close box") << BoxAction([](Apropos& box) { box.close(); });
    QTest::newRow("unloadOpen, as a restore from the tray does")
        << BoxAction([](Apropos&) { Apropos::unloadOpen(); });
}

void AproposTest::closes() {
    QFETCH(BoxAction, action);
    QVERIFY(whileOpen(action));
    // Asked twice on purpose: shownBox looks at Qt's windows, current() at the box's own list.
    QVERIFY(!shownBox());
    QVERIFY(!Apropos::current());
}

void AproposTest::unloadWhenNoneIsOpenDoesNothing() {
    // Also after a box has come and gone, so nothing stale is left to close.
    whileOpen([](Apropos& box) { box.close(); });
    Apropos::unloadOpen();
    QVERIFY(!Apropos::current());
    QVERIFY(!Apropos::raiseOpen());
}

void AproposTest::unloadEndsNestedWaits() {
    // The tray menu can ask for the box again while it is open.
    bool innerReturned = false, raised = false;
    Apropos* inner = nullptr;
    Apropos* outer = nullptr;
    const bool outerClosed = whileOpen([&](Apropos& box) {
        outer = &box;
        // Fires inside the inner box's wait, since the showModal below is what next runs the event
        // loop. By then both boxes are open, and current() must pick the one built last.
        QTimer::singleShot(0, [&] {
            inner = Apropos::current();
            raised = Apropos::raiseOpen();
            Apropos::unloadOpen();
        });
        // Returns once unloadOpen has closed the inner box. The outer one was closed in the same
        // call, but its wait can end only after this callback has unwound.
        Apropos::showModal();
        innerReturned = true;
    });
    QVERIFY(innerReturned);
    QVERIFY(outerClosed);
    // Both boxes are destroyed by now; the pointers are only compared, not followed.
    QVERIFY(inner && inner != outer);
    QVERIFY(raised);
    QVERIFY(!shownBox());
}

void AproposTest::builtAnewAtTheComputedPlaceEachOpening() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const vostel::Twips twips = vostel::Twips::forScreen(screen);
    const float screenWidth = twips.toTwips(screen->geometry().width());
    const float screenHeight = twips.toTwips(screen->geometry().height());
    // The same centring as in Load, worked out from the real screen: no factory is passed here, so
    // the box uses its default placement.
    const QRect computed =
        twips.rect((screenWidth - 5250) / 2, (screenHeight - 4620) / 2 - 500, 5250, 4620);

    QRect first, dragged, second;
    whileOpen([&](Apropos& box) {
        first = box.frameGeometry();
        box.move(box.pos() + QPoint(40, 30));
        dragged = box.frameGeometry();
    });
    whileOpen([&](Apropos& box) { second = box.frameGeometry(); });
    QCOMPARE(first, computed);
    // Shows that the move took effect; without it the next comparison would prove nothing about a
    // remembered place.
    QVERIFY(dragged != computed);
    QCOMPARE(second, computed);
}

void AproposTest::staysOpenWhenTheCalculatorIsHiddenOrGone() {
    // On the heap because it is deleted below while the box is still open.
    auto* calculator = new QWidget;
    calculator->show();
    QVERIFY(QTest::qWaitForWindowExposed(calculator));
    bool shownAfterHide = false, shownAfterDelete = false;
    whileOpen([&](Apropos& box) {
        calculator->showMinimized();
        calculator->hide();
        shownAfterHide = box.isVisible();
        delete calculator;
        shownAfterDelete = box.isVisible() && Apropos::current() == &box;
    });
    QVERIFY(shownAfterHide);
    QVERIFY(shownAfterDelete);
}

void AproposTest::closingTheBoxNeverEndsTheProgram() {
    // With the calculator in the tray the box can be the only window shown.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    bool closed = false;
    // Run from within exec(), so that a quit caused by closing the last window would have a main
    // loop to act on.
    QTimer::singleShot(0, [&] {
        closed = whileOpen([](Apropos& box) { box.close(); });
        // The 50 ms leave time for a late lastWindowClosed to arrive before the loop ends.
        QTimer::singleShot(50, [] { QCoreApplication::exit(0); });
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(closed);
    // The count is the real check: a quit would also have made exec() return 0.
    QCOMPARE(lastClosed.count(), 0);
}

void AproposTest::quitWhileOpenEndsTheWait() {
    // Quitter from the tray menu while the opener waits.
    bool returned = false;
    QObject watchdog;
    // If the wait does not end, exec() returns 1 and the test fails instead of hanging. With
    // `watchdog` as context the timer dies with this function and cannot end a later test's loop.
    QTimer::singleShot(5000, &watchdog, [] { QCoreApplication::exit(1); });
    QTimer::singleShot(0, [&] {
        // Fires inside showModal's wait, so the quit has to end that nested loop as well as the
        // main one.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        Apropos::showModal();
        returned = true;
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(returned);
    QVERIFY(!shownBox());
    QVERIFY(!Apropos::current());
}

void AproposTest::comesBackFromAStateOtherThanNormal_data() {
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("minimized") << Qt::WindowMinimized;
    QTest::newRow("maximized") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
}

void AproposTest::comesBackFromAStateOtherThanNormal() {
    // A window manager may do this whatever the box's hints ask; the opener still waits.
    QFETCH(Qt::WindowState, state);
    bool left = false, restored = false, stayed = false;
    QSize fixed, size;
    whileOpen([&](Apropos& box) {
        fixed = box.size();
        box.setWindowState(state);
        // The state is still the odd one here: changeEvent only queues the repair, which runs when
        // the event loop next turns.
        left = box.windowState().testFlag(state);
        const auto normal = [&] {
            return box.windowState() == Qt::WindowNoState && box.isVisible() &&
                   Apropos::current() == &box;
        };
        // This wait runs the event loop, and so the queued bringToFront.
        restored = QTest::qWaitFor(normal, 2000);
        QTest::qWait(100); // what the window system reports later does not undo it
        stayed = normal();
        size = box.size();
    });
    QVERIFY(left);
    QVERIFY(restored);
    QVERIFY(stayed);
    // Guards against the box keeping the size of a maximized or full-screen window once it is back
    // to normal.
    QCOMPARE(size, fixed);
}

void AproposTest::raiseOpenRestoresAMinimizedBox() {
    // "A propos..." asked for again, or a click on the calculator that the box blocks.
    bool raised = false, restored = false;
    whileOpen([&](Apropos& box) {
        box.setWindowState(Qt::WindowMinimized);
        // A minimized window still counts as visible, so current() finds it. No event loop runs
        // before the next line, so the restored state comes from this call and not from the repair
        // that changeEvent queued.
        raised = Apropos::raiseOpen();
        restored = !box.isMinimized() && box.isVisible();
    });
    QVERIFY(raised);
    QVERIFY(restored);
}

// Supplies a main() that creates the application object and runs the slots. The .moc include has
// to follow because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(AproposTest)
#include "apropos_test.moc"
