#pragma once

#include "VQPictureCarousel.h"
#include "WeakDelegate.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class QPainter;

namespace platform {
class PageControl;
class PagingScrollView;
class TableView;
} // namespace platform

class VQThreePaxPriceLabel;

// The pictures of one compared aircraft in its picture area: "noImage.png" for none, the
// picture for one, a carousel for more. Building again replaces the carousel with its timer,
// so timers never pile up; the timer goes with the area.
class VQContrastPictures final
{
public:
    void fill(QLabel *area, const QJsonArray &urls);
    VQPictureCarousel *carousel() const { return m_carousel; }

private:
    QPointer<VQPictureCarousel> m_carousel;
};

// One bordered cell of the comparison table, showing a row title or a value.
class VQPlaneLabelCell final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 145;
    static constexpr int kHeight = 44;
    explicit VQPlaneLabelCell(QWidget *parent = nullptr);

    QPointer<VQThreePaxPriceLabel> threePaxPriceLabe;
    QPointer<QWidget> baseView;

    // Shows text in the label. The cell draws the label's picture itself and reads as that
    // text: the label and the empty base view stay hidden, since a table shows a hundred of
    // these on every step of a scroll and each widget shown costs a paint of its own.
    void showText(const QString &text);
    Q_INVOKABLE QString accessibleText() const;

    // The touched row of the table shows on a tinted ground.
    static QColor selectedColor();
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The ground under the text: white, or the tint of the selected row.
    QColor groundColor() const;
    // The text's picture, drawn with the ground by whoever draws that (the cell, or its row),
    // with the cell's top left at at.
    void paintText(QPainter &p, const QPoint &at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class VQRightCell;

    bool m_selected = false;
    bool m_groundFromRow = false; // a cell of a row of values: the row draws its ground
};

// One row of the value columns: a container (tag 100) of n label cells side by side.
class VQRightCell final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kContainerTag = 100;
    explicit VQRightCell(int numberOfLabels, QWidget *parent = nullptr);
    // The labels side by side at this width each (145 unless the table widens its columns).
    void setColumnWidth(int width);
    // A cell the table gives back for reuse, or a new one with n labels.
    static VQRightCell *cellWithTableView(platform::TableView *table, int numberOfLabels);
    QWidget *container() const;
    QList<VQPlaneLabelCell *> labelCells() const;
    void setSelected(bool selected);
};

class VQPlaneContrastTwoCellDelegate
{
public:
    virtual ~VQPlaneContrastTwoCellDelegate() = default;
    virtual void deleteCellWith(const QJsonArray &entry) { Q_UNUSED(entry); }
};

// The header of one aircraft's column: its pictures, its registration and a delete control.
class VQPlaneContrastTwoCell final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 145;
    static constexpr int kHeight = 147;
    explicit VQPlaneContrastTwoCell(QWidget *parent = nullptr);
    // Lays the cell out at this width; before initCell, which fits the pictures to the area.
    void setColumnWidth(int width);

    QPointer<QLabel> modelImage;
    QPointer<QLabel> modelLabel;
    QPushButton *deleteButton = nullptr;
    QJsonArray array;
    QJsonArray imgArray;
    platform::WeakDelegate<VQPlaneContrastTwoCellDelegate> delegate;

    void initCell();
    void deleteCell();
    platform::PagingScrollView *imageScrollView() const;
    platform::PageControl *imagePageControl() const;
    void scrollImageViewAni();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VQContrastPictures m_pictures;
};

class VQAddPlaneContrastCellDelegate
{
public:
    virtual ~VQAddPlaneContrastCellDelegate() = default;
    virtual void addPlaneContrast() {}
};

// The "+" column's header.
class VQAddPlaneContrastCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQAddPlaneContrastCell(QWidget *parent = nullptr);
    QPushButton *addButton = nullptr;
    platform::WeakDelegate<VQAddPlaneContrastCellDelegate> delegate;
    void addPlaneContrast();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
