#pragma once

#include "TableView.h"
#include "VQHourCardDelegate.h"
#include "WeakDelegate.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStaticText>
#include <QWidget>

// One special-price leg as a card of the leg list: route, times, aircraft type, prices,
// seat counts, a picture, and the two buy buttons (seats, whole aircraft).
//
// A list of many legs scrolls through these cards, so the card draws its texts, frame and
// lines itself in one paint; only the picture and the two buttons are widgets.
class VQAdjustablePlaneCell final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 290;

    // The texts the card shows.
    enum Text {
        Date,
        PlaneType,
        StartTime,
        DesTime,
        StartCity,
        DesCity,
        StartAirport,
        DesAirport,
        StartCountry,
        DesCountry,
        Duration,
        UpperPrice,  // the whole-aircraft price, else the seat price
        LowerPrice,  // the seat price when both are given
        Description, // drawn from the top of its frame, wrapped between words
        Seats,       // rich text: the sold number orange, the total black
        TextCount
    };

    explicit VQAdjustablePlaneCell(QWidget *parent = nullptr);

    platform::IndexPath indexPath;
    QJsonObject mdic;
    void setDelegate(VQHourCardDelegate *delegate) { m_delegate.set(delegate); }
    VQHourCardDelegate *delegate() const { return m_delegate.get(); }

    QLabel *planeTypeImageView = nullptr;
    QPushButton *buyButton = nullptr;
    QPushButton *buyAllButton = nullptr;

    // Fills the card from mdic.
    void initCell();
    void tapBuyButton();
    void tapBuyAllButton();

    // What the card shows as text, and where (in the card's frame, which starts at cardOrigin()).
    QString text(Text which) const { return m_texts[which]; }
    QRect textFrame(Text which) const { return m_frames[which]; }
    static QPoint cardOrigin();

    // Where the layout puts the description when both prices show.
    static QRect descriptionFrame();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void prepareTexts();

    struct Prepared
    {
        QStaticText text;
        QFont font;
        QPointF at;
        bool clipped = false;
    };
    platform::WeakDelegate<VQHourCardDelegate> m_delegate;
    QString m_texts[TextCount];
    QRect m_frames[TextCount];
    Prepared m_prepared[TextCount];
    bool m_preparedValid = false;
    int m_load = 0;        // the picture load that belongs to the record shown
};
