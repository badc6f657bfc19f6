#pragma once

#include <QList>
#include <functional>

class QLabel;
class QObject;
class QWidget;
namespace platform {
class PageControl;
class PagingScrollView;
class Timer;
} // namespace platform

// The activity banners of the home page and the mall, for two or more activities: one page per
// activity across the banner view, tagged kTagBase + its position and read out as a button (the
// screen names it for its activity); dots that follow the member's swipes and turn to the page
// of a tapped dot; a timer that turns a page every kIntervalMs. The screen fills the pages'
// pictures, keeps the three parts and deletes them to build again.
namespace VQBannerLoop {

constexpr int kTagBase = 1314;
constexpr int kIntervalMs = 10000;

struct Parts
{
    platform::PagingScrollView *scrollView = nullptr; // "bannerScrollView", the banner's size
    platform::PageControl *pageControl = nullptr;     // "bannerPageControl", 20 high at the bottom
    platform::Timer *timer = nullptr;                 // started; a child of owner
    QList<QLabel *> pages;                            // "banner0", "banner1", ...
};

// tapped gets the tag of the page tapped; the timer's timeout is the screen's to connect (its
// carousel step, usually turnPage).
Parts build(QWidget *banner, QObject *owner, int pages, int dotsWidth, const std::function<void(int tag)> &tapped);

// The dots under a paging view (also the product pictures'): brand purple for the current
// page, grey for the others; they follow the member's swipes, and a tapped dot turns the view
// to its page.
platform::PageControl *dots(QWidget *parent, platform::PagingScrollView *scrollView, QObject *owner);

// The carousel step (also the product pictures'): the page after the dots' current one, or
// the first after the last.
void turnPage(platform::PagingScrollView *scrollView, platform::PageControl *pageControl);

} // namespace VQBannerLoop
