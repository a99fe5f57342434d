#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace velantro {

// The device link library's functions, looked up by exported name over the
// whole process on first use (the library was loaded RTLD_GLOBAL at start).
// Nothing is looked up at construction. A function the process does not export
// makes that call fail: function() returns nullptr and prints why.
class VXLibTools {
public:
    // Finds an exported symbol by name; nullptr when there is none.
    using Resolver = std::function<void*(const char* name)>;

    VXLibTools();
    explicit VXLibTools(Resolver resolver);

    template <class Fn> Fn* function(const char* name)
    {
        void* address = lookup(name);
        // Object-to-function pointer conversion: what dlsym hands out.
        return reinterpret_cast<Fn*>(address);
    }

    // The process-wide lookup through the dynamic linker.
    static void* processSymbol(const char* name);

private:
    void* lookup(const char* name);

    Resolver m_resolver;
    std::unordered_map<std::string, void*> m_addresses;
};

} // namespace velantro
