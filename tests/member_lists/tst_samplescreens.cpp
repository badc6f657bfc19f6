// The screens that carry built-in sample content: passengers with their documents and
// preferences, my aircraft, and the choice wheel in both its modes.
#include "ListsKit.h"
#include "ScreenReader.h"

#include "VQEditContactsViewController.h"
#include "VQJBXXCell.h"
#include "VQMyPlaneInfoViewController.h"
#include "VQMyPlaneViewController.h"
#include "VQPeopleNumPickerView.h"
#include "VQPersonalOpportunityCell.h"
#include "VQPersonalOpportunityViewController.h"
#include "VQcredentialsView.h"
#include "Keyboard.h"

#include <QApplication>
#include <QListWidget>
#include <QLoggingCategory>
#include <QScrollBar>
#include <QTest>

using namespace vqtest;

namespace {

// Window size; the expected geometry in these tests is written in terms of it.
constexpr int W = platform::Window::kWidth;
constexpr int H = platform::Window::kHeight;

// Delegate that records every answer the wheel sends. The tests compare the whole list, so one
// complete tap must give exactly one answer.
class PickerAnswer final : public QObject, public VQPeopleNumPickerDelegate
{
public:
    void didSelectedPeopleNumWith(const QString &text) override { answers.append(text); }
    QStringList answers;
};

QColor titleColor(const QPushButton *b)
{
    return b->palette().color(QPalette::ButtonText);
}

// Scrolls the item into view first so that its visualItemRect lies inside the viewport, then
// clicks its centre. The test fails if the wheel has no column 0 or no item at row.
void turnWheel(platform::PickerView *wheel, int row)
{
    QListWidget *list = wheel->column(0);
    QVERIFY(list && list->item(row));
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
}

// Leaves the field being edited, as a tap elsewhere does.
void endEditing()
{
    // Clearing focus ends editing in the focused field. processEvents lets the resulting focus-out
    // handling run before the test reads the stored values.
    if (QWidget *f = QApplication::focusWidget())
        f->clearFocus();
    QCoreApplication::processEvents();
}

} // namespace

// Filter that was active before initTestCase. The installed filter runs it first so its settings
// still apply, then only adds vq.ui debug. It is global because installFilter takes a plain
// function pointer, so the lambda cannot capture.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// Uses no server: each screen shows built-in sample content. The TestEnv is created in
// initTestCase, reset in init and deleted in cleanupTestCase.
class TestSampleScreens : public QObject
{
    Q_OBJECT

    TestEnv *env = nullptr;

    // Pushes an empty passenger editor with the add title; it starts with a basic-information row
    // and one document row.
    VQEditContactsViewController *openEditor()
    {
        auto *editor = new VQEditContactsViewController;
        editor->setTitle(QStringLiteral("新增乘机人"));
        env->push(editor);
        return editor;
    }

    // Row 0 of the editor's table is the basic-information cell, so documents start at row 1.
    static VQCredentialsCell *document(VQEditContactsViewController *editor, int row)
    {
        return cell<VQCredentialsCell>(editor->baseView->tableView, row);
    }

    // Taps the row's document kind. The picker is looked up by object name in the whole window;
    // the result is null if it is not showing.
    VQCertificatesPickerView *openKindPicker(VQEditContactsViewController *editor, int row)
    {
        tap(document(editor, row)->documentType);
        return shown<VQCertificatesPickerView>(env->window(), QStringLiteral("VQCertificatesPickerView"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        env = new TestEnv;
        // Saving is seen only in the debug log, which the test environment's rules switch off.
        previousFilter = QLoggingCategory::installFilter([](QLoggingCategory *category) {
            if (previousFilter)
                previousFilter(category);
            // Only the vq.ui category gets debug output enabled. savingOnlyWritesDebugLines
            // expects its save lines there.
            if (qstrcmp(category->categoryName(), "vq.ui") == 0)
                category->setEnabled(QtDebugMsg, true);
        });
    }
    void cleanupTestCase() { delete env; }
    void init()
    {
        // Activating the window lets focus and typed keys reach the editor's fields, which
        // endEditing and typeInto depend on.
        env->reset();
        env->window()->activateWindow();
        QApplication::setActiveWindow(env->window());
    }

    // --- passengers ---

    void passengerListShowsThreeSampleCards()
    {
        // Three sample cards, each 476 tall. Each has num 20, an introduceView of 66+396, and 18
        // document lines from the first to the last sample.
        auto *list = new VQPersonalOpportunityViewController;
        env->push(list);
        QCOMPARE(rows(list->tableView), 3);
        for (int r = 0; r < 3; ++r) {
            auto *c = cell<VQPersonalOpportunityCell>(list->tableView, r);
            QCOMPARE(list->tableView->rowWidget({0, r})->height(), 476);
            QCOMPARE(c->num, 20);
            QCOMPARE(c->introduceView->height(), 66 + 396);
            const auto lines = c->introduceView->findChildren<VQcredentialsView *>();
            QCOMPARE(lines.size(), 18);
            QCOMPARE(lines.first()->findChild<QLabel *>(QStringLiteral("kindLabel"))->text(), QStringLiteral("测试证件"));
            QCOMPARE(lines.last()->findChild<QLabel *>(QStringLiteral("numberLabel"))->text(),
                     QStringLiteral("测试号码测试号码测试号码测试号码测试1"));
            // The divider line shows on rows 0 and 1; the last card has none.
            QCOMPARE(c->lineLabel->isVisibleTo(c), r != 2);
        }
    }

    void passengerListOpensTheEmptyEditor()
    {
        auto *list = new VQPersonalOpportunityViewController;
        env->push(list);
        // Selecting rows 1 or 2 pushes nothing. Only row 0 opens the editor, with the edit title
        // and 2 rows.
        for (int r : {1, 2}) {
            list->tableView->selectRow({0, r});
            QCOMPARE(top(*env), list);
        }
        list->tableView->selectRow({0, 0});
        auto *edit = qobject_cast<VQEditContactsViewController *>(top(*env));
        QVERIFY(edit);
        QCOMPARE(edit->title(), QStringLiteral("编辑乘机人"));
        QCOMPARE(rows(edit->baseView->tableView), 2);
        // Pops without animation, and flushDeletes so the popped editor is destroyed before the
        // add button is looked up and tapped.
        env->nav()->popViewController(false);
        flushDeletes();

        QPushButton *add = find<QPushButton>(list, QStringLiteral("addButton"));
        QCOMPARE(add->text(), QStringLiteral("新增乘机人"));
        tap(add);
        edit = qobject_cast<VQEditContactsViewController *>(top(*env));
        QVERIFY(edit);
        QCOMPARE(edit->title(), QStringLiteral("新增乘机人"));
        // The add button opens an editor with a single ID-card document and an empty contact name.
        QCOMPARE(edit->baseView->credentialsArray, QStringList{QStringLiteral("身份证")});
        QCOMPARE(edit->baseView->basicInformationDict.value(QStringLiteral("contactPeople")).toString(), QString());
    }

    void documentRowsAddAndDelete()
    {
        auto *editor = openEditor();
        VQBasicInformationView *page = editor->baseView;
        // With one document there is no delete icon, so the last document cannot be removed.
        QVERIFY(!document(editor, 1)->deleteImageView->isVisibleTo(document(editor, 1)));
        QCOMPARE(document(editor, 1)->documentType->text(), QStringLiteral("身份证"));

        for (int i = 0; i < 3; ++i)
            tap(page->tableViewFooterView->addButton);
        // Three adds make four documents and 5 rows. At that count the footer with the add button
        // hides; deleting one shows it again.
        QCOMPARE(rows(page->tableView), 5);
        QVERIFY(!page->tableViewFooterView->isVisibleTo(page));
        QCOMPARE(document(editor, 4)->documentType->text(), QStringLiteral("身份证"));
        QCOMPARE(document(editor, 4)->certificateNum->text(), QString());
        QVERIFY(document(editor, 4)->deleteImageView->isVisibleTo(document(editor, 4)));
        QCOMPARE(readOut(document(editor, 4)->deleteImageView), QStringLiteral("Button \"删除证件\""));

        // Numbers typed into each row, then the middle of the last three deleted.
        for (int r = 1; r <= 4; ++r) {
            typeInto(document(editor, r)->certificateNum, QStringLiteral("NO%1").arg(r));
            endEditing();
        }
        QCOMPARE(page->certificateNumArray,
                 (QStringList{QStringLiteral("NO1"), QStringLiteral("NO2"), QStringLiteral("NO3"), QStringLiteral("NO4")}));
        // Row 3 holds NO3. Deleting it removes the entry from both arrays, moves NO4 up to row 3
        // and renumbers that cell's indexPath to 3.
        tap(document(editor, 3)->deleteImageView);
        flushDeletes();
        QCOMPARE(page->certificateNumArray, (QStringList{QStringLiteral("NO1"), QStringLiteral("NO2"), QStringLiteral("NO4")}));
        QCOMPARE(page->credentialsArray.size(), 3);
        QCOMPARE(rows(page->tableView), 4);
        QCOMPARE(document(editor, 3)->certificateNum->text(), QStringLiteral("NO4"));
        QCOMPARE(document(editor, 3)->indexPath.row, 3);
        QVERIFY(page->tableViewFooterView->isVisibleTo(page));
    }

    void basicFieldsAreStoredWhenEditingEnds()
    {
        auto *editor = openEditor();
        VQBasicInformationView *page = editor->baseView;
        // Typing alone stores nothing: the dictionary is still empty after the first field, and
        // all three fields are stored when editing ends.
        auto *info = cell<VQBasicInformationCell>(page->tableView, 0);
        typeInto(info->contactPeopleTextField, QStringLiteral("Zhang San"));
        QCOMPARE(page->basicInformationDict.value(QStringLiteral("contactPeople")).toString(), QString());
        typeInto(info->contactPhoneTextField, QStringLiteral("13800138000"));
        typeInto(info->contactNumTextField, QStringLiteral("Li Si"));
        endEditing();
        QCOMPARE(page->basicInformationDict.value(QStringLiteral("contactPeople")).toString(), QStringLiteral("Zhang San"));
        QCOMPARE(page->basicInformationDict.value(QStringLiteral("contactPhone")).toString(), QStringLiteral("13800138000"));
        QCOMPARE(page->basicInformationDict.value(QStringLiteral("contactNum")).toString(), QStringLiteral("Li Si"));

        // Shown again after a reload.
        tap(page->tableViewFooterView->addButton);
        // Adding a document reloads the table. The rebuilt basic-information cell takes its text
        // from the stored dictionary.
        info = cell<VQBasicInformationCell>(page->tableView, 0);
        QCOMPARE(info->contactPeopleTextField->text(), QStringLiteral("Zhang San"));
    }

    // Each choice button and the kind it sets on the document; cancel and a tap outside keep the
    // default ID card.
    void kindPicker_data()
    {
        QTest::addColumn<QString>("answer"); // a choice button, "cancelButton" or "outside"
        QTest::addColumn<QString>("kind");
        QTest::newRow("passport") << QStringLiteral("huzhaoButton") << QStringLiteral("护照");
        QTest::newRow("Hong Kong and Macao") << QStringLiteral("gatxzButton") << QStringLiteral("港澳通行证");
        QTest::newRow("Taiwan") << QStringLiteral("rutaizhengButton") << QStringLiteral("入台证");
        QTest::newRow("cancel") << QStringLiteral("cancelButton") << QStringLiteral("身份证");
        QTest::newRow("tap outside") << QStringLiteral("outside") << QStringLiteral("身份证");
    }
    void kindPicker()
    {
        QFETCH(QString, answer);
        QFETCH(QString, kind);
        auto *editor = openEditor();
        VQBasicInformationView *page = editor->baseView;
        // The add makes rows 1 and 2 documents; the picker is opened for row 2.
        tap(page->tableViewFooterView->addButton); // rows 1 and 2

        VQCertificatesPickerView *picker = openKindPicker(editor, 2);
        QVERIFY(picker);
        // The kind button does not take focus, so opening the picker starts no text editing.
        QCOMPARE(QApplication::focusWidget() == document(editor, 2)->documentType, false);
        // While the picker shows, the table shrinks to H-374 and the editor remembers row 2 in
        // indexp, for the answer to go to.
        QCOMPARE(page->tableView->height(), H - 374);
        QCOMPARE(editor->indexp.row, 2);

        // A click on the picker widget itself, at the top middle.
        if (answer == QStringLiteral("outside"))
            QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(W / 2, 20));
        else
            tap(find<QPushButton>(picker, answer));
        // Lets the closed picker be deleted before shown() checks that it is gone.
        flushDeletes();
        QVERIFY(!shown<VQCertificatesPickerView>(env->window(), QStringLiteral("VQCertificatesPickerView")));
        QCOMPARE(page->credentialsArray, (QStringList{QStringLiteral("身份证"), kind}));
        QCOMPARE(document(editor, 2)->documentType->text(), kind);
        QCOMPARE(page->tableView->height(), page->height()); // never past its page
    }

    // With four documents the rows are taller than the page: once the picker or the keyboard
    // went, the list still ends where the page ends, so its last row scrolls into view whole.
    void theLastDocumentScrollsIntoViewAfterThePickerOrKeyboard_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("the kind picker cancelled") << false;
        QTest::newRow("a number typed") << true;
    }
    // keyboard switches the on-screen keyboard for this row. It is set back to false at the end so
    // later tests run without it.
    void theLastDocumentScrollsIntoViewAfterThePickerOrKeyboard()
    {
        QFETCH(bool, keyboard);
        platform::setOnScreenKeyboard(keyboard);
        auto *editor = openEditor();
        VQBasicInformationView *page = editor->baseView;
        // Adds until there are kMaxDocuments documents. Because row 0 is basic information, the
        // last document's row index equals kMaxDocuments.
        for (int i = 1; i < VQBasicInformationView::kMaxDocuments; ++i)
            tap(page->tableViewFooterView->addButton);
        const platform::IndexPath last{0, VQBasicInformationView::kMaxDocuments};
        if (keyboard) {
            typeInto(document(editor, last.row)->certificateNum, QStringLiteral("E1234"));
            endEditing();
        } else {
            tap(find<QPushButton>(openKindPicker(editor, last.row), QStringLiteral("cancelButton")));
            flushDeletes();
        }
        QCOMPARE(page->tableView->height(), page->height());
        // Scrolls, then advances 1000 ms of test time for the scroll to finish. The row's
        // rectangle, mapped into the page, must lie within 0..height-1.
        page->tableView->scrollToRow(last);
        env->advance(1000);
        QWidget *row = page->tableView->rowWidget(last);
        QVERIFY(row);
        const QRect shown(row->mapTo(page, QPoint(0, 0)), row->size());
        QVERIFY2(shown.top() >= 0 && shown.bottom() < page->height(),
                 qPrintable(QStringLiteral("row at %1..%2 on a page %3 tall").arg(shown.top()).arg(shown.bottom()).arg(page->height())));
        platform::setOnScreenKeyboard(false);
    }

    void tabsAndPagesMoveTogether()
    {
        auto *editor = openEditor();
        // Purple is the selected tab colour and grey the other. The indicator is 2 tall and half
        // the width, and sits 3 above the bottom of the top view under the first tab.
        const QColor purple(129, 58, 145), grey(85, 85, 85);
        QCOMPARE(titleColor(editor->basicInformationBtn), purple);
        QCOMPARE(editor->LGLayer->geometry(), QRect(0, editor->topView->height() - 3, W / 2, 2));
        QScrollBar *bar = editor->contentScrollView->horizontalScrollBar();

        tap(editor->likeAndTabooBtn);
        QCOMPARE(titleColor(editor->likeAndTabooBtn), purple);
        // At 150 ms the scroll is partway. By 950 ms it rests at W, and the indicator is centred
        // under the second tab.
        env->advance(150);
        QVERIFY(bar->value() > 0 && bar->value() < W);
        env->advance(800); // the page settles, then the indicator's last move
        QCOMPARE(bar->value(), W);
        QCOMPARE(editor->LGLayer->geometry().center().x(), editor->likeAndTabooBtn->geometry().center().x());

        // A drag: the colours stay until a page comes to rest.
        bar->setValue(W / 2);
        env->advance(400);
        QCOMPARE(titleColor(editor->likeAndTabooBtn), purple);
        QCOMPARE(titleColor(editor->basicInformationBtn), grey);
        // Half-way, the indicator lies between the two tab centres while the colours keep the last
        // resting page. Settling back at 0 swaps the colours to the first tab.
        const int middle = editor->LGLayer->geometry().center().x();
        QVERIFY(middle > editor->basicInformationBtn->geometry().center().x()
                && middle < editor->likeAndTabooBtn->geometry().center().x());
        bar->setValue(0);
        env->advance(400);
        QCOMPARE(titleColor(editor->basicInformationBtn), purple);
        QCOMPARE(titleColor(editor->likeAndTabooBtn), grey);
    }

    void savingOnlyWritesDebugLines()
    {
        auto *editor = openEditor();
        // ignoreMessage makes each expected debug line required. The test fails unless saving
        // writes both, in addition to not popping the editor or changing its rows.
        QTest::ignoreMessage(QtDebugMsg, "baseView提交数据");
        QTest::ignoreMessage(QtDebugMsg, "likeView提交数据");
        QCOMPARE(editor->saveBtn->text(), QStringLiteral("保存"));
        tap(editor->saveBtn);
        QCOMPARE(top(*env), editor);
        QCOMPARE(rows(editor->baseView->tableView), 2);
    }

    // --- preferences ---

    void preferencesStartFromTheSamples()
    {
        auto *editor = openEditor();
        VQLikeAndTabooView *likes = editor->likeView;
        // Nine preference rows, each 50 tall, filled with the sample titles and answers.
        QCOMPARE(rows(likes->tableView), 9);
        const QStringList titles{QStringLiteral("餐食喜好 :"),   QStringLiteral("饮食禁忌 :"),   QStringLiteral("健康状况 :"),
                                 QStringLiteral("机上习惯 :"),   QStringLiteral("喜爱的热饮 :"), QStringLiteral("喜爱的读物 :"),
                                 QStringLiteral("喜爱的果汁 :"), QStringLiteral("喜爱的酒类 :"), QStringLiteral("喜爱的影碟 :")};
        const QStringList answers{QStringLiteral("海鲜、日料"), QStringLiteral("牛奶过敏"), QStringLiteral("良好"),
                                  QStringLiteral("安静、室温、湿度适宜"), QStringLiteral("咖啡"),
                                  QStringLiteral("The Economist"), QStringLiteral("橙汁"), QStringLiteral("红酒"),
                                  QStringLiteral("香港老电影")};
        for (int r = 0; r < 9; ++r) {
            auto *c = cell<VQLikeAndTabooCell>(likes->tableView, r);
            QCOMPARE(c->lATLab->text(), titles[r]);
            QCOMPARE(c->likeTextField->text(), answers[r]);
            QCOMPARE(likes->tableView->rowWidget({0, r})->height(), 50);
        }
    }

    void preferenceAnswersAreKeptAndTheKeyboardResizesBothPages()
    {
        platform::setOnScreenKeyboard(true);
        auto *editor = openEditor();
        VQLikeAndTabooView *likes = editor->likeView;
        tap(editor->likeAndTabooBtn);
        env->advance(400);

        auto *drinks = cell<VQLikeAndTabooCell>(likes->tableView, 4);
        typeInto(drinks->likeTextField, QStringLiteral("green tea"));
        // With the keyboard up, both pages' tables shrink to H-118 minus the keyboard height, not
        // only the page being edited.
        QCOMPARE(likes->tableView->height(), H - 118 - platform::kKeyboardHeight);
        QCOMPARE(editor->baseView->tableView->height(), H - 118 - platform::kKeyboardHeight);
        QCOMPARE(likes->reghtArray[4], QStringLiteral("咖啡"));
        // Starting to edit row 1 commits row 4's "green tea". Row 1's now-empty answer is stored
        // only when editing ends.
        typeInto(cell<VQLikeAndTabooCell>(likes->tableView, 1)->likeTextField, QString());
        QCOMPARE(likes->reghtArray[4], QStringLiteral("green tea"));
        endEditing();
        QCOMPARE(likes->reghtArray[1], QString());
        QCOMPARE(likes->tableView->height(), likes->height()); // never past its page
        QCOMPARE(editor->baseView->tableView->height(), editor->baseView->height());
        // The titles array keeps its sample titles; only the answers change.
        QCOMPARE(likes->latArray[4], QStringLiteral("喜爱的热饮 :"));

        likes->tableView->reloadData();
        QCOMPARE(cell<VQLikeAndTabooCell>(likes->tableView, 4)->likeTextField->text(), QStringLiteral("green tea"));
    }

    // --- my aircraft ---

    void aircraftMenuOpensEachSection_data()
    {
        // Per section, the menu row, the detail title and the five row heights the detail table
        // must use.
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<int>>("heights");
        QTest::newRow("basic") << 0 << QStringLiteral("我的飞机") << QList<int>{270, 370, 230, 270, 270};
        QTest::newRow("monitoring") << 1 << QStringLiteral("状况监控") << QList<int>{260, 260, 260, 260, 260};
        QTest::newRow("supplies") << 2 << QStringLiteral("机供品清单") << QList<int>{130, 130, 130, 130, 130};
        QTest::newRow("maintenance") << 3 << QStringLiteral("维修工作计划") << QList<int>{130, 130, 130, 130, 130};
        QTest::newRow("inspection") << 4 << QStringLiteral("定检计划") << QList<int>{160, 160, 160, 160, 160};
    }
    void aircraftMenuOpensEachSection()
    {
        QFETCH(int, section);
        QFETCH(QString, title);
        QFETCH(QList<int>, heights);
        auto *menu = new VQMyPlaneViewController;
        env->push(menu);
        QCOMPARE(rows(menu->tableView), 5);
        const QStringList titles{QStringLiteral("基本信息"), QStringLiteral("状况监控"), QStringLiteral("机供品清单"),
                                 QStringLiteral("维修工作计划"), QStringLiteral("定检计划")};
        // The menu's first row title differs from the title of the detail screen it opens.
        for (int r = 0; r < 5; ++r)
            QCOMPARE(cell<platform::TableViewCell>(menu->tableView, r)->textLabel()->text(), titles[r]);

        // Selecting a row pushes the detail screen with type set to the row's index.
        menu->tableView->selectRow({0, section});
        auto *detail = qobject_cast<VQMyPlaneInfoViewController *>(top(*env));
        QVERIFY(detail);
        QCOMPARE(detail->title(), title);
        QCOMPARE(detail->type, section);
        QCOMPARE(rows(detail->tableView), 5);
        for (int r = 0; r < 5; ++r)
            QCOMPARE(detail->tableView->rowWidget({0, r})->height(), heights[r]);
    }

    void basicInformationCards()
    {
        auto *detail = new VQMyPlaneInfoViewController;
        // type is set before the push, so the cards are built for basic information.
        detail->type = 0;
        env->push(detail);
        auto card = [&](int r) { return cell<VQJBXXCell>(detail->tableView, r); };
        QCOMPARE(card(0)->titleLabel->text(), QStringLiteral("飞机概况"));
        QCOMPARE(card(0)->rightLabels[0]->text(), VQMyPlaneViewController::sampleRegistrationMark());
        QCOMPARE(card(0)->rightLabels[1]->text(), QStringLiteral("湾流550"));
        QCOMPARE(card(0)->leftLabels[5]->text(), QStringLiteral("停场基地"));
        // On the first card, weiding[2] shows and weiding[3] is hidden; on card 2, weiding[0] is
        // hidden.
        QVERIFY(card(0)->weiding[2]->isVisibleTo(card(0)) && !card(0)->weiding[3]->isVisibleTo(card(0)));
        QCOMPARE(card(2)->titleLabel->text(), QStringLiteral("证件有效期"));
        QCOMPARE(card(2)->rightLabels[0]->text(), QStringLiteral("长期有效"));
        QVERIFY(!card(2)->weiding[0]->isVisibleTo(card(2)));
        QCOMPARE(card(3)->titleLabel->text(), QStringLiteral("协议有效期"));
        QCOMPARE(card(3)->rightLabels[0]->text(), QStringLiteral("2014-9-9至2015-9-8"));
        QCOMPARE(card(3)->leftLabels[3]->text(), QStringLiteral("APU包修协议"));
        // Rows 1 and 4 keep the card as drawn.
        VQJBXXCell drawn;
        // A newly built card supplies the title text that rows 1 and 4 are compared with.
        for (int r : {1, 4})
            QCOMPARE(card(r)->titleLabel->text(), drawn.titleLabel->text());
    }

    void aircraftHeaderWheelAnswersIntoTheHeader()
    {
        auto *menu = new VQMyPlaneViewController;
        env->push(menu);
        QCOMPARE(menu->modelPlaneLabel->text(), VQMyPlaneViewController::sampleRegistrationMark());
        // The header reads out as a button whose name ends with the sample registration mark.
        QCOMPARE(readOut(find<QWidget>(menu, QStringLiteral("myPlaneHeader"))),
                 QStringLiteral("Button \"选择飞机，%1\"").arg(VQMyPlaneViewController::sampleRegistrationMark()));
        tap(find<QWidget>(menu, QStringLiteral("myPlaneHeader")));
        auto *wheel = shown<VQPeopleNumPickerView>(env->window(), QStringLiteral("VQPeopleNumPickerView"));
        QVERIFY(wheel);
        QVERIFY(wheel->isModelPlane);
        // The wheel exactly covers the menu screen, mapped into window coordinates, and offers one
        // row per sample aircraft.
        QCOMPARE(wheel->geometry(), QRect(menu->mapTo(env->window(), QPoint(0, 0)), menu->size())); // over the screen
        QCOMPARE(wheel->pickerView->numberOfRows(0), VQMyPlaneViewController::sampleAircraft().size());
        // guard becomes null once the wheel is deleted, which complete followed by flushDeletes
        // must bring about.
        QPointer<VQPeopleNumPickerView> guard(wheel);
        // Overwriting the label after the wheel opened shows that the answer comes from what the
        // wheel held, not from the label.
        menu->modelPlaneLabel->setText(QStringLiteral("shown before"));
        tap(wheel->completeButton);
        flushDeletes();
        QVERIFY(!guard);
        // The default was taken when the wheel opened.
        QCOMPARE(menu->modelPlaneLabel->text(), VQMyPlaneViewController::sampleRegistrationMark());
    }

    // --- the choice wheel ---

    void countWheel_data()
    {
        // The maximum gives rows from 1人 up to N人. A matching default selects its row. An
        // unmatched default selects row 0 but is still answered if the wheel is not turned. An
        // empty default answers empty. Turning to row 29 answers 30人. A maximum of 0 gives no rows
        // and selection -1, yet answers 1人.
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QVariant>("defaultText"); // invalid: none
        QTest::addColumn<int>("turnTo");           // -1: not turned
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<QString>("answer");
        QTest::newRow("no default") << 30 << QVariant() << -1 << 0 << QStringLiteral("1人");
        QTest::newRow("default on the fifth row") << 30 << QVariant(QStringLiteral("5人")) << -1 << 4
                                                   << QStringLiteral("5人");
        QTest::newRow("default not offered") << 30 << QVariant(QStringLiteral("0人")) << -1 << 0
                                              << QStringLiteral("0人");
        QTest::newRow("empty default") << 3 << QVariant(QString()) << -1 << 0 << QString();
        QTest::newRow("turned") << 30 << QVariant(QStringLiteral("5人")) << 29 << 4 << QStringLiteral("30人");
        QTest::newRow("nothing offered") << 0 << QVariant() << -1 << -1 << QStringLiteral("1人");
    }
    void countWheel()
    {
        QFETCH(int, maximum);
        QFETCH(QVariant, defaultText);
        QFETCH(int, turnTo);
        QFETCH(int, selectedRow);
        QFETCH(QString, answer);
        PickerAnswer delegate;
        auto *wheel = new VQPeopleNumPickerView(env->root());
        wheel->setGeometry(0, 0, W, 600);
        wheel->keXuanZuo = maximum;
        if (defaultText.isValid())
            wheel->defaultString = defaultText.toString();
        wheel->initView();
        wheel->setDelegate(&delegate);
        wheel->show();
        // std::max(0, maximum) makes a negative maximum expect an empty array.
        QCOMPARE(wheel->pickerDataArray.size(), std::max(0, maximum));
        if (maximum > 0) {
            QCOMPARE(wheel->pickerView->titleForRow(0, 0), QStringLiteral("1人"));
            QCOMPARE(wheel->pickerView->titleForRow(maximum - 1, 0), QStringLiteral("%1人").arg(maximum));
        }
        QCOMPARE(wheel->pickerView->selectedRow(0), selectedRow);
        if (turnTo >= 0)
            turnWheel(wheel->pickerView, turnTo);
        QPointer<VQPeopleNumPickerView> guard(wheel);
        tap(wheel->completeButton);
        flushDeletes();
        // Exactly one answer per complete tap, after which the wheel deletes itself.
        QCOMPARE(delegate.answers, QStringList{answer});
        QVERIFY(!guard);
    }

    // In list mode the selection starts at row 0 whatever the default. With no default and no turn
    // the answer is empty. An unmoved wheel returns the default. Turning to row 2 answers B-3.
    void listWheel_data()
    {
        QTest::addColumn<QVariant>("defaultText");
        QTest::addColumn<int>("turnTo");
        QTest::addColumn<QString>("answer");
        QTest::newRow("no default, not turned") << QVariant() << -1 << QString();
        QTest::newRow("default kept, wheel not moved") << QVariant(QStringLiteral("B-3")) << -1 << QStringLiteral("B-3");
        QTest::newRow("turned") << QVariant(QStringLiteral("B-1")) << 2 << QStringLiteral("B-3");
    }
    void listWheel()
    {
        QFETCH(QVariant, defaultText);
        QFETCH(int, turnTo);
        QFETCH(QString, answer);
        PickerAnswer delegate;
        auto *wheel = new VQPeopleNumPickerView(env->root());
        wheel->setGeometry(0, 0, W, 600);
        wheel->isModelPlane = true;
        wheel->pickerDataArray = {QStringLiteral("B-1"), QStringLiteral("B-2"), QStringLiteral("B-3")};
        if (defaultText.isValid())
            wheel->defaultString = defaultText.toString();
        wheel->initView();
        wheel->setDelegate(&delegate);
        wheel->show();
        QCOMPARE(wheel->pickerView->numberOfRows(0), 3);
        QCOMPARE(wheel->pickerView->titleForRow(1, 0), QStringLiteral("B-2"));
        QCOMPARE(wheel->pickerView->selectedRow(0), 0);
        if (turnTo >= 0)
            turnWheel(wheel->pickerView, turnTo);
        tap(wheel->completeButton);
        QCOMPARE(delegate.answers, QStringList{answer});
    }

    void wheelWithHugeListAndGoneDelegate()
    {
        auto *wheel = new VQPeopleNumPickerView(env->root());
        wheel->setGeometry(0, 0, W, 600);
        // The delegate is destroyed before initView. The 5000 rows end with 5000人, and complete is
        // tapped with no delegate left to receive the answer.
        wheel->keXuanZuo = 5000;
        {
            PickerAnswer gone;
            wheel->setDelegate(&gone);
        }
        wheel->initView();
        QCOMPARE(wheel->pickerView->numberOfRows(0), 5000);
        QCOMPARE(wheel->pickerView->titleForRow(4999, 0), QStringLiteral("5000人"));
        tap(wheel->completeButton); // nobody to tell; must not crash
        flushDeletes();
    }
};

QTEST_MAIN(TestSampleScreens)
#include "tst_samplescreens.moc"
