// The binary preset parser: whole block sequences, each block reader alone
// and the pushed chain report, against counts the input may choose.
//
// Input: mode byte | (mode & 0x80: six count bytes) | data.
// mode % 11: 0 readData, 1 fromData, 2..10 one block reader.
#include "FuzzSupport.h"

#include "PresetBlockBuilder.h"
#include "core/common/WindowContext.h"
#include "core/model/StrictJson.h"
#include "core/model/VXModelPreset.h"

#include <QByteArrayView>

using namespace velantro;

namespace {

// A reader that fails must leave the preset as it was, and this comparison is how the target sees
// a half-written one. The dimensions count as well as the records, since a refused counts block
// could alter them. A record left out here could be changed by a failed parse without the target
// noticing.
bool sameRecords(const VXModelPreset& a, const VXModelPreset& b)
{
    return a.dimensions() == b.dimensions() && a.info == b.info && a.scene == b.scene &&
           a.qKnob == b.qKnob && a.fs == b.fs && a.slot == b.slot && a.exp == b.exp &&
           a.ctrl == b.ctrl && a.versionInfo == b.versionInfo;
}

QByteArray qbytes(const builder::Bytes& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// The JSON form the editor writes of any preset it parsed must read back to
// the same form.
void checkJsonRoundTrip(const VXModelPreset& preset)
{
    // The texts are compared rather than the presets, so the check covers just what the JSON form
    // carries.
    const QString text = preset.toJson();
    try {
        if (VXModelPreset::fromJson(text).toJson() != text)
            fuzz::fail("preset JSON form changes on a round trip");
    } catch (const JsonFormatError&) {
        fuzz::fail("preset JSON form written by the editor does not read back");
    }
}

bool readOne(VXModelPreset& preset, int mode, QByteArrayView data)
{
    // The caller handles modes 0 and 1 itself, so the default case stands for mode 10 alone. Modes
    // 5 and 6 share one reader, and the flag selects the pushed chain report.
    switch (mode) {
    case 2:
        return preset.readInfoData(data);
    case 3:
        return preset.readKnobData(data);
    case 4:
        return preset.readFSData(data);
    case 5:
        return preset.readEffectData(data);
    case 6:
        return preset.readEffectData(data, true);
    case 7:
        return preset.readSlotAlgroData(data);
    case 8:
        return preset.readExpData(data);
    case 9:
        return preset.readCtrlData(data);
    default:
        return preset.readVersionInfoData(data);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    static WindowContext context;
    fuzz::Input in(data, size);
    const std::uint8_t modeByte = in.byte();
    const int mode = modeByte % 11;

    VXModelPreset preset(VXDeviceDimensions::instance(context));
    // The counts go in as a real counts block, through the same parser as any other data, and its
    // result is not checked. Each byte is read in a statement of its own, which fixes the order
    // the input layout promises.
    if (modeByte & 0x80) {
        builder::PresetCounts counts;
        counts.fsCount = in.byte();
        counts.fsABCount = in.byte();
        counts.slotCount = in.byte();
        counts.ctrlCount = in.byte();
        counts.sceneCount = in.byte();
        counts.slotParamCount = in.byte();
        preset.readData(
            qbytes(builder::block(builder::kCountsBlock, builder::countsPayload(counts))));
    }
    const QByteArray bytes = in.rest();

    if (mode == 1) {
        // This is a copy, not a reference, so it still holds the old counts if the parse touches
        // the window's own.
        const VXDeviceDimensions before = VXDeviceDimensions::instance(context);
        if (auto parsed = VXModelPreset::fromData(context, bytes))
            checkJsonRoundTrip(*parsed);
        if (!(VXDeviceDimensions::instance(context) == before))
            fuzz::fail("parsing preset data changed the window's counts");
        // fromData builds a preset of its own, so the local one and any counts given to it play no
        // part in mode 1.
        return 0;
    }

    // Taken after the optional counts block, so a failed parse is compared with the preset as
    // those counts left it.
    const VXModelPreset before = preset;
    const bool ok = mode == 0 ? preset.readData(bytes) : readOne(preset, mode, bytes);
    if (!ok && !sameRecords(preset, before))
        fuzz::fail("a failed parse changed the preset");
    if (ok) {
        checkJsonRoundTrip(preset);
        // The ids lie below the range, at its start, inside or past it depending on the counts,
        // and far above it. The values are dropped, because the point is that a lookup copes with
        // any id whatever counts the input chose.
        for (int slotId : {-1, 0, 11, 255})
            for (int paramId : {-1, 0, 15, 255})
                (void)preset.paramValue(slotId, paramId);
    }
    return 0;
}
