#pragma once

#include "TableView.h"
#include "VQHourCardDelegate.h"
#include "VQPictureCarousel.h"
#include "VQPlaneDetailsCellDelegate.h"
#include "VQThreePaxPriceLabel.h"
#include "WeakDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace platform {
class FlowLayout;
}

// One highlight of an aircraft, as a rounded chip.
class VQCollectionViewCell final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFontPixels = 15;
    explicit VQCollectionViewCell(const QSize &size, QWidget *parent = nullptr);
    QLabel *contentLabel = nullptr;
    // Shows element row of the list, its font shrunk so the whole text fits on one line.
    void configCell(const QJsonArray &list, int row);
    static QFont fittingFont(const QString &text, int room);
};

// An aircraft for sale in the list of its model: its pictures (a carousel that turns every
// 10 s), its main facts, the highlights as chips, a detail panel that opens and closes, the
// purchase-enquiry and compare buttons. It shows the record it is given, including the keys
// the screen adds (flag: the compare title; heightFlag: the panel), and builds the record's
// comparison entry. Reusable: each fill replaces everything the last one showed.
class VQPlaneDetailsCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQPlaneDetailsCell(QWidget *parent = nullptr);

    QJsonObject dataDic;
    platform::IndexPath indexPath;
    void setDelegate(VQHourCardDelegate *d) { m_delegate.set(d); }
    void setDetailsDelegate(VQPlaneDetailsCellDelegate *d) { m_details.set(d); }

    // The comparison entry of the record (21 values), built by initCell.
    QJsonArray duibiArray;
    QJsonArray selectedArray; // the highlights shown as chips
    double cellH = 360;

    QWidget *superBackView = nullptr;
    QLabel *tImageView = nullptr; // replaced at each fill
    QLabel *priceChenLabel = nullptr;
    QLabel *planeTypeLabel = nullptr;
    QLabel *productTimeLabel = nullptr;
    QLabel *registerNumberLabel = nullptr;
    QLabel *xulieNumberLabel = nullptr;
    QLabel *qijiangcishuLabel = nullptr;
    QLabel *flyTimeLabel = nullptr;
    // The values of slots 6-18, in slot order.
    QLabel *brandLabel = nullptr;
    QLabel *cabinSizeLabel = nullptr;
    QLabel *luggageHoldSizeLabel = nullptr;
    QLabel *voyageLabel = nullptr;
    QLabel *passengerCount = nullptr;
    QLabel *maximumLoadLabel = nullptr;
    QLabel *engineModelLabel = nullptr;
    QLabel *serviceTimeLabel = nullptr;
    QLabel *lastCheckTimeLabel = nullptr;
    QLabel *lastCheckItemLabel = nullptr;
    QLabel *lastCheckOrgLabel = nullptr;
    QLabel *nextCheckTimeLabel = nullptr;
    QLabel *nextCheckItem = nullptr;
    VQThreePaxPriceLabel *kcccLabel = nullptr;
    VQThreePaxPriceLabel *fdjxhLabel = nullptr;
    QLabel *liangdianLabel = nullptr;
    QWidget *liangdainView = nullptr;
    QWidget *informationView = nullptr;
    QPushButton *openButton = nullptr;
    QPushButton *buyButton = nullptr;
    QPushButton *contrastButton = nullptr;

    VQPictureCarousel *carousel() const { return m_carousel; }
    QList<QLabel *> detailValueLabels() const;

    void initCell();
    void tapbuyButton();
    void tapContrastButton();
    void openClick();
    void showZoomImageView();

    // The default texts a null value leaves in place.
    static QString defaultPriceText();
    static QString defaultDetailText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makePicture();
    void layoutChips();
    void placePanel(bool open);
    VQHourCardDelegate *delegate() const { return m_delegate.get(); }
    VQPlaneDetailsCellDelegate *details() const { return m_details.get(); }

    platform::WeakDelegate<VQHourCardDelegate> m_delegate;
    platform::WeakDelegate<VQPlaneDetailsCellDelegate> m_details;
    QPointer<VQPictureCarousel> m_carousel;
    QList<QLabel *> m_detailValues;
    platform::FlowLayout *m_chipsLayout = nullptr;
};
