/*
 * Declares the comparison-list row, its tick control and the interface through which a row reports
 * ticks and deletions to whoever owns the list.
 */
#pragma once

#include "VQPlaneContrastCells.h"
#include "WeakDelegate.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace platform {
class PageControl;
class PagingScrollView;
} // namespace platform

class VQPlaneContrastTableViewCellDelegate
{
public:
    virtual ~VQPlaneContrastTableViewCellDelegate() = default;
    // Both callbacks default to doing nothing, so a delegate overrides only what it needs.
    virtual void deletePlaneContrastCellWith(const QJsonArray &entry) { Q_UNUSED(entry); }
    virtual void didTapcellWith(const QJsonArray &entry, bool flag) { Q_UNUSED(entry); Q_UNUSED(flag); }
};

// The tick of a compared aircraft: highlighted while the aircraft is ticked.
class VQContrastTick final : public QLabel
{
    Q_OBJECT
public:
    explicit VQContrastTick(QWidget *parent = nullptr);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_highlighted = false;
};

// One aircraft of the comparison list: tick or delete button, its pictures, registration,
// type and price.
class VQPlaneContrastTableViewCell final : public QWidget
{
    Q_OBJECT
public:
    // Row height shared with the list's heightForRow and used for the tick and delete strips.
    static constexpr int kHeight = 140;
    explicit VQPlaneContrastTableViewCell(int width, QWidget *parent = nullptr);

    QPointer<QLabel> regNumLabel;
    QPointer<QLabel> planeMdlLabel;
    QPointer<QLabel> priceRangeLabel;
    QPointer<QLabel> tImageView;
    QPointer<VQContrastTick> xuanzeImageView;
    QPointer<QPushButton> modelDeleteButton;
    // The aircraft entry handed back unchanged in every delegate call.
    QJsonArray array;
    // Read by initCell to fill the pictures; set it before calling initCell.
    QJsonArray imgArray;
    platform::WeakDelegate<VQPlaneContrastTableViewCellDelegate> delegate;

    void initCell();
    void scrollImageViewAni();
    void tapImageView();
    void modelDeleteClick();
    platform::PagingScrollView *imageScrollView() const;
    platform::PageControl *imagePageControl() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VQContrastPictures m_pictures;
};
