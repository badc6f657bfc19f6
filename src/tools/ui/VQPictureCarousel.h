#pragma once

#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

#include "Clock.h"
#include "PickerView.h"

class QLabel;

// The pictures of a product in its picture area: the placeholder for none, the picture for
// one, and for two or more a paging view with dots that turns a page every 10 seconds and
// follows the member's swipes. Everything it makes is a child of the picture area, so the
// timer lives exactly as long as the screen or cell that holds the area.
class VQPictureCarousel final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 10000;
    // A product shows at most this many of its pictures: one page and one download each.
    static constexpr int kMaxPictures = 20;

    // Fills area from entries; urlOf turns an entry into an address (an unusable address
    // keeps the placeholder). A title (the record's, which the pictures stand for) is every
    // picture's accessible name.
    VQPictureCarousel(QLabel *area, const QJsonArray &entries, const QString &placeholder,
                      const std::function<QUrl(const QJsonValue &)> &urlOf, const QString &title = QString());

    platform::PagingScrollView *imageScrollView() const { return m_scroll; }
    platform::PageControl *imagePageControl() const { return m_dots; }
    platform::Timer *timer() const { return m_timer; }

    // The timer's step: the next page, or back to the first after the last.
    void scrollImageViewAni();
    // After the member's swipe came to rest on a page.
    void scrollViewDidEndDecelerating(int page);

private:
    QPointer<platform::PagingScrollView> m_scroll;
    QPointer<platform::PageControl> m_dots;
    QPointer<platform::Timer> m_timer;
};
