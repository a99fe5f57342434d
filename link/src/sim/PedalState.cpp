#include "sim/PedalState.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cstring>

namespace vxlink::sim {

namespace {

using nlohmann::json;
namespace b = velantro::builder;

// Presets take these in turn, so the style repeats every ten presets.
const char* const kStyles[] = {"Rock", "Metal",  "Pop",  "Blues", "Country",
                               "Jazz", "Fusion", "Folk", "Funk",  "Acoustic"};
const char* const kFirstWords[] = {
    "Amber", "Blue",  "Crimson", "Dusty", "Electric", "Frozen", "Golden", "Hollow", "Iron", "Jade",
    "Lunar", "Misty", "Neon",    "Opal",  "Rusty",    "Silver", "Tidal",  "Velvet", "Wild", "Zen"};
const char* const kSecondWords[] = {"Drive", "Crunch", "Lead", "Clean", "Echo", "Swell",
                                    "Haze",  "Stack",  "Room", "Sky",   "Road", "Fuzz"};

// The chain a factory preset starts with, by category id: drive, amp, cab,
// modulation, delay, reverb; the model within each category varies by preset.
const int kFactoryChain[] = {3, 4, 5, 8, 9, 10};

// The first word changes with each preset and the second after each round of 20: index 24 gives
// word 4 and word 24 / 20 = 1, "Electric Crunch". Names repeat after 20 * 12 = 240 presets. The
// cut to 16 characters matters only if longer words are added.
std::string factoryName(int index)
{
    constexpr int first = static_cast<int>(std::size(kFirstWords));
    constexpr int second = static_cast<int>(std::size(kSecondWords));
    std::string name =
        std::string(kFirstWords[index % first]) + " " + kSecondWords[(index / first) % second];
    return name.substr(0, 16);
}

// Gives every list its full length and a neutral content, where -1 stands for no slot, parameter
// or module. Name and style are left alone. parsePreset uses the result as its fallback, so a new
// list in PresetData needs a line here and a keep() line there.
void fillCommon(PresetData& p, int slotParamCount)
{
    const auto c = pedalCounts(slotParamCount);
    p.counts = c;
    p.quickKnobObject = {-1, -1, -1};
    p.quickKnobParam = {-1, -1, -1};
    p.fsClick.assign(static_cast<std::size_t>(c.fsCount), 0);
    p.fsHold.assign(static_cast<std::size_t>(c.fsCount), 0);
    p.fsABClick.assign(static_cast<std::size_t>(c.fsABCount), 0);
    p.slotSequence.assign(static_cast<std::size_t>(c.slotCount), -1);
    p.slotModule.assign(static_cast<std::size_t>(c.slotCount), -1);
    p.slotAlgorithm.assign(static_cast<std::size_t>(c.slotCount), 0);
    p.slotState.assign(static_cast<std::size_t>(c.slotCount * c.sceneCount), 0);
    // One value per scene, slot and parameter, in that order, so a slot's values lie side by side.
    p.paramValues.assign(static_cast<std::size_t>(c.sceneCount * c.slotCount * c.slotParamCount),
                         0.0f);
    p.volume = 50;
    p.bpm = 120;
    p.expMode = 0;
    // Nine entries are three for each of three expression assignments, the layout that readBlock
    // and the assignment report use too.
    p.expObject.assign(9, -1);
    p.expEffectNum.assign(9, -1);
    p.expMin.assign(9, 0.0f);
    p.expMax.assign(9, 100.0f);
    p.ctrlLED.assign(static_cast<std::size_t>(c.ctrlCount), 0);
    p.ctrlTargetSlot.assign(static_cast<std::size_t>(c.slotCount * c.ctrlCount), 0);
    p.version = 1.0f;
    p.versionNumber = 1;
}

// Offsets match the table of single global values, with two-byte numbers low byte first. Each
// number set here after the version fits its low byte, so the high byte can stay 0, as can every
// byte not named.
std::array<std::uint8_t, kGlobalBlockSize> factoryGlobal()
{
    std::array<std::uint8_t, kGlobalBlockSize> g{};
    g[0] = 0x02; // version 1.2 as int16 0x0102
    g[1] = 0x01;
    g[3] = 80;  // master volume
    g[11] = 5;  // display brightness
    g[12] = 30; // display time-out, int16
    g[36] = 1;  // MIDI channels 1..4, int16 each
    g[38] = 2;
    g[40] = 3;
    g[42] = 4;
    g[48] = 120; // global tempo, int16
    return g;
}

std::array<float, kEqValueCount> factoryEq()
{
    // Whatever is not listed stays 0, such as the fourth value of each band (10 for band 1) and
    // the output volume at 30.
    std::array<float, kEqValueCount> eq{};
    // Low cut (0-2), bands 1-4 (7-22, four values each), high cut (27-29),
    // output volume (30); 3-6 and 23-26 are unused.
    const std::pair<int, float> values[] = {
        {0, 1},  {1, 20},    {2, 0.7f},  {7, 1},  {8, 100},    {9, 0.7f},
        {11, 1}, {12, 500},  {13, 0.7f}, {15, 1}, {16, 1600},  {17, 0.7f},
        {19, 1}, {20, 5000}, {21, 0.7f}, {27, 1}, {28, 20000}, {29, 0.7f}};
    for (auto [index, value] : values)
        eq[static_cast<std::size_t>(index)] = value;
    return eq;
}

// High digit first and in lower case: the byte 0x3F becomes "3f".
std::string hex(const Bytes& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t v : bytes) {
        out.push_back(digits[v >> 4]);
        out.push_back(digits[v & 15]);
    }
    return out;
}

// Accepts just what hex() writes. An odd length, a capital letter or a value that is not a string
// gives nullopt, while an empty string gives an empty list and not a failure.
std::optional<Bytes> unhex(const json& value)
{
    if (!value.is_string())
        return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() % 2)
        return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    Bytes out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]);
        const int lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return out;
}

// Bounds-checked little-endian reading of one block payload.
class Reader {
public:
    // The reader keeps a reference, so the bytes must outlive it. The end is looked at only by
    // has(); the reading methods do not check it, so each group of reads needs a has() for its
    // total size first.
    Reader(const Bytes& bytes, std::size_t begin, std::size_t end)
        : m_bytes(bytes), m_pos(begin), m_end(end)
    {
    }
    bool has(std::size_t n) const { return m_end - m_pos >= n; }
    std::int64_t integer(int width, bool isSigned)
    {
        std::uint64_t v = 0;
        for (int i = 0; i < width; ++i)
            v |= static_cast<std::uint64_t>(m_bytes[m_pos + static_cast<std::size_t>(i)])
                 << (8 * i);
        m_pos += static_cast<std::size_t>(width);
        // Fills the bits above the field with the sign: one byte 0xFF becomes -1. Width 8 is left
        // out because there is nothing to fill and a shift by 64 is undefined.
        if (isSigned && width < 8 && (v >> (8 * width - 1)) & 1)
            v |= ~0ull << (8 * width);
        return static_cast<std::int64_t>(v);
    }
    std::vector<int> ints(std::size_t n, int width, bool isSigned)
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(static_cast<int>(integer(width, isSigned)));
        return out;
    }
    std::vector<float> floats(std::size_t n)
    {
        std::vector<float> out;
        // The four bytes are taken over as a bit pattern, not converted as a number, so a float
        // comes back exactly as it was saved.
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(integer(4, false))));
        return out;
    }
    // The text ends at the first zero, but the position moves on by the full width, so the next
    // field is found whatever the text's length.
    std::string text(std::size_t width)
    {
        std::string out;
        for (std::size_t i = 0; i < width; ++i) {
            const char c = static_cast<char>(m_bytes[m_pos + i]);
            if (c == '\0')
                break;
            out.push_back(c);
        }
        m_pos += width;
        return out;
    }

private:
    const Bytes& m_bytes;
    std::size_t m_pos;
    std::size_t m_end;
};

// Counts the pedal lays its presets out by (its parameters per slot may be
// any valid count: a kept state of another count is laid out anew).
bool pedalsOwnCounts(const velantro::builder::PresetCounts& c)
{
    const auto& k = kPedalCounts;
    return c.fsCount == k.fsCount && c.fsABCount == k.fsABCount && c.slotCount == k.slotCount &&
           c.ctrlCount == k.ctrlCount && c.sceneCount == k.sceneCount &&
           validSlotParamCount(c.slotParamCount);
}

bool readBlock(int kind, Reader& r, PresetData& p)
{
    const auto& c = p.counts;
    const auto slots = static_cast<std::size_t>(c.slotCount);
    switch (kind) {
    case b::kCountsBlock: {
        if (!r.has(7))
            return false;
        const std::vector<int> v = r.ints(7, 1, false);
        p.counts = {v[0], v[1], v[2], v[4], v[5], v[6]};
        // The blocks after this one are laid out by these counts: only the
        // pedal's own are taken, before any block uses them.
        return pedalsOwnCounts(p.counts);
    }
    case b::kInfoBlock:
        if (!r.has(101))
            return false;
        r.integer(4, false);
        p.name = r.text(17);
        r.text(20);
        r.text(50);
        p.style = r.text(10);
        return true;
    case b::kQuickKnobBlock:
        if (!r.has(6))
            return false;
        p.quickKnobObject = r.ints(3, 1, true);
        p.quickKnobParam = r.ints(3, 1, true);
        return true;
    case b::kFootswitchBlock: {
        const auto fs = static_cast<std::size_t>(c.fsCount);
        const auto ab = static_cast<std::size_t>(c.fsABCount);
        if (!r.has(2 * fs + ab))
            return false;
        p.fsClick = r.ints(fs, 1, true);
        p.fsHold = r.ints(fs, 1, true);
        p.fsABClick = r.ints(ab, 1, true);
        return true;
    }
    case b::kChainBlock:
        if (!r.has(6 * slots))
            return false;
        p.slotSequence = r.ints(slots, 1, true);
        p.slotModule = r.ints(slots, 1, true);
        p.slotAlgorithm = r.ints(slots, 4, true);
        return true;
    case b::kValuesBlock: {
        const auto scenes = static_cast<std::size_t>(c.sceneCount);
        const std::size_t values = scenes * slots * static_cast<std::size_t>(c.slotParamCount);
        if (!r.has(4 * values + scenes * slots + 6 * scenes))
            return false;
        p.paramValues = r.floats(values);
        p.slotState = r.ints(scenes * slots, 1, true);
        p.volume = static_cast<int>(r.ints(scenes, 2, true).front());
        p.bpm = static_cast<int>(r.ints(scenes, 2, true).front());
        return true;
    }
    case b::kSkippedBlock:
        return true;
    case b::kExpressionBlock:
        if (!r.has(91))
            return false;
        p.expMode = static_cast<int>(r.integer(1, false));
        p.expObject = r.ints(9, 1, true);
        p.expEffectNum = r.ints(9, 1, true);
        p.expMin = r.floats(9);
        p.expMax = r.floats(9);
        return true;
    case b::kCtrlBlock: {
        const auto ctrls = static_cast<std::size_t>(c.ctrlCount);
        if (!r.has(ctrls + slots * ctrls))
            return false;
        p.ctrlLED = r.ints(ctrls, 1, false);
        p.ctrlTargetSlot = r.ints(slots * ctrls, 1, false);
        return true;
    }
    case b::kVersionBlock:
        if (!r.has(8))
            return false;
        p.version = r.floats(1).front();
        p.versionNumber = static_cast<std::int32_t>(r.integer(4, true));
        return true;
    default:
        return false;
    }
}

json slotJson(const UserSlot& slot)
{
    return {{"name", slot.name}, {"data", hex(slot.data)}};
}

// The slot is written only after name and data have both been accepted, so a refused entry leaves
// it as it was.
bool readSlot(const json& value, UserSlot& slot)
{
    if (!value.is_object() || !value.contains("name") || !value["name"].is_string() ||
        !value.contains("data"))
        return false;
    auto data = unhex(value["data"]);
    if (!data)
        return false;
    slot.name = value["name"].get<std::string>().substr(0, 16);
    slot.data = std::move(*data);
    return true;
}

} // namespace

// The parameter count is the one number that can vary; the others are fixed by the pedal, and
// parsePreset insists on them.
velantro::builder::PresetCounts pedalCounts(int slotParamCount)
{
    velantro::builder::PresetCounts counts = kPedalCounts;
    counts.slotParamCount = slotParamCount;
    return counts;
}

bool validSlotParamCount(int count)
{
    return count >= kMinSlotParamCount && count <= kMaxSlotParamCount;
}

PresetData emptyPreset(int slotParamCount)
{
    PresetData p;
    fillCommon(p, slotParamCount);
    p.name = kEmptyPresetName;
    return p;
}

// Each slot's row gets a new width, so values have to move: going from 4 to 6 parameters, value 2
// of slot 1 moves from index 6 to index 8. New places hold 0, and values beyond a smaller count
// are lost for good.
void setSlotParamCount(PresetData& preset, int count)
{
    const int old = preset.counts.slotParamCount;
    if (old == count)
        return;
    const auto slots = static_cast<std::size_t>(preset.counts.sceneCount * preset.counts.slotCount);
    std::vector<float> values(slots * static_cast<std::size_t>(count), 0.0f);
    const auto kept = static_cast<std::size_t>(std::min(old, count));
    for (std::size_t s = 0; s < slots; ++s) {
        for (std::size_t k = 0; k < kept; ++k) {
            const std::size_t from = s * static_cast<std::size_t>(old) + k;
            // A preset whose value list is shorter than its counts say yields 0 for the missing
            // values.
            if (from < preset.paramValues.size())
                values[s * static_cast<std::size_t>(count) + k] = preset.paramValues[from];
        }
    }
    preset.paramValues = std::move(values);
    preset.counts.slotParamCount = count;
}

void PedalState::setSlotParamCount(int count)
{
    for (StoredPreset& p : presets)
        sim::setSlotParamCount(p.data, count);
    // The working copy is separate from the stored presets and has to get the same layout, since
    // knob values are placed by its own count.
    sim::setSlotParamCount(edit, count);
}

void applyModelDefaults(PresetData& preset, int slotId, const Model* model)
{
    const int perSlot = preset.counts.slotParamCount;
    if (slotId < 0 || slotId >= preset.counts.slotCount)
        return;
    // Clearing the whole slot first keeps values of the previous model from remaining under ids
    // the new model lacks. Without a model the slot simply ends up at 0.
    for (int k = 0; k < perSlot; ++k)
        preset.paramValues[static_cast<std::size_t>(slotId * perSlot + k)] = 0.0f;
    if (!model)
        return;
    for (const Knob& knob : model->knobs) {
        // A model may have knobs beyond the pedal's parameter count; they have no place in the row
        // and are skipped.
        if (knob.id >= 0 && knob.id < perSlot)
            preset.paramValues[static_cast<std::size_t>(slotId * perSlot + knob.id)] =
                static_cast<float>(knob.defaultValue);
    }
}

PedalState PedalState::factory(const Catalogue& catalogue, int slotParamCount)
{
    PedalState s;
    for (int i = 0; i < kPresetCount; ++i) {
        StoredPreset stored;
        stored.id = i;
        PresetData& p = stored.data;
        fillCommon(p, slotParamCount);
        p.name = factoryName(i);
        p.style = kStyles[i % std::size(kStyles)];
        // Volume and tempo repeat at different intervals so that presets differ: preset 12 gets 40
        // + 2 * 10 = 60 and 90 + 5 * 10 = 140.
        p.volume = 40 + (i % 5) * 10;
        p.bpm = 90 + (i % 7) * 10;
        int position = 0;
        for (int categoryId : kFactoryChain) {
            const Category* category = catalogue.category(categoryId);
            // A category that is missing or has no models is passed over without using up a
            // position, so the chain has no gap.
            if (!category || category->models.empty() || position >= p.counts.slotCount)
                continue;
            // The models are taken in turn: with five in a category, preset 7 gets the one at
            // index 2.
            const Model& model =
                category->models[static_cast<std::size_t>(i) % category->models.size()];
            const int slot = position;
            p.slotSequence[static_cast<std::size_t>(position)] = slot;
            p.slotModule[static_cast<std::size_t>(slot)] = categoryId;
            p.slotAlgorithm[static_cast<std::size_t>(slot)] = model.fxid;
            // Switches some effects off in a pattern that shifts with the preset: in preset 0 the
            // categories 4 and 8 are off, because their sums divide by 4.
            p.slotState[static_cast<std::size_t>(slot)] = (i + categoryId) % 4 == 0 ? 0 : 1;
            applyModelDefaults(p, slot, &model);
            ++position;
        }
        s.presets.push_back(std::move(stored));
    }
    s.current = 0;
    // The working copy has to match the current preset from the start, as it does after select().
    s.edit = s.presets.front().data;
    s.global = factoryGlobal();
    s.eq = factoryEq();
    char name[17];
    for (int i = 0; i < kUserIrCount; ++i) {
        std::snprintf(name, sizeof name, "User IR %02d", i + 1);
        s.userIrs[static_cast<std::size_t>(i)].name = name;
    }
    for (int i = 0; i < kUserCloneCount; ++i) {
        std::snprintf(name, sizeof name, "User Clone %02d", i + 1);
        s.userClones[static_cast<std::size_t>(i)].name = name;
    }
    return s;
}

bool parsePreset(const Bytes& bytes, PresetData& out)
{
    PresetData p;
    p.counts = {};
    std::size_t pos = 0;
    bool sawCounts = false;
    while (pos < bytes.size()) {
        if (bytes.size() - pos < 12)
            return false;
        Reader header(bytes, pos, bytes.size());
        header.integer(4, false);
        const std::int64_t length = header.integer(4, true);
        const std::int64_t tag = header.integer(4, true);
        if (length < 4 || static_cast<std::uint64_t>(length - 4) > bytes.size() - pos - 12)
            return false;
        const std::size_t begin = pos + 12;
        const std::size_t end = begin + static_cast<std::size_t>(length - 4);
        const int kind = static_cast<int>((tag >> 16) & 0xFF);
        Reader payload(bytes, begin, end);
        if (!readBlock(kind, payload, p))
            return false;
        sawCounts = sawCounts || kind == b::kCountsBlock;
        pos = end;
    }
    const auto& c = p.counts;
    if (!sawCounts || !pedalsOwnCounts(c))
        return false;
    // Lists of blocks that were absent get their pedal lengths.
    PresetData filled;
    fillCommon(filled, c.slotParamCount);
    auto keep = [](auto& list, const auto& fallback) {
        if (list.size() != fallback.size())
            list = fallback;
    };
    keep(p.quickKnobObject, filled.quickKnobObject);
    keep(p.quickKnobParam, filled.quickKnobParam);
    keep(p.fsClick, filled.fsClick);
    keep(p.fsHold, filled.fsHold);
    keep(p.fsABClick, filled.fsABClick);
    keep(p.slotSequence, filled.slotSequence);
    keep(p.slotModule, filled.slotModule);
    keep(p.slotAlgorithm, filled.slotAlgorithm);
    keep(p.slotState, filled.slotState);
    keep(p.paramValues, filled.paramValues);
    keep(p.expObject, filled.expObject);
    keep(p.expEffectNum, filled.expEffectNum);
    keep(p.expMin, filled.expMin);
    keep(p.expMax, filled.expMax);
    keep(p.ctrlLED, filled.ctrlLED);
    keep(p.ctrlTargetSlot, filled.ctrlTargetSlot);
    out = std::move(p);
    return true;
}

std::string PedalState::toJson() const
{
    json presetList = json::array();
    for (const StoredPreset& p : presets)
        presetList.push_back({{"id", p.id}, {"data", hex(b::buildPreset(p.data))}});
    json irs = json::array();
    for (const UserSlot& slot : userIrs)
        irs.push_back(slotJson(slot));
    json clones = json::array();
    for (const UserSlot& slot : userClones)
        clones.push_back(slotJson(slot));
    const json root = {
        {"format", 1},
        {"current", current},
        {"modified", modified},
        {"edit", hex(b::buildPreset(edit))},
        {"presets", presetList},
        {"global", hex(Bytes(global.begin(), global.end()))},
        {"drum", {drum.state, drum.genre, drum.style, drum.bpm, drum.sync, drum.volume}},
        {"eq", eq},
        {"eqSwitch", eqSwitch},
        {"userIrs", irs},
        {"userClones", clones}};
    return root.dump();
}

std::optional<PedalState> PedalState::fromJson(const std::string& text, int slotParamCount)
{
    // With exceptions turned off, text that is not JSON gives a discarded value, which is not an
    // object and so ends in nullopt.
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object() || root.value("format", 0) != 1)
        return std::nullopt;
    // at() and get() throw when a key is missing or has the wrong type; the catch turns that into
    // nullopt, so a key added to this list makes files without it unreadable.
    try {
        PedalState s;
        s.current = root.at("current").get<int>();
        // Any number but 0 becomes 1, because markEdited and clearModified compare the flag with
        // exactly 1 and 0.
        s.modified = root.at("modified").get<int>() ? 1 : 0;
        if (s.current < 0 || s.current >= kPresetCount)
            return std::nullopt;
        auto edit = unhex(root.at("edit"));
        if (!edit || !parsePreset(*edit, s.edit))
            return std::nullopt;
        const json& list = root.at("presets");
        // Presets are found by their place in the list, so it must hold exactly one entry for
        // each.
        if (!list.is_array() || list.size() != kPresetCount)
            return std::nullopt;
        for (const json& entry : list) {
            StoredPreset p;
            p.id = entry.at("id").get<std::int32_t>();
            auto bytes = unhex(entry.at("data"));
            if (!bytes || !parsePreset(*bytes, p.data))
                return std::nullopt;
            s.presets.push_back(std::move(p));
        }
        auto global = unhex(root.at("global"));
        if (!global || global->size() != kGlobalBlockSize)
            return std::nullopt;
        std::copy(global->begin(), global->end(), s.global.begin());
        const auto drum = root.at("drum").get<std::vector<int>>();
        if (drum.size() != 6)
            return std::nullopt;
        s.drum = {drum[0], drum[1], drum[2], drum[3], drum[4], drum[5]};
        const auto eq = root.at("eq").get<std::vector<float>>();
        if (eq.size() != kEqValueCount)
            return std::nullopt;
        std::copy(eq.begin(), eq.end(), s.eq.begin());
        s.eqSwitch = root.at("eqSwitch").get<int>();
        const json& irs = root.at("userIrs");
        const json& clones = root.at("userClones");
        if (!irs.is_array() || irs.size() != kUserIrCount || !clones.is_array() ||
            clones.size() != kUserCloneCount)
            return std::nullopt;
        for (std::size_t i = 0; i < irs.size(); ++i) {
            if (!readSlot(irs[i], s.userIrs[i]))
                return std::nullopt;
        }
        for (std::size_t i = 0; i < clones.size(); ++i) {
            if (!readSlot(clones[i], s.userClones[i]))
                return std::nullopt;
        }
        // The file may have been saved with another parameter count, and each preset carries its
        // own. Converting here makes all of them and the working copy agree with the running
        // pedal.
        s.setSlotParamCount(slotParamCount);
        return s;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

} // namespace vxlink::sim
