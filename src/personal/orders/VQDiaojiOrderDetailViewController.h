#pragma once

#include "VQLegCardViews.h"
#include "VQOrderDetailViewController.h"
#include "VQPictureCarousel.h"

#include <QJsonObject>
#include <QLabel>
#include <QPointer>

// One order for seats or a whole aircraft on a special-price leg: route, times, airports,
// aircraft type with its pictures, seats bought against seats sold, amount, contact, remark,
// state and the one action button. Read from the server each time it opens.
class VQDiaojiOrderDetailViewController final : public VQOrderDetailViewController,
                                                public VQLegCardViews::LegCardHead
{
    Q_OBJECT
public:
    explicit VQDiaojiOrderDetailViewController(QWidget *parent = nullptr);

    // The leg just bought (set only by the leg detail); the share card's record.
    const QJsonObject &mdic() const { return dataDictionary; }
    // The order as read.
    QJsonObject orderRecord;

    QWidget *topBackgroundView = nullptr;
    QLabel *buyFangshi = nullptr;
    QLabel *numLabel = nullptr;
    QLabel *shijiPriceLabel = nullptr;
    QLabel *contactNameLabel = nullptr;
    QLabel *contactPhoneLabel = nullptr;
    QLabel *manaDateLabel = nullptr;
    QLabel *remarkLabel = nullptr;

    platform::PagingScrollView *imageScrollView() const { return m_carousel ? m_carousel->imageScrollView() : nullptr; }
    platform::PageControl *imagePageControl() const { return m_carousel ? m_carousel->imagePageControl() : nullptr; }
    platform::Timer *carouselTimer() const { return m_carousel ? m_carousel->timer() : nullptr; }
    void scrollImageViewAni();
    void scrollViewDidEndDecelerating(int page);

    void viewDidLoad() override;
    void selectedDingjiDetailDelegate(const QJsonObject &reply) override;
    void didTapSeletectedShareType(int shareType) override;

    // The picture area's height for the screen width.
    static int pictureHeight();

protected:
    void sendDetailRequest() override;

private:
    void initView();
    void addDataToView();
    QPointer<VQPictureCarousel> m_carousel;
};
