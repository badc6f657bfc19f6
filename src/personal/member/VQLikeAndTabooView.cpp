#include "VQLikeAndTabooView.h"

#include "Log.h"
#include "NotificationCenter.h"
#include "VQBaseViewController.h"
#include "Window.h"

#include <QApplication>
#include <QMouseEvent>

VQLikeAndTabooView::VQLikeAndTabooView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("likeView"));
    setGeometry(frame);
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

    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setGeometry(0, 0, platform::Window::kWidth, height());
    tableView->setBackgroundColor(VQBaseViewController::backgroundColor());
    tableView->setSource(this);
    tableView->setSeparatorsVisible(false);
    tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, VQBaseViewController::backgroundColor());
    setPalette(pal);
    tableView->reloadData();

    auto &nc = platform::NotificationCenter::defaultCenter();
    nc.addObserver(this, platform::kKeyboardWillShowNotification,
                   [this](const QVariantMap &info) { keyboardWillShow(info); });
    nc.addObserver(this, platform::kKeyboardWillHideNotification,
                   [this](const QVariantMap &info) { keyboardWillHide(info); });
}

void VQLikeAndTabooView::submitData()
{
    qCDebug(lcUi) << "likeView提交数据";
}

void VQLikeAndTabooView::hideKeyboard()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus))
        focus->clearFocus();
}

void VQLikeAndTabooView::mousePressEvent(QMouseEvent *event)
{
    hideKeyboard();
    QWidget::mousePressEvent(event);
}

void VQLikeAndTabooView::keyboardWillShow(const QVariantMap &userInfo)
{
    const int k = userInfo.value(platform::kKeyboardHeightKey).toInt();
    tableView->setGeometry(0, 0, platform::Window::kWidth, platform::Window::kHeight - 118 - k);
}

void VQLikeAndTabooView::keyboardWillHide(const QVariantMap &)
{
    tableView->setGeometry(0, 0, platform::Window::kWidth, platform::Window::kHeight - 118);
}

void VQLikeAndTabooView::selectLikeAndTabooWillShowWith(const platform::IndexPath &indexPath, const QString &likeStr)
{
    qCDebug(lcUi) << "preference answer edited, row" << indexPath.row;
    if (indexPath.row >= 0 && indexPath.row < reghtArray.size())
        reghtArray[indexPath.row] = likeStr;
}

QWidget *VQLikeAndTabooView::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    auto *cell = new VQLikeAndTabooCell;
    cell->setDelegate(this);
    cell->indexPath = ip;
    cell->lATLab->setText(latArray.value(ip.row));
    cell->likeTextField->setText(reghtArray.value(ip.row));
    return cell;
}
