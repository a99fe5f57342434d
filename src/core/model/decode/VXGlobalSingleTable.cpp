#include "VXGlobalSingleTable.h"

#include "DecodeCheck.h"
#include "core/common/Console.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXWire.h"

namespace velantro::decode {

namespace {

using T = GlobalSingleTarget;
using R = ByteReader;
using namespace wire::global;

// Keeps simple rows to one expression. Four bytes are consumed even for settings such as runMode
// that take one byte in the global block, and the value is already signed, so levels need no cast
// here.
int int32(R& r)
{
    return r.readInt32();
}

// Known to the pedal, kept by nothing here.
void unhandled(T& t, R&)
{
    // The value is left unread, so even a message without one does not throw. Having a row at all
    // makes the lookup succeed instead of returning nullptr.
    consoleLine(QString::number(t.subAddress) + QStringLiteral(" 未处理"));
}

// The header promises ascending sub-addresses, so a new row belongs at its sorted place. In the
// list settings the offset added to the base address matches the entry index: kMidiChannel + 2
// writes entry 2 and leaves the other channels alone.
const GlobalSingleRow kRows[] = {
    {kVersion, [](T& t, R& r) { t.global.globalDataDevice.version = int32(r); }},
    {kRunMode, [](T& t, R& r) { t.global.globalDataDevice.runMode = int32(r); }},
    {kMasterVolume, [](T& t, R& r) { t.global.globalDataDevice.masterVol = int32(r); }},
    {kFxMoveMute, [](T& t, R& r) { t.global.globalDataDevice.fxMoveMute = int32(r); }},
    {kFxLinkCab, [](T& t, R& r) { t.global.globalDataDevice.fxLinkCab = int32(r); }},
    {kOverloadState, [](T& t, R& r) { t.control.overloadState = int32(r); }},
    {kPresetModified,
     [](T& t, R& r) {
         // Read before the preset is tested, so a message that is too short throws whether or not
         // there is a current preset.
         const int modified = int32(r);
         if (t.control.currentPreset)
             t.control.currentPreset->modified = modified;
     }},
    {kDisplayLanguage, [](T& t, R& r) { t.global.globalDataDisplay.displayLanguage = int32(r); }},
    {kDisplayTheme, [](T& t, R& r) { t.global.globalDataDisplay.displayTheme = int32(r); }},
    {kDisplayMode,
     [](T& t, R& r) {
         // Every int32 from byte 4 on: at least one, in whole groups.
         if (r.remaining() < 4 || r.remaining() % 4 != 0)
             throw ShortDataError("display mode list not in whole int32 values");
         // Replaces the whole list, unlike the rows that store one entry: 8 bytes give two values.
         // Without the check above, the division would silently drop a partial value at the end.
         t.global.globalDataDisplay.displayMode = r.readInt32List(r.remaining() / 4);
     }},
    {kDisplayLight, [](T& t, R& r) { t.global.globalDataDisplay.displayLight = int32(r); }},
    {kDisplayTime, [](T& t, R& r) { t.global.globalDataDisplay.displayTime = int32(r); }},
    {kInputLevel, [](T& t, R& r) { t.global.globalDataIO.inputLevel = int32(r); }},
    {kInputMode, [](T& t, R& r) { t.global.globalDataIO.inputMode = int32(r); }},
    {kNoCabModel,
     [](T& t, R& r) { storeEntry(t.global.globalDataIO.noCabModel, 0, int32(r), "noCabModel"); }},
    {kNoCabModel + 1,
     [](T& t, R& r) { storeEntry(t.global.globalDataIO.noCabModel, 1, int32(r), "noCabModel"); }},
    {kOutputAuxInLevel, [](T& t, R& r) { t.global.globalDataIO.outputAuxInLevel = int32(r); }},
    {kGlobalTempoSwitch, [](T& t, R& r) { t.global.globalDataFS.globalTempoSwitch = int32(r); }},
    {kGlobalBpm, [](T& t, R& r) { t.global.globalDataFS.globalBpm = int32(r); }},
    {kUsbRecLevel, [](T& t, R& r) { t.global.globalDataUSBAudio.recLevel = int32(r); }},
    {kUsbOutLevel, [](T& t, R& r) { t.global.globalDataUSBAudio.outLevel = int32(r); }},
    {kUsbRecAuxIn, [](T& t, R& r) { t.global.globalDataUSBAudio.recAuxIn = int32(r); }},
    {kUsbRecMode,
     [](T& t, R& r) {
         storeEntry(t.global.globalDataUSBAudio.recMode, 0, int32(r), "USB recMode");
     }},
    {kUsbRecMode + 1,
     [](T& t, R& r) {
         storeEntry(t.global.globalDataUSBAudio.recMode, 1, int32(r), "USB recMode");
     }},
    {kExp2Mode + 1,
     [](T& t, R& r) { storeEntry(t.global.globalDataEXPs.exp2Mode, 1, int32(r), "exp2Mode"); }},
    {kExp2FsFun,
     [](T& t, R& r) { storeEntry(t.global.globalDataEXPs.exp2FsFun, 0, int32(r), "exp2FsFun"); }},
    {kExp2FsFun + 2,
     [](T& t, R& r) { storeEntry(t.global.globalDataEXPs.exp2FsFun, 2, int32(r), "exp2FsFun"); }},
    {kFsRecMode,
     [](T& t, R& r) { storeEntry(t.global.globalDataFS.recMode, 0, int32(r), "FS recMode"); }},
    {kFsRecMode + 1,
     [](T& t, R& r) { storeEntry(t.global.globalDataFS.recMode, 1, int32(r), "FS recMode"); }},
    {kFsGroup, [](T& t, R& r) { t.global.globalDataFS.group = int32(r); }},
    {kFsItem3, unhandled},
    {kFsItem4, unhandled},
    {kMidiChannel,
     [](T& t, R& r) { storeEntry(t.global.globalDataMIDI.channel, 0, int32(r), "MIDI channel"); }},
    {kMidiChannel + 1,
     [](T& t, R& r) { storeEntry(t.global.globalDataMIDI.channel, 1, int32(r), "MIDI channel"); }},
    {kMidiChannel + 2,
     [](T& t, R& r) { storeEntry(t.global.globalDataMIDI.channel, 2, int32(r), "MIDI channel"); }},
    {kMidiChannel + 3,
     [](T& t, R& r) { storeEntry(t.global.globalDataMIDI.channel, 3, int32(r), "MIDI channel"); }},
    {kMidiInSource, [](T& t, R& r) { t.global.globalDataMIDI.inSource = int32(r); }},
    {kMidiClockSource, [](T& t, R& r) { t.global.globalDataMIDI.clkSource = int32(r); }},
    {kMidiClockOut, [](T& t, R& r) { t.global.globalDataMIDI.clkOut = int32(r); }},
    {kDrumState, [](T& t, R& r) { t.global.globalDataDrum.drumState = int32(r); }},
    {kDrumGenreStyle,
     [](T& t, R& r) {
         // Two int16 values: style, then genre.
         t.global.globalDataDrum.drumstyle = r.readInt16();
         // The order is the reverse of the drum block, where genre comes before style.
         t.global.globalDataDrum.drumGenre = r.readInt16();
     }},
    {kDrumStyle, [](T& t, R& r) { t.global.globalDataDrum.drumstyle = int32(r); }},
    {kDrumBpm,
     [](T& t, R& r) {
         // A reference is enough here, as only one value is read; readDrumBlock needs a copy
         // because it reads six.
         GlobalDataDrum& drum = t.global.globalDataDrum;
         drum.drumBPM = int32(r);
         // The sync flag is the one stored earlier, by the kDrumSync row or the drum block. With
         // sync 1 a BPM of 120 also becomes the preset's tempo; with any other sync value only the
         // drum keeps it. The kDrumSync row itself stores just the flag and leaves the tempo
         // alone.
         if (drum.drumSync == 1 && t.control.currentPreset)
             t.control.currentPreset->scene.presetBPM = drum.drumBPM;
     }},
    {kDrumSync, [](T& t, R& r) { t.global.globalDataDrum.drumSync = int32(r); }},
    {kDrumVolume, [](T& t, R& r) { t.global.globalDataDrum.drumVol = int32(r); }},
};

} // namespace

std::span<const GlobalSingleRow> globalSingleRows()
{
    // The span refers to the static table, so it stays valid and nothing has to be freed.
    return kRows;
}

const GlobalSingleRow* findGlobalSingleRow(qint32 subAddress)
{
    return findRow(globalSingleRows(), &GlobalSingleRow::subAddress, subAddress);
}

} // namespace velantro::decode
