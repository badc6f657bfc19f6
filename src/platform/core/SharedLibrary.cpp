/*
 * Opens a library by name on first use and looks up functions in it, logging and returning null
 * when either step fails.
 */
#include "SharedLibrary.h"

#include "Log.h"

#include <dlfcn.h>

namespace platform {

SharedLibrary::SharedLibrary(const char *soname)
    : m_soname(soname)
{
}

bool SharedLibrary::load()
{
    // call_once makes concurrent first callers wait for a single dlopen; a failed open is not
    // tried again.
    std::call_once(m_once, [this] {
        m_handle = dlopen(m_soname.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) // dlerror names the library and what is wrong
            qCWarning(lcPlatform, "could not open a library on first use: %s", dlerror());
    });
    // Later calls read only the stored handle.
    return m_handle != nullptr;
}

void *SharedLibrary::symbol(const char *name)
{
    if (!load())
        return nullptr;
    // Each lookup goes to dlsym again; nothing is cached here.
    void *address = dlsym(m_handle, name);
    if (!address)
        qCWarning(lcPlatform, "%s has no function %s", m_soname.c_str(), name);
    return address;
}

} // namespace platform
