#pragma once

#include <QByteArrayView>

namespace velantro::file_select {

// A firmware image for this pedal carries its model string "ZRK-710" in bytes
// 16 to 22; a file shorter than 23 bytes is never one.
bool isDeviceFirmware(QByteArrayView bytes);

} // namespace velantro::file_select
