#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <span>

namespace velantro {
class VXModelPreset;
class VXModelPresetControl;
} // namespace velantro

namespace velantro::decode {

// Where one preset single value (wire::kPresetSingle) goes, by its sub-type
// (wire::preset).
struct PresetSingleTarget {
    VXModelPresetControl& control;
    // The current preset; null when there is none, and then every value for
    // it is dropped (the preset list rows are changed all the same).
    VXModelPreset* preset;
    qint32 subType;
};

// Decodes `data` (the payload after the sub-type) and stores it. Throws
// ShortDataError or BadReplyError where the message stops; then the sub-code
// notice is not fired.
using PresetSingleDecode = void (*)(PresetSingleTarget& target, QByteArrayView data);

struct PresetSingleRow {
    qint32 subType;
    PresetSingleDecode decode;
};

// Every sub-type that is decoded, ascending.
std::span<const PresetSingleRow> presetSingleRows();
// The row of `subType`; nullptr when it is not decoded.
const PresetSingleRow* findPresetSingleRow(qint32 subType);

} // namespace velantro::decode
