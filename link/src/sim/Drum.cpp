// The drum machine: its 10-byte block and its single values, which travel
// at the global single-value address. Written to the state file when a
// connection closes.
#include "PresetBlockBuilder.h"
#include "sim/Families.h"
#include "sim/Pedal.h"

namespace vxlink::sim {

namespace {

namespace b = velantro::builder;

void blockRequest(PedalCore& pedal, const Message&, PedalOutput& out)
{
    out.reply(kDrumBlock, drumBlock(pedal.state.drum));
}

// Replies with the sub-address and then the value. The fallback 0 is not used for the routes
// below, since drumValue knows each of their sub-addresses.
void valueRequest(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    out.reply(kGlobalSingle, ints({m.sub, drumValue(pedal.state.drum, m.sub).value_or(0)}));
}

void valueSet(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    // Read before anything is stored, so a payload that is too short throws and leaves the drum
    // unchanged.
    const std::int32_t value = m.in.i32();
    storeDrumValue(pedal, m.sub, value);
    pedal.changed();
    out.reply(kGlobalSingle, m.bytes);
}

// Each single value has a Request and a Set row, while the block can only be requested. A new
// value also needs a case in both drumValue and storeDrumValue, because the handlers do not report
// an unknown sub-address.
constexpr Route kRoutes[] = {
    {kDrumBlock, Kind::Request, 0, blockRequest},
    {kGlobalSingle, Kind::Request, kDrumStateSub, valueRequest},
    {kGlobalSingle, Kind::Set, kDrumStateSub, valueSet},
    {kGlobalSingle, Kind::Request, kDrumStyleGenreSub, valueRequest},
    {kGlobalSingle, Kind::Set, kDrumStyleGenreSub, valueSet},
    {kGlobalSingle, Kind::Request, kDrumStyleSub, valueRequest},
    {kGlobalSingle, Kind::Set, kDrumStyleSub, valueSet},
    {kGlobalSingle, Kind::Request, kDrumBpmSub, valueRequest},
    {kGlobalSingle, Kind::Set, kDrumBpmSub, valueSet},
    {kGlobalSingle, Kind::Request, kDrumSyncSub, valueRequest},
    {kGlobalSingle, Kind::Set, kDrumSyncSub, valueSet},
    {kGlobalSingle, Kind::Request, kDrumVolumeSub, valueRequest},
    {kGlobalSingle, Kind::Set, kDrumVolumeSub, valueSet},
};

} // namespace

std::span<const Route> drumRoutes()
{
    return kRoutes;
}

// Four 2-byte fields and two 1-byte fields make the 10 bytes. Genre comes before style here,
// whereas the combined single value has style in its low half.
Bytes drumBlock(const DrumState& d)
{
    Bytes bytes;
    for (int v : {d.state, d.genre, d.style, d.bpm})
        b::appendInt(bytes, v, 2);
    b::appendInt(bytes, d.sync, 1);
    b::appendInt(bytes, d.volume, 1);
    return bytes;
}

std::optional<std::int32_t> drumValue(const DrumState& d, std::int32_t sub)
{
    switch (sub) {
    case kDrumStateSub:
        return d.state;
    case kDrumStyleGenreSub:
        // Style 3 and genre 2 give 0x00020003. The mask stops the sign bits of a negative style
        // from overwriting the genre.
        return (d.style & 0xFFFF) | (d.genre << 16);
    case kDrumStyleSub:
        return d.style;
    case kDrumBpmSub:
        return d.bpm;
    case kDrumSyncSub:
        return d.sync;
    case kDrumVolumeSub:
        return d.volume;
    default:
        return std::nullopt;
    }
}

bool storeDrumValue(PedalCore& pedal, std::int32_t sub, std::int32_t value)
{
    DrumState& d = pedal.state.drum;
    switch (sub) {
    case kDrumStateSub:
        d.state = value;
        return true;
    case kDrumStyleGenreSub:
        // The 16-bit cast restores the sign: a low half of 0xFFFF is stored as -1, matching what
        // drumValue packed.
        d.style = static_cast<std::int16_t>(value & 0xFFFF);
        d.genre = static_cast<std::int16_t>((value >> 16) & 0xFFFF);
        return true;
    case kDrumStyleSub:
        d.style = value;
        return true;
    case kDrumBpmSub:
        // A synced drum sets the current preset's tempo too.
        d.bpm = value;
        // Happens only when a tempo arrives while sync is exactly 1. Turning sync on later stores
        // just the flag and does not copy the drum's tempo to the preset.
        if (d.sync == 1)
            pedal.edit().bpm = value;
        return true;
    case kDrumSyncSub:
        d.sync = value;
        return true;
    case kDrumVolumeSub:
        d.volume = value;
        return true;
    default:
        return false;
    }
}

} // namespace vxlink::sim
