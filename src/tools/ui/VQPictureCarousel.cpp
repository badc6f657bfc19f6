/*
 * Fills a picture label with a product's pictures, capped at kMaxPictures entries. With no entries
 * it shows the named placeholder scaled to cover the label. With one it loads that picture into
 * the label itself. With more it builds a paging scroll view of one label per picture, with dots
 * over its bottom edge and a repeating timer. Each timer tick calls scrollImageViewAni, which
 * hands the scroll view and dots to VQBannerLoop::turnPage, and scrollViewDidEndDecelerating moves
 * the dots to a given page.
 */
#include "VQPictureCarousel.h"

#include "Clock.h"
#include "ImageLoader.h"
#include "Images.h"
#include "PickerView.h"
#include "VQBannerLoop.h"

#include <QLabel>

VQPictureCarousel::VQPictureCarousel(QLabel *area, const QJsonArray &entries, const QString &placeholder,
                                     const std::function<QUrl(const QJsonValue &)> &urlOf, const QString &title)
    : QObject(area)
{
    if (!title.isEmpty())
        area->setAccessibleName(title);
    area->setAlignment(Qt::AlignCenter);
    area->setScaledContents(false);
    // Entries past the cap are ignored: 25 entries give 20 pages and 20 downloads.
    const int n = int(std::min<qsizetype>(entries.size(), kMaxPictures));
    if (n == 0) {
        // KeepAspectRatioByExpanding covers the whole area and crops the overflow rather than
        // leaving empty bands.
        area->setPixmap(platform::imageNamed(placeholder, area->size()).scaled(area->size(), Qt::KeepAspectRatioByExpanding,
                                                                                Qt::SmoothTransformation));
        return;
    }
    if (n == 1) {
        platform::ImageLoader::instance().setImage(area, urlOf(entries.at(0)), placeholder);
        return;
    }
    // Drops any pixmap or text from an earlier fill so it cannot show behind the pages.
    area->clear();
    const int w = area->width();
    const int h = area->height();
    m_scroll = new platform::PagingScrollView(area);
    m_scroll->setObjectName(QStringLiteral("imageScrollView"));
    m_scroll->setGeometry(0, 0, w, h);
    QList<QWidget *> pages;
    for (int i = 0; i < n; ++i) {
        auto *page = new QLabel;
        page->setObjectName(QStringLiteral("carouselImage%1").arg(i));
        page->resize(w, h);
        page->setAlignment(Qt::AlignCenter);
        page->setAccessibleName(title);
        platform::ImageLoader::instance().setImage(page, urlOf(entries.at(i)), placeholder);
        pages.append(page);
    }
    m_scroll->setPages(pages);
    m_dots = VQBannerLoop::dots(area, m_scroll, this);
    m_dots->setObjectName(QStringLiteral("imagePageControl"));
    // The dots take the bottom 20 pixels over the pages; raise keeps them above the scroll view
    // made before them.
    m_dots->setGeometry(0, h - 20, w, 20);
    m_dots->raise();
    // Built again on a page already on screen (another variant), the parts must be shown.
    m_scroll->show();
    m_dots->show();
    // The timer is a child of this object, which is a child of the area, so it stops existing with
    // the area.
    m_timer = new platform::Timer(this);
    m_timer->setInterval(kIntervalMs);
    connect(m_timer, &platform::Timer::timeout, this, [this] { scrollImageViewAni(); });
    m_timer->start();
}

void VQPictureCarousel::scrollImageViewAni()
{
    VQBannerLoop::turnPage(m_scroll, m_dots);
}

void VQPictureCarousel::scrollViewDidEndDecelerating(int page)
{
    // The dots exist only for two or more pictures, and the guarded pointer is null otherwise or
    // once they are destroyed.
    if (m_dots)
        m_dots->setCurrentPage(page);
}
