#pragma once

// The amounts every screen family reads the same way: what the server sent, what a line that
// only shows it shows, and what counting and paying make of it. A line that only shows an
// amount shows it as sent; a refused amount counts nothing, orders nothing and pays nothing.
#include <QJsonValue>
#include <QString>
#include <QTest>

namespace vqtest {

struct MoneyCase
{
    const char *name;
    QJsonValue price;
    QString sent;  // as a line that only shows it shows it; empty: no amount at all (the caption alone)
    QString yuan;  // as read, in yuan with two decimals (the wallet's total_fee); empty: refused
    QString twice; // two of it, as the totals show it; empty: refused
};

inline QList<MoneyCase> moneyCases()
{
    const QString read = QStringLiteral("4,999.50");
    const QString yuan = QStringLiteral("4999.50");
    const QString twice = QStringLiteral("9,999");
    const auto text = [](const char *s) { return QJsonValue(QString::fromUtf8(s)); };
    return {{"4,999.50", QJsonValue(read), read, yuan, twice},
            {"number 4999.5", QJsonValue(4999.5), QStringLiteral("4999.5"), yuan, twice},
            // A server that sums in doubles sends the cent's nearest neighbours.
            {"number 99.89999999999999", QJsonValue(99.89999999999999), QStringLiteral("99.9"), QStringLiteral("99.90"),
             QStringLiteral("199.80")},
            {"number 3840.2999999999997", QJsonValue(3840.2999999999997), QStringLiteral("3840.3"),
             QStringLiteral("3840.30"), QStringLiteral("7,680.60")},
            {"blanks around", text(" 4999.50 "), QStringLiteral(" 4999.50 "), yuan, twice},
            {"-1", text("-1"), QStringLiteral("-1"), {}, {}},
            {"4999.999", text("4999.999"), QStringLiteral("4999.999"), {}, {}},
            {"4999.500", text("4999.500"), QStringLiteral("4999.500"), {}, {}},
            {"¥4,999.50", text("¥4,999.50"), QStringLiteral("¥4,999.50"), {}, {}},
            {"Arabic-Indic digits", text("١٠٠"), QStringLiteral("١٠٠"), {}, {}},
            {"1,2,3.4", text("1,2,3.4"), QStringLiteral("1,2,3.4"), {}, {}},
            {"number 0.005", QJsonValue(0.005), QStringLiteral("0.005"), {}, {}},
            {"number 4999.995", QJsonValue(4999.995), QStringLiteral("4999.995"), {}, {}},
            {"truth value", QJsonValue(true), {}, {}, {}}};
}

// The columns price, sent, yuan and twice, one row per case.
inline void addMoneyRows()
{
    QTest::addColumn<QJsonValue>("price");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("yuan");
    QTest::addColumn<QString>("twice");
    for (const MoneyCase &c : moneyCases())
        QTest::newRow(c.name) << c.price << c.sent << c.yuan << c.twice;
}

} // namespace vqtest
