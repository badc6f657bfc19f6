// Service evaluation: write mode (items, stars, satisfaction, text checks, submission) and
// read mode (the stored evaluation, unchangeable), against the stand-in server.
#include "KeyboardFocus.h"
#include "OrdersKit.h"
#include "ScreenReader.h"

#include "VQEvaluateViewController.h"
#include "VQOrderScreens.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QFontMetricsF>
#include <QPointer>
#include <QTest>
#include <QtMath>

using namespace vqtest;

namespace {
const QString kItems = QStringLiteral("member/query_evaluationitem_list");
const QString kStored = QStringLiteral("member/query_evaluationitem");
const QString kAdd = QStringLiteral("member/add_orderevaluation");

QJsonArray items()
{
    QJsonArray a;
    const char *names[] = {"服务态度", "准点情况", "机舱环境与餐食饮品"};
    for (int i = 0; i < 3; ++i)
        a.append(QJsonObject{{QStringLiteral("id"), i + 1}, {QStringLiteral("evaluationItem"), QString::fromUtf8(names[i])}});
    return a;
}

// The opener: told when an evaluation was submitted.
class Opener final : public VQBaseViewController, public VQEvaluateViewControllerDelegate
{
public:
    int committed = 0;
    void didCommitEvaluate() override { ++committed; }
};
} // namespace

class TestEvaluation : public QObject, public ServerFixture
{
    Q_OBJECT
    Opener *opener = nullptr;

    VQEvaluateViewController *open(bool write, qint64 orderId = 42)
    {
        opener = new Opener;
        env->push(opener);
        zrAllTools::pushToEvaluateViewControllerWithViewController(opener, OrderKind::Ferry, QJsonValue(orderId), write);
        auto *e = qobject_cast<VQEvaluateViewController *>(top(*env));
        [&] { QVERIFY(e); }();
        return e;
    }

    static VQEvaluateStarCell *row(VQEvaluateViewController *e, int i)
    {
        return qobject_cast<VQEvaluateStarCell *>(e->tableView->cellForRow({0, i}));
    }

    static QList<int> highlighted(VQEvaluateViewController *e)
    {
        QList<int> out;
        for (int code : {10, 20, 30}) {
            if (e->optionView(code)->isHighlighted())
                out << code;
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        startFixture();
        registerOrderScreens();
    }
    void cleanupTestCase() { stopFixture(); }
    void init()
    {
        resetFixture();
        logIn();
    }

    void writesAnEvaluation()
    {
        server->replyOnce(kItems, ok(items()));
        server->replyOnce(kAdd, ok());
        auto *e = open(true);
        QCOMPARE(e->title(), QStringLiteral("服务评价"));
        QCOMPARE(env->tipText(), QStringLiteral("加载中..."));
        QVERIFY(!e->commitButton->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(e->commitButton->isVisible(), 3000);
        QCOMPARE(server->last(kItems).json.value(QStringLiteral("type")).toInt(), 2);
        QCOMPARE(e->tableView->numberOfRows(0), 3);
        QCOMPARE(e->scrollContentView->height(), 320);
        QCOMPARE(row(e, 0)->starView->litCount(), 5);
        // Every label column is as wide as the widest name.
        QCOMPARE(row(e, 0)->tLabel->width(), row(e, 2)->tLabel->width());
        QVERIFY(row(e, 2)->tLabel->fontMetrics().horizontalAdvance(row(e, 2)->tLabel->text()) <= row(e, 2)->tLabel->width());
        QCOMPARE(highlighted(e), QList<int>{10});
        QCOMPARE(e->nodeTextView->toPlainText(), VQEvaluateViewController::kPlaceholder);

        // Third star of row 1 twice: 3, then 2. First star of row 3 twice: 1, then 0.
        tap(row(e, 0)->starView->tSButton);
        QCOMPARE(row(e, 0)->starView->litCount(), 3);
        tap(row(e, 0)->starView->tSButton);
        QCOMPARE(row(e, 0)->starView->litCount(), 2);
        // A star shows a picture only: a screen reader gets its count, checked while lit.
        QCOMPARE(readOut(row(e, 0)->starView->sSButton), QStringLiteral("CheckBox \"2星\" checked"));
        QCOMPARE(readOut(row(e, 0)->starView->tSButton), QStringLiteral("CheckBox \"3星\" unchecked"));
        tap(row(e, 2)->starView->fSButton);
        tap(row(e, 2)->starView->fSButton);
        QCOMPARE(row(e, 2)->starView->litCount(), 0);

        // "一般" then "不满意": one chosen; tapping it again leaves none, and 30 stays.
        e->optionView(20)->tap();
        e->optionView(30)->tap();
        QCOMPARE(highlighted(e), QList<int>{30});
        QCOMPARE(readOut(e->optionView(30)), QStringLiteral("RadioButton \"不满意\" checked"));
        QCOMPARE(readOut(e->optionView(20)), QStringLiteral("RadioButton \"一般\" unchecked"));
        e->optionView(30)->tap();
        QCOMPARE(highlighted(e), QList<int>{});
        QCOMPARE(e->satisfaction, 30);

        // A tap on the box, no on-screen keyboard: the hint goes as typing begins.
        tapAndType(e->nodeTextView, QStringLiteral("准点，服务好"));
        tap(e->commitButton);
        QCOMPARE(env->tipText(), QStringLiteral("提交中..."));
        QVERIFY(server->waitForRequests(kAdd, 1));
        const QJsonObject body = server->last(kAdd).json;
        QCOMPARE(body.value(QStringLiteral("type")).toInt(), 2);
        QCOMPARE(body.value(QStringLiteral("orderId")).toInteger(), 42);
        QCOMPARE(body.value(QStringLiteral("satisfaction")).toInt(), 30);
        QCOMPARE(body.value(QStringLiteral("content")).toString(), QStringLiteral("准点，服务好"));
        const QJsonArray sent = body.value(QStringLiteral("evaluationItemList")).toArray();
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.at(0).toObject(), (QJsonObject{{QStringLiteral("evaluationItemId"), 1}, {QStringLiteral("star"), 2}}));
        QCOMPARE(sent.at(1).toObject().value(QStringLiteral("star")).toInt(), 5);
        QCOMPARE(sent.at(2).toObject().value(QStringLiteral("star")).toInt(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("提交成功"), 3000);
        QCOMPARE(opener->committed, 1);
        QTRY_COMPARE_WITH_TIMEOUT(top(*env), static_cast<platform::ViewController *>(opener), 3000);
    }

    // The name column is as wide as a label lays out the widest name: kerning, ligatures,
    // marks, tabs and right-to-left text count as they are drawn, and a long list of names
    // of one width gets that width. Past the names it lays out (a long list that only shaping
    // tells apart) it may be wider, never narrower than a name.
    void nameColumnFitsTheWidestName_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("wider"); // may be wider than the widest name
        QTest::newRow("Chinese") << QStringList{QStringLiteral("服务态度"), QStringLiteral("机舱环境与餐食饮品")} << false;
        QTest::newRow("punctuation and digits")
            << QStringList{QStringLiteral("准点，情况（含延误）"), QStringLiteral("1,000元。……"), QStringLiteral("项目99999")} << false;
        QTest::newRow("kerned Latin widest") << QStringList{QStringLiteral("AVAVAVAVAV T.V.A."), QStringLiteral("服务")} << false;
        // Narrower than their letters one by one, by more than a pixel.
        QTest::newRow("ligatures")
            << QStringList{QStringLiteral("ffi ffl office"), QStringLiteral("ffffffffffffffff"), QStringLiteral("服务ffi")} << false;
        // Each "fi" a little wider than "f" and "i": the second name, no wider than the first's
        // letters, does not make it the widest.
        QTest::newRow("ligatures wider than their letters") << QStringList{QStringLiteral("fififififi"), QStringLiteral("评价iix")} << false;
        // A mark where the font has none shows as a box, wider than the mark on its own.
        QTest::newRow("marks") << QStringList{QStringLiteral("a\u0301e\u0301o\u0301评价"), QStringLiteral("a\u1DC0e\u1DC0o\u1DC0评价"),
                                              QStringLiteral("评价评价")} << false;
        QTest::newRow("a tab") << QStringList{QStringLiteral("服务\t态度"), QStringLiteral("服务态度服务")} << false;
        QStringList ideographs; // more names than are ever laid out, each as wide as the next
        for (char16_t c = 0x4E00; ideographs.size() < 300; c += 7)
            ideographs << QString(6, QChar(c));
        QTest::newRow("300 names of ideographs") << ideographs << false;
        QTest::newRow("right to left") << QStringList{QStringLiteral("نص عربي طويل جدا"), QStringLiteral("服务态度")} << false;
        // A vowel sign with no letter before it is drawn as three glyphs (a dotted circle and
        // the sign's two halves), wider than its advance or an em.
        QTest::newRow("a vowel sign on its own") << QStringList{QStringLiteral("服务a"), QStringLiteral("\u0BCA")} << false;
        // Each drawn a letter wide, all counted as wide as their marks may be: the name of four
        // ideographs is the widest as drawn, and the column is never narrower than it.
        QStringList marked;
        for (int i = 0; marked.size() < 250; ++i)
            marked << QStringLiteral("a") + QChar(0x0300 + i % 0x30) + QChar(0x0330 + i / 0x30);
        marked << QStringLiteral("评价评价");
        QTest::newRow("past 200 names only shaping tells apart") << marked << true;
    }
    void nameColumnFitsTheWidestName()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, wider);
        QJsonArray list;
        for (qsizetype i = 0; i < names.size(); ++i)
            list.append(QJsonObject{{QStringLiteral("id"), i + 1}, {QStringLiteral("evaluationItem"), names.at(i)}});
        server->replyOnce(kItems, ok(list));
        auto *e = open(true);
        QTRY_VERIFY_WITH_TIMEOUT(e->commitButton->isVisible(), 3000);
        const QFontMetricsF metrics(row(e, 0)->tLabel->font());
        qreal widest = 0;
        for (const QString &name : names)
            widest = qMax(widest, metrics.horizontalAdvance(name));
        const int column = row(e, 0)->tLabel->width();
        QVERIFY2(wider ? column >= qCeil(widest) : column == qCeil(widest), qPrintable(QStringLiteral("%1 for %2").arg(column).arg(widest)));
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(row(e, i)->tLabel->text(), names.at(i));
            QCOMPARE(row(e, i)->tLabel->width(), column);
        }
    }

    void textChecks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        QTest::newRow("untouched") << QString() << QStringLiteral("请输入您的评价");
        QTest::newRow("501 characters") << QString(501, QChar(0x597D)) << QStringLiteral("评价内容不能超过500字");
        QTest::newRow("500 characters") << QString(500, QChar(0x597D)) << QString();
    }
    void textChecks()
    {
        QFETCH(QString, text);
        QFETCH(QString, tip);
        server->replyOnce(kItems, ok(items()));
        server->reply(kAdd, StandInServer::envelope(400, QStringLiteral("暂不可评价"), QJsonValue::Null));
        auto *e = open(true);
        QTRY_VERIFY_WITH_TIMEOUT(e->commitButton->isVisible(), 3000);
        if (!text.isEmpty())
            typeInto(e->nodeTextView, text);
        tap(e->commitButton);
        if (!tip.isEmpty()) {
            QCOMPARE(env->tipText(), tip);
            QTest::qWait(50);
            QCOMPARE(server->count(kAdd), 0);
        } else {
            QVERIFY(server->waitForRequests(kAdd, 1));
            QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("暂不可评价"), 3000);
            QCOMPARE(top(*env), static_cast<platform::ViewController *>(e)); // stays, may resubmit
            QCOMPARE(opener->committed, 0);
        }
    }

    void noItemsStillSubmits()
    {
        server->replyOnce(kItems, ok(QStringLiteral("none")));
        server->replyOnce(kAdd, ok());
        auto *e = open(true);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("暂无评价项目"), 3000);
        QVERIFY(e->commitButton->isVisible());
        QCOMPARE(e->tableView->height(), 0);
        typeInto(e->nodeTextView, QStringLiteral("好"));
        tap(e->commitButton);
        QVERIFY(server->waitForRequests(kAdd, 1));
        QVERIFY(!server->last(kAdd).json.contains(QStringLiteral("evaluationItemList")));
    }

    void itemListFailures()
    {
        LogoutCounter logouts;
        server->replyOnce(kItems, StandInServer::envelope(400, QStringLiteral("系统繁忙"), QJsonValue::Null));
        auto *e = open(true);
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), QStringLiteral("系统繁忙"), 3000);
        QVERIFY(e->commitButton->isVisible());
        QCOMPARE(logouts.count, 0);

        server->replyOnce(kItems, StandInServer::envelope(500, QStringLiteral("服务器错误"), QJsonValue::Null));
        open(true);
        QTRY_COMPARE_WITH_TIMEOUT(logouts.count, 1, 3000);
    }

    // The submission and the stored-evaluation read: the tip first; 500 and 501 then end the
    // session; any other code leaves the screen where it is.
    void replyFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("code");
        QTest::addColumn<QJsonValue>("message");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("logout");
        const QString expired = QStringLiteral("登录失效，请重新登录");
        for (const QString &path : {kAdd, kStored}) {
            const QByteArray name = path == kAdd ? "submit" : "stored read";
            QTest::addRow("%s 500", name.constData()) << path << 500 << QJsonValue(QStringLiteral("服务器错误")) << expired << true;
            QTest::addRow("%s 501", name.constData()) << path << 501 << QJsonValue(QJsonValue::Null) << expired << true;
            QTest::addRow("%s other", name.constData()) << path << 300 << QJsonValue(QStringLiteral("暂不可评价"))
                                                        << QStringLiteral("暂不可评价") << false;
            QTest::addRow("%s other, no message", name.constData()) << path << 300 << QJsonValue(QJsonValue::Null)
                                                                    << QStringLiteral("未知错误") << false;
        }
    }
    void replyFailures()
    {
        QFETCH(QString, path);
        QFETCH(int, code);
        QFETCH(QJsonValue, message);
        QFETCH(QString, tip);
        QFETCH(bool, logout);
        LogoutCounter logouts;
        const bool write = path == kAdd;
        if (write)
            server->replyOnce(kItems, ok(items()));
        server->replyOnce(path, StandInServer::envelope(code, message, QJsonValue::Null));
        QPointer<VQEvaluateViewController> e = open(write);
        if (write) {
            QTRY_VERIFY_WITH_TIMEOUT(e->commitButton->isVisible(), 3000);
            typeInto(e->nodeTextView, QStringLiteral("好"));
            tap(e->commitButton);
        }
        QVERIFY(server->waitForRequests(path, 1));
        QTRY_COMPARE_WITH_TIMEOUT(env->tipText(), tip, 3000);
        QCOMPARE(logouts.count, logout ? 1 : 0);
        if (logout) {
            QTRY_COMPARE_WITH_TIMEOUT(top(*env), env->root(), 3000);
            return;
        }
        QCOMPARE(opener->committed, 0);
        QCOMPARE(top(*env), static_cast<platform::ViewController *>(e.data()));
        if (!write)
            QVERIFY(!e->nodeTextView->isVisible()); // nothing stored to show
    }

    void readsTheStoredEvaluation()
    {
        QJsonArray stored;
        for (int i = 0; i < 3; ++i) {
            QJsonObject it = items().at(i).toObject();
            it.insert(QStringLiteral("star"), i + 2);
            stored.append(it);
        }
        const QString longText = QString(400, QChar(0x4F73));
        server->replyOnce(kStored, ok(QJsonObject{{QStringLiteral("satisfaction"), 20},
                                                  {QStringLiteral("content"), longText},
                                                  {QStringLiteral("evaluationItemList"), stored}}));
        auto *e = open(false, 77);
        QTRY_VERIFY_WITH_TIMEOUT(e->nodeTextView->isVisible(), 3000);
        QCOMPARE(server->last(kStored).json.value(QStringLiteral("orderId")).toInteger(), 77);
        QCOMPARE(server->last(kStored).json.value(QStringLiteral("type")).toInt(), 2);
        QVERIFY(!e->commitButton->isVisible());
        QCOMPARE(e->nodeTextView->toPlainText(), longText);
        QVERIFY(e->nodeTextView->isReadOnly());
        QCOMPARE(highlighted(e), QList<int>{20});
        QCOMPARE(row(e, 0)->starView->litCount(), 2);
        QCOMPARE(row(e, 2)->starView->litCount(), 4);
        QVERIFY(row(e, 0)->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(e->optionView(10)->testAttribute(Qt::WA_TransparentForMouseEvents));
        // Nor does an arrow choose there: what is stored is only read.
        for (QWidget *at : {static_cast<QWidget *>(row(e, 0)->starView->stars().at(1)),
                            static_cast<QWidget *>(e->optionView(20))}) {
            platform::giveFocus(at);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        }
        QCOMPARE(highlighted(e), QList<int>{20});
        QCOMPARE(row(e, 0)->starView->litCount(), 2);
        // A long text grows the box and the rows follow it.
        QVERIFY(e->nodeTextView->height() > 100);
        QCOMPARE(e->tableView->y(), e->nodeTextView->geometry().bottom() + 1);
        QCOMPARE(e->scrollContentView->height(), 3 * 40 + 100 + e->nodeTextView->height());
    }

};

QTEST_MAIN(TestEvaluation)
#include "tst_evaluation.moc"
