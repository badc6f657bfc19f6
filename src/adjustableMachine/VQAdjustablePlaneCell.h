#pragma once

#include "EmptyLegRecord.h"
#include "TableView.h"
#include "VQHourCardDelegate.h"
#include "WeakDelegate.h"

#include <QCache>
#include <QGlyphRun>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStaticText>
#include <QWidget>

#include <functional>
#include <memory>

// The texts of leg cards laid out, kept for the cards of one list: a text is laid out the first
// time a card shows it and drawn from here while it stays the same, so a record that comes back
// into view, and a city, airport or aircraft that many legs share, is not laid out again.
class VQLegCardTexts final
{
public:
    // One text placed in its frame, ready to draw: a plain text, or coloured runs of glyphs.
    struct Laid
    {
        QStaticText text;
        QList<QPair<QGlyphRun, QColor>> runs; // the seat line and the description's lines
        QList<QRectF> lines;                  // where each of those lines goes, as drawn at `at`
        QFont font;
        QPointF at;
        bool clipped = false;
    };
    // Up to this many texts are kept; the ones used longest ago go first.
    static constexpr int kCapacity = 2000;

    VQLegCardTexts();
    // The cards' own font: texts laid out in another one are dropped.
    void useFont(const QFont &font);
    // The laid-out text for a key, made by lay() the first time.
    Laid get(const QString &key, const std::function<Laid()> &lay);

private:
    QCache<QString, Laid> m_laid;
    QFont m_font;
};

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
        Seats,       // rich text: the sold number orange, the total black (drawn from EmptyLeg::seatRuns)
        TextCount
    };

    explicit VQAdjustablePlaneCell(QWidget *parent = nullptr);

    // Where the card keeps its laid-out texts: the list's, shared by its cards; a card without
    // one keeps its own.
    void setTexts(std::shared_ptr<VQLegCardTexts> texts);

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
    // Where the card draws each line of a wrapped text (the description, the seats), in the
    // card's frame.
    QList<QRectF> textLines(Text which);
    static QPoint cardOrigin();

    // Where the layout puts the description when both prices show.
    static QRect descriptionFrame();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void prepareTexts();

    VQLegCardTexts::Laid layText(int which) const;

    platform::WeakDelegate<VQHourCardDelegate> m_delegate;
    QString m_texts[TextCount];
    QRect m_frames[TextCount];
    QList<EmptyLeg::TextRun> m_seatRuns;
    std::shared_ptr<VQLegCardTexts> m_cache;
    VQLegCardTexts::Laid m_prepared[TextCount];
    bool m_preparedValid = false;
    int m_load = 0;        // the picture load that belongs to the record shown
};
