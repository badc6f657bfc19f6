// The two share screens: drawing on a screenshot with lines and stickers (undo, move, scale)
// and the leg card; both send a picture with a preview of at most 32000 bytes.
#include "LegsKit.h"
#include "ScreenReader.h"

#include "Services.h"
#include "VQShareDoodleImageViewController.h"
#include "VQShareImageViewController.h"
#include "VQShareSending.h"
#include "Window.h"

#include <QBuffer>
#include <QFile>
#include <QTest>
#include <QWheelEvent>
#include <memory>

using namespace vqtest;

namespace {
// Encodes the image as JPEG into memory at the given quality.
QByteArray jpeg(const QImage &image, int quality = 90)
{
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "JPEG", quality);
    return out;
}

// A QStringList made from UTF-8 literals, for the Chinese expected texts.
QStringList sl(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// A JPEG padded after its end marker to exactly n bytes (decoders ignore the padding).
QByteArray jpegOfSize(qsizetype n)
{
    // A 40×40 solid image; its JPEG is small, and zero bytes fill it up to n.
    QByteArray data = jpeg(solidImage(QSize(40, 40), QColor(120, 47, 151)));
    data.append(QByteArray(n - data.size(), '\0'));
    return data;
}

// Noise compresses badly, so its JPEG is large.
QImage noise(int w, int h)
{
    // A linear congruential generator with a fixed seed, so the picture, and therefore its JPEG
    // size, is the same on every run.
    QImage img(w, h, QImage::Format_RGB32);
    quint32 x = 12345;
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w; ++i) {
            x = x * 1103515245u + 12345u;
            img.setPixel(i, y, x);
        }
    return img;
}
} // namespace

// Each test works in one TestEnv, which is reset before every test. doodle is a QPointer, so it
// reads null once its screen has been deleted.
class TestLegShare : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    QPointer<VQShareDoodleImageViewController> doodle;

    // A 375×667 white screenshot to draw on. shareType selects the scene: sendsToTheChosenScene
    // shows 0 sent to scene 0 and 1 to scene 1.
    VQShareDoodleImageViewController *openDoodle(int shareType = 0)
    {
        doodle = new VQShareDoodleImageViewController;
        doodle->setTitle(QStringLiteral("分享"));
        doodle->doodleImage = solidImage(QSize(375, 667), Qt::white);
        doodle->shareType = shareType;
        env->push(doodle);
        return doodle;
    }
    VQShareDoodleImageView *surface() const { return doodle->superDoodleImageView; }

    // Press, two moves and release, so the surface sees a drag with a point in the middle.
    void drawLine(QPoint from, QPoint to)
    {
        QTest::mousePress(surface(), Qt::LeftButton, {}, from);
        QTest::mouseMove(surface(), (from + to) / 2);
        QTest::mouseMove(surface(), to);
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, to);
    }
    // Stickers are found by tag, 30086 plus their index in placing order; the chooser's icons use
    // tags from 20086 up.
    QWidget *sticker(int k) const { return platform::viewWithTag(surface(), 30086 + k); }
    // The type of each history entry, in order; placing a sticker records type 2.
    QList<int> history() const
    {
        QList<int> types;
        for (const QJsonValue &v : doodle->operationHistoryArray)
            types << v.toObject().value(QStringLiteral("type")).toInt();
        return types;
    }

private Q_SLOTS:
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
    void init() { env->reset(); }

    void loadsWithDrawingOff()
    {
        openDoodle();
        // Drawing starts off, so a drag leaves no path and adds no history.
        QVERIFY(!surface()->isPencel);
        QCOMPARE(doodle->ppButtonImage(), QStringLiteral("pencel_p"));
        QVERIFY(doodle->rightButton->isVisible());
        drawLine({20, 20}, {80, 80});
        QCOMPARE(surface()->paths.size(), 0);
        QVERIFY(doodle->operationHistoryArray.isEmpty());
        // Undo with nothing done does nothing.
        tap(doodle->pencelButton);
        QVERIFY(doodle->operationHistoryArray.isEmpty());
    }

    // Sequences of lines (L) and stickers (S), then undos: what is left after each undo.
    void undoHistory_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("after"); // lines and stickers left after each undo, as "lines/stickers"
        QTest::newRow("line sticker line") << QStringLiteral("LSL") << sl({"1/1", "1/0", "0/0", "0/0"});
        QTest::newRow("stickers") << QStringLiteral("SS") << sl({"0/1", "0/0"});
        QTest::newRow("lines") << QStringLiteral("LLL") << sl({"2/0", "1/0", "0/0"});
        QTest::newRow("sticker line sticker") << QStringLiteral("SLS") << sl({"1/1", "0/1", "0/0"});
    }
    void undoHistory()
    {
        QFETCH(QString, steps);
        QFETCH(QStringList, after);
        openDoodle();
        // Each line is drawn 30 lower than the last. The pen is chosen again before each line,
        // because choosing a sticker turns drawing off.
        int y = 20;
        for (const QChar step : steps) {
            if (step == QLatin1Char('L')) {
                tap(doodle->ppButton);
                drawLine({20, y}, {120, y + 10});
                y += 30;
            } else {
                tap(doodle->earseButton);
                // The icon, between 20086 and 20089, is picked by y, so the chosen sticker varies
                // with the step.
                doodle->tapSelectIcon(20086 + (y % 4));
            }
        }
        // Every line and every sticker adds exactly one history entry.
        QCOMPARE(doodle->operationHistoryArray.size(), steps.size());
        const auto stickers = [this] {
            int n = 0;
            for (int k = 0; k < doodle->tagIndex; ++k)
                n += sticker(k) ? 1 : 0;
            return n;
        };
        // Each undo removes the newest step. Undos beyond the history leave 0/0.
        for (const QString &expect : after) {
            tap(doodle->pencelButton);
            QCOMPARE(QStringLiteral("%1/%2").arg(surface()->paths.size()).arg(stickers()), expect);
        }
        // Undo does not give tags back.
        QCOMPARE(doodle->tagIndex, int(steps.count(QLatin1Char('S'))));
    }

    void stickersMoveScaleAndGetFixed()
    {
        openDoodle();
        tap(doodle->earseButton);
        QVERIFY(doodle->selectIconView->isVisible());
        QCOMPARE(doodle->earseButtonImage(), QStringLiteral("tietu_p"));
        QCOMPARE(doodle->ppButtonImage(), QStringLiteral("pencel_n"));
        QWidget *icon = platform::viewWithTag(doodle->selectIconView, 20087);
        QVERIFY(icon);
        tap(icon);
        QVERIFY(!doodle->selectIconView->isVisible());
        QWidget *first = sticker(0);
        QVERIFY(first);
        QCOMPARE(first->size(), QSize(128, 128));
        QCOMPARE(first->pos(), QPoint(surface()->width() / 2 - 64, surface()->height() / 2 - 64));
        QCOMPARE(history(), QList<int>{2});

        // A drag moves it; a press on it never draws, even in drawing mode elsewhere.
        const QPoint before = first->pos();
        QTest::mousePress(first, Qt::LeftButton, {}, QPoint(60, 60));
        QTest::mouseMove(first, QPoint(90, 80));
        QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(90, 80));
        // A drag of (30,20) moves the sticker by exactly that amount.
        QCOMPARE(first->pos() - before, QPoint(30, 20));

        // The wheel scales the newest sticker; steps outside 64..320 points are skipped.
        for (int i = 0; i < 30; ++i)
            doodle->handlePinch(1.1);
        // Nine steps of 1.1 take 128 to about 302. The tenth step would reach about 332, so it and
        // every later step are skipped.
        QVERIFY(first->height() <= 320 && first->height() > 290);
        // Halving gives about 151. A further 0.1 would go below 64, so it is skipped.
        doodle->handlePinch(0.5);
        const int h = first->height();
        doodle->handlePinch(0.1);
        QCOMPARE(first->height(), h);
        // One downward wheel notch (delta -120) scales the newest sticker down.
        QWheelEvent wheel(QPointF(10, 10), surface()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface(), &wheel);
        QVERIFY(first->height() < h);

        // A second sticker, then drawing mode: only the newest is fixed.
        tap(doodle->earseButton);
        doodle->tapSelectIcon(20089);
        QWidget *second = sticker(1);
        QVERIFY(second);
        // Turning on drawing fixes the newest sticker. It stops taking mouse events and the pinch
        // handler is detached, so the wheel no longer scales it, while the earlier sticker keeps
        // taking the mouse.
        tap(doodle->ppButton);
        QVERIFY(!doodle->isPinchAttached());
        QVERIFY(second->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!first->testAttribute(Qt::WA_TransparentForMouseEvents));
        const int h2 = second->height();
        QApplication::sendEvent(surface(), &wheel);
        QCOMPARE(second->height(), h2);
        // A line may start on the fixed sticker.
        drawLine(second->geometry().center(), second->geometry().center() + QPoint(40, 40));
        QCOMPARE(surface()->paths.size(), 1);

        // After the newest is undone, pinching changes nothing.
        tap(doodle->pencelButton); // the line
        tap(doodle->pencelButton); // the second sticker
        const int h1 = first->height();
        doodle->handlePinch(1.2);
        QCOMPARE(first->height(), h1);
    }

    void chooserOpenStopsDrawing()
    {
        openDoodle();
        tap(doodle->ppButton);
        QVERIFY(surface()->isPencel);
        // Opening the sticker chooser turns drawing off, even though the pen was on.
        tap(doodle->earseButton);
        drawLine({20, 20}, {80, 80});
        QCOMPARE(surface()->paths.size(), 0);
        // The tools and stickers show pictures only: a screen reader gets what each does or
        // shows, and which tool is on as its picture shows it.
        const QList<std::pair<QObject *, QString>> chooserOpen = {
            {doodle->ppButton, QStringLiteral("CheckBox \"画笔\" unchecked")},
            {doodle->earseButton, QStringLiteral("CheckBox \"贴图\" checked")},
            {doodle->pencelButton, QStringLiteral("Button \"撤销\"")},
            {find(doodle, QStringLiteral("stickerIcon20086")), QStringLiteral("Button \"贴图：好棒！\"")},
            {find(doodle, QStringLiteral("stickerIcon20089")), QStringLiteral("Button \"贴图：公务机\"")},
        };
        // readOut gives the role, the name and, for check boxes, the checked state, as a screen
        // reader sees them.
        for (const auto &[object, reading] : chooserOpen)
            QCOMPARE(readOut(object), reading);
        tap(doodle->earseButton); // closing the chooser leaves drawing off
        QVERIFY(!surface()->isPencel);
        QCOMPARE(doodle->ppButtonImage(), QStringLiteral("pencel_p"));
        QCOMPARE(readOut(doodle->ppButton), QStringLiteral("CheckBox \"画笔\" checked"));
        QCOMPARE(readOut(doodle->earseButton), QStringLiteral("CheckBox \"贴图\" unchecked"));
    }

    void thumbnailBoundary()
    {
        // 32000 bytes exactly is kept unchanged. One byte more is reduced, here to 20 pixels wide,
        // half of the 40-pixel source.
        const QByteArray exact = jpegOfSize(32000);
        QCOMPARE(VQShareSending::shrinkThumbnail(exact), exact);
        const QByteArray over = jpegOfSize(32001);
        const QByteArray reduced = VQShareSending::shrinkThumbnail(over);
        QVERIFY(reduced != over);
        QVERIFY(!reduced.isEmpty() && reduced.size() <= 32000);
        QCOMPARE(QImage::fromData(reduced).width(), 20);

        // A large picture shrinks to 1/2, 1/8, ... of its sides until it fits.
        const QByteArray big = VQShareSending::jpegData(noise(640, 480));
        QVERIFY(big.size() > 32000);
        const QImage small = QImage::fromData(VQShareSending::shrinkThumbnail(big));
        // The widths allowed are 640 divided by 2, 8 and 64, that is 320, 80 and 10.
        QVERIFY(small.width() == 320 || small.width() == 80 || small.width() == 10);
        // Data that cannot be read cannot be reduced: no preview rather than one over the limit.
        QCOMPARE(VQShareSending::shrinkThumbnail(QByteArray(40000, 'x')), QByteArray());
    }

    void sendsToTheChosenScene_data()
    {
        QTest::addColumn<int>("shareType");
        QTest::addColumn<int>("scene");
        QTest::newRow("chat") << 0 << 0;
        QTest::newRow("timeline") << 1 << 1;
    }
    void sendsToTheChosenScene()
    {
        QFETCH(int, shareType);
        QFETCH(int, scene);
        openDoodle(shareType);
        tap(doodle->ppButton);
        // A red line, 12 wide, along y 100 from x 10 to 250, so pixel (130,100) of the saved
        // picture must be red.
        surface()->pathColor = QColor(255, 0, 0);
        surface()->lineWidth = 12;
        drawLine({10, 100}, {250, 100});
        tap(doodle->rightButton);
        const QList<QJsonObject> sent = platform::MessagingApp::instance().sent();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].value(QStringLiteral("scene")).toInt(), scene);
        QCOMPARE(sent[0].value(QStringLiteral("bText")), QJsonValue(false));
        QVERIFY(sent[0].value(QStringLiteral("thumbBytes")).toInt() <= 32000);
        QFile picture(sent[0].value(QStringLiteral("imageFile")).toString());
        QVERIFY(picture.open(QIODevice::ReadOnly));
        const QImage image = QImage::fromData(picture.readAll());
        // The saved picture has the surface's size in device-independent pixels.
        QCOMPARE(image.size() / image.devicePixelRatio(), surface()->size());
        const QColor c = image.pixelColor(130, 100);
        QVERIFY(c.red() > 200 && c.green() < 80);
        // The screen stays and can send again.
        tap(doodle->rightButton);
        QCOMPARE(platform::MessagingApp::instance().sent().size(), 2);
    }

    void cardLines_data()
    {
        QTest::addColumn<QJsonObject>("leg");
        QTest::addColumn<QStringList>("lines");
        // Seven lines in this order: time, model, route, seats, whole-aircraft price, description
        // and seat price. The unit code follows each price.
        QTest::newRow("full") << legRecord()
                              << sl({"时间 :2026-12-20 09:30-13:20", "机型 :湾流G450", "航程 :北京-三亚",
                                             "可售座位数 :12座", "包机优惠价 :180,000¥/整机", "含机上餐食",
                                             "惊喜体验价 :15,000¥/座位"});
        QJsonObject nulls = legRecord();
        for (const char *k : {"std", "planeMdl", "charterPrice", "threeClusterDesc", "destCity", "basicPriceUnitCode"})
            nulls.insert(QString::fromLatin1(k), QJsonValue::Null);
        // A null field blanks its whole line instead of leaving the label alone. The route keeps
        // its departure when the destination is null, and a null unit code leaves the bare price.
        QTest::newRow("nulls") << nulls
                               << sl({"", "", "航程 :北京-", "可售座位数 :12座", "", "", "惊喜体验价 :15,000/座位"});
        QTest::newRow("no record") << QJsonObject() << sl({"", "", "", "", "", "", ""});
        // A number price shows without grouping, and basicPriceUnitCode serves both prices.
        QTest::newRow("RMB") << with(with(legRecord(), QStringLiteral("charterPrice"), 120000),
                                     QStringLiteral("basicPriceUnitCode"), QStringLiteral("RMB"))
                             << sl({"时间 :2026-12-20 09:30-13:20", "机型 :湾流G450", "航程 :北京-三亚",
                                            "可售座位数 :12座", "包机优惠价 :120000RMB/整机", "含机上餐食",
                                            "惊喜体验价 :15,000RMB/座位"});
    }
    void cardLines()
    {
        QFETCH(QJsonObject, leg);
        QFETCH(QStringList, lines);
        QCOMPARE(VQShareImageViewController::cardLines(leg), lines);
    }

    void cardScreenSendsItself()
    {
        auto *card = new VQShareImageViewController;
        card->dataDictionary = legRecord();
        card->shareType = 1;
        env->push(card);
        QCOMPARE(card->charterPriceLabel->text(), QStringLiteral("包机优惠价 :180,000¥/整机"));
        QCOMPARE(card->timeLabel->font().pixelSize(), 14);
        // Font size scales with width, 12 at 320: 12 × 414 / 320 = 15.525.
        QCOMPARE(VQShareImageViewController::fontSizeForWidth(414), 15.525);
        QCOMPARE(VQShareImageViewController::fontSizeForWidth(320), 12.0);
        tap(card->rightButton);
        const QList<QJsonObject> sent = platform::MessagingApp::instance().sent();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].value(QStringLiteral("scene")).toInt(), 1);
        // The card screen's preview is non-empty and within the 32000-byte limit.
        QVERIFY(sent[0].value(QStringLiteral("thumbBytes")).toInt() > 0);
        QVERIFY(sent[0].value(QStringLiteral("thumbBytes")).toInt() <= 32000);
    }
};

QTEST_MAIN(TestLegShare)
#include "tst_leg_share.moc"
