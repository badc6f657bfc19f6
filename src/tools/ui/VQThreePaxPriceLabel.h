#pragma once

#include <QLabel>
#include <QPixmap>
#include <QStringList>

class QPainter;
class QTextLayout;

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

    // For a label that always lies on this plain colour and is repainted often (a row of a
    // scrolling table): its text is laid out and drawn once onto the colour, and the picture
    // is shown again until the text, size, font, colours or alignment change. Laying out a
    // long wrapped text costs far more than showing a picture of it. An invalid colour: none.
    void setCachedBackground(const QColor &background);
    // That picture, made anew where what it shows has changed.
    const QPixmap &cachedPicture();
    // A parent that paints many such labels draws their pictures itself, with one painter for
    // all: the label then paints nothing of its own (the parent repaints under it on update).
    void setDrawnByParent(bool drawn);

    // Wrapping never breaks inside a bracketed part, as in "(千米)": it moves to the next line
    // whole. The text itself stays as set.
    void setKeepsBracketsWhole(bool keeps);
    bool keepsBracketsWhole() const { return m_keepBrackets; }
    // The lines the text is drawn in, as a reader sees them.
    QStringList shownLines() const;
    // t with each bracketed part kept on one line (no break inside it).
    static QString bracketsKeptWhole(const QString &t);

    // A centred text wrapped as QPainter::drawText wraps and stacks it in bounds: its lines at
    // whole pixels, the font's leading between them, the box they take placed at the top,
    // middle or bottom of bounds (verticalAlignment as above) and no higher than bounds. The
    // layout (its text and font set) is laid out here; each line is drawn centred in the box.
    struct Wrapped
    {
        QRect box;        // where the text stands
        int drawn = 0;    // the lines that reach into the box
        bool cut = false; // the last of them passes the box's foot: draw clipped to it
    };
    static Wrapped layOutWrapped(QTextLayout &layout, const QRect &bounds, int verticalAlignment);
    // Draws those lines in the painter's pen and font, the box moved by offset.
    static void drawWrapped(QPainter &p, const QTextLayout &layout, const Wrapped &wrapped, QPoint offset = {});

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawText(QPainter &p) const;
    // A centred wrapped text drawn as drawText draws it, laid out once; false where it does
    // not apply (the caller draws with drawText).
    bool drawWrappedOnce(QPainter &p) const;
    QString laidOutText() const;
    // r no higher than bounds, at the top, middle or bottom of them.
    static QRect placed(QRect r, const QRect &bounds, int verticalAlignment);
    int m_verticalAlignment;
    bool m_keepBrackets = false;
    QColor m_cacheBackground;
    QPixmap m_cache;
    // What the picture was drawn from.
    QString m_cacheText;
    QRect m_cacheContents;
    QFont m_cacheFont;
    QColor m_cacheColor;
    int m_cacheFlags = 0;
    bool m_drawnByParent = false;
};
