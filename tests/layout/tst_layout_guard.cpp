// The layout checks themselves, on boxes and controls built to break them.
#include "LayoutFixture.h"

#include "TouchScrolling.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

using namespace vqtest;

class TestLayoutGuard final : public QObject, public ServerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { startFixture(); }
    void cleanupTestCase() { stopFixture(); }
    void init() { resetFixture(); }

    // The guard itself: a box laid out for a wider screen is caught, inside a list as well.
    void theCheckFindsWhatRunsOver()
    {
        auto *screen = new platform::ViewController;
        env->push(screen);
        auto *box = new QWidget(screen);
        box->setGeometry(10, 10, 620, 40);
        box->show();
        QCOMPARE(layoutFaults(env->window()).size(), 1);
        box->resize(355, 40);
        QVERIFY2(layoutFaults(env->window()).isEmpty(), qPrintable(layoutFaults(env->window()).join(QLatin1Char('\n'))));

        auto *list = new QScrollArea(screen);
        list->setFrameShape(QFrame::NoFrame);
        list->setGeometry(0, 60, 375, 300);
        platform::applyTouchScrolling(list);
        auto *content = new QWidget;
        content->resize(375, 900);
        auto *row = new QWidget(content);
        row->setGeometry(0, 700, 375, 44); // below the fold: fine
        list->setWidget(content);
        list->show();
        QVERIFY2(layoutFaults(env->window()).isEmpty(), qPrintable(layoutFaults(env->window()).join(QLatin1Char('\n'))));
        row->resize(500, 44);
        QCOMPARE(layoutFaults(env->window()).size(), 1);

        auto *desktop = new QScrollArea(screen);
        desktop->setGeometry(0, 400, 375, 100);
        desktop->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        desktop->show();
        QCOMPARE(layoutFaults(env->window()).size(), 3); // the row, the area, its scroll bar
        delete desktop;
        delete list;

        // A button and a field drawn the desktop way show their focus after a tap.
        QVERIFY2(tapLookFaults(env->window()).isEmpty(), qPrintable(tapLookFaults(env->window()).join(QLatin1Char('\n'))));
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        auto *button = new QPushButton(QStringLiteral("确定"), screen);
        button->setGeometry(10, 60, 100, 40);
        auto *field = new QLineEdit(screen);
        field->setGeometry(10, 110, 200, 30);
        for (QWidget *w : {static_cast<QWidget *>(button), static_cast<QWidget *>(field)}) {
            w->setStyle(fusion.get());
            w->setFocusPolicy(Qt::StrongFocus);
            w->show();
        }
        QCOMPARE(tapLookFaults(env->window()).size(), 2);
        delete button;
        delete field;
    }
};

QTEST_MAIN(TestLayoutGuard)
#include "tst_layout_guard.moc"
