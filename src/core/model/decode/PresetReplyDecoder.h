#pragma once

#include <QByteArray>
#include <QHash>
#include <QtGlobal>

namespace velantro {

class VXModelPresetControl;

// Turns the pedal's replies into the per-connection model of one window: the
// preset control's current preset and list, the global settings, the drum
// machine, the global EQ and the user IR and clone names; acknowledgements
// and export data become bus events. It chooses the decoding by the reply's
// address and hands the two single-value addresses to the tables of
// VXPresetSingleTable and VXGlobalSingleTable.
//
// Every byte is read through ByteReader; a value that does not fit (a short
// payload, an index outside its list) stops that message where it is found,
// keeps what was stored before, prints one line and fires no sub-code notice.
// Holds no Qt object: the preset control owns one and forwards its
// analysisData, analysisPersetSingleData and analysisGlobalSingleData here.
class PresetReplyDecoder {
public:
    explicit PresetReplyDecoder(VXModelPresetControl& control) : m_control(control) {}

    // One reply: `bytes` from the int32 sub-code on.
    void decode(quint32 address, const QByteArray& bytes);
    // A preset single value (wire::kPresetSingle): stores it and fires the
    // notice of its sub-type; false, and no notice, when the message stopped.
    bool decodePresetSingle(const QByteArray& bytes);
    // A global single value (wire::kGlobalSingle), the same way.
    bool decodeGlobalSingle(const QByteArray& bytes);

    // Whether the last reply to `address` was decoded whole; false for one
    // cut short or refused (a single value that stopped, a current preset
    // that does not parse) and before any came.
    bool lastReplyWasWhole(quint32 address) const { return m_wholeReplies.value(address, false); }

private:
    VXModelPresetControl& m_control;
    QHash<quint32, bool> m_wholeReplies;
};

} // namespace velantro
