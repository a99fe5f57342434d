/*
 * Builds binary preset data from plain records, as one whole block sequence or as single payloads.
 * Each payload function lays out its fields in a fixed order and cuts or pads its lists to the
 * sizes in the preset's counts, so a payload's length depends on the counts and not on how full
 * the lists are. block() puts the header in front of a payload, and buildPreset() joins the blocks
 * with the counts first. Values are not checked: one too wide for its field loses its high bytes.
 */
#include "PresetBlockBuilder.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace velantro::builder {

namespace {

// Fixed, unlike the other list sizes, so the expression payload is always 1 + 9 + 9 + 36 + 36 = 91
// bytes.
constexpr std::size_t kExpEntries = 9;

// Gives exactly size entries: {5, 6} fitted to four with fill 0 becomes {5, 6, 0, 0}, and fitted
// to one becomes {5}. The minimum keeps the copied range inside the list.
template <class T> std::vector<T> fitted(const std::vector<T>& list, std::size_t size, T fill)
{
    std::vector<T> out(list.begin(),
                       list.begin() + static_cast<std::ptrdiff_t>(std::min(size, list.size())));
    out.resize(size, fill);
    return out;
}

// A negative count becomes 0, since a plain cast would turn it into an enormous size.
std::size_t count(int n)
{
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void appendBytes(Bytes& out, const std::vector<int>& list, std::size_t size, int fill = 0)
{
    for (int v : fitted(list, size, fill))
        appendInt(out, v, 1);
}

void appendInts(Bytes& out, const std::vector<int>& list, std::size_t size, int width)
{
    for (int v : fitted(list, size, 0))
        appendInt(out, v, width);
}

void appendFloats(Bytes& out, const std::vector<float>& list, std::size_t size)
{
    for (float v : fitted(list, size, 0.0f))
        appendFloat(out, v);
}

// Shared by the chain block and the pushed report so that both begin with the same layout. Missing
// sequence entries are filled with -1, stored as 0xFF, which keeps them apart from an entry of 0.
// Three slots take 3 + 3 + 12 = 18 bytes.
void appendChainLists(Bytes& out, const PresetData& p)
{
    const std::size_t slots = count(p.counts.slotCount);
    appendBytes(out, p.slotSequence, slots, -1);
    appendBytes(out, p.slotModule, slots);
    appendInts(out, p.slotAlgorithm, slots, 4);
}

} // namespace

// Writes the low byte first: 0x10000002 in four bytes is 02 00 00 10. Bytes past the eighth are 0
// even for a negative value, because shifting a 64-bit number by 64 or more is undefined.
void appendInt(Bytes& out, std::int64_t value, int width)
{
    const auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<std::uint8_t>(i < 8 ? (bits >> (8 * i)) & 0xFF : 0));
}

// Stores the float's bit pattern rather than a rounded integer, so 1.0f (0x3F800000) is written as
// 00 00 80 3F.
void appendFloat(Bytes& out, float value)
{
    appendInt(out, std::bit_cast<std::uint32_t>(value), 4);
}

// Always fills width bytes and keeps the last one for a zero: a name of 20 characters in a field
// of 17 keeps 16.
void appendText(Bytes& out, const std::string& text, int width)
{
    const std::size_t kept = std::min(text.size(), count(width - 1));
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(kept));
    out.resize(out.size() + count(width) - kept, 0);
}

// The header is twelve bytes: a zero, the length and the tag. The length covers the tag and the
// payload but not the eight bytes before the tag. Kind 12 with a payload of four bytes gives
// length 8, tag 0x000C0000 and 16 bytes in all.
Bytes block(int kind, const Bytes& payload, std::uint32_t extraTagBits)
{
    Bytes out;
    appendInt(out, 0, 4);
    appendInt(out, static_cast<std::int64_t>(payload.size()) + 4, 4);
    // The mask clears the kind's byte in the extra bits, so they can never change which kind the
    // block has.
    appendInt(out, (static_cast<std::uint32_t>(kind & 0xFF) << 16) | (extraTagBits & ~0x00FF0000u),
              4);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// One byte for each count, so 256 is stored as 0 although the payload functions would still use
// 256. The fourth byte is always 0.
Bytes countsPayload(const PresetCounts& c)
{
    return {static_cast<std::uint8_t>(c.fsCount),       static_cast<std::uint8_t>(c.fsABCount),
            static_cast<std::uint8_t>(c.slotCount),     0,
            static_cast<std::uint8_t>(c.ctrlCount),     static_cast<std::uint8_t>(c.sceneCount),
            static_cast<std::uint8_t>(c.slotParamCount)};
}

// Fixed size whatever the counts: 4 + 17 + 20 + 50 + 10 = 101 bytes, with the two middle texts
// left empty.
Bytes infoPayload(const PresetData& p)
{
    Bytes out;
    appendInt(out, 0, 4);
    appendText(out, p.name, 17);
    appendText(out, "", 20);
    appendText(out, "", 50);
    appendText(out, p.style, 10);
    return out;
}

Bytes quickKnobPayload(const PresetData& p)
{
    Bytes out;
    appendBytes(out, p.quickKnobObject, 3);
    appendBytes(out, p.quickKnobParam, 3);
    return out;
}

Bytes footswitchPayload(const PresetData& p)
{
    Bytes out;
    appendBytes(out, p.fsClick, count(p.counts.fsCount));
    appendBytes(out, p.fsHold, count(p.counts.fsCount));
    appendBytes(out, p.fsABClick, count(p.counts.fsABCount));
    return out;
}

Bytes chainPayload(const PresetData& p)
{
    Bytes out;
    appendChainLists(out, p);
    return out;
}

// Parameter values come first, then slot states, both for all scenes. Two scenes, three slots and
// four parameters give 24 floats in 96 bytes, 6 states, and 4 bytes each for volume, tempo and the
// unused tail: 114 bytes.
Bytes valuesPayload(const PresetData& p)
{
    const std::size_t scenes = count(p.counts.sceneCount);
    const std::size_t slots = count(p.counts.slotCount);
    Bytes out;
    appendFloats(out, p.paramValues, scenes * slots * count(p.counts.slotParamCount));
    appendBytes(out, p.slotState, scenes * slots);
    // The preset holds a single volume and a single bpm, and each is repeated for every scene. All
    // volumes come before the first bpm.
    for (std::size_t i = 0; i < scenes; ++i)
        appendInt(out, p.volume, 2);
    for (std::size_t i = 0; i < scenes; ++i)
        appendInt(out, p.bpm, 2);
    out.resize(out.size() + 2 * scenes, 0); // two parts of one byte per scene, unused
    return out;
}

Bytes expressionPayload(const PresetData& p)
{
    Bytes out;
    appendInt(out, p.expMode, 1);
    appendBytes(out, p.expObject, kExpEntries);
    appendBytes(out, p.expEffectNum, kExpEntries);
    appendFloats(out, p.expMin, kExpEntries);
    appendFloats(out, p.expMax, kExpEntries);
    return out;
}

Bytes ctrlPayload(const PresetData& p)
{
    Bytes out;
    appendBytes(out, p.ctrlLED, count(p.counts.ctrlCount));
    // One entry for each pair of slot and ctrl, so three slots and two ctrls take six bytes after
    // the two LED bytes.
    appendBytes(out, p.ctrlTargetSlot, count(p.counts.slotCount) * count(p.counts.ctrlCount));
    return out;
}

Bytes versionPayload(const PresetData& p)
{
    Bytes out;
    appendFloat(out, p.version);
    appendInt(out, p.versionNumber, 4);
    return out;
}

Bytes buildPreset(const PresetData& p)
{
    Bytes out;
    auto add = [&out](int kind, const Bytes& payload) {
        const Bytes b = block(kind, payload);
        out.insert(out.end(), b.begin(), b.end());
    };
    // The counts lead because the lengths of later payloads can only be understood through them.
    add(kCountsBlock, countsPayload(p.counts));
    add(kInfoBlock, infoPayload(p));
    add(kQuickKnobBlock, quickKnobPayload(p));
    add(kFootswitchBlock, footswitchPayload(p));
    add(kChainBlock, chainPayload(p));
    add(kValuesBlock, valuesPayload(p));
    add(kExpressionBlock, expressionPayload(p));
    add(kCtrlBlock, ctrlPayload(p));
    add(kVersionBlock, versionPayload(p));
    return out;
}

// Unlike the values block, this carries the slot states of one scene only, the first slotCount
// entries, and no parameter values. The added slot's id is the final byte, so -1 would be stored
// as 0xFF.
Bytes pushedChainPayload(const PresetData& p, int addedSlotId)
{
    Bytes out;
    appendChainLists(out, p);
    appendBytes(out, p.slotState, count(p.counts.slotCount));
    appendInt(out, addedSlotId, 1);
    return out;
}

} // namespace velantro::builder
