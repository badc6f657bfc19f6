#pragma once

#include "TableView.h"
#include "WeakDelegate.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class VQOrderCelleDelegate
{
public:
    virtual ~VQOrderCelleDelegate() = default;
    virtual void didTapEvaluateButtonWithIndexPath(const platform::IndexPath &indexPath) { Q_UNUSED(indexPath) }
};

// A row of the order list: route or product, times, state and order number on a card whose
// background tells a cancelled order, and the evaluate icon on orders that may be evaluated.
// Charter rows show their start date in numLabel; VQMyOtherOrderCell has no numLabel.
class VQMyOrderCell : public QWidget
{
    Q_OBJECT
public:
    explicit VQMyOrderCell(QWidget *parent = nullptr);

    QLabel *imBackgroundImageView = nullptr; // "imageName" property names the picture shown
    QLabel *legLabel = nullptr;
    QLabel *timeLabel = nullptr;
    QLabel *numLabel = nullptr;
    QLabel *stateLabel = nullptr;
    QWidget *starView = nullptr;
    QPushButton *evaluateButton = nullptr; // made by initStarView
    QLabel *orderNumLabel = nullptr;

    platform::IndexPath indexPath;
    void setDelegate(VQOrderCelleDelegate *d) { m_delegate.set(d); }

    // Fills the row from an order of that kind.
    void fill(int kind, const QJsonObject &record);
    void setBackgroundImage(const QString &name);
    // Shows the evaluate icon at a random spot of the star view.
    void initStarView();
    // Moves the evaluate icon (if any) to a new random spot, as a reload of the row does.
    void placeEvaluateButton();
    void tapEvaluateButton();

protected:
    explicit VQMyOrderCell(bool withNumLabel, QWidget *parent);

private:
    // Sets a line's text, cut short with "…" when wider than the line; the whole text stays
    // in the label's "fullText" property.
    static void setLineText(QLabel *label, const QString &text);

    platform::WeakDelegate<VQOrderCelleDelegate> m_delegate;
};

class VQMyOtherOrderCell final : public VQMyOrderCell
{
    Q_OBJECT
public:
    explicit VQMyOtherOrderCell(QWidget *parent = nullptr);
};
