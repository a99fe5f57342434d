#include "file_select.h"

namespace velantro::file_select {

namespace {
constexpr QByteArrayView kModel("ZRK-710");
constexpr qsizetype kModelOffset = 16;
} // namespace

bool isDeviceFirmware(QByteArrayView bytes)
{
    if (bytes.size() < kModelOffset + kModel.size())
        return false;
    return bytes.sliced(kModelOffset, kModel.size()) == kModel;
}

} // namespace velantro::file_select
