#pragma once

#include "TableView.h"
#include "VQDownloadManagerDelegate.h"
#include "ViewController.h"
#include "WeakDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

// Hears the airport the member picked.
class VQSelectAirportDelegate
{
public:
    virtual ~VQSelectAirportDelegate() = default;
    virtual void didSelectAirportWith(const QJsonObject &airport) { Q_UNUSED(airport) }
};

// Picks an airport by keyword: every change of the keyword asks the server at once, and only
// the answer to the latest keyword typed is shown. Presented over the whole window.
class VQSelectAirportViewController final : public platform::ViewController,
                                            public platform::TableViewSource,
                                            public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    explicit VQSelectAirportViewController(QWidget *parent = nullptr);
    ~VQSelectAirportViewController() override;

    void setDelegate(VQSelectAirportDelegate *delegate) { m_delegate.set(delegate); }
    VQSelectAirportDelegate *delegate() const { return m_delegate.get(); }

    QLineEdit *textField = nullptr;
    QPushButton *cancelButton = nullptr;
    platform::TableView *tableView = nullptr;
    // The rows shown; absent until the first accepted reply.
    std::optional<QJsonArray> dataArray;
    // The keyword of the latest search sent while typing; empty while the field is empty.
    QString seacherString;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void textFieldEditChanged(const QString &text);
    void textFieldShouldReturn();
    void tapCancelButton();

    void selectAirportInfomationDelagate(const QJsonObject &reply, const QString &keyWord) override;

    // "city,name,country" without the null ones.
    static QString rowText(const QJsonObject &airport);

    int numberOfRows(platform::TableView *, int) override;
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return 44; }
    void didSelectRow(platform::TableView *, const platform::IndexPath &ip) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void search(const QString &keyword);
    void layoutTable();
    platform::WeakDelegate<VQSelectAirportDelegate> m_delegate;
    QWidget *m_topBar = nullptr;
    int m_keyboardHeight = 0;
};
