#include "VQRichText.h"

#include "Accessible.h"
#include "JsonText.h"
#include "Log.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QResizeEvent>
#include <QHash>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QtMath>

#include <list>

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
// every image leaves the document before anything lays it out.
void removeImages(QTextDocument &doc)
{
    QList<QPair<int, int>> images;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.isValid() && f.charFormat().isImageFormat())
                images.append({f.position(), f.length()});
        }
    }
    QTextCursor c(&doc);
    for (auto i = images.crbegin(); i != images.crend(); ++i) {
        c.setPosition(i->first);
        c.setPosition(i->first + i->second, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
}

std::unique_ptr<QTextDocument> sealedDocument(const QString &boundedHtml, const QFont &font, qreal width)
{
    auto doc = std::make_unique<SealedDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    doc->setHtml(boundedHtml);
    removeImages(*doc);
    doc->setTextWidth(width);
    return doc;
}

// The documents laid out last, most recent first. Bounded by count and by the characters
// they hold, so a few long descriptions cannot keep much memory.
class LayoutCache
{
public:
    static LayoutCache &instance()
    {
        static LayoutCache cache;
        return cache;
    }

    std::shared_ptr<QTextDocument> get(const QString &html, const QFont &font, int width)
    {
        const QString key = font.key() + QLatin1Char('|') + QString::number(width) + QLatin1Char('|') + html;
        if (auto it = m_index.find(key); it != m_index.end()) {
            m_entries.splice(m_entries.begin(), m_entries, it.value());
            return m_entries.front().doc;
        }
        std::shared_ptr<QTextDocument> doc(sealedDocument(html, font, width).release());
        m_entries.push_front({key, doc});
        m_index.insert(key, m_entries.begin());
        m_chars += key.size();
        while (m_entries.size() > kMaxEntries || (m_chars > kMaxChars && m_entries.size() > 1)) {
            m_chars -= m_entries.back().key.size();
            m_index.remove(m_entries.back().key);
            m_entries.pop_back();
        }
        return doc;
    }

    void clear()
    {
        m_index.clear();
        m_entries.clear();
        m_chars = 0;
    }

private:
    static constexpr size_t kMaxEntries = 64;
    static constexpr qsizetype kMaxChars = 4 * VQRichText::kHtmlLimit;
    struct Entry
    {
        QString key;
        std::shared_ptr<QTextDocument> doc;
    };
    std::list<Entry> m_entries;
    QHash<QString, std::list<Entry>::iterator> m_index;
    qsizetype m_chars = 0;
};

} // namespace

namespace VQRichText {

// A reply's strings are already cut, far above this: the cut here is the one that shows.
static_assert(4 * kHtmlLimit < kReplyStringLimit);

QString boundedHtml(const QString &html, qsizetype limit)
{
    if (html.size() <= limit)
        return html;
    qsizetype end = qMax<qsizetype>(0, limit - 1);
    // Never inside a tag: an opening bracket after the last closing one starts a cut tag.
    const qsizetype open = html.lastIndexOf(QLatin1Char('<'), end - 1);
    if (open >= 0 && html.lastIndexOf(QLatin1Char('>'), end - 1) < open)
        end = open;
    // Nor inside an entity (&amp;, &#x4E2D;), which is a few characters long at most.
    const qsizetype amp = html.lastIndexOf(QLatin1Char('&'), end - 1);
    if (amp >= 0 && end - amp <= 10 && html.indexOf(QLatin1Char(';'), amp) >= end)
        end = amp;
    // Nor half a surrogate pair.
    if (end > 0 && html.at(end - 1).isHighSurrogate())
        --end;
    return html.left(end) + QChar(0x2026);
}

std::shared_ptr<QTextDocument> layout(const QString &html, const QFont &font, int width)
{
    return LayoutCache::instance().get(boundedHtml(html), font, width);
}

std::unique_ptr<QTextDocument> document(const QString &html, const QFont &font, qreal width)
{
    return sealedDocument(boundedHtml(html), font, width);
}

int heightFor(const QString &html, const QFont &font, int width)
{
    if (html.isEmpty())
        return 0;
    return int(qCeil(layout(html, font, width)->size().height()));
}

void clearCache()
{
    LayoutCache::instance().clear();
}

} // namespace VQRichText

VQRichTextView::VQRichTextView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    platform::setAccessibleRole(this, QAccessible::StaticText);
}

void VQRichTextView::setServerHtml(const QString &html)
{
    m_html = VQRichText::boundedHtml(html);
    relayout();
    platform::announceTextChanged(this);
}

void VQRichTextView::relayout()
{
    m_shown.reset();
    updateGeometry();
    update();
}

const QTextDocument *VQRichTextView::document() const
{
    if (!m_shown && !m_html.isEmpty())
        m_shown = VQRichText::layout(m_html, font(), width());
    return m_shown.get();
}

QString VQRichTextView::toPlainText() const
{
    const QTextDocument *doc = document();
    return doc ? doc->toPlainText() : QString();
}

int VQRichTextView::heightForWidth(int width) const
{
    return VQRichText::heightFor(m_html, font(), width);
}

void VQRichTextView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->oldSize().width() != width())
        relayout();
}

void VQRichTextView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        relayout();
}

void VQRichTextView::paintEvent(QPaintEvent *event)
{
    const QTextDocument *doc = document();
    if (!doc)
        return;
    QPainter p(this);
    p.setClipRect(rect());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    // Only the lines in the part being painted: a list row scrolled half out of the screen
    // draws what shows.
    context.clip = QRectF(event->rect() & rect());
    doc->documentLayout()->draw(&p, context);
}
