// Test doubles for the platform around the main window, and a fixture that builds the
// window over a temporary program folder.
#pragma once

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

#include "key_click_sound.h"
#include "tray.h"
#include "vostel.h"
#include "window_placement.h"

namespace vostel::testing {

class FakeTray : public Tray {
public:
    void ShowIcon() override { ++shown; }
    bool isAvailable() const override { return available; }
    int shown = 0;
    bool available = true;
};

class CountingSound : public KeyClickSound {
public:
    void play() override { ++plays; }
    int plays = 0;
};

// A screen and a window that report their geometry exactly as it was set, in twips.
struct FakeGeometry {
    float screenWidth = 15360; // 1024 x 768 pixels at 15 twips per pixel
    float screenHeight = 11520;
    float outerWidth = 0;
    float outerHeight = 0;
    float top = 0;
    float left = 0;
};

class FakePlacement : public WindowPlacement {
public:
    explicit FakePlacement(std::shared_ptr<FakeGeometry> g) : m_g(std::move(g)) {}
    float screenWidth() const override { return m_g->screenWidth; }
    float screenHeight() const override { return m_g->screenHeight; }
    float outerWidth() const override { return m_g->outerWidth; }
    float outerHeight() const override { return m_g->outerHeight; }
    float top() const override { return m_g->top; }
    float left() const override { return m_g->left; }
    void setOuterWidth(float t) override { m_g->outerWidth = t; }
    void setOuterHeight(float t) override { m_g->outerHeight = t; }
    void setTop(float t) override { m_g->top = t; }
    void setLeft(float t) override { m_g->left = t; }

private:
    std::shared_ptr<FakeGeometry> m_g;
};

inline QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// One main window over a fresh program folder; Load() is left to the test.
struct WindowFixture {
    QTemporaryDir folder;
    FakeTray tray;
    CountingSound sound;
    std::shared_ptr<FakeGeometry> geometry = std::make_shared<FakeGeometry>();
    std::unique_ptr<Vostel> window;
    int aboutOpened = 0;
    int aboutUnloaded = 0;
    QString decimalPoint = QStringLiteral(".");

    WindowFixture() {
        window = std::make_unique<Vostel>(folder.path(), tray, sound);
        window->setPlacement(std::make_unique<FakePlacement>(geometry));
        window->setDecimalPointSource([this] { return decimalPoint; });
        window->setAboutBox([this] { ++aboutOpened; }, [this] { ++aboutUnloaded; });
    }
    // Start-up, then the window shown and active, as the program starts.
    void start() {
        window->Load();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Where the window system delivers a key: the native window, which hands it on to
    // the focused control.
    QWindow* keyTarget() const { return window->windowHandle(); }
    // Typed characters, one key each; '\b' is Backspace.
    void type(const QString& text) const {
        for (const QChar ch : text) {
            if (ch == QLatin1Char('\b'))
                QTest::keyClick(keyTarget(), Qt::Key_Backspace);
            else
                QTest::keyClick(keyTarget(), ch.toLatin1());
        }
    }
    // The off-screen button that holds the focus; its click is equals.
    QPushButton* enterButton() const {
        for (auto* button : window->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Enter"))
                return button;
        return nullptr;
    }
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    QStringList tape() const { return readLines(path("Vostel.log")); }
    void writeSettings(const QByteArray& content) const {
        QFile file(path("Vostel.ini"));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }
    QByteArray settings() const {
        QFile file(path("Vostel.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace vostel::testing
