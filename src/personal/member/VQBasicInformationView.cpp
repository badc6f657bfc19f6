#include "VQBasicInformationView.h"

#include "Log.h"
#include "NotificationCenter.h"
#include "VQBaseViewController.h"
#include "Window.h"

#include <QApplication>
#include <QMouseEvent>

namespace {
const QString kDefaultKind = QStringLiteral("身份证");
constexpr int W = platform::Window::kWidth;
constexpr int H = platform::Window::kHeight;
} // namespace

VQBasicInformationView::VQBasicInformationView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("baseView"));
    setGeometry(frame);
    initView();
}

void VQBasicInformationView::initView()
{
    credentialsArray = {kDefaultKind};
    certificateNumArray = {QString()};
    basicInformationDict = {{QStringLiteral("contactPeople"), QString()},
                            {QStringLiteral("contactPhone"), QString()},
                            {QStringLiteral("contactNum"), QString()}};

    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setGeometry(10, 0, width() - 20, height());
    tableView->setBackgroundColor(VQBaseViewController::backgroundColor());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, VQBaseViewController::backgroundColor());
    setPalette(pal);

    tableViewFooterView = new VQaddCertificatesView;
    tableViewFooterView->setDelegate(this);
    tableView->setTableFooterView(tableViewFooterView);

    tableView->setSource(this);
    tableView->setSeparatorsVisible(false);
    tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableView->reloadData();

    auto &nc = platform::NotificationCenter::defaultCenter();
    nc.addObserver(this, platform::kKeyboardWillShowNotification,
                   [this](const QVariantMap &info) { keyboardWillShow(info); });
    nc.addObserver(this, platform::kKeyboardWillHideNotification,
                   [this](const QVariantMap &info) { keyboardWillHide(info); });
}

void VQBasicInformationView::submitData()
{
    qCDebug(lcUi) << "baseView提交数据";
}

void VQBasicInformationView::hideKeyboard()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus))
        focus->clearFocus();
}

void VQBasicInformationView::mousePressEvent(QMouseEvent *event)
{
    hideKeyboard();
    QWidget::mousePressEvent(event);
}

void VQBasicInformationView::keyboardWillShow(const QVariantMap &userInfo)
{
    const int k = userInfo.value(platform::kKeyboardHeightKey).toInt();
    tableView->setGeometry(10, 0, W - 20, H - 118 - k);
}

void VQBasicInformationView::keyboardWillHide(const QVariantMap &)
{
    keyboardWillHide();
}

void VQBasicInformationView::keyboardShow(const platform::IndexPath &indexPath)
{
    // H - 118 less the 256 points the kind picker covers.
    tableView->setGeometry(10, 0, W - 20, H - 374);
    tableView->scrollToRow(indexPath);
}

void VQBasicInformationView::keyboardWillHide()
{
    tableView->setGeometry(10, 0, W - 20, H - 118);
}

void VQBasicInformationView::keyboardWillShowWith(const platform::IndexPath &indexPath)
{
    qCDebug(lcUi) << "certificate number editing, row" << indexPath.row;
}

void VQBasicInformationView::selectCredentialType(const platform::IndexPath &indexPath, VQCredentialsCell *)
{
    if (auto *d = m_delegate.get())
        d->keyboardShowWith(indexPath);
    hideKeyboard();
    keyboardShow(indexPath);
}

void VQBasicInformationView::subtractCredentialsCellWithIndexPath(const platform::IndexPath &indexPath)
{
    const int i = indexPath.row - 1;
    // The first document stays; a stale row index must not remove another one.
    if (i < 1 || i >= credentialsArray.size())
        return;
    // Store a number still being typed before the rows move.
    hideKeyboard();
    tableViewFooterView->show();
    certificateNumArray.removeAt(i);
    credentialsArray.removeAt(i);
    tableView->reloadData();
}

void VQBasicInformationView::selectCredentialNum(const platform::IndexPath &indexPath, const QString &certificateNumStr)
{
    const int i = indexPath.row - 1;
    if (i >= 0 && i < certificateNumArray.size())
        certificateNumArray[i] = certificateNumStr;
}

void VQBasicInformationView::addCertificatesCell()
{
    if (credentialsArray.size() >= kMaxDocuments)
        return;
    hideKeyboard();
    certificateNumArray.append(QString());
    credentialsArray.append(kDefaultKind);
    if (credentialsArray.size() == kMaxDocuments)
        tableViewFooterView->hide();
    tableView->reloadData();
}

void VQBasicInformationView::selectWithContactPeopleStr(const QString &text)
{
    qCDebug(lcUi) << "passenger name edited";
    basicInformationDict.insert(QStringLiteral("contactPeople"), text);
}

void VQBasicInformationView::selectWithContactPhoneStr(const QString &text)
{
    qCDebug(lcUi) << "passenger phone edited";
    basicInformationDict.insert(QStringLiteral("contactPhone"), text);
}

void VQBasicInformationView::selectWithContactNumStr(const QString &text)
{
    qCDebug(lcUi) << "passenger third field edited";
    basicInformationDict.insert(QStringLiteral("contactNum"), text);
}

QWidget *VQBasicInformationView::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    if (ip.row == 0) {
        auto *cell = new VQBasicInformationCell;
        cell->setDelegate(this);
        cell->contactPeopleTextField->setText(basicInformationDict.value(QStringLiteral("contactPeople")).toString());
        cell->contactPhoneTextField->setText(basicInformationDict.value(QStringLiteral("contactPhone")).toString());
        cell->contactNumTextField->setText(basicInformationDict.value(QStringLiteral("contactNum")).toString());
        return cell;
    }
    auto *cell = new VQCredentialsCell;
    cell->deleteImageView->setVisible(ip.row != 1);
    cell->documentType->setText(credentialsArray.value(ip.row - 1));
    cell->certificateNum->setText(certificateNumArray.value(ip.row - 1));
    cell->setDelegate(this);
    cell->indexPath = ip;
    return cell;
}
