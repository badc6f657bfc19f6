#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class QWidget;
namespace platform {
class TableView;
class ViewController;
}

// What the two catalogue screens (hour cards, time sharing) share: the list and its no-data
// view, and the handling of the catalogue reply.
namespace VQProductListKit {

// The no-data view (a picture and a line of text) and the list, both hidden, filling the screen.
QWidget *makeNoDataView(QWidget *screen, const QString &picture, const QString &caption);
platform::TableView *makeTable(QWidget *screen);

// The catalogue reply: hides the indicator; on 200 appends the records to dataArray and shows
// the list (or the no-data view when there are none); otherwise shows the no-data view and
// the standard result check's tip or forced logout.
void takeCatalogue(const QJsonObject &reply, platform::ViewController *screen, QJsonArray &dataArray,
                   platform::TableView *table, QWidget *noDataView);

} // namespace VQProductListKit
