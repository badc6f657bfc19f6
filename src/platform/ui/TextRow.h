#pragma once

#include <QPointF>
#include <QRect>
#include <QTextLayout>
#include <QString>
#include <QWidget>

#include <memory>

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

    // A text as laid out for drawing, and where it is drawn.
    struct LaidOut
    {
        QTextLayout layout;
        QPointF at;
    };

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Lays out the text and the mark for the row's size.
    void layOutRow();
    void forgetDrawing();
    QString m_text;
    bool m_disclosure = false;
    QSize m_laidOutFor; // the size the row was laid out for (none: not laid out)
    bool m_hasText = false;
    QRect m_textBox;
    LaidOut m_shown;
    bool m_drawnAsText = false; // a text drawText shows otherwise than it is laid out here
    std::shared_ptr<const LaidOut> m_mark;
};

} // namespace platform
