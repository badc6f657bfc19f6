#include "VQQiDongYeViewController.h"

#include "Clock.h"
#include "FirstPaint.h"
#include "Images.h"
#include "Log.h"
#include "Paths.h"
#include "VQImageDownloadManager.h"
#include "VQQiDongPictureCache.h"
#include "Window.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>

namespace {
// A display copy as the pixmap a fading picture draws. An opaque copy's bytes are already
// valid premultiplied ARGB (alpha 255): labelled so, it blends quickly without smoothing and
// gives exactly the pixels the smoothed draw of the opaque format gives.
QPixmap fadingPixmap(QImage image)
{
    if (image.format() == QImage::Format_RGB32)
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(std::move(image), Qt::NoOpaqueDetection);
}

QByteArray launchFile(const QString &fileName)
{
    return VQImageDownloadManager().loadImageData(platform::Paths::documentsDir(), fileName);
}

// A picture of the home image cache, as view shows it, or the package picture when it is
// missing or unreadable.
QPixmap cachedOrPackage(const QByteArray &bytes, const QString &slot, const QString &packageName,
                        const QWidget *view, QWidget *screen)
{
    QImage image = VQQiDongPictureCache::scaledPicture(bytes, slot, view, screen);
    if (!image.isNull()) {
        qCDebug(lcUi) << "--------isOK";
        // An opaque picture already comes without alpha: no need to look for transparency again.
        return fadingPixmap(std::move(image));
    }
    return platform::imageNamed(packageName, view->size());
}
} // namespace

VQQiDongYeViewController::VQQiDongYeViewController(QWidget *parent)
    : platform::ViewController(parent)
{
    setObjectName(QStringLiteral("VQQiDongYeViewController"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void VQQiDongYeViewController::setDelegate(VQQiDongYeViewControllerDelegate *delegate)
{
    m_delegate.set(delegate);
}

VQQiDongYeViewControllerDelegate *VQQiDongYeViewController::delegate() const
{
    return m_delegate.get();
}

namespace {
// A picture drawn with an opacity of its own: a blend straight onto the page, where an opacity
// effect would first render the view into a buffer of its own, at every frame of the fades.
class FadingPicture final : public QLabel
{
public:
    using QLabel::QLabel;
    qreal alpha = 1.0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QPixmap shown = pixmap();
        if (shown.isNull() || alpha <= 0.0)
            return;
        QPainter p(this);
        p.setOpacity(alpha);
        const QRect target = contentsRect();
        // Smoothing under an opacity takes Qt's slow transformed path, ten milliseconds a frame;
        // a premultiplied picture drawn pixel for pixel comes out the same without it.
        const bool oneToOne = shown.size() == target.size() && shown.devicePixelRatio() == 1.0
            && p.deviceTransform().type() <= QTransform::TxTranslate;
        if (!oneToOne || !shown.hasAlphaChannel())
            p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(target, shown);
    }
};
} // namespace

qreal VQQiDongYeViewController::alphaOf(const QWidget *view)
{
    if (const auto *picture = dynamic_cast<const FadingPicture *>(view))
        return picture->alpha;
    const auto *effect = qobject_cast<const QGraphicsOpacityEffect *>(view->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void VQQiDongYeViewController::setAlpha(QWidget *view, qreal alpha)
{
    if (auto *picture = dynamic_cast<FadingPicture *>(view)) {
        if (picture->alpha != alpha) {
            picture->alpha = alpha;
            picture->update();
        }
        return;
    }
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

void VQQiDongYeViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    const int w = platform::Window::kWidth;
    const int h = platform::Window::kHeight;
    mivoraeImageView = new FadingPicture(this);
    mivoraeImageView->setObjectName(QStringLiteral("mivoraeImageView"));
    mivoraeImageView->setGeometry(0, 0, w, h);
    mivoraeImageView->setScaledContents(true);

    // The logo sits in the lower third, over the picture.
    layerView = new QWidget(this);
    layerView->setObjectName(QStringLiteral("layerView"));
    layerView->setGeometry(0, h - 220, w, 120);
    yearImageView = new QLabel(layerView);
    yearImageView->setObjectName(QStringLiteral("yearImageView"));
    yearImageView->setGeometry((w - 200) / 2, 0, 200, 120);
    yearImageView->setScaledContents(true);
    tYearImageView = new FadingPicture(layerView);
    tYearImageView->setObjectName(QStringLiteral("tYearImageView"));
    tYearImageView->setGeometry((w - 200) / 2, 0, 200, 120);
    tYearImageView->setScaledContents(true);

    qidongImage();
    layerView->hide();
    setAlpha(tYearImageView, 0.0);
    setAlpha(mivoraeImageView, 0.8);
    startMivoraAnimation();
    platform::after(kLogoDelayMs, this, [this] { startyearAnimation(); });
}

void VQQiDongYeViewController::qidongImage()
{
    // The first frame shows the launch picture when its display copy is kept; a picture that
    // must be decoded first, and the logo (hidden for the first two seconds), come right after
    // the first frame, so that the frame waits for no decoding.
    // Without any copy kept (a first start, a new picture) the file is read after the frame.
    const bool copyKept = VQQiDongPictureCache::keepsCopy(QStringLiteral("qidong"));
    const QByteArray picture = copyKept ? launchFile(QStringLiteral("/qidong.png")) : QByteArray();
    QImage ready = VQQiDongPictureCache::readyCopy(picture, QStringLiteral("qidong"), mivoraeImageView);
    if (!ready.isNull()) {
        qCDebug(lcUi) << "--------isOK";
        mivoraeImageView->setPixmap(fadingPixmap(std::move(ready)));
    }
    const bool pictureShown = !mivoraeImageView->pixmap().isNull();
    platform::FirstPaint::after(this, [this, picture, pictureShown] {
        if (!pictureShown)
            mivoraeImageView->setPixmap(cachedOrPackage(picture.isEmpty() ? launchFile(QStringLiteral("/qidong.png")) : picture,
                                                        QStringLiteral("qidong"), QStringLiteral("mivora"),
                                                        mivoraeImageView, this));
        // Both logo views have the same size.
        const QPixmap logo = cachedOrPackage(launchFile(QStringLiteral("/log.png")), QStringLiteral("log"),
                                             QStringLiteral("twentyYear"), yearImageView, this);
        yearImageView->setPixmap(logo);
        tYearImageView->setPixmap(logo);
    });
}

void VQQiDongYeViewController::startMivoraAnimation()
{
    platform::animate(this, kPictureFadeMs,
                      [this](qreal t) { setAlpha(mivoraeImageView, 0.8 + (0.1 - 0.8) * t); });
}

void VQQiDongYeViewController::startyearAnimation()
{
    layerView->show();
    platform::animate(
        this, kLogoFadeMs, [this](qreal t) { setAlpha(tYearImageView, t); }, [this] { endAnimation(); });
}

void VQQiDongYeViewController::endAnimation()
{
    if (m_ended)
        return;
    m_ended = true;
    if (VQQiDongYeViewControllerDelegate *d = delegate())
        d->didEndAnimation();
}
