/*
 * Exercises several small pieces: the VQJson text builders, the price label's vertical placement
 * and its cached picture, the avatar browser zooming out and back, and the parabola tool's throw
 * animation with its delegate call. Animated cases move time with env->advance and then check only
 * the end state. Cases that remove widgets deliver deferred deletions before looking for them.
 * TestEnv is created once and reset before each test.
 */
#include "TestEnv.h"

#include "CMMotionManager.h"
#include "VQAvatarBrowser.h"
#include "VQJson.h"
#include "VQParabolaTool.h"
#include "VQThreePaxPriceLabel.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPainter>

using vqtest::TestEnv;

namespace {
// Counts delegate calls so the parabola test can require exactly one.
class Finisher : public QObject, public VQParabolaToolDelegate
{
public:
    int finished = 0;
    void animationDidFinish() override { ++finished; }
};
} // namespace

class TestSmallViews : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
    void init() { env->reset(); }

    // The empty list gives an empty but non-null string. Each item is preceded by one space, so
    // two items give " A B", and true prints as 1.
    void stringWithArray()
    {
        QCOMPARE(VQJson::stringWithArray({}), QString());
        QVERIFY(!VQJson::stringWithArray({}).isNull());
        QCOMPARE(VQJson::stringWithArray({QStringLiteral("A"), QStringLiteral("B")}), QStringLiteral(" A B"));
        QCOMPARE(VQJson::stringWithArray({QStringLiteral("红色"), 2, true}), QStringLiteral(" 红色 2 1"));
    }

    // A null out means jsonStringWithObject must return a null QString. Top-level numbers and null
    // give no text, arrays drop numbers but keep nested arrays, and objects keep only text values
    // under escaped keys.
    void jsonBuilders_data()
    {
        QTest::addColumn<QJsonValue>("in");
        QTest::addColumn<QString>("out"); // null: no text
        QTest::newRow("number gives nothing") << QJsonValue(3) << QString();
        QTest::newRow("null gives nothing") << QJsonValue(QJsonValue::Null) << QString();
        QTest::newRow("text quoted") << QJsonValue(QStringLiteral("机场")) << QStringLiteral("\"机场\"");
        // Quote, backslash and newline each come back as a backslash escape.
        QTest::newRow("text escaped") << QJsonValue(QStringLiteral("a\"b\\c\nd")) << QString::fromUtf8("\"a\\\"b\\\\c\\nd\"");
        QTest::newRow("array skips numbers") << QJsonValue(QJsonArray{QStringLiteral("x"), 1, QJsonArray{}})
                                             << QString::fromUtf8("[\"x\",[]]");
        // The key k" is escaped, and the number under n is dropped.
        QTest::newRow("dictionary") << QJsonValue(QJsonObject{{QStringLiteral("k\""), QStringLiteral("v")}, {QStringLiteral("n"), 1}})
                                    << QString::fromUtf8("{\"k\\\"\":\"v\"}");
    }
    void jsonBuilders()
    {
        QFETCH(QJsonValue, in);
        QFETCH(QString, out);
        const QString got = VQJson::jsonStringWithObject(in);
        // Checked separately from the text because QString equality treats a null string and an
        // empty one as equal.
        QCOMPARE(got.isNull(), out.isNull());
        QCOMPARE(got, out);
        if (!got.isNull()) { // always valid JSON
            QJsonParseError err{};
            // Wrapping the output in brackets gives QJsonDocument a top-level array, so a bare
            // quoted string is validated too.
            QJsonDocument::fromJson(QStringLiteral("[%1]").arg(got).toUtf8(), &err);
            QCOMPARE(err.error, QJsonParseError::NoError);
        }
    }

    // Codes 0, 1 and 2 put the text at the top, middle and bottom; any other value, such as 7,
    // falls back to the middle.
    void priceLabelPlacesTextByAlignment_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("where");
        QTest::newRow("top") << 0 << QStringLiteral("top");
        QTest::newRow("middle") << 1 << QStringLiteral("middle");
        QTest::newRow("bottom") << 2 << QStringLiteral("bottom");
        QTest::newRow("other is middle") << 7 << QStringLiteral("middle");
    }
    void priceLabelPlacesTextByAlignment()
    {
        QFETCH(int, alignment);
        QFETCH(QString, where);
        VQThreePaxPriceLabel label;
        // A new label starts in the middle.
        QCOMPARE(label.verticalAlignment(), 1);
        label.setText(QStringLiteral("¥12,000/座位"));
        label.setVerticalAlignment(alignment);
        const QRect bounds(0, 0, 200, 100);
        const QRect r = label.textRectForBounds(bounds, 1);
        // For the middle, the gaps above and below must match within a pixel. For example, text 20
        // high inside the 100-high bounds sits at top 40 and bottom 59, which leaves 40 on each
        // side against bounds.bottom() of 99.
        if (where == QLatin1String("top"))
            QCOMPARE(r.top(), 0);
        else if (where == QLatin1String("bottom"))
            QCOMPARE(r.bottom(), bounds.bottom());
        else
            QVERIFY(qAbs((r.top() - bounds.top()) - (bounds.bottom() - r.bottom())) <= 1);
    }

    // A label that keeps a picture of its text shows what it would draw itself, and draws
    // again when its text, size, wrapping, colour or placement change; so does one whose
    // parent draws that picture for it.
    void cachedPriceLabelShowsWhatItWouldDraw()
    {
        // Draws the pictures of its labels, as a row of table cells does.
        class Host final : public QWidget
        {
        public:
            using QWidget::QWidget;

        protected:
            // Paints each visible direct child label's cached picture at that label's position.
            void paintEvent(QPaintEvent *) override
            {
                QPainter p(this);
                for (auto *label : findChildren<VQThreePaxPriceLabel *>(Qt::FindDirectChildrenOnly)) {
                    if (!label->isHidden())
                        p.drawPixmap(label->pos(), label->cachedPicture());
                }
            }
        };
        QWidget page;
        page.setFixedSize(300, 60);
        // A white page matches the white background given to the caching labels, so their pictures
        // can be compared pixel for pixel with the plain label's drawing.
        page.setAutoFillBackground(true);
        page.setPalette(QPalette(Qt::white));
        auto *drawn = new VQThreePaxPriceLabel(&page);
        auto *cached = new VQThreePaxPriceLabel(&page);
        cached->setCachedBackground(Qt::white);
        auto *host = new Host(&page);
        host->setGeometry(page.rect());
        // Lives in host, which covers the whole page from its origin, so the same geometry puts it
        // where the other two labels are.
        auto *byParent = new VQThreePaxPriceLabel(host);
        byParent->setCachedBackground(Qt::white);
        byParent->setDrawnByParent(true);
        const QString longText = QStringLiteral("发动机按制造商计划完成大修，所有适航文件齐全，可随时交付并安排试飞与验机。");
        // All three labels get one geometry, then the page is grabbed with only one of them shown.
        // Both caching kinds must give exactly the same image as the plain label.
        const auto same = [&] {
            drawn->setGeometry(4, 1, 137, 42);
            cached->setGeometry(drawn->geometry());
            byParent->setGeometry(drawn->geometry());
            const auto only = [&](QWidget *shown) {
                for (QWidget *w : {static_cast<QWidget *>(drawn), static_cast<QWidget *>(cached), static_cast<QWidget *>(byParent)})
                    w->setVisible(w == shown);
                return page.grab().toImage();
            };
            const QImage a = only(drawn);
            return only(cached) == a && only(byParent) == a;
        };
        // Generic, so each change can take either QLabel or VQThreePaxPriceLabel as its parameter
        // type.
        const auto both = [&](auto change) {
            change(drawn);
            change(cached);
            change(byParent);
        };
        both([&](QLabel *l) { l->setWordWrap(true); l->setAlignment(Qt::AlignCenter); l->setText(longText); });
        QVERIFY(same());
        const QImage first = cached->grab().toImage();
        both([](QLabel *l) { l->setText(QStringLiteral("无")); });
        QVERIFY(same());
        // Guards against same() passing on pictures that never changed with the new text.
        QVERIFY(cached->grab().toImage() != first);
        // Wrapped and centred across: at the top, at the foot, a short text, one kept whole.
        for (int where : {0, 2}) {
            // Top and bottom placement, each first with the long text and then with a short one.
            both([&](VQThreePaxPriceLabel *l) { l->setVerticalAlignment(where); l->setText(longText); });
            QVERIFY(same());
            both([](QLabel *l) { l->setText(QStringLiteral("最大航程(千米)")); });
            QVERIFY(same());
        }
        // Back to the middle, with keepsBracketsWhole set on all three labels.
        both([](VQThreePaxPriceLabel *l) { l->setVerticalAlignment(1); l->setKeepsBracketsWhole(true); l->setText(QStringLiteral("客舱长度/宽度/高度(米)")); });
        QVERIFY(same());
        // A stylesheet colour must reach the cached picture as well.
        both([&](QLabel *l) { l->setText(longText); l->setStyleSheet(QStringLiteral("color:rgb(120,47,151);")); });
        QVERIFY(same());
        both([](QLabel *l) { l->setWordWrap(false); l->setAlignment(Qt::AlignLeft); });
        QVERIFY(same());
        both([](QLabel *l) {
            QFont f = l->font();
            f.setPixelSize(16);
            l->setFont(f);
        });
        QVERIFY(same());
    }

    void avatarBrowserZoomsAndReturns()
    {
        // A 60×60 red label is the image handed to the browser.
        auto *image = new QLabel(env->root());
        image->setGeometry(20, 30, 60, 60);
        QPixmap pm(60, 60);
        pm.fill(Qt::red);
        image->setPixmap(pm);
        VQAvatarBrowser::showImage(image);
        auto *browser = env->window()->findChild<QWidget *>(QStringLiteral("avatarBrowser"));
        QVERIFY(browser);
        // After 400 ms the copy must have grown to 375×375.
        env->advance(400);
        auto *copy = browser->findChild<QLabel *>(QStringLiteral("avatarBrowserImage"));
        QCOMPARE(copy->width(), 375);
        QCOMPARE(copy->height(), 375);
        VQAvatarBrowser::hideImage();
        env->advance(400);
        // The browser is gone only after posted deferred deletions run, so they are delivered
        // before the lookup.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!env->window()->findChild<QWidget *>(QStringLiteral("avatarBrowser")));
        // The last frame must be back at the source label's 60×60.
        QCOMPARE(VQAvatarBrowser::lastFrame().size(), QSize(60, 60));
    }

    void parabolaEndsSmallAtItsTargetAndTellsTheDelegate()
    {
        Finisher finisher;
        auto *ball = new QWidget(env->root());
        ball->setGeometry(100, 400, 40, 40);
        VQParabolaTool::sharedTool()->setDelegate(&finisher);
        // The final width of 4 is the ball's 40 scaled by the last argument, 0.1.
        VQParabolaTool::sharedTool()->throwObject(ball, QPointF(120, 420), QPointF(300, 20), 0.1);
        // While the throw runs, showingView reports the ball; once it ends, it reports nothing.
        QCOMPARE(VQParabolaTool::sharedTool()->showingView(), ball);
        env->advance(1000);
        QCOMPARE(finisher.finished, 1);
        QVERIFY(!VQParabolaTool::sharedTool()->showingView());
        QCOMPARE(ball->width(), 4);
        QVERIFY((ball->geometry().center() - QPoint(325, 45)).manhattanLength() <= 2);
    }

    void paymentOrderFields()
    {
        // Brace-initialised in member order, so the fourth value lands in orderId.
        CMMotionManager order{1.5f, QStringLiteral("体验"), QStringLiteral("说明"), QStringLiteral("42")};
        QCOMPARE(order.orderId, QStringLiteral("42"));
    }

private:
    std::unique_ptr<TestEnv> env;
};

QTEST_MAIN(TestSmallViews)
#include "tst_smallviews.moc"
