#pragma once

#include <QFont>
#include <QString>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

// Rich text that came from the server (descriptions, notices): shown with its formatting,
// but it loads nothing — no picture, style sheet or page, whether file:, qrc: or remote —
// and no link in it can be followed. Measure it with heightFor before laying it out.
namespace VQRichText {

// A document of the html that refuses every resource it names.
std::unique_ptr<QTextDocument> document(const QString &html, const QFont &font, qreal width);
// The height the html takes at that font and width, in points, rounded up.
int heightFor(const QString &html, const QFont &font, int width);

} // namespace VQRichText

// A read-only view of server html under the rules above: no frame, no scroll bars, no text
// interaction; its height follows its width (hasHeightForWidth).
class VQRichTextView final : public QTextEdit
{
    Q_OBJECT
public:
    explicit VQRichTextView(QWidget *parent = nullptr);

    void setServerHtml(const QString &html);
    QString serverHtml() const { return m_html; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The height of the text at the view's current width.
    int contentHeight() const { return heightForWidth(width()); }

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QString m_html;
};
