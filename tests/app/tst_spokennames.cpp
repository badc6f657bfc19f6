// What a screen reader hears on the screens, read through Qt's accessibility interfaces on the
// demo data over loopback HTTP: list rows by their text and in the order shown, fields by the
// label beside them with what was typed as their value (a hint never as typed text), cut texts
// whole, repeated buttons by what they belong to, the chosen day, wheel row and address as
// selected, links as links, an agreement's list numbers, and the fields that open a chooser,
// which take no typing from the keyboard.
#include "AppScreens.h"
#include "DemoFixture.h"
#include "DemoService.h"
#include "ScreenReader.h"
#include "ServerEnv.h"
#include "TestEnv.h"
#include "Accessible.h"
#include "Keyboard.h"
#include "KeyboardHands.h"
#include "PickerView.h"
#include "TableView.h"
#include "TextRow.h"
#include "AppSettings.h"
#include "VQBaseViewController.h"
#include "VQBuyOverBottomView.h"
#include "VQCalendarView.h"
#include "VQCharterPlaneCell.h"
#include "VQCharterPlaneFooterView.h"
#include "VQCharterPlaneViewController.h"
#include "VQAdjustablePlaneDetailViewController.h"
#include "VQApplyViewController.h"
#include "VQCouponListViewController.h"
#include "VQEditContactsViewController.h"
#include "VQEvaluateViewController.h"
#include "VQFeedBackViewController.h"
#include "VQLoginViewController.h"
#include "VQRegisterAndFoundPasswordViewController.h"
#include "VQDownloadManager.h"
#include "VQNewAddressController.h"
#include "VQOnlinePaymentViewController.h"
#include "VQOrderKinds.h"
#include "VQPageBrowser.h"
#include "VQPersonalDetailViewController.h"
#include "VQPersonalMessageViewController.h"
#include "VQPersonalViewController.h"
#include "VQScreenRoutes.h"
#include "VQSelectAirportViewController.h"
#include "VQShippingAddressController.h"
#include "VQShoppingCartController.h"
#include "VQThreeTierCitiesView.h"
#include "zrPersonalInfomation.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QApplication>
#include <QDir>
#include <QFocusFrame>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

using namespace vqtest;

namespace {
QString s(const char *t) { return QString::fromUtf8(t); }

QAccessibleInterface *read(QObject *object)
{
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

QString nameOf(QObject *object)
{
    QAccessibleInterface *r = read(object);
    return r ? r->text(QAccessible::Name) : QStringLiteral("(nothing)");
}

// The shown children of an accessible object, as a screen reader gets them.
QList<QAccessibleInterface *> shownChildren(QAccessibleInterface *parent)
{
    QList<QAccessibleInterface *> out;
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        if (child && !child->state().invisible)
            out.append(child);
    }
    return out;
}

// The first link shown under an accessible object, at any depth.
QAccessibleInterface *findLink(QAccessibleInterface *at)
{
    for (QAccessibleInterface *child : shownChildren(at)) {
        if (child->role() == QAccessible::Link)
            return child;
        if (QAccessibleInterface *below = findLink(child))
            return below;
    }
    return nullptr;
}

QList<QWidget *> shownWidgets(QWidget *root, const QString &name)
{
    QList<QWidget *> out;
    for (QWidget *w : root->findChildren<QWidget *>(name)) {
        if (w->isVisible())
            out.append(w);
    }
    return out;
}
} // namespace

class TestSpokenNames : public QObject, public DemoFixture
{
    Q_OBJECT

    void settle() { settleDemo(); }

    // VQ_SHOTS_DIR: what a person sees of the window (or of one widget), to compare by eye.
    void shot(const QString &name, QWidget *what = nullptr)
    {
        if (const QString dir = qEnvironmentVariable("VQ_SHOTS_DIR"); !dir.isEmpty())
            (what ? what : env->window())->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    // The rows of a list in the order a screen reader gets them, with each one's place.
    static QList<QAccessibleInterface *> readRows(platform::TableView *table)
    {
        return shownChildren(read(table->widget()));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startDemo()); }
    void init()
    {
        resetDemo();
        zrPersonalInfomation::sharedPersonalInfomation()->BuyOverBottomViewHeight = 150;
    }
    void cleanupTestCase() { stopDemo(); }

    // Every row of a list reads as a list item named by what its cell shows, and the list
    // gives its rows, headers and footers in the order they stand on the screen.
    void listRowsReadTheirTextInScreenOrder_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *name : {"memberCentre", "messages", "coupons", "orders", "legs", "regions"})
            QTest::newRow(name) << s(name);
    }
    void listRowsReadTheirTextInScreenOrder()
    {
        QFETCH(QString, screen);
        platform::ViewController *at = nullptr;
        if (screen == s("memberCentre"))
            at = openScreen(new VQPersonalViewController, "我");
        else if (screen == s("messages"))
            at = openScreen(new VQPersonalMessageViewController, "消息");
        else if (screen == s("coupons"))
            at = openScreen(new VQCouponListViewController, "我的优惠券");
        else if (screen == s("orders"))
            at = openNamed("VQMyOrderViewController");
        else if (screen == s("legs"))
            at = openNamed("VQAdjustablePlaneViewController");
        else {
            at = openScreen(new VQNewAddressController, "新建配送地址");
            tap(find(env->window(), s("cityButton")));
            settle();
        }
        QVERIFY(at);
        int lists = 0;
        for (platform::TableView *table : env->window()->findChildren<platform::TableView *>()) {
            if (!table->isVisible() || table->numberOfSections() == 0)
                continue;
            ++lists;
            const QList<QAccessibleInterface *> rows = readRows(table);
            QVERIFY2(!rows.isEmpty(), qPrintable(table->objectName()));
            shot(QStringLiteral("list-") + screen);
            int items = 0;
            QRect before;
            for (QAccessibleInterface *row : rows) {
                const QRect place = row->rect();
                // Top to bottom, then left to right.
                QVERIFY2(before.isNull() || place.top() >= before.bottom() || place.left() > before.left(),
                         qPrintable(QStringLiteral("%1 read after %2").arg(row->text(QAccessible::Name),
                                                                         QString::number(before.top()))));
                before = place;
                if (row->role() != QAccessible::ListItem)
                    continue;
                ++items;
                QVERIFY2(!row->text(QAccessible::Name).isEmpty(),
                         qPrintable(QStringLiteral("an unnamed row at %1").arg(place.top())));
            }
            QVERIFY(items > 0);
        }
        QVERIFY(lists > 0);
    }

    // The member centre's rows read as they show: the row is named as its cell reads.
    void memberCentreRowsReadAsTheirCells()
    {
        auto *centre = openScreen(new VQPersonalViewController, "我");
        QWidget *row = centre->tableView->rowWidget({0, 0});
        QVERIFY2(readOut(row).startsWith(QStringLiteral("ListItem \"我的订单，")), qPrintable(readOut(row)));
        QCOMPARE(nameOf(row), nameOf(centre->tableView->cellForRow({0, 0})));
    }

    // The order list's rows come after their section's header, and the coupons' switch after
    // the last coupon, as they stand.
    void sectionHeadersAndFootersReadWhereTheyStand()
    {
        platform::ViewController *orders = openNamed("VQMyOrderViewController");
        auto *table = orders->findChild<platform::TableView *>();
        QVERIFY(table && table->numberOfSections() > 0);
        QWidget *header = table->headerView(0);
        QVERIFY(header);
        const QList<QAccessibleInterface *> rows = readRows(table);
        const qsizetype headerAt = rows.indexOf(read(header));
        const qsizetype firstRowAt = rows.indexOf(read(table->rowWidget({0, 0})));
        QVERIFY(headerAt >= 0 && firstRowAt >= 0);
        QVERIFY(headerAt < firstRowAt);

        auto *coupons = openScreen(new VQCouponListViewController, "我的优惠券");
        auto *list = coupons->findChild<platform::TableView *>();
        QVERIFY(list);
        QWidget *footer = list->footerView(0);
        QVERIFY(footer);
        const QList<QAccessibleInterface *> read2 = readRows(list);
        const qsizetype footerAt = read2.indexOf(read(footer));
        const qsizetype lastAt = read2.indexOf(read(list->rowWidget({0, list->numberOfRows(0) - 1})));
        QVERIFY(footerAt > lastAt && lastAt >= 0);
        QVERIFY(readOut(find(footer, s("switchButton"))).contains(s("点此查看失效券")));
    }

    // A text cut short with "…" reads whole; each "编辑" says which address, and the address
    // the checkout holds reads as selected, and checked, the state a screen reader speaks for
    // a list item (the others unchecked).
    void addressesReadWholeAndSayWhich()
    {
        const QJsonArray addresses = service->call(s("member/query_address"), {{s("accessToken"), token}})
                                         .value(s("result")).toArray();
        QVERIFY(addresses.size() > 1);
        const qint64 held = addresses.at(1).toObject().value(s("id")).toInteger();
        auto *list = new VQShippingAddressController;
        list->chosenId = held;
        openScreen(list, "配送地址");
        auto *table = list->findChild<platform::TableView *>();
        QVERIFY(table && table->numberOfRows(0) > 1);
        const QString whole = VQAddressText::full(addresses.at(0).toObject());
        shot(QStringLiteral("addresses"));
        QVERIFY(whole.contains(s("建国门外大街1号国贸大厦A座2201")));
        QLabel *shown = nullptr;
        QStringList edits;
        QStringList selected;
        for (int r = 0; r < table->numberOfRows(0); ++r) {
            QWidget *cell = table->cellForRow({0, r});
            auto *label = cell->findChild<QLabel *>(s("addressLabel"));
            if (nameOf(label) == whole)
                shown = label;
            edits.append(nameOf(cell->findChild<QWidget *>(s("editButton"))));
            const QAccessible::State state = read(table->rowWidget({0, r}))->state();
            if (state.selected)
                selected.append(nameOf(table->rowWidget({0, r})));
            QVERIFY(state.checkable);
            QCOMPARE(state.checked, state.selected);
        }
        QVERIFY2(shown, qPrintable(edits.join(u'|')));
        QVERIFY(shown->text().endsWith(QChar(0x2026)));
        QVERIFY2(edits.contains(s("编辑 ") + whole), qPrintable(edits.join(u'|')));
        const qsizetype all = edits.size();
        edits.removeDuplicates();
        QCOMPARE(edits.size(), all);
        QCOMPARE(selected.size(), 1);
        QVERIFY2(selected.first().contains(VQAddressText::full(addresses.at(1).toObject())), qPrintable(selected.first()));
        // The tick a person sees before the chosen one is read as its checked state, not as text.
        QVERIFY2(!selected.first().contains(s("✓")), qPrintable(selected.first()));
        int ticks = 0;
        for (int r = 0; r < table->numberOfRows(0); ++r)
            ticks += table->cellForRow({0, r})->findChild<QLabel *>(s("contactLabel"))->text().startsWith(s("✓ "));
        QCOMPARE(ticks, 1);
    }

    // What the mall's and the orders' screens read is what they show: a cart row without its
    // carousel's page ("第1页，共2页"), the checkout's 配送地址 and the form's 所在地区 with what
    // they hold, each section's header with the first order under it (Tab passes the header
    // by), and each "评价" with the order it is for.
    void mallAndOrderScreensSayWhatTheyShow_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *name : {"cart", "checkout", "addressForm", "orders"})
            QTest::newRow(name) << s(name);
    }
    void mallAndOrderScreensSayWhatTheyShow()
    {
        QFETCH(QString, screen);
        if (screen == s("cart") || screen == s("checkout")) {
            auto *cart = openScreen(new VQShoppingCartController, "购物车");
            auto *rows = cart->findChild<platform::TableView *>();
            QVERIFY(rows && rows->numberOfRows(0) > 0);
            if (screen == s("checkout")) {
                tap(find(env->window(), s("payImmediatelyButton")));
                settle();
                auto *address = find<QLabel>(top(*env), s("detailAddressLabel"));
                QVERIFY(address && address->isVisible());
                QVERIFY(address->text().contains(s("建国门外大街"))); // the member's default address
                QCOMPARE(nameOf(find(top(*env), s("addressButton"))), s("配送地址，") + nameOf(address));
                return;
            }
            int carousels = 0;
            for (int r = 0; r < rows->numberOfRows(0); ++r) {
                QWidget *cell = rows->cellForRow({0, r});
                if (!shownWidgets(cell, s("imagePageControl")).isEmpty())
                    ++carousels;
                QCOMPARE(nameOf(rows->rowWidget({0, r})),
                         platform::spokenText({cell->findChild<QLabel *>(s("nameLabel"))->text(),
                                               cell->findChild<QLabel *>(s("totalLabel"))->text()}));
            }
            QVERIFY(carousels > 0);
        } else if (screen == s("addressForm")) {
            auto *fresh = openScreen(new VQNewAddressController, "新建配送地址");
            QCOMPARE(nameOf(fresh->cityButton), s("所在地区，请选择"));
            auto *editing = new VQNewAddressController;
            editing->address = service->call(s("member/query_address"), {{s("accessToken"), token}})
                                   .value(s("result")).toArray().first().toObject();
            openScreen(editing, "编辑配送地址");
            QVERIFY(!editing->cityLabel->text().isEmpty());
            QCOMPARE(nameOf(editing->cityButton), s("所在地区，") + editing->cityLabel->text());
        } else {
            platform::ViewController *orders = openNamed("VQMyOrderViewController");
            auto *list = orders->findChild<platform::TableView *>();
            QVERIFY(list && list->numberOfSections() > 1);
            QStringList evaluations;
            for (int section = 0; section < list->numberOfSections(); ++section) {
                auto *header = list->headerView(section);
                const QString heading = header->findChild<QLabel *>(s("sectionName"))->text() + u' '
                                        + header->findChild<QLabel *>(s("numLabel"))->text();
                for (int r = 0; r < list->numberOfRows(section); ++r) {
                    QCOMPARE(nameOf(list->rowWidget({section, r})).startsWith(heading + s("，")), r == 0);
                    QWidget *cell = list->cellForRow({section, r});
                    if (auto *evaluate = cell->findChild<QWidget *>(s("evaluateButton"))) {
                        const QString number = cell->findChild<QLabel *>(s("orderNumLabel"))->text();
                        QVERIFY2(nameOf(evaluate).startsWith(s("评价 ")) && nameOf(evaluate).endsWith(s("，") + number),
                                 qPrintable(nameOf(evaluate)));
                        evaluations.append(nameOf(evaluate));
                    }
                }
            }
            QVERIFY(evaluations.size() > 1);
            // The demo's order numbers carry the day the demo data was made.
            static const QRegularExpression charter(s("^评价 上海—成都，#BJ\\d{8}000002$"));
            QVERIFY2(evaluations.indexOf(charter) >= 0, qPrintable(evaluations.join(u'|')));
            const qsizetype all = evaluations.size();
            evaluations.removeDuplicates();
            QCOMPARE(evaluations.size(), all);
        }
    }

    // The member details' "修改" buttons say which field each opens.
    void repeatedButtonsSayWhich()
    {
        auto *details = openScreen(new VQPersonalDetailViewController, "会员信息");
        shot(QStringLiteral("details"));
        QStringList names;
        for (QWidget *button : shownWidgets(details, s("updateButton")))
            names.append(nameOf(button));
        QVERIFY(names.size() >= 3);
        QVERIFY2(names.contains(s("修改头像")) && names.contains(s("修改手机号码")) && names.contains(s("修改登录密码")),
                 qPrintable(names.join(u'|')));
        const qsizetype all = names.size();
        names.removeDuplicates();
        QCOMPARE(names.size(), all);

        auto *cart = openScreen(new VQShoppingCartController, "购物车");
        auto *table = cart->findChild<platform::TableView *>();
        QVERIFY(table && table->numberOfRows(0) > 1);
        for (int r = 0; r < 2; ++r) {
            shot(QStringLiteral("cart%1").arg(r));
            QWidget *cell = table->cellForRow({0, r});
            const QString product = cell->findChild<QLabel *>(s("nameLabel"))->text();
            QCOMPARE(nameOf(cell->findChild<QWidget *>(s("addButton"))), s("增加 ") + product);
            QCOMPARE(nameOf(cell->findChild<QWidget *>(s("reduceButton"))), s("减少 ") + product);
        }
    }

    // Every field a person can type into reads with a name (the label beside it, else its
    // hint), and with what was typed as its value.
    void fieldsReadByTheirLabels_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *name : {"login", "register", "passengerEditor", "addressForm", "feedback", "enquiry",
                                 "charter", "memberDetails", "checkout", "experienceSignUp"})
            QTest::newRow(name) << s(name);
    }
    void fieldsReadByTheirLabels()
    {
        QFETCH(QString, screen);
        if (screen == s("login"))
            openScreen(new VQLoginViewController, "登录");
        else if (screen == s("register"))
            openScreen(new VQRegisterAndFoundPasswordViewController, "注册");
        else if (screen == s("passengerEditor"))
            openScreen(new VQEditContactsViewController, "新增乘机人");
        else if (screen == s("addressForm"))
            openScreen(new VQNewAddressController, "新建配送地址");
        else if (screen == s("feedback"))
            openScreen(new VQFeedBackViewController, "意见反馈");
        else if (screen == s("enquiry")) {
            openNamed("VQHourCardViewController");
            tap(find(env->window(), s("buyButton")));
            settle();
        } else if (screen == s("charter"))
            openNamed("VQCharterPlaneViewController");
        else if (screen == s("memberDetails")) {
            openScreen(new VQPersonalDetailViewController, "会员信息");
            for (QWidget *button : shownWidgets(env->window(), s("updateButton")))
                tap(button);
            settle();
        } else if (screen == s("checkout")) {
            openScreen(new VQShoppingCartController, "购物车");
            tap(find(env->window(), s("payImmediatelyButton")));
            settle();
        } else {
            auto *signUp = new VQApplyViewController;
            signUp->mdic = service->call(s("wrty/query_wrtyproduct_list"), {{s("accessToken"), token}})
                               .value(s("result")).toObject().value(s("list")).toArray().first().toObject();
            openScreen(signUp, "万人体验");
        }
        QStringList unnamed;
        int fields = 0;
        const QList<QWidget *> all = top(*env)->findChildren<QWidget *>();
        for (QWidget *w : all) {
            if (!w->isVisible() || w->visibleRegion().isEmpty() || w->focusPolicy() == Qt::NoFocus)
                continue;
            QAccessibleInterface *field = read(w);
            if (!field || field->role() != QAccessible::EditableText || field->state().readOnly)
                continue;
            ++fields;
            if (field->text(QAccessible::Name).trimmed().isEmpty())
                unnamed.append(w->objectName() + QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className()));
            if (auto *line = qobject_cast<QLineEdit *>(w); line && line->echoMode() == QLineEdit::Normal)
                QCOMPARE(field->text(QAccessible::Value), line->text());
        }
        QVERIFY(fields > 0);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    // An airport field keeps its name once an airport is chosen; the airport is its value, and
    // its text too, where a screen reader (Orca) reads a combo box's value.
    void chosenAirportKeepsItsFieldsName()
    {
        auto *charter = qobject_cast<VQCharterPlaneViewController *>(openNamed("VQCharterPlaneViewController"));
        QVERIFY(charter);
        auto *field = charter->findChild<QLineEdit *>(s("startCityTextField"));
        QVERIFY(field);
        QCOMPARE(readOut(field), s("ComboBox \"出发机场\""));
        tap(field);
        settle();
        auto *search = env->window()->findChild<VQSelectAirportViewController *>();
        QVERIFY(search && search->isVisible());
        // It shows no title, yet reads as a screen named by what it chooses: the layered pane
        // nearest its search field.
        QStringList panes;
        for (QAccessibleInterface *at = read(search->findChild<QLineEdit *>(s("textField"))); at; at = at->parent()) {
            if (at->role() == QAccessible::LayeredPane)
                panes.append(at->text(QAccessible::Name));
        }
        QVERIFY2(!panes.isEmpty() && panes.first() == s("出发机场"), qPrintable(panes.join(u'|')));
        tapAndType(search->findChild<QLineEdit *>(s("textField")), s("北京"));
        settle();
        auto *results = search->findChild<platform::TableView *>();
        QVERIFY(results && results->numberOfRows(0) > 0);
        // What the person chose, as its row shows it: city, airport, country.
        auto *row = qobject_cast<platform::TextRow *>(results->cellForRow({0, 0}));
        QVERIFY(row);
        const QStringList chosen = row->text().split(u',');
        QVERIFY2(chosen.size() >= 2 && chosen.at(1).contains(s("机场")), qPrintable(row->text()));
        tap(results->rowWidget({0, 0}));
        settle();
        shot(QStringLiteral("charter-airport"));
        QCOMPARE(readOut(field), s("ComboBox \"出发机场\""));
        const QString value = read(field)->text(QAccessible::Value);
        QVERIFY2(value.contains(chosen.at(0)) && value.contains(chosen.at(1)), qPrintable(value + s(" / ") + row->text()));
        QAccessibleTextInterface *text = read(field)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), value);
        QCOMPARE(read(field)->state().readOnly, true);
    }

    // An airport field reached by Tab shows what it showed without the focus, its hint
    // ("出发机场") too: a centred line edit hides its hint while it has the focus, and the
    // field showed an empty box. (The keyboard's frame is drawn by the window, not the field.)
    void anAirportFieldKeepsItsHintWithTheFocus_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("出发机场") << s("startCityTextField");
        QTest::newRow("到达机场") << s("desCityTextField");
    }
    void anAirportFieldKeepsItsHintWithTheFocus()
    {
        QFETCH(QString, field);
        openNamed("VQCharterPlaneViewController");
        auto *box = top(*env)->findChild<QLineEdit *>(field);
        QVERIFY(box && box->text().isEmpty() && !box->placeholderText().isEmpty());
        const QImage unfocused = box->grab().toImage();
        tabTo(box);
        QVERIFY(box->hasFocus());
        shot(QStringLiteral("charter-airport-focused"));
        QCOMPARE(box->grab().toImage(), unfocused);
        QLineEdit plain; // what the hint is drawn against: the same box without it
        plain.setStyleSheet(box->styleSheet());
        plain.setAlignment(box->alignment());
        plain.resize(box->size());
        QVERIFY(plain.grab().toImage() != unfocused);
    }

    // A box with a hint reads with the hint as its name and an empty value while the hint
    // shows (the charter's remark draws it over the box; the others hold it as their own grey
    // text, which a screen reader must not hear as typed), what was typed as its value, and
    // the hint again once the box is left empty; what the box shows stays as it was.
    void hintedBoxesReadTypedTextAsValue_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("hintIsItsText");
        QTest::newRow("charter") << s("charter") << VQCharterPlaneFooterView::kRemarkPlaceholder << false;
        QTest::newRow("feedback") << s("feedback") << VQFeedBackViewController::kPlaceholder << true;
        QTest::newRow("evaluation") << s("evaluation") << VQEvaluateViewController::kPlaceholder << true;
        QTest::newRow("legRemark") << s("legRemark") << VQAdjustablePlaneDetailViewController::kRemarkPlaceholder.toString()
                                   << true;
    }
    void hintedBoxesReadTypedTextAsValue()
    {
        QFETCH(QString, screen);
        QFETCH(QString, hint);
        QFETCH(bool, hintIsItsText);
        platform::ViewController *at = nullptr;
        QString box = s("nodeTextView");
        if (screen == s("charter")) {
            at = openNamed("VQCharterPlaneViewController");
        } else if (screen == s("feedback")) {
            at = openScreen(new VQFeedBackViewController, "意见反馈");
            box = s("feedBackTextView");
        } else if (screen == s("evaluation")) {
            auto *evaluation = new VQEvaluateViewController;
            evaluation->evaluateType = 1;
            evaluation->orderId = 2;
            evaluation->isCommit = true;
            at = openScreen(evaluation, "服务评价");
        } else {
            at = openLegDetail();
        }
        auto *remark = at->findChild<QWidget *>(box);
        QVERIFY(remark && remark->isVisible());
        const auto shown = [remark] {
            if (auto *plain = qobject_cast<QPlainTextEdit *>(remark))
                return plain->toPlainText();
            return qobject_cast<QTextEdit *>(remark)->toPlainText();
        };
        const auto readsEmpty = [&] {
            QAccessibleInterface *r = read(remark);
            QCOMPARE(r->role(), QAccessible::EditableText);
            QCOMPARE(r->text(QAccessible::Name), hint);
            QCOMPARE(r->text(QAccessible::Value), QString());
            QVERIFY(r->textInterface());
            QCOMPARE(r->textInterface()->characterCount(), 0);
            QCOMPARE(shown(), hintIsItsText ? hint : QString());
        };
        shot(screen + QStringLiteral("-hint"), remark->parentWidget());
        readsEmpty();
        if (QTest::currentTestFailed())
            return;
        tapAndType(remark, s("两只宠物"));
        QCOMPARE(read(remark)->text(QAccessible::Name), hint);
        QCOMPARE(read(remark)->text(QAccessible::Value), s("两只宠物"));
        QCOMPARE(read(remark)->textInterface()->text(0, read(remark)->textInterface()->characterCount()), s("两只宠物"));
        // Left empty, the hint comes back and is read as the name again.
        typeInto(remark, QString());
        platform::endEditing(at);
        QCoreApplication::processEvents();
        shot(screen + QStringLiteral("-hint-again"), remark->parentWidget());
        readsEmpty();
    }

    // A field that opens a chooser (it reads as a combo box) takes no typing from the keyboard
    // once Tab reaches it, neither keys nor an input method's text; Return and Space open its
    // chooser as a tap does.
    void choosersTakeNoTypingAndOpenOnReturn_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::newRow("passengers") << s("legDetail") << s("contactNumTextField") << int(Qt::Key_Return);
        QTest::newRow("airport") << s("charter") << s("startCityTextField") << int(Qt::Key_Space);
        QTest::newRow("date") << s("hosting") << s("hostExpectDateTextFiled") << int(Qt::Key_Return);
        QTest::newRow("documentType") << s("passengerEditor") << s("documentType") << int(Qt::Key_Space);
    }
    void choosersTakeNoTypingAndOpenOnReturn()
    {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        QFETCH(int, key);
        const auto openField = [&]() -> QLineEdit * {
            platform::ViewController *at = nullptr;
            if (screen == s("legDetail")) {
                at = openLegDetail();
            } else if (screen == s("charter")) {
                at = openNamed("VQCharterPlaneViewController");
            } else if (screen == s("hosting")) {
                at = openNamed("VQPlaneHostingViewController");
            } else {
                at = openScreen(new VQEditContactsViewController, "新增乘机人");
            }
            return at ? at->findChild<QLineEdit *>(field) : nullptr;
        };
        // What shows in the window, the keyboard's frame and a scroll's passing indicator left out.
        const auto shownNow = [this] {
            QStringList out;
            for (QWidget *w : env->window()->findChildren<QWidget *>()) {
                if (w->isVisible() && !qobject_cast<QFocusFrame *>(w) && w->objectName() != QLatin1String("scrollIndicator"))
                    out << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->objectName();
            }
            out.sort();
            return out;
        };
        QLineEdit *chooser = openField();
        QVERIFY(chooser && chooser->isVisible());
        tap(chooser);
        settle();
        const QStringList tapped = shownNow();

        init();
        env->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(env->window()));
        chooser = openField();
        QVERIFY(chooser);
        const QString before = chooser->text();
        const QStringList untouched = shownNow();
        QVERIFY(tapped != untouched);
        for (int i = 0; i < 80 && QApplication::focusWidget() != chooser; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), chooser);
        QTest::keyClicks(chooser, s("5x"));
        QTest::keyClick(chooser, Qt::Key_Backspace);
        QInputMethodEvent commit;
        commit.setCommitString(s("五"));
        QCoreApplication::sendEvent(chooser, &commit);
        QCOMPARE(chooser->text(), before);
        QCOMPARE(shownNow(), untouched);
        QTest::keyClick(chooser, Qt::Key(key));
        settle();
        QCOMPARE(shownNow(), tapped);
    }

    // The chosen day of the calendar and the row in the wheel's band read as selected; the day
    // also reads as what a screen reader speaks a chosen state for: one radio button of
    // several, checked while chosen (Orca says nothing of a push button's state).
    void chosenDayAndWheelRowReadAsSelected()
    {
        auto *charter = openNamed("VQCharterPlaneViewController");
        tap(charter->findChild<QWidget *>(s("startTimeView")));
        settle();
        auto *calendar = env->window()->findChild<VQCalendarView *>();
        QVERIFY(calendar);
        QPushButton *day = nullptr;
        for (QPushButton *b : calendar->dayButtons()) {
            if (b->isEnabled())
                day = b;
        }
        QVERIFY(day);
        tap(day);
        shot(QStringLiteral("calendar"));
        int selected = 0;
        for (QPushButton *b : calendar->dayButtons())
            selected += read(b)->state().selected ? 1 : 0;
        QCOMPARE(selected, 1);
        QCOMPARE(readOut(day), QStringLiteral("RadioButton \"%1\" checked selected").arg(day->text()));
        QPushButton *other = nullptr;
        for (QPushButton *b : calendar->dayButtons()) {
            if (b->isEnabled() && b != day)
                other = b;
        }
        QVERIFY(other);
        QCOMPARE(readOut(other), QStringLiteral("RadioButton \"%1\" unchecked").arg(other->text()));

        auto *wheel = env->window()->findChild<platform::PickerView *>();
        QVERIFY(wheel);
        QListWidget *column = wheel->column(0);
        QAccessibleInterface *list = read(column);
        QVERIFY(list);
        QStringList chosen;
        for (int i = 0; i < list->childCount(); ++i) {
            if (list->child(i)->state().selected)
                chosen.append(list->child(i)->text(QAccessible::Name));
        }
        QCOMPARE(chosen, QStringList{column->item(wheel->selectedRow(0))->text()});
    }

    // The after-order panel's hotline reads as a link, and pressing it offers the hotline as
    // a tap does.
    void hotlineReadsAsALink()
    {
        AppSettings settings = AppSettings::current();
        settings.serviceHotline = s("400-810-2345");
        AppSettings::setCurrent(settings);
        const QJsonObject first = service->call(s("member/query_order_list"), {{s("accessToken"), token}})
                                      .value(s("result")).toObject().value(OrderKind::blockKey(OrderKind::Charter))
                                      .toObject().value(s("list")).toArray().first().toObject();
        VQOrderDetailRequest r;
        r.orderKind = OrderKind::Charter;
        r.orderID = first.value(s("id")).toInteger();
        r.dataDictionary = first;
        r.state = first.value(s("state")).toInt();
        r.showBottomView = true;
        r.title = OrderKind::detailTitle(r.orderKind);
        platform::ViewController *detail = VQScreenRoutes::createOrderDetail(r);
        env->push(detail);
        settle();
        auto *panel = env->window()->findChild<VQBuyOverBottomView *>();
        QVERIFY(panel);
        shot(QStringLiteral("panel"));
        QAccessibleInterface *link = findLink(read(panel));
        QVERIFY(link);
        QCOMPARE(link->text(QAccessible::Name), AppSettings::current().serviceHotline);
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(env->actionSheet());
        // The sheet shows no title: it reads as a dialog named by the number it works.
        QCOMPARE(readOut(env->actionSheet()), s("Dialog \"400-810-2345\""));
    }

    // The payment note's "帮助" reads as a link, and pressing it opens the explanation as a
    // tap does.
    void paymentHelpReadsAsALink()
    {
        const QJsonArray experiences = service->call(s("member/query_order_list"), {{s("accessToken"), token}})
                                           .value(s("result")).toObject().value(OrderKind::blockKey(OrderKind::Experience))
                                           .toObject().value(s("list")).toArray();
        QVERIFY(!experiences.isEmpty());
        auto *payment = new VQOnlinePaymentViewController;
        payment->orderID = experiences.first().toObject().value(s("id")).toInteger();
        openScreen(payment, "在线支付");
        QWidget *note = payment->findChild<QWidget *>(s("helpTextView"));
        QVERIFY(note && note->isVisible());
        shot(QStringLiteral("payment"));
        QAccessibleInterface *help = findLink(read(note));
        QVERIFY(help);
        QCOMPARE(help->text(QAccessible::Name), s("帮助"));
        help->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
        QVERIFY(top(*env) != payment);
        QCOMPARE(top(*env)->title(), s("支付说明"));
    }

    // The agreement's numbered list is read with its numbers.
    void agreementKeepsItsListNumbers()
    {
        VQPageBrowser page;
        page.resize(375, 600);
        page.showBundledPage(QUrl(s("qrc:/pages/Register.html")));
        const QString text = nameOf(&page);
        QVERIFY2(text.contains(s("1. ")) && text.contains(s("2. ")) && text.contains(s("3. ")), qPrintable(text.left(400)));
        QVERIFY(!text.contains(u'<'));
    }
};

QTEST_MAIN(TestSpokenNames)
#include "tst_spokennames.moc"
