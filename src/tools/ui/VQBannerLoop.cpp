/*
 * Builds a paging banner inside a given widget: one scaled label per page, tagged from kTagBase,
 * with a page control kept in step in both directions and a repeating timer. The signal
 * connections use owner as their context, so they end when owner is destroyed. Pointers captured
 * in them are QPointers checked before use. turnPage advances both controls together and wraps
 * from the last page to the first.
 */
#include "VQBannerLoop.h"

#include "Accessible.h"
#include "Clock.h"
#include "PickerView.h"
#include "Window.h"

#include <QLabel>
#include <QPointer>

namespace VQBannerLoop {

Parts build(QWidget *banner, QObject *owner, int n, int dotsWidth, const std::function<void(int tag)> &tapped)
{
    const int w = banner->width();
    const int h = banner->height();
    Parts parts;
    auto *scroll = new platform::PagingScrollView(banner);
    scroll->setObjectName(QStringLiteral("bannerScrollView"));
    scroll->setGeometry(0, 0, w, h);
    QList<QWidget *> pages;
    for (int i = 0; i < n; ++i) {
        auto *page = new QLabel;
        page->setObjectName(QStringLiteral("banner%1").arg(i));
        page->setScaledContents(true);
        page->resize(w, h);
        // A tap reports this tag rather than the index, so page i reaches the caller as kTagBase +
        // i.
        platform::setTag(page, kTagBase + i);
        // A tap on a page opens its activity; the screen names the page for it.
        platform::setAccessibleRole(page, QAccessible::Button);
        pages.append(page);
        parts.pages.append(page);
    }
    scroll->setPages(pages);
    scroll->show();

    auto *dots = VQBannerLoop::dots(banner, scroll, owner);
    dots->setObjectName(QStringLiteral("bannerPageControl"));
    // The dots sit in the bottom 20 pixels of the banner.
    dots->setGeometry(0, h - 20, dotsWidth, 20);
    dots->show();

    const QPointer<platform::PagingScrollView> scrollRef(scroll);
    QObject::connect(scroll, &platform::PagingScrollView::pageTapped, owner, [scrollRef, tapped](int index) {
        if (scrollRef)
            tapped(platform::tagOf(scrollRef->page(index)));
    });

    auto *timer = new platform::Timer(owner);
    timer->setInterval(kIntervalMs);
    timer->start();

    parts.scrollView = scroll;
    parts.pageControl = dots;
    parts.timer = timer;
    return parts;
}

platform::PageControl *dots(QWidget *parent, platform::PagingScrollView *scrollView, QObject *owner)
{
    auto *dots = new platform::PageControl(parent);
    dots->setNumberOfPages(scrollView->numberOfPages());
    dots->setCurrentPageIndicatorTintColor(QColor(120, 47, 151));
    dots->setPageIndicatorTintColor(QColor(201, 202, 203));
    const QPointer<platform::PagingScrollView> scrollRef(scrollView);
    const QPointer<platform::PageControl> dotsRef(dots);
    // Scrolling moves the dots, and tapping a dot scrolls the view with animation.
    QObject::connect(scrollView, &platform::PagingScrollView::pageChanged, owner, [dotsRef](int index) {
        if (dotsRef)
            dotsRef->setCurrentPage(index);
    });
    QObject::connect(dots, &platform::PageControl::valueChanged, owner, [scrollRef](int page) {
        if (scrollRef)
            scrollRef->setCurrentPage(page, true);
    });
    return dots;
}

void turnPage(platform::PagingScrollView *scrollView, platform::PageControl *pageControl)
{
    if (!scrollView || !pageControl)
        return;
    const int n = scrollView->numberOfPages();
    // The current page is read from the page control. With 3 pages, page 2 moves to 0, and with no
    // pages the next page is 0.
    const int p = pageControl->currentPage();
    const int next = p < n - 1 ? p + 1 : 0;
    scrollView->setCurrentPage(next, true);
    pageControl->setCurrentPage(next);
}

} // namespace VQBannerLoop
