/*
 * Parses preset block bytes into the preset's records and converts the assignment records to and
 * from JSON. fromData starts a preset from the window's counts, readData walks the blocks on a
 * working copy, and readBlock passes each payload to the reader for its kind. A counts block
 * resizes what the footswitch, chain, value and CTRL readers expect, so it acts on the blocks that
 * follow it and not on earlier ones. The window's own counts are written in becomeCurrent, not
 * while parsing.
 */
#include "VXModelPreset.h"

#include "ByteReader.h"

namespace velantro {

namespace {

// Block kinds of the binary preset form.
enum BlockKind {
    kCounts = 0,
    kInfo = 1,
    kQuickKnob = 2,
    kFootswitch = 3,
    kChain = 4,
    kValues = 5,
    kSkipped = 6,
    kExpression = 7,
    kCtrl = 8,
    kVersion = 9,
};

constexpr qint64 kBlockHeader = 12; // 4 unused, 4 length, 4 tag
constexpr int kExpEntries = 9;      // three groups of three

// Runs a reader that throws ShortDataError on missing bytes.
template <class F> bool readsWhole(F&& read)
{
    // Only missing bytes turn into false here; another exception type passes through to the
    // caller.
    try {
        read();
        return true;
    } catch (const ShortDataError&) {
        return false;
    }
}

} // namespace

std::shared_ptr<VXModelPreset> VXModelPreset::fromData(WindowContext& context, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    // The window's counts are the starting sizes, so data without a counts block is read with the
    // sizes in force now.
    auto preset = std::make_shared<VXModelPreset>(VXDeviceDimensions::instance(context));
    if (!preset->readData(bytes))
        return nullptr;
    return preset;
}

void VXModelPreset::becomeCurrent(WindowContext& context, const VXModelPreset* replaced)
{
    // Without a replaced preset the flag keeps its own value, which is 0 for a freshly parsed
    // preset.
    if (replaced)
        modified = replaced->modified;
    VXDeviceDimensions::instance(context) = m_dimensions;
}

VXModelPreset VXModelPreset::decodefunc(VXModelPresetQKnob qKnob, VXModelPresetFS fs,
                                        VXModelPresetExp exp, VXModelPresetCtrl ctrl,
                                        VXModelPresetSlot slot)
{
    VXModelPreset preset;
    preset.qKnob = std::move(qKnob);
    preset.fs = std::move(fs);
    preset.exp = std::move(exp);
    preset.ctrl = std::move(ctrl);
    preset.slot = std::move(slot);
    return preset;
}

bool VXModelPreset::readData(QByteArrayView bytes)
{
    // Blocks are read into a copy, so that a failure anywhere leaves this
    // preset as it was; block 0 changes the copy's counts for later blocks.
    VXModelPreset work = *this;
    ByteReader reader(bytes);
    // The end test comes after the body, so empty data reaches the header check and fails instead
    // of passing as zero blocks.
    do {
        if (!reader.has(kBlockHeader))
            return false;
        reader.skip(4);
        const qint64 length = reader.readInt32();
        const qint32 tag = reader.readInt32();
        // The length counts the tag, which is already read, but not the 8 bytes before it. A
        // length of 11 therefore means a 7-byte payload and a 19-byte block, and 4 means an empty
        // payload. Testing for less than 4 first keeps a negative size away from has() and take().
        if (length < 4 || !reader.has(length - 4))
            return false;
        // The mask drops the top byte and any sign bits the shift brings in: the tags 0x00050000
        // and 0x12050034 both give kind 5.
        if (!work.readBlock((tag >> 16) & 0xFF, reader.take(length - 4)))
            return false;
    } while (!reader.atEnd());
    *this = std::move(work);
    return true;
}

// Runs on readData's working copy, so a false from any reader, or an unknown kind, discards the
// blocks already read as well.
bool VXModelPreset::readBlock(int kind, QByteArrayView payload)
{
    switch (kind) {
    case kCounts:
        return readsWhole([&] {
            ByteReader r(payload);
            // Filled as a local and assigned after the seventh byte, so a short payload can't
            // leave a mix of old and new counts.
            VXDeviceDimensions counts;
            counts.presetFSCount = r.readByte();
            counts.presetFSABCount = r.readByte();
            counts.presetSlotCount = r.readByte();
            r.skip(1); // not read
            counts.presetCtrlCount = r.readByte();
            counts.presetSceneCount = r.readByte();
            counts.slotParamCount = r.readByte();
            m_dimensions = counts;
        });
    case kInfo:
        return readInfoData(payload);
    case kQuickKnob:
        return readKnobData(payload);
    case kFootswitch:
        return readFSData(payload);
    case kChain:
        return readEffectData(payload);
    case kValues:
        return readSlotAlgroData(payload);
    case kSkipped:
        // Accepted whatever the payload holds; readData has already stepped over its bytes.
        return true;
    case kExpression:
        return readExpData(payload);
    case kCtrl:
        return readCtrlData(payload);
    case kVersion:
        return readVersionInfoData(payload);
    default:
        return false;
    }
}

// Each reader reads everything into locals before it stores, so a short
// payload stores nothing.

bool VXModelPreset::readInfoData(QByteArrayView payload)
{
    return readsWhole([&] {
        ByteReader r(payload);
        // Fields that aren't kept must still be consumed, because each later field is found by its
        // place after them.
        r.skip(4);                     // int32, not kept
        QString name = r.readText(17); // at most 16 characters
        r.readText(20);                // read and not kept
        r.readText(50);                // read and not kept
        QString style = r.readText(10);
        info.presetName = std::move(name);
        info.style = std::move(style);
    });
}

bool VXModelPreset::readKnobData(QByteArrayView payload)
{
    return readsWhole([&] {
        ByteReader r(payload);
        // The lists follow one another rather than alternating: bytes 0 to 2 are the objects and
        // bytes 3 to 5 the parameters.
        auto objects = r.readInt8List(3);
        auto params = r.readInt8List(3);
        qKnob.quickAccessKnobTargetObject = std::move(objects);
        qKnob.quickAccessKnobTargetAlgorParam = std::move(params);
    });
}

bool VXModelPreset::readFSData(QByteArrayView payload)
{
    return readsWhole([&] {
        ByteReader r(payload);
        // With 4 footswitches and 2 AB entries the payload needs 10 bytes: 0 to 3 click, 4 to 7
        // hold, 8 and 9 AB.
        auto click = r.readInt8List(m_dimensions.presetFSCount);
        auto hold = r.readInt8List(m_dimensions.presetFSCount);
        auto ab = r.readInt8List(m_dimensions.presetFSABCount);
        fs.stompFSClick = std::move(click);
        fs.stompFSHold = std::move(hold);
        fs.stompFSABClick = std::move(ab);
    });
}

bool VXModelPreset::readEffectData(QByteArrayView payload, bool isCMDPush)
{
    // The three lists take 6 bytes per slot, so with 10 slots the pushed states begin at byte 60
    // and the added slot's ID is byte 70.
    const qint64 slotCount = m_dimensions.presetSlotCount;
    return readsWhole([&] {
        ByteReader r(payload);
        auto sequence = r.readInt8List(slotCount);
        auto modules = r.readInt8List(slotCount);
        auto algorithms = r.readInt32List(slotCount);
        std::optional<QList<int>> states;
        std::optional<int> added;
        if (isCMDPush) {
            // At least one byte must follow the states, or at(slotCount) would be out of range.
            // readsWhole turns the throw into false.
            if (r.remaining() <= slotCount)
                throw ShortDataError("pushed chain without the added slot");
            // Takes the whole remainder, so this list is longer than the slot count. Index it by
            // slot ID and don't use its size as the number of slots.
            states = r.readInt8List(r.remaining());
            added = states->at(slotCount);
        }
        slot.effectSlotSequence = std::move(sequence);
        slot.effectSlotModule = std::move(modules);
        slot.effectSlotAlgro = std::move(algorithms);
        // A plain chain block carries no states, so those stored from a values block stay in
        // place.
        if (isCMDPush) {
            slot.effectSlotState = std::move(states);
            slot.effectAddedSlotId = added;
        }
    });
}

bool VXModelPreset::readSlotAlgroData(QByteArrayView payload)
{
    // N scenes of S * P reals, N * S state bytes, then volume, tempo and two
    // unkept parts, each N entries (volume and tempo two bytes each).
    const qint64 scenes = m_dimensions.presetSceneCount;
    const qint64 slotCount = m_dimensions.presetSlotCount;
    return readsWhole([&] {
        ByteReader r(payload);
        auto values = r.readFloatList(scenes * m_dimensions.sceneValueCount());
        // Scene 0 comes first, so indexing this list by slot ID alone gives that slot's state in
        // scene 0.
        auto states = r.readInt8List(scenes * slotCount);
        // sub() sets aside the part for all scenes and the first entry, scene 0, is kept. Reading
        // a lone int16 from r instead would make tempo start inside the volume part when there are
        // several scenes.
        const int volume = r.sub(2 * scenes).readInt16();
        const int tempo = r.sub(2 * scenes).readInt16();
        r.skip(scenes);
        r.skip(scenes);
        scene.paramValues = std::move(values);
        slot.effectSlotState = std::move(states);
        scene.presetVol = volume;
        scene.presetBPM = tempo;
    });
}

bool VXModelPreset::readExpData(QByteArrayView payload)
{
    return readsWhole([&] {
        ByteReader r(payload);
        const int mode = r.readByte();
        // Each list holds all nine entries before the next list begins, so entry i of the four
        // lists describes one assignment.
        auto objects = r.readInt8List(kExpEntries);
        auto effectNums = r.readInt8List(kExpEntries);
        auto mins = r.readFloatList(kExpEntries);
        auto maxs = r.readFloatList(kExpEntries);
        exp.expABMode = mode;
        exp.expTargetAlgorObjectList = std::move(objects);
        exp.expTargetAlgorEffectNum = std::move(effectNums);
        exp.expTargetAlgorMin = std::move(mins);
        exp.expTargetAlgorMax = std::move(maxs);
    });
}

bool VXModelPreset::readCtrlData(QByteArrayView payload)
{
    return readsWhole([&] {
        ByteReader r(payload);
        // Read as unsigned, unlike the footswitch and chain lists, so a byte of 0xFF arrives as
        // 255 and not -1.
        auto leds = r.readUInt8List(m_dimensions.presetCtrlCount);
        auto targets = r.readUInt8List(m_dimensions.ctrlTargetCount());
        ctrl.ctrlLED = std::move(leds);
        ctrl.ctrlTargetSlot = std::move(targets);
    });
}

bool VXModelPreset::readVersionInfoData(QByteArrayView payload)
{
    return readsWhole([&] {
        ByteReader r(payload);
        r.readFloat();
        r.readInt32();
    });
}

double VXModelPreset::paramValue(int slotId, int paramId) const
{
    // The parameter ID needs its own upper limit: with 8 parameters per slot, slot 1 with
    // parameter 8 would give index 16, which is slot 2's first value.
    if (!scene.paramValues || slotId < 0 || slotId >= m_dimensions.presetSlotCount || paramId < 0 ||
        paramId >= m_dimensions.slotParamCount)
        return -1.0;
    // Scene 0 lies at the front, so no scene offset is added. With 8 parameters per slot, slot 2
    // and parameter 3 give 2 * 8 + 3 = 19.
    const qint64 index = qint64(slotId) * m_dimensions.slotParamCount + paramId;
    // The size test still matters after the range checks, because a counts block placed after the
    // values block can raise the counts beyond what the list holds.
    return index < scene.paramValues->size() ? scene.paramValues->at(index) : -1.0;
}

Json VXModelPreset::toMap() const
{
    Json map = Json::object();
    map["qKnob"] = qKnob.toMap();
    map["fs"] = fs.toMap();
    map["exp"] = exp.toMap();
    map["ctrl"] = ctrl.toMap();
    map["slot"] = slot.toMap();
    return map;
}

QString VXModelPreset::toJson() const
{
    return jsonText(toMap());
}

VXModelPreset VXModelPreset::fromMap(const Json& map)
{
    if (!map.is_object())
        throw JsonFormatError("preset: not a JSON object");
    // All five records are converted before a preset is built, so a bad member throws without
    // leaving a half-filled one.
    auto q = VXModelPresetQKnob::fromMap(requireObject(map, "qKnob"));
    auto f = VXModelPresetFS::fromMap(requireObject(map, "fs"));
    auto e = VXModelPresetExp::fromMap(requireObject(map, "exp"));
    auto c = VXModelPresetCtrl::fromMap(requireObject(map, "ctrl"));
    auto s = VXModelPresetSlot::fromMap(requireObject(map, "slot"));
    return decodefunc(std::move(q), std::move(f), std::move(e), std::move(c), std::move(s));
}

VXModelPreset VXModelPreset::fromJson(const QString& text)
{
    return fromMap(parseJsonText(text.toUtf8()));
}

} // namespace velantro
