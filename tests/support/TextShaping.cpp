#include "TextShaping.h"

#include <atomic>
#include <dlfcn.h>

namespace {
std::atomic<qint64> g_shaped{0};
using ShapeFull = int (*)(void *, void *, const void *, unsigned, const char *const *);
} // namespace

// HarfBuzz's own signature, with its handles opaque: hb_font_t *, hb_buffer_t *, const hb_feature_t *.
extern "C" Q_DECL_EXPORT int hb_shape_full(void *font, void *buffer, const void *features, unsigned featureCount,
                                           const char *const *shapers)
{
    static const auto next = reinterpret_cast<ShapeFull>(dlsym(RTLD_NEXT, "hb_shape_full"));
    g_shaped.fetch_add(1, std::memory_order_relaxed);
    return next(font, buffer, features, featureCount, shapers);
}

qint64 vqtest::textsShaped()
{
    return g_shaped.load(std::memory_order_relaxed);
}
