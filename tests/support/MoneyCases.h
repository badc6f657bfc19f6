#pragma once

// The prices every screen family reads the same way: what the server sent, what a label shows
// of it, and the total of two. A refused price shows nothing, counts nothing and pays nothing.
#include <QJsonValue>
#include <QString>
#include <QTest>

namespace vqtest {

struct MoneyCase
{
    const char *name;
    QJsonValue price;
    QString shown; // the price as a label shows it; empty: refused
    QString twice; // two of it, as the totals show it; empty: refused
};

inline QList<MoneyCase> moneyCases()
{
    const QString read = QStringLiteral("4,999.50");
    const QString twice = QStringLiteral("9,999");
    return {{"4,999.50", QJsonValue(read), read, twice},
            {"number 4999.5", QJsonValue(4999.5), QStringLiteral("4999.5"), twice},
            {"-1", QJsonValue(QStringLiteral("-1")), {}, {}},
            {"4999.999", QJsonValue(QStringLiteral("4999.999")), {}, {}},
            {"¥4,999.50", QJsonValue(QStringLiteral("¥4,999.50")), {}, {}},
            {"Arabic-Indic digits", QJsonValue(QStringLiteral("١٠٠")), {}, {}},
            {"1,2,3.4", QJsonValue(QStringLiteral("1,2,3.4")), {}, {}},
            {"number 0.005", QJsonValue(0.005), {}, {}},
            {"number 4999.995", QJsonValue(4999.995), {}, {}}};
}

// The columns price, shown and twice, one row per case.
inline void addMoneyRows()
{
    QTest::addColumn<QJsonValue>("price");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("twice");
    for (const MoneyCase &c : moneyCases())
        QTest::newRow(c.name) << c.price << c.shown << c.twice;
}

} // namespace vqtest
