#pragma once

#include "VXMapDataEle.h"

#include <QByteArray>
#include <QObject>

#include <deque>
#include <optional>

namespace velantro {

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

    quintptr deviceHandle() const { return m_handle; }
    void setDeviceHandle(quintptr handle) { m_handle = handle; }
    qint64 receivePortId() const { return m_receivePortId; }
    const std::deque<VXMIDIMessageTask>& taskList() const { return m_taskList; }

    // Type 18. True when the payload encoded and the library took the message.
    bool sendMessage(quint32 address, const VXPayload& payload);
    // Type 17; without a payload nothing but the address is sent.
    bool requestMessage(quint32 address, const VXPayload& payload = {});
    std::optional<VXMIDIMessageTask> sendMIDIMessage(quint32 address, const VXPayload& payload, int type);

    void sendMessageOver(qint64 messageId, qint64 unused);
    void receiveMessage(quint32 address, const QByteArray& bytes);
    void deviceStateChange();
    int startUpdateFirmware(const QString& path);
    void dispose();

private:
    WindowContext& m_context;
    quintptr m_handle = 0;
    qint64 m_receivePortId = 0;
    std::deque<VXMIDIMessageTask> m_taskList;
};

} // namespace velantro
