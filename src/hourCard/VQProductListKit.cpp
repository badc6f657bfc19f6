/*
 * Builds and drives a catalogue screen's list. makeList lays a hidden no-data view and a hidden
 * plain table over the whole screen. requestCatalogue shows the loading indicator and hands the
 * receiver's client to the send callback. takeCatalogue passes the reply through catalogueArrived
 * and showCatalogue, which reveal either the table or the no-data view. openEnquiry pushes the
 * purchase enquiry for a tapped row. The caller owns dataArray and passes the same table and
 * no-data view to each step, so these must come from makeList first.
 */
#include "VQProductListKit.h"

#include "Images.h"
#include "NavigationController.h"
#include "ProductRecord.h"
#include "ReplyCheck.h"
#include "TableView.h"
#include "VQBuyConsultationViewController.h"
#include "VQLoginKit.h"
#include "VQBaseViewController.h"
#include "ViewController.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QLabel>

namespace VQProductListKit {

QWidget *makeNoDataView(QWidget *screen, const QString &picture, const QString &caption)
{
    // The picture is a centred 160-pixel square: for a width of 400 it starts at x 120. The
    // caption sits at y 290, just below the picture's bottom edge at 280.
    const int w = platform::Window::kWidth;
    auto *noData = new QWidget(screen);
    noData->setObjectName(QStringLiteral("noDataImageView"));
    noData->setGeometry(0, 0, w, screen->height());
    auto *image = new QLabel(noData);
    image->setObjectName(QStringLiteral("noDataPicture"));
    image->setPixmap(platform::imageNamed(picture, QSize(160, 160))
                         .scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    image->setGeometry((w - 160) / 2, 120, 160, 160);
    auto *text = new QLabel(caption, noData);
    text->setObjectName(QStringLiteral("noDataText"));
    text->setAlignment(Qt::AlignCenter);
    text->setGeometry(0, 290, w, 24);
    text->setStyleSheet(QStringLiteral("color:rgb(150,150,150);font-size:14px;"));
    // Starts hidden. catalogueArrived or showCatalogue reveal it once a reply has nothing to list.
    noData->hide();
    return noData;
}

platform::TableView *makeTable(QWidget *screen)
{
    auto *table = new platform::TableView(platform::TableView::Plain, screen);
    table->setObjectName(QStringLiteral("tableView"));
    table->setGeometry(0, 0, platform::Window::kWidth, screen->height());
    table->setBackgroundColor(VQBaseViewController::backgroundColor());
    table->setSeparatorsVisible(false);
    // Stays out of sight until showCatalogue finds at least one record, so no empty table shows
    // between the request and the reply.
    table->hide();
    return table;
}

void makeList(QWidget *screen, platform::TableViewSource *source, const QString &picture, const QString &caption,
              QWidget **noDataView, platform::TableView **table)
{
    *noDataView = makeNoDataView(screen, picture, caption);
    *table = makeTable(screen);
    (*table)->setSource(source);
}

void requestCatalogue(VQDownloadManagerDelegate *receiver, const std::function<void(VQDownloadManager &)> &send)
{
    zrAllTools::showOnWindow(QStringLiteral("加载中..."));
    // The callback chooses which request to send; the client comes from VQLoginKit with receiver
    // as its delegate, and receiver later gets the reply.
    send(*VQLoginKit::client(receiver));
}

bool catalogueArrived(const QJsonObject &reply, platform::ViewController *screen, QWidget *noDataView)
{
    zrAllTools::hidenHUD();
    // Only code 200 counts as arrived. Any other code shows the no-data view before the standard
    // check runs.
    if (reply::code(reply) == 200)
        return true;
    noDataView->show();
    reply::check(reply, screen, false);
    return false;
}

void showCatalogue(bool any, platform::TableView *table, QWidget *noDataView)
{
    if (!any) {
        noDataView->show();
        return;
    }
    noDataView->hide();
    table->show();
    table->reloadData();
}

void takeCatalogue(const QJsonObject &reply, platform::ViewController *screen, QJsonArray &dataArray,
                   platform::TableView *table, QWidget *noDataView)
{
    if (!catalogueArrived(reply, screen, noDataView))
        return;
    // Records are appended to what dataArray already holds, and showCatalogue judges the whole
    // array. Earlier records therefore keep the list shown even when this reply brings none.
    for (const QJsonValue &record : ProductRecord::listOf(reply))
        dataArray.append(record);
    showCatalogue(!dataArray.isEmpty(), table, noDataView);
}

void openEnquiry(platform::ViewController *screen, int consulationType, const QJsonArray &dataArray, int row)
{
    platform::NavigationController *nav = screen->navigationController();
    // Does nothing when the screen is not in a navigation stack or the row is out of range, e.g.
    // row 2 of a two-record array.
    if (!nav || row < 0 || row >= dataArray.size())
        return;
    nav->pushViewController(VQBuyConsultationViewController::create(consulationType, dataArray.at(row).toObject()),
                            true);
}

} // namespace VQProductListKit
