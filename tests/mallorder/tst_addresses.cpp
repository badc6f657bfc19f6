// Delivery addresses against the stand-in server: the list, the form's checks, the three region
// columns (which close on a district and fill the region), saving a new and a changed address,
// and replies meant for a column that was replaced.
#include "MallKit.h"

#include "KeyboardHands.h"
#include "ScreenReader.h"

#include "TextRow.h"
#include "VQNewAddressController.h"
#include "VQShippingAddressController.h"
#include "VQThreeTierCitiesView.h"
#include "zrPersonalInfomation.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <limits>

using namespace vqtest;

namespace {
QJsonObject provinces()
{
    // 四川省 is row 1 here, the row that chooseRegion taps.
    return regionPage({region(110000, QStringLiteral("北京市")), region(510000, QStringLiteral("四川省"))});
}
QJsonObject cities(const QString &name, qint64 id)
{
    // A single-row page, so the city column is ready at one row.
    return regionPage({region(id, name)});
}
QJsonObject districts()
{
    // 武侯区, id 510107, is row 1, the district that chooseRegion taps and that a saved address's
    // countyId must carry.
    return regionPage({region(510104, QStringLiteral("锦江区")), region(510107, QStringLiteral("武侯区"))});
}
} // namespace

class TestAddresses : public QObject, public ServerFixture
{
    Q_OBJECT

    VQShippingAddressController *openList()
    {
        // The title is set before the push, so the controller is already named when it reaches the
        // screen.
        auto *list = new VQShippingAddressController;
        list->setTitle(QStringLiteral("配送地址"));
        env->push(list);
        return list;
    }
    VQNewAddressController *openForm(const QJsonObject &address = {})
    {
        auto *form = new VQNewAddressController;
        // An empty address means a new one. The address is stored before the push, so the form
        // already holds it when it is shown.
        form->setTitle(address.isEmpty() ? QStringLiteral("新建配送地址") : QStringLiteral("编辑配送地址"));
        form->address = address;
        env->push(form);
        return form;
    }
    static bool ready(VQThreeTierCitiesView *c, int rows)
    {
        // The check tolerates null because the column pointers are null whenever the columns are
        // closed. A column counts as ready only once its table is visible with the expected number
        // of rows.
        return c && c->tableView->isVisible() && c->tableView->numberOfRows(0) == rows;
    }
    // What a region row shows: its name, and whether a mark says another column follows.
    static QPair<QString, bool> shown(VQThreeTierCitiesView *c, int row)
    {
        // If the cell is not a TextRow, "(no cell)" is returned, so the QCOMPARE fails with a
        // readable value instead of dereferencing null.
        auto *cell = qobject_cast<platform::TextRow *>(c->tableView->cellForRow({0, row}));
        return cell ? qMakePair(cell->text(), cell->showsDisclosure()) : qMakePair(QStringLiteral("(no cell)"), false);
    }
    // Chooses 四川省 / 成都市 / 武侯区 in the columns.
    void chooseRegion(VQNewAddressController *form)
    {
        // Each column fills from a server reply, so every tap waits for that column's rows. The
        // caller must have queued three kRegions replies in order: provinces, cities, districts.
        tap(form->cityButton);
        QTRY_VERIFY_WITH_TIMEOUT(ready(form->pnpv1, 2), 3000);
        QCOMPARE(shown(form->pnpv1, 1), qMakePair(QStringLiteral("四川省"), true));
        tap(form->pnpv1->tableView->rowWidget({0, 1}));
        QTRY_VERIFY_WITH_TIMEOUT(ready(form->pnpv2, 1), 3000);
        QCOMPARE(shown(form->pnpv2, 0), qMakePair(QStringLiteral("成都市"), true));
        tap(form->pnpv2->tableView->rowWidget({0, 0}));
        QTRY_VERIFY_WITH_TIMEOUT(ready(form->pnpv3, 2), 3000);
        QCOMPARE(shown(form->pnpv3, 1), qMakePair(QStringLiteral("武侯区"), false)); // the last column
        tap(form->pnpv3->tableView->rowWidget({0, 1}));
    }

private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        // Every test starts from a reset fixture and a logged-in session.
        resetFixture();
        logIn();
    }

    void listShowsTheMembersAddresses()
    {
        // The trailing 5 is not an address object. Two rows are expected, so it is skipped.
        server->replyOk(kAddresses, QJsonArray{address(8, true), address(9, false, QStringLiteral("世纪大道100号")), 5});
        auto *list = openList();
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 2, 3000);
        auto *first = qobject_cast<VQShippingAddressCell *>(list->tableView->cellForRow({0, 0}));
        // Name and phone are separated by two spaces. The address line joins province, city,
        // county and street with single spaces.
        QCOMPARE(first->contactLabel->text(), QStringLiteral("王先生  13800138000"));
        QCOMPARE(first->addressLabel->text(), QStringLiteral("北京市 北京市 朝阳区 建国路88号"));
        QVERIFY(first->defaultLabel->isVisible());
        QVERIFY(!qobject_cast<VQShippingAddressCell *>(list->tableView->cellForRow({0, 1}))->defaultLabel->isVisible());
        QVERIFY(!list->emptyLabel->isVisible());

        // Null or wrong-typed lists are empty lists.
        for (const QJsonValue &odd : {QJsonValue(QJsonValue::Null), QJsonValue(QStringLiteral("x"))}) {
            server->replyOk(kAddresses, odd);
            list->loadAddresses();
            QTRY_VERIFY_WITH_TIMEOUT(list->emptyLabel->isVisible(), 3000);
            QCOMPARE(list->tableView->numberOfRows(0), 0);
        }
    }

    // From the keyboard the focus stays where the list starts as it loads: opened, it is on its
    // 返回 once the addresses come (not on the window, nor moved to a row); the form for one
    // starts on its first field; back from editing one, the focus is on that address's 编辑
    // again, whose row was built anew.
    void theKeyboardStaysInTheListAsItLoads()
    {
        // A real button on the root window opens the list, so the test can reach it with Tab and
        // Return, the way a keyboard user does.
        auto *opener = new QPushButton(QStringLiteral("配送地址"), env->root());
        opener->setGeometry(20, 100, 200, 40);
        opener->show();
        connect(opener, &QPushButton::clicked, this, [this] { openList(); });
        tabTo(opener);
        server->replyOk(kAddresses, QJsonArray{address(8, true), address(9, false, QStringLiteral("世纪大道100号"))});
        QTest::keyClick(opener, Qt::Key_Return);
        auto *list = qobject_cast<VQShippingAddressController *>(top(*env));
        QVERIFY(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 2, 3000);
        // The focus is read only after advancing env by 1000 and after both rows are in, so the
        // check covers the list once it has loaded.
        env->advance(1000);
        QCOMPARE(QApplication::focusWidget(), list->leftButton);

        QWidget *edit = qobject_cast<VQShippingAddressCell *>(list->tableView->cellForRow({0, 1}))->editButton;
        tabTo(edit);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQNewAddressController *>(top(*env)), 3000);
        auto *form = qobject_cast<VQNewAddressController *>(top(*env));
        env->advance(1000); // the form has come in
        QCOMPARE(QApplication::focusWidget(), form->contactsTextField);
        // Both replies are queued before saving: first the save, then the list reload that shows
        // the changed street.
        server->replyOk(kSaveAddress, QJsonArray{address(8, true), address(9, false, QStringLiteral("光华路1号"))});
        server->replyOk(kAddresses, QJsonArray{address(8, true), address(9, false, QStringLiteral("光华路1号"))});
        tabTo(form->saveButton);
        QTest::keyClick(form->saveButton, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), list, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!env->overlayVisible(), 3000);
        env->advance(1000);

        // The row is fetched again because it was rebuilt from the reloaded list. The focus must
        // be on the new row's 编辑, not lost with the old one.
        auto *cell = qobject_cast<VQShippingAddressCell *>(list->tableView->cellForRow({0, 1}));
        QCOMPARE(cell->addressLabel->text(), QStringLiteral("北京市 北京市 朝阳区 光华路1号"));
        QCOMPARE(QApplication::focusWidget(), cell->editButton);
    }

    void formChecks_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("region");
        QTest::addColumn<QString>("street");
        QTest::addColumn<QString>("tip");
        const QString ok = QStringLiteral("13800138000");
        const QString street = QStringLiteral("人民南路四段1号");
        // Each row expects the tip of the first check it fails. Both fields missing give one
        // combined tip rather than two.
        QTest::newRow("both missing") << QString() << QString() << true << street << "请填写联系人、联系手机";
        QTest::newRow("phone missing") << "李女士" << QString() << true << street << "请填写联系手机";
        // 17 copies of U+674E is one past the 16-character limit. 16 copies pass, as the last row
        // shows.
        QTest::newRow("17 characters") << QString(17, QChar(0x674e)) << ok << true << street << "联系人不能超过16个字";
        QTest::newRow("bad phone") << "李女士" << "12345" << true << street << "请填写正确的联系手机";
        QTest::newRow("no region") << "李女士" << ok << false << street << "请选择地区";
        // A street of spaces only counts as missing.
        QTest::newRow("no street") << "李女士" << ok << true << "  " << "请填写详细地址";
        // A landline with a hyphen passes the phone check. With no tip expected, the save request
        // must be sent.
        QTest::newRow("landline, 16 characters") << QString(16, QChar(0x674e)) << "028-85551234" << true << street
                                                  << QString();
    }
    void formChecks()
    {
        QFETCH(QString, contact);
        QFETCH(QString, phone);
        QFETCH(bool, region);
        QFETCH(QString, street);
        QFETCH(QString, tip);
        // A standing provinces reply sits behind the three one-shot replies that a filled region
        // uses.
        server->reply(kRegions, provinces());
        auto *form = openForm();
        if (region) {
            server->replyOnce(kRegions, provinces());
            server->replyOnce(kRegions, cities(QStringLiteral("成都市"), 510100));
            server->replyOnce(kRegions, districts());
            chooseRegion(form);
            QTRY_COMPARE_WITH_TIMEOUT(form->cityLabel->text(), QStringLiteral("四川省 成都市 武侯区"), 3000);
            env->advance(1500);
        }
        typeInto(form->contactsTextField, contact);
        typeInto(form->contactPhoneTextField, phone);
        typeInto(form->addressInDetailTextField, street);
        // The save reply is queued in every case, so a form that passes its checks has something
        // to receive.
        server->replyOk(kSaveAddress, QJsonArray{});
        tap(form->saveButton);
        if (tip.isEmpty()) {
            QVERIFY(server->waitForRequests(kSaveAddress, 1));
        } else {
            QCOMPARE(env->tipText(), tip);
            // The short wait gives a wrongly sent request time to arrive before the count of 0 is
            // taken.
            QTest::qWait(50);
            QCOMPARE(server->count(kSaveAddress), 0);
        }
    }

    void newAddressThroughTheColumns()
    {
        server->replyOk(kAddresses, QJsonArray{});
        auto *list = openList();
        QTRY_VERIFY_WITH_TIMEOUT(list->emptyLabel->isVisible(), 3000);
        // An empty list still has its footer view.
        QVERIFY(list->tableView->footerView(0));
        tap(list->addButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQNewAddressController *>(top(*env)), 3000);
        auto *form = qobject_cast<VQNewAddressController *>(top(*env));
        QCOMPARE(form->title(), QStringLiteral("新建配送地址"));

        server->replyOnce(kRegions, provinces());
        server->replyOnce(kRegions, cities(QStringLiteral("成都市"), 510100));
        server->replyOnce(kRegions, districts());
        chooseRegion(form);
        // Exactly three region requests, one per column. The first asks for level 1 with no
        // parentId and a page size of 50. The next two send the chosen parent's id as text:
        // "510000", then "510100" for level 3.
        const auto asked = server->requests(kRegions);
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.at(0).json.value(QStringLiteral("levelFlag")).toInt(), 1);
        QVERIFY(!asked.at(0).json.contains(QStringLiteral("parentId")));
        QCOMPARE(asked.at(0).json.value(QStringLiteral("pageSize")).toInt(), 50);
        QCOMPARE(asked.at(1).json.value(QStringLiteral("parentId")).toString(), QStringLiteral("510000"));
        QCOMPARE(asked.at(2).json.value(QStringLiteral("levelFlag")).toInt(), 3);
        QCOMPARE(asked.at(2).json.value(QStringLiteral("parentId")).toString(), QStringLiteral("510100"));
        // The district closes the columns and fills the region.
        QTRY_VERIFY_WITH_TIMEOUT(!form->pnpv1 && !form->pnpv2 && !form->pnpv3, 3000);
        QCOMPARE(form->cityLabel->text(), QStringLiteral("四川省 成都市 武侯区"));

        typeInto(form->contactsTextField, QStringLiteral("李女士"));
        typeInto(form->contactPhoneTextField, QStringLiteral("13700001111"));
        typeInto(form->addressInDetailTextField, QStringLiteral("人民南路四段1号"));
        tap(form->isDefaultSwitch);
        // The saved address is id 12, set as the default, and is used both as the save reply and
        // as the reloaded list.
        const QJsonObject saved = address(12, true);
        server->replyOk(kSaveAddress, QJsonArray{saved});
        server->replyOk(kAddresses, QJsonArray{saved});
        env->advance(1500);
        tap(form->saveButton);
        QVERIFY(server->waitForRequests(kSaveAddress, 1));
        const QJsonObject sent = server->last(kSaveAddress).json;
        // type 1 marks a new address and carries no id. The region ids are sent as integers taken
        // from the chosen rows.
        QCOMPARE(sent.value(QStringLiteral("type")).toInt(), 1);
        QVERIFY(!sent.contains(QStringLiteral("id")));
        QCOMPARE(sent.value(QStringLiteral("provinceId")).toInteger(), 510000);
        QCOMPARE(sent.value(QStringLiteral("cityId")).toInteger(), 510100);
        QCOMPARE(sent.value(QStringLiteral("countyId")).toInteger(), 510107);
        QCOMPARE(sent.value(QStringLiteral("contactName")).toString(), QStringLiteral("李女士"));
        QCOMPARE(sent.value(QStringLiteral("detailAddress")).toString(), QStringLiteral("人民南路四段1号"));
        QCOMPARE(sent.value(QStringLiteral("isDefault")).toBool(), true);
        // Back on the list, which reads the addresses again.
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), list, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 1, 3000);
    }

    void editingSendsTheChange()
    {
        server->replyOk(kAddresses, QJsonArray{address(8, true)});
        auto *list = openList();
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 1, 3000);
        tap(qobject_cast<VQShippingAddressCell *>(list->tableView->cellForRow({0, 0}))->editButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQNewAddressController *>(top(*env)), 3000);
        auto *form = qobject_cast<VQNewAddressController *>(top(*env));
        QCOMPARE(form->title(), QStringLiteral("编辑配送地址"));
        QCOMPARE(form->contactsTextField->text(), QStringLiteral("王先生"));
        QCOMPARE(form->cityLabel->text(), QStringLiteral("北京市 北京市 朝阳区"));
        QVERIFY(form->isDefaultSwitch->isChecked());
        typeInto(form->addressInDetailTextField, QStringLiteral("光华路1号"));
        server->replyOk(kSaveAddress, QJsonArray{address(8, true, QStringLiteral("光华路1号"))});
        tap(form->saveButton);
        QVERIFY(server->waitForRequests(kSaveAddress, 1));
        const QJsonObject sent = server->last(kSaveAddress).json;
        // type 2 marks an edit and carries the address's id. countyId comes from the loaded
        // address, since the region was left unchanged.
        QCOMPARE(sent.value(QStringLiteral("type")).toInt(), 2);
        QCOMPARE(sent.value(QStringLiteral("id")).toInt(), 8);
        QCOMPARE(sent.value(QStringLiteral("countyId")).toInteger(), 110105);
        QCOMPARE(sent.value(QStringLiteral("detailAddress")).toString(), QStringLiteral("光华路1号"));
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), list, 3000);

        // A refused save is told and keeps the form.
        tap(qobject_cast<VQShippingAddressCell *>(list->tableView->cellForRow({0, 0}))->editButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQNewAddressController *>(top(*env)), 3000);
        form = qobject_cast<VQNewAddressController *>(top(*env));
        // The server refuses with code 400. Its message must appear as the tip, and the form must
        // stay on top.
        server->replyError(kSaveAddress, 400, QStringLiteral("地址不存在"));
        env->advance(1500);
        tap(form->saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("地址不存在"), 3000);
        QCOMPARE(top(*env), form);
    }

    // Editing an address sends its own id, all 64 bits of it: editing 2^32 + 1 never names
    // address 1.
    void editingKeepsTheWholeId_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::newRow("ordinary") << qint64(8);
        // Cut to 32 bits, 2^32 + 1 would become 1, and 2^32 would become 0.
        QTest::newRow("2^32 + 1") << qint64(4294967297);
        QTest::newRow("2^32") << qint64(4294967296);
        QTest::newRow("2^63 - 1") << std::numeric_limits<qint64>::max();
    }
    void editingKeepsTheWholeId()
    {
        QFETCH(qint64, id);
        // Address 1 is listed first, so a cut id would name a real, different row.
        server->replyOk(kAddresses, QJsonArray{address(1, false, QStringLiteral("世纪大道100号")), address(id, true)});
        auto *list = openList();
        QTRY_COMPARE_WITH_TIMEOUT(list->tableView->numberOfRows(0), 2, 3000);
        // Row 1 is the address under test. Its street, 建国路88号, confirms the form was filled from
        // that row.
        tap(qobject_cast<VQShippingAddressCell *>(list->tableView->cellForRow({0, 1}))->editButton);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<VQNewAddressController *>(top(*env)), 3000);
        auto *form = qobject_cast<VQNewAddressController *>(top(*env));
        QCOMPARE(form->addressInDetailTextField->text(), QStringLiteral("建国路88号"));
        typeInto(form->addressInDetailTextField, QStringLiteral("光华路1号"));
        server->replyOk(kSaveAddress, QJsonArray{});
        tap(form->saveButton);
        QVERIFY(server->waitForRequests(kSaveAddress, 1));
        const QJsonObject sent = server->last(kSaveAddress).json;
        QCOMPARE(sent.value(QStringLiteral("type")).toInt(), 2);
        // toInteger compares all 64 bits of the sent id.
        QCOMPARE(sent.value(QStringLiteral("id")).toInteger(), id);
        QCOMPARE(sent.value(QStringLiteral("detailAddress")).toString(), QStringLiteral("光华路1号"));
    }

    void aReplyForAReplacedColumnFillsNothing()
    {
        auto *form = openForm();
        server->replyOnce(kRegions, provinces());
        tap(form->cityButton);
        QTRY_VERIFY_WITH_TIMEOUT(ready(form->pnpv1, 2), 3000);
        // Hold keeps the region requests unanswered until released, so two city requests can be
        // outstanding at once.
        server->fail(kRegions, Failure::Hold);
        tap(form->pnpv1->tableView->rowWidget({0, 0})); // 北京市: its cities are on their way
        QVERIFY(server->waitForHeld(kRegions, 1));
        // QPointer turns null if the old column is deleted, so comparing it with the new column
        // stays valid.
        QPointer<VQThreeTierCitiesView> first = form->pnpv2;
        tap(form->pnpv1->tableView->rowWidget({0, 1})); // then 四川省 replaces the column
        QVERIFY(server->waitForHeld(kRegions, 2));
        QVERIFY(form->pnpv2 != first);
        // The stale 北京市 reply is released first. The replacing column must stay hidden and empty,
        // because that reply was meant for the column it replaced.
        server->releaseWhere(kRegions, QStringLiteral("parentId"), QStringLiteral("110000"),
                             cities(QStringLiteral("北京市"), 110100));
        QTest::qWait(100);
        QVERIFY(!form->pnpv2->tableView->isVisible());
        QCOMPARE(form->pnpv2->cityArray.size(), 0);
        // The 四川省 reply, released second, is the one that fills the column.
        server->releaseWhere(kRegions, QStringLiteral("parentId"), QStringLiteral("510000"),
                             cities(QStringLiteral("成都市"), 510100));
        QTRY_VERIFY_WITH_TIMEOUT(ready(form->pnpv2, 1), 3000);
        QCOMPARE(form->pnpv2->cityArray.first().toObject().value(QStringLiteral("name")).toString(), QStringLiteral("成都市"));
    }

    void oddColumnReplies()
    {
        auto *form = openForm();
        // A null name shows an empty row and still hands on its id; an empty list leaves the column blank.
        server->replyOnce(kRegions, regionPage({region(440000, QJsonValue::Null)}));
        tap(form->cityButton);
        QTRY_VERIFY_WITH_TIMEOUT(ready(form->pnpv1, 1), 3000);
        auto *cell = qobject_cast<platform::TextRow *>(form->pnpv1->tableView->cellForRow({0, 0}));
        QVERIFY(cell);
        QCOMPARE(cell->text(), QString());
        // An empty page is queued for the next column, which must then stay hidden.
        server->replyOnce(kRegions, regionPage({}));
        tap(cell);
        QVERIFY(server->waitForRequests(kRegions, 2));
        // Tapping the nameless row still sends its id, 440000, as parentId.
        QCOMPARE(server->last(kRegions).json.value(QStringLiteral("parentId")).toString(), QStringLiteral("440000"));
        QTest::qWait(100);
        QVERIFY(form->pnpv2 && !form->pnpv2->tableView->isVisible());
        // The back button closes the columns first, then leaves.
        form->tapBackButton();
        // Both columns are closed and the form is still on top, so this back press did not leave
        // the form.
        QVERIFY(!form->pnpv1 && !form->pnpv2);
        QCOMPARE(top(*env), form);
        // Session gone: the column stays blank without a tip of its own.
        server->replyOnce(kRegions, StandInServer::envelope(501, QJsonValue::Null, QJsonValue::Null));
        tap(form->cityButton);
        QVERIFY(server->waitForRequests(kRegions, 3));
        QTest::qWait(100);
        QVERIFY(form->pnpv1 && !form->pnpv1->tableView->isVisible());
    }

    // From the keyboard the region columns hold the focus whatever their first column brings:
    // while it loads, and when it brings nothing (a server error, an empty list, a dropped
    // connection, the session gone), the focus is on the columns (a dialog named 所在地区),
    // never on the window; Tab leaves it there, and Escape closes them, back on 所在地区.
    void theColumnsHoldTheKeyboardWhenTheyBringNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("server error") << QStringLiteral("500");
        QTest::newRow("empty list") << QStringLiteral("empty");
        QTest::newRow("dropped connection") << QStringLiteral("close");
        QTest::newRow("session gone") << QStringLiteral("501");
    }
    void theColumnsHoldTheKeyboardWhenTheyBringNothing()
    {
        QFETCH(QString, answer);
        auto *form = openForm();
        // "close" drops the connection outright. Every other answer holds the request so that a
        // chosen body can be released.
        server->fail(kRegions, answer == QLatin1String("close") ? Failure::Close : Failure::Hold);
        tabTo(form->cityButton);
        QTest::keyClick(form->cityButton, Qt::Key_Return);
        // Processes pending events so the columns exist before they are looked up by their object
        // name.
        QCoreApplication::processEvents();
        QWidget *columns = env->window()->findChild<QWidget *>(QStringLiteral("regionColumns"));
        QVERIFY(columns && form->pnpv1);
        // True when the focus is on the columns widget itself or on anything inside it.
        const auto onColumns = [columns] {
            QWidget *w = QApplication::focusWidget();
            return w && (w == columns || columns->isAncestorOf(w));
        };
        QVERIFY2(onColumns(), "the focus left the columns while they load");
        if (answer != QLatin1String("close")) {
            QVERIFY(server->waitForHeld(kRegions, 1));
            // An empty region page, or a bare envelope carrying code 500 or 501.
            const QJsonObject body = answer == QLatin1String("empty") ? regionPage({})
                                                                      : StandInServer::envelope(answer.toInt(), QJsonValue::Null, QJsonValue::Null);
            server->releaseOne(kRegions, body);
        }
        // Each answer, including the dropped connection, still counts as one request made.
        QVERIFY(server->waitForRequests(kRegions, 1));
        QTest::qWait(100);
        QVERIFY(form->pnpv1 && !form->pnpv1->tableView->isVisible());
        QVERIFY2(onColumns(), "the focus left the columns once they brought nothing");
        // readOut gives what a screen reader announces for the focused widget: a dialog named
        // 所在地区.
        QCOMPARE(readOut(QApplication::focusWidget()), QStringLiteral("Dialog \"所在地区\""));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(onColumns());
        // Escape closes the columns and puts the focus back on the region button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!form->pnpv1);
        QCOMPARE(QApplication::focusWidget(), form->cityButton);
    }

    // A boolean is no region id: its row opens no next column and names no region 1.
    void aBooleanIsNoRegionId()
    {
        auto *form = openForm();
        // The only province row has the boolean true as its id.
        server->replyOnce(kRegions, regionPage({region(true, QStringLiteral("北京市"))}));
        tap(form->cityButton);
        QTRY_VERIFY_WITH_TIMEOUT(ready(form->pnpv1, 1), 3000);
        tap(form->pnpv1->tableView->rowWidget({0, 0}));
        QTest::qWait(100);
        // Still one region request, so tapping the row asked for no next column, and none was
        // created.
        QCOMPARE(server->count(kRegions), 1);
        QVERIFY(!form->pnpv2);
    }
};

// QTEST_MAIN, unlike the GUI-less record test, because these tests show and focus real widgets.
QTEST_MAIN(TestAddresses)
#include "tst_addresses.moc"
