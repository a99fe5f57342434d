#include "VXLibTools.h"

#include "core/common/Logging.h"

#include <dlfcn.h>

namespace velantro {

VXLibTools::VXLibTools() : m_resolver(&VXLibTools::processSymbol) {}

VXLibTools::VXLibTools(Resolver resolver) : m_resolver(std::move(resolver)) {}

void* VXLibTools::processSymbol(const char* name)
{
    // RTLD_DEFAULT searches the program's global scope, so a library opened at run time is found
    // only if it was loaded with RTLD_GLOBAL.
    return dlsym(RTLD_DEFAULT, name);
}

void* VXLibTools::lookup(const char* name)
{
    auto it = m_addresses.find(name);
    if (it != m_addresses.end())
        return it->second;
    void* address = m_resolver ? m_resolver(name) : nullptr;
    if (!address) {
        // Not remembered: a library loaded later is found by the next call.
        qCWarning(lcLink).noquote()
            << QStringLiteral(
                   "device link: the function \"%1\" is not available (device link library not "
                   "loaded, or it does not export it)")
                   .arg(QString::fromUtf8(name));
        return nullptr;
    }
    m_addresses.emplace(name, address);
    return address;
}

} // namespace velantro
