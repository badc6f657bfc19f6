// What a list's cells keep for the whole process (pictures, fonts, the never-shown widgets that
// hold a style sheet's look) goes with the application object: nothing of it outlives
// QApplication, and an application made after it draws the same cells the same way.
#include "ApplicationCache.h"
#include "VQAdjustablePlaneCell.h"
#include "VQCommodityCell.h"
#include "VQExperienceViewController.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

int g_argc = 1;
char g_name[] = "tst_applifetime";
char *g_argv[] = {g_name, nullptr};

// What is still there when the application's last post routine runs: registered before any
// cache registers its own, it runs after all of them (they run in reverse order).
QStringList g_widgetsLeft;
int g_cachesLeft = -1;
void lookAtTheEnd()
{
    for (const QWidget *w : QApplication::allWidgets())
        g_widgetsLeft << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    g_cachesLeft = platform::liveApplicationCaches();
}

// A product with a tag and no picture, a leg with both prices and its two buttons, the
// experience rows in their three states and the list's footer: every kept picture, font and look.
QList<QImage> drawCells()
{
    QList<QImage> drawn;
    VQCommodityCell product;
    product.mdic = {{QStringLiteral("name"), QStringLiteral("三亚半日帆船出海体验")},
                    {QStringLiteral("basicPrice"), QStringLiteral("1,280")},
                    {QStringLiteral("basicPriceUnitSign"), QStringLiteral("¥")},
                    {QStringLiteral("isHot"), 1}};
    product.initCell();
    drawn << product.grab().toImage();

    VQAdjustablePlaneCell leg;
    leg.mdic = {{QStringLiteral("takeOffCity"), QStringLiteral("北京")},
                {QStringLiteral("destCity"), QStringLiteral("三亚")},
                {QStringLiteral("stdTime"), QStringLiteral("09:30")},
                {QStringLiteral("staTime"), QStringLiteral("13:20")},
                {QStringLiteral("threeClusterDesc"), QStringLiteral("空机调机回程，可售整机或散座。")},
                {QStringLiteral("charterPrice"), QStringLiteral("180,000")},
                {QStringLiteral("basicPrice"), QStringLiteral("15,000")},
                {QStringLiteral("basicPriceUnitCode"), QStringLiteral("¥")},
                {QStringLiteral("soldSeatCount"), 0},
                {QStringLiteral("totalSeatCount"), 12},
                {QStringLiteral("imgList"), QJsonArray{}}};
    leg.initCell();
    drawn << leg.grab().toImage();

    for (const int started : {0, 1, 2}) {
        VQVQExperienceBaseCell row;
        row.dataDic = {{QStringLiteral("name"), QStringLiteral("万人体验")},
                       {QStringLiteral("progress"), 0.4},
                       {QStringLiteral("isStart"), started},
                       {QStringLiteral("crowdfundingStartDate"), QStringLiteral("2026-12-20 10:00:00")}};
        row.initCell();
        drawn << row.grab().toImage();
    }
    VQJumpView footer;
    drawn << footer.grab().toImage();
    return drawn;
}

} // namespace

class TestAppLifetime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellCachesGoWithTheApplication()
    {
        QList<QImage> first;
        {
            QApplication app(g_argc, g_argv);
            qAddPostRoutine(lookAtTheEnd);
            first = drawCells();
            QVERIFY(platform::liveApplicationCaches() > 0);
        }
        // Released as the application went, while it was still there to release them into.
        QCOMPARE(g_widgetsLeft, QStringList());
        QCOMPARE(g_cachesLeft, 0);

        QApplication app(g_argc, g_argv);
        const QList<QImage> second = drawCells();
        QCOMPARE(second.size(), first.size());
        for (qsizetype i = 0; i < first.size(); ++i)
            QVERIFY2(second.at(i) == first.at(i), qPrintable(QStringLiteral("cell %1 draws differently").arg(i)));
    }
};

QTEST_APPLESS_MAIN(TestAppLifetime)
#include "tst_applifetime.moc"
