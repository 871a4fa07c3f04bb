// The main window Vostel: the calculator's face with its keys and display, the keyboard
// steps, start-up (Load) and shut-down (Form_Unload), the window state with the tray and
// position recording, and the tray menu. The engine keeps the calculator's state; this
// window shows it and gives the engine what it asks of the world.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "calculator.h"
#include "tape_log.h"
#include "window_placement.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace vostel {

class DisplayLabel;
class KeyClickSound;
class KeyPicture;
class PictureBox;
class Tray;

class Vostel : public QWidget, private CalculatorHost {
    Q_OBJECT
public:
    // `programFolder` holds clic.wav, Vostel.ini and Vostel.log.
    Vostel(QString programFolder, Tray& tray, KeyClickSound& sound, QWidget* parent = nullptr);
    ~Vostel() override;

    // Start-up, before the window is first shown.
    void Load();
    void JoueSon() { m_calc.JoueSon(); }

    const Calculator& calculator() const { return m_calc; }
    std::int16_t PosTop() const { return m_posTop; }
    std::int16_t PosLeft() const { return m_posLeft; }
    bool isUnloaded() const { return m_unloaded; }

    // Seams for tests: the screen and window geometry, and the system's decimal point.
    void setPlacement(std::unique_ptr<WindowPlacement> placement);
    void setDecimalPointSource(std::function<QString()> source);
    // How the about box is opened (returns when it has closed), unloaded and brought to the
    // front. The window takes no input of its own while the box is open.
    void setAboutBox(std::function<void()> open, std::function<void()> unload,
                     std::function<void()> raise = {});

    QMenu* trayMenu() const { return m_mnTray; }
    QAction* trayMenuItem(int index) const { return m_mTray.at(static_cast<std::size_t>(index)); }
    QTimer* positionTimer() { return &m_timer1; }

    // Deepest nesting of key clicks that still lets user input run inside a key.
    static constexpr int MaxNestedPasses = 64;

signals:
    // Form_Unload has run: the program ends once no window remains.
    void unloaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // CalculatorHost
    void playClick() override;
    void runEventPass() override;
    bool isWindowShown() const override;
    void focusEnter() override;
    void writeTapeLine(std::string_view item) override;

    void buildLayout();
    void buildTrayMenu();
    void BtnClick(KeyIndex index);
    void KeyDown(int keyCode, int shiftState);
    void KeyPress(int characterCode);
    void Form_Unload();
    void Resize();
    void Timer1Timer();
    void TrayClick(qint32 value);
    void mTrayClick(int index);
    void popUpTrayMenu();
    void showFromMenu();
    void minimizeWindow();
    void hideToTray();
    void openApropos();
    void recordPosition();
    void refreshDisplay();

    QString m_programFolder;
    Tray& m_tray;
    KeyClickSound& m_sound;
    Calculator m_calc;
    TapeLog m_tape;
    std::unique_ptr<WindowPlacement> m_placement;
    QtWindowPlacement* m_qtPlacement = nullptr; // m_placement when it is the real window
    std::function<QString()> m_decimalPoint;
    std::function<void()> m_openAbout;
    std::function<void()> m_unloadAbout;
    std::function<void()> m_raiseAbout;

    PictureBox* m_picture1 = nullptr;
    std::array<KeyPicture*, KeyCount> m_btn{};
    DisplayLabel* m_aff = nullptr;
    QLabel* m_label1 = nullptr;
    QPushButton* m_enter = nullptr;
    QMenu* m_mnTray = nullptr;
    std::array<QAction*, 5> m_mTray{};
    QTimer m_timer1;

    std::int16_t m_posTop = 0;
    std::int16_t m_posLeft = 0;
    int m_passDepth = 0;
    int m_aboutWaits = 0;
    bool m_unloaded = false;
};

} // namespace vostel
