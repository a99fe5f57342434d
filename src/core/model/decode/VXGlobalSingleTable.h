#pragma once

#include <QtGlobal>

#include <span>

namespace velantro {
class ByteReader;
class GlobalDataStruct;
class VXModelPresetControl;
} // namespace velantro

namespace velantro::decode {

// Where one global single value (address 0x11000001) is stored. Sub-addresses
// are group + (item + 1) * 0x100 + index: groups 0x0000 device, 0x1000
// display, 0x2000 input/output, 0x3000 USB audio, 0x4000 expression pedals,
// 0x5000 footswitches, 0x6000 MIDI, 0x8000 drum machine.
struct GlobalSingleTarget {
    GlobalDataStruct& global;
    VXModelPresetControl& control;
    qint32 subAddress;
};

// Reads its value from `value` (positioned at payload byte 4; an int32 unless
// the row says otherwise) and stores it. Throws where the message stops.
using GlobalSingleStore = void (*)(GlobalSingleTarget& target, ByteReader& value);

struct GlobalSingleRow {
    qint32 subAddress;
    GlobalSingleStore store;
};

// Every sub-address that is decoded, ascending.
std::span<const GlobalSingleRow> globalSingleRows();
// The row of `subAddress`; nullptr when it is not decoded.
const GlobalSingleRow* findGlobalSingleRow(qint32 subAddress);

} // namespace velantro::decode
