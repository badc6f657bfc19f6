#pragma once

#include "TableView.h"
#include "VQBaojiOrderLegViewCell.h"
#include "VQBaojiOrderPriceViews.h"
#include "VQOrderDetailViewController.h"
#include "VQSelectCouponViewController.h"

#include <QJsonArray>
#include <QJsonObject>
#include <optional>

// The detail of one charter order: contact lines, legs that open for their details, the
// reference quote of every offered aircraft type, the price block (confirmed type,
// preferential price, coupon, deal price) and the remark; a confirmable quote takes a
// coupon and is confirmed here.
class VQBaojiOrderDetailViewController final : public VQOrderDetailViewController,
                                               public platform::TableViewSource,
                                               public VQBaojiOrderLegViewCellDelegate,
                                               public VQSelectCouponViewControllerDelegate
{
    Q_OBJECT
public:
    explicit VQBaojiOrderDetailViewController(QWidget *parent = nullptr);

    QJsonArray legDataArray; // each leg with its "flag" (expanded)
    QString couponPrice;     // the amount coupons apply to
    double price = 0;        // the deal price a confirmation sends
    QString huobidanwei;
    QJsonValue couponDetailId; // undefined: no coupon
    QJsonValue currencyUnitId;
    std::optional<QJsonObject> couponId;
    std::optional<QJsonArray> couponListArray;
    bool isCanConfirm = false;

    QLabel *manageDateLabel = nullptr;
    QLabel *contactPeopleLabel = nullptr;
    QLabel *contactPhoneLabel = nullptr;
    QWidget *legView = nullptr;
    QWidget *planePriceView = nullptr;
    QWidget *enterPriceView = nullptr;
    QLabel *remarkLabel = nullptr;
    QPushButton *enterButton = nullptr;
    platform::TableView *tableView = nullptr;
    VQBaojiOrderCouponView *couponView = nullptr;
    VQBaojiOrderEnterPriceView *chengjiaoPriceView = nullptr;

    void viewDidLoad() override;

    void selectedBaojiOrderDetailDelegate(const QJsonObject &reply) override;
    void selectedCouponListDelegate(const QJsonObject &reply) override;
    void enterBaojiOrderDelegate(const QJsonObject &reply) override;
    void didSelectedCouponWithCouponId(const std::optional<QJsonObject> &coupon) override;
    void didChangeTheCellHeight(double change, const platform::IndexPath &indexPath) override;

    void tapSelectCoupon();
    void tapEnterButton();
    // Recomputes the deal price for the coupon chosen (or none) and shows it.
    void jiSuanChengjiaojia();

    // An amount from the server: thousands separators removed; nullopt when it does not read.
    static std::optional<double> amountOf(const QJsonValue &value);
    // The discount rate of a coupon in tenths ("8折" -> 8); nullopt when missing, unreadable
    // or outside (0, 10].
    static std::optional<double> rateOf(const QJsonValue &value);

    int numberOfRows(platform::TableView *, int) override { return int(legDataArray.size()); }
    int heightForRow(platform::TableView *, const platform::IndexPath &ip) override;
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;

protected:
    void sendDetailRequest() override;

private:
    void fill(const QJsonObject &record);
    int buildQuotes(const QJsonArray &quotes);
    int buildPriceBlock(const QJsonObject &record);
    void openChooser();

    int m_contentHeight = 0;
    bool m_remarkMultiLine = false;
    bool m_buttonsPlaced = false;
};
