#include "DeviceManager.h"

#include "core/common/Guard.h"
#include "core/common/Logging.h"
#include "core/common/WindowContext.h"
#include "core/usb_tools/LinkLoader.h"

namespace velantro {

namespace {

// Exact list lengths that handlePortMessage demands before it indexes a report. The highest index
// read is 3 for a state and 6 for the other two, so a list of another length is ignored instead of
// being read past its end.
constexpr int kStateListLength = 4;
constexpr int kReceiveListLength = 7;
constexpr int kProgressListLength = 7;

// The library's direct calls carry no context of ours; the hub is found as the
// context of the posting interface the library holds.
LinkHub* installedHub()
{
    // The cast holds only while the context handed over with the posting interface is a LinkHub. A
    // process without the symbol, or a null context, gives null, which the callers test before
    // they use the hub.
    auto* context = reinterpret_cast<void* (*)()>(VXLibTools::processSymbol("vxPostingContext"));
    return context ? static_cast<LinkHub*>(context()) : nullptr;
}

// Copies the library's array, so a handler can keep the list after the callback has returned. A
// null pointer or a count of zero or less gives an empty list, which is still delivered.
QList<int> indexList(const int32_t* indexes, int32_t count)
{
    QList<int> list;
    if (!indexes || count <= 0)
        return list;
    list.reserve(count);
    for (int32_t i = 0; i < count; ++i)
        list.append(indexes[i]);
    return list;
}

void entryScanIn(const int32_t* indexes, int32_t count)
{
    const QList<int> list = indexList(indexes, count);
    guarded("scan-in callback", [&] {
        if (LinkHub* hub = installedHub(); hub && hub->scanReceiver())
            hub->scanReceiver()->deliverScanIn(list);
    });
}

void entryScanOut(const int32_t* indexes, int32_t count)
{
    const QList<int> list = indexList(indexes, count);
    guarded("scan-out callback", [&] {
        if (LinkHub* hub = installedHub(); hub && hub->scanReceiver())
            hub->scanReceiver()->deliverScanOut(list);
    });
}

void entrySendComplete(VXLinkHandle handle, int32_t messageId, int32_t unused, int32_t)
{
    guarded("send-complete callback", [&] {
        LinkHub* hub = installedHub();
        if (!hub)
            return;
        if (hub->sendCompleteReceiver())
            hub->sendCompleteReceiver()->deliverSendComplete(reinterpret_cast<quintptr>(handle),
                                                             messageId, unused);
        // Runs after the receiver has been told and does not depend on there being one, so the
        // message's bytes are freed even when nobody listens for completions.
        hub->buffers().sendCompleted(reinterpret_cast<quintptr>(handle), messageId);
    });
}

// A text as the library reads it, kept apart from the QString it came from.
std::shared_ptr<const QByteArray> heldText(const QString& text)
{
    return std::make_shared<const QByteArray>(text.toUtf8());
}

// Receive, state and progress reports arrive as port messages naming these
// entry points; the port handler dispatches to the stored handlers instead of
// calling an address taken from a message. Called directly (which the library
// must not do: it could be on another thread) they do nothing.
void entryReceive(VXLinkHandle, uint32_t, const uint8_t*, uint32_t, int32_t) {}
void entryState(VXLinkHandle, int32_t) {}
void entryProgress(VXLinkHandle, int32_t, int32_t, int32_t, int32_t) {}

QString hex(quintptr handle)
{
    return QString::number(static_cast<qulonglong>(handle), 16);
}

} // namespace

DeviceManager::DeviceManager(WindowContext& context)
    : DeviceManager(context, &VXLibTools::processSymbol)
{
}

// Both functions are looked up before either is used: init hands the library the hub's interface,
// and postingContext is what installedHub needs later to find that hub again. With either one
// missing nothing is installed, but the object can still make calls whose functions exist.
DeviceManager::DeviceManager(WindowContext& context, VXLibTools::Resolver resolver)
    : m_context(context), m_hub(LinkHub::forContext(context)), _vxLibTools(std::move(resolver))
{
    auto* init =
        _vxLibTools.function<intptr_t(const VXPostingInterface*)>("vxInitPostingInterface");
    auto* postingContext = _vxLibTools.function<void*()>("vxPostingContext");
    if (!init || !postingContext) {
        qCWarning(lcLink).noquote() << QStringLiteral(
            "device link: no posting interface installed; the pedal cannot report to "
            "this program");
        return;
    }
    init(m_hub->postingInterface());
    m_hub->setInstalled(init, postingContext);
}

DeviceManager::~DeviceManager() = default;

DeviceManager& DeviceManager::sharedInstance(WindowContext& context)
{
    if (auto* existing = context.findService<DeviceManager>())
        return *existing;
    // A load put off at start happens now, before the first function is looked up.
    ensureDeviceLinkLibrary();
    return context.service<DeviceManager>();
}

// Shared by both scan directions, which differ in library function, entry point and handler slot.
// True means only that the scan was requested; the devices come through the handler. If the
// function is missing, the handler from an earlier scan stays in its slot.
bool DeviceManager::scan(const char* function, VXScanCallback entry, ScanHandler handler,
                         ScanHandler& slot)
{
    auto* call = _vxLibTools.function<void(const char*, VXScanCallback)>(function);
    if (!call)
        return false;
    // Handler and receiver are set before the call, so results the library delivers while the call
    // is still running find them. The hub is shared by all windows and holds one scan receiver, so
    // results go to the DeviceManager that scanned last.
    slot = std::move(handler);
    m_hub->setScanReceiver(this);
    // The name lives only for the call.
    const QByteArray name(kDeviceName);
    call(name.constData(), entry);
    return true;
}

bool DeviceManager::scanInDevice(ScanHandler handler)
{
    return scan("scanInDevice", &entryScanIn, std::move(handler), _scanInDeviceCallbackReference);
}

bool DeviceManager::scanOutDevice(ScanHandler handler)
{
    return scan("scanOutDevice", &entryScanOut, std::move(handler),
                _scanOutDeviceCallbackReference);
}

quintptr DeviceManager::connectDevice(int inputIndex, int outputIndex, ReceivePort& port,
                                      ReceiveHandler receive, StateHandler state,
                                      SendCompleteHandler sendComplete)
{
    using Connect = VXLinkHandle(int32_t, int32_t, const char*, VXReceiveCallback, VXStateCallback,
                                 VXSendCompleteCallback);
    auto* call = _vxLibTools.function<Connect>("connectDevice");
    if (!call)
        return 0;
    // Stored before the call, since a send completion enters directly and needs no port. Receive
    // and state reports reach their handlers only through the port listened on below; the entry
    // points passed for them do nothing.
    _reviceCallback = std::move(receive);
    _stateCallback = std::move(state);
    _sendCallback = std::move(sendComplete);
    m_hub->setSendCompleteReceiver(this);
    const auto handle = reinterpret_cast<quintptr>(
        call(inputIndex, outputIndex, "97", &entryReceive, &entryState, &entrySendComplete));
    registerSendPort(handle, port.id());
    port.listen([this](const PortMessage& message) { handlePortMessage(message); });
    // Only a non-null handle becomes live. liveOrDrop checks this set, so without this step every
    // send, firmware update and conversion on the new connection would be dropped.
    if (handle)
        m_hub->addLiveHandle(handle);
    return handle;
}

// True says that the library function was found and called, not that the library accepted the
// port, as the function returns nothing.
bool DeviceManager::registerSendPort(quintptr handle, qint64 portId)
{
    auto* call = _vxLibTools.function<void(VXLinkHandle, int64_t)>("registerSendPort");
    if (!call)
        return false;
    call(reinterpret_cast<VXLinkHandle>(handle), portId);
    return true;
}

bool DeviceManager::setDeviceProcess(quintptr handle, ProgressHandler handler)
{
    auto* call =
        _vxLibTools.function<int32_t(VXLinkHandle, VXProgressCallback)>("deviceProcessCallback");
    if (!call)
        return false;
    // Replaced only once the function is known to exist, and before the library is told, so a
    // failed lookup leaves the earlier handler working.
    _processCallback = std::move(handler);
    call(reinterpret_cast<VXLinkHandle>(handle), &entryProgress);
    return true;
}

// Keeps a handle that was never connected, or is already disconnected, from reaching the library,
// which would take the number for a pointer. `what` only names the dropped action in the log.
bool DeviceManager::liveOrDrop(quintptr handle, const char* what)
{
    if (m_hub->isLive(handle))
        return true;
    qCWarning(lcLink).noquote()
        << QStringLiteral("device link: %1 dropped: handle %2 is not a live connection")
               .arg(QString::fromUtf8(what), hex(handle));
    return false;
}

std::optional<qint64> DeviceManager::sendMidiMessage(quintptr handle, quint32 address,
                                                     const QByteArray& bytes, int type)
{
    if (!liveOrDrop(handle, "send"))
        return std::nullopt;
    auto* call =
        _vxLibTools.function<int32_t(VXLinkHandle, int32_t, const uint8_t*, int32_t, int32_t)>(
            "sendMidiMessage");
    if (!call)
        return std::nullopt;
    // A copy of our own (`bytes` may share or borrow its data), kept until
    // the library reports the message sent.
    auto held = std::make_shared<const QByteArray>(bytes.constData(), bytes.size());
    // Registered before the call because the completion may arrive while the call runs. If the
    // call is left without an id, the destructor drops the entry.
    LinkBuffers::PendingSend pending(m_hub->buffers(), handle, held);
    const int32_t id = call(reinterpret_cast<VXLinkHandle>(handle), static_cast<int32_t>(address),
                            reinterpret_cast<const uint8_t*>(held->constData()),
                            static_cast<int32_t>(held->size()), type);
    // Ties the held bytes to the returned id: after id 7, the bytes stay until a completion for
    // this handle and 7. A negative id frees them at once, yet is still returned to the caller, so
    // a result with a value does not prove that the message went out.
    pending.sent(id);
    return id;
}

// A missing library function reads as not connected. The handle goes to the library without the
// live check.
bool DeviceManager::checkDeviceConnecting(quintptr handle)
{
    auto* call = _vxLibTools.function<bool(VXLinkHandle)>("checkDeviceConnecting");
    return call && call(reinterpret_cast<VXLinkHandle>(handle));
}

void DeviceManager::disconnectDevice(quintptr handle)
{
    // Comes first, so that sends, updates and conversions on this handle are refused from here on,
    // even if the library function turns out to be missing.
    m_hub->removeLiveHandle(handle);
    auto* call = _vxLibTools.function<void(VXLinkHandle)>("disConnectDevice");
    if (!call)
        return; // the library was not told: what it holds stays held
    call(reinterpret_cast<VXLinkHandle>(handle));
    // Must follow the library call: until that returns, the library may still read the held bytes
    // and texts.
    m_hub->buffers().connectionClosed(handle);
}

std::optional<int> DeviceManager::deviceStartUpdateFirmware(quintptr handle, const QString& path)
{
    if (!liveOrDrop(handle, "firmware update"))
        return std::nullopt;
    auto* call = _vxLibTools.function<int32_t(VXLinkHandle, const char*)>("deviceStartUpdate");
    if (!call)
        return std::nullopt;
    const std::shared_ptr<const QByteArray> text = heldText(path);
    const int32_t result = call(reinterpret_cast<VXLinkHandle>(handle), text->constData());
    // Zero is the result that counts as started, so only then must the path outlive this function.
    // With another result the local pointer frees the text on return.
    if (result == 0)
        m_hub->buffers().keepUntilUpdateEnds(handle, text);
    return result;
}

// The library is given no size for `output`, so the caller must provide enough room for the
// result. Nothing is held after the call, and the library's own result code is passed on
// unchanged.
std::optional<int> DeviceManager::toolStartCompress(const quint8* input, int length, quint8* output)
{
    auto* call =
        _vxLibTools.function<int32_t(const uint8_t*, int32_t, uint8_t*)>("toolStartCompress");
    if (!call)
        return std::nullopt;
    return call(input, length, output);
}

std::optional<int> DeviceManager::toolStartDeCompress(const quint8* input, int length,
                                                      quint8* output)
{
    auto* call =
        _vxLibTools.function<int32_t(const uint8_t*, int32_t, uint8_t*)>("toolStartDecompress");
    if (!call)
        return std::nullopt;
    return call(input, length, output);
}

std::optional<QString> DeviceManager::getNormalWav(const QString& path)
{
    auto* call = _vxLibTools.function<const char*(const char*)>("getNormalWav");
    if (!call)
        return std::nullopt;
    const QByteArray text = path.toUtf8();
    const char* result = call(text.constData());
    // Copied into a QString before `text` goes out of scope, so the returned value depends on
    // neither the library's memory nor the path passed in.
    return result ? QString::fromUtf8(result) : QString();
}

std::optional<int> DeviceManager::namConvertCloData(quintptr handle, const QString& inputWav,
                                                    const QString& outputWav,
                                                    const QString& modelFile, quint8* output,
                                                    uint64_t* lengthCell)
{
    if (!liveOrDrop(handle, "clone conversion"))
        return std::nullopt;
    using Convert =
        int32_t(VXLinkHandle, const char*, const char*, const char*, uint8_t*, uint64_t*);
    auto* call = _vxLibTools.function<Convert>("namConvertCloData");
    if (!call)
        return std::nullopt;
    struct Texts {
        QByteArray in, out, model;
    };
    // One shared block holds all three texts, so a single entry in LinkBuffers keeps them alive
    // together and frees them together.
    auto texts = std::make_shared<const Texts>(
        Texts{inputWav.toUtf8(), outputWav.toUtf8(), modelFile.toUtf8()});
    const int32_t result =
        call(reinterpret_cast<VXLinkHandle>(handle), texts->in.constData(), texts->out.constData(),
             texts->model.constData(), output, lengthCell);
    // Here a positive result means started, unlike the firmware update, where zero does. Zero or a
    // negative result leaves nothing to wait for, and the texts are freed on return.
    if (result > 0)
        m_hub->buffers().keepUntilConverted(handle, texts);
    return result;
}

void DeviceManager::handlePortMessage(const PortMessage& message)
{
    const QList<qint64>& v = message.values;
    if (v.isEmpty())
        return;
    // The kind is in v[0] and the handle in v[2]. A shorter list gets handle 0 here, but the
    // length checks below reject it before a handler sees it.
    const auto handle = static_cast<quintptr>(v.size() > 2 ? v[2] : 0);
    switch (v[0]) {
    case VX_PORT_STATE:
        if (v.size() == kStateListLength && _stateCallback)
            _stateCallback(handle, static_cast<int>(v[3]));
        break;
    case VX_PORT_RECEIVE:
        if (v.size() == kReceiveListLength && _reviceCallback)
            _reviceCallback(handle, static_cast<quint32>(v[3]), message.bytes, v[6]);
        break;
    case VX_PORT_PROGRESS:
        if (v.size() != kProgressListLength)
            break;
        // The handler is optional but the buffer update is not: without it, the texts of finished
        // updates and conversions would stay held until the disconnect. For example, v[3] = 1 with
        // v[4] = 100 and v[5] = 100 releases the firmware path.
        if (_processCallback)
            _processCallback(handle, v[3], v[4], v[5], v[6]);
        m_hub->buffers().progress(handle, v[3], v[4], v[5]);
        break;
    default:
        break;
    }
}

void DeviceManager::deliverScanIn(const QList<int>& indexes)
{
    if (_scanInDeviceCallbackReference)
        _scanInDeviceCallbackReference(indexes);
}

void DeviceManager::deliverScanOut(const QList<int>& indexes)
{
    if (_scanOutDeviceCallbackReference)
        _scanOutDeviceCallbackReference(indexes);
}

void DeviceManager::deliverSendComplete(quintptr handle, qint64 messageId, qint64 unused)
{
    if (_sendCallback)
        _sendCallback(handle, messageId, unused);
}

} // namespace velantro
