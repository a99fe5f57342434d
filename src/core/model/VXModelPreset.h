#pragma once

#include "VXDeviceDimensions.h"
#include "VXModelPresetRecords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace velantro {

class WindowContext;

// One parsed preset: the records of the pedal's binary preset form, and the
// six counts (its own copy) that sized them.
//
// Binary form: a sequence of blocks, each
//   offset 0  4 bytes  not interpreted
//   offset 4  4 bytes  length L, signed int32 (L >= 4)
//   offset 8  4 bytes  tag; kind = (tag >> 16) & 0xFF, other bits unused
//   offset 12 L - 4    payload
// in any order, a kind may repeat. Kinds: 0 counts, 1 name/style, 2 quick
// knobs, 3 footswitches, 4 chain, 5 knob values/states/volume/tempo,
// 6 skipped, 7 expression, 8 CTRL, 9 version; anything else fails the parse.
class VXModelPreset {
public:
    // Empty records; the counts a later parse starts from.
    explicit VXModelPreset(const VXDeviceDimensions& counts = {}) : m_dimensions(counts) {}

    // Parses preset data against a copy of the window's counts; nothing of the
    // window changes. Null when the bytes are empty or do not parse. This is
    // how pedal data, file checks, imports and export checks build a preset.
    static std::shared_ptr<VXModelPreset> fromData(WindowContext& context, QByteArrayView bytes);

    // What the model does when this preset becomes the current one: takes
    // over `replaced`'s modified flag (when there is one) and commits this
    // preset's counts to the window. The preset control then stores the
    // preset and its index and re-applies tempo sync.
    void becomeCurrent(WindowContext& context, const VXModelPreset* replaced);

    // Named constructor of the JSON reader: empty name, style, scene and
    // version, modified 0, the window's initial counts.
    static VXModelPreset decodefunc(VXModelPresetQKnob qKnob, VXModelPresetFS fs,
                                    VXModelPresetExp exp, VXModelPresetCtrl ctrl,
                                    VXModelPresetSlot slot);

    // Parses a block sequence into this preset. All or nothing: on failure the
    // preset (records and counts) stays as it was. Empty data fails.
    bool readData(QByteArrayView bytes);

    // Block readers, each given one block's payload and using this preset's
    // counts. All or nothing per block: a payload shorter than its layout
    // returns false and stores nothing. Bytes after the layout are not read.
    bool readInfoData(QByteArrayView payload);
    bool readKnobData(QByteArrayView payload);
    bool readFSData(QByteArrayView payload);
    // isCMDPush: the pedal's report of a changed chain, whose bytes after the
    // three chain lists are the slot states followed by further bytes; the
    // byte at offset S of that remainder is the id of the added slot.
    bool readEffectData(QByteArrayView payload, bool isCMDPush = false);
    bool readSlotAlgroData(QByteArrayView payload);
    // Byte 0 is always the mode: a caller whose data has none puts one in front.
    bool readExpData(QByteArrayView payload);
    bool readCtrlData(QByteArrayView payload);
    bool readVersionInfoData(QByteArrayView payload);

    // The JSON form: the five assignment records only ("qKnob", "fs", "exp",
    // "ctrl", "slot", in that order). A list never filled is written as null
    // and read back as absent. Readers throw JsonFormatError.
    Json toMap() const;
    QString toJson() const;
    static VXModelPreset fromMap(const Json& map);
    static VXModelPreset fromJson(const QString& text);

    // Knob value of parameter ID `paramId` of slot `slotId` in scene 0; -1.0
    // when either is out of range or the preset has no values.
    double paramValue(int slotId, int paramId) const;

    // Preset files. Old binary form: "TSRP" at 0, user-IR flag at 8, int16
    // format number at 13 (256: checksum nibbles at 15 and 16 over the low
    // byte of the sum of bytes 17..end). Current form ".prst": Base64 of the
    // UTF-8 text of a JSON array of the compressed block data's bytes.
    //
    // -1 not an old-form file (or its checksum fails); 2 one with user IR data; 1 one without.
    static int checkFilePathisOldPresetVersion(const QString& path);
    // True for an old-form file, or a current-form file whose data parses.
    // Never changes the window's counts or anything else.
    static bool checkData(WindowContext& context, const QString& path);
    // The decompressed block data of a current-form file; empty on any failure.
    static QByteArray readPresetFileData(WindowContext& context, const QString& path);
    // The compressed bytes held by current-form file text (blanks and line
    // breaks around it allowed); empty on any failure.
    static QByteArray decodePresetFileText(const QByteArray& file);

    const VXDeviceDimensions& dimensions() const { return m_dimensions; }

    int modified = 0;
    VXModelPresetInfo info;
    VXModelPresetScene scene;
    VXModelPresetQKnob qKnob;
    VXModelPresetFS fs;
    VXModelPresetSlot slot;
    VXModelPresetExp exp;
    VXModelPresetCtrl ctrl;
    VXModelPresetVersionInfo versionInfo;

private:
    // One block; false for an unknown kind or a payload short of its layout.
    bool readBlock(int kind, QByteArrayView payload);

    VXDeviceDimensions m_dimensions;
};

} // namespace velantro
