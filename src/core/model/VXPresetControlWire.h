#pragma once

#include "usb_tools/VXMapDataEle.h"

// Wire details shared by the preset control's request and command files.
namespace velantro::presetwire {

// Single preset values and the preset-list requests travel here, each with an
// int32 sub-type first.
inline constexpr quint32 kPresetSingleAddress = 0x10000001;
// Import (set) and export (request) of whole presets share this address.
inline constexpr quint32 kPresetTransferAddress = 0x10000002;

// A 4-byte little-endian int element.
inline VXMapDataEle int32(qint64 v)
{
    return VXMapDataEle::makeInt(v, 4);
}

} // namespace velantro::presetwire
