#pragma once

#include "core/usb_tools/VXMapDataEle.h"

namespace velantro {

class WindowContext;

// Sends the two-element set message of the global and EQ settings: "type", an
// int32 word (sub-address, value index or the address itself), then "value".
// False, with nothing sent, without a context or current device, or when the
// device refused it.
bool sendTypedValue(WindowContext* context, quint32 address, qint64 type,
                    const VXMapDataEle& value);

} // namespace velantro
