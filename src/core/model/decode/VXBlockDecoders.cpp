#include "VXBlockDecoders.h"

#include "DecodeCheck.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/VXModelPreset.h"

namespace velantro::decode {

namespace {

using FieldReader = void (*)(GlobalDataStruct&, ByteReader&);

// Used for the MIDI channels, where a count of 4 needs 8 bytes. With fewer left it throws before
// the assignment in the table row, so the previous channel list stays.
QList<int> readInt16List(ByteReader& r, int count)
{
    // Checked as a whole: a short list stores nothing.
    if (!r.has(qint64(count) * 2))
        throw ShortDataError("int16 list beyond the data");
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out.append(r.readInt16());
    return out;
}

// One row per field of the global settings block, in byte order.
const FieldReader kGlobalBlock[] = {
    [](GlobalDataStruct& g, ByteReader& r) { g.globalDataDevice.version = r.readInt16(); },   // 0-1
    [](GlobalDataStruct& g, ByteReader& r) { g.globalDataDevice.runMode = r.readByte(); },    // 2
    [](GlobalDataStruct& g, ByteReader& r) { g.globalDataDevice.masterVol = r.readByte(); },  // 3
    [](GlobalDataStruct& g, ByteReader& r) { g.globalDataDevice.fxMoveMute = r.readByte(); }, // 4
    [](GlobalDataStruct& g, ByteReader& r) { g.globalDataDevice.fxLinkCab = r.readByte(); },  // 5
    [](GlobalDataStruct& g, ByteReader& r) { g.globalDataDevice.usbDevMode = r.readByte(); }, // 6
    [](GlobalDataStruct& g, ByteReader& r) {
        g.globalDataDisplay.displayLanguage = r.readByte();
    }, // 7
    [](GlobalDataStruct& g, ByteReader& r) {
        g.globalDataDisplay.displayTheme = r.readByte();
    }, // 8
    [](GlobalDataStruct& g, ByteReader& r) {
        g.globalDataDisplay.displayMode = r.readInt8List(2);
    }, // 9-10
    [](GlobalDataStruct& g, ByteReader& r) {
        g.globalDataDisplay.displayLight = r.readByte();
    }, // 11
    [](GlobalDataStruct& g, ByteReader& r) {
        g.globalDataDisplay.displayTime = r.readInt16();
    }, // 12-13
    [](GlobalDataStruct& g, ByteReader& r) {
        // The cast makes the level signed: byte 0xF6 is stored as -10.
        g.globalDataIO.inputLevel = qint8(r.readByte());
    },                                                                                   // 14
    [](GlobalDataStruct& g, ByteReader& r) { g.globalDataIO.inputMode = r.readByte(); }, // 15
    [](GlobalDataStruct& g, ByteReader& r) {
        g.globalDataIO.noCabModel = r.readInt8List(2);
    }, // 16-17
    [](GlobalDataStruct& g, ByteReader& r) {
        g.globalDataUSBAudio.recLevel = qint8(r.readByte());
    }, // 18
    [](GlobalDataStruct& g, ByteReader& r) {
        g.globalDataUSBAudio.outLevel = qint8(r.readByte());
    },                                                                                        // 19
    [](GlobalDataStruct& g, ByteReader& r) { g.globalDataUSBAudio.recAuxIn = r.readByte(); }, // 20
    [](GlobalDataStruct& g, ByteReader& r) {
        g.globalDataUSBAudio.recMode = r.readInt8List(2);
    }, // 21-22
    [](GlobalDataStruct& g, ByteReader& r) {
        g.globalDataEXPs.exp2Mode = r.readInt8List(2);
    }, // 23-24
    [](GlobalDataStruct& g, ByteReader& r) {
        g.globalDataEXPs.exp2FsFun = r.readInt8List(8);
    },                                                                                      // 25-32
    [](GlobalDataStruct& g, ByteReader& r) { g.globalDataFS.recMode = r.readInt8List(2); }, // 33-34
    [](GlobalDataStruct& g, ByteReader& r) { g.globalDataFS.group = r.readByte(); },        // 35
    [](GlobalDataStruct& g, ByteReader& r) {
        // Two bytes per channel, unlike the single-byte fields around it, so this row moves the
        // reader on by eight.
        g.globalDataMIDI.channel = readInt16List(r, 4);
    },                                                                                     // 36-43
    [](GlobalDataStruct& g, ByteReader& r) { g.globalDataMIDI.inSource = r.readByte(); },  // 44
    [](GlobalDataStruct& g, ByteReader& r) { g.globalDataMIDI.clkSource = r.readByte(); }, // 45
    [](GlobalDataStruct& g, ByteReader& r) { g.globalDataMIDI.clkOut = r.readByte(); },    // 46
    [](GlobalDataStruct& g, ByteReader& r) {
        // This IO field sits between MIDI and footswitch fields on the wire. Rows must not be
        // regrouped by target struct, since each one starts where the previous one stopped.
        g.globalDataIO.outputAuxInLevel = r.readByte();
    },                                                                                    // 47
    [](GlobalDataStruct& g, ByteReader& r) { g.globalDataFS.globalBpm = r.readInt16(); }, // 48-49
    [](GlobalDataStruct& g, ByteReader& r) {
        g.globalDataFS.globalTempoSwitch = r.readByte();
    }, // 50
};

// Shared by the IR, clone and preset list names; in the preset list it also fixes where the styles
// begin.
constexpr int kNameWidth = 17;

QStringList readNames(QByteArrayView payload, qint64 skipped, int count)
{
    ByteReader r(payload);
    // The sum is done in qint64. For the IR names it is 160 + 20 * 17 = 500 bytes.
    if (!r.has(skipped + qint64(count) * kNameWidth))
        throw ShortDataError("name list shorter than its layout");
    r.skip(skipped);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(r.readText(kNameWidth));
    return names;
}

} // namespace

void readGlobalBlock(GlobalDataStruct& global, QByteArrayView payload)
{
    ByteReader r(payload);
    // A throw ends the loop at that row. With 10 bytes, the two-byte displayMode at 9-10 fails and
    // everything up to displayTheme at byte 8 is already stored.
    for (FieldReader read : kGlobalBlock)
        read(global, r);
}

void readDrumBlock(GlobalDataStruct& global, VXModelPreset* current, QByteArrayView payload)
{
    ByteReader r(payload);
    // Works on a copy that is written back only after the last of the six reads, so a short block
    // changes neither the drum data nor the preset tempo.
    GlobalDataDrum drum = global.globalDataDrum;
    drum.drumState = r.readInt16();
    drum.drumGenre = r.readInt16();
    drum.drumstyle = r.readInt16();
    drum.drumBPM = r.readInt16();
    drum.drumSync = qint8(r.readByte());
    drum.drumVol = qint8(r.readByte());
    global.globalDataDrum = drum;
    // The sync flag tested is the one that came in this same block, not the earlier setting.
    if (drum.drumSync == 1 && current)
        current->scene.presetBPM = drum.drumBPM;
}

QStringList readUserIrNames(QByteArrayView payload)
{
    return readNames(payload, 160, 20);
}

QStringList readUserCloneNames(QByteArrayView payload)
{
    return readNames(payload, 80, 10);
}

QList<VXPresetListModel> readPresetListBlock(QByteArrayView data)
{
    constexpr int kRows = 240;
    constexpr qint64 kNames = 4 * kRows;
    // The offsets build on each other: names start at 4 * 240 = 960, styles at 960 + 17 * 240 =
    // 5040, and the block ends at 5040 + 10 * 240 = 7440.
    constexpr qint64 kStyles = kNames + kNameWidth * kRows;
    constexpr int kStyleWidth = 10;
    if (data.size() < kStyles + kStyleWidth * kRows)
        throw ShortDataError("preset list block shorter than 240 rows");
    // The block is stored by column, so three readers advance side by side. Row 1 takes its id
    // from byte 4, its name from byte 977 and its style from byte 5050.
    ByteReader ids(data);
    ByteReader names = readerAt(data, kNames);
    ByteReader styles = readerAt(data, kStyles);
    QList<VXPresetListModel> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        VXPresetListModel row;
        row.id = ids.readInt32();
        row.name = names.readText(kNameWidth);
        const QString style = styles.readText(kStyleWidth);
        row.style = style.isEmpty() ? QStringLiteral("-") : style;
        rows.append(row);
    }
    return rows;
}

QList<double> readEqBlock(QByteArrayView payload)
{
    ByteReader r(payload);
    // The integer division drops a partial group: 10 bytes give two values, and an empty payload
    // asks for none.
    return r.readFloatList(r.remaining() / 4);
}

} // namespace velantro::decode
