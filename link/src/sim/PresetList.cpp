// The preset list: the list block, the current index, names and styles, and
// the list operations (save, move, copy, delete, export, import). List
// changes are written to the state file at once.
#include "PresetBlockBuilder.h"
#include "sim/Families.h"
#include "sim/Pedal.h"

namespace vxlink::sim {

namespace {

namespace b = velantro::builder;

void listRequest(PedalCore& pedal, const Message&, PedalOutput& out)
{
    out.reply(kPresetSingle, presetListBlock(pedal));
}

void currentIndexRequest(PedalCore& pedal, const Message&, PedalOutput& out)
{
    out.reply(kPresetSingle, ints({kCurrentIndex, pedal.state.current}));
}

// Choosing a preset: echoed first, then the modified flag goes back to 0.
void currentIndexSet(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int index = m.in.i32();
    out.reply(kPresetSingle, m.bytes);
    if (PedalCore::validPreset(index))
        pedal.select(index, out);
}

// A preset's name (16 characters) or style (9): the stored preset and, when
// current, its working copy; not an edit of the working copy.
void nameOrStyle(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int index = m.in.i32();
    const std::string text = m.in.text(m.sub == kRename ? 16 : 9);
    if (PedalCore::validPreset(index)) {
        for (PresetData* target :
             {&pedal.stored(index), index == pedal.state.current ? &pedal.edit() : nullptr}) {
            if (target)
                (m.sub == kRename ? target->name : target->style) = text;
        }
        pedal.commit();
    }
    out.reply(kPresetSingle, m.bytes);
}

// Position, then an optional name: the working copy stored there.
void save(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int pos = m.in.i32();
    const std::optional<std::string> name =
        m.in.has(1) ? std::optional(m.in.text(16)) : std::nullopt;
    out.reply(kPresetListSave, m.bytes);
    if (!PedalCore::validPreset(pos))
        return;
    if (name)
        pedal.edit().name = *name;
    pedal.stored(pos) = pedal.edit();
    if (pos != pedal.state.current)
        pedal.edit().name = pedal.stored(pedal.state.current).name;
    pedal.clearModified(out);
    pedal.commit();
}

// From, to: the preset keeps its id, the current preset stays current.
void move(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int from = m.in.i32();
    const int to = m.in.i32();
    out.reply(kPresetListMove, m.bytes);
    if (!PedalCore::validPreset(from) || !PedalCore::validPreset(to) || from == to)
        return;
    auto& list = pedal.state.presets;
    const std::int32_t currentId = list[static_cast<std::size_t>(pedal.state.current)].id;
    StoredPreset moved = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(moved));
    for (int i = 0; i < kPresetCount; ++i) {
        if (list[static_cast<std::size_t>(i)].id == currentId)
            pedal.state.current = i;
    }
    pedal.commit();
}

// Source first, then target; the target keeps its own id.
void copy(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int source = m.in.i32();
    const int target = m.in.i32();
    out.reply(kPresetListCopy, m.bytes);
    if (!PedalCore::validPreset(source) || !PedalCore::validPreset(target) || source == target)
        return;
    pedal.stored(target) = pedal.stored(source);
    if (target == pedal.state.current) {
        pedal.edit() = pedal.stored(target);
        pedal.clearModified(out);
    }
    pedal.commit();
}

// Acknowledged with kOperationResult: the command, the preset index, and 0
// when done (1 when refused, also for a message without an index).
void remove(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    out.reply(kPresetListDelete, m.bytes);
    const int index = m.in.has(4) ? m.in.i32() : -1;
    const bool valid = PedalCore::validPreset(index);
    if (valid) {
        pedal.stored(index) = emptyPreset(pedal.slotParamCount);
        if (index == pedal.state.current) {
            pedal.edit() = pedal.stored(index);
            pedal.clearModified(out);
        }
        pedal.commit();
    }
    out.reply(kOperationResult, ints({kPresetListDelete, index, valid ? 0 : 1}));
}

// The index, then the stored preset's blocks (the index alone when out of range).
void exportPreset(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int index = m.in.has(4) ? m.in.i32() : -1;
    Bytes bytes = ints({index});
    if (PedalCore::validPreset(index))
        append(bytes, b::buildPreset(pedal.stored(index)));
    out.reply(kPresetTransfer, bytes);
}

// The index, then a preset of the pedal's counts. Answered only by its
// acknowledgement: an echo on the same address would read as export data.
void importPreset(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int index = m.in.has(4) ? m.in.i32() : -1;
    const Bytes blocks = m.in.rest();
    PresetData parsed;
    const bool valid = PedalCore::validPreset(index) && parsePreset(blocks, parsed) &&
                       parsed.counts.slotParamCount == pedal.slotParamCount;
    if (valid) {
        pedal.stored(index) = parsed;
        if (index == pedal.state.current) {
            pedal.edit() = parsed;
            pedal.clearModified(out);
        }
        pedal.commit();
    }
    out.reply(kOperationResult, ints({kPresetTransfer, index, valid ? 0 : 1}));
}

constexpr Route kRoutes[] = {
    {kPresetSingle, Kind::Request, kPresetList, listRequest},
    {kPresetSingle, Kind::Request, kCurrentIndex, currentIndexRequest},
    {kPresetSingle, Kind::Set, kCurrentIndex, currentIndexSet},
    {kPresetSingle, Kind::Set, kRename, nameOrStyle},
    {kPresetSingle, Kind::Set, kStyle, nameOrStyle},
    {kPresetListSave, Kind::Set, 0, save},
    {kPresetListMove, Kind::Set, 0, move},
    {kPresetListCopy, Kind::Set, 0, copy},
    {kPresetListDelete, Kind::Set, 0, remove},
    {kPresetTransfer, Kind::Request, 0, exportPreset},
    {kPresetTransfer, Kind::Set, 0, importPreset},
};

} // namespace

std::span<const Route> presetListRoutes()
{
    return kRoutes;
}

Bytes presetListBlock(const PedalCore& pedal)
{
    Bytes bytes = ints({kPresetList});
    for (const StoredPreset& p : pedal.state.presets)
        b::appendInt(bytes, p.id, 4);
    for (int i = 0; i < kPresetCount; ++i)
        b::appendText(bytes, pedal.listed(i).name, 17);
    for (int i = 0; i < kPresetCount; ++i)
        b::appendText(bytes, pedal.listed(i).style, 10);
    return bytes;
}

} // namespace vxlink::sim
