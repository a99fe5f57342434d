// The simulated pedal: its state and the pedal side of every message.
#include "sim/Catalogue.h"
#include "sim/Pedal.h"
#include "sim/PedalState.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vxlink::sim {

namespace {

namespace b = velantro::builder;

enum : std::uint32_t {
    kPresetListSave = 0x05000001,
    kPresetListMove = 0x05000003,
    kPresetListDelete = 0x05000005,
    kPresetListCopy = 0x05000006,
    kFactoryResetProgress = 0x05000007,
    kEnterUpdate = 0x0500000E,
    kPresetData = 0x10000000,
    kPresetSingle = 0x10000001,
    kPresetTransfer = 0x10000002, // request: export; set: import
    kGlobalBlock = 0x11000000,
    kGlobalSingle = 0x11000001,
    kUpdateProbe = 0x12000000,
    kDrumBlock = 0x13000000,
    kIrNames = 0x14000000,
    kIrWrite = 0x14000001,
    kIrRename = 0x14000002,
    kIrWritten = 0x14000003,
    kEqBlock = 0x16000000,
    kEqSwitch = 0x16000001,
    kEqValue = 0x16000002,
    kOperationResult = 0x17000000,
    kCloneNames = 0x18000000,
    kCloneWrite = 0x18000001,
    kCloneRename = 0x18000002,
    kCloneWritten = 0x18000003,
};

enum : std::int32_t {
    kRename = 0x01010001,
    kStyle = 0x01010004,
    kQuickKnobTarget = 0x01020001,
    kQuickKnobParam = 0x01020002,
    kFsClick = 0x01030001,
    kFsHold = 0x01030002,
    kFsABClick = 0x01030003,
    kFsReset = 0x01030004,
    kChainPushed = 0x01040000,
    kChainEdit = 0x01040001,
    kModelChange = 0x01040002,
    kPaste = 0x01040003,
    kKnobValue = 0x01050001,
    kSlotSwitch = 0x01050002,
    kVolume = 0x01050003,
    kTempo = 0x01050004,
    kThreeKnobs = 0x01050008,
    kExpTarget = 0x01070002,
    kExpMin = 0x01070003,
    kExpMax = 0x01070004,
    kCtrlTarget = 0x01080001,
    kPresetList = 0x010A0000,
    kCurrentIndex = 0x010A0001,
};

constexpr std::int32_t kOverloadSub = 0x700;
constexpr std::int32_t kModifiedSub = 0x800;
constexpr int kTypeRequest = 17;
constexpr int kIrDataSize = 4096;
constexpr int kCloneDataSize = 8840;
constexpr int kTransferHeader = 32; // slot, unused, checksum, 20-byte name

// Bounds-checked reading of a message payload.
struct In {
    const Bytes& bytes;
    bool has(std::size_t offset, std::size_t n) const
    {
        return offset <= bytes.size() && bytes.size() - offset >= n;
    }
    std::int32_t i32(std::size_t offset) const
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(bytes[offset + static_cast<std::size_t>(i)]) << (8 * i);
        return static_cast<std::int32_t>(v);
    }
    int i8(std::size_t offset) const { return static_cast<std::int8_t>(bytes[offset]); }
    float f32(std::size_t offset) const
    {
        return std::bit_cast<float>(static_cast<std::uint32_t>(i32(offset)));
    }
    std::string text(std::size_t offset, std::size_t width) const
    {
        std::string out;
        for (std::size_t i = offset; i < offset + width && i < bytes.size() && bytes[i] != 0; ++i)
            out.push_back(static_cast<char>(bytes[i]));
        return out;
    }
};

Bytes ints(std::initializer_list<std::int64_t> values)
{
    Bytes out;
    for (std::int64_t v : values)
        b::appendInt(out, v, 4);
    return out;
}

template <class T> bool inRange(int index, const std::vector<T>& list)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// The global settings that travel as single values: where each sits in the
// 51-byte block and how wide it is. Drum values live in their own record.
struct GlobalField {
    std::int32_t sub;
    int offset;
    int width;
    bool isSigned;
};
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

const GlobalField* globalField(std::int32_t sub)
{
    for (const GlobalField& f : kGlobalFields) {
        if (f.sub == sub)
            return &f;
    }
    return nullptr;
}

class SimPedal : public Pedal {
public:
    SimPedal() { resetToFactory(); }

    void onMessage(std::uint32_t address, std::int32_t type, const Bytes& payload,
                   PedalOutput& out) override
    {
        if (m_updateMode) {
            // A pedal waiting for firmware answers only the probe.
            if (address == kUpdateProbe)
                out.reply(kUpdateProbe, ints({1}));
            return;
        }
        if (address == kUpdateProbe)
            return;
        if (type == kTypeRequest)
            request(address, In{payload}, out);
        else
            set(address, In{payload}, out);
    }

    std::int32_t onStartUpdate(const std::string& path, PedalOutput& out) override
    {
        if (!m_updateMode)
            return -1;
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return -1;
        constexpr int kSteps = 10;
        for (int step = 0; step <= kSteps; ++step)
            out.progress(1, step * 10, kSteps * 10);
        m_updateMode = false;
        out.restart();
        return 0;
    }

    void selectPresetOnPedal(int index, PedalOutput& out) override
    {
        if (index < 0 || index >= kPresetCount)
            return;
        select(index, out);
        out.reply(kPresetSingle, ints({kCurrentIndex, index}));
    }

    void turnKnobOnPedal(int slotId, int paramId, float value, PedalOutput& out) override
    {
        storeKnob(slotId, paramId, value);
        Bytes bytes = ints({kKnobValue, slotId, paramId});
        b::appendFloat(bytes, value);
        out.reply(kPresetSingle, bytes);
        markEdited(out);
    }

    void turnKnobsOnPedal(const int slotIds[3], const int paramIds[3], const float values[3],
                          PedalOutput& out) override
    {
        Bytes bytes = ints({kThreeKnobs});
        for (int i = 0; i < 3; ++i)
            b::appendInt(bytes, slotIds[i], 1);
        for (int i = 0; i < 3; ++i)
            b::appendInt(bytes, paramIds[i], 1);
        for (int i = 0; i < 3; ++i) {
            b::appendFloat(bytes, values[i]);
            storeKnob(slotIds[i], paramIds[i], values[i]);
        }
        out.reply(kPresetSingle, bytes);
        markEdited(out);
    }

    void reportOverload(int state, PedalOutput& out) override
    {
        m_overload = state;
        out.reply(kGlobalSingle, ints({kOverloadSub, state}));
    }

    void factoryReset(PedalOutput& out) override
    {
        for (int progress : {0, 25, 50, 75})
            out.reply(kFactoryResetProgress, ints({progress}));
        m_state = PedalState::factory(Catalogue::embedded(), m_slotParamCount);
        m_overload = 0;
        commit();
        out.reply(kFactoryResetProgress, ints({100}));
    }

    void resetToFactory() override
    {
        m_slotParamCount = kPedalCounts.slotParamCount;
        if (const char* count = std::getenv("VELANTRO_SIM_SLOT_PARAMS"); count && *count) {
            char* end = nullptr;
            const long value = std::strtol(count, &end, 10);
            if (*end == '\0' && validSlotParamCount(static_cast<int>(value)))
                m_slotParamCount = static_cast<int>(value);
        }
        m_state = PedalState::factory(Catalogue::embedded(), m_slotParamCount);
        m_overload = 0;
        m_dirty = false;
        m_updateMode = envFlag("VELANTRO_SIM_UPDATE_MODE");
        m_statePath.clear();
        if (const char* path = std::getenv("VELANTRO_SIM_STATE"); path && *path)
            setStateFile(path);
    }

    void setUpdateMode(bool on) override { m_updateMode = on; }

    bool setSlotParamCount(int count) override
    {
        if (!validSlotParamCount(count))
            return false;
        m_slotParamCount = count;
        m_state.setSlotParamCount(count);
        changed();
        return true;
    }

    void setStateFile(const std::string& path) override
    {
        m_statePath = path;
        if (path.empty())
            return;
        std::ifstream file(path, std::ios::binary);
        if (file) {
            std::stringstream text;
            text << file.rdbuf();
            if (auto loaded = PedalState::fromJson(text.str(), m_slotParamCount)) {
                m_state = std::move(*loaded);
                m_dirty = false;
                return;
            }
        }
        m_dirty = true;
    }

    void flush() override
    {
        if (m_statePath.empty() || !m_dirty)
            return;
        // Written whole: a new file beside the old one, then renamed over it.
        const std::string temporary = m_statePath + ".tmp" + std::to_string(::getpid());
        {
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            file << m_state.toJson();
            file.flush();
            if (!file) {
                std::remove(temporary.c_str());
                return;
            }
        }
        if (std::rename(temporary.c_str(), m_statePath.c_str()) == 0)
            m_dirty = false;
        else
            std::remove(temporary.c_str());
    }

private:
    static bool envFlag(const char* name)
    {
        const char* value = std::getenv(name);
        return value && *value && std::string(value) != "0";
    }

    const Catalogue& catalogue() const { return Catalogue::embedded(); }
    PresetData& edit() { return m_state.edit; }

    // Settings and edits are written to the state file when a connection
    // closes or the library unloads; preset list and slot changes at once.
    void changed() { m_dirty = true; }
    void commit()
    {
        m_dirty = true;
        flush();
    }

    // ---- requests ---------------------------------------------------------

    void request(std::uint32_t address, const In& in, PedalOutput& out)
    {
        switch (address) {
        case kPresetSingle:
            if (in.has(0, 4) && in.i32(0) == kPresetList)
                out.reply(kPresetSingle, presetListBlock());
            else if (in.has(0, 4) && in.i32(0) == kCurrentIndex)
                out.reply(kPresetSingle, ints({kCurrentIndex, m_state.current}));
            else
                out.reply(address, in.bytes);
            return;
        case kPresetData: {
            const int index = in.has(0, 4) ? in.i32(0) : m_state.current;
            Bytes bytes = ints({index});
            if (index >= 0 && index < kPresetCount) {
                const Bytes preset =
                    b::buildPreset(index == m_state.current ? edit() : stored(index));
                bytes.insert(bytes.end(), preset.begin(), preset.end());
            }
            out.reply(kPresetData, bytes);
            return;
        }
        case kPresetTransfer: {
            const int index = in.has(0, 4) ? in.i32(0) : -1;
            Bytes bytes = ints({index});
            if (index >= 0 && index < kPresetCount) {
                const Bytes preset = b::buildPreset(stored(index));
                bytes.insert(bytes.end(), preset.begin(), preset.end());
            }
            out.reply(kPresetTransfer, bytes);
            return;
        }
        case kGlobalBlock:
            out.reply(kGlobalBlock, Bytes(m_state.global.begin(), m_state.global.end()));
            return;
        case kGlobalSingle:
            if (in.has(0, 4))
                out.reply(kGlobalSingle, ints({in.i32(0), globalValue(in.i32(0))}));
            else
                out.reply(address, in.bytes);
            return;
        case kDrumBlock:
            out.reply(kDrumBlock, drumBlock());
            return;
        case kIrNames:
            out.reply(kIrNames, namesBlock(m_state.userIrs.data(), kUserIrCount));
            return;
        case kCloneNames:
            out.reply(kCloneNames, namesBlock(m_state.userClones.data(), kUserCloneCount));
            return;
        case kEqBlock: {
            Bytes bytes;
            for (float v : m_state.eq)
                b::appendFloat(bytes, v);
            out.reply(kEqBlock, bytes);
            return;
        }
        case kEqSwitch:
            out.reply(kEqSwitch, ints({kEqSwitch, m_state.eqSwitch}));
            return;
        case kEqValue:
            if (in.has(0, 4) && in.i32(0) >= 0 && in.i32(0) < kEqValueCount) {
                Bytes bytes = ints({in.i32(0)});
                b::appendFloat(bytes, m_state.eq[static_cast<std::size_t>(in.i32(0))]);
                out.reply(kEqValue, bytes);
            } else {
                out.reply(address, in.bytes);
            }
            return;
        default:
            out.reply(address, in.bytes);
        }
    }

    Bytes presetListBlock() const
    {
        Bytes bytes = ints({kPresetList});
        for (const StoredPreset& p : m_state.presets)
            b::appendInt(bytes, p.id, 4);
        for (int i = 0; i < kPresetCount; ++i)
            b::appendText(bytes, listed(i).name, 17);
        for (int i = 0; i < kPresetCount; ++i)
            b::appendText(bytes, listed(i).style, 10);
        return bytes;
    }

    // The list shows the current preset's working name and style.
    const PresetData& listed(int index) const
    {
        return index == m_state.current ? m_state.edit
                                        : m_state.presets[static_cast<std::size_t>(index)].data;
    }
    PresetData& stored(int index) { return m_state.presets[static_cast<std::size_t>(index)].data; }

    Bytes drumBlock() const
    {
        const DrumState& d = m_state.drum;
        Bytes bytes;
        for (int v : {d.state, d.genre, d.style, d.bpm})
            b::appendInt(bytes, v, 2);
        b::appendInt(bytes, d.sync, 1);
        b::appendInt(bytes, d.volume, 1);
        return bytes;
    }

    // Two arrays (slot holds data, its size), then the 17-byte names.
    static Bytes namesBlock(const UserSlot* slots, int count)
    {
        Bytes bytes;
        for (int i = 0; i < count; ++i)
            b::appendInt(bytes, slots[i].data.empty() ? 0 : 1, 4);
        for (int i = 0; i < count; ++i)
            b::appendInt(bytes, static_cast<std::int64_t>(slots[i].data.size()), 4);
        for (int i = 0; i < count; ++i)
            b::appendText(bytes, slots[i].name, 17);
        return bytes;
    }

    std::int32_t globalValue(std::int32_t sub) const
    {
        const DrumState& d = m_state.drum;
        switch (sub) {
        case kModifiedSub:
            return m_state.modified;
        case kOverloadSub:
            return m_overload;
        case 0x8100:
            return d.state;
        case 0x8200:
            return (d.style & 0xFFFF) | (d.genre << 16);
        case 0x8300:
            return d.style;
        case 0x8400:
            return d.bpm;
        case 0x8500:
            return d.sync;
        case 0x8600:
            return d.volume;
        default:
            break;
        }
        const GlobalField* f = globalField(sub);
        if (!f)
            return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < f->width; ++i)
            v |= static_cast<std::uint32_t>(m_state.global[static_cast<std::size_t>(f->offset + i)])
                 << (8 * i);
        if (f->isSigned && (v >> (8 * f->width - 1)) & 1)
            v |= ~0u << (8 * f->width);
        return static_cast<std::int32_t>(v);
    }

    // ---- set messages -----------------------------------------------------

    void set(std::uint32_t address, const In& in, PedalOutput& out)
    {
        switch (address) {
        case kPresetSingle:
            presetSingle(in, out);
            return;
        case kPresetTransfer:
            importPreset(in, out);
            return;
        case kGlobalSingle:
            globalSingle(in, out);
            return;
        case kEqSwitch:
            if (in.has(4, 4)) {
                m_state.eqSwitch = in.i32(4);
                changed();
            }
            out.reply(address, in.bytes);
            return;
        case kEqValue:
            if (in.has(0, 8) && in.i32(0) >= 0 && in.i32(0) < kEqValueCount) {
                m_state.eq[static_cast<std::size_t>(in.i32(0))] = in.f32(4);
                changed();
            }
            out.reply(address, in.bytes);
            return;
        case kIrWrite:
            userWrite(in, m_state.userIrs.data(), kUserIrCount, kIrDataSize, false, kIrWritten,
                      out);
            return;
        case kCloneWrite:
            userWrite(in, m_state.userClones.data(), kUserCloneCount, kCloneDataSize, true,
                      kCloneWritten, out);
            return;
        case kIrRename:
            userRename(in, m_state.userIrs.data(), kUserIrCount);
            out.reply(address, in.bytes);
            return;
        case kCloneRename:
            userRename(in, m_state.userClones.data(), kUserCloneCount);
            out.reply(address, in.bytes);
            return;
        case kPresetListSave:
            savePreset(in, out);
            return;
        case kPresetListMove:
            movePreset(in);
            out.reply(address, in.bytes);
            return;
        case kPresetListCopy:
            copyPreset(in, out);
            return;
        case kPresetListDelete:
            deletePreset(in, out);
            return;
        case kEnterUpdate:
            // The pedal restarts into update mode; nothing is echoed.
            flush();
            m_updateMode = true;
            out.restart();
            return;
        default:
            out.reply(address, in.bytes);
        }
    }

    void globalSingle(const In& in, PedalOutput& out)
    {
        if (!in.has(0, 8)) {
            out.reply(kGlobalSingle, in.bytes);
            return;
        }
        const std::int32_t sub = in.i32(0);
        const std::int32_t value = in.i32(4);
        DrumState& d = m_state.drum;
        switch (sub) {
        case 0x8100:
            d.state = value;
            break;
        case 0x8200:
            d.style = static_cast<std::int16_t>(value & 0xFFFF);
            d.genre = static_cast<std::int16_t>((value >> 16) & 0xFFFF);
            break;
        case 0x8300:
            d.style = value;
            break;
        case 0x8400:
            d.bpm = value;
            if (d.sync == 1)
                edit().bpm = value;
            break;
        case 0x8500:
            d.sync = value;
            break;
        case 0x8600:
            d.volume = value;
            break;
        default:
            if (const GlobalField* f = globalField(sub)) {
                for (int i = 0; i < f->width; ++i)
                    m_state.global[static_cast<std::size_t>(f->offset + i)] =
                        static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> (8 * i)) &
                                                  0xFF);
            }
        }
        changed();
        out.reply(kGlobalSingle, in.bytes);
    }

    void presetSingle(const In& in, PedalOutput& out)
    {
        if (!in.has(0, 4)) {
            out.reply(kPresetSingle, in.bytes);
            return;
        }
        const std::int32_t sub = in.i32(0);
        PresetData& p = edit();
        bool edited = false;
        auto setAt = [&](std::vector<int>& list, int index, int value) {
            if (inRange(index, list)) {
                list[static_cast<std::size_t>(index)] = value;
                edited = true;
            }
        };
        switch (sub) {
        case kRename:
        case kStyle:
            if (in.has(4, 4) && in.i32(4) >= 0 && in.i32(4) < kPresetCount) {
                const int index = in.i32(4);
                const std::string text = in.text(8, sub == kRename ? 16 : 9);
                for (PresetData* target :
                     {&stored(index), index == m_state.current ? &p : nullptr}) {
                    if (target)
                        (sub == kRename ? target->name : target->style) = text;
                }
                commit();
            }
            break;
        case kQuickKnobTarget:
        case kQuickKnobParam:
            if (in.has(4, 8))
                setAt(sub == kQuickKnobTarget ? p.quickKnobObject : p.quickKnobParam, in.i32(4),
                      in.i32(8));
            break;
        case kFsClick:
        case kFsHold:
        case kFsABClick:
            if (in.has(4, 8))
                setAt(sub == kFsClick  ? p.fsClick
                      : sub == kFsHold ? p.fsHold
                                       : p.fsABClick,
                      in.i32(4), in.i32(8));
            break;
        case kFsReset: {
            const PresetData fresh = emptyPreset(m_slotParamCount);
            p.fsClick = fresh.fsClick;
            p.fsHold = fresh.fsHold;
            p.fsABClick = fresh.fsABClick;
            Bytes bytes = ints({kFsReset});
            const Bytes block = b::footswitchPayload(p);
            bytes.insert(bytes.end(), block.begin(), block.end());
            out.reply(kPresetSingle, bytes);
            markEdited(out);
            return;
        }
        case kChainEdit:
        case kPaste:
            if (in.has(4, 7)) {
                chainEdit(sub, in, out);
                return;
            }
            break;
        case kModelChange:
            if (in.has(4, 6)) {
                const int slot = in.i8(4);
                if (slot >= 0 && slot < p.counts.slotCount) {
                    setModel(slot, in.i8(5), in.i32(6));
                    pushChain(-1, out);
                    out.reply(kPresetSingle, in.bytes);
                    markEdited(out);
                    return;
                }
            }
            break;
        case kKnobValue:
            if (in.has(4, 12))
                edited = storeKnob(in.i32(4), in.i32(8), in.f32(12));
            break;
        case kSlotSwitch:
            if (in.has(4, 8))
                setAt(p.slotState, in.i32(4) < p.counts.slotCount ? in.i32(4) : -1, in.i32(8));
            break;
        case kVolume:
        case kTempo:
            if (in.has(4, 4)) {
                (sub == kVolume ? p.volume : p.bpm) = in.i32(4);
                edited = true;
            }
            break;
        case kExpTarget:
            if (in.has(4, 20)) {
                const int e = in.i32(8) + 3 * in.i32(4);
                if (e >= 0 && e < 9) {
                    const auto at = static_cast<std::size_t>(e);
                    p.expObject[at] = in.i32(12);
                    p.expEffectNum[at] = in.i32(16);
                    p.expMin[at] = in.f32(20);
                    p.expMax[at] = in.f32(24);
                    edited = true;
                }
            }
            break;
        case kExpMin:
        case kExpMax:
            if (in.has(4, 12)) {
                const int e = in.i32(8) + 3 * in.i32(4);
                if (e >= 0 && e < 9) {
                    (sub == kExpMin ? p.expMin : p.expMax)[static_cast<std::size_t>(e)] =
                        in.f32(12);
                    edited = true;
                }
            }
            break;
        case kCtrlTarget:
            if (in.has(4, 12) && in.i32(8) >= 0 && in.i32(8) < p.counts.slotCount)
                setAt(p.ctrlTargetSlot, in.i32(4) * p.counts.slotCount + in.i32(8), in.i32(12));
            break;
        case kCurrentIndex:
            if (in.has(4, 4) && in.i32(4) >= 0 && in.i32(4) < kPresetCount) {
                out.reply(kPresetSingle, in.bytes);
                select(in.i32(4), out);
                return;
            }
            break;
        default:
            break;
        }
        out.reply(kPresetSingle, in.bytes);
        if (edited)
            markEdited(out);
    }

    // Stores a knob value of the working copy; a tempo-sync switch also sets
    // its partner, to tempo divisions when on and to its default when off.
    bool storeKnob(int slotId, int paramId, float value)
    {
        PresetData& p = edit();
        const int perSlot = p.counts.slotParamCount;
        if (slotId < 0 || slotId >= p.counts.slotCount || paramId < 0 || paramId >= perSlot)
            return false;
        const auto base = static_cast<std::size_t>(slotId * perSlot);
        p.paramValues[base + static_cast<std::size_t>(paramId)] = value;
        const auto s = static_cast<std::size_t>(slotId);
        const Model* model = catalogue().model(p.slotModule[s], p.slotAlgorithm[s]);
        const Knob* knob = model ? model->knobWithId(paramId) : nullptr;
        if (knob && knob->widgetType == 1 && knob->syncPartner >= 0 &&
            static_cast<std::size_t>(knob->syncPartner) < model->knobs.size()) {
            const Knob& partner = model->knobs[static_cast<std::size_t>(knob->syncPartner)];
            if (partner.id >= 0 && partner.id < perSlot)
                p.paramValues[base + static_cast<std::size_t>(partner.id)] =
                    value == 1.0f ? kTempoSyncValue : static_cast<float>(partner.defaultValue);
        }
        return true;
    }

    int chainLength() const
    {
        const auto& seq = m_state.edit.slotSequence;
        return static_cast<int>(std::find(seq.begin(), seq.end(), -1) - seq.begin());
    }

    int freeSlot() const
    {
        const PresetData& p = m_state.edit;
        for (int slot = 0; slot < p.counts.slotCount; ++slot) {
            if (std::find(p.slotSequence.begin(), p.slotSequence.end(), slot) ==
                p.slotSequence.end())
                return slot;
        }
        return -1;
    }

    void setModel(int slot, int moduleId, std::int32_t fxid)
    {
        PresetData& p = edit();
        const auto s = static_cast<std::size_t>(slot);
        p.slotModule[s] = moduleId;
        p.slotAlgorithm[s] = fxid;
        applyModelDefaults(p, slot, catalogue().model(moduleId, fxid));
    }

    void clearSlot(int slot)
    {
        PresetData& p = edit();
        const auto s = static_cast<std::size_t>(slot);
        p.slotModule[s] = -1;
        p.slotAlgorithm[s] = 0;
        p.slotState[s] = 0;
        applyModelDefaults(p, slot, nullptr);
    }

    // Chain edits: add (old -1), remove (new -1), replace (old == new), move;
    // the sequence stays packed, empty positions (-1) only at its end. A
    // paste carries the values of the model's knobs in knob order.
    void chainEdit(std::int32_t sub, const In& in, PedalOutput& out)
    {
        PresetData& p = edit();
        auto& seq = p.slotSequence;
        const int oldPos = in.i8(4);
        const int newPos = in.i8(5);
        const int moduleId = in.i8(6);
        const std::int32_t fxid = in.i32(7);
        const int length = chainLength();
        int added = -1;
        int slot = -1;
        int position = -1;
        if (oldPos == -1 && newPos >= 0) {
            slot = freeSlot();
            if (length < p.counts.slotCount && slot >= 0) {
                position = std::min(newPos, length);
                seq.insert(seq.begin() + position, slot);
                seq.pop_back();
                setModel(slot, moduleId, fxid);
                p.slotState[static_cast<std::size_t>(slot)] = 1;
                added = slot;
            }
        } else if (oldPos >= 0 && oldPos < length && newPos == -1) {
            clearSlot(seq[static_cast<std::size_t>(oldPos)]);
            seq.erase(seq.begin() + oldPos);
            seq.push_back(-1);
        } else if (oldPos >= 0 && oldPos < length && newPos == oldPos) {
            position = oldPos;
            slot = seq[static_cast<std::size_t>(oldPos)];
            setModel(slot, moduleId, fxid);
            p.slotState[static_cast<std::size_t>(slot)] = 1;
            added = slot;
        } else if (oldPos >= 0 && oldPos < length && newPos >= 0 && sub == kChainEdit) {
            const int moved = seq[static_cast<std::size_t>(oldPos)];
            seq.erase(seq.begin() + oldPos);
            seq.insert(seq.begin() + std::min(newPos, length - 1), moved);
        } else {
            // Nothing to do: the chain as it is.
            pushChain(-1, out);
            out.reply(kPresetSingle, in.bytes);
            return;
        }
        if (sub == kChainEdit) {
            pushChain(added, out);
            out.reply(kPresetSingle, in.bytes);
            markEdited(out);
            return;
        }
        if (position < 0) {
            pushChain(-1, out);
            return;
        }
        // Paste: the values by knob position stored by knob id.
        const Model* model = catalogue().model(moduleId, fxid);
        const int perSlot = p.counts.slotParamCount;
        std::vector<float> byPosition(static_cast<std::size_t>(perSlot), 0.0f);
        for (int k = 0; k < perSlot && in.has(11 + 4 * static_cast<std::size_t>(k), 4); ++k)
            byPosition[static_cast<std::size_t>(k)] = in.f32(11 + 4 * static_cast<std::size_t>(k));
        if (model) {
            for (const Knob& knob : model->knobs) {
                if (knob.id >= 0 && knob.id < perSlot && knob.position < perSlot)
                    p.paramValues[static_cast<std::size_t>(slot * perSlot + knob.id)] =
                        byPosition[static_cast<std::size_t>(knob.position)];
            }
        }
        pushChain(-1, out);
        Bytes echo = ints({kPaste});
        b::appendInt(echo, oldPos, 1);
        b::appendInt(echo, position, 1);
        b::appendInt(echo, moduleId, 1);
        b::appendInt(echo, fxid, 4);
        for (float v : byPosition)
            b::appendFloat(echo, v);
        out.reply(kPresetSingle, echo);
        markEdited(out);
    }

    void pushChain(int addedSlotId, PedalOutput& out)
    {
        Bytes bytes = ints({kChainPushed});
        const Bytes chain = b::pushedChainPayload(edit(), addedSlotId);
        bytes.insert(bytes.end(), chain.begin(), chain.end());
        out.reply(kPresetSingle, bytes);
    }

    // ---- the preset list --------------------------------------------------

    void select(int index, PedalOutput& out)
    {
        m_state.current = index;
        m_state.edit = stored(index);
        clearModified(out);
        changed();
    }

    void markEdited(PedalOutput& out)
    {
        if (m_state.modified == 1)
            return;
        m_state.modified = 1;
        out.reply(kGlobalSingle, ints({kModifiedSub, 1}));
    }

    void clearModified(PedalOutput& out)
    {
        if (m_state.modified == 0)
            return;
        m_state.modified = 0;
        out.reply(kGlobalSingle, ints({kModifiedSub, 0}));
    }

    void savePreset(const In& in, PedalOutput& out)
    {
        out.reply(kPresetListSave, in.bytes);
        if (!in.has(0, 4) || in.i32(0) < 0 || in.i32(0) >= kPresetCount)
            return;
        const int pos = in.i32(0);
        if (in.has(4, 1))
            edit().name = in.text(4, 16);
        stored(pos) = edit();
        if (pos != m_state.current)
            m_state.edit.name = stored(m_state.current).name;
        clearModified(out);
        commit();
    }

    void movePreset(const In& in)
    {
        if (!in.has(0, 8))
            return;
        const int from = in.i32(0);
        const int to = in.i32(4);
        if (from < 0 || from >= kPresetCount || to < 0 || to >= kPresetCount || from == to)
            return;
        auto& list = m_state.presets;
        const std::int32_t currentId = list[static_cast<std::size_t>(m_state.current)].id;
        StoredPreset moved = std::move(list[static_cast<std::size_t>(from)]);
        list.erase(list.begin() + from);
        list.insert(list.begin() + to, std::move(moved));
        for (int i = 0; i < kPresetCount; ++i) {
            if (list[static_cast<std::size_t>(i)].id == currentId)
                m_state.current = i;
        }
        commit();
    }

    // Source first, then target; the target keeps its own id.
    void copyPreset(const In& in, PedalOutput& out)
    {
        out.reply(kPresetListCopy, in.bytes);
        if (!in.has(0, 8))
            return;
        const int source = in.i32(0);
        const int target = in.i32(4);
        if (source < 0 || source >= kPresetCount || target < 0 || target >= kPresetCount ||
            source == target)
            return;
        stored(target) = stored(source);
        if (target == m_state.current) {
            m_state.edit = stored(target);
            clearModified(out);
        }
        commit();
    }

    // Acknowledged with 0x17000000: the command, the preset index, and 0 when
    // done (1 when refused).
    void deletePreset(const In& in, PedalOutput& out)
    {
        out.reply(kPresetListDelete, in.bytes);
        const int index = in.has(0, 4) ? in.i32(0) : -1;
        const bool valid = index >= 0 && index < kPresetCount;
        if (valid) {
            stored(index) = emptyPreset(m_slotParamCount);
            if (index == m_state.current) {
                m_state.edit = stored(index);
                clearModified(out);
            }
            commit();
        }
        out.reply(kOperationResult, ints({kPresetListDelete, index, valid ? 0 : 1}));
    }

    // An import is answered only by its acknowledgement: an echo on the same
    // address would read as exported preset data.
    void importPreset(const In& in, PedalOutput& out)
    {
        const int index = in.has(0, 4) ? in.i32(0) : -1;
        PresetData parsed;
        const bool valid =
            index >= 0 && index < kPresetCount &&
            parsePreset(
                Bytes(in.bytes.begin() + std::min<std::size_t>(4, in.bytes.size()), in.bytes.end()),
                parsed) &&
            parsed.counts.slotParamCount == m_slotParamCount;
        if (valid) {
            stored(index) = parsed;
            if (index == m_state.current) {
                m_state.edit = parsed;
                clearModified(out);
            }
            commit();
        }
        out.reply(kOperationResult, ints({kPresetTransfer, index, valid ? 0 : 1}));
    }

    // ---- user IR and clone slots ------------------------------------------

    // Slot, unused, checksum, a 20-byte name, then the data. A clone's
    // checksum is the sum of its data bytes and is checked; an IR's covers
    // samples that are not sent, so it cannot be. Refused writes are not
    // acknowledged (the sender resends, then gives up).
    void userWrite(const In& in, UserSlot* slots, int count, int dataSize, bool checkSum,
                   std::uint32_t ack, PedalOutput& out)
    {
        if (!in.has(0, kTransferHeader + static_cast<std::size_t>(dataSize)))
            return;
        const int slot = in.i32(0);
        if (slot < 0 || slot >= count)
            return;
        const auto begin = in.bytes.begin() + kTransferHeader;
        const Bytes data(begin, begin + dataSize);
        if (checkSum) {
            std::uint32_t sum = 0;
            for (std::uint8_t v : data)
                sum += v;
            if (sum != static_cast<std::uint32_t>(in.i32(8)))
                return;
        }
        slots[slot].name = in.text(12, 16);
        slots[slot].data = data;
        commit();
        out.reply(ack, ints({static_cast<std::int64_t>(ack) - 2, slot}));
    }

    void userRename(const In& in, UserSlot* slots, int count)
    {
        if (!in.has(0, 4) || in.i32(0) < 0 || in.i32(0) >= count)
            return;
        slots[in.i32(0)].name = in.text(4, 16);
        commit();
    }

    PedalState m_state;
    int m_slotParamCount = kPedalCounts.slotParamCount;
    int m_overload = 0;
    bool m_updateMode = false;
    bool m_dirty = false;
    std::string m_statePath;
};

} // namespace

std::unique_ptr<Pedal> makePedal()
{
    return std::make_unique<SimPedal>();
}

} // namespace vxlink::sim
