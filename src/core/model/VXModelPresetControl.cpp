#include "VXModelPresetControl.h"

#include "VXBaseDefine.h"
#include "VXDeviceDimensions.h"
#include "core/EventBus/GlobalEventBus.h"
#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/Logging.h"
#include "core/common/WindowContext.h"
#include "core/common/common.h"
#include "core/controllers/EffectController.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "core/usb_tools/VXWire.h"

#include <QTimer>

namespace velantro {

// One request waiting for its notice. m_waits holds it through a unique_ptr, so its address stays
// the same when the container changes, and the callbacks can capture a plain pointer to it. The
// timer is a child of the control, which is why finishWait has to delete it separately.
struct VXModelPresetControl::PendingWait {
    qint64 number = 0;
    VXCompletion done;
    BusSubscription notice;
    BusSubscription deviceState;
    QTimer* timer = nullptr;
};

VXModelPresetControl::VXModelPresetControl(WindowContext& context) : m_context(context)
{
    // Emitted while this object still exists: pending waits fail first.
    connect(&m_context, &WindowContext::connectionStateDropped, this,
            [this] { failAllWaits(QStringLiteral("the connection state was dropped")); });
    installKnobCommands();
    // A pedal that never sends the preset does not lock the editing for good.
    m_switchWait.setSingleShot(true);
    connect(&m_switchWait, &QTimer::timeout, this, [this] {
        guarded("switch wait", [&] {
            m_switchingTo.reset();
            emit switchingChanged();
        });
    });
}

VXModelPresetControl::~VXModelPresetControl()
{
    // Runs while the members still exist, so completions that are still pending get a failure
    // result instead of vanishing without a call.
    failAllWaits(QStringLiteral("the preset control was dropped"));
}

VXModelPresetControl& VXModelPresetControl::sharedInstance(WindowContext& context)
{
    return context.connection<VXModelPresetControl>();
}

// ---- Sending -------------------------------------------------------------

bool sendCommand(WindowContext& context, const WireCommand& command, const char* what)
{
    VXDevice* device = VXDeviceManager::instance(context).getCurrentDevice();
    if (!device) {
        qCInfo(lcLink).noquote()
            << QStringLiteral("%1: no current device, nothing sent").arg(QString::fromUtf8(what));
        return false;
    }
    return command.kind == WireCommand::Kind::request
               ? device->requestMessage(command.address, command.payload)
               : device->sendMessage(command.address, command.payload);
}

bool VXModelPresetControl::send(const WireCommand& command, const char* what)
{
    return sendCommand(m_context, command, what);
}

namespace {

// For outcomes decided by sending alone, so the notice part of the result stays empty.
VXCommandResult sendResult(bool sent)
{
    return {sent, sent ? QString() : QStringLiteral("nothing was sent"), {}};
}

void complete(const VXCompletion& done, const VXCommandResult& result)
{
    if (done)
        done(result);
}

// The notice a request waits for, or none when it is not to wait.
std::optional<qint64> awaited(bool toWait, qint64 notice)
{
    return toWait ? std::optional<qint64>(notice) : std::nullopt;
}

} // namespace

bool VXModelPresetControl::requestAndWait(std::optional<qint64> notice, const WireCommand& command,
                                          const char* what, VXCompletion done)
{
    if (!notice || !VXDeviceManager::instance(m_context).getCurrentDevice()) {
        const bool sent = send(command, what); // prints why nothing went out
        complete(done, sendResult(sent));
        return sent;
    }
    if (!done)
        return send(command, what);
    // Subscribe first: the notice can then never be missed.
    waitForResult(*notice, std::move(done));
    PendingWait* wait = m_waits.back().get();
    if (send(command, what))
        return true;
    finishWait(wait, sendResult(false));
    return false;
}

// ---- Waiting -------------------------------------------------------------

void VXModelPresetControl::waitForResult(qint64 number, VXCompletion done)
{
    // Sets up three ways for the wait to end: its notice, the loss of the device and the timer.
    // Whichever comes first calls finishWait, which shuts off the other two.
    auto owned = std::make_unique<PendingWait>();
    PendingWait* wait = owned.get();
    wait->number = number;
    wait->done = std::move(done);
    GlobalEventBus& bus = m_context.bus();
    wait->notice = bus.on<VXMessageNoticeEvent>(this, [this, wait](const VXMessageNoticeEvent& e) {
        // Only the address is compared, not the content, so one notice can complete several waits
        // for the same number.
        if (e.address == wait->number)
            finishWait(wait, {true, QString(), e});
    });
    wait->deviceState =
        bus.on<VXDeviceStateChangeEvent>(this, [this, wait](const VXDeviceStateChangeEvent& e) {
            // Other connection states leave the wait running until its notice or its time-out.
            if (e.status == ConnectionStatus::notConnected)
                finishWait(wait, {false, QStringLiteral("the device was lost"), {}});
        });
    wait->timer = new QTimer(this);
    wait->timer->setSingleShot(true);
    connect(wait->timer, &QTimer::timeout, this, [this, wait] {
        guarded("preset control wait time-out", [&] {
            // Logged first, because finishWait destroys the wait and its number with it.
            qCWarning(lcLink).noquote()
                << QStringLiteral("waitForResult: no notice 0x%1 in time").arg(wait->number, 0, 16);
            finishWait(wait, {false, QStringLiteral("no answer in time"), {}});
        });
    });
    // The timer can't fire before control returns to the event loop, and by then the wait is in
    // m_waits where finishWait will look for it.
    wait->timer->start(m_waitTimeoutMs);
    m_waits.push_back(std::move(owned));
}

void VXModelPresetControl::finishWait(PendingWait* wait, const VXCommandResult& result)
{
    // Looking the pointer up makes a late or repeated call harmless: a wait that has already ended
    // is no longer listed, so its completion can't run twice.
    auto it = std::find_if(m_waits.begin(), m_waits.end(),
                           [wait](const auto& w) { return w.get() == wait; });
    if (it == m_waits.end())
        return;
    // Taken off the list before the completion runs, since that completion may start another
    // request or fail all waits and so change m_waits. `owned` keeps the wait alive until this
    // function returns.
    std::unique_ptr<PendingWait> owned = std::move(*it);
    m_waits.erase(it);
    owned->notice.cancel();
    owned->deviceState.cancel();
    owned->timer->stop();
    // May be running its own time-out right now.
    owned->timer->deleteLater();
    // Comes last, when the subscriptions and timer are already stopped and can't act on this wait
    // during the callback.
    complete(owned->done, result);
}

void VXModelPresetControl::failAllWaits(const QString& why)
{
    // Starts again from the front each time instead of iterating, because a completion may add or
    // remove waits. A wait added during the loop is failed as well.
    while (!m_waits.empty())
        finishWait(m_waits.front().get(), {false, why, {}});
}

// ---- Requests ------------------------------------------------------------

bool VXModelPresetControl::startLoadPresetList(VXCompletion done)
{
    return requestAndWait(wire::preset::kListBlock, PresetCommands::requestPresetList(),
                          "startLoadPresetList", std::move(done));
}

bool VXModelPresetControl::requestCurretPerset(bool toWait, VXCompletion done)
{
    return requestAndWait(awaited(toWait, wire::kCurrentPreset),
                          PresetCommands::requestSelectedPreset(), "requestCurretPerset",
                          std::move(done));
}

bool VXModelPresetControl::checkPresetIfModified(VXCompletion done)
{
    return requestAndWait(wire::global::kPresetModified, PresetCommands::requestPresetModified(),
                          "checkPresetIfModified", std::move(done));
}

bool VXModelPresetControl::requestUserIrList(bool toWait, VXCompletion done)
{
    return requestAndWait(awaited(toWait, wire::kUserIrNames), PresetCommands::requestUserIrList(),
                          "requestUserIrList", std::move(done));
}

bool VXModelPresetControl::requestUserCloneList(bool toWait, VXCompletion done)
{
    return requestAndWait(awaited(toWait, wire::kUserCloneNames),
                          PresetCommands::requestUserCloneList(), "requestUserCloneList",
                          std::move(done));
}

bool VXModelPresetControl::requestGlobalData(VXCompletion done)
{
    return requestAndWait(wire::kGlobalBlock, PresetCommands::requestGlobalData(),
                          "requestGlobalData", std::move(done));
}

bool VXModelPresetControl::requestDrumData(VXCompletion done)
{
    return requestAndWait(wire::kDrumBlock, PresetCommands::requestDrumData(), "requestDrumData",
                          std::move(done));
}

bool VXModelPresetControl::requestGlobalEQ(VXCompletion done)
{
    return requestAndWait(wire::kEqBlock, PresetCommands::requestGlobalEQ(), "requestGlobalEQ",
                          std::move(done));
}

void VXModelPresetControl::requestPresetWithIndex(int index)
{
    if (requestTimer) {
        requestTimer->stop();
        requestTimer->deleteLater();
    }
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, timer, index] {
        guarded("preset request", [&] {
            timer->deleteLater();
            send(PresetCommands::requestPreset(index), "requestPresetWithIndex");
        });
    });
    requestTimer = timer;
    timer->start(0);
}

bool VXModelPresetControl::changeCurretIndex(int index)
{
    if (index < 0)
        index = kPresetCount - 1;
    else if (index > kPresetCount - 1)
        index = 0;
    if (!send(PresetCommands::selectPreset(index), "changeCurretIndex"))
        return false;
    m_switchingTo = index;
    m_switchWait.start(m_waitTimeoutMs);
    emit switchingChanged();
    return true;
}

// ---- Lookups -------------------------------------------------------------

std::optional<int> VXModelPresetControl::entry(const IntList& list, qint64 i)
{
    // An absent list, a negative index and one past the end all give nullopt, so lookups can be
    // chained without checks of their own.
    if (!list || i < 0 || i >= list->size())
        return std::nullopt;
    return list->at(i);
}

int VXModelPresetControl::getModuleIdWithIndex(int position) const
{
    if (!currentPreset)
        return -1;
    // With the sequence [2, 0, 1] and modules [5, 6, 7], position 0 holds slot 2, whose module is
    // 7. Indexing the modules by position would wrongly give 5.
    const std::optional<int> slotId = entry(currentPreset->slot.effectSlotSequence, position);
    if (!slotId)
        return -1;
    consoleLine(QStringLiteral("getModelId--SlotId: %1").arg(*slotId));
    return entry(currentPreset->slot.effectSlotModule, *slotId).value_or(-1);
}

// Has two miss values: 0 when there is no preset or no slot at the position, and -1 when the slot
// is known but has no algorithm entry.
int VXModelPresetControl::getAlgroNumberWithIndex(int position) const
{
    if (!currentPreset)
        return 0;
    const std::optional<int> slotId = entry(currentPreset->slot.effectSlotSequence, position);
    if (!slotId || *slotId < 0)
        return 0;
    return entry(currentPreset->slot.effectSlotAlgro, *slotId).value_or(-1);
}

bool VXModelPresetControl::getModuleSwitchWithIndex(int position) const
{
    if (!currentPreset)
        return false;
    const std::optional<int> slotId = entry(currentPreset->slot.effectSlotSequence, position);
    if (!slotId || *slotId < 0)
        return false;
    const std::optional<int> state = entry(currentPreset->slot.effectSlotState, *slotId);
    consoleLine(QStringLiteral("getModelSwitch: %1")
                    .arg(state ? QString::number(*state) : QStringLiteral("null")));
    // An empty optional never equals 1, so a missing state counts as off, as does any value other
    // than 1.
    return state == 1;
}

int VXModelPresetControl::getSlotIndexWithId(int slotId) const
{
    if (!currentPreset || !currentPreset->slot.effectSlotSequence || slotId < 0)
        return -1;
    const QList<int>& sequence = *currentPreset->slot.effectSlotSequence;
    if (slotId > sequence.size())
        return -1;
    // The reverse of the position lookups: with the sequence [2, 0, 1], slot 1 is at position 2.
    // indexOf gives -1 for an ID that isn't in the chain, and the first position if it occurs
    // twice.
    return static_cast<int>(sequence.indexOf(slotId));
}

std::optional<QList<double>> VXModelPresetControl::getAlgParams(int slotId) const
{
    if (!currentPreset || !currentPreset->scene.paramValues)
        return std::nullopt;
    // The preset's own counts are used because they describe how its values are laid out; the
    // window's may differ.
    const VXDeviceDimensions& dims = currentPreset->dimensions();
    if (slotId < 0 || slotId >= dims.presetSlotCount)
        return std::nullopt;
    const QList<double>& values = *currentPreset->scene.paramValues;
    const qint64 first = qint64(slotId) * dims.slotParamCount;
    // A slot whose values are incomplete gives nullopt, so callers never get a list shorter than
    // slotParamCount. With 8 parameters, slot 2 needs entries 16 to 23.
    if (first + dims.slotParamCount > values.size())
        return std::nullopt;
    return values.mid(first, dims.slotParamCount);
}

QString VXModelPresetControl::getPresetNameWithPresetNumber(int n) const
{
    // An index outside the list leaves the name empty, but the number and the space after it are
    // still returned.
    const QString name = n >= 0 && n < presetList.size() ? presetList.at(n).name : QString();
    return getPresetNumberWithIndex(n) + QLatin1Char(' ') + strPathToUrlPath(name);
}

// ---- Import and the pedal's preset ---------------------------------------

bool VXModelPresetControl::importPreset(const QString& path, int index)
{
    if (index < 0 || index >= presetList.size())
        return false;
    // A file whose data does not parse would put an unusable preset on the pedal.
    const std::optional<AcceptedPresetFile> file = PresetFileCodec::accept(m_context, path);
    if (!file) {
        qCWarning(lcLink).noquote() << QStringLiteral("importPreset: %1 is not a preset").arg(path);
        return false;
    }
    return importPreset(*file, index);
}

bool VXModelPresetControl::importPreset(const AcceptedPresetFile& file, int index)
{
    if (index < 0 || index >= presetList.size() || !file.preset || file.data.isEmpty())
        return false;
    if (!send(PresetCommands::importPreset(index, file.data), "importPreset"))
        return false;
    presetList[index].name = file.preset->info.presetName;
    presetList[index].style = file.preset->info.style;
    return true;
}

bool VXModelPresetControl::takeCurrentPreset(int number, QByteArrayView bytes)
{
    const std::shared_ptr<VXModelPreset> preset = VXModelPreset::fromData(m_context, bytes);
    if (!preset)
        return false;
    preset->becomeCurrent(m_context, currentPreset.get());
    presetIndex = number;
    currentPreset = preset;
    reapplyTempoSync();
    if (m_switchingTo == number) {
        m_switchingTo.reset();
        m_switchWait.stop();
    }
    return true;
}

// ---- Selected chain position ---------------------------------------------

std::optional<int> VXModelPresetControl::selectedSlotId() const
{
    // Misses are told apart: -1 means there is no preset or chain, while nullopt means no chain
    // controller is available or its position isn't in the sequence.
    if (!currentPreset || !currentPreset->slot.effectSlotSequence)
        return -1;
    ControllerRegistry& registry = m_context.controllers();
    if (!registry.isRegistered<EffectController>())
        return std::nullopt;
    const EffectController* chain = registry.find<EffectController>();
    if (!chain)
        return std::nullopt;
    // The sequence is used just to check that the position exists; the value found there is
    // dropped.
    if (!entry(currentPreset->slot.effectSlotSequence, chain->currentIndex()))
        return std::nullopt;
    // The slot the user selected, not whatever the model's sequence holds at
    // that position now: a local insert or delete moves positions before the
    // pedal's chain report renumbers the model.
    return chain->currentSlotId();
}

} // namespace velantro
