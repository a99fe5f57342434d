#include "VXDevice.h"

#include "DeviceManager.h"
#include "LinkHub.h"
#include "VXDeviceManager.h"
#include "VXMessageManager.h"
#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/Logging.h"
#include "core/common/WindowContext.h"

#include <QDateTime>

#include <algorithm>

namespace velantro {

VXDevice::VXDevice(WindowContext& context, QObject* parent)
    : QObject(parent), m_context(context),
      m_receivePort(std::make_unique<ReceivePort>(LinkHub::forContext(context)))
{
}

VXDevice::~VXDevice() = default;

std::unique_ptr<VXDevice> VXDevice::fromHandleText(WindowContext& context, const QString& text)
{
    // Digits only: no sign, prefix, blanks or upper case, so that writer and
    // reader agree on one form.
    const bool digits = !text.isEmpty() && text.size() <= int(2 * sizeof(quintptr)) &&
                        std::all_of(text.begin(), text.end(), [](QChar c) {
                            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
                        });
    bool ok = false;
    const qulonglong handle = digits ? text.toULongLong(&ok, 16) : 0;
    // The text "1f" gives handle 31, while "1F", "0x1f", an empty text and "0" all end here with
    // nullptr.
    if (!ok || handle == 0)
        return nullptr;
    auto device = std::make_unique<VXDevice>(context);
    device->setDeviceHandle(static_cast<quintptr>(handle));
    device->m_sendOnly = true;
    return device;
}

QString VXDevice::handleText() const
{
    return QString::number(static_cast<qulonglong>(m_handle), 16);
}

qint64 VXDevice::receivePortId() const
{
    return m_receivePort->id();
}

bool VXDevice::sendMessage(quint32 address, const VXPayload& payload)
{
    return sendMIDIMessage(address, payload, kSet).has_value();
}

bool VXDevice::requestMessage(quint32 address, const VXPayload& payload)
{
    if (payload.isEmpty()) {
        // A charArray with no values and length 0 stands in for the missing payload, so this case
        // takes the same encoding path as the others.
        const VXPayload none{{QStringLiteral("data"), VXMapDataEle::makeCharArray({}, 0)}};
        return sendMIDIMessage(address, none, kRequest).has_value();
    }
    return sendMIDIMessage(address, payload, kRequest).has_value();
}

std::optional<VXMIDIMessageTask> VXDevice::sendMIDIMessage(quint32 address,
                                                           const VXPayload& payload, int type)
{
    QString error;
    const std::optional<QByteArray> bytes = VXMessageManager::makeDataList(payload, &error);
    if (!bytes) {
        qCWarning(lcLink).noquote()
            << QStringLiteral("message %1 not sent: %2").arg(QString::number(address, 16), error);
        return std::nullopt;
    }
    // Printed before the transmit, so the line also appears for a message that then fails to go
    // out.
    consoleLine(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) +
                QStringLiteral("-上位机发送的请求命令地址：") + QString::number(address, 16));
    const std::optional<qint64> id = transmit(address, *bytes, type);
    if (!id)
        return std::nullopt;
    VXMIDIMessageTask record;
    record.messageId = *id;
    record.address = address;
    record.data = payload;
    record.type = type;
    // Completions for a send-only device go to the main window, so a record kept here would not be
    // removed by them.
    if (m_sendOnly)
        return record;

    // Consecutive sends of one address and type keep one record; the earlier
    // message has gone out all the same.
    if (!m_taskList.empty() && m_taskList.back().address == address &&
        m_taskList.back().type == type)
        m_taskList.pop_back();
    // Just the last record is compared: sets to addresses 1, 1, 2 leave two records, while 1, 2, 1
    // leave three.
    m_taskList.push_back(record);
    return record;
}

std::optional<qint64> VXDevice::transmit(quint32 address, const QByteArray& bytes, int type)
{
    return DeviceManager::sharedInstance(m_context).sendMidiMessage(m_handle, address, bytes, type);
}

void VXDevice::sendMessageOver(qint64 messageId, qint64)
{
    // Request records stay until a later send of the same kind or dispose.
    for (auto it = m_taskList.begin(); it != m_taskList.end(); ++it) {
        // An id without a record, such as that of a replaced message, matches nothing and changes
        // nothing. Erasing invalidates the iterator, hence the return straight after it.
        if (it->messageId == messageId && it->type != kRequest) {
            m_taskList.erase(it);
            return;
        }
    }
}

void VXDevice::receiveMessage(quint32 address, const QByteArray& bytes)
{
    // The event carries only the address, so the reply bytes reach the window through the decoder
    // alone; with none installed they go no further.
    if (const auto& decode = VXDeviceManager::instance(m_context).replyDecoder())
        guarded("decoding a device reply", [&] { decode(address, bytes); });
    m_context.bus().fire(VXMessageNoticeEvent{static_cast<qint64>(address)});
}

void VXDevice::deviceStateChange()
{
    consoleLine(QStringLiteral("deviceStateChange"));
}

int VXDevice::startUpdateFirmware(const QString& path)
{
    // A call that yields no result is reported as -1; other values are passed on unchanged.
    return DeviceManager::sharedInstance(m_context)
        .deviceStartUpdateFirmware(m_handle, path)
        .value_or(-1);
}

void VXDevice::dispose()
{
    consoleLine(QStringLiteral("VXDevice disposed"));
    // The object lives on after this, since disConnectDevice() deletes it later. Closing the port
    // now keeps messages that are already queued from reaching its handler in the meantime.
    m_handle = 0;
    m_taskList.clear();
    m_receivePort->close();
}

} // namespace velantro
