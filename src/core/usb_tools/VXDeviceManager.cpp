#include "VXDeviceManager.h"

#include "DeviceManager.h"
#include "VXDevice.h"
#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/Logging.h"
#include "core/common/WindowContext.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace velantro {

namespace {
constexpr int kScanIntervalMs = 1000;
constexpr int kDelayedConnectMs = 1000;

// The endpoints one scan found; shared by its two handlers.
struct ScanRecord {
    // The value -1 means not found yet, so index 0 counts as a found endpoint.
    int input = -1;
    int output = -1;
    bool complete() const { return input != -1 && output != -1; }
};
} // namespace

VXDeviceManager::VXDeviceManager(WindowContext& context) : m_context(context) {}

VXDeviceManager::~VXDeviceManager() = default;

VXDeviceManager& VXDeviceManager::instance(WindowContext& context)
{
    return context.service<VXDeviceManager>();
}

VXDevice* VXDeviceManager::getCurrentDevice() const
{
    return m_devices.empty() ? nullptr : m_devices.front().get();
}

QList<VXDevice*> VXDeviceManager::deviceList() const
{
    QList<VXDevice*> list;
    for (const auto& d : m_devices)
        list.append(d.get());
    return list;
}

void VXDeviceManager::startScanTimer()
{
    // Stopping first keeps a single timer: a second start replaces the running one and begins a
    // new interval.
    stopScanTimer();
    m_scanTimer = new QTimer(this);
    m_scanTimer->setInterval(kScanIntervalMs);
    connect(m_scanTimer, &QTimer::timeout, this,
            [this] { guarded("device scan tick", [this] { scanTick(); }); });
    m_scanTimer->start();
}

void VXDeviceManager::stopScanTimer()
{
    if (!m_scanTimer)
        return;
    m_scanTimer->stop();
    // Deleted later because the stop may come from inside the timer's own timeout handler.
    // Clearing the pointer makes a second stop do nothing.
    m_scanTimer->deleteLater();
    m_scanTimer = nullptr;
}

bool VXDeviceManager::isScanTimerActive() const
{
    return m_scanTimer && m_scanTimer->isActive();
}

void VXDeviceManager::scanTick()
{
    if (!m_devices.empty()) {
        // Only the first device is watched. A tick that removes it does not scan as well; that is
        // left to the next tick, if the list is then empty.
        VXDevice* current = m_devices.front().get();
        if (!checkDeviceConnecting(current))
            disConnectDevice(current);
        return;
    }
    scanDeviceWithName();
}

void VXDeviceManager::scanDeviceWithName()
{
    // A delayed connect still holds the endpoints of an earlier scan, and another scan before it
    // runs could lead to a second connect.
    if (m_pendingConnects > 0)
        return;
    // Both handlers hold a reference to the record, so it stays valid if results arrive after this
    // function has returned.
    auto record = std::make_shared<ScanRecord>();
    QPointer<VXDeviceManager> self(this);

    auto connectNow = [self, record] {
        if (!self)
            return;
        // A device may have been added while the results or the delay were pending, so the list is
        // checked again just before connecting.
        if (!self->m_devices.empty()) {
            qCWarning(lcLink).noquote() << QStringLiteral(
                "device link: a pedal is already connected; the scan's connect is dropped");
            return;
        }
        self->connectDevice(record->input, record->output);
    };

    // The handler that completes the record starts the connect. Input 0 followed by output 1
    // connects at once as (0, 1); the same results in the opposite order connect after 1000 ms.
    DeviceManager& link = DeviceManager::sharedInstance(m_context);
    link.scanInDevice([self, record, connectNow](const QList<int>& indexes) {
        // The last index wins: a list of 0 and 2 leaves 2. An empty list leaves the record as it
        // was.
        for (int index : indexes) {
            record->input = index;
            consoleLine(QStringLiteral("123---") + QString::number(index));
        }
        if (!self || !record->complete())
            return;
        // Raised before the timer starts so that ticks during the wait do not scan, and lowered
        // before the connect so that a failed one does not block later scans.
        ++self->m_pendingConnects;
        // The manager is the timer's context object, so Qt drops the call if the manager is
        // destroyed first and the lambda can use self unchecked.
        QTimer::singleShot(kDelayedConnectMs, self.data(), [self, connectNow] {
            guarded("delayed device connect", [&] {
                --self->m_pendingConnects;
                connectNow();
            });
        });
    });
    link.scanOutDevice([record, connectNow](const QList<int>& indexes) {
        for (int index : indexes) {
            record->output = index;
            consoleLine(QStringLiteral("123---") + QString::number(index));
        }
        if (record->complete())
            connectNow();
    });
}

VXDevice* VXDeviceManager::connectDevice(int inputIndex, int outputIndex)
{
    auto device = std::make_unique<VXDevice>(m_context);
    // The callbacks hold a QPointer, so one that arrives after the device is deleted does nothing.
    QPointer<VXDevice> target(device.get());
    const quintptr handle = DeviceManager::sharedInstance(m_context).connectDevice(
        inputIndex, outputIndex, device->receivePort(),
        [target](quintptr, quint32 address, const QByteArray& bytes, qint64) {
            if (target)
                target->receiveMessage(address, bytes);
        },
        [target](quintptr, int) {
            if (target)
                target->deviceStateChange();
        },
        [target](quintptr, qint64 messageId, qint64 unused) {
            if (target)
                target->sendMessageOver(messageId, unused);
        });
    if (!handle)
        return nullptr; // the device and its port go with it

    // The handle is set and the device listed before the event fires, so listeners already find it
    // in deviceList().
    device->setDeviceHandle(handle);
    VXDevice* added = device.get();
    m_devices.push_back(std::move(device));
    consoleLine(QStringLiteral("pointer.address.toRadixString(16):") +
                QString::number(static_cast<qulonglong>(handle), 16));
    m_context.bus().fire(VXDeviceStateChangeEvent{ConnectionStatus::connecting});

    WindowContext* context = &m_context;
    // Progress goes straight to the window's bus: kind, current and total are passed on, the
    // handle and the last number are dropped.
    DeviceManager::sharedInstance(m_context).setDeviceProcess(
        handle, [context](quintptr, qint64 kind, qint64 current, qint64 total, qint64) {
            context->bus().fire(VXMessageProcessEvent{kind, current, total});
        });
    return added;
}

void VXDeviceManager::disConnectDevice(VXDevice* device)
{
    m_context.bus().fire(VXDeviceStateChangeEvent{ConnectionStatus::notConnected});
    auto it = std::find_if(m_devices.begin(), m_devices.end(),
                           [device](const auto& d) { return d.get() == device; });
    if (it != m_devices.end()) {
        DeviceManager::sharedInstance(m_context).disconnectDevice(device->deviceHandle());
        device->dispose();
        // The device may be on the call stack (a callback of its own): delete later.
        it->release()->deleteLater();
        m_devices.erase(it);
    }
    // cleanCache: the controllers go in the order they registered with the context.
    if (m_devices.empty())
        m_context.dropConnectionState();
}

bool VXDeviceManager::checkDeviceConnecting(VXDevice* device) const
{
    // The list test compares pointers only and comes first, so nullptr or a device already removed
    // gives false without being dereferenced.
    const bool listed = std::any_of(m_devices.begin(), m_devices.end(),
                                    [device](const auto& d) { return d.get() == device; });
    return listed &&
           DeviceManager::sharedInstance(m_context).checkDeviceConnecting(device->deviceHandle());
}

VXDevice* VXDeviceManager::appendDevice(std::unique_ptr<VXDevice> device)
{
    // Unlike connectDevice(), this fires no event and sets up no callbacks. The device becomes the
    // current one only if the list was empty.
    m_devices.push_back(std::move(device));
    return m_devices.back().get();
}

QByteArray VXDeviceManager::startCompressData(const QByteArray& bytes)
{
    return runTool(true, bytes);
}

QByteArray VXDeviceManager::startDecompressData(const QByteArray& bytes)
{
    return runTool(false, bytes);
}

QByteArray VXDeviceManager::runTool(bool compress, const QByteArray& bytes)
{
    // The tools take the length as an int, so larger input is refused here instead of being cut by
    // the cast below.
    if (bytes.size() > std::numeric_limits<int32_t>::max())
        return {};
    // Buffers are ours for the call only: the library copies what it reads and
    // writes at most kToolBufferSize bytes.
    std::vector<quint8> input(bytes.begin(), bytes.end());
    std::vector<quint8> output(kToolBufferSize, 0);
    DeviceManager& link = DeviceManager::sharedInstance(m_context);
    const auto length = static_cast<int>(input.size());
    const std::optional<int> n =
        compress ? link.toolStartCompress(input.data(), length, output.data())
                 : link.toolStartDeCompress(input.data(), length, output.data());
    if (!n || *n <= 0)
        return {};
    // The reported count is capped at the buffer size: a result of 60000 would still return 50000
    // bytes.
    return QByteArray(reinterpret_cast<const char*>(output.data()), std::min(*n, kToolBufferSize));
}

} // namespace velantro
