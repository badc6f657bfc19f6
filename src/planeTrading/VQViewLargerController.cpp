/*
 * Full-screen picture viewer on black, presented modally. array and imgVIew must be set before the
 * view loads. viewDidLoad hides the navigation bar and calls showImageWithArray, which rebuilds a
 * screen-sized backView each time, also after a rotation. It holds one picture, or a paging scroll
 * with an "i/n" number on each page when there are two or more. A tap on the background, seen
 * through the event filter, or on a page closes the viewer through hideImage.
 */
#include "VQViewLargerController.h"

#include "Accessible.h"
#include "ImageLoader.h"
#include "Images.h"
#include "NavigationController.h"
#include "Palette.h"
#include "PickerView.h"
#include "PlaneRecord.h"
#include "Window.h"

#include <QEvent>
#include <QMouseEvent>

namespace {
const QString kPlaceholder = QStringLiteral("LOGO-new-43.png");
}

VQViewLargerController::VQViewLargerController(QWidget *parent)
    : VQBaseViewController(parent)
{
    setObjectName(QStringLiteral("VQViewLargerController"));
}

void VQViewLargerController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    platform::fillBackground(this, Qt::black);
    if (platform::NavigationController *nav = navigationController()) {
        nav->setNavigationBarHidden(true);
        // The screen takes the whole controller once the bar is gone.
        resize(nav->contentSize());
    }
    showImageWithArray(array, imgVIew);
}

QSize VQViewLargerController::screenSize() const
{
    if (platform::Window *w = platform::Window::key())
        return w->size();
    // Without a key window, the controller's own size is used.
    return size();
}

void VQViewLargerController::showImageWithArray(const QJsonArray &pictures, QLabel *)
{
    const QSize s = screenSize();
    const int W = s.width();
    const int H = s.height();
    const int n = int(pictures.size());
    // The previous backView and all its children go, so a rotation rebuilds from nothing.
    delete backView;
    backView = new QWidget(this);
    backView->setObjectName(QStringLiteral("backView"));
    backView->setGeometry(0, 0, W, H);
    platform::fillBackground(backView, Qt::black);
    backView->installEventFilter(this);
    // A tap anywhere closes the viewer: a screen reader offers it as the button that does.
    platform::setAccessibleRole(backView, QAccessible::Button);
    backView->setAccessibleName(QStringLiteral("关闭"));

    const bool portrait = W < H;
    // Portrait 375 x 667: pages 375 wide and 375 * 31 / 40 = 290 tall, with the band starting at y
    // = (667 - 290) / 2 = 188. Landscape 667 x 375: pages 467 wide and full height, starting at x
    // = 100.
    const int pageW = portrait ? W : W - 200;
    const int pageH = portrait ? W * 31 / 40 : H;
    const QRect band = portrait ? QRect(0, (H - pageH) / 2, W, pageH) : QRect(100, 0, pageW, H);
    const auto picture = [](QWidget *parent, const QJsonValue &entry, int n) {
        auto *image = new QLabel(parent);
        image->setObjectName(QStringLiteral("largeImage"));
        image->setAlignment(Qt::AlignCenter);
        image->setScaledContents(true); // stretched to fill its page
        // With no pictures the placeholder is shown and the entry is ignored.
        if (n == 0)
            image->setPixmap(platform::imageNamed(kPlaceholder));
        else
            platform::ImageLoader::instance().setImage(image, PlaneRecord::pictureUrl(entry), kPlaceholder);
        return image;
    };
    if (n < 2) {
        // With no pictures an empty value is passed, which picture never reads when n is 0.
        QLabel *image = picture(backView, n ? pictures.at(0) : QJsonValue(), n);
        image->setGeometry(band);
    } else {
        auto *scroll = new platform::PagingScrollView(backView);
        scroll->setObjectName(QStringLiteral("largeScrollView"));
        scroll->setGeometry(band);
        QList<QWidget *> pages;
        for (int i = 0; i < n; ++i) {
            auto *page = new QWidget;
            page->resize(pageW, pageH);
            picture(page, pictures.at(i), n)->setGeometry(0, 0, pageW, pageH);
            auto *number = new QLabel(QStringLiteral("%1/%2").arg(i + 1).arg(n), page);
            number->setObjectName(QStringLiteral("pageLabel"));
            number->setAlignment(Qt::AlignCenter);
            number->setStyleSheet(QStringLiteral("color:white;font-size:13px;"));
            const int x = portrait ? (W - 20) / 2 : (W - 220) / 2;
            // Each number sits near the middle of the page's bottom edge, in a 40 x 20 label.
            number->setGeometry(x, pageH - 20, 40, 20);
            pages.append(page);
        }
        scroll->setPages(pages);
        // A tap on any page closes the viewer, just as a tap on the background does.
        connect(scroll, &platform::PagingScrollView::pageTapped, this, [this](int) { hideImage(); });
    }
    backView->show();
}

void VQViewLargerController::hideImage()
{
    platform::NavigationController *nav = navigationController();
    // When the navigation controller was presented, the controller that presented it dismisses it.
    // Otherwise this controller dismisses itself.
    if (nav && nav->presentingViewController())
        nav->presentingViewController()->dismissViewController(true);
    else
        dismissViewController(true);
}

void VQViewLargerController::didRotateFromInterfaceOrientation(Qt::ScreenOrientation)
{
    // A rotation swaps the width and height, so every geometry is worked out again.
    showImageWithArray(array, imgVIew);
}

bool VQViewLargerController::eventFilter(QObject *watched, QEvent *event)
{
    // Presses on backView are consumed, and the release that follows decides the outcome.
    if (watched == backView && event->type() == QEvent::MouseButtonPress)
        return true; // the release that follows comes here
    if (watched == backView && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        hideImage();
        return true;
    }
    return VQBaseViewController::eventFilter(watched, event);
}
