// The one table of order kinds and states: text, colour, deletable, row background and the
// detail screen that opens, per (kind, state); and the kinds' names, blocks and order.
#include "VQOrderKinds.h"

#include <QTest>

// Checks OrderState::of for each listed (kind, state), the detail-only text of kind 8, and the
// OrderKind lookups between numbers, block keys, section names and consultation types.
class TestOrderStates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One column for each field of OrderState::Case that stateCases compares. The cancelled flag
    // has no column because it is expected to equal deletable.
    void stateCases_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("deletable");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("screen");
        // none is a default QColor, which is invalid. It marks rows with no text, and stateCases
        // skips the colour check for them.
        const QColor g = OrderState::green(), o = OrderState::orange(), x = OrderState::grey(), none;
        // Rows whose state is not cancelled use the _a image and cancelled rows use _b. Kinds 1,
        // 3, 7 and 8 use the first pair; kinds 2, 4, 5 and 6 use the second.
        const QString bjA = QStringLiteral("baojidingdanbei_a.png"), bjB = QStringLiteral("baojidingdanbei_b.png");
        const QString qtA = QStringLiteral("qitadingdanbei_a.png"), qtB = QStringLiteral("qitadingdanbei_b.png");
        const QString charter = QStringLiteral("VQBaojiOrderDetailViewController");
        const QString manage = QStringLiteral("VQTuoGuanOrderDetailViewController");
        const QString other = QStringLiteral("VQOtherOrderDetailViewController");
        // Each Row is one test case. text stays a UTF-8 byte literal until it is added to the test
        // data.
        struct Row { const char *name; int kind, state; const char *text; QColor color; bool del; QString bg, screen; };
        // A state a kind does not list gets empty text, is not deletable and uses the _a image,
        // but the screen still follows the kind. Kind 7 alone changes screen by state: 30 opens
        // the deal screen.
        const Row rows[] = {
            {"charter 10", 1, 10, "已提交", g, false, bjA, charter},
            {"charter 13", 1, 13, "待确认", g, false, bjA, charter},
            {"charter 17", 1, 17, "已确认", g, false, bjA, charter},
            {"charter 20", 1, 20, "已成交", o, false, bjA, charter},
            {"charter 30", 1, 30, "已取消", x, true, bjB, charter},
            {"charter 40 has no text", 1, 40, "", none, false, bjA, charter},
            {"management 10", 3, 10, "已提交", g, false, bjA, manage},
            {"management 13 has no text", 3, 13, "", none, false, bjA, manage},
            {"management 20", 3, 20, "已成交", o, false, bjA, manage},
            {"management 30", 3, 30, "已取消", x, true, bjB, manage},
            {"management 40 has no text", 3, 40, "", none, false, bjA, manage},
            {"leg 10", 2, 10, "未确认", g, false, qtA, QStringLiteral("VQDiaojiOrderDetailViewController")},
            {"leg 20", 2, 20, "已提交", g, false, qtA, QStringLiteral("VQDiaojiOrderDetailViewController")},
            {"leg 30 concluded", 2, 30, "已成交", o, false, qtA, QStringLiteral("VQDiaojiOrderDetailViewController")},
            {"leg 40", 2, 40, "已取消", x, true, qtB, QStringLiteral("VQDiaojiOrderDetailViewController")},
            {"hour card 13 has no text", 4, 13, "", none, false, qtA, other},
            {"hour card 40", 4, 40, "已取消", x, true, qtB, other},
            {"aircraft deal 30", 5, 30, "已成交", o, false, qtA, other},
            {"time sharing 10", 6, 10, "未确认", g, false, qtA, other},
            {"experience 10", 7, 10, "未确认", g, false, bjA, QStringLiteral("VQCanceOrderDetailsViewController")},
            {"experience 20", 7, 20, "已提交", g, false, bjA, QStringLiteral("VQCanceOrderDetailsViewController")},
            {"experience 30 completed", 7, 30, "已成交", o, false, bjA, QStringLiteral("VQDealOrderDetailsViewController")},
            {"experience 40", 7, 40, "已取消", x, true, bjB, QStringLiteral("VQCanceOrderDetailsViewController")},
            {"mall 20", 8, 20, "已提交", g, false, bjA, QStringLiteral("VQMallOrderController")},
            {"mall 40", 8, 40, "已取消", x, true, bjB, QStringLiteral("VQMallOrderController")},
            {"mall unknown state", 8, 99, "", none, false, bjA, QStringLiteral("VQMallOrderController")},
        };
        // fromUtf8 turns the byte literals into QString. Each row name becomes the name QTest
        // reports.
        for (const Row &r : rows)
            QTest::newRow(r.name) << r.kind << r.state << QString::fromUtf8(r.text) << r.color << r.del << r.bg << r.screen;
    }
    void stateCases()
    {
        QFETCH(int, kind);
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QFETCH(bool, deletable);
        QFETCH(QString, background);
        QFETCH(QString, screen);
        const OrderState::Case c = OrderState::of(kind, state);
        QCOMPARE(c.text, text);
        // Rows without text carry the invalid colour, so colour is compared only when there is
        // text.
        if (!text.isEmpty())
            QCOMPARE(c.color, color);
        QCOMPARE(c.deletable, deletable);
        // In every row cancelled equals deletable: only the cancelled state of each kind can be
        // deleted.
        QCOMPARE(c.cancelled, deletable);
        QCOMPARE(c.rowBackground, background);
        QCOMPARE(c.detailScreen, screen);
    }

    // For kind 8, state 20 has one text in the list and another on the detail screen. Kind 1 state
    // 20 shows that detailText otherwise matches the list text.
    void mallDetailReadsTwentyAsConfirmed()
    {
        QCOMPARE(OrderState::of(8, 20).text, QStringLiteral("已提交"));
        QCOMPARE(OrderState::detailText(8, 20), QStringLiteral("已确认"));
        QCOMPARE(OrderState::detailText(8, 30), QStringLiteral("已成交"));
        QCOMPARE(OrderState::detailText(1, 20), QStringLiteral("已成交"));
    }

    void kinds()
    {
        // The list order is not numeric: kinds 4 and 6 come before 3 and 5.
        QCOMPARE(OrderKind::listOrder(), (QList<int>{1, 2, 4, 6, 3, 5, 7, 8}));
        const QStringList blocks{QStringLiteral("charterOrder"), QStringLiteral("ferryOrder"),
                                 QStringLiteral("managePlaneOrder"), QStringLiteral("hourCardOrder"),
                                 QStringLiteral("aircraftDealOrder"), QStringLiteral("fractionalOwnerShipOrder"),
                                 QStringLiteral("wrtyOrder"), QStringLiteral("storeOrder")};
        // blocks is indexed from zero, so kind k reads entry k - 1. Each of the 8 kinds must also
        // survive the round trip from section name back to kind.
        for (int k = 1; k <= 8; ++k) {
            QCOMPARE(OrderKind::blockKey(k), blocks.at(k - 1));
            QCOMPARE(OrderKind::fromSectionName(OrderKind::sectionName(k)), k);
        }
        QCOMPARE(OrderKind::sectionName(8), QStringLiteral("生活方式订单"));
        QCOMPARE(OrderKind::headerText(8), QStringLiteral("Lumora订单"));
        // Not every kind has a consultation type: kind 4 maps to 0, kind 8 to 4, and kind 3 has
        // none (-1). Type 2 maps back to kind 6.
        QCOMPARE(OrderKind::consultationType(4), 0);
        QCOMPARE(OrderKind::consultationType(8), 4);
        QCOMPARE(OrderKind::consultationType(3), -1);
        QCOMPARE(OrderKind::fromConsultationType(2), 6);
        // Kinds outside 1 to 8 give empty results: kind 0 has no section name and kind 9 has no
        // state text.
        QVERIFY(OrderKind::sectionName(0).isEmpty());
        QVERIFY(OrderState::of(9, 30).text.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestOrderStates)
#include "tst_orderstates.moc"
