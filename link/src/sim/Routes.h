#pragma once

// How a message finds its handler: each message family (one file each) lists
// its routes in a table, the pedal puts the tables together once. A new
// message is one row in its family's table; a new family is one file and one
// entry in Families.h and SimPedal.cpp.
#include "sim/Cursor.h"

#include <cstdint>
#include <map>
#include <span>
#include <tuple>

namespace vxlink::sim {

class PedalCore;
class PedalOutput;

enum class Kind { Request, Set };

// The addresses whose payload starts with an int32 sub-type that picks the handler.
bool hasSubTypes(std::uint32_t address);
// The sub-type of a route that takes every sub-type no other route of its
// address and kind takes.
constexpr std::int64_t kAnySub = INT64_MIN;

struct Message {
    std::uint32_t address;
    Kind kind;
    std::int32_t sub;   // 0 for an address without sub-types
    const Bytes& bytes; // the whole payload, for echoes
    Cursor& in;         // after the sub-type
};

using Handler = void (*)(PedalCore& pedal, const Message& message, PedalOutput& out);

// What a message too short for its handler gets.
enum class WhenShort {
    Echo,  // its own bytes back, as for any message the pedal does not act on
    Silent // nothing (transfers: the sender resends, then gives up)
};

struct Route {
    std::uint32_t address;
    Kind kind;
    std::int64_t sub; // a sub-type, kAnySub, or 0 for an address without sub-types
    Handler handler;
    WhenShort whenShort = WhenShort::Echo;
};

class Routes {
public:
    // Throws std::logic_error when two routes share address, kind and sub-type.
    explicit Routes(std::initializer_list<std::span<const Route>> families);
    // The route of a message, null when none.
    const Route* find(std::uint32_t address, Kind kind, std::int32_t sub) const;

private:
    std::map<std::tuple<std::uint32_t, Kind, std::int64_t>, const Route*> m_routes;
};

} // namespace vxlink::sim
