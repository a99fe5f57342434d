#include "IR_ImportTask.h"

#include "core/common/Console.h"
#include "core/common/WindowContext.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/DeviceManager.h"
#include "core/usb_tools/VXMessageManager.h"
#include "core/usb_tools/VXWire.h"
#include "core/wav_path_util/WavReader.h"

namespace velantro {

IR_ImportTask::IR_ImportTask(WindowContext& context, QList<int> locations, QStringList paths,
                             QList<QByteArray> datas, QStringList names)
    : ImportTask(context, ImportKind::IR, std::move(locations), std::move(names)),
      m_paths(std::move(paths)), m_datas(std::move(datas))
{
}

void IR_ImportTask::importIR()
{
    // Unequal lists must stop here: the later value(m_index) lookups would quietly return
    // defaults, such as slot 0 for a missing location.
    const qsizetype count = m_paths.size();
    if (count == 0 || m_locations.size() != count || m_datas.size() != count ||
        m_names.size() != count) {
        consoleLine(QStringLiteral("[IR]nothing to import."));
        return;
    }
    // One slot outside 0 to kUserIrCount - 1 rejects the whole batch before any file is sent.
    for (int slot : m_locations)
        if (slot < 0 || slot >= wire::kUserIrCount) {
            consoleLine(QStringLiteral("[IR]no user slot %1: nothing is imported.").arg(slot));
            return;
        }
    startTask();
}

QString IR_ImportTask::irName(const QString& fileName)
{
    QString name = fileName;
    // The match is case-sensitive: "a.wav.wav" becomes "a", while "A.WAV" keeps its ending.
    name.remove(QStringLiteral(".wav"));
    return cutUtf8(name, kNameLimit);
}

qint64 IR_ImportTask::checkSum(const QByteArray& sampleList, const QString& name, int slot)
{
    qint64 sum = 0;
    // The cast matters where char is signed: byte 0xFF must add 255, not -1. Samples FF 01 with
    // name "A" and slot 3 give 255 + 1 + 65 + 3 = 324.
    for (char b : sampleList)
        sum += quint8(b);
    for (char b : name.toUtf8())
        sum += quint8(b);
    for (char b : VXMessageManager::coverIntToList(slot, 4))
        sum += quint8(b);
    return sum;
}

VXPayload IR_ImportTask::payload(int slot, const QString& name, const QByteArray& sampleList)
{
    QList<qint64> data;
    data.reserve(kIrDataBytes);
    // A list shorter than kIrDataBytes ends the loop early; the field is declared with the full
    // width either way.
    for (int i = 0; i < kIrDataBytes && i < sampleList.size(); ++i)
        data.append(quint8(sampleList[i]));
    return VXPayload{
        {QStringLiteral("idnum"), VXMapDataEle::makeInt(slot, 4)},
        {QStringLiteral("empty"), VXMapDataEle::makeInt(0, 4)},
        // Low 32 bits, as the field holds them.
        {QStringLiteral("CheckSum"),
         VXMapDataEle::makeInt(qint64(quint32(checkSum(sampleList, name, slot))), 4)},
        {QStringLiteral("IRName"), VXMapDataEle::makeString(name, kNameBytes)},
        {QStringLiteral("IRdata"), VXMapDataEle::makeCharArray(std::move(data), kIrDataBytes)},
    };
}

QByteArray IR_ImportTask::getWavData()
{
    DeviceManager& library = DeviceManager::sharedInstance(m_context);
    const IrFileRead read =
        readIrFile(m_datas.value(m_index), m_paths.value(m_index),
                   [&library](const QString& path) { return library.getNormalWav(path); });
    // Writing through operator[] needs a valid index, which the equal list sizes checked in
    // importIR() guarantee.
    if (read.converted)
        m_datas[m_index] = read.fileBytes;
    if (read.samples.isEmpty())
        consoleLine(QStringLiteral("[IR]%1: %2").arg(m_names.value(m_index), read.error));
    return read.samples;
}

void IR_ImportTask::beginFile()
{
    const QString fileName = m_names.value(m_index);
    const QByteArray samples = getWavData();
    if (samples.isEmpty()) {
        consoleLine(QStringLiteral("[IR]read wav file[%1] failed, empty.").arg(fileName));
        // Nothing is sent for this file; the batch stays in its state until fileUnusable() feeds
        // the next input.
        fileUnusable();
        return;
    }
    sendFile(payload(m_locations.value(m_index), irName(fileName), samples));
}

} // namespace velantro
