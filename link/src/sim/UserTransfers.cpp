// User IR and clone slots: the names lists, writes of a slot's data and
// renames. Slot changes are written to the state file at once.
#include "PresetBlockBuilder.h"
#include "sim/Families.h"
#include "sim/Pedal.h"

namespace vxlink::sim {

namespace {

namespace b = velantro::builder;

constexpr std::size_t kIrDataSize = 4096;
constexpr std::size_t kCloneDataSize = 8840;

// What differs between the two kinds of slot.
struct SlotKind {
    std::uint32_t written; // the acknowledgement of a write
    std::size_t dataSize;  // bytes of data a write carries
    bool checksumChecked;  // a clone's checksum is the sum of its data bytes; an
                           // IR's covers samples that are not sent, so it cannot be
};
constexpr SlotKind kIr{kIrWritten, kIrDataSize, false};
constexpr SlotKind kClone{kCloneWritten, kCloneDataSize, true};

std::span<UserSlot> slotsOf(PedalCore& pedal, std::uint32_t address)
{
    if (address == kIrNames || address == kIrWrite || address == kIrRename)
        return pedal.state.userIrs;
    return pedal.state.userClones;
}

// Two arrays (slot holds data, its size), then the 17-byte names.
Bytes namesBlock(std::span<const UserSlot> slots)
{
    Bytes bytes;
    for (const UserSlot& slot : slots)
        b::appendInt(bytes, slot.data.empty() ? 0 : 1, 4);
    for (const UserSlot& slot : slots)
        b::appendInt(bytes, static_cast<std::int64_t>(slot.data.size()), 4);
    for (const UserSlot& slot : slots)
        b::appendText(bytes, slot.name, 17);
    return bytes;
}

void namesRequest(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    out.reply(m.address, namesBlock(slotsOf(pedal, m.address)));
}

// Slot, unused, checksum (int32 each), a 20-byte name, then the data. A
// refused write is not acknowledged (the sender resends, then gives up).
void write(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const SlotKind& kind = m.address == kIrWrite ? kIr : kClone;
    const int slot = m.in.i32();
    m.in.skip(4);
    const auto checksum = static_cast<std::uint32_t>(m.in.i32());
    const std::string name = m.in.text(20).substr(0, 16);
    if (!m.in.has(kind.dataSize))
        throw ShortMessage("a slot write without its data");
    Bytes data = m.in.rest();
    data.resize(kind.dataSize);
    std::span<UserSlot> slots = slotsOf(pedal, m.address);
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size())
        return;
    if (kind.checksumChecked) {
        std::uint32_t sum = 0;
        for (std::uint8_t v : data)
            sum += v;
        if (sum != checksum)
            return;
    }
    slots[static_cast<std::size_t>(slot)] = {name, std::move(data)};
    pedal.commit();
    out.reply(kind.written, ints({static_cast<std::int64_t>(m.address), slot}));
}

// Slot, then the new name; echoed.
void rename(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int slot = m.in.i32();
    const std::string name = m.in.text(16);
    std::span<UserSlot> slots = slotsOf(pedal, m.address);
    if (slot >= 0 && static_cast<std::size_t>(slot) < slots.size()) {
        slots[static_cast<std::size_t>(slot)].name = name;
        pedal.commit();
    }
    out.reply(m.address, m.bytes);
}

constexpr Route kRoutes[] = {
    {kIrNames, Kind::Request, 0, namesRequest},
    {kCloneNames, Kind::Request, 0, namesRequest},
    {kIrWrite, Kind::Set, 0, write, WhenShort::Silent},
    {kCloneWrite, Kind::Set, 0, write, WhenShort::Silent},
    {kIrRename, Kind::Set, 0, rename},
    {kCloneRename, Kind::Set, 0, rename},
};

} // namespace

std::span<const Route> userTransferRoutes()
{
    return kRoutes;
}

} // namespace vxlink::sim
