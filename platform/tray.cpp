#include "tray.h"

#include <QIcon>
#include <QSystemTrayIcon>
#include <QTimer>

namespace vostel {

SystemTray::SystemTray(QObject* parent) : Tray(parent) {}

SystemTray::~SystemTray() = default;

void SystemTray::ShowIcon() {
    if (m_shown)
        return;
    m_shown = true;
    // Docking talks to the tray host, which would hold up the window's first frame.
    QTimer::singleShot(0, this, &SystemTray::createIcon);
}

void SystemTray::createIcon() {
    m_icon = new QSystemTrayIcon(QIcon(QStringLiteral(":/icons/tray.png")), this);
    m_icon->setToolTip(QStringLiteral("Vostel"));
    // No context menu of its own: the window pops up its menu on the value 2.
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                switch (reason) {
                // Qt reports the second click of a double click as the double click alone.
                case QSystemTrayIcon::Trigger:
                case QSystemTrayIcon::DoubleClick:
                    emit TrayClick(1);
                    break;
                case QSystemTrayIcon::Context:
                    emit TrayClick(2);
                    break;
                case QSystemTrayIcon::MiddleClick:
                    emit TrayClick(3);
                    break;
                case QSystemTrayIcon::Unknown:
                    break;
                }
            });
    m_icon->show();
}

bool SystemTray::isAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

} // namespace vostel
