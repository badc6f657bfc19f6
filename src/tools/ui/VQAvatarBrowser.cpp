/*
 * Opens a full-window black backdrop over the key window and animates either a copy of a label's
 * picture or a paging view of pictures loaded by address. The animation runs from the label's
 * frame to the backdrop's width while the black fades in. rememberedFrame holds that frame between
 * showing and hiding. hideImage finds the open backdrop by its tag, shrinks the tag-1 child back
 * to the frame, fades out, and deletes the backdrop.
 */
#include "VQAvatarBrowser.h"
#include "WebAddress.h"

#include "Clock.h"
#include "ImageLoader.h"
#include "Images.h"
#include "JsonText.h"
#include "Log.h"
#include "PickerView.h"
#include "Window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QUrl>

namespace {
// hideImage finds the open backdrop among the window's views by this tag.
constexpr int kBackdropTag = 0x61766272;

// The source label's frame in window coordinates. Each open overwrites it, and hideImage shrinks
// back to it.
QRect &rememberedFrame()
{
    static QRect r;
    return r;
}

class Backdrop final : public QWidget
{
public:
    using QWidget::QWidget;
    // Opacity from 0 to 1, painted as black at alpha * 255.
    qreal alpha = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, int(alpha * 255)));
    }
    void mouseReleaseEvent(QMouseEvent *) override { VQAvatarBrowser::hideImage(); }
};

QRect lerp(const QRect &a, const QRect &b, qreal t)
{
    // t runs from 0 to 1. With t = 0.5, from (0,0,100,100) to (0,200,400,400) this gives
    // (0,100,250,250).
    auto mix = [t](int x, int y) { return int(x + (y - x) * t); };
    return {mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()), mix(a.height(), b.height())};
}

Backdrop *openBackdrop(QLabel *imageView)
{
    platform::Window *w = platform::Window::key();
    if (!w || !imageView)
        return nullptr;
    auto *backdrop = new Backdrop(w);
    backdrop->setObjectName(QStringLiteral("avatarBrowser"));
    platform::setTag(backdrop, kBackdropTag);
    w->addOverlay(backdrop);
    rememberedFrame() = QRect(imageView->mapTo(w, QPoint(0, 0)), imageView->size());
    return backdrop;
}

void zoomIn(Backdrop *backdrop, QWidget *view, const QSize &imageSize)
{
    const int width = backdrop->width();
    // The height keeps the picture's aspect at the backdrop's width: 800x600 in a 400-wide
    // backdrop gives 300, centred vertically. An empty size gives a square, and max(1) keeps a
    // zero width from dividing.
    const int height = imageSize.isEmpty() ? width : imageSize.height() * width / std::max(1, imageSize.width());
    const QRect target(0, (backdrop->height() - height) / 2, width, height);
    const QRect start = rememberedFrame();
    QPointer<Backdrop> guard(backdrop);
    platform::animate(backdrop, 300, [guard, view, start, target](qreal t) {
        // The backdrop can be deleted mid-animation; view is its child and goes with it, so the
        // guard is checked before either is touched.
        if (!guard)
            return;
        view->setGeometry(lerp(start, target, t));
        guard->alpha = t;
        guard->update();
    });
}
} // namespace

QRect VQAvatarBrowser::lastFrame()
{
    return rememberedFrame();
}

void VQAvatarBrowser::showImage(QLabel *imageView)
{
    Backdrop *backdrop = openBackdrop(imageView);
    if (!backdrop)
        return;
    auto *copy = new QLabel(backdrop);
    copy->setObjectName(QStringLiteral("avatarBrowserImage"));
    // Tag 1 marks the view that hideImage shrinks back.
    platform::setTag(copy, 1);
    copy->setScaledContents(true);
    const QPixmap pm = imageView->pixmap();
    copy->setPixmap(pm);
    copy->setGeometry(rememberedFrame());
    copy->show();
    zoomIn(backdrop, copy, pm.size());
}

void VQAvatarBrowser::showImageWithArray(const QJsonArray &addresses, QLabel *imageView)
{
    Backdrop *backdrop = openBackdrop(imageView);
    if (!backdrop)
        return;
    auto *pager = new platform::PagingScrollView(backdrop);
    platform::setTag(pager, 1);
    QList<QWidget *> pages;
    for (const QJsonValue &a : addresses) {
        auto *page = new QLabel;
        page->setScaledContents(true);
        page->setFixedSize(backdrop->width(), backdrop->width());
        const QUrl url = platform::webAddress(displayText(a));
        page->setPixmap(platform::imageNamed(QStringLiteral("noImage.png"), page->size()));
        platform::ImageLoader::instance().load(url, page, [page, url](const QImage &img, bool ok) {
            if (ok)
                page->setPixmap(QPixmap::fromImage(img));
            else
                qCDebug(lcUi) << "error" << url.host();
        });
        pages.append(page);
    }
    pager->setPages(pages);
    QObject::connect(pager, &platform::PagingScrollView::pageTapped, backdrop, [] { VQAvatarBrowser::hideImage(); });
    pager->setGeometry(rememberedFrame());
    pager->show();
    // A 1x1 size makes the target square, matching pages that are width by width.
    zoomIn(backdrop, pager, QSize(1, 1));
}

void VQAvatarBrowser::hideImage()
{
    platform::Window *w = platform::Window::key();
    auto *backdrop = static_cast<Backdrop *>(platform::viewWithTag(w, kBackdropTag));
    if (!backdrop)
        return;
    // Clearing the tag first means a second tap while shrinking finds no backdrop and starts
    // nothing.
    platform::setTag(backdrop, 0);
    QWidget *view = platform::viewWithTag(backdrop, 1);
    const QRect start = view ? view->geometry() : QRect();
    const QRect target = rememberedFrame();
    QPointer<Backdrop> guard(backdrop);
    platform::animate(
        backdrop, 300,
        [guard, view, start, target](qreal t) {
            if (!guard)
                return;
            if (view)
                view->setGeometry(lerp(start, target, t));
            guard->alpha = 1 - t;
            guard->update();
        },
        [guard] {
            // The backdrop is deleted only once the fade-out completes, which also removes the
            // image child.
            if (guard)
                guard->deleteLater();
        });
}
