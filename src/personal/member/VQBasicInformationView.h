#pragma once

#include "TableView.h"
#include "VQBasicInformationCell.h"
#include "VQCredentialsCell.h"
#include "VQEditorPageView.h"
#include "VQaddCertificatesView.h"
#include "WeakDelegate.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>

// Told when a document row's kind field was touched, so the editor can open the kind picker.
class VQBasicInformationViewDelegate
{
public:
    virtual ~VQBasicInformationViewDelegate() = default;
    virtual void keyboardShowWith(const platform::IndexPath &indexPath) { Q_UNUSED(indexPath); }
};

// First page of the passenger editor: name, phone, a third field and one to four identity
// documents. What is typed lives here only while the editor is open.
class VQBasicInformationView final : public VQEditorPageView,
                                     public platform::TableViewSource,
                                     public VQCredentialsCellDelegate,
                                     public VQaddCertificatesViewDelegate,
                                     public VQBasicInformationCellDelegate
{
    Q_OBJECT
public:
    static constexpr int kMaxDocuments = 4;

    explicit VQBasicInformationView(const QRect &frame, QWidget *parent = nullptr);

    QJsonObject basicInformationDict; // contactPeople, contactPhone, contactNum
    QStringList credentialsArray;     // kind of each document row
    QStringList certificateNumArray;  // number of each document row
    QPointer<VQaddCertificatesView> tableViewFooterView;

    void setDelegate(VQBasicInformationViewDelegate *delegate) { m_delegate.set(delegate); }

    void initView();
    void submitData();
    using VQEditorPageView::keyboardWillHide;
    // Makes room for the document-kind picker and brings the row above it; keyboardWillHide() restores.
    void keyboardShow(const platform::IndexPath &indexPath);
    void keyboardWillHide();

    // Row and footer delegates.
    void keyboardWillShowWith(const platform::IndexPath &indexPath) override;
    void selectCredentialType(const platform::IndexPath &indexPath, VQCredentialsCell *cell) override;
    void subtractCredentialsCellWithIndexPath(const platform::IndexPath &indexPath) override;
    void selectCredentialNum(const platform::IndexPath &indexPath, const QString &certificateNumStr) override;
    void addCertificatesCell() override;
    void selectWithContactPeopleStr(const QString &text) override;
    void selectWithContactPhoneStr(const QString &text) override;
    void selectWithContactNumStr(const QString &text) override;

    // Table source.
    int numberOfRows(platform::TableView *, int) override { return int(credentialsArray.size()) + 1; }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &ip) override { return ip.row == 0 ? 135 : 100; }
    void didSelectRow(platform::TableView *, const platform::IndexPath &) override { hideKeyboard(); }

private:
    platform::WeakDelegate<VQBasicInformationViewDelegate> m_delegate;
};
