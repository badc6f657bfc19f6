/*
 * Fills the preference table from two parallel lists, captions and answers, and writes each edited
 * answer back into the answer list by row. Nothing leaves memory, since submitting only logs.
 */
#include "VQLikeAndTabooView.h"

#include "Log.h"

VQLikeAndTabooView::VQLikeAndTabooView(const QRect &frame, QWidget *parent)
    : VQEditorPageView(QStringLiteral("likeView"), frame, 0, parent)
{
    initView();
}

void VQLikeAndTabooView::initView()
{
    latArray = {QStringLiteral("餐食喜好 :"),   QStringLiteral("饮食禁忌 :"),   QStringLiteral("健康状况 :"),
                QStringLiteral("机上习惯 :"),   QStringLiteral("喜爱的热饮 :"), QStringLiteral("喜爱的读物 :"),
                QStringLiteral("喜爱的果汁 :"), QStringLiteral("喜爱的酒类 :"), QStringLiteral("喜爱的影碟 :")};
    reghtArray = {QStringLiteral("海鲜、日料"), QStringLiteral("牛奶过敏"),      QStringLiteral("良好"),
                  QStringLiteral("安静、室温、湿度适宜"), QStringLiteral("咖啡"), QStringLiteral("The Economist"),
                  QStringLiteral("橙汁"),       QStringLiteral("红酒"),          QStringLiteral("香港老电影")};

    createTable(this);
    tableView->reloadData();
}

void VQLikeAndTabooView::submitData()
{
    qCDebug(lcUi) << "likeView提交数据";
}

void VQLikeAndTabooView::selectLikeAndTabooWillShowWith(const platform::IndexPath &indexPath, const QString &likeStr)
{
    qCDebug(lcUi) << "preference answer edited, row" << indexPath.row;
    // A row outside the answer list is dropped rather than appended, so the two lists keep the
    // same length.
    if (indexPath.row >= 0 && indexPath.row < reghtArray.size())
        reghtArray[indexPath.row] = likeStr;
}

QWidget *VQLikeAndTabooView::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    auto *cell = new VQLikeAndTabooCell;
    cell->setDelegate(this);
    cell->indexPath = ip;
    // value() yields an empty string for a row past either list, so a short list gives a blank row
    // instead of failing.
    cell->lATLab->setText(latArray.value(ip.row));
    cell->likeTextField->setText(reghtArray.value(ip.row));
    return cell;
}
