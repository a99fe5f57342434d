#pragma once

#include <QByteArrayView>
#include <QString>

namespace velantro::file_select {

// A firmware image for this pedal carries its model string "ZRK-710" in bytes
// 16 to 22; a file shorter than 23 bytes is never one.
bool isDeviceFirmware(QByteArrayView bytes);

enum class FirmwareFileCheck {
    firmware,
    wrongType,  // the name does not end in ".bin" (lower case)
    unreadable, // the file cannot be opened
    notAFile,   // a folder, pipe or device: never opened (a pipe would block)
    otherModel  // not a firmware image for this pedal
};

// The firmware update's check of a chosen file: its extension, that it is a
// regular file, then its bytes. Only the bytes the model check needs are
// read; an image can be large.
FirmwareFileCheck checkFirmwareFile(const QString& path);

} // namespace velantro::file_select
