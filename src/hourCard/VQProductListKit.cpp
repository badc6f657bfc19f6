#include "VQProductListKit.h"

#include "Images.h"
#include "ProductRecord.h"
#include "ReplyCheck.h"
#include "TableView.h"
#include "VQBaseViewController.h"
#include "ViewController.h"
#include "Window.h"
#include "zrAllTools.h"

#include <QLabel>

namespace VQProductListKit {

QWidget *makeNoDataView(QWidget *screen, const QString &picture, const QString &caption)
{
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
    table->hide();
    return table;
}

void takeCatalogue(const QJsonObject &reply, platform::ViewController *screen, QJsonArray &dataArray,
                   platform::TableView *table, QWidget *noDataView)
{
    zrAllTools::hidenHUD();
    if (reply::code(reply) != 200) {
        noDataView->show();
        reply::check(reply, screen, false);
        return;
    }
    for (const QJsonValue &record : ProductRecord::listOf(reply))
        dataArray.append(record);
    if (dataArray.isEmpty()) {
        noDataView->show();
        return;
    }
    noDataView->hide();
    table->show();
    table->reloadData();
}

} // namespace VQProductListKit
