#pragma once

#include <QLayout>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

namespace platform {

// Lays its widgets out in reading order, each at its own size, starting a new line when the
// next one would pass the right edge; as many lines as the widgets need. A widget wider than
// a line gets a line of its own. The line positions are a pure function of the sizes, so a
// list can know a cell's height without building it (placements/heightFor).
class FlowLayout final : public QLayout
{
    Q_OBJECT
public:
    explicit FlowLayout(QWidget *parent = nullptr, int horizontalSpacing = 10, int verticalSpacing = 10);
    ~FlowLayout() override;

    // Where items of these sizes go inside a width, margins included; and the height they take
    // (the margins alone when there is nothing to place).
    static QList<QRect> placements(const QList<QSize> &sizes, int width, const QMargins &margins, int horizontalSpacing,
                                   int verticalSpacing);
    static int heightFor(const QList<QSize> &sizes, int width, const QMargins &margins, int horizontalSpacing,
                         int verticalSpacing);

    int horizontalSpacing() const { return m_hSpacing; }
    int verticalSpacing() const { return m_vSpacing; }

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    QList<QSize> itemSizes() const;
    QList<QLayoutItem *> m_items;
    int m_hSpacing;
    int m_vSpacing;
};

} // namespace platform
