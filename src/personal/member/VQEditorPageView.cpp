/*
 * A base page that holds one table, inset by a margin on each side, and shortens that table while
 * the on-screen keyboard is up. createTable builds the table and subscribes to the keyboard's show
 * and hide notifications. Both handlers route through setTableHeight, which never lets the table
 * grow past the page itself. A press anywhere on the page ends editing.
 */
#include "VQEditorPageView.h"

#include "Keyboard.h"
#include "NotificationCenter.h"
#include "Palette.h"
#include "VQBaseViewController.h"
#include "Window.h"

#include <QMouseEvent>

#include <algorithm>

VQEditorPageView::VQEditorPageView(const QString &name, const QRect &frame, int margin, QWidget *parent)
    : QWidget(parent)
    , m_margin(margin)
{
    setObjectName(name);
    setGeometry(frame);
}

int VQEditorPageView::fullTableHeight()
{
    // The full height depends only on the window, not on this page's own height; setTableHeight
    // then caps it at the page height.
    return platform::Window::kHeight - 118;
}

void VQEditorPageView::createTable(platform::TableViewSource *source)
{
    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setGeometry(m_margin, 0, width() - 2 * m_margin, height());
    tableView->setBackgroundColor(VQBaseViewController::backgroundColor());
    tableView->setSource(source);
    tableView->setSeparatorsVisible(false);
    tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    platform::fillBackground(this, VQBaseViewController::backgroundColor());

    auto &nc = platform::NotificationCenter::defaultCenter();
    // setTableHeight dereferences tableView, so keyboard following starts only here, once the
    // table exists.
    nc.addObserver(this, platform::kKeyboardWillShowNotification,
                   [this](const QVariantMap &info) { keyboardWillShow(info); });
    nc.addObserver(this, platform::kKeyboardWillHideNotification,
                   [this](const QVariantMap &info) { keyboardWillHide(info); });
}

void VQEditorPageView::setTableHeight(int height)
{
    // The page is shorter than the screen less the bar and tabs (the save button lies below it):
    // a list taller than its page would hide its last rows where no scrolling reaches them.
    tableView->setGeometry(m_margin, 0, width() - 2 * m_margin, std::min(height, this->height()));
}

void VQEditorPageView::hideKeyboard()
{
    platform::endEditing(this);
}

void VQEditorPageView::mousePressEvent(QMouseEvent *event)
{
    // Editing ends before the base handler runs, so a tap beside any input puts the keyboard away.
    hideKeyboard();
    QWidget::mousePressEvent(event);
}

void VQEditorPageView::keyboardWillShow(const QVariantMap &userInfo)
{
    // A missing height key converts to 0 and leaves the full height. For example, a full height of
    // 482 and a 216-point keyboard give 266, which setTableHeight then caps at the page height.
    setTableHeight(fullTableHeight() - userInfo.value(platform::kKeyboardHeightKey).toInt());
}

void VQEditorPageView::keyboardWillHide(const QVariantMap &)
{
    setTableHeight(fullTableHeight());
}
