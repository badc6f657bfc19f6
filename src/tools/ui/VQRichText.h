#pragma once

#include <QFont>
#include <QString>
#include <QTextDocument>
#include <QWidget>
#include <memory>

// Rich text that came from the server (descriptions, notices): shown with its formatting,
// but it loads nothing — no picture, style sheet or page, whether file:, qrc: or remote —
// and no link in it can be followed. Measure it with heightFor before laying it out.
//
// A reply may carry megabytes of html; a phone screen shows a few pages. Every entry point
// cuts the html to kHtmlLimit characters first (boundedHtml), and a text laid out once at a
// font and width is kept (a small cache of recent documents), so a list that measures a
// record and then fills its cell, or fills it again after scrolling, parses it once.
namespace VQRichText {

inline constexpr qsizetype kHtmlLimit = 20000; // dozens of screens of text

// The html cut to at most limit characters, never inside a tag or an entity, with an
// ellipsis where it was cut; shorter html comes back as it is.
QString boundedHtml(const QString &html, qsizetype limit = kHtmlLimit);

// The bounded html laid out at that font and width, shared with every caller asking for the
// same text, font and width. Treat it as read-only.
std::shared_ptr<QTextDocument> layout(const QString &html, const QFont &font, int width);
// A document of its own (bounded, sealed), for a caller that changes it.
std::unique_ptr<QTextDocument> document(const QString &html, const QFont &font, qreal width);
// The height the html takes at that font and width, in points, rounded up.
int heightFor(const QString &html, const QFont &font, int width);
// Forgets the kept documents (tests; memory warnings).
void clearCache();

} // namespace VQRichText

// A read-only view of server html under the rules above, drawn from the shared layout of its
// text at its font and current width: no frame, no scroll bars, no text interaction (it is
// no editor, so nothing in it can be selected, edited or followed); its height follows its
// width (hasHeightForWidth).
class VQRichTextView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQRichTextView(QWidget *parent = nullptr);

    // The html as the server sent it; it is bounded and laid out here.
    void setServerHtml(const QString &html);
    // The bounded html shown.
    QString serverHtml() const { return m_html; }
    // The shown document (nullptr while empty) and its text as a person reads it.
    const QTextDocument *document() const;
    QString toPlainText() const;
    // What assistive technology reads: the text, laid out only when it is asked for.
    Q_INVOKABLE QString accessibleText() const { return toPlainText(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {width(), heightForWidth(width())}; }
    // The height of the text at the view's current width.
    int contentHeight() const { return heightForWidth(width()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void relayout();
    QString m_html;
    // Laid out when first needed, so a view filled before it is sized lays out once.
    mutable std::shared_ptr<QTextDocument> m_shown;
};
