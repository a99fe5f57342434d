#pragma once

#include "VXMapDataEle.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velantro {

class WindowContext;

// Turns a payload into the bytes of a device message: the elements one after
// another in insertion order, little-endian, with no header, count or
// separator. Stateless; one per window because the system treats it so.
class VXMessageManager {
public:
    static VXMessageManager& sharedInstance(WindowContext& context);

    // The encoded payload, or nothing (with `error` set) when an element's value
    // does not match its type or an array holds fewer values than its length
    // needs; then nothing may be sent. Elements of an unknown type add nothing.
    static std::optional<QByteArray> makeDataList(const VXPayload& payload,
                                                  QString* error = nullptr);

    // `count` bytes: the value little-endian two's complement; bits above the
    // eighth byte are the sign fill.
    static QByteArray coverIntToList(qint64 value, int count);
    // The value rounded to IEEE-754 single precision, 4 bytes little-endian.
    static QByteArray coverFloatTocharList(double value);
};

} // namespace velantro
