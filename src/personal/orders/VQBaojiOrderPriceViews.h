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
    bool takesTaps = false;
    // One text for assistive technology (a button while it takes taps): caption and coupon.
    Q_INVOKABLE QString accessibleText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
