#include "CLONE_ImportTask.h"

#include "CloneConversions.h"
#include "ImportTimings.h"
#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "core/usb_tools/VXWire.h"
#include "core/wav_path_util/WavPathUtil.h"

namespace velantro {

CLONE_ImportTask::CLONE_ImportTask(WindowContext& context, QList<int> locations, QStringList paths,
                                   QStringList names)
    : ImportTask(context, ImportKind::Clone, std::move(locations), std::move(names)),
      m_paths(std::move(paths))
{
    m_guard.setSingleShot(true);
    // The local shared pointer keeps the task alive until the handler returns, even if the failure
    // makes its last other owner let go.
    QObject::connect(&m_guard, &QTimer::timeout, &m_guard, [this] {
        const auto self = shared_from_this();
        guarded("clone conversion guard",
                [&] { conversionFailed(QStringLiteral("the conversion did not finish in time")); });
    });
}

void CLONE_ImportTask::importCLONE()
{
    const qsizetype count = m_paths.size();
    // Later steps read the lists with value(), which gives a default for a missing entry, so
    // unequal lengths must be refused here.
    if (count == 0 || m_locations.size() != count || m_names.size() != count) {
        consoleLine(QStringLiteral("[CLONE]nothing to import."));
        return;
    }
    for (int slot : m_locations)
        if (slot < 0 || slot >= wire::kUserCloneCount) {
            consoleLine(QStringLiteral("[CLONE]no user slot %1: nothing is imported.").arg(slot));
            return;
        }
    startTask();
}

QString CLONE_ImportTask::cloneName(const QString& fileName)
{
    QString name = fileName;
    name.remove(QStringLiteral(".nam"));
    return cutUtf8(name, kNameLimit);
}

VXPayload CLONE_ImportTask::payload(int slot, const QString& name, const QByteArray& cloneData)
{
    QList<qint64> data;
    data.reserve(kCloneDataBytes);
    qint64 sum = 0;
    // Bytes count as unsigned, so 0xFF adds 255, not -1. The largest sum, 8840 * 255 = 2254200,
    // fits the 4-byte field.
    for (int i = 0; i < kCloneDataBytes && i < cloneData.size(); ++i) {
        data.append(quint8(cloneData[i]));
        sum += quint8(cloneData[i]);
    }
    // The field order is the wire layout: 4 + 4 + 4 + 20 + 8840 = 8872 bytes.
    return VXPayload{
        {QStringLiteral("idnum"), VXMapDataEle::makeInt(slot, 4)},
        {QStringLiteral("empty"), VXMapDataEle::makeInt(0, 4)},
        {QStringLiteral("CheckSum"), VXMapDataEle::makeInt(sum, 4)},
        {QStringLiteral("CLONEName"), VXMapDataEle::makeString(name, kNameBytes)},
        {QStringLiteral("CLONEdata"),
         VXMapDataEle::makeIntArray(std::move(data), kCloneDataBytes, QStringLiteral("int8Array"))},
    };
}

void CLONE_ImportTask::updateTotalProgress(double x)
{
    showProgress(x);
}

void CLONE_ImportTask::beginFile()
{
    stopFile();
    QString error;
    const std::optional<QString> input = WavPathUtil::getNamInputWavPath(&error);
    // Skipped when the input path failed, so that error is the one reported.
    const std::optional<QString> output =
        input ? WavPathUtil::getNamOutputWavPath(&error) : std::nullopt;
    VXDevice* device = VXDeviceManager::instance(m_context).getCurrentDevice();
    if (!input || !output || !device) {
        conversionFailed(device ? error : QStringLiteral("no device"));
        return;
    }
    m_conversion = CloneConversions::of(m_context).start(device->deviceHandle(), *input, *output,
                                                         m_paths.value(m_index));
    if (!m_conversion) {
        conversionFailed(QStringLiteral("the converter refused the file"));
        return;
    }
    // The task owns the conversion, so a strong pointer in its callbacks would form a cycle and
    // keep both alive.
    const std::weak_ptr<ImportTask> weak = weak_from_this();
    m_conversion->onProgress = [weak](double x) {
        if (const auto self = std::static_pointer_cast<CLONE_ImportTask>(weak.lock()))
            self->updateTotalProgress(x);
    };
    m_conversion->onFinished = [weak](const CloneConversion& done) {
        if (const auto self = std::static_pointer_cast<CLONE_ImportTask>(weak.lock()))
            self->converted(done);
    };
    m_guard.start(ImportTimings::of(m_context).conversionGuardMs);
}

void CLONE_ImportTask::stopFile()
{
    m_guard.stop();
    // Clearing the callbacks keeps a late result of this conversion from being taken for the next
    // file's.
    if (const std::shared_ptr<CloneConversion> conversion = std::exchange(m_conversion, {})) {
        conversion->onProgress = {};
        conversion->onFinished = {};
    }
}

void CLONE_ImportTask::converted(const CloneConversion& conversion)
{
    // Does not go through stopFile, which would clear onFinished while that very callback is
    // running. The caller must keep the conversion alive, as it is still read after the reset.
    m_guard.stop();
    m_conversion.reset();
    if (!inQueue())
        return;
    // Both the reported length and the real buffer must cover the 8840 bytes copied below.
    if (conversion.length < kCloneDataBytes || conversion.output.size() < kCloneDataBytes) {
        conversionFailed(QStringLiteral("the converter gave %1 bytes").arg(conversion.length));
        return;
    }
    const QByteArray data(reinterpret_cast<const char*>(conversion.output.data()), kCloneDataBytes);
    sendFile(payload(m_locations.value(m_index), cloneName(m_names.value(m_index)), data));
}

void CLONE_ImportTask::conversionFailed(const QString& why)
{
    stopFile();
    consoleLine(QStringLiteral("[CLONE]convert [%1] failed: %2").arg(m_names.value(m_index), why));
    if (inQueue())
        fileUnusable();
}

} // namespace velantro
