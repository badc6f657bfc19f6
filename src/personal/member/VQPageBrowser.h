#pragma once

#include <QSet>
#include <QTextFormat>
#include <QTextBrowser>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The viewer's page view. Application pages come from the resources; web pages are fetched
// here and shown as HTML without scripts. A web page reaches no local file and no resource
// of the application: its pictures load only over http(s), everything else it names is refused.
class VQPageBrowser final : public QTextBrowser
{
    Q_OBJECT
public:
    enum class Origin { None, Bundled, Remote };

    explicit VQPageBrowser(QWidget *parent = nullptr);

    // https anywhere, plain http only on this machine (the demo server).
    static bool isAllowedRemoteUrl(const QUrl &url);
    // "qrc:/pages/NAME" of a page the application ships.
    static bool isBundledPageUrl(const QUrl &url);

    void showBundledPage(const QUrl &url);
    void showRemotePage(const QUrl &url);
    // Shows a short text in place of a page that will not be opened.
    void showRefusal(const QString &text);

    Origin origin() const { return m_origin; }
    QUrl pageUrl() const { return m_pageUrl; }
    // A link of the page, resolved against the page's address.
    QUrl resolve(const QUrl &link) const;

    QVariant loadResource(int type, const QUrl &name) override;

    // Pictures wider than the view are shown at its width, keeping their proportions.
    void fitImages();
    // The pictures the page asked to fetch (those the address rule let through).
    QSet<QUrl> requestedImages() const { return m_imagesRequested; }
    int availableImageWidth() const;
    // What a screen reader reads: the page's plain text, list numbers kept.
    Q_INVOKABLE QString accessibleText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

Q_SIGNALS:
    // Once per remote fetch: shown, or left empty.
    void remotePageFinished(bool ok);

private:
    static constexpr int kNaturalSizeProperty = QTextFormat::UserProperty + 1;
    void clearPage(Origin origin, const QUrl &url);
    void isolateWideImages(int available);
    void fetchImage(const QUrl &url);
    void finishFetch(QNetworkReply *reply, bool ok);

    QNetworkAccessManager *m_net;
    Origin m_origin = Origin::None;
    QUrl m_pageUrl;
    int m_generation = 0; // a page replaced while its pictures load drops them
    QSet<QUrl> m_imagesRequested;
};
