#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <type_traits>

namespace platform {

// A shared library opened by its soname on first use (dlopen, RTLD_NOW | RTLD_LOCAL) rather
// than linked: a library the first frame never calls then costs the start nothing. It stays
// open for the rest of the process (never dlclose), so every pointer bound from it stays valid.
// A library or function that is missing gives one warning in the platform category and a
// failure, never a crash. The first use may come from any thread.
//
//     platform::SharedLibrary lib("libz.so.1");
//     decltype(&::crc32) crc = nullptr;
//     if (lib.bind(crc, "crc32")) ...
class SharedLibrary final
{
public:
    explicit SharedLibrary(const char *soname);
    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    // Opens the library the first time; later calls answer as the first did.
    bool load();

    // Points slot at the exported function of that name; nullptr and false when the library or
    // the name is missing.
    template<typename T>
    bool bind(T &slot, const char *name)
    {
        static_assert(std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>,
                      "bind takes a function pointer");
        slot = reinterpret_cast<T>(symbol(name));
        return slot != nullptr;
    }

    // A table of a library's functions (a struct of function pointers), bound once, on the
    // first call: bindAll(library, table) binds every slot and says whether all were found.
    // nullptr when the library or one of the functions is missing. One table per call site.
    template<typename Table, typename BindAll>
    static const Table *functionTable(const char *soname, BindAll bindAll)
    {
        static const std::optional<Table> table = [&]() -> std::optional<Table> {
            SharedLibrary library(soname);
            Table bound;
            return bindAll(library, bound) ? std::optional<Table>(bound) : std::nullopt;
        }();
        return table ? &*table : nullptr;
    }

private:
    void *symbol(const char *name);

    const std::string m_soname;
    std::once_flag m_once;
    void *m_handle = nullptr;
};

} // namespace platform
