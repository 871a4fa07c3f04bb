// The key click: which clic.wav goes to the sound library, and what a missing sound
// server costs.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "key_click_sound.h"

namespace vostel::testing {

class KeyClickSoundTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void onlyARegularFileIsPlayed_data();
    void onlyARegularFileIsPlayed();
    void aMissingServerIsAskedAgainOnlyAfterAWhile_data();
    void aMissingServerIsAskedAgainOnlyAfterAWhile();
};

void KeyClickSoundTest::initTestCase() {
    // Only the PulseAudio driver, aimed at a socket that does not exist.
    qputenv("CANBERRA_DRIVER", "pulse");
    qputenv("PULSE_SERVER", "unix:/nonexistent/vostel-no-sound-server");
}

void KeyClickSoundTest::onlyARegularFileIsPlayed_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("played");
    QTest::newRow("a file") << QStringLiteral("file") << true;
    QTest::newRow("an empty file") << QStringLiteral("empty") << true;
    QTest::newRow("missing") << QStringLiteral("missing") << false;
    QTest::newRow("a folder") << QStringLiteral("folder") << false;
    QTest::newRow("a pipe") << QStringLiteral("pipe") << false;
}

// Opening a pipe waited for a writer: the first key froze the calculator.
void KeyClickSoundTest::onlyARegularFileIsPlayed() {
    QFETCH(QString, kind);
    QFETCH(bool, played);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("clic.wav"));
    if (kind == QLatin1String("file") || kind == QLatin1String("empty")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("file"))
            file.write("RIFF");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("clic.wav")));
    } else if (kind == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }

    // Should the check open the pipe, a writer lets it go after a while, so that the test
    // fails instead of hanging.
    std::promise<void> checked;
    std::thread rescue([done = checked.get_future(), name = QFile::encodeName(path)] {
        if (done.wait_for(std::chrono::seconds(2)) == std::future_status::ready)
            return;
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    const bool result = isReadableSoundFile(path.toStdString());
    checked.set_value();
    rescue.join();

    QCOMPARE(result, played);
}

void KeyClickSoundTest::aMissingServerIsAskedAgainOnlyAfterAWhile_data() {
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("clic.wav") << true;
    QTest::newRow("no file: the bell") << false;
}

// Asking a missing server costs about 0.3 ms a click, and a burst of typed keys piled up
// behind the clicks. A server that starts later must still be found.
void KeyClickSoundTest::aMissingServerIsAskedAgainOnlyAfterAWhile() {
    QFETCH(bool, fileThere);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("clic.wav"));
    if (fileThere) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("RIFF"); // never read: there is nothing to play it on
    }
    CanberraClickSound sound(path.toStdString());
    sound.open();
    const int afterOpen = sound.serverRequests();
    QCOMPARE(afterOpen, 1);
    for (int i = 0; i < 2000; ++i)
        sound.play();
    // A stall of the test machine past the pause may let one more through.
    QVERIFY2(sound.serverRequests() <= afterOpen + 1,
             qPrintable(QString::number(sound.serverRequests())));

    const int beforePause = sound.serverRequests();
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    sound.play();
    QCOMPARE(sound.serverRequests(), beforePause + 1);
}

} // namespace vostel::testing

QTEST_APPLESS_MAIN(vostel::testing::KeyClickSoundTest)
#include "key_click_sound_test.moc"
