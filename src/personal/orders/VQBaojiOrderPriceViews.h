#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>

// One name/value row of the charter order's price block.
class VQBaojiOrderEnterPriceView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQBaojiOrderEnterPriceView(QWidget *parent = nullptr);
    QLabel *tNameLabel = nullptr;
    QLabel *tContentLabel = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// The coupon row of the price block; a tap runs onTap while it takes taps.
class VQBaojiOrderCouponView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQBaojiOrderCouponView(QWidget *parent = nullptr);
    QLabel *tNameLabel = nullptr;
    QLabel *tCouponLabel = nullptr;
    QLabel *jiantouImageView = nullptr;
    std::function<void()> onTap;
    // With a chooser behind it (a quote still to confirm) the row shows its arrow and reads as
    // a button named by what it shows.
    void setTakesTaps(bool takes);
    bool takesTaps() const { return m_takesTaps; }
    Q_INVOKABLE QString accessibleText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_takesTaps = false;
};
