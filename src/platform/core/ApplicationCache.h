#pragma once

#include <QCoreApplication>

#include <utility>

namespace platform {

namespace detail {
void applicationCacheMade();
void applicationCacheReleased();
} // namespace detail

// What a kind of widget keeps for the whole process (pictures, fonts, a never-shown widget that
// holds a style sheet's look), made on first use and owned by the application object: its post
// routines release it as it goes (QApplication runs them first in its destructor, while its
// style and fonts are still there), so no picture, font or widget of it outlives QApplication,
// and an application made later makes it anew. Main thread only, as the widgets are.
//
//     struct CellLooks { QPixmap placeholder; QHash<QString, QPixmap> tags; };
//     platform::ApplicationCache<CellLooks>::get().tags[text] = ...;
template<typename T>
class ApplicationCache
{
public:
    static T &get()
    {
        if (!s_held) {
            s_held = new T;
            detail::applicationCacheMade();
            qAddPostRoutine(&release);
        }
        return *s_held;
    }

private:
    static void release()
    {
        delete std::exchange(s_held, nullptr);
        detail::applicationCacheReleased();
    }
    static inline T *s_held = nullptr;
};

// How many such caches are held now (none once the application object is gone).
int liveApplicationCaches();

} // namespace platform
