// Mall quantities, the compiled-in region list, and the wheel picker over it.
#include "MallProductRecord.h"
#include "VQRegionTable.h"
#include "VQSelectCityView.h"

#include <QJsonArray>
#include <QPointer>
#include <QTest>

using namespace MallProductRecord;

// Collects what the picker hands its delegate, reordered to province, city, town so it can be
// compared with the wheels from left to right; the delegate call itself takes the city first.
class Recorder final : public QObject, public VQSelectCityPickerDelegate
{
public:
    QStringList got;
    void didSelectedSelectCityWith(const QString &city, const QString &province, const QString &town) override
    {
        got = {province, city, town};
    }
};

class TestMallAmounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row types text into a quantity field with a given stock and expects the clamped
    // quantity: with stock 5, "99" gives 5, "-2", "0" and "abc" give 1, and "4件" reads its leading
    // 4; with stock 0 even "3" gives 0.
    void quantities_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("stock");
        QTest::addColumn<qint64>("quantity");
        QTest::newRow("within the stock") << QStringLiteral("3") << qint64(5) << qint64(3);
        QTest::newRow("past the stock") << QStringLiteral("99") << qint64(5) << qint64(5);
        QTest::newRow("negative") << QStringLiteral("-2") << qint64(5) << qint64(1);
        QTest::newRow("zero") << QStringLiteral("0") << qint64(5) << qint64(1);
        QTest::newRow("letters") << QStringLiteral("abc") << qint64(5) << qint64(1);
        QTest::newRow("leading digits") << QStringLiteral("4件") << qint64(5) << qint64(4);
        // Twenty-three digits overflow a qint64; the row expects the stock of 5000000000, so
        // overflowing text must count as large rather than wrap round or read as nothing.
        QTest::newRow("past 64 bits") << QStringLiteral("99999999999999999999999") << qint64(5000000000LL)
                                      << qint64(5000000000LL);
        QTest::newRow("no stock") << QStringLiteral("3") << qint64(0) << qint64(0);
    }
    void quantities()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, stock);
        QFETCH(qint64, quantity);
        // As the order forms read a field: text without digits is 0.
        QCOMPARE(clampQuantity(typedQuantity(typed).value_or(0), stock), quantity);
    }

    void stockReadsOnlyWholeNumbers()
    {
        // Each value goes in as the currentQty field of an otherwise empty record, the one field
        // stockOf is given.
        const auto stock = [](const QJsonValue &v) { return stockOf({{QStringLiteral("currentQty"), v}}); };
        QCOMPARE(stock(QJsonValue(7)), qint64(7));
        QCOMPARE(stock(QJsonValue(QStringLiteral("7"))), qint64(7));
        // Negative, array and boolean stocks all read as 0 while a string of digits reads as its
        // number; only null gives no stock at all.
        QCOMPARE(stock(QJsonValue(-3)), qint64(0));
        QCOMPARE(stock(QJsonValue(QJsonValue::Null)), std::nullopt); // the forms order nothing then
        QCOMPARE(stock(QJsonValue(QJsonArray{})), qint64(0));
        QCOMPARE(stock(QJsonValue(true)), qint64(0));
    }

    void regionListHasThreeFullLevels()
    {
        const VQRegionTable &t = VQSelectCityView::regionTable();
        // The province count and the lower bounds on the second and third levels catch a table
        // that loaded only in part.
        QCOMPARE(t.provinces().size(), 31);
        QVERIFY(t.level(2).size() > 300);
        QVERIFY(t.level(3).size() > 2800);
        // Walks one district up two parents: first its city, then the province, whose id must be
        // 110000.
        const VQRegionTable::Region *chaoyang = t.find(110105);
        QVERIFY(chaoyang);
        QCOMPARE(chaoyang->name, QStringLiteral("朝阳区"));
        QCOMPARE(t.find(chaoyang->parentId)->name, QStringLiteral("北京市"));
        QCOMPARE(t.find(t.find(chaoyang->parentId)->parentId)->id, qint64(110000));
    }

    void oddPropertyListsGiveWhatTheyHold()
    {
        // Names only, as older lists have them: ids are 0, nothing is lost.
        const QByteArray namesOnly = "<plist><dict><key>A省</key><array><dict><key>B市</key><array><string>C区</string>"
                                     "</array></dict></array></dict></plist>";
        // A list with names but no ids still yields its one third-level entry, under its name.
        const VQRegionTable t = VQRegionTable::parse(namesOnly);
        QCOMPARE(t.level(3).size(), 1);
        QCOMPARE(t.level(3).first()->name, QStringLiteral("C区"));
        // Text that is not XML, a plist with no top dict, and a dict whose value is a string
        // instead of an array all give an empty table, not a partial one.
        QVERIFY(VQRegionTable::parse("not xml").isEmpty());
        QVERIFY(VQRegionTable::parse("<plist><array/></plist>").isEmpty());
        QVERIFY(VQRegionTable::parse("<plist><dict><key>A</key><string>x</string></dict></plist>").isEmpty());
    }

    void wheelsFollowAndClamp()
    {
        // The recorder lives on the stack and outlives the view; the view has no parent, so only
        // its own deletion frees it, and alive turns null when that happens.
        Recorder recorder;
        auto *view = new VQSelectCityView;
        QPointer<VQSelectCityView> alive(view);
        view->setDelegate(&recorder);
        view->initView();
        QVERIFY(view->rect().contains(view->pickerView->geometry())); // the wheels stay inside the view
        QCOMPARE(view->selectedNames(), (QStringList{QStringLiteral("北京市"), QStringLiteral("北京市"), QStringLiteral("东城区")}));
        // A province with many cities: the city wheel moves to its last one.
        const int sichuan = int(view->provinceArray.indexOf(QStringLiteral("四川省")));
        // Each pick is made twice over: selectRow moves the wheel, and didSelectRow runs the
        // view's own handling, which refills the wheels to its right.
        view->pickerView->selectRow(sichuan, 0);
        view->didSelectRow(sichuan, 0);
        // Sichuan's last city is chosen so that going back to a one-city province would leave the
        // city wheel past its end unless the view pulls it back.
        const int last = int(view->cityArray.size()) - 1;
        view->pickerView->selectRow(last, 1);
        view->didSelectRow(last, 1);
        // Back to a province with one city: the city position is held at its only row.
        view->pickerView->selectRow(0, 0);
        view->didSelectRow(0, 0);
        QCOMPARE(view->pickerView->numberOfRows(1), 1);
        QCOMPARE(view->pickerView->selectedRow(1), 0);
        QCOMPARE(view->selectedNames().at(1), QStringLiteral("北京市"));
        // Town row 5 of Beijing's districts; the delegate must then report that same townArray
        // entry.
        view->pickerView->selectRow(5, 2);
        view->didSelectRow(5, 2);
        // Completing hands the names to the delegate and schedules the view's deletion; sending
        // the posted DeferredDelete events runs it so alive can be checked.
        view->tapCompleteButton();
        QCOMPARE(recorder.got.at(0), QStringLiteral("北京市"));
        QCOMPARE(recorder.got.at(2), view->townArray.at(5));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
    }
};

QTEST_MAIN(TestMallAmounts)
#include "tst_mallamounts.moc"
