// Start-up, shut-down, the window states and the tray menu of the main window, against a
// screen and window that report their geometry as set, and a tray that tests drive.
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <limits>

#include "fakes.h"
#include "profile_file.h"
#include "system_separator.h"

using namespace vostel;
using vostel::testing::WindowFixture;

namespace {

// Reads the file on disk, not the window's memory, so a check made through it shows what was
// really written at shut-down.
std::string iniValue(const WindowFixture& f, const char* section, const char* key) {
    return readProfileString(f.path("Vostel.ini").toStdString(), section, key);
}

// Being in the tray is four facts that must hold together: state minimized, window hidden, menu
// item 0 unchecked, position timer stopped. A test using this fails if the window changes one of
// them without the others. The cast is there only to reach positionTimer() from a const reference.
bool inTray(const Vostel& w) {
    return w.isMinimized() && !w.isVisible() && !w.trayMenuItem(0)->isChecked() &&
           !const_cast<Vostel&>(w).positionTimer()->isActive();
}

// The exact opposite of inTray, fact by fact. A window minimized on the taskbar satisfies neither,
// since it is minimized yet still visible.
bool shown(const Vostel& w) {
    return !w.isMinimized() && w.isVisible() && w.trayMenuItem(0)->isChecked() &&
           const_cast<Vostel&>(w).positionTimer()->isActive();
}

// Items are numbered by their place in the menu, separators included: 0 is Calculatrice, 2
// Quitter, 4 A propos. If the choice opens a box that waits, this returns only after the box has
// closed, so whatever happens meanwhile must be sampled inside the box's own callback.
void choose(Vostel& w, int item) {
    w.trayMenuItem(item)->trigger();
    QCoreApplication::processEvents(); // the menu's choice runs once the menu has returned
}

void showWindow(Vostel& w) {
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// A close asked for by the window system (the frame's close box), delivered to the native
// window as Qt delivers it; true when the window took it.
bool closeFromWindowSystem(Vostel& w) {
    // A QCloseEvent starts out accepted, so a false result means that the window explicitly
    // refused it. The window must have been shown first, because windowHandle() is null until the
    // native window exists.
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    // QCoreApplication::sendEvent would clear the spontaneous flag set just above, and the close
    // would then look like one made by the program itself.
    QCoreApplication::instance()->notify(w.windowHandle(), &close); // keeps it spontaneous
    return close.isAccepted();
}

} // namespace

class LifecycleTest : public QObject {
    Q_OBJECT
private slots:
    void startUpPlacesTheWindow_data();
    void startUpPlacesTheWindow();
    void startUpReadsTheClickAndPutsUpTheIcon();
    void shutDownWritesTheSettingsOnce();
    void shutDownWritesTheLastRecordedPosition();
    void aClickTurnedOffIsSavedAndRestored();
    void tapeLogKeepsOldLines();
    void tapeLogThatCannotBeOpened();
    void positionBeyondSixteenBits();
    void separatorIsTheFirstCharacterOfTheSetting_data();
    void separatorIsTheFirstCharacterOfTheSetting();
    void minimizeGoesToTheTray();
    void otherSizeChangesDoNothing();
    void timerRecordsThePositionWhileShown();
    void withoutANotificationAreaMinimizeStaysOnTheTaskbar();
    void trayClickOtherThanOneOpensTheMenu_data();
    void trayClickOtherThanOneOpensTheMenu();
    void trayClickOneHidesAndShows();
    void calculatriceTwice();
    void aProposInTheTrayKeepsTheCalculatorHidden();
    void aProposWhenShownKeepsItShown();
    void restoreFromTheTrayWhileAProposWaits();
    void quitterInEitherState_data();
    void quitterInEitherState();
    void quitterWhileAProposWaits();
    void windowSystemCloseRefusedWhileAProposWaits();
    void separatorsCannotBeChosen();
    void aboutBoxBlocksTheCalculatorButNotTheTray();
    void withdrawnByTheWindowSystemStaysInTheTray();
};

void LifecycleTest::startUpPlacesTheWindow_data() {
    QTest::addColumn<float>("screenWidth");
    QTest::addColumn<float>("screenHeight");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<float>("top");
    QTest::addColumn<float>("left");
    QTest::addColumn<int>("posTop");
    QTest::addColumn<int>("posLeft");
    // Left is half the free width: (15360 - 4460) / 2 = 5450. Top is half the free height less
    // 500: (11520 - 9000) / 2 - 500 = 760.
    QTest::newRow("1024x768, no settings")
        << 15360.f << 11520.f << QByteArray() << 760.f << 5450.f << 760 << 5450;
    // The window is as high as this screen, so half the free height is 0 and top becomes -500; a
    // negative top is kept, not raised to 0. Left is (12000 - 4460) / 2 = 3770.
    QTest::newRow("800x600, no settings")
        << 12000.f << 9000.f << QByteArray() << -500.f << 3770.f << -500 << 3770;
    // The small screen is deliberate: computed values would be -500 and 3770, so 760 and 5450 can
    // only have come from the file.
    QTest::newRow("stored position")
        << 12000.f << 9000.f << QByteArray("[Position]\r\ntop=760\r\nleft=5450\r\n") << 760.f
        << 5450.f << 760 << 5450;
    // Each coordinate falls back by itself: a missing left is computed while the stored top is
    // still used.
    QTest::newRow("only top stored")
        << 15360.f << 11520.f << QByteArray("[Position]\r\ntop=-200\r\n") << -200.f << 5450.f
        << -200 << 5450;
    QTest::newRow("only left stored")
        << 15360.f << 11520.f << QByteArray("[Position]\r\nleft=12\r\n") << 760.f << 12.f << 760
        << 12;
    QTest::newRow("top not a number")
        << 15360.f << 11520.f << QByteArray("[Position]\r\ntop=abc\r\nleft=\r\n") << 760.f << 5450.f
        << 760 << 5450;
    // -32769 is just one past the 16-bit range and is dropped like 1e30. An out-of-range stored
    // value is replaced by the computed one, not clamped.
    QTest::newRow("stored beyond 16 bits: computed")
        << 15360.f << 11520.f << QByteArray("[Position]\r\ntop=1e30\r\nleft=-32769\r\n") << 760.f
        << 5450.f << 760 << 5450;
    // Halves round to the even neighbour: 12.5 is recorded as 12 but 13.5 as 14. The window itself
    // is still placed at the fraction.
    QTest::newRow("fraction passed on, recorded whole")
        << 15360.f << 11520.f << QByteArray("[Position]\r\ntop=12.5\r\nleft=13.5\r\n") << 12.5f
        << 13.5f << 12 << 14;
    // One twip more each way gives (15361 - 4460) / 2 = 5450.5 and 760.5; both halves round down
    // here because 5450 and 760 are even.
    QTest::newRow("odd difference gives half a twip")
        << 15361.f << 11521.f << QByteArray() << 760.5f << 5450.5f << 760 << 5450;
}

void LifecycleTest::startUpPlacesTheWindow() {
    QFETCH(float, screenWidth);
    QFETCH(float, screenHeight);
    QFETCH(QByteArray, ini);
    QFETCH(float, top);
    QFETCH(float, left);
    QFETCH(int, posTop);
    QFETCH(int, posLeft);
    WindowFixture f;
    f.geometry->screenWidth = screenWidth;
    f.geometry->screenHeight = screenHeight;
    // Rows without settings leave the file absent instead of writing an empty one, so they cover a
    // first start.
    if (!ini.isEmpty())
        f.writeSettings(ini);
    f.window->Load();
    QCOMPARE(f.geometry->outerWidth, 4460.f);
    QCOMPARE(f.geometry->outerHeight, 9000.f);
    QCOMPARE(f.geometry->top, top);
    QCOMPARE(f.geometry->left, left);
    QCOMPARE(f.window->PosTop(), posTop);
    QCOMPARE(f.window->PosLeft(), posLeft);
}

// With no settings file the click defaults to on. The icon must be put up once, not once per state
// change.
void LifecycleTest::startUpReadsTheClickAndPutsUpTheIcon() {
    WindowFixture f;
    f.window->Load();
    QVERIFY(f.window->calculator().SonActif());
    QCOMPARE(f.tray.shown, 1);
    QVERIFY(f.window->trayMenuItem(0)->isChecked());
    QVERIFY(f.window->positionTimer()->isActive());
}

void LifecycleTest::shutDownWritesTheSettingsOnce() {
    WindowFixture f;
    // A comment and a foreign section that the program does not know; both must survive the
    // rewrite at shut-down.
    f.writeSettings("; mine\r\n[Autre]\r\ncle=valeur\r\n");
    f.window->Load();
    QSignalSpy unloaded(f.window.get(), &Vostel::unloaded);
    f.window->close();
    // The second close must find the window already unloaded: unloaded is emitted once, however
    // often close is called.
    f.window->close();
    QCOMPARE(unloaded.count(), 1);
    QCOMPARE(iniValue(f, "Calculatrice", "Son"), "Oui");
    QCOMPARE(iniValue(f, "Position", "top"), "760");
    QCOMPARE(iniValue(f, "Position", "left"), "5450");
    QCOMPARE(iniValue(f, "Autre", "cle"), "valeur");
    QVERIFY(f.settings().startsWith("; mine\r\n"));
    // The tape log is closed: a key arriving now writes nothing.
    f.enterButton()->click();
    QVERIFY(f.tape().isEmpty());
}

// What is saved is the position recorded at Load or by the latest timer tick, not the geometry at
// the moment of closing. The move to 100 and 200 is therefore lost, and 760 and 5450 are written.
void LifecycleTest::shutDownWritesTheLastRecordedPosition() {
    WindowFixture f;
    f.window->Load();
    f.geometry->top = 100;
    f.geometry->left = 200;
    f.window->close(); // no tick since the move
    QCOMPARE(iniValue(f, "Position", "top"), "760");
    QCOMPARE(iniValue(f, "Position", "left"), "5450");
}

void LifecycleTest::aClickTurnedOffIsSavedAndRestored() {
    WindowFixture f;
    f.writeSettings("[Calculatrice]\r\nSon=Non\r\n");
    f.start();
    QVERIFY(!f.window->calculator().SonActif());
    f.type(QStringLiteral("5"));
    QCOMPARE(f.sound.plays, 0);
    // Ctrl+S flips the click, here from off to on. As the file said Non, the Oui found after
    // closing can only come from the flipped state, not from the old setting or a value left
    // alone.
    QTest::keyClick(f.keyTarget(), Qt::Key_S, Qt::ControlModifier);
    f.window->close();
    QCOMPARE(iniValue(f, "Calculatrice", "Son"), "Oui");
}

void LifecycleTest::tapeLogKeepsOldLines() {
    WindowFixture f;
    {
        // The inner block destroys the QFile, which flushes and closes it before the window opens
        // the same log.
        QFile old(f.path("Vostel.log"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("9\r\n=\r\n");
    }
    f.start();
    f.type(QStringLiteral("2+"));
    QCOMPARE(f.tape(), (QStringList{"9", "=", "2", "+"}));
}

void LifecycleTest::tapeLogThatCannotBeOpened() {
    WindowFixture f;
    // A folder bearing the log's name makes opening it as a file fail. The calculator must still
    // work out 2+3 and still save its settings when it closes.
    QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("Vostel.log")));
    f.start();
    f.type(QStringLiteral("2+3="));
    QCOMPARE(f.window->calculator().Aff(), std::string("5"));
    f.window->close();
    QCOMPARE(iniValue(f, "Calculatrice", "Son"), "Oui");
}

void LifecycleTest::positionBeyondSixteenBits() {
    WindowFixture f;
    // Left would be (80000 - 4460) / 2 = 37770. Unlike a stored value, which is rejected when out
    // of range, a computed one is clamped to 32767 when recorded.
    f.geometry->screenWidth = 80000; // half the free width exceeds 32767 twips
    f.window->Load();
    QCOMPARE(f.window->PosLeft(), std::numeric_limits<std::int16_t>::max());
    // A stored value cannot lie beyond 16 bits, but the window can be moved there.
    showWindow(*f.window);
    f.window->positionTimer()->setInterval(5);
    f.geometry->top = -40000;
    // The tick clamps -40000 to -32768 instead of wrapping, which would have given 25536.
    QTRY_COMPARE(f.window->PosTop(), std::numeric_limits<std::int16_t>::min());
    f.window->close();
    QCOMPARE(iniValue(f, "Position", "left"), "32767");
    QCOMPARE(iniValue(f, "Position", "top"), "-32768");
}

void LifecycleTest::separatorIsTheFirstCharacterOfTheSetting_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("sep");
    QTest::newRow("comma") << ","
                           << ",";
    QTest::newRow("full stop") << "."
                               << ".";
    // An empty setting still yields a separator, a single blank.
    QTest::newRow("empty") << ""
                           << " ";
    QTest::newRow("several characters") << ";:x"
                                        << ";";
    QTest::newRow("non-ASCII") << QString::fromUtf8("\u066b") << QString::fromUtf8("\u066b");
    // This character takes two UTF-16 units in a QString. Cutting after the first unit would leave
    // half a surrogate pair, so the first character has to be taken as a whole code point.
    QTest::newRow("outside the BMP")
        << QString::fromUtf8("\U0001D7D8x") << QString::fromUtf8("\U0001D7D8");
}

void LifecycleTest::separatorIsTheFirstCharacterOfTheSetting() {
    QFETCH(QString, setting);
    QFETCH(QString, sep);
    WindowFixture f;
    f.decimalPoint = setting;
    f.window->Load();
    // The window's result and the helper's are checked against the same expectation, so a failure
    // in only one of them tells whether the rule or its use in Load is at fault.
    QCOMPARE(QString::fromStdString(f.window->calculator().SepDecimal()), sep);
    QCOMPARE(QString::fromStdString(firstCharacterOrBlank(setting)), sep);
}

void LifecycleTest::minimizeGoesToTheTray() {
    WindowFixture f;
    f.window->Load();
    showWindow(*f.window);
    QVERIFY(shown(*f.window));
    f.window->setWindowState(Qt::WindowMinimized);
    QVERIFY(inTray(*f.window));
    QTest::qWait(50); // what the window system reports later changes nothing
    QVERIFY(inTray(*f.window));
}

// Only minimizing may send the window to the tray; setting the normal state again or resizing has
// to leave all four facts of shown as they are.
void LifecycleTest::otherSizeChangesDoNothing() {
    WindowFixture f;
    f.window->Load();
    showWindow(*f.window);
    f.window->setWindowState(Qt::WindowNoState);
    f.window->setFixedSize(300, 600);
    QVERIFY(shown(*f.window));
}

void LifecycleTest::timerRecordsThePositionWhileShown() {
    WindowFixture f;
    f.window->Load();
    showWindow(*f.window);
    f.window->positionTimer()->setInterval(5);
    f.geometry->top = 100.5f;
    f.geometry->left = 201.5f;
    // Only top needs the retrying compare: once a tick has recorded it, left was recorded too. The
    // halves go to the even number, 100.5 to 100 and 201.5 to 202.
    QTRY_COMPARE(f.window->PosTop(), 100);
    QCOMPARE(f.window->PosLeft(), 202);
    f.window->setWindowState(Qt::WindowMinimized);
    f.geometry->top = 5;
    // Six intervals of 5 ms, enough for a timer left running to pick up the 5. The recorded top
    // stays 100, and that is what closing from the tray writes.
    QTest::qWait(30);
    QCOMPARE(f.window->PosTop(), 100);
    f.window->close();
    QCOMPARE(iniValue(f, "Position", "top"), "100");
}

void LifecycleTest::withoutANotificationAreaMinimizeStaysOnTheTaskbar() {
    WindowFixture f;
    // Without a notification area a hidden window could not be brought back by its icon, so
    // minimizing must leave it visible and minimized, a state that is neither inTray nor shown.
    f.tray.available = false;
    f.window->Load();
    showWindow(*f.window);
    f.window->setWindowState(Qt::WindowMinimized);
    QVERIFY(f.window->isVisible());
    QVERIFY(f.window->isMinimized());
    f.window->setWindowState(Qt::WindowNoState);
    QVERIFY(shown(*f.window));
    // The menu's hide leaves it on the taskbar too, and a restore brings it back whole.
    choose(*f.window, 0);
    QVERIFY(f.window->isVisible());
    f.window->setWindowState(Qt::WindowNoState);
    QVERIFY(shown(*f.window));
}

void LifecycleTest::trayClickOtherThanOneOpensTheMenu_data() {
    QTest::addColumn<qint32>("value");
    QTest::addColumn<bool>("fromTray");
    for (const bool fromTray : {false, true}) {
        const char* state = fromTray ? "in tray" : "shown";
        // Everything but 1 opens the menu, so the values surround 1 and reach both ends of the
        // 32-bit range. Each is tried in both window states, which makes twelve rows.
        for (const qint32 value :
             {0, 2, 3, -1, std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min()})
            QTest::addRow("%d %s", value, state) << value << fromTray;
    }
}

void LifecycleTest::trayClickOtherThanOneOpensTheMenu() {
    QFETCH(qint32, value);
    QFETCH(bool, fromTray);
    WindowFixture f;
    f.window->Load();
    showWindow(*f.window);
    if (fromTray)
        f.window->setWindowState(Qt::WindowMinimized);
    emit f.tray.TrayClick(value);
    QTRY_VERIFY(f.window->trayMenu()->isVisible());
    QVERIFY(fromTray ? inTray(*f.window) : shown(*f.window));
    f.window->trayMenu()->hide(); // dismissed: nothing chosen
    // A menu choice runs only after the menu has returned. Letting events through here would
    // expose a choice wrongly queued by dismissing it.
    QCoreApplication::processEvents();
    QVERIFY(fromTray ? inTray(*f.window) : shown(*f.window));
}

void LifecycleTest::trayClickOneHidesAndShows() {
    WindowFixture f;
    f.window->Load();
    showWindow(*f.window);
    emit f.tray.TrayClick(1);
    QVERIFY(inTray(*f.window));
    // Hiding does not unload the about box, but restoring by a click of 1 does, even when no box
    // is open: the count goes from 0 to 1.
    QCOMPARE(f.aboutUnloaded, 0);
    emit f.tray.TrayClick(1);
    QVERIFY(shown(*f.window));
    QCOMPARE(f.aboutUnloaded, 1);
    QVERIFY(!f.window->trayMenu()->isVisible());
}

void LifecycleTest::calculatriceTwice() {
    WindowFixture f;
    f.window->Load();
    showWindow(*f.window);
    choose(*f.window, 0);
    QVERIFY(inTray(*f.window));
    choose(*f.window, 0);
    QVERIFY(shown(*f.window));
    // The menu's item 0 toggles the same two states as a click of 1, but its restore leaves the
    // about box alone.
    QCOMPARE(f.aboutUnloaded, 0);
}

void LifecycleTest::aProposInTheTrayKeepsTheCalculatorHidden() {
    WindowFixture f;
    f.window->Load();
    showWindow(*f.window);
    emit f.tray.TrayClick(1);
    bool hiddenWhileOpen = false;
    // The first callable runs when the box opens, the second when it is unloaded. The flag starts
    // false, so the test also fails if the box never opens.
    f.window->setAboutBox([&] { hiddenWhileOpen = inTray(*f.window); }, [] {});
    choose(*f.window, 4);
    QVERIFY(hiddenWhileOpen);
    QVERIFY(inTray(*f.window));
}

void LifecycleTest::aProposWhenShownKeepsItShown() {
    WindowFixture f;
    f.window->Load();
    showWindow(*f.window);
    choose(*f.window, 4);
    QCOMPARE(f.aboutOpened, 1);
    QVERIFY(shown(*f.window));
}

void LifecycleTest::restoreFromTheTrayWhileAProposWaits() {
    WindowFixture f;
    f.window->Load();
    showWindow(*f.window);
    emit f.tray.TrayClick(1);
    QTest::qWait(20); // as a user's next click would, come after the window system's answer
    // While the box waits, the tray icon restores the calculator, which closes the box.
    bool unloadedBox = false;
    // The loop stands outside both callables because one waits in it and the other ends it.
    // Choosing A propos enters wait.exec(), where the queued click finally runs; the restore
    // unloads the box, and quit() lets the choice return. Without that unloading the test would
    // wait there for good.
    QEventLoop wait;
    f.window->setAboutBox(
        [&] {
            QTimer::singleShot(0, [&] { emit f.tray.TrayClick(1); });
            wait.exec();
        },
        [&] {
            unloadedBox = true;
            wait.quit();
        });
    choose(*f.window, 4);
    QVERIFY(unloadedBox);
    QVERIFY(shown(*f.window));
}

void LifecycleTest::quitterInEitherState_data() {
    QTest::addColumn<bool>("fromTray");
    QTest::newRow("shown") << false;
    QTest::newRow("in tray") << true;
}

void LifecycleTest::quitterInEitherState() {
    QFETCH(bool, fromTray);
    WindowFixture f;
    f.window->Load();
    showWindow(*f.window);
    if (fromTray)
        emit f.tray.TrayClick(1);
    QSignalSpy unloaded(f.window.get(), &Vostel::unloaded);
    choose(*f.window, 2);
    QCOMPARE(unloaded.count(), 1);
    QVERIFY(f.window->isUnloaded());
    QCOMPARE(iniValue(f, "Position", "left"), "5450");
}

void LifecycleTest::quitterWhileAProposWaits() {
    WindowFixture f;
    f.window->Load();
    showWindow(*f.window);
    // Leaves an unfinished entry, so that the Enter click after the end would have a number to
    // write if the tape log were still open.
    f.type(QStringLiteral("1"));
    QSignalSpy unloaded(f.window.get(), &Vostel::unloaded);
    f.window->setAboutBox(
        [&] {
            QEventLoop wait;
            QTimer::singleShot(0, [&] {
                // Unlike a close from the window system, Quitter is obeyed while the box waits.
                // The choice runs inside the box's own event loop, so the window is unloaded
                // before the outer choose has returned.
                choose(*f.window, 2);
                wait.quit(); // the box closes when the program ends
            });
            wait.exec();
        },
        [] {});
    choose(*f.window, 4);
    QCOMPARE(unloaded.count(), 1);
    QVERIFY(!f.window->isVisible());
    f.enterButton()->click();
    QVERIFY(f.tape().isEmpty());
}

void LifecycleTest::windowSystemCloseRefusedWhileAProposWaits() {
    WindowFixture f;
    f.start();
    QSignalSpy unloaded(f.window.get(), &Vostel::unloaded);
    // Both start at the failing value, so the test cannot pass if F1 does not open the box.
    bool taken = true, stillShown = false;
    f.window->setAboutBox(
        [&] {
            taken = closeFromWindowSystem(*f.window);
            stillShown = shown(*f.window) && !f.window->isUnloaded();
        },
        [] {});
    QTest::keyClick(f.keyTarget(), Qt::Key_F1);
    QVERIFY(!taken);
    QVERIFY(stillShown);
    QCOMPARE(unloaded.count(), 0);
    // A refused close must have no part of a shut-down's effects: no settings written, and the
    // tape log still open for the keys typed next.
    QVERIFY(f.settings().isEmpty());
    f.type(QStringLiteral("5+"));
    QCOMPARE(f.tape(), (QStringList{"5", "+"}));
    // Once the box has closed, the same close ends the program.
    QVERIFY(closeFromWindowSystem(*f.window));
    QCOMPARE(unloaded.count(), 1);
    QVERIFY(!f.window->isVisible());
    QCOMPARE(iniValue(f, "Calculatrice", "Son"), "Oui");
}

// Fixes the places that the other tests pass to choose; inserting an item would shift every number
// after it.
void LifecycleTest::separatorsCannotBeChosen() {
    WindowFixture f;
    QVERIFY(f.window->trayMenuItem(1)->isSeparator());
    QVERIFY(f.window->trayMenuItem(3)->isSeparator());
    QCOMPARE(f.window->trayMenuItem(0)->text(), QStringLiteral("Calculatrice..."));
    QCOMPARE(f.window->trayMenuItem(2)->text(), QStringLiteral("Quitter"));
    QCOMPARE(f.window->trayMenuItem(4)->text(), QStringLiteral("A propos..."));
}

void LifecycleTest::aboutBoxBlocksTheCalculatorButNotTheTray() {
    WindowFixture f;
    f.window->Load();
    showWindow(*f.window);
    bool menuOpened = false;
    f.window->setAboutBox(
        [&] {
            f.type(QStringLiteral("5+"));
            // F1 is the key that opened this box. Were it not blocked too, it would run this same
            // callable again from within itself.
            QTest::keyClick(f.keyTarget(), Qt::Key_F1);
            emit f.tray.TrayClick(2);
            menuOpened = f.window->trayMenu()->isVisible() && f.window->trayMenu()->isEnabled();
            f.window->trayMenu()->hide();
        },
        [] {});
    QTest::keyClick(f.keyTarget(), Qt::Key_F1);
    QVERIFY(menuOpened);
    // Checked before the later typing, which plays and logs again: the keys pressed during the box
    // must be dropped, not held back until it closes.
    QCOMPARE(f.sound.plays, 0);
    QVERIFY(f.tape().isEmpty());
    QVERIFY(f.window->isEnabled());
    f.type(QStringLiteral("5+"));
    QCOMPARE(f.tape(), (QStringList{"5", "+"}));
}

void LifecycleTest::withdrawnByTheWindowSystemStaysInTheTray() {
    WindowFixture f;
    f.window->Load();
    showWindow(*f.window);
    emit f.tray.TrayClick(1);
    QVERIFY(inTray(*f.window));
    // What Qt reports on X11 once the window manager has withdrawn the hidden window: the
    // widget's state no longer minimized, then the window system's state change.
    f.window->overrideWindowState(Qt::WindowNoState);
    QWindowStateChangeEvent change(Qt::WindowMinimized);
    QSpontaneKeyEvent::setSpontaneous(&change);
    QCoreApplication::instance()->notify(f.window.get(), &change); // keeps it spontaneous
    QVERIFY(inTray(*f.window));
    // The click must still restore the window, so the earlier report may not have left it
    // believing that it is already shown.
    emit f.tray.TrayClick(1);
    QVERIFY(shown(*f.window));
}

QTEST_MAIN(LifecycleTest)
#include "lifecycle_test.moc"
