#pragma once

#include "WeakDelegate.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

// A section header of the order list: the kind's name and its number of orders.
class VQOrderCellHeaderView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQOrderCellHeaderView(QWidget *parent = nullptr);
    QLabel *sectionName = nullptr;
    QLabel *numLabel = nullptr;
};

class VQMyOrderFooterViewDelegate
{
public:
    virtual ~VQMyOrderFooterViewDelegate() = default;
    virtual void didTapMoreButtonWithSection(int section) { Q_UNUSED(section) }
};

// A section footer of the order list with its load-more button.
class VQMyOrderFooterView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQMyOrderFooterView(QWidget *parent = nullptr);
    QPushButton *moreButton = nullptr;
    int section = 0;
    void setDelegate(VQMyOrderFooterViewDelegate *d) { m_delegate.set(d); }
    void tapMoreButton();

private:
    platform::WeakDelegate<VQMyOrderFooterViewDelegate> m_delegate;
};
