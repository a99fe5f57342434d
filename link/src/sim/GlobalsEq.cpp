// The global settings (the 51-byte block and its single values, the
// overload and modified flags) and the global EQ. Settings are written to the
// state file when a connection closes.
#include "PresetBlockBuilder.h"
#include "sim/Families.h"
#include "sim/Pedal.h"

namespace vxlink::sim {

namespace {

namespace b = velantro::builder;

// Where each single value sits in the block and how wide it is.
struct GlobalField {
    // The three columns are the sub-address used in messages, the first byte in the block and the
    // width in bytes; isSigned matters only when a value is read back, because writing just cuts
    // the value into bytes.
    std::int32_t sub;
    int offset;
    int width;
    bool isSigned;
};
// Rows follow the sub-addresses, not the offsets: 0x2400 sits at byte 47 and 0x2600 at bytes 48
// and 49. Together the rows cover bytes 0 to 50 with no gap and no overlap, and the offsets are
// used unchecked, so a new row must keep to bytes that no other row claims.
constexpr GlobalField kGlobalFields[] = {
    {0x100, 0, 2, true},    {0x200, 2, 1, false},   {0x300, 3, 1, false},   {0x400, 4, 1, false},
    {0x500, 5, 1, false},   {0x600, 6, 1, false},   {0x1100, 7, 1, false},  {0x1200, 8, 1, false},
    {0x1300, 9, 1, true},   {0x1301, 10, 1, true},  {0x1400, 11, 1, false}, {0x1500, 12, 2, true},
    {0x2100, 14, 1, true},  {0x2200, 15, 1, false}, {0x2300, 16, 1, true},  {0x2301, 17, 1, true},
    {0x2400, 47, 1, false}, {0x2500, 50, 1, false}, {0x2600, 48, 2, true},  {0x3100, 18, 1, true},
    {0x3200, 19, 1, true},  {0x3300, 20, 1, false}, {0x3400, 21, 1, true},  {0x3401, 22, 1, true},
    {0x4100, 23, 1, true},  {0x4101, 24, 1, true},  {0x4200, 25, 1, true},  {0x4201, 26, 1, true},
    {0x4202, 27, 1, true},  {0x4203, 28, 1, true},  {0x4204, 29, 1, true},  {0x4205, 30, 1, true},
    {0x4206, 31, 1, true},  {0x4207, 32, 1, true},  {0x5100, 33, 1, true},  {0x5101, 34, 1, true},
    {0x5200, 35, 1, false}, {0x6100, 36, 2, true},  {0x6101, 38, 2, true},  {0x6102, 40, 2, true},
    {0x6103, 42, 2, true},  {0x6200, 44, 1, false}, {0x6300, 45, 1, false}, {0x6400, 46, 1, false},
};

const GlobalField* fieldOf(std::int32_t sub)
{
    for (const GlobalField& f : kGlobalFields) {
        if (f.sub == sub)
            return &f;
    }
    return nullptr;
}

void blockRequest(PedalCore& pedal, const Message&, PedalOutput& out)
{
    out.reply(kGlobalBlock, Bytes(pedal.state.global.begin(), pedal.state.global.end()));
}

// Sub-address, value; 0 for a sub-address the pedal does not know.
void singleRequest(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    // A stored 0 and an unknown sub-address give the same reply, so the asker cannot tell them
    // apart.
    out.reply(kGlobalSingle, ints({m.sub, globalField(pedal, m.sub).value_or(0)}));
}

void overloadRequest(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    // This flag lives beside the state, not in it, so it is not part of what the state file keeps.
    out.reply(kGlobalSingle, ints({m.sub, pedal.overload}));
}

void modifiedRequest(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    out.reply(kGlobalSingle, ints({m.sub, pedal.state.modified}));
}

// Sub-address, value: stored when it is a field of the block; echoed always.
void singleSet(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const std::int32_t value = m.in.i32();
    storeGlobalField(pedal, m.sub, value);
    pedal.changed();
    out.reply(kGlobalSingle, m.bytes);
}

void eqBlockRequest(PedalCore& pedal, const Message&, PedalOutput& out)
{
    Bytes bytes;
    for (float v : pedal.state.eq)
        b::appendFloat(bytes, v);
    out.reply(kEqBlock, bytes);
}

void eqSwitchRequest(PedalCore& pedal, const Message&, PedalOutput& out)
{
    out.reply(kEqSwitch, ints({kEqSwitch, pedal.state.eqSwitch}));
}

// The address again, then the switch.
void eqSwitchSet(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    m.in.skip(4);
    pedal.state.eqSwitch = m.in.i32();
    pedal.changed();
    out.reply(kEqSwitch, m.bytes);
}

// The EQ array is indexed without any further check, so both value handlers must ask this first.
bool validEqIndex(int index)
{
    return index >= 0 && index < kEqValueCount;
}

// Index, then the value; an index out of range is echoed.
void eqValueRequest(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int index = m.in.i32();
    if (!validEqIndex(index)) {
        out.reply(kEqValue, m.bytes);
        return;
    }
    Bytes bytes = ints({index});
    b::appendFloat(bytes, pedal.state.eq[static_cast<std::size_t>(index)]);
    out.reply(kEqValue, bytes);
}

void eqValueSet(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int index = m.in.i32();
    const float value = m.in.f32();
    // A bad index leaves the EQ and the dirty mark alone, but the sender still gets its echo.
    if (validEqIndex(index)) {
        pedal.state.eq[static_cast<std::size_t>(index)] = value;
        pedal.changed();
    }
    out.reply(kEqValue, m.bytes);
}

// Overload and modified have rows of their own next to kAnySub because their values come from
// pedal.overload and state.modified, not from the block's bytes.
constexpr Route kRoutes[] = {
    {kGlobalBlock, Kind::Request, 0, blockRequest},
    {kGlobalSingle, Kind::Request, kAnySub, singleRequest},
    {kGlobalSingle, Kind::Request, kOverloadSub, overloadRequest},
    {kGlobalSingle, Kind::Request, kModifiedSub, modifiedRequest},
    {kGlobalSingle, Kind::Set, kAnySub, singleSet},
    {kEqBlock, Kind::Request, 0, eqBlockRequest},
    {kEqSwitch, Kind::Request, 0, eqSwitchRequest},
    {kEqSwitch, Kind::Set, 0, eqSwitchSet},
    {kEqValue, Kind::Request, 0, eqValueRequest},
    {kEqValue, Kind::Set, 0, eqValueSet},
};

} // namespace

// The span points at a constant array with static storage, so it stays valid for as long as the
// program runs.
std::span<const Route> globalAndEqRoutes()
{
    return kRoutes;
}

// Writes the low byte first and drops whatever does not fit. 300 (0x012C) at 0x1500 puts 0x2C in
// byte 12 and 0x01 in byte 13, while at the one-byte 0x300 it leaves 44. The dirty mark is left to
// the caller, which has to call changed().
bool storeGlobalField(PedalCore& pedal, std::int32_t sub, std::int32_t value)
{
    const GlobalField* f = fieldOf(sub);
    if (!f)
        return false;
    for (int i = 0; i < f->width; ++i)
        pedal.state.global[static_cast<std::size_t>(f->offset + i)] =
            static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    return true;
}

bool isGlobalField(std::int32_t sub)
{
    return fieldOf(sub) != nullptr;
}

std::optional<std::int32_t> globalField(const PedalCore& pedal, std::int32_t sub)
{
    const GlobalField* f = fieldOf(sub);
    if (!f)
        return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < f->width; ++i)
        v |= static_cast<std::uint32_t>(pedal.state.global[static_cast<std::size_t>(f->offset + i)])
             << (8 * i);
    // The top bit of the field decides the sign: a one-byte 0xFD becomes 0xFFFFFFFD, which is -3.
    // The shift needs a width below 4, since shifting a 32-bit value by 32 is undefined; the table
    // goes up to 2.
    if (f->isSigned && (v >> (8 * f->width - 1)) & 1)
        v |= ~0u << (8 * f->width);
    return static_cast<std::int32_t>(v);
}

} // namespace vxlink::sim
