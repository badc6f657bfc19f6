/*
 * Each test installs a new ManualClock at 1000 ms as the platform clock and moves time only by
 * advancing it, so timers from platform::after and Timer fire inside advance at their deadlines;
 * cleanup sets the instance back to null. The tests cover deadline order, repeating until stopped,
 * a timer going with its owner, restart and a callback deleting its owner.
 */
#include "Clock.h"

#include <QCoreApplication>
#include <QTest>

using platform::ManualClock;
using platform::Timer;

class TestClock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_clock = new ManualClock(1000);
        platform::Clock::setInstance(m_clock);
    }
    void cleanup() { platform::Clock::setInstance(nullptr); }

    void timersFireInDeadlineOrderAtTheirOwnTime()
    {
        QList<QPair<QString, qint64>> fired;
        QObject owner;
        platform::after(300, &owner, [&] { fired.append({QStringLiteral("b"), m_clock->nowMs()}); });
        platform::after(100, &owner, [&] { fired.append({QStringLiteral("a"), m_clock->nowMs()}); });
        m_clock->advance(99);
        QVERIFY(fired.isEmpty());
        // Advancing 99 reaches 1099, one short of a's deadline at 1100; advancing 500 more to 1599
        // fires a then b, each seeing the clock at its own deadline, not at the end.
        m_clock->advance(500);
        QCOMPARE(fired.size(), 2);
        QCOMPARE(fired[0], qMakePair(QStringLiteral("a"), qint64(1100)));
        QCOMPARE(fired[1], qMakePair(QStringLiteral("b"), qint64(1300)));
        QCOMPARE(m_clock->nowMs(), qint64(1599));
    }

    void repeatingTimerFiresEveryIntervalUntilStopped()
    {
        Timer t;
        t.setInterval(10'000);
        int count = 0;
        connect(&t, &Timer::timeout, &t, [&] {
            if (++count == 3)
                t.stop();
        });
        t.start();
        // The 10,000 ms interval would fire ten times in 100,000 ms; stopping in the third
        // callback leaves count at 3.
        m_clock->advance(100'000);
        QCOMPARE(count, 3);
        QVERIFY(!t.isActive());
    }

    void aTimerDiesWithItsOwner()
    {
        bool fired = false;
        auto *owner = new QObject;
        platform::after(50, owner, [&] { fired = true; });
        delete owner;
        m_clock->advance(100);
        QVERIFY(!fired);
        // Deleting the owner also removed its timer from the clock.
        QCOMPARE(m_clock->pendingTimers(), 0);
    }

    void restartingReplacesTheDeadline()
    {
        Timer t;
        t.setSingleShot(true);
        int count = 0;
        connect(&t, &Timer::timeout, &t, [&] { ++count; });
        // First deadline 1100; the restart at 1080 moves it to 1180, so nothing fires at 1160 and
        // one timeout comes at 1180.
        t.start(100);
        m_clock->advance(80);
        t.start(100);
        m_clock->advance(80);
        QCOMPARE(count, 0);
        m_clock->advance(20);
        QCOMPARE(count, 1);
    }

    void aCallbackMayDestroyItsOwner()
    {
        auto *owner = new QObject;
        bool fired = false;
        platform::after(10, owner, [&] {
            fired = true;
            delete owner;
        });
        m_clock->advance(10);
        QVERIFY(fired);
        QCoreApplication::processEvents();
    }

private:
    ManualClock *m_clock = nullptr;
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
