// The home page, the launch screens and the activities.
// Laid out at the phone's size with empty and with full data (LayoutFixture.h).
#include "LayoutFixture.h"

#include "VQFoundListViewController.h"
#include "VQHomePageViewController.h"
#include "VQQiDongYeViewController.h"
#include "VQRegisterDelegateViewController.h"

#include <QTest>

using namespace vqtest;

// Adds no test slots of its own; it only supplies the home-area rows through screenRows.
class TestLayoutHome final : public LayoutTest
{
    Q_OBJECT

protected:
    // Each row pairs a name with a factory that builds the screen for the given Data, then lists
    // service paths with their parameter objects, and may add a placement and a setup step that
    // takes the world and the Data.
    QList<ScreenRow> screenRows() const override
    {
        // The home row names five paths, all with empty parameters, and sits as the stack root;
        // the launch page replaces the window root instead and names no path.
        return {
            {QStringLiteral("home"), plain<VQHomePageViewController>(),
             {{QStringLiteral("common/query_homeinfo"), {}},
              {QStringLiteral("common/query_bizdatacurversion"), {}},
              {QStringLiteral("common/query_activityinfo"), {}},
              {QStringLiteral("ferry/query_ferryproduct_list"), {}},
              {QStringLiteral("common/query_homeicon_list"), {}}},
             Placement::StackRoot},
            {QStringLiteral("launchPage"), plain<VQQiDongYeViewController>(), {}, Placement::WindowRoot},
            {QStringLiteral("activityList"), plain<VQFoundListViewController>(QStringLiteral("活动")),
             {{QStringLiteral("common/query_activityinfo"), {}}}},
            {QStringLiteral("activityPage"),
             [](LayoutWorld &w, Data data) {
                 auto *screen = new VQRegisterDelegateViewController;
                 screen->setTitle(QStringLiteral("夏日海岛"));
                 screen->type = VQRegisterDelegateViewController::WebPage;
                 // Full data points the web page at /activity and empty data at /blank; this row's
                 // setup step serves both paths, so neither URL goes unanswered.
                 screen->urlString = w.pages->url(data == Data::Full ? QStringLiteral("/activity") : QStringLiteral("/blank"));
                 return screen;
             },
             {},
             Placement::Pushed,
             [](LayoutWorld &w, Data) {
                 w.pages->serve(QStringLiteral("/blank"), "<html><body></body></html>", "text/html");
                 w.pages->serve(QStringLiteral("/wide.png"), widePicture());
                 // The activity page shows the wide picture twice, once at its own size and once
                 // with width 700, next to a heading and a paragraph of text.
                 w.pages->serve(QStringLiteral("/activity"),
                                QStringLiteral("<html><body><h1>夏日海岛 公务机之旅</h1><img src=\"/wide.png\">"
                                               "<p>七月起，三亚、西沙航线特价包机，会员专享九折。</p>"
                                               "<img src=\"/wide.png\" width=\"700\"></body></html>")
                                    .toUtf8(),
                                "text/html");
             }},
        };
    }
};

QTEST_MAIN(TestLayoutHome)
#include "tst_layout_home.moc"
