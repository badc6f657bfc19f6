#pragma once

#include <QPointF>
#include <QRect>
#include <QTextLayout>
#include <QString>
#include <QWidget>

namespace platform {

// A table row that shows one line of text, drawn by the row itself where a TableViewCell makes
// four labels and a layout: a list that builds a screen of rows at once (a search, a column
// that opens) builds them at plain Qt's pace. It looks as a TableViewCell showing only its text
// label does: the text from 15 points in, ending in "…" where it is wider than the row, the
// separator under it, and, where another screen or column follows, the grey disclosure mark.
// Read out as a list item named by its text; a row that can be the chosen one says so through
// platform::setAccessibleSelected.
class TextRow final : public QWidget
{
    Q_OBJECT
public:
    // textSize: the text's size in the phone's points (pixels here).
    explicit TextRow(int textSize = 16, QWidget *parent = nullptr);

    void setText(const QString &text);
    // What the row shows, whole.
    QString text() const { return m_text; }
    void setShowsDisclosure(bool shows);
    bool showsDisclosure() const { return m_disclosure; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct LaidOut
    {
        QTextLayout layout;
        QPointF at;
    };
    static qreal layOut(LaidOut &line, const QString &text, const QFont &font, const QRect &box, Qt::LayoutDirection direction);
    void drawRow(QPainter &p);
    void forgetDrawing();
    QString m_text;
    bool m_disclosure = false;
    // The text and the mark as laid out for the boxes they were drawn in (none: not laid out).
    LaidOut m_shown, m_mark;
    QRect m_textBox, m_markBox;
    bool m_drawnAsText = false; // a text drawText shows otherwise than it is laid out here
};

} // namespace platform
