#pragma once

#include <QtGlobal>

#include <span>

namespace velantro {
class ByteReader;
class GlobalDataStruct;
class VXModelPresetControl;
} // namespace velantro

namespace velantro::decode {

// Where one global single value (wire::kGlobalSingle) is stored, by its
// sub-address (wire::global).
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
