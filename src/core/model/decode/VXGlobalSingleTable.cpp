#include "VXGlobalSingleTable.h"

#include "DecodeCheck.h"
#include "common/Console.h"
#include "model/GlobalDataStruct.h"
#include "model/VXModelPresetControl.h"

namespace velantro::decode {

namespace {

using T = GlobalSingleTarget;
using R = ByteReader;

int int32(R& r)
{
    return r.readInt32();
}

// Known to the pedal, kept by nothing here.
void unhandled(T& t, R&)
{
    consoleLine(QString::number(t.subAddress) + QStringLiteral(" 未处理"));
}

const GlobalSingleRow kRows[] = {
    {0x0100, [](T& t, R& r) { t.global.globalDataDevice.version = int32(r); }},
    {0x0200, [](T& t, R& r) { t.global.globalDataDevice.runMode = int32(r); }},
    {0x0300, [](T& t, R& r) { t.global.globalDataDevice.masterVol = int32(r); }},
    {0x0400, [](T& t, R& r) { t.global.globalDataDevice.fxMoveMute = int32(r); }},
    {0x0500, [](T& t, R& r) { t.global.globalDataDevice.fxLinkCab = int32(r); }},
    {0x0700, [](T& t, R& r) { t.control.overloadState = int32(r); }},
    {0x0800,
     [](T& t, R& r) {
         const int modified = int32(r);
         if (t.control.currentPreset)
             t.control.currentPreset->modified = modified;
     }},
    {0x1100, [](T& t, R& r) { t.global.globalDataDisplay.displayLanguage = int32(r); }},
    {0x1200, [](T& t, R& r) { t.global.globalDataDisplay.displayTheme = int32(r); }},
    {0x1300,
     [](T& t, R& r) {
         // Every int32 from byte 4 on: at least one, in whole groups.
         if (r.remaining() < 4 || r.remaining() % 4 != 0)
             throw ShortDataError("display mode list not in whole int32 values");
         t.global.globalDataDisplay.displayMode = r.readInt32List(r.remaining() / 4);
     }},
    {0x1400, [](T& t, R& r) { t.global.globalDataDisplay.displayLight = int32(r); }},
    {0x1500, [](T& t, R& r) { t.global.globalDataDisplay.displayTime = int32(r); }},
    {0x2100, [](T& t, R& r) { t.global.globalDataIO.inputLevel = int32(r); }},
    {0x2200, [](T& t, R& r) { t.global.globalDataIO.inputMode = int32(r); }},
    {0x2300,
     [](T& t, R& r) { storeEntry(t.global.globalDataIO.noCabModel, 0, int32(r), "noCabModel"); }},
    {0x2301,
     [](T& t, R& r) { storeEntry(t.global.globalDataIO.noCabModel, 1, int32(r), "noCabModel"); }},
    {0x2400, [](T& t, R& r) { t.global.globalDataIO.outputAuxInLevel = int32(r); }},
    {0x2500, [](T& t, R& r) { t.global.globalDataFS.globalTempoSwitch = int32(r); }},
    {0x2600, [](T& t, R& r) { t.global.globalDataFS.globalBpm = int32(r); }},
    {0x3100, [](T& t, R& r) { t.global.globalDataUSBAudio.recLevel = int32(r); }},
    {0x3200, [](T& t, R& r) { t.global.globalDataUSBAudio.outLevel = int32(r); }},
    {0x3300, [](T& t, R& r) { t.global.globalDataUSBAudio.recAuxIn = int32(r); }},
    {0x3400,
     [](T& t, R& r) {
         storeEntry(t.global.globalDataUSBAudio.recMode, 0, int32(r), "USB recMode");
     }},
    {0x3401,
     [](T& t, R& r) {
         storeEntry(t.global.globalDataUSBAudio.recMode, 1, int32(r), "USB recMode");
     }},
    {0x4101,
     [](T& t, R& r) { storeEntry(t.global.globalDataEXPs.exp2Mode, 1, int32(r), "exp2Mode"); }},
    {0x4200,
     [](T& t, R& r) { storeEntry(t.global.globalDataEXPs.exp2FsFun, 0, int32(r), "exp2FsFun"); }},
    {0x4202,
     [](T& t, R& r) { storeEntry(t.global.globalDataEXPs.exp2FsFun, 2, int32(r), "exp2FsFun"); }},
    {0x5100,
     [](T& t, R& r) { storeEntry(t.global.globalDataFS.recMode, 0, int32(r), "FS recMode"); }},
    {0x5101,
     [](T& t, R& r) { storeEntry(t.global.globalDataFS.recMode, 1, int32(r), "FS recMode"); }},
    {0x5200, [](T& t, R& r) { t.global.globalDataFS.group = int32(r); }},
    {0x5300, unhandled},
    {0x5400, unhandled},
    {0x6100,
     [](T& t, R& r) { storeEntry(t.global.globalDataMIDI.channel, 0, int32(r), "MIDI channel"); }},
    {0x6101,
     [](T& t, R& r) { storeEntry(t.global.globalDataMIDI.channel, 1, int32(r), "MIDI channel"); }},
    {0x6102,
     [](T& t, R& r) { storeEntry(t.global.globalDataMIDI.channel, 2, int32(r), "MIDI channel"); }},
    {0x6103,
     [](T& t, R& r) { storeEntry(t.global.globalDataMIDI.channel, 3, int32(r), "MIDI channel"); }},
    {0x6200, [](T& t, R& r) { t.global.globalDataMIDI.inSource = int32(r); }},
    {0x6300, [](T& t, R& r) { t.global.globalDataMIDI.clkSource = int32(r); }},
    {0x6400, [](T& t, R& r) { t.global.globalDataMIDI.clkOut = int32(r); }},
    {0x8100, [](T& t, R& r) { t.global.globalDataDrum.drumState = int32(r); }},
    {0x8200,
     [](T& t, R& r) {
         // Two int16 values: style, then genre.
         t.global.globalDataDrum.drumstyle = r.readInt16();
         t.global.globalDataDrum.drumGenre = r.readInt16();
     }},
    {0x8300, [](T& t, R& r) { t.global.globalDataDrum.drumstyle = int32(r); }},
    {0x8400,
     [](T& t, R& r) {
         GlobalDataDrum& drum = t.global.globalDataDrum;
         drum.drumBPM = int32(r);
         if (drum.drumSync == 1 && t.control.currentPreset)
             t.control.currentPreset->scene.presetBPM = drum.drumBPM;
     }},
    {0x8500, [](T& t, R& r) { t.global.globalDataDrum.drumSync = int32(r); }},
    {0x8600, [](T& t, R& r) { t.global.globalDataDrum.drumVol = int32(r); }},
};

} // namespace

std::span<const GlobalSingleRow> globalSingleRows()
{
    return kRows;
}

const GlobalSingleRow* findGlobalSingleRow(qint32 subAddress)
{
    return findRow(globalSingleRows(), &GlobalSingleRow::subAddress, subAddress);
}

} // namespace velantro::decode
