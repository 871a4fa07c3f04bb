// The compiled-in pictures against the window's layout: the key areas and the display labels
// must lie over the keys and the display window that the face shows. Also checks the click.

#include <QFile>
#include <QImage>
#include <QSet>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

#include "key_grid.h"

namespace {

// The layout is written in twips at 15 twips per pixel.
int px(int twips) {
    return qRound(twips / 15.0);
}

QRect keyArea(int left, int top) {
    return {px(left), px(top), px(vostel::KeyWidth), px(vostel::KeyHeight)};
}

constexpr QRgb DisplayRed = qRgb(87, 23, 39);

int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Largest channel difference between the colour and any pixel of the rectangle.
int worstDistance(const QImage& image, const QRect& rect, QRgb color) {
    int worst = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            worst = std::max(worst, channelDistance(image.pixel(x, y), color));
    return worst;
}

QImage load(const QString& path) {
    QImage image(path);
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class ResourcesTest : public QObject {
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
    void keysOfTheFaceAreTheKeyPicture_data();
    void keysOfTheFaceAreTheKeyPicture();
    void placeOfTheChangeOfSignKeyIsBlankPanel();
    void displayLabelsLieOnTheDisplayRed();
    void surroundAndBody();
    void cursorTipIsAtTheHotSpot();
    void clickIsAShortPcmWave();
};

void ResourcesTest::picture_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<int>("maxColors"); // 0: no limit

    QTest::newRow("face") << ":/pictures/face.png" << QSize(290, 581) << false << 0;
    QTest::newRow("key") << ":/pictures/key.png" << QSize(42, 23) << false << 0;
    QTest::newRow("about calculator")
        << ":/pictures/apropos-calculatrice.png" << QSize(64, 128) << false << 0;
    QTest::newRow("about 48") << ":/pictures/apropos-48.png" << QSize(48, 48) << false << 0;
    QTest::newRow("hand cursor") << ":/cursors/hand.png" << QSize(32, 32) << true << 16;
    QTest::newRow("icon 16") << ":/icons/vostel-16.png" << QSize(16, 16) << true << 0;
    QTest::newRow("icon 24") << ":/icons/vostel-24.png" << QSize(24, 24) << true << 0;
    QTest::newRow("icon 32") << ":/icons/vostel-32.png" << QSize(32, 32) << true << 0;
    QTest::newRow("tray icon") << ":/icons/tray.png" << QSize(16, 16) << true << 16;
}

void ResourcesTest::picture() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, transparent);
    QFETCH(int, maxColors);

    const QImage image = load(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);

    QSet<QRgb> opaque;
    int clear = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0)
                ++clear;
            else
                opaque.insert(p);
        }
    // Transparent pictures have a mask, the others are fully opaque.
    QCOMPARE(clear > 0, transparent);
    QVERIFY(!opaque.isEmpty());
    if (maxColors > 0)
        QVERIFY2(opaque.size() <= maxColors, qPrintable(QString::number(opaque.size())));
}

void ResourcesTest::keysOfTheFaceAreTheKeyPicture_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");

    // The window's key grid; the change-of-sign place has no key.
    for (const vostel::KeyPlace& place : vostel::KeyGrid)
        if (place.index != vostel::ToucheSigne)
            QTest::addRow("key %d", place.index) << place.left << place.top;
}

void ResourcesTest::keysOfTheFaceAreTheKeyPicture() {
    QFETCH(int, left);
    QFETCH(int, top);
    const QImage face = load(":/pictures/face.png");
    const QImage key = load(":/pictures/key.png");
    const QRect area = keyArea(left, top);
    QCOMPARE(area.size(), key.size());

    // The key picture is painted over the key drawn on the face: off by one pixel, its
    // dark outline would land on the cap or the panel.
    int worst = 0;
    for (int y = 0; y < key.height(); ++y)
        for (int x = 0; x < key.width(); ++x)
            worst = std::max(
                worst, channelDistance(key.pixel(x, y), face.pixel(area.x() + x, area.y() + y)));
    QVERIFY2(worst <= 8, qPrintable(QString::number(worst)));
}

void ResourcesTest::placeOfTheChangeOfSignKeyIsBlankPanel() {
    const QImage face = load(":/pictures/face.png");
    const auto sign =
        std::find_if(vostel::KeyGrid.begin(), vostel::KeyGrid.end(),
                     [](const vostel::KeyPlace& p) { return p.index == vostel::ToucheSigne; });
    const QRect area = keyArea(sign->left, sign->top);
    // The key area and the band above it where a legend would be printed.
    const QRect blank = area.adjusted(0, -18, 0, 0);
    const QRgb panel = face.pixel(area.center());
    QVERIFY(qGray(panel) > 190);
    QVERIFY(worstDistance(face, blank, panel) <= 16);
}

void ResourcesTest::displayLabelsLieOnTheDisplayRed() {
    const QImage face = load(":/pictures/face.png");
    const QRect aff(px(800), px(1200), px(3000), px(440));
    const QRect label1(px(795), px(1260), 11, 19);
    // Under the labels only the faint unlit digits differ from their back colour.
    QVERIFY(worstDistance(face, aff, DisplayRed) <= 20);
    QVERIFY(worstDistance(face, label1, DisplayRed) <= 20);
    // Around them the glass is the labels' own colour, so their edges do not show.
    const QRect ring = aff.adjusted(-2, -2, 2, 2);
    for (const QRect& edge : {QRect(ring.left(), ring.top(), ring.width(), 2),
                              QRect(ring.left(), ring.bottom() - 1, ring.width(), 2),
                              QRect(ring.left(), ring.top(), 2, ring.height()),
                              QRect(ring.right() - 1, ring.top(), 2, ring.height())})
        QVERIFY2(worstDistance(face, edge, DisplayRed) <= 6,
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(edge.x())
                                .arg(edge.y())
                                .arg(edge.width())
                                .arg(edge.height())));
    // The thin light frame of the window.
    QVERIFY(qGray(face.pixel(41, 95)) > 150);
    QVERIFY(qGray(face.pixel(257, 95)) > 150);
}

void ResourcesTest::surroundAndBody() {
    const QImage face = load(":/pictures/face.png");
    const QRgb lavender = qRgb(192, 192, 255);
    for (const QPoint& p : {QPoint(0, 0), QPoint(289, 0), QPoint(0, 566), QPoint(289, 580)})
        QCOMPARE(face.pixel(p), lavender);
    QVERIFY(qGray(face.pixel(20, 300)) < 50);
    QVERIFY(qGray(face.pixel(145, 30)) < 50);
}

void ResourcesTest::cursorTipIsAtTheHotSpot() {
    const QImage hand = load(":/cursors/hand.png");
    QVERIFY(qAlpha(hand.pixel(12, 1)) == 255);
    for (int x = 0; x < hand.width(); ++x)
        QCOMPARE(qAlpha(hand.pixel(x, 0)), 0);
    // Nothing of the hand sticks out to the left of the tip on its row.
    for (int x = 0; x < 11; ++x)
        QCOMPARE(qAlpha(hand.pixel(x, 1)), 0);
}

void ResourcesTest::clickIsAShortPcmWave() {
    QFile file(QStringLiteral(VOSTEL_CLIC_WAV));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    QVERIFY(wav.size() < 10000);
    QVERIFY(wav.startsWith("RIFF"));
    QCOMPARE(wav.mid(8, 4), QByteArray("WAVE"));

    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    qsizetype at = 12;
    int channels = 0, rate = 0, bits = 0;
    QByteArray data;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const qsizetype size = u32(at + 4);
        if (id == "fmt ") {
            QCOMPARE(u16(at + 8), quint16(1)); // PCM
            channels = u16(at + 10);
            rate = int(u32(at + 12));
            bits = u16(at + 22);
        } else if (id == "data") {
            data = wav.mid(at + 8, size);
        }
        at += 8 + size + (size & 1);
    }
    QCOMPARE(channels, 1);
    QCOMPARE(bits, 16);
    QVERIFY(rate >= 8000);
    const int frames = int(data.size() / 2);
    const double ms = 1000.0 * frames / rate;
    QVERIFY2(ms >= 10 && ms <= 100, qPrintable(QString::number(ms)));

    auto sample = [&](int i) { return qFromLittleEndian<qint16>(data.constData() + 2 * i); };
    int peak = 0, tail = 0;
    for (int i = 0; i < frames; ++i) {
        const int a = std::abs(int(sample(i)));
        peak = std::max(peak, a);
        if (i >= frames - rate / 500) // the last 2 ms
            tail = std::max(tail, a);
    }
    QVERIFY(peak > 8000);      // audible
    QVERIFY(tail < peak / 20); // and already died away
}

QTEST_MAIN(ResourcesTest)
#include "resources_test.moc"
