/*
 * Resolves a message's address, kind and sub-type to its row in the family tables; an exact row
 * wins over a kAnySub row.
 */
#include "sim/Routes.h"

#include <stdexcept>
#include <string>

namespace vxlink::sim {

bool hasSubTypes(std::uint32_t address)
{
    return address == kPresetSingle || address == kGlobalSingle;
}

Routes::Routes(std::initializer_list<std::span<const Route>> families)
{
    for (std::span<const Route> family : families) {
        for (const Route& route : family) {
            // The map stores pointers into the families' tables, so those tables must outlive this
            // object.
            if (!m_routes.emplace(std::tuple{route.address, route.kind, route.sub}, &route).second)
                throw std::logic_error("two routes for address " + std::to_string(route.address) +
                                       " sub-type " + std::to_string(route.sub));
        }
    }
}

const Route* Routes::find(std::uint32_t address, Kind kind, std::int32_t sub) const
{
    if (auto it = m_routes.find({address, kind, sub}); it != m_routes.end())
        return it->second;
    if (!hasSubTypes(address))
        return nullptr;
    // kAnySub lies below the int32 range, so no real sub-type can equal it.
    auto it = m_routes.find({address, kind, kAnySub});
    return it == m_routes.end() ? nullptr : it->second;
}

} // namespace vxlink::sim
