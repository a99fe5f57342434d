#pragma once

#include "LinkHub.h"
#include "VXLibTools.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velantro {

class WindowContext;

// The window's binding to the device link library: one wrapper per library
// function and the callback entry points the library calls. Each kind of
// callback goes to the handler stored in its slot; a later registration
// replaces the earlier one, so a second connection redirects receive, state
// and send-complete calls to its own device.
//
// A call whose library function is missing fails (nullopt / false / null
// handle) with a console line; nothing here throws.
class DeviceManager : public QObject {
    Q_OBJECT
public:
    using ScanHandler = std::function<void(const QList<int>& indexes)>;
    using ReceiveHandler =
        std::function<void(quintptr handle, quint32 address, const QByteArray& bytes, qint64 last)>;
    using StateHandler = std::function<void(quintptr handle, int state)>;
    using SendCompleteHandler =
        std::function<void(quintptr handle, qint64 messageId, qint64 unused)>;
    using ProgressHandler =
        std::function<void(quintptr handle, qint64 a, qint64 b, qint64 c, qint64 d)>;

    static constexpr const char* kDeviceName = "Velantro Studio";

    explicit DeviceManager(WindowContext& context);
    // Tests: look functions up through `resolver` instead of the process.
    DeviceManager(WindowContext& context, VXLibTools::Resolver resolver);
    ~DeviceManager() override;

    static DeviceManager& sharedInstance(WindowContext& context);

    LinkHub& hub() { return *m_hub; }
    std::shared_ptr<LinkHub> sharedHub() const { return m_hub; }

    bool scanInDevice(ScanHandler handler);
    bool scanOutDevice(ScanHandler handler);
    // Stores the handlers, connects, registers the port with the new handle and
    // listens on it. 0 when the library refused or is missing.
    quintptr connectDevice(int inputIndex, int outputIndex, ReceivePort& port,
                           ReceiveHandler receive, StateHandler state,
                           SendCompleteHandler sendComplete);
    bool registerSendPort(quintptr handle, qint64 portId);
    bool setDeviceProcess(quintptr handle, ProgressHandler handler);
    // The library's message id; nullopt when nothing went out (missing function,
    // or a handle that is not a live connection of this application). The
    // bytes are copied and the copy kept until the library reports the
    // message sent, or the connection closes.
    std::optional<qint64> sendMidiMessage(quintptr handle, quint32 address, const QByteArray& bytes,
                                          int type);
    bool checkDeviceConnecting(quintptr handle);
    void disconnectDevice(quintptr handle);
    // The path is kept until the update's last progress report, or the
    // connection closes.
    std::optional<int> deviceStartUpdateFirmware(quintptr handle, const QString& path);
    std::optional<int> toolStartCompress(const quint8* input, int length, quint8* output);
    std::optional<int> toolStartDeCompress(const quint8* input, int length, quint8* output);
    // "" when the library gives null; nullopt when the function is missing.
    std::optional<QString> getNormalWav(const QString& path);
    // The texts are kept until the conversion's completion report (kind 3),
    // or the connection closes; `output` and `lengthCell` are the caller's to
    // keep as long.
    std::optional<int> namConvertCloData(quintptr handle, const QString& inputWav,
                                         const QString& outputWav, const QString& modelFile,
                                         quint8* output, uint64_t* lengthCell);

    // The port-message handler: only the program's own stored handler for the
    // message's kind runs, and only when the list has that kind's length.
    void handlePortMessage(const PortMessage& message);

    // Reached from the library's direct calls (scan results, send completions).
    void deliverScanIn(const QList<int>& indexes);
    void deliverScanOut(const QList<int>& indexes);
    void deliverSendComplete(quintptr handle, qint64 messageId, qint64 unused);

private:
    bool scan(const char* function, VXScanCallback entry, ScanHandler handler, ScanHandler& slot);
    bool liveOrDrop(quintptr handle, const char* what);

    WindowContext& m_context;
    std::shared_ptr<LinkHub> m_hub;
    VXLibTools _vxLibTools;

    ScanHandler _scanInDeviceCallbackReference;
    ScanHandler _scanOutDeviceCallbackReference;
    ReceiveHandler _reviceCallback;
    StateHandler _stateCallback;
    SendCompleteHandler _sendCallback;
    ProgressHandler _processCallback;
};

} // namespace velantro
