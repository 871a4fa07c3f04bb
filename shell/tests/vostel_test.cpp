// The main window through what a user does: clicks at the places of the keys, typed
// characters and key presses; checked through the display, the tape log, the click count
// and the settings file.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "face_widgets.h"
#include "fakes.h"
#include "key_grid.h"
#include "twips.h"

using namespace vostel;
using vostel::testing::WindowFixture;

namespace {

// Takes the place from the same KeyGrid that Vostel::buildLayout uses, so the tests follow the
// layout when a key moves. The window scales with Twips::forScreen while this uses a default
// Twips, so the points meet the keys as long as both give the same scale.
QPoint keyCentre(KeyIndex index) {
    const Twips twips;
    for (const KeyPlace& place : KeyGrid)
        if (place.index == index)
            return twips.rect(place.left, place.top, KeyWidth, KeyHeight).center();
    // An index missing from KeyGrid gives the point (0, 0), which lies on the face and not on a
    // key.
    return {};
}

// A left click at a point of the window, delivered to whatever widget lies there.
void clickAt(QWidget& window, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    // childAt passes over hidden widgets, so a point on the hidden sign key finds the face behind
    // it. It gives null on bare background, and the window itself then takes the click.
    QWidget* target = window.childAt(point);
    if (!target)
        target = &window;
    QTest::mouseClick(target, button, {}, target->mapFrom(&window, point));
}

void pressAt(QWidget& window, QPoint point, Qt::MouseButton button) {
    QWidget* target = window.childAt(point);
    if (!target)
        target = &window;
    // The event carries coordinates of the receiving widget, so the window point has to be mapped
    // before it is sent.
    QTest::mousePress(target, button, {}, target->mapFrom(&window, point));
    QTest::mouseRelease(target, button, {}, target->mapFrom(&window, point));
}

// The text the label really holds, which for a long number can be shorter than what
// calculator().Aff() returns.
QString shownText(const Vostel& window) {
    return window.findChild<DisplayLabel*>()->text();
}

// One item of a menu as the menu paints it, with no item under the mouse.
QImage pictureOfItem(QMenu& menu, QAction* item) {
    // A menu that was never shown has no size or item layout yet. Polishing and resizing come
    // first so that actionGeometry gives the rectangle the item would have on screen.
    menu.ensurePolished();
    menu.resize(menu.sizeHint());
    return menu.grab(menu.actionGeometry(item)).toImage();
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data, or once when
// there is none. The tests build their own WindowFixture, so no calculator state, tape or settings
// pass from one to the next.
class VostelTest : public QObject {
    Q_OBJECT
private slots:
    void keyAreaDispatchesItsIndex_data();
    void keyAreaDispatchesItsIndex();
    void clickOffTheKeysDoesNothing_data();
    void clickOffTheKeysDoesNothing();
    void characterTable_data();
    void characterTable();
    void separatorKeysAppendTheSystemSeparator();
    void charactersOutsideTheTableChangeNothing();
    void ctrlSTogglesTheClick_data();
    void ctrlSTogglesTheClick();
    void enterGivesOneEqualsWhateverTheModifiers_data();
    void enterGivesOneEqualsWhateverTheModifiers();
    void spaceOnTheEnterButtonGivesEquals();
    void f1OpensTheAboutBoxWithoutAKey_data();
    void f1OpensTheAboutBoxWithoutAKey();
    void focusIsOnEnterAtStartAndAfterEveryKey();
    void handCursorOnTheKeysArrowElsewhere();
    void noClickAndNoEventPassWithSoundOff();
    void tapeOfAShortSession();
    void longDisplayShowsItsRightEnd();
    void rightPressOpensTheMenuOnlyOnTheBackground();
    void calculatriceShowsItsMarkOrNothing();
    void tabOrderFollowsTheFace();
    void closedDuringTheKeyClickWritesNoLine();
    void trayHideDuringTheKeyClickFinishesTheKey();
};

void VostelTest::keyAreaDispatchesItsIndex_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("tape");
    // A digit key has its own digit as index: index 7 after "12" shows "127". The tape stays empty
    // because a number is written when an operator, equals or percent ends it, not while it is
    // being entered.
    for (int digit = 0; digit <= 9; ++digit)
        QTest::addRow("digit %d", digit)
            << digit << QStringLiteral("12%1").arg(digit) << QStringList{};
    QTest::newRow("separator") << int(ToucheVirgule) << "12." << QStringList{};
    // With no operation pending, equals logs the entry and the sign but no result line; compare
    // "2+3=" in characterTable, which ends with the result "5".
    QTest::newRow("equals") << int(ToucheEgal) << "12" << QStringList{"12", "="};
    QTest::newRow("divide") << int(ToucheDivise) << "12" << QStringList{"12", "/"};
    QTest::newRow("multiply") << int(ToucheMultiplie) << "12" << QStringList{"12", "x"};
    QTest::newRow("subtract") << int(ToucheMoins) << "12" << QStringList{"12", "-"};
    QTest::newRow("add") << int(TouchePlus) << "12" << QStringList{"12", "+"};
    // Percent takes a share of the earlier operand, so 12 with nothing before it shows 0, while
    // 200+10% shows 20.
    QTest::newRow("percent") << int(TouchePourcent) << "0" << QStringList{"12", "%"};
    QTest::newRow("delete") << int(ToucheCorrection) << "1" << QStringList{};
    QTest::newRow("clear") << int(ToucheEfface) << "0" << QStringList{"0"};
}

void VostelTest::keyAreaDispatchesItsIndex() {
    QFETCH(int, index);
    QFETCH(QString, display);
    QFETCH(QStringList, tape);
    WindowFixture f;
    f.start();
    f.type(QStringLiteral("12"));
    // The two typed digits click as well, so the count is taken after them. One more play than
    // this means that the mouse click gave exactly one key.
    const int plays = f.sound.plays;
    clickAt(*f.window, keyCentre(static_cast<KeyIndex>(index)));
    QCOMPARE(f.sound.plays, plays + 1);
    QCOMPARE(QString::fromStdString(f.window->calculator().Aff()), display);
    QCOMPARE(f.tape(), tape);
}

void VostelTest::clickOffTheKeysDoesNothing_data() {
    QTest::addColumn<QPoint>("point");
    const Twips twips;
    QTest::newRow("place of the sign key") << keyCentre(ToucheSigne);
    QTest::newRow("display") << twips.point(2000, 1400);
    // The indicator is hidden while there is no error. Its area overlaps the display, which starts
    // at 800, so this click at 860 lands on the display label.
    QTest::newRow("indicator") << twips.point(860, 1400);
    QTest::newRow("face between keys") << twips.point(1450, 4000);
    QTest::newRow("nameplate") << twips.point(2000, 2500);
    QTest::newRow("just left of a key") << twips.point(740, 3900);
}

void VostelTest::clickOffTheKeysDoesNothing() {
    QFETCH(QPoint, point);
    WindowFixture f;
    f.start();
    f.type(QStringLiteral("5"));
    const int plays = f.sound.plays;
    clickAt(*f.window, point);
    QCOMPARE(f.sound.plays, plays);
    QCOMPARE(f.window->calculator().Aff(), std::string("5"));
    QVERIFY(!f.window->trayMenu()->isVisible());
}

void VostelTest::characterTable_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("tape");
    QTest::newRow("digits and equals") << "2+3="
                                       << "5" << QStringList{"2", "+", "3", "=", "5"};
    // The three ways to type a multiplication all reach the tape as the same "x".
    QTest::newRow("x multiplies") << "2x3="
                                  << "6" << QStringList{"2", "x", "3", "=", "6"};
    QTest::newRow("X multiplies") << "2X3="
                                  << "6" << QStringList{"2", "x", "3", "=", "6"};
    QTest::newRow("* multiplies") << "2*3="
                                  << "6" << QStringList{"2", "x", "3", "=", "6"};
    QTest::newRow("/ divides") << "9/3="
                               << "3" << QStringList{"9", "/", "3", "=", "3"};
    QTest::newRow("- subtracts") << "9-3="
                                 << "6" << QStringList{"9", "-", "3", "=", "6"};
    // 10 percent of 200 is 20. Percent replaces the entry with that share and does not go on to
    // add it, so the tape has no result line.
    QTest::newRow("% percent") << "200+10%"
                               << "20" << QStringList{"200", "+", "10", "%"};
    // Both angle brackets change the sign and leave no trace on the tape. Two changes in a row
    // give back the first value, as the next row shows.
    QTest::newRow("< changes sign") << "5<"
                                    << "-5" << QStringList{};
    QTest::newRow("> changes sign") << "5>>"
                                    << "5" << QStringList{};
    QTest::newRow("backspace deletes") << "123\b"
                                       << "12" << QStringList{};
    QTest::newRow("C clears") << "12C"
                              << "0" << QStringList{"0"};
    QTest::newRow("c clears") << "12c"
                              << "0" << QStringList{"0"};
    QTest::newRow("full stop is the separator") << "1.5"
                                                << "1.5" << QStringList{};
    QTest::newRow("comma is the separator") << "1,5"
                                            << "1.5" << QStringList{};
    QTest::newRow("digits 0-9") << "1234567890"
                                << "1234567890" << QStringList{};
}

void VostelTest::characterTable() {
    QFETCH(QString, typed);
    QFETCH(QString, display);
    QFETCH(QStringList, tape);
    WindowFixture f;
    f.start();
    f.type(typed);
    QCOMPARE(QString::fromStdString(f.window->calculator().Aff()), display);
    QCOMPARE(f.tape(), tape);
    // One click per typed character, equals and correction included: "200+10%" must give 7 plays.
    QCOMPARE(f.sound.plays, static_cast<int>(typed.size()));
}

void VostelTest::separatorKeysAppendTheSystemSeparator() {
    WindowFixture f;
    // Vostel::Load asks for the decimal point once, so it has to be set before the window starts.
    f.decimalPoint = QStringLiteral(",");
    f.start();
    // A typed full stop and a typed comma both enter the system's separator: 1,5 + 1,5 = 3.
    f.type(QStringLiteral("1.5+1,5="));
    QCOMPARE(f.window->calculator().Aff(), std::string("3"));
    QCOMPARE(f.tape(), (QStringList{"1,5", "+", "1,5", "=", "3"}));
}

void VostelTest::charactersOutsideTheTableChangeNothing() {
    WindowFixture f;
    f.start();
    // A division by zero lights the indicator and shows 0. Starting from this state lets the test
    // also see a stray character that would put the indicator out.
    f.type(QStringLiteral("5/0="));
    QVERIFY(f.window->calculator().indicatorShown());
    const QStringList tape = f.tape();
    const int plays = f.sound.plays;
    f.type(QStringLiteral("abq;!?Z"));
    QTest::keyClick(f.keyTarget(), Qt::Key_Tab);
    QTest::keyClick(f.keyTarget(), Qt::Key_Escape);
    QCOMPARE(f.sound.plays, plays);
    QCOMPARE(f.tape(), tape);
    QVERIFY(f.window->calculator().indicatorShown());
    QCOMPARE(f.window->calculator().Aff(), std::string("0"));
}

void VostelTest::ctrlSTogglesTheClick_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("Ctrl+S") << int(Qt::ControlModifier) << true;
    QTest::newRow("S alone") << int(Qt::NoModifier) << false;
    QTest::newRow("Shift+S") << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Shift+S") << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Alt+S") << int(Qt::ControlModifier | Qt::AltModifier) << false;
}

void VostelTest::ctrlSTogglesTheClick() {
    QFETCH(int, modifiers);
    QFETCH(bool, toggles);
    WindowFixture f;
    f.start();
    f.type(QStringLiteral("7"));
    const int plays = f.sound.plays;
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // Vostel::eventFilter takes a key press when it arrives at the native window, so the press
    // must go to keyTarget() and not to a widget of the test's choosing.
    QTest::keyClick(f.keyTarget(), Qt::Key_S, mods);
    QCOMPARE(f.window->calculator().SonActif(), !toggles);
    // The toggle goes straight to the calculator without passing through BtnClick, so it makes no
    // click and leaves the entry alone.
    QCOMPARE(f.sound.plays, plays);
    QCOMPARE(f.window->calculator().Aff(), std::string("7"));
    QVERIFY(f.tape().isEmpty());
    // A second press brings the sound back on in the toggling row; in the other rows it was never
    // off. Both end with the sound active.
    QTest::keyClick(f.keyTarget(), Qt::Key_S, mods);
    QVERIFY(f.window->calculator().SonActif());
}

void VostelTest::enterGivesOneEqualsWhateverTheModifiers_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier);
}

void VostelTest::enterGivesOneEqualsWhateverTheModifiers() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    WindowFixture f;
    f.start();
    f.type(QStringLiteral("2+3"));
    QTest::keyClick(f.keyTarget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.window->calculator().Aff(), std::string("5"));
    // After KeyDown has given the equals, the same press still goes through KeyPress and on to the
    // focused Enter button. The exact tape makes sure that neither of them adds a second equals.
    QCOMPARE(f.tape(), (QStringList{"2", "+", "3", "=", "5"}));
}

void VostelTest::spaceOnTheEnterButtonGivesEquals() {
    WindowFixture f;
    f.start();
    f.type(QStringLiteral("4x5"));
    // Space works through the button's own clicked signal, not through the key tables, so the
    // button must have the focus. Qt clicks it on the release, which keyClick sends after the
    // press.
    QCOMPARE(QApplication::focusWidget(), f.enterButton());
    QTest::keyClick(f.keyTarget(), Qt::Key_Space);
    QCOMPARE(f.window->calculator().Aff(), std::string("20"));
}

void VostelTest::f1OpensTheAboutBoxWithoutAKey_data() {
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F1") << int(Qt::NoModifier);
    QTest::newRow("Shift+F1") << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+F1") << int(Qt::ControlModifier);
}

void VostelTest::f1OpensTheAboutBoxWithoutAKey() {
    QFETCH(int, modifiers);
    WindowFixture f;
    f.start();
    f.type(QStringLiteral("8"));
    const int plays = f.sound.plays;
    QTest::keyClick(f.keyTarget(), Qt::Key_F1, Qt::KeyboardModifiers(modifiers));
    // The fixture counts the openings here. The other checks show that F1 did not also pass as a
    // calculator key, whatever modifier was held.
    QCOMPARE(f.aboutOpened, 1);
    QCOMPARE(f.sound.plays, plays);
    QCOMPARE(f.window->calculator().Aff(), std::string("8"));
    QVERIFY(f.tape().isEmpty());
}

void VostelTest::focusIsOnEnterAtStartAndAfterEveryKey() {
    WindowFixture f;
    f.start();
    QWidget* enter = f.enterButton();
    QCOMPARE(QApplication::focusWidget(), enter);
    // No key or display lies at this point, so childAt gives the face picture itself, which can
    // take the focus.
    auto* face = f.window->childAt(Twips().point(2000, 2500));
    face->setFocus();
    QCOMPARE(QApplication::focusWidget(), face);
    clickAt(*f.window, keyCentre(7));
    QCOMPARE(QApplication::focusWidget(), enter);
    // The focus is moved away again so that the typed key is tested apart from the mouse click.
    face->setFocus();
    f.type(QStringLiteral("+"));
    QCOMPARE(QApplication::focusWidget(), enter);
    QCOMPARE(f.tape(), (QStringList{"7", "+"}));
}

void VostelTest::handCursorOnTheKeysArrowElsewhere() {
    WindowFixture f;
    // The cursors are set while the window is built, so this test needs no start().
    for (KeyIndex index = 0; index < KeyCount; ++index) {
        QWidget* key = f.window->childAt(keyCentre(index));
        if (index == ToucheSigne) {
            QCOMPARE(key->cursor().shape(), Qt::ArrowCursor);
            continue;
        }
        QVERIFY(key);
        // Qt reports BitmapCursor for any cursor made from a picture, so the hot spot is checked
        // too, to tell that it is the hand.
        QCOMPARE(key->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(key->cursor().hotSpot(), QPoint(12, 1));
    }
    QCOMPARE(f.window->childAt(Twips().point(2000, 1400))->cursor().shape(), Qt::ArrowCursor);
}

void VostelTest::noClickAndNoEventPassWithSoundOff() {
    for (const bool soundOn : {true, false}) {
        WindowFixture f;
        // Load reads the sound setting, so the file must be there before start().
        if (!soundOn)
            f.writeSettings("[Calculatrice]\r\nSon=Non\r\n");
        f.start();
        QCOMPARE(f.window->calculator().SonActif(), soundOn);
        // A timer that is due runs inside a key only through the key click's event pass.
        bool ranInsideKey = false;
        QTimer::singleShot(0, [&] { ranInsideKey = true; });
        clickAt(*f.window, keyCentre(1));
        QCOMPARE(f.window->calculator().Aff(), std::string("1"));
        QCOMPARE(f.sound.plays, soundOn ? 1 : 0);
        // With sound on, the click's processEvents runs the waiting timer before the key is
        // finished. With sound off no events run inside the key, and the timer is still waiting
        // here.
        QCOMPARE(ranInsideKey, soundOn);
        // An ordinary pass now runs the timer in the silent case, which shows that it was pending
        // all along and not lost.
        QCoreApplication::processEvents();
        QVERIFY(ranInsideKey);
    }
}

void VostelTest::tapeOfAShortSession() {
    WindowFixture f;
    f.start();
    f.type(QStringLiteral("2+3x4="));
    clickAt(*f.window, keyCentre(ToucheEfface));
    // Operations run from left to right without precedence: "x" first finishes 2+3 and logs 5,
    // then 5x4 gives 20, not 14. Clear adds the last "0".
    QCOMPARE(f.tape(), (QStringList{"2", "+", "3", "x", "5", "4", "=", "20", "0"}));
}

void VostelTest::longDisplayShowsItsRightEnd() {
    WindowFixture f;
    f.start();
    QString digits;
    // Digits 1 to 9 over and over, never 0, so the number has no leading zero.
    for (int i = 0; i < 10000; ++i)
        digits += QChar(u'0' + (i % 9) + 1);
    f.type(digits);
    QCOMPARE(f.window->calculator().Aff().size(), std::size_t(10000));
    const QString shown = shownText(*f.window);
    // The calculator keeps all 10000 digits, while the label holds just a tail of them; that tail
    // must be the exact end of the number.
    QVERIFY(shown.size() < 1000);
    QVERIFY(digits.endsWith(shown));
}

void VostelTest::rightPressOpensTheMenuOnlyOnTheBackground() {
    WindowFixture f;
    f.start();
    QMenu* menu = f.window->trayMenu();
    const Twips twips;
    for (const QPoint point :
         {keyCentre(5), twips.point(2000, 1400), twips.point(2000, 2500), keyCentre(ToucheSigne)}) {
        // Keys, display and face take the press themselves, so it does not reach
        // Vostel::mousePressEvent. The hidden sign key leaves the face to take it.
        pressAt(*f.window, point, Qt::RightButton);
        QVERIFY(!menu->isVisible());
    }
    // A wider client area leaves a strip of background to the right of the face.
    f.window->setFixedSize(twips.size(4500, 8505));
    // The face is 4350 wide and the window is now 4500, so 4420 falls in the bare strip between
    // them.
    const QPoint background = twips.point(4420, 4000);
    QCOMPARE(f.window->childAt(background), nullptr);
    pressAt(*f.window, background, Qt::LeftButton);
    pressAt(*f.window, background, Qt::MiddleButton);
    QVERIFY(!menu->isVisible());
    pressAt(*f.window, background, Qt::RightButton);
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
}

void VostelTest::calculatriceShowsItsMarkOrNothing() {
    WindowFixture f;
    f.start();
    QMenu* menu = f.window->trayMenu();
    QAction* calculatrice = f.window->trayMenuItem(0);
    // The same menu with "Calculatrice..." a plain item; another item keeps the column
    // where check marks go.
    QMenu plain;
    QAction* reference = plain.addAction(calculatrice->text());
    plain.addSeparator();
    plain.addAction(f.window->trayMenuItem(2)->text());
    plain.addSeparator();
    QAction* marked = plain.addAction(f.window->trayMenuItem(4)->text());
    marked->setCheckable(true);
    marked->setChecked(true);
    // The reference picture: the same text in a menu with a check column, but with no mark and no
    // empty box.
    const QImage nothing = pictureOfItem(plain, reference);

    QVERIFY(calculatrice->isChecked());
    QVERIFY(pictureOfItem(*menu, calculatrice) != nothing); // the mark shows
    // The pictures can be compared only if both menus give the item the same rectangle.
    QCOMPARE(menu->actionGeometry(calculatrice), plain.actionGeometry(reference));
    // Value 1 toggles the window: this one sends it to the tray and clears the mark, the next
    // brings it back and sets it.
    emit f.tray.TrayClick(1);
    QVERIFY(calculatrice->isCheckable());
    QVERIFY(!calculatrice->isChecked());
    // The action stays checkable, but TrayMenu tells the style that an unchecked item is not, so
    // not even an empty box may be painted.
    QCOMPARE(pictureOfItem(*menu, calculatrice), nothing);
    emit f.tray.TrayClick(1);
    QVERIFY(calculatrice->isChecked());
    QVERIFY(pictureOfItem(*menu, calculatrice) != nothing);
}

void VostelTest::tabOrderFollowsTheFace() {
    WindowFixture f;
    f.start();
    QCOMPARE(QApplication::focusWidget(), f.enterButton());
    QTest::keyClick(f.keyTarget(), Qt::Key_Tab);
    // The face comes between Enter and the first key in the tab order, so the loop below starts on
    // the keys.
    QCOMPARE(QApplication::focusWidget(), f.window->childAt(Twips().point(2000, 2500)));
    QList<int> order;
    for (int i = 0; i < 19; ++i) {
        QTest::keyClick(f.keyTarget(), Qt::Key_Tab);
        auto* key = qobject_cast<KeyPicture*>(QApplication::focusWidget());
        QVERIFY(key);
        order << key->index();
    }
    // The indexes in KeyGrid order. 18 is absent because the sign key is hidden and Tab passes
    // over it, which leaves 19 stops.
    QCOMPARE(order, (QList<int>{19, 17, 16, 12, 0, 10, 11, 1, 2, 3, 15, 4, 5, 6, 14, 7, 8, 9, 13}));
    QVERIFY(f.tape().isEmpty());
}

void VostelTest::closedDuringTheKeyClickWritesNoLine() {
    WindowFixture f;
    f.start();
    f.type(QStringLiteral("5"));
    QSignalSpy unloaded(f.window.get(), &Vostel::unloaded);
    // Waiting when the key starts, so it runs inside the key click's event pass.
    QTimer::singleShot(0, f.window.get(), [&] { f.window->close(); });
    clickAt(*f.window, keyCentre(TouchePlus));
    // The close runs in the middle of the plus key: it closes the tape and writes the settings.
    // When the key then goes on, neither "5" nor "+" may reach the tape.
    QCOMPARE(unloaded.count(), 1);
    QVERIFY(f.tape().isEmpty());
    QVERIFY(!f.settings().isEmpty());
}

void VostelTest::trayHideDuringTheKeyClickFinishesTheKey() {
    WindowFixture f;
    f.start();
    // The tray click arrives inside the 7 key. Minimizing leads through changeEvent and Resize to
    // a hide, after which the key still has to enter its digit.
    QTimer::singleShot(0, f.window.get(), [&] { emit f.tray.TrayClick(1); });
    clickAt(*f.window, keyCentre(7));
    QCOMPARE(f.window->calculator().Aff(), std::string("7"));
    QVERIFY(f.window->isMinimized());
    QVERIFY(!f.window->isVisible());
    // The second tray click restores the window. The timer fired just once, so the 8 key runs
    // undisturbed and joins the 7 entered before the hide.
    emit f.tray.TrayClick(1);
    clickAt(*f.window, keyCentre(8));
    QCOMPARE(f.window->calculator().Aff(), std::string("78"));
}

QTEST_MAIN(VostelTest)
#include "vostel_test.moc"
