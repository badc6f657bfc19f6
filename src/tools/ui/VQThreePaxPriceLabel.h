#pragma once

#include <QLabel>

// A label that places its text at the top (0), middle (1, and any other value) or
// bottom (2) of its frame.
class VQThreePaxPriceLabel final : public QLabel
{
    Q_OBJECT
public:
    // Made in code it starts in the middle; laid out from an interface file, at the top.
    explicit VQThreePaxPriceLabel(QWidget *parent = nullptr, int verticalAlignment = 1);

    int verticalAlignment() const { return m_verticalAlignment; }
    void setVerticalAlignment(int alignment);
    // Where the text goes inside bounds for the given line limit (0 = no limit).
    QRect textRectForBounds(const QRect &bounds, int numberOfLines) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_verticalAlignment;
};
