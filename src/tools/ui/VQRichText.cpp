#include "VQRichText.h"

#include "Log.h"
#include "TouchScrolling.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QtMath>

namespace {

// Every resource a document asks for ends here, unanswered: the default would read local
// files and compiled-in resources, and a provider could reach the network.
class SealedDocument final : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        qCDebug(lcUi) << "server text asked for a resource; refused:" << type << name.scheme();
        return QVariant();
    }
};

// Pictures are the one thing Qt's text layout fetches by itself: for an image it cannot get
// as a resource it reads the name as a file path (compiled-in and local files alike). So
// every image leaves the text before anything lays it out.
QString withoutImages(const QString &html)
{
    SealedDocument doc;
    doc.setHtml(html);
    QList<QPair<int, int>> images;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.isValid() && f.charFormat().isImageFormat())
                images.append({f.position(), f.length()});
        }
    }
    if (images.isEmpty())
        return html;
    QTextCursor c(&doc);
    for (auto i = images.crbegin(); i != images.crend(); ++i) {
        c.setPosition(i->first);
        c.setPosition(i->first + i->second, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    return doc.toHtml();
}

} // namespace

namespace VQRichText {

std::unique_ptr<QTextDocument> document(const QString &html, const QFont &font, qreal width)
{
    auto doc = std::make_unique<SealedDocument>();
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    doc->setHtml(withoutImages(html));
    doc->setTextWidth(width);
    return doc;
}

int heightFor(const QString &html, const QFont &font, int width)
{
    return int(qCeil(document(html, font, width)->size().height()));
}

} // namespace VQRichText

VQRichTextView::VQRichTextView(QWidget *parent)
    : QTextEdit(parent)
{
    setDocument(new SealedDocument(this));
    document()->setDocumentMargin(0);
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    platform::applyTouchScrolling(this);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAutoFormatting(QTextEdit::AutoNone);
    setUndoRedoEnabled(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextEdit{background:transparent;border:none;}"));
}

void VQRichTextView::setServerHtml(const QString &html)
{
    m_html = html;
    document()->setDefaultFont(font());
    setHtml(withoutImages(html));
    updateGeometry();
}

int VQRichTextView::heightForWidth(int width) const
{
    return VQRichText::heightFor(m_html, font(), width);
}

QVariant VQRichTextView::loadResource(int type, const QUrl &name)
{
    Q_UNUSED(type)
    Q_UNUSED(name)
    return QVariant();
}
