/*
 * Keeps the passenger editor's first page as a table. Row 0 is the name-and-phone cell, and each
 * row from 1 onward is a document backed by the same index in credentialsArray and
 * certificateNumArray. Cells report edits back through the delegate methods, which update those
 * lists or basicInformationDict, and every add or remove rebuilds the table from these stores with
 * reloadData. The document-kind picker belongs to the delegate: this page only shrinks its table
 * to make room for it and restores the table in keyboardWillHide.
 */
#include "VQBasicInformationView.h"

#include "Log.h"

namespace {
const QString kDefaultKind = QStringLiteral("身份证");
constexpr int kPickerHeight = 256;
} // namespace

VQBasicInformationView::VQBasicInformationView(const QRect &frame, QWidget *parent)
    : VQEditorPageView(QStringLiteral("baseView"), frame, 10, parent)
{
    initView();
}

void VQBasicInformationView::initView()
{
    // The page starts with one document of the default kind and an empty number; this first
    // document can never be removed.
    credentialsArray = {kDefaultKind};
    certificateNumArray = {QString()};
    basicInformationDict = {{QStringLiteral("contactPeople"), QString()},
                            {QStringLiteral("contactPhone"), QString()},
                            {QStringLiteral("contactNum"), QString()}};

    createTable(this);
    tableViewFooterView = new VQaddCertificatesView;
    tableViewFooterView->setDelegate(this);
    tableView->setTableFooterView(tableViewFooterView);
    tableView->reloadData();
}

void VQBasicInformationView::submitData()
{
    qCDebug(lcUi) << "baseView提交数据";
}

void VQBasicInformationView::keyboardShow(const platform::IndexPath &indexPath)
{
    // Leaves kPickerHeight free at the bottom, which matches the height of the picker's card.
    setTableHeight(fullTableHeight() - kPickerHeight);
    tableView->scrollToRow(indexPath);
}

void VQBasicInformationView::keyboardWillHide()
{
    setTableHeight(fullTableHeight());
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
    // Row r holds document r − 1. With three documents, deleting row 3 removes index 2, while row
    // 1 (index 0) is refused.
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
    // A fifth document is refused. Reaching the fourth hides the add footer, and a removal shows
    // it again.
    if (credentialsArray.size() >= kMaxDocuments)
        return;
    // As in removal, editing ends before reloadData replaces the cells.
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
        // Cells are rebuilt on every reload, so each one is refilled from the stored values.
        cell->contactPeopleTextField->setText(basicInformationDict.value(QStringLiteral("contactPeople")).toString());
        cell->contactPhoneTextField->setText(basicInformationDict.value(QStringLiteral("contactPhone")).toString());
        cell->contactNumTextField->setText(basicInformationDict.value(QStringLiteral("contactNum")).toString());
        return cell;
    }
    auto *cell = new VQCredentialsCell;
    // The first document row offers no delete button, which matches the check in
    // subtractCredentialsCellWithIndexPath.
    cell->deleteImageView->setVisible(ip.row != 1);
    cell->documentType->setText(credentialsArray.value(ip.row - 1));
    cell->certificateNum->setText(certificateNumArray.value(ip.row - 1));
    cell->setDelegate(this);
    cell->indexPath = ip;
    return cell;
}
