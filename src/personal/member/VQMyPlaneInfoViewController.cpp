/*
 * Shows the detail table for one section of the my-aircraft menu. The row count comes from the
 * five section titles, and the section number picks the card type and row height. Only section 0
 * varies its card by row, passing the row as the card's type before building it.
 */
#include "VQMyPlaneInfoViewController.h"

#include "VQDJJHCell.h"
#include "VQJBXXCell.h"
#include "VQJGPQDCell.h"
#include "VQMyPlaneViewController.h"
#include "VQWXGZJHCell.h"
#include "VQZKJKCell.h"

VQMyPlaneInfoViewController::VQMyPlaneInfoViewController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQMyPlaneInfoViewController"));
}

void VQMyPlaneInfoViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    liebiaoArray = VQMyPlaneViewController::sectionTitles();
    initView();
}

void VQMyPlaneInfoViewController::initView()
{
    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setGeometry(rect());
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSource(this);
    tableView->setSeparatorsVisible(false);
    setAutoFillBackground(true);
    tableView->reloadData();
}

void VQMyPlaneInfoViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    // Keeps the table filling the screen after every resize; before initView runs the table is
    // still null.
    if (tableView)
        tableView->setGeometry(rect());
}

QWidget *VQMyPlaneInfoViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    switch (type) {
    case 0: {
        auto *cell = new VQJBXXCell;
        cell->type = ip.row;
        cell->initCell();
        return cell;
    }
    case 1:
        return new VQZKJKCell;
    case 2:
        return new VQJGPQDCell;
    case 3:
        return new VQWXGZJHCell;
    default:
        // Section 4 and any value outside 0 to 3 fall to this default card.
        return new VQDJJHCell;
    }
}

int VQMyPlaneInfoViewController::heightForRow(platform::TableView *, const platform::IndexPath &ip)
{
    switch (type) {
    case 0: {
        static const int heights[] = {270, 370, 230, 270, 270};
        // Rows past the five fixed heights fall back to 270; for example, row 1 gets 370.
        return ip.row >= 0 && ip.row < 5 ? heights[ip.row] : 270;
    }
    case 1:
        return 260;
    case 2:
    case 3:
        return 130;
    default:
        return 160;
    }
}
