#include "TextShaping.h"

#include <atomic>
#include <dlfcn.h>

namespace {
std::atomic<qint64> g_shaped{0};
std::atomic<qint64> g_lookedUp{0};
using ShapeFull = int (*)(void *, void *, const void *, unsigned, const char *const *);
using CharIndex = unsigned (*)(void *, unsigned long);
} // namespace

// HarfBuzz's own signature, with its handles opaque: hb_font_t *, hb_buffer_t *, const hb_feature_t *.
extern "C" Q_DECL_EXPORT int hb_shape_full(void *font, void *buffer, const void *features, unsigned featureCount,
                                           const char *const *shapers)
{
    static const auto next = reinterpret_cast<ShapeFull>(dlsym(RTLD_NEXT, "hb_shape_full"));
    g_shaped.fetch_add(1, std::memory_order_relaxed);
    return next(font, buffer, features, featureCount, shapers);
}

// FreeType's own signature, with its handle opaque: FT_Face, FT_ULong; it returns an FT_UInt.
extern "C" Q_DECL_EXPORT unsigned FT_Get_Char_Index(void *face, unsigned long charcode)
{
    static const auto next = reinterpret_cast<CharIndex>(dlsym(RTLD_NEXT, "FT_Get_Char_Index"));
    g_lookedUp.fetch_add(1, std::memory_order_relaxed);
    return next(face, charcode);
}

qint64 vqtest::charactersLookedUp()
{
    return g_lookedUp.load(std::memory_order_relaxed);
}

qint64 vqtest::textsShaped()
{
    return g_shaped.load(std::memory_order_relaxed);
}
