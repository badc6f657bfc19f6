#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace vqtest {

// A key clicked where the focus is (on the active window when nothing has it), its events let
// run; nothing settles after it.
inline void keyAtFocus(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *to = QApplication::focusWidget();
    QTest::keyClick(to ? to : QApplication::activeWindow(), Qt::Key(k), mods);
    QCoreApplication::processEvents();
}

// Tab until the focus is on w (a row is scrolled to as Tab reaches it); QVERIFY fails the test
// when it is not reached.
inline void tabTo(QWidget *w, int most = 200)
{
    QWidget *window = w->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    for (int i = 0; i < most && QApplication::focusWidget() != w; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w);
}

} // namespace vqtest
