#pragma once

#include <QtGlobal>

namespace velantro::importwire {

// User IR slots: names (request and notice), write, written acknowledgement.
inline constexpr quint32 kUserIrNames = 0x14000000;
inline constexpr quint32 kUserIrWrite = 0x14000001;
inline constexpr quint32 kUserIrWritten = 0x14000003;
// User clone slots, the same.
inline constexpr quint32 kUserCloneNames = 0x18000000;
inline constexpr quint32 kUserCloneWrite = 0x18000001;
inline constexpr quint32 kUserCloneWritten = 0x18000003;

} // namespace velantro::importwire
