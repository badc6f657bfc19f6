#pragma once

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <optional>

class VQPictureCarousel;

class VQShoppingCartCellDelegate
{
public:
    virtual ~VQShoppingCartCellDelegate() = default;
    // The row's record and whether it is now ticked.
    virtual void didTapXuanZeImageViewWithDict(const QJsonObject &dict, bool flag)
    {
        Q_UNUSED(dict) Q_UNUSED(flag)
    }
    // The row's record and its new quantity, after every change up or down.
    virtual void didTapAddCountWithDict(const QJsonObject &dict, qint64 num)
    {
        Q_UNUSED(dict) Q_UNUSED(num)
    }
};

// One row of the cart: tick mark, picture, name, price and the quantity with minus and plus.
// A quantity stays within 1 and the row's stock (currentQty) when the row gives one.
class VQShoppingCartCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQShoppingCartCell(QWidget *parent = nullptr);

    QWidget *baseView = nullptr;
    QPushButton *xuanZeImageView = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *totalLabel = nullptr;
    QLineEdit *quantityTextView = nullptr;
    QPushButton *reduceButton = nullptr;
    QPushButton *addButton = nullptr;
    QLabel *commodityImageView = nullptr;
    qint64 quantityNum = 0;
    VQShoppingCartCellDelegate *delegate = nullptr;
    QJsonObject mdic;

    void setTicked(bool ticked);
    bool isTicked() const { return xuanZeImageView->isChecked(); }
    void initCell();

    void tapXuanZeImageView();
    void tapReduceButton();
    void tapAddButton();
    void quantityEdited();

private:
    void setQuantity(qint64 qty);
    std::optional<qint64> m_stock;
    QPointer<QLabel> m_pictures;
};
