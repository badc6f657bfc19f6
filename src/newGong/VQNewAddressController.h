#pragma once

#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQThreeTierCitiesView.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class VQPendingGuard;

// A delivery address to create ("新建配送地址") or change ("编辑配送地址"): contact, phone,
// region (three server-fed columns over the form; choosing a district closes them and fills
// the region), street and the default flag. Save sends member/update_address and goes back.
class VQNewAddressController final : public VQBaseViewController,
                                     public VQDownloadManagerDelegate,
                                     public VQThreeTierCitiesViewDelegate
{
    Q_OBJECT
public:
    explicit VQNewAddressController(QWidget *parent = nullptr);
    ~VQNewAddressController() override;

    // The address being changed (with its id), or empty for a new one.
    QJsonObject address;

    QLineEdit *contactsTextField = nullptr;
    QLineEdit *contactPhoneTextField = nullptr;
    QPushButton *cityButton = nullptr;
    QLabel *cityLabel = nullptr;
    QLineEdit *addressInDetailTextField = nullptr;
    QPushButton *isDefaultSwitch = nullptr;
    QPushButton *saveButton = nullptr;

    QString province, city, town;          // names of the chosen region
    QString provinceId, cityId, townId;    // and their ids
    QPointer<VQThreeTierCitiesView> pnpv1, pnpv2, pnpv3;

    void viewDidLoad() override;
    void tapBackButton() override;
    void tapSelectCity();
    void hiddenKeyboard();
    void tapSaveButton();
    bool checkOption();
    // Closes whatever region columns are open.
    void closeColumns();
    // Names the region's button by what it shows.
    void nameCityButton();

    void didSelectedSelectCityWith(int levelFlag, const QString &parentId, const QString &name) override;
    void selectedViewMemberAddressDelegate(const QJsonObject &reply) override;

private:
    VQThreeTierCitiesView *column(int level, const QString &parentId);
    QPointer<QWidget> m_columns; // what holds the open columns over the form
    VQPendingGuard *m_save = nullptr;
    // The region as chosen so far in the open columns; it becomes the form's on a district.
    QString m_p, m_pId, m_c, m_cId;
};
