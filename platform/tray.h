// The tray icon: put up once at start-up, it reports the user's actions on it as one
// 32-bit value (1 shows or hides the calculator, anything else asks for the menu).
#pragma once

#include <QObject>
#include <QtGlobal>

class QSystemTrayIcon;

namespace vostel {

class Tray : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Tray() override = default;

    virtual void ShowIcon() {}
    // Whether the system has a notification area where the icon can live.
    virtual bool isAvailable() const { return true; }

signals:
    void TrayClick(qint32 value);
};

// The icon in the system's notification area: left click 1, right click 2, middle click 3.
class SystemTray : public Tray {
    Q_OBJECT
public:
    explicit SystemTray(QObject* parent = nullptr);
    ~SystemTray() override;
    void ShowIcon() override;
    bool isAvailable() const override;

private:
    void createIcon();

    QSystemTrayIcon* m_icon = nullptr;
    bool m_shown = false;
};

} // namespace vostel
