/*
 * Shows a fixed list of three sample passenger cards under an add-passenger button. initView
 * builds the header button and the grouped table, which calls back into this controller for rows,
 * headers and taps. Both the add button and a tap on the first card push a new
 * VQEditContactsViewController onto the navigation stack.
 */
#include "VQPersonalOpportunityViewController.h"

#include "Log.h"
#include "NavigationController.h"
#include "VQEditContactsViewController.h"
#include "VQPersonalOpportunityCell.h"
#include "Window.h"

#include <QPushButton>

namespace {
constexpr int W = platform::Window::kWidth;
}

VQPersonalOpportunityViewController::VQPersonalOpportunityViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQPersonalOpportunityViewController"));
}

void VQPersonalOpportunityViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    initView();
}

void VQPersonalOpportunityViewController::initView()
{
    // The screen starts under the navigation bar, so the header keeps only the 10 points
    // of space above the add button.
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("tableHeaderView"));
    // 74 is the 10-point gap above, the 54-high button and 10 more below it.
    header->setFixedSize(W, 74);
    auto *add = new QPushButton(QStringLiteral("新增乘机人"), header);
    add->setObjectName(QStringLiteral("addButton"));
    add->setGeometry(10, 10, W - 20, 54);
    add->setStyleSheet(QStringLiteral("QPushButton{color:rgb(129,58,145);background:transparent;"
                                      "border:0.5px solid rgb(129,58,145);border-radius:5px;}"));
    connect(add, &QPushButton::clicked, this, [this] { addClick(); });
    tableHeaderView = header;

    tableView = new platform::TableView(platform::TableView::Grouped, this);
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSource(this);
    tableView->setTableHeaderView(header);
    tableView->setGeometry(rect());
    tableView->reloadData();
}

void VQPersonalOpportunityViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    if (tableView)
        tableView->setGeometry(rect());
}

void VQPersonalOpportunityViewController::addClick()
{
    qCDebug(lcUi) << "add passenger";
    auto *editor = new VQEditContactsViewController;
    editor->setTitle(QStringLiteral("新增乘机人"));
    // Without a navigation controller the editor is deleted at once, since nothing else would own
    // it.
    if (auto *nav = navigationController())
        nav->pushViewController(editor, true);
    else
        delete editor;
}

QWidget *VQPersonalOpportunityViewController::viewForHeader(platform::TableView *, int)
{
    auto *v = new QWidget;
    // A 1-point strip per section, matching heightForHeader.
    v->setFixedSize(320, 1);
    return v;
}

QWidget *VQPersonalOpportunityViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // A new cell for every row rather than a reused one, since initCell adds line views and may
    // run only once per cell.
    auto *cell = new VQPersonalOpportunityCell;
    // The third card, the last row, hides its bottom divider.
    if (ip.row == 2)
        cell->lineLabel->hide();
    // Every card gets 20 certificate lines, which puts the 462-high card inside the 476-high row.
    cell->num = 20;
    cell->initCell();
    return cell;
}

void VQPersonalOpportunityViewController::didSelectRow(platform::TableView *, const platform::IndexPath &ip)
{
    qCDebug(lcUi) << "passenger row selected" << ip.row;
    // Only the first sample passenger opens the (empty) editor.
    if (ip.row != 0)
        return;
    auto *editor = new VQEditContactsViewController;
    editor->setTitle(QStringLiteral("编辑乘机人"));
    if (auto *nav = navigationController())
        nav->pushViewController(editor, true);
    else
        delete editor;
}
