#include "PresetReplyDecoder.h"

#include "DecodeCheck.h"
#include "VXBlockDecoders.h"
#include "VXFactoryReset.h"
#include "VXGlobalSingleTable.h"
#include "VXPresetSingleTable.h"
#include "VXReplyDecoder.h"
#include "core/EventBus/GlobalEventBus.h"
#include "core/common/Console.h"
#include "core/common/Logging.h"
#include "core/common/WindowContext.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/PresetCommands.h"
#include "core/model/VXGlobalEQModel.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "core/usb_tools/VXWire.h"

namespace velantro {

namespace {

QString hex(qint64 value)
{
    return QString::number(value, 16);
}

// Runs `decode`; true when it went through, false (with one console line)
// when the message stopped.
template <class F> bool decodes(const QString& where, F&& decode)
{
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

template <class Record> QList<Record> namedRecords(const QStringList& names)
{
    QList<Record> records;
    for (const QString& name : names)
        records.append(Record{name});
    return records;
}

} // namespace

void installReplyDecoder(WindowContext& context)
{
    VXDeviceManager::instance(context).setReplyDecoder(
        [&context](quint32 address, const QByteArray& bytes) {
            VXModelPresetControl::sharedInstance(context).analysisData(address, bytes);
        });
}

void PresetReplyDecoder::decode(quint32 address, const QByteArray& bytes)
{
    WindowContext& context = m_control.context();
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

    // A reply read to its end whose contents are refused all the same.
    bool refused = false;
    const bool read = decodes(where, [&] {
        switch (address) {
        case wire::kFactoryResetProgress:
            context.connection<VXFactoryReset>().progress(subCode);
            break;
        case wire::kCurrentPreset:
            refused = !m_control.takeCurrentPreset(subCode, afterHead);
            if (refused)
                qCWarning(lcDecode).noquote()
                    << QStringLiteral("%1: preset %2 does not parse, kept the current one")
                           .arg(where)
                           .arg(subCode);
            break;
        case wire::kPresetSingle:
            refused = !decodePresetSingle(bytes);
            break;
        case wire::kPresetTransfer:
            consoleLine(QStringLiteral("export presetIndex: %1").arg(subCode));
            context.bus().fire(VXPresetExportEvent{subCode, afterHead.toByteArray()});
            break;
        case wire::kGlobalBlock:
            decode::readGlobalBlock(GlobalDataStruct::sharedInstance(context), bytes);
            break;
        case wire::kGlobalSingle:
            refused = !decodeGlobalSingle(bytes);
            break;
        case wire::kDrumBlock:
            decode::readDrumBlock(GlobalDataStruct::sharedInstance(context),
                                  m_control.currentPreset.get(), bytes);
            break;
        case wire::kUserIrNames: {
            const QStringList names = decode::readUserIrNames(bytes);
            VXModelManagerCenter& catalogue = VXModelManagerCenter::sharedInstance(context);
            catalogue.overrideIRAlgorithmNames(names);
            // The whole list, also when the catalogue holds fewer models.
            catalogue.userIRList = namedRecords<VXUserIR>(names);
            // Renames the IR category's models after the new list.
            catalogue.getModels(VXModelManagerCenter::kIRCategoryId, QStringLiteral("All"));
            break;
        }
        case wire::kUserCloneNames: {
            const QStringList names = decode::readUserCloneNames(bytes);
            VXModelManagerCenter& catalogue = VXModelManagerCenter::sharedInstance(context);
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
            context.bus().fire(VXOperateEvent{address, bytes});
            break;
        case wire::kEqBlock: {
            const QList<double> values = decode::readEqBlock(bytes);
            VXGlobalEQModel& eq = VXGlobalEQModel::sharedInstance(context);
            for (int i = 0; i < values.size(); ++i)
                eq.setEQValue(i, values.at(i), false);
            sendCommand(context, PresetCommands::requestEqSwitch(), "requestEqSwitch");
            break;
        }
        case wire::kEqSwitch:
            VXGlobalEQModel::sharedInstance(context).setEQSwitch(ByteReader(afterHead).readInt32(),
                                                                 false);
            break;
        case wire::kEqValue: {
            consoleLine(QStringLiteral("eq 单数据"));
            const double value = ByteReader(afterHead).readFloat();
            VXGlobalEQModel::sharedInstance(context).setEQValue(subCode, value, false);
            break;
        }
        default:
            consoleLine(QStringLiteral("未处理的地址1:0x ") + hex(address));
            break;
        }
    });
    m_wholeReplies.insert(address, read && !refused);
}

bool PresetReplyDecoder::decodePresetSingle(const QByteArray& bytes)
{
    ByteReader r(bytes);
    qint32 subType = 0;
    if (!decodes(QStringLiteral("analysisPersetSingleData"), [&] { subType = r.readInt32(); }))
        return false;
    if (const decode::PresetSingleRow* row = decode::findPresetSingleRow(subType)) {
        decode::PresetSingleTarget target{m_control, m_control.currentPreset.get(), subType};
        const QByteArrayView data = r.rest();
        if (!decodes(QStringLiteral("analysisPersetSingleData 0x") + hex(subType),
                     [&] { row->decode(target, data); }))
            return false;
    } else {
        consoleLine(QStringLiteral("预设数据单参数子命令为处理"));
        consoleLine(QStringLiteral("未处理的地址2:0x") + hex(subType));
    }
    m_control.context().bus().fire(VXMessageNoticeEvent{subType});
    return true;
}

bool PresetReplyDecoder::decodeGlobalSingle(const QByteArray& bytes)
{
    ByteReader r(bytes);
    qint32 subAddress = 0;
    if (!decodes(QStringLiteral("analysisGlobalSingleData"), [&] { subAddress = r.readInt32(); }))
        return false;
    if (const decode::GlobalSingleRow* row = decode::findGlobalSingleRow(subAddress)) {
        decode::GlobalSingleTarget target{GlobalDataStruct::sharedInstance(m_control.context()),
                                          m_control, subAddress};
        if (!decodes(QStringLiteral("analysisGlobalSingleData 0x") + hex(subAddress),
                     [&] { row->store(target, r); }))
            return false;
    } else {
        consoleLine(QStringLiteral("全局数据子命令为处理"));
        consoleLine(QStringLiteral("未处理的地址3:0x") + hex(subAddress));
    }
    m_control.context().bus().fire(VXMessageNoticeEvent{subAddress});
    return true;
}

} // namespace velantro
