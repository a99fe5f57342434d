#pragma once

#include "VXMapDataEle.h"

#include <QByteArray>
#include <QObject>

#include <deque>
#include <memory>
#include <optional>

namespace velantro {

class ReceivePort;
class WindowContext;

enum class VXMIDIMessageState { init };

// The record of one sent message.
struct VXMIDIMessageTask {
    qint64 messageId = -1;
    quint32 address = 0;
    VXPayload data;
    VXMIDIMessageState state = VXMIDIMessageState::init;
    int type = 0; // 17 request, 18 set
};

// One connected pedal: its native handle, its receive port and the record of
// the messages sent to it.
class VXDevice : public QObject {
    Q_OBJECT
public:
    static constexpr int kRequest = 17;
    static constexpr int kSet = 18;

    explicit VXDevice(WindowContext& context, QObject* parent = nullptr);
    ~VXDevice() override;

    // A device on a handle handed over as text (a secondary window's device,
    // which only sends and keeps no records: its send completions go to the
    // main window); nullptr when the text is not a handle. The text is the
    // handle in lowercase hexadecimal digits without a prefix.
    static std::unique_ptr<VXDevice> fromHandleText(WindowContext& context, const QString& text);
    QString handleText() const;
    bool isSendOnly() const { return m_sendOnly; }

    quintptr deviceHandle() const { return m_handle; }
    void setDeviceHandle(quintptr handle) { m_handle = handle; }
    ReceivePort& receivePort() { return *m_receivePort; }
    qint64 receivePortId() const;
    const std::deque<VXMIDIMessageTask>& taskList() const { return m_taskList; }

    // Type 18. True when the payload encoded and the library took the message.
    bool sendMessage(quint32 address, const VXPayload& payload);
    // Type 17; without a payload nothing but the address is sent.
    bool requestMessage(quint32 address, const VXPayload& payload = {});
    // The new record, or nothing when the payload did not encode or the message
    // did not go out (then the record list is unchanged).
    std::optional<VXMIDIMessageTask> sendMIDIMessage(quint32 address, const VXPayload& payload,
                                                     int type);

    void sendMessageOver(qint64 messageId, qint64 unused);
    // Hands the reply to the window's reply decoder, then fires the notice with
    // the address.
    void receiveMessage(quint32 address, const QByteArray& bytes);
    void deviceStateChange();
    int startUpdateFirmware(const QString& path);
    void dispose();

protected:
    // Hands the encoded message to the library; the message id, or nothing
    // when it did not go out.
    virtual std::optional<qint64> transmit(quint32 address, const QByteArray& bytes, int type);
    WindowContext& context() { return m_context; }

private:
    WindowContext& m_context;
    quintptr m_handle = 0;
    bool m_sendOnly = false;
    std::unique_ptr<ReceivePort> m_receivePort;
    std::deque<VXMIDIMessageTask> m_taskList;
};

} // namespace velantro
