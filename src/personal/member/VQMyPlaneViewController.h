#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQPeopleNumPickerView.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>

// The my-aircraft menu: the aircraft in a header, and five sections each opening a detail
// screen. All content is built-in sample data.
class VQMyPlaneViewController final : public VQBaseViewController,
                                      public platform::TableViewSource,
                                      public VQPeopleNumPickerDelegate
{
    Q_OBJECT
public:
    explicit VQMyPlaneViewController(QWidget *parent = nullptr);

    platform::TableView *tableView = nullptr;
    QStringList liebiaoArray;
    QPointer<QLabel> modelPlaneLabel; // rebuilt with the header

    // The five section titles, in menu order, and the detail title of each.
    static QStringList sectionTitles();
    static QString detailTitle(int section);
    // The sample aircraft shown in the header and the first basic-information card.
    static QString sampleRegistrationMark();
    // The aircraft the header's wheel offers: only the sample one is known here.
    static QStringList sampleAircraft();

    void viewDidLoad() override;
    void initView();
    void tapXuanzhejixing();
    void didSelectedPeopleNumWith(const QString &text) override;

    int numberOfRows(platform::TableView *, int) override { return int(liebiaoArray.size()); }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForHeader(platform::TableView *, int) override { return 54; }
    QWidget *viewForHeader(platform::TableView *, int) override;
    void didSelectRow(platform::TableView *, const platform::IndexPath &ip) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The header's aircraft, also in the name of the header (a button that opens the wheel).
    void showChosenPlane(const QString &text);
};
