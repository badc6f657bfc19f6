#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <functional>

class QWidget;
class VQDownloadManager;
class VQDownloadManagerDelegate;
namespace platform {
class TableView;
class TableViewSource;
class ViewController;
}

// What the catalogue screens (hour cards, time sharing, aircraft models and aircraft for sale)
// share: the list and its no-data view, the request and its reply, and the purchase enquiry.
namespace VQProductListKit {

// The no-data view (a picture and a line of text) and the list, both hidden, filling the screen.
QWidget *makeNoDataView(QWidget *screen, const QString &picture, const QString &caption);
platform::TableView *makeTable(QWidget *screen);
// Both of them for a screen, the list fed by source.
void makeList(QWidget *screen, platform::TableViewSource *source, const QString &picture, const QString &caption,
              QWidget **noDataView, platform::TableView **table);
// Sends the catalogue request under the loading indicator, with receiver as the client's delegate.
void requestCatalogue(VQDownloadManagerDelegate *receiver, const std::function<void(VQDownloadManager &)> &send);

// The first step of any catalogue reply: hides the indicator; a failed reply shows the no-data
// view and the standard result check's tip or forced logout, and answers false.
bool catalogueArrived(const QJsonObject &reply, platform::ViewController *screen, QWidget *noDataView);
// The list (reloaded) when there is anything to show; the no-data view otherwise.
void showCatalogue(bool any, platform::TableView *table, QWidget *noDataView);

// The catalogue reply: hides the indicator; on 200 appends the records to dataArray and shows
// the list (or the no-data view when there are none); otherwise shows the no-data view and
// the standard result check's tip or forced logout.
void takeCatalogue(const QJsonObject &reply, platform::ViewController *screen, QJsonArray &dataArray,
                   platform::TableView *table, QWidget *noDataView);

// Opens the purchase enquiry of that type for the record at row, when there is one.
void openEnquiry(platform::ViewController *screen, int consulationType, const QJsonArray &dataArray, int row);

} // namespace VQProductListKit
