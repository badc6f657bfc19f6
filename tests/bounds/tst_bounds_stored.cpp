// The stored comparison list cleans itself when read and is written only clean: at most four
// entries, no aircraft twice, every value a text or a number of bounded length.
#include "Cost.h"
#include "PlaneContrastList.h"
#include "TestEnv.h"
#include "UserDefaults.h"
#include "VQPlaneContrastListController.h"
#include "WebAddress.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QTest>

using namespace vqtest;

namespace {

// Builds one comparison entry of kSlotCount values: the pictures slot gets a one-address list made
// from id, the id slot gets id, and every other slot gets fill. The default fill is a short text,
// so an entry passes cleaning unless a test row changes one of its slots.
QJsonArray entry(qint64 id, const QJsonValue &fill = QStringLiteral("值"))
{
    QJsonArray e;
    for (int slot = 0; slot < PlaneContrast::kSlotCount; ++slot) {
        if (slot == PlaneContrast::kPicturesSlot) // refused at once: the list screen asks for it
            e.append(QJsonArray{QStringLiteral("http://127.0.0.1:9/%1.png").arg(id)});
        else if (slot == PlaneContrast::kIdSlot)
            e.append(id);
        else
            e.append(fill);
    }
    return e;
}

// Takes the entry by value, so the caller's entry stays as it was and only the returned copy has
// slot set to v.
QJsonArray withSlot(QJsonArray e, int slot, const QJsonValue &v)
{
    e.replace(slot, v);
    return e;
}

} // namespace

class TestBoundsStored : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private Q_SLOTS:
    void initTestCase() { env = std::make_unique<TestEnv>(); }
    void cleanupTestCase() { env.reset(); }
    void init() { env->reset(); }

    void readingCleans_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QList<qint64>>("ids");
        // 5 × 1024 × 1024 = 5,242,880 characters, far beyond any slot text bound, so reading must
        // cut this value.
        const QString huge(5 * 1024 * 1024, QChar(0x5B57));
        QJsonArray thousand;
        for (int i = 0; i < 1000; ++i)
            thousand.append(entry(i + 1));
        QJsonArray nulls;
        for (int slot = 0; slot < PlaneContrast::kSlotCount; ++slot)
            nulls.append(QJsonValue::Null);
        // Ids run from 1 to 1000 in order, and reading keeps only the first four: 1, 2, 3, 4.
        QTest::newRow("1,000 entries") << QJsonValue(thousand) << QList<qint64>{1, 2, 3, 4};
        // The second 7 is dropped and first-seen order is kept, giving 7, 8, 9.
        QTest::newRow("the same aircraft twice") << QJsonValue(QJsonArray{entry(7), entry(8), entry(7), entry(9)})
                                                 << QList<qint64>{7, 8, 9};
        // A row of nulls carries no id and is dropped, while the entry after it is still kept.
        QTest::newRow("21 nulls") << QJsonValue(QJsonArray{nulls, entry(3)}) << QList<qint64>{3};
        // A record, a bare text and an entry one value short (entry 2 with its first slot removed)
        // are each dropped, leaving only entry 4.
        QTest::newRow("a record, a text, 20 values")
            << QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("id"), 1}}, QStringLiteral("x"),
                                     [] { QJsonArray a = entry(2); a.removeFirst(); return a; }(), entry(4)})
            << QList<qint64>{4};
        // A list in slot 3 drops entry 5 whole rather than clearing that slot; entry 6 after it is
        // kept.
        QTest::newRow("a slot holding a list") << QJsonValue(QJsonArray{withSlot(entry(5), 3, QJsonArray{1}), entry(6)})
                                               << QList<qint64>{6};
        // The entry is kept with its huge values cut, so the slot loop below finds each text
        // within kSlotTextLimit.
        QTest::newRow("a 5 MB value") << QJsonValue(QJsonArray{entry(5, huge)}) << QList<qint64>{5};
        // A stored value that is not a list reads as empty, and the screen then shows no rows.
        QTest::newRow("not a list") << QJsonValue(QStringLiteral("planes")) << QList<qint64>{};
    }
    void readingCleans()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QList<qint64>, ids);
        auto &defaults = platform::UserDefaults::standard();
        defaults.setValue(PlaneContrast::storeKey(), stored);
        // The meter starts before reading, so reading, opening the screen and storing all count
        // against the bound of 100 checked below.
        CostMeter cost;
        const QJsonArray list = PlaneContrast::stored();
        QList<qint64> got;
        for (const QJsonValue &v : list) {
            // A kept entry without an id would add -1 here and fail the comparison with ids.
            got.append(PlaneContrast::idOf(v.toArray()).value_or(-1));
            for (int slot = 0; slot < PlaneContrast::kSlotCount; ++slot) {
                const QJsonValue s = v.toArray().at(slot);
                if (slot == PlaneContrast::kPicturesSlot)
                    QVERIFY(s.isArray());
                else
                    QVERIFY(s.isDouble() || (s.isString() && s.toString().size() <= PlaneContrast::kSlotTextLimit));
            }
        }
        QCOMPARE(got, ids);

        // The list screen shows what reading kept; storing writes only clean entries.
        auto *screen = new VQPlaneContrastListController;
        env->push(screen);
        QCOMPARE(screen->tableView->numberOfRows(0), int(ids.size()));
        // The raw, uncleaned value is stored. Store has to clean it, so that after reload what
        // comes back equals what reading kept.
        PlaneContrast::store(stored.toArray());
        VQ_VERIFY_CHEAP(cost, 100);
        // Reloading makes the comparison see what the store brings back, not only the value just
        // set.
        defaults.reload();
        QCOMPARE(defaults.value(PlaneContrast::storeKey()).toArray(), list);
        // Even the 5 MB row must leave a file under 64 KiB, which holds only if store cut the huge
        // text before writing.
        QVERIFY(QFileInfo(defaults.filePath()).size() < 64 * 1024);
    }

    // A picture address of megabytes is dropped from the entry; the others stay.
    void overlongPictureAddressesAreDropped()
    {
        const QString good = QStringLiteral("https://img.example.com/a.png");
        // The address is the host prefix plus kMaxAddressLength characters, so it is longer than
        // the bound by the length of the prefix.
        const QString huge = QStringLiteral("https://img.example.com/") + QString(platform::kMaxAddressLength, QLatin1Char('a'));
        // Of the three pictures only good survives: the overlong address is dropped, and so is 42,
        // which is not a text.
        const QJsonArray e = withSlot(entry(1), PlaneContrast::kPicturesSlot, QJsonArray{huge, good, 42});
        const auto clean = PlaneContrast::cleanEntry(e);
        // cleanEntry still yields an entry, and only its pictures list shrinks.
        QVERIFY(clean);
        QCOMPARE(PlaneContrast::pictures(*clean), QJsonArray{good});
    }
};

QTEST_MAIN(TestBoundsStored)
#include "tst_bounds_stored.moc"
