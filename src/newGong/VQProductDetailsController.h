#pragma once

#include "TableView.h"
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
class VQPageTable;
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
    // A row given back by the table shows another variant.
    void setRow(int tag, const QString &text);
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
class VQProductDetailsController final : public VQBaseViewController,
                                         public VQDownloadManagerDelegate,
                                         public platform::TableViewSource
{
    Q_OBJECT
public:
    // A variant reload asks for one page of this size and keeps no more.
    static constexpr int kReloadPageSize = 20;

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

    // The variant rows: only those that show are built.
    platform::TableView *variantsTable() const;
    int numberOfRows(platform::TableView *, int) override { return int(detailsArray.size()); }
    int heightForRow(platform::TableView *, const platform::IndexPath &) override;
    QWidget *cellForRow(platform::TableView *table, const platform::IndexPath &ip) override;
    void didSelectRow(platform::TableView *, const platform::IndexPath &ip) override;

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
    VQPageTable *m_variants = nullptr;
    int m_chosenRow = 0; // the tag of the marked variant row, 0 for none
    QJsonArray m_shownPictures;
    // The variant reload whose reply is shown: the last one asked for (0: none waits).
    quint64 m_reload = 0;
};
