#pragma once

#include "core/model/VXCatalogueRecords.h"

#include <QByteArrayView>
#include <QList>
#include <QStringList>

namespace velantro {
class GlobalDataStruct;
class VXModelPreset;
} // namespace velantro

namespace velantro::decode {

// The block replies of the pedal. Every reader throws ShortDataError (or
// BadReplyError) where the block stops being usable.

// Global settings block (reply to wire::kGlobalBlock), 51 bytes, fields in byte order.
// Each field is stored as soon as it is read, so a short block keeps the
// fields before its first missing byte. Bytes after 50 are ignored.
void readGlobalBlock(GlobalDataStruct& global, QByteArrayView payload);

// Drum block (reply to wire::kDrumBlock), 10 bytes: state, genre, style, BPM as
// int16, sync and volume as int8. All or nothing. With sync 1 the current
// preset, when there is one, takes the drum BPM as its tempo.
void readDrumBlock(GlobalDataStruct& global, VXModelPreset* current, QByteArrayView payload);

// User IR names (500 bytes: 160 skipped, twenty names of 17 bytes) and user
// clone names (250 bytes: 80 skipped, ten names of 17 bytes). All or nothing.
QStringList readUserIrNames(QByteArrayView payload);
QStringList readUserCloneNames(QByteArrayView payload);

// The preset list block (data after the sub-type), 7440 bytes: 240 int32 ids,
// 240 names of 17 bytes, 240 styles of 10 bytes. The rows are only returned
// whole; a style that reads empty (ten 0xFF bytes do) becomes "-".
QList<VXPresetListModel> readPresetListBlock(QByteArrayView data);

// Global EQ block (reply to wire::kEqBlock): value i of the EQ numbering per
// whole group of four bytes; a trailing partial group is ignored.
QList<double> readEqBlock(QByteArrayView payload);

} // namespace velantro::decode
