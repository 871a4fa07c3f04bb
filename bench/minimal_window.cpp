// The floor of the start-up benchmark: a Qt Widgets window that shows the calculator's
// face picture, from the same resources, and does nothing else.
#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel face;
    face.setPixmap(QPixmap(QStringLiteral(":/pictures/face.png")));
    face.setWindowTitle(QStringLiteral("Vostel"));
    face.show();
    return app.exec();
}
