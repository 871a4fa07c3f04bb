// Vostel: a four-function pocket calculator with a percent key.
#include <QApplication>
#include <QTimer>

#include "apropos.h"
#include "key_click_sound.h"
#include "tray.h"
#include "vostel.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The window hides to the tray and the about box may be the only window left open:
    // the program ends when the main window is unloaded, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString folder = QCoreApplication::applicationDirPath();
    vostel::SystemTray tray;
    vostel::CanberraClickSound sound((folder + QStringLiteral("/clic.wav")).toStdString());
    vostel::Vostel window(folder, tray, sound);
    QApplication::setWindowIcon(window.windowIcon());
    // Asked for while it is open (from the tray menu), the box comes to the front.
    window.setAboutBox(
        [] {
            if (!vostel::Apropos::raiseOpen())
                vostel::Apropos::showModal();
        },
        [] { vostel::Apropos::unloadOpen(); }, [] { vostel::Apropos::raiseOpen(); });
    QObject::connect(&window, &vostel::Vostel::unloaded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    window.Load();
    window.show();
    // Connecting to the sound server takes longer than drawing the window: do it once the
    // window is up (a key pressed before then connects at once).
    QTimer::singleShot(250, &app, [&sound] { sound.open(); });
    return app.exec();
}
