#pragma once

#include "core/usb_tools/VXDevice.h"

#include <QByteArray>
#include <QList>

namespace velantro {
class WindowContext;
}

namespace velantro::test {

// One message as it would have reached the device link library.
struct SentMessage {
    quint32 address = 0;
    int type = 0; // 17 request, 18 set
    QByteArray bytes;
    qint64 messageId = -1;
};

// A VXDevice that records its sends instead of handing them to the library.
// Everything else (encoding, the record list, receiveMessage with the reply
// decoder and the notice) is the real device's.
class RecordingDevice : public VXDevice {
public:
    explicit RecordingDevice(WindowContext& context);

    // Appends a recording device to the context's VXDeviceManager and returns
    // it (the manager owns it; it is the current device when the list was empty).
    static RecordingDevice& install(WindowContext& context);

    const QList<SentMessage>& sent() const { return m_sent; }
    // The last sent message; a default SentMessage when none was sent.
    SentMessage last() const { return m_sent.isEmpty() ? SentMessage{} : m_sent.back(); }
    // Messages sent to one address, in order.
    QList<SentMessage> sentTo(quint32 address) const;
    void clear() { m_sent.clear(); }

    // With false, sends fail as if the library had not taken them (not recorded).
    void setAccepting(bool accepting) { m_accepting = accepting; }

    // Feeds a reply from the pedal: receiveMessage(address, bytes).
    void reply(quint32 address, const QByteArray& bytes) { receiveMessage(address, bytes); }
    // Reports a send as complete: sendMessageOver(id, 0).
    void complete(qint64 messageId) { sendMessageOver(messageId, 0); }

protected:
    std::optional<qint64> transmit(quint32 address, const QByteArray& bytes, int type) override;

private:
    QList<SentMessage> m_sent;
    bool m_accepting = true;
    qint64 m_nextId = 1;
};

} // namespace velantro::test
