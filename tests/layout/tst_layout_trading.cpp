// Aircraft for sale: the models, the aircraft of a model, the picture viewer and the comparison.
// Laid out at the phone's size with empty and with full data (LayoutFixture.h).
#include "LayoutFixture.h"

#include "DemoCatalog.h"
#include "PlaneContrastList.h"
#include "VQNavigationController.h"
#include "VQPlaneContrastFormController.h"
#include "VQPlaneContrastListController.h"
#include "VQPlaneContrastViewController.h"
#include "VQPlaneModelController.h"
#include "VQPlaneTradingViewController.h"
#include "VQViewLargerController.h"

#include <QJsonArray>
#include <QTest>

using namespace vqtest;

namespace {

// The first four demo aircraft as the comparison holds them, their pictures served by pages
// (two or three each, so the carousels show); none for the empty case.
QJsonArray comparedAircraft(LayoutWorld &w, Data data)
{
    QJsonArray list;
    if (data == Data::Empty)
        return list;
    w.pages->serve(QStringLiteral("/wide.png"), widePicture());
    const QJsonArray deals = vqdemo::aircraftDeals();
    for (int i = 0; i < 4 && i < deals.size(); ++i) {
        QJsonObject deal = deals.at(i).toObject();
        QJsonArray pictures;
        for (int p = 0; p < 2 + i % 2; ++p)
            pictures.append(w.pages->url(QStringLiteral("/wide.png")));
        deal.insert(QStringLiteral("imgList"), pictures);
        list.append(PlaneContrast::entryFor(deal));
    }
    return list;
}

// The aircraft for sale of one model, as the models screen opens them.
MakeScreen aircraftOfModel(int modelId)
{
    return [modelId](LayoutWorld &, Data) -> platform::ViewController * {
        auto *screen = new VQPlaneTradingViewController;
        screen->setTitle(QStringLiteral("可售飞机"));
        screen->jixing = modelId;
        return screen;
    };
}

} // namespace

class TestLayoutTrading final : public LayoutTest
{
    Q_OBJECT

protected:
    QList<ScreenRow> screenRows() const override
    {
        return {
            {QStringLiteral("planeModels"), plain<VQPlaneModelController>(QStringLiteral("可售飞机")),
             {{QStringLiteral("aircraftdeal/query_aircraftdealmodel_list"), {}}}},
            {QStringLiteral("planeTrading"), aircraftOfModel(401),
             {{QStringLiteral("aircraftdeal/query_aircraftdealproduct_list"), {{QStringLiteral("modelId"), 401}}}}},
            // A model whose aircraft leave fields null.
            {QStringLiteral("planeTradingNulls"), aircraftOfModel(403),
             {{QStringLiteral("aircraftdeal/query_aircraftdealproduct_list"), {{QStringLiteral("modelId"), 403}}}}},
            {QStringLiteral("planeViewer"),
             [](LayoutWorld &w, Data data) -> platform::ViewController * {
                 auto *viewer = new VQViewLargerController;
                 if (data == Data::Full) {
                     w.pages->serve(QStringLiteral("/wide.png"), widePicture());
                     for (int i = 0; i < 3; ++i)
                         viewer->array.append(w.pages->url(QStringLiteral("/wide.png")));
                 }
                 return new VQTESHUNavigationController(viewer);
             },
             {},
             Placement::WindowRoot},
            {QStringLiteral("contrastList"),
             [](LayoutWorld &w, Data data) -> platform::ViewController * {
                 PlaneContrast::store(comparedAircraft(w, data));
                 auto *screen = new VQPlaneContrastListController;
                 screen->setTitle(QStringLiteral("飞机对比"));
                 return screen;
             },
             {}},
            {QStringLiteral("contrastTable"),
             [](LayoutWorld &w, Data data) -> platform::ViewController * {
                 auto *screen = new VQPlaneContrastFormController;
                 screen->setTitle(QStringLiteral("飞机对比"));
                 screen->arrayM = comparedAircraft(w, data);
                 return screen;
             },
             {}},
            {QStringLiteral("contrastPrototype"), plain<VQPlaneContrastViewController>(QStringLiteral("飞机对比")), {}},
        };
    }
};

QTEST_MAIN(TestLayoutTrading)
#include "tst_layout_trading.moc"
