#include "VQPageBrowser.h"

#include "Clock.h"
#include "ImageLoader.h"
#include "Log.h"
#include "WebAddress.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

namespace {
constexpr int kFetchTimeoutMs = 15000;
constexpr qint64 kMaxPageBytes = 4 * 1024 * 1024;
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
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    m_net->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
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
    QNetworkReply *reply = m_net->get(request);
    const int generation = m_generation;
    // Redirects follow the same rule as the page itself.
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        if (isAllowedRemoteUrl(target))
            Q_EMIT reply->redirectAllowed();
        else
            reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxPageBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, generation] {
        reply->deleteLater();
        if (generation == m_generation)
            finishFetch(reply);
    });
    platform::after(kFetchTimeoutMs, reply, [reply] { reply->abort(); });
}

void VQPageBrowser::finishFetch(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        qCDebug(lcUi) << "page not loaded:" << reply->url().host() << reply->errorString();
        Q_EMIT remotePageFinished(false);
        return;
    }
    const QByteArray body = reply->readAll();
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
    auto decoder = QStringDecoder(QStringDecoder::encodingForHtml(body).value_or(QStringConverter::Utf8));
    const QString text = decoder(body);
    if (type.startsWith(QLatin1String("text/html")) || type.isEmpty())
        setHtml(text);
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
    if (type == QTextDocument::ImageResource && (url.scheme() == QLatin1String("http") ||
                                                 url.scheme() == QLatin1String("https"))) {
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
    });
}
