#pragma once

#include "KeyboardHands.h"
#include "TableView.h"
#include "TestEnv.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

namespace vqtest {

// The ways a person deletes a row of a list: a swipe and a tap on the button it reveals, the
// Delete key on the row reached with Tab, and a screen reader's action named by that button's
// title. A test runs its cases once for each (addDeleteWays in its _data function).
enum class DeleteBy { Swipe, DeleteKey, ScreenReader };

inline void addDeleteWays()
{
    QTest::addColumn<DeleteBy>("way");
    QTest::newRow("swipe") << DeleteBy::Swipe;
    QTest::newRow("Delete key") << DeleteBy::DeleteKey;
    QTest::newRow("screen reader") << DeleteBy::ScreenReader;
}

inline void deleteRow(platform::TableView *table, const platform::IndexPath &ip, DeleteBy way)
{
    QWidget *row = table->rowWidget(ip);
    QVERIFY(row);
    switch (way) {
    case DeleteBy::Swipe:
        table->showDeleteButton(ip);
        QVERIFY(table->deleteButton());
        tap(table->deleteButton());
        break;
    case DeleteBy::DeleteKey:
        tabTo(row);
        QTest::keyClick(row, Qt::Key_Delete);
        break;
    case DeleteBy::ScreenReader: {
        QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(row)->actionInterface();
        QVERIFY(actions && actions->actionNames().contains(QStringLiteral("删除")));
        actions->doAction(QStringLiteral("删除"));
        break;
    }
    }
}

} // namespace vqtest

Q_DECLARE_METATYPE(vqtest::DeleteBy)
