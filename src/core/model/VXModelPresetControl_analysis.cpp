// Decoding of the pedal's replies into the per-connection model. Every byte is
// read through ByteReader; a value that does not fit (a short payload, an
// index outside its list) stops that message where it is found, keeps what
// was stored before, prints one line and fires no sub-code notice.

#include "VXModelPresetControl.h"

#include "GlobalDataStruct.h"
#include "VXGlobalEQModel.h"
#include "VXModelManagerCenter.h"
#include "core/EventBus/GlobalEventBus.h"
#include "core/common/Console.h"
#include "core/common/Logging.h"
#include "core/common/WindowContext.h"
#include "core/model/decode/DecodeCheck.h"
#include "core/model/decode/VXBlockDecoders.h"
#include "core/model/decode/VXFactoryReset.h"
#include "core/model/decode/VXGlobalSingleTable.h"
#include "core/model/decode/VXPresetSingleTable.h"
#include "core/model/decode/VXReplyDecoder.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "core/usb_tools/VXMapDataEle.h"
#include "core/usb_tools/VXWire.h"

namespace velantro {

namespace {

// Gives the digits alone, with no prefix, so callers that want "0x" put it in their own text. A
// quint32 address widens to qint64 without changing sign, so 0x80000000 and above still print as
// positive numbers.
QString hex(qint64 value)
{
    return QString::number(value, 16);
}

// Runs `decode`; true when it went through, false (with one console line)
// when the message stopped.
template <class F> bool decodes(const QString& where, F&& decode)
{
    // Only the two decoding errors are turned into a console line and false; any other exception
    // passes through to the caller. Nothing is rolled back here, so whatever `decode` stored
    // before it threw stays stored.
    try {
        decode();
        return true;
    } catch (const ShortDataError& e) {
        qCWarning(lcDecode).noquote()
            << QStringLiteral("%1: short data (%2), rest of the message ignored")
                   .arg(where, QString::fromUtf8(e.what()));
    } catch (const decode::BadReplyError& e) {
        qCWarning(lcDecode).noquote() << QStringLiteral("%1: %2, rest of the message ignored")
                                             .arg(where, QString::fromUtf8(e.what()));
    }
    return false;
}

// `Record` must be constructible from a single name in braces. Order is kept, so the record at
// position i belongs to the name at position i, and an empty list of names gives an empty list of
// records.
template <class Record> QList<Record> namedRecords(const QStringList& names)
{
    QList<Record> records;
    for (const QString& name : names)
        records.append(Record{name});
    return records;
}

// Follow-up to the EQ block: the block's values are stored first, then the switch is asked for,
// and its answer comes back through analysisData under wire::kEqSwitch. Without a current device
// the request is dropped with a console line and the stored values stay.
void requestEqSwitch(WindowContext& context)
{
    VXDevice* device = VXDeviceManager::instance(context).getCurrentDevice();
    if (!device) {
        qCInfo(lcLink).noquote() << QStringLiteral(
            "analysisData: no current device for the EQ switch request");
        return;
    }
    device->requestMessage(wire::kEqSwitch,
                           {{QStringLiteral("type"), VXMapDataEle::makeInt32(wire::kEqSwitch)}});
}

} // namespace

void installReplyDecoder(WindowContext& context)
{
    // The control is looked up at each reply instead of being captured, because it is dropped with
    // the connection while this decoder may stay set. The context is captured by reference and
    // must outlive the decoder.
    VXDeviceManager::instance(context).setReplyDecoder(
        [&context](quint32 address, const QByteArray& bytes) {
            VXModelPresetControl::sharedInstance(context).analysisData(address, bytes);
        });
}

void VXModelPresetControl::analysisData(quint32 address, const QByteArray& bytes)
{
    consoleLine(QStringLiteral("analysisData：") + hex(address));
    // The update-mode probe's answer: the connection screen reacts to its notice.
    if (address == wire::kUpdateModeProbe)
        return;
    const QString where = QStringLiteral("analysisData 0x") + hex(address);
    if (bytes.size() < 4) {
        m_wholeReplies.insert(address, false);
        qCWarning(lcDecode).noquote()
            << QStringLiteral("%1: %2 bytes, no sub-code").arg(where).arg(bytes.size());
        return;
    }
    ByteReader head(bytes);
    const qint32 subCode = head.readInt32();
    consoleLine(QStringLiteral("subAddr:") + hex(subCode));
    const QByteArrayView afterHead = QByteArrayView(bytes).sliced(4);

    const bool whole = decodes(where, [&] {
        switch (address) {
        case wire::kFactoryResetProgress:
            m_context.connection<VXFactoryReset>().progress(subCode);
            break;
        case wire::kCurrentPreset:
            if (!takeCurrentPreset(subCode, afterHead))
                qCWarning(lcDecode).noquote()
                    << QStringLiteral("%1: preset %2 does not parse, kept the current one")
                           .arg(where)
                           .arg(subCode);
            break;
        case wire::kPresetSingle:
            analysisPersetSingleData(bytes);
            break;
        case wire::kPresetTransfer:
            consoleLine(QStringLiteral("export presetIndex: %1").arg(subCode));
            m_context.bus().fire(VXPresetExportEvent{subCode, afterHead.toByteArray()});
            break;
        case wire::kGlobalBlock:
            decode::readGlobalBlock(GlobalDataStruct::sharedInstance(m_context), bytes);
            break;
        case wire::kGlobalSingle:
            analysisGlobalSingleData(bytes);
            break;
        case wire::kDrumBlock:
            decode::readDrumBlock(GlobalDataStruct::sharedInstance(m_context), currentPreset.get(),
                                  bytes);
            break;
        case wire::kUserIrNames: {
            const QStringList names = decode::readUserIrNames(bytes);
            VXModelManagerCenter& catalogue = VXModelManagerCenter::sharedInstance(m_context);
            catalogue.overrideIRAlgorithmNames(names);
            // The whole list, also when the catalogue holds fewer models.
            catalogue.userIRList = namedRecords<VXUserIR>(names);
            // Renames the IR category's models after the new list.
            catalogue.getModels(VXModelManagerCenter::kIRCategoryId, QStringLiteral("All"));
            break;
        }
        case wire::kUserCloneNames: {
            const QStringList names = decode::readUserCloneNames(bytes);
            VXModelManagerCenter& catalogue = VXModelManagerCenter::sharedInstance(m_context);
            catalogue.overrideCloneAlgorithmNames(names);
            catalogue.userCloneList = namedRecords<VXUserClone>(names);
            break;
        }
        case wire::kUserIrRename:
        case wire::kUserCloneRename:
            // Already announced when the rename was sent.
            break;
        case wire::kUserIrWritten:
        case wire::kOperationResult:
        case wire::kUserCloneWritten:
            m_context.bus().fire(VXOperateEvent{address, bytes});
            break;
        case wire::kEqBlock: {
            const QList<double> values = decode::readEqBlock(bytes);
            VXGlobalEQModel& eq = VXGlobalEQModel::sharedInstance(m_context);
            for (int i = 0; i < values.size(); ++i)
                eq.setEQValue(i, values.at(i), false);
            requestEqSwitch(m_context);
            break;
        }
        case wire::kEqSwitch:
            VXGlobalEQModel::sharedInstance(m_context).setEQSwitch(
                ByteReader(afterHead).readInt32(), false);
            break;
        case wire::kEqValue: {
            consoleLine(QStringLiteral("eq 单数据"));
            const double value = ByteReader(afterHead).readFloat();
            VXGlobalEQModel::sharedInstance(m_context).setEQValue(subCode, value, false);
            break;
        }
        default:
            consoleLine(QStringLiteral("未处理的地址1:0x ") + hex(address));
            break;
        }
    });
    m_wholeReplies.insert(address, whole);
}

// Looks the sub-type up in the table and lets the row decode the bytes behind it into this control
// and the current preset. Decoding errors are caught here, so the guard in analysisData does not
// see them. A message that stops returns before the notice, so it cannot complete a wait for that
// sub-type.
void VXModelPresetControl::analysisPersetSingleData(const QByteArray& bytes)
{
    ByteReader r(bytes);
    qint32 subType = 0;
    if (!decodes(QStringLiteral("analysisPersetSingleData"), [&] { subType = r.readInt32(); }))
        return;
    if (const decode::PresetSingleRow* row = decode::findPresetSingleRow(subType)) {
        decode::PresetSingleTarget target{*this, currentPreset.get(), subType};
        const QByteArrayView data = r.rest();
        if (!decodes(QStringLiteral("analysisPersetSingleData 0x") + hex(subType),
                     [&] { row->decode(target, data); }))
            return;
    } else {
        consoleLine(QStringLiteral("预设数据单参数子命令为处理"));
        consoleLine(QStringLiteral("未处理的地址2:0x") + hex(subType));
    }
    // Fired after the row has run, so receivers read the updated state. A sub-type without a row
    // is only printed but still reaches this line, and a wait for it completes.
    m_context.bus().fire(VXMessageNoticeEvent{subType});
}

// Global counterpart of analysisPersetSingleData, with the same rule that a stopped message fires
// no notice. The row gets the reader itself, already moved past the sub-address, and takes as many
// values from it as it needs.
void VXModelPresetControl::analysisGlobalSingleData(const QByteArray& bytes)
{
    ByteReader r(bytes);
    qint32 subAddress = 0;
    if (!decodes(QStringLiteral("analysisGlobalSingleData"), [&] { subAddress = r.readInt32(); }))
        return;
    if (const decode::GlobalSingleRow* row = decode::findGlobalSingleRow(subAddress)) {
        decode::GlobalSingleTarget target{GlobalDataStruct::sharedInstance(m_context), *this,
                                          subAddress};
        if (!decodes(QStringLiteral("analysisGlobalSingleData 0x") + hex(subAddress),
                     [&] { row->store(target, r); }))
            return;
    } else {
        consoleLine(QStringLiteral("全局数据子命令为处理"));
        consoleLine(QStringLiteral("未处理的地址3:0x") + hex(subAddress));
    }
    m_context.bus().fire(VXMessageNoticeEvent{subAddress});
}

} // namespace velantro
