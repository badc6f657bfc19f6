#pragma once

#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

class LoginGate;
#include "VQPictureCarousel.h"
class VQRichTextView;

// One variant row of the product page; its tag is its 1-based position.
class VQAttListView final : public QWidget
{
    Q_OBJECT
public:
    VQAttListView(int tag, const QString &text, QWidget *parent);
    QLabel *lab = nullptr;
    int tag = 0;
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }

Q_SIGNALS:
    void tapped(int tag);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_chosen = false;
    bool m_pressed = false;
};

// A mall product: pictures, name, price, the points that may be used, its variants (a
// tap reloads the product as that variant) and its description. The member adds it to
// the cart (a red dot flies to the cart button) or buys it at once; a product of the transfer
// line has one order button instead. Nothing shows until the points check answers 200.
class VQProductDetailsController final : public VQBaseViewController, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    explicit VQProductDetailsController(QWidget *parent = nullptr);
    ~VQProductDetailsController() override;

    QJsonObject mdic;
    bool isTavon = false;
    bool isLogin = false;
    QJsonArray detailsArray;
    QJsonArray dataArray;
    qint64 carNum = 0;
    QList<QPointer<QWidget>> redLayers;

    QWidget *baseView = nullptr;
    QScrollArea *detailsScrollView = nullptr;
    QWidget *detailsView = nullptr;
    QLabel *commodityImageView = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *basicPriceLabel = nullptr;
    QLabel *integralLabel = nullptr;
    VQRichTextView *longDescLabel = nullptr;
    QWidget *specificationClassificationView = nullptr;
    QPushButton *addToCartButton = nullptr;
    QPushButton *buyImmediatelyButton = nullptr;
    QPushButton *submitButton = nullptr;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void tapRightButton() override;

    void initView();
    void xuanZeLabel(int tag);
    void tapAddToCartButton();
    void tapBuyImmediatelyButton();
    void tapSubmitButton();
    VQPictureCarousel *carousel() const { return m_carousel; }

    void selectedIntegralIsAvailableDelegate(const QJsonObject &reply) override;
    void selectedShoppingCartListDelegate(const QJsonObject &reply) override;
    void selectedLifeStyleListDelegate(const QJsonObject &reply) override;
    void addShenghuofangshiOrderDelegate(const QJsonObject &reply) override;

private:
    void checkIntegral();
    void initCHLayerFromPoint(const QPointF &start, const QPointF &end);
    void animationDidStop();
    void openRecordScreen(const QString &className);

    LoginGate *m_gate = nullptr;
    QPointer<QLabel> m_pictures;
    QPointer<VQPictureCarousel> m_carousel;
    QLabel *m_specCaption = nullptr;
    QLabel *m_descCaption = nullptr;
    bool m_reloading = false;
};
