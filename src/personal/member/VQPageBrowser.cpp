#include "VQPageBrowser.h"

#include "Accessible.h"
#include "Clock.h"
#include "ImageLoader.h"
#include "Log.h"
#include "TouchScrolling.h"
#include "WebAddress.h"
#include "WebFetch.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>

namespace {
constexpr int kFetchTimeoutMs = 15000;
constexpr int kTextMargin = 15;
constexpr qint64 kMaxPageBytes = 4 * 1024 * 1024;
// As many as web browsers follow.
constexpr int kMaxRedirects = 20;
const QString kPagesPrefix = QStringLiteral("/pages/");

// One stylesheet for all application pages, so the pages carry only their text.
QString applicationPageStyle()
{
    static const QString style = [] {
        QFile f(QStringLiteral(":/pages/style.css"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }();
    return style;
}
} // namespace

VQPageBrowser::VQPageBrowser(QWidget *parent)
    : QTextBrowser(parent)
    , m_net(new QNetworkAccessManager(this))
{
    // Every tapped link goes through the viewer's decision first.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    platform::applyTouchScrolling(this);
    setFrameShape(QFrame::NoFrame);
    // The side margins of the other screens; the document keeps them across pages.
    document()->setDocumentMargin(kTextMargin);
    // Read as the page's text with its list numbers ("1." "2."), which a text edit's own
    // reading leaves out: the document draws them but does not hold them.
    platform::setAccessibleRole(this, QAccessible::StaticText);
    connect(document(), &QTextDocument::contentsChanged, this, [this] { platform::announceTextChanged(this); });
}

QString VQPageBrowser::accessibleText() const
{
    return platform::plainText(document());
}

bool VQPageBrowser::isAllowedRemoteUrl(const QUrl &url)
{
    return platform::isFetchableWebAddress(url);
}

bool VQPageBrowser::isBundledPageUrl(const QUrl &url)
{
    if (url.scheme() != QLatin1String("qrc") || !url.host().isEmpty())
        return false;
    const QString path = url.path();
    // A page name, never a way out of the pages folder.
    return path.startsWith(kPagesPrefix) && !path.contains(QLatin1String("..")) &&
           QFile::exists(QLatin1Char(':') + path);
}

QUrl VQPageBrowser::resolve(const QUrl &link) const
{
    return link.isRelative() ? m_pageUrl.resolved(link) : link;
}

void VQPageBrowser::clearPage(Origin origin, const QUrl &url)
{
    ++m_generation;
    m_imagesRequested.clear();
    m_origin = origin;
    m_pageUrl = url;
    document()->clear();
    document()->setBaseUrl(url);
    // Web pages bring their own look; only application pages get theirs.
    document()->setDefaultStyleSheet(origin == Origin::Bundled ? applicationPageStyle() : QString());
}

void VQPageBrowser::showBundledPage(const QUrl &url)
{
    QFile f(QLatin1Char(':') + url.path());
    if (!isBundledPageUrl(url) || !f.open(QIODevice::ReadOnly)) {
        clearPage(Origin::None, QUrl());
        return;
    }
    clearPage(Origin::Bundled, url);
    setHtml(QString::fromUtf8(f.readAll()));
    fitImages();
}

void VQPageBrowser::showRemotePage(const QUrl &url)
{
    clearPage(Origin::Remote, url);
    if (!isAllowedRemoteUrl(url)) {
        Q_EMIT remotePageFinished(false);
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("VQApp"));
    // Redirects follow the same rule as the page itself.
    auto *fetch = new platform::WebFetch(m_net, request, kMaxRedirects);
    const int generation = m_generation;
    connect(fetch, &platform::WebFetch::hopStarted, this, [](QNetworkReply *reply) {
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
            if (received > kMaxPageBytes)
                reply->abort();
        });
    });
    connect(fetch, &platform::WebFetch::finished, this, [this, generation](QNetworkReply *reply, bool ok) {
        if (generation == m_generation)
            finishFetch(reply, ok);
    });
    platform::after(kFetchTimeoutMs, fetch, [fetch] { fetch->abort(); });
    fetch->start();
}

void VQPageBrowser::finishFetch(QNetworkReply *reply, bool ok)
{
    if (!ok) {
        qCDebug(lcUi) << "page not loaded:" << reply->url().host() << reply->errorString();
        Q_EMIT remotePageFinished(false);
        return;
    }
    const QByteArray body = reply->readAll();
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
    auto decoder = QStringDecoder(QStringDecoder::encodingForHtml(body).value_or(QStringConverter::Utf8));
    const QString text = decoder(body);
    if (type.startsWith(QLatin1String("text/html")) || type.isEmpty()) {
        setHtml(text);
        fitImages();
    }
    else if (type.startsWith(QLatin1String("text/")))
        setPlainText(text);
    else {
        Q_EMIT remotePageFinished(false);
        return;
    }
    Q_EMIT remotePageFinished(true);
}

void VQPageBrowser::showRefusal(const QString &text)
{
    clearPage(Origin::None, QUrl());
    setPlainText(text);
}

QVariant VQPageBrowser::loadResource(int type, const QUrl &name)
{
    const QUrl url = resolve(name);
    if (m_origin == Origin::Bundled && isBundledPageUrl(url))
        return QTextBrowser::loadResource(type, url);
    // A page's pictures follow the page's own address rule.
    if (type == QTextDocument::ImageResource && isAllowedRemoteUrl(url)) {
        fetchImage(url);
        return QByteArray(); // shown when it arrives
    }
    // Not null, so the document does not go looking for the name on its own either.
    return QByteArray();
}

void VQPageBrowser::fetchImage(const QUrl &url)
{
    if (m_imagesRequested.contains(url))
        return;
    m_imagesRequested.insert(url);
    const int generation = m_generation;
    platform::ImageLoader::instance().load(url, this, [this, url, generation](const QImage &image, bool ok) {
        if (!ok || generation != m_generation)
            return;
        document()->addResource(QTextDocument::ImageResource, url, image);
        document()->markContentsDirty(0, document()->characterCount());
        fitImages();
    });
}

int VQPageBrowser::availableImageWidth() const
{
    return std::max(1, viewport()->width() - 2 * qRound(document()->documentMargin()));
}

void VQPageBrowser::isolateWideImages(int available)
{
    // A picture that shares a line box with text gives that text's line its own height (the
    // text layout measures the picture before wrapping it), which leaves a blank band as high
    // as the picture. A wide picture gets a paragraph of its own instead.
    struct Split
    {
        int position;
        bool before;
        bool after;
        QTextBlockFormat format;
    };
    QList<Split> splits;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const int blockEnd = block.position() + block.length() - 1;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            const QTextImageFormat image = fragment.charFormat().toImageFormat();
            if (image.width() < available / 2.0)
                continue;
            for (int i = 0; i < fragment.length(); ++i) {
                const int pos = fragment.position() + i;
                splits.append({pos, pos > block.position(), pos + 1 < blockEnd, block.blockFormat()});
            }
        }
    }
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (auto it = splits.crbegin(); it != splits.crend(); ++it) {
        if (it->after) {
            cursor.setPosition(it->position + 1);
            cursor.insertBlock(it->format);
        }
        if (it->before) {
            cursor.setPosition(it->position);
            cursor.insertBlock(QTextBlockFormat());
        }
    }
    cursor.endEditBlock();
}

void VQPageBrowser::fitImages()
{
    const int available = availableImageWidth();
    struct Change
    {
        int position;
        int length;
        QTextImageFormat format;
    };
    QList<Change> changes;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            // The page's own size for the picture is kept, so a wider view can show more of it.
            QSizeF natural = format.property(kNaturalSizeProperty).toSizeF();
            const bool known = natural.isValid();
            if (!known) {
                const QImage image =
                    document()->resource(QTextDocument::ImageResource, resolve(QUrl(format.name()))).value<QImage>();
                QSizeF given(format.width(), format.height());
                if (image.isNull() || image.width() == 0 || image.height() == 0) {
                    if (given.width() <= 0 || given.height() <= 0)
                        continue; // sized when it arrives
                } else if (given.width() <= 0 && given.height() <= 0) {
                    given = image.size();
                } else if (given.width() <= 0) {
                    // One side given: the other follows the picture's proportions.
                    given.setWidth(given.height() * image.width() / image.height());
                } else if (given.height() <= 0) {
                    given.setHeight(given.width() * image.height() / image.width());
                }
                natural = given;
                format.setProperty(kNaturalSizeProperty, natural);
            }
            const qreal scale = natural.width() > available ? available / natural.width() : 1.0;
            const qreal w = natural.width() * scale;
            const qreal h = natural.height() * scale;
            if (known && qFuzzyCompare(format.width(), w) && qFuzzyCompare(format.height(), h))
                continue;
            format.setWidth(w);
            format.setHeight(h);
            changes.append({fragment.position(), fragment.length(), format});
        }
    }
    // Applied after the walk: a new format can split or merge the fragments being walked.
    QTextCursor cursor(document());
    for (const Change &c : std::as_const(changes)) {
        cursor.setPosition(c.position);
        cursor.setPosition(c.position + c.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(c.format);
    }
    isolateWideImages(available);
}

void VQPageBrowser::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    fitImages();
}
