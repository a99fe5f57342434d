#include "VXModelUploadCenter.h"

#include "core/EventBus/VXEvents.h"
#include "core/common/WindowContext.h"
#include "core/model/ByteReader.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXWire.h"

#include <QDir>

namespace velantro {

namespace {

// Each preset once: a repeated number would make the batch wait for a step it
// already did.
QList<int> firstOccurrences(const QList<int>& indexes)
{
    // Keeps the order of first appearance, so 3, 1, 3 becomes 3, 1.
    QList<int> unique;
    for (int index : indexes)
        if (!unique.contains(index))
            unique.append(index);
    return unique;
}

int percent(qsizetype done, qsizetype total)
{
    // Multiplying before dividing keeps the fraction: 1 of 3 gives 33, where the other order would
    // give 0.
    return total > 0 ? static_cast<int>(done * 100 / total) : 0;
}

// The two ranges end differently: the IR range leaves out its end, which makes 20 ids up to
// 0x0A100013, while the clone range includes its last, which makes 10.
constexpr qint64 kUserIrFirst = 0x0A100000;
constexpr qint64 kUserIrEnd = 0x0A100014; // exclusive
constexpr qint64 kUserCloneFirst = 0x0F000000;
constexpr qint64 kUserCloneLast = 0x0F000009;

const QString kDeletedName = QStringLiteral("Velantro Studio");

// A type of its own gives the pointer its own place among the context's services. It is weak so
// that the context does not keep the user interface alive.
struct UiSlot {
    std::weak_ptr<PresetBatchUi> ui;
};

// After a batch that changed the pedal's current preset, the editor reads it
// again so that the chain never shows a preset the pedal no longer has.
void rereadIfCurrent(WindowContext& context, const QList<int>& changed)
{
    // `changed` holds preset numbers, not positions in a batch; callers must translate first.
    VXModelPresetControl* control = context.findConnection<VXModelPresetControl>();
    if (control && changed.contains(control->presetIndex))
        control->requestPresetWithIndex(control->presetIndex);
}

} // namespace

// The batches read these values each time they start a wait, so a change counts from the next step
// on.
PresetBatchTimings& PresetBatchTimings::of(WindowContext& context)
{
    return context.service<PresetBatchTimings>();
}

void PresetBatchUi::install(WindowContext& context, std::weak_ptr<PresetBatchUi> ui)
{
    context.service<UiSlot>().ui = std::move(ui);
}

// Null both when nothing was installed and when the interface has since been destroyed. The
// returned pointer keeps it alive while the caller uses it.
std::shared_ptr<PresetBatchUi> PresetBatchUi::installed(WindowContext& context)
{
    const UiSlot* slot = context.findService<UiSlot>();
    return slot ? slot->ui.lock() : nullptr;
}

// ---- Import and delete ---------------------------------------------------

VXModelOperate::VXModelOperate(WindowContext& context, QList<int> givenTargets, quint32 op)
    : targets(firstOccurrences(givenTargets)), operation(op), m_context(context),
      m_givenTargets(std::move(givenTargets))
{
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        if (state == batch_state::kRunning)
            finish(batch_state::kTimeout);
    });
    m_acks = context.bus().on<VXOperateEvent>(
        this, [this](const VXOperateEvent& event) { onAcknowledge(event); });
    m_device = context.bus().on<VXDeviceStateChangeEvent>(
        this, [this](const VXDeviceStateChangeEvent& event) {
            if (event.status == ConnectionStatus::notConnected && state == batch_state::kRunning)
                finish(batch_state::kTimeout);
        });
}

// Paths run parallel to the list as it was given, repeats included, so each unique target takes
// the path at its first position. Targets 5, 5, 7 with paths a, b, c give a to 5 and c to 7. A
// target without a path gets an empty string.
void VXModelOperate::setPaths(const QStringList& given)
{
    paths.clear();
    for (int target : targets) {
        const qsizetype at = m_givenTargets.indexOf(target);
        paths.append(at < given.size() ? given.at(at) : QString());
    }
}

// Failed steps count too: two done and one failed out of four give 75.
int VXModelOperate::progressPercent() const
{
    return percent(doneMap.size(), targets.size());
}

void VXModelOperate::startOperate()
{
    // A batch runs once; a second start, or a start after the end, does nothing.
    if (state != batch_state::kRunning || m_started)
        return;
    m_started = true;
    cursor = 0;
    if (targets.isEmpty()) {
        // Nothing to do and nothing to say.
        state = batch_state::kDone;
        // This end bypasses finish(), so the subscriptions have to be cancelled here.
        m_acks.cancel();
        m_device.cancel();
        return;
    }
    sendStep();
}

void VXModelOperate::sendStep()
{
    VXModelPresetControl& control = VXModelPresetControl::sharedInstance(m_context);
    const int target = targets.at(cursor);
    bool sent = false;
    if (operation == wire::kPresetTransfer) {
        // A file that does not read or parse sends nothing; the batch goes on.
        sent = control.importPreset(paths.value(cursor), target);
        if (!sent) {
            failed.append(paths.value(cursor));
            stepDone(QStringLiteral("failed"));
            return;
        }
    } else {
        sent = control.deletePreset(target);
        // A delete that cannot be sent ends the whole batch, whereas a failed import costs only
        // its own step.
        if (!sent) {
            finish(batch_state::kTimeout);
            return;
        }
        // The row is cleared at once; its device name comes with the answer.
        if (target < control.presetList.size())
            control.presetList[target].style.clear();
    }
    // Started only after a successful send, because onAcknowledge takes a running watchdog as the
    // sign that a step is waiting.
    m_watchdog.start(PresetBatchTimings::of(m_context).stepTimeoutMs);
}

void VXModelOperate::onAcknowledge(const VXOperateEvent& event)
{
    // remainingTime() is -1 while the timer is stopped, so an answer that arrives between two
    // steps, such as a repeat for the step just done, is not credited to the next target.
    if (state != batch_state::kRunning || !m_started || m_watchdog.remainingTime() < 0)
        return;
    // command | preset index | 0 done, else refused
    ByteReader reader(event.payload);
    if (!reader.has(4) || static_cast<quint32>(reader.readInt32()) != operation)
        return;
    const int target = targets.at(cursor);
    // The index and the result are optional: a payload with the command alone counts as success
    // for the current target.
    if (reader.has(4) && reader.readInt32() != target)
        return;
    const bool refused = reader.has(4) && reader.readInt32() != 0;
    m_watchdog.stop();
    if (refused) {
        // `failed` holds file paths for an import but preset numbers as text for a delete.
        failed.append(operation == wire::kPresetTransfer ? paths.value(cursor)
                                                         : QString::number(target));
    } else if (operation == wire::kDeletePreset) {
        VXModelPresetControl& control = VXModelPresetControl::sharedInstance(m_context);
        if (target < control.presetList.size()) {
            control.presetList[target].name = kDeletedName;
            control.presetList[target].style = QStringLiteral("-");
        }
    }
    stepDone(refused ? QStringLiteral("failed") : QStringLiteral("done"));
}

void VXModelOperate::stepDone(const QString& how)
{
    // The key is the position in `targets`, not the preset number; finish() translates it back.
    doneMap.insert(cursor, how);
    ++cursor;
    if (cursor >= targets.size()) {
        finish(batch_state::kDone);
        return;
    }
    fireSelf();
    // The next step goes out in a later turn: a run of unreadable files never
    // nests, and the firing above reaches listeners before the next one.
    QTimer::singleShot(0, this, [this] {
        // The batch may have ended before this turn came, for instance through a lost device.
        if (state == batch_state::kRunning)
            sendStep();
    });
}

void VXModelOperate::finish(int finalState)
{
    // The state is set and the handlers are cancelled before the reread and the firing, so nothing
    // these set off can enter the batch again, and listeners see the final state.
    state = finalState;
    m_watchdog.stop();
    m_acks.cancel();
    m_device.cancel();
    // Turns positions into preset numbers, failed steps included: targets 4, 9 with keys 0 and 1
    // give 4, 9.
    QList<int> reached;
    for (auto it = doneMap.cbegin(); it != doneMap.cend(); ++it)
        reached.append(targets.at(it.key()));
    // A timed-out step may still have landed.
    if (finalState == batch_state::kTimeout && cursor < targets.size())
        reached.append(targets.at(cursor));
    rereadIfCurrent(m_context, reached);
    fireSelf();
}

void VXModelOperate::fireSelf()
{
    // shared_from_this() throws when no shared_ptr owns the batch. Listeners get the live object,
    // not a snapshot.
    m_context.bus().fire(shared_from_this());
}

// ---- Export --------------------------------------------------------------

VXModelExport::Decision VXModelExport::decide(bool usesIr, bool usesClone, PsExportIrOperate ir,
                                              PsExportIrOperate clone)
{
    using enum PsExportIrOperate;
    // Skip is tested first, so one refusal settles a preset that uses both kinds, without a second
    // question. A choice for a kind the preset does not use has no effect: after a refused IR, a
    // preset without one is still written.
    if ((usesIr && ir == psExportIrJump) || (usesClone && clone == psExportIrJump))
        return Decision::skip;
    if (usesIr && ir == psExportIrNone)
        return Decision::askIr;
    if (usesClone && clone == psExportIrNone)
        return Decision::askClone;
    return Decision::write;
}

VXModelExport::VXModelExport(WindowContext& context, QList<int> indexes)
    : presetIndexes(firstOccurrences(indexes)), m_context(context)
{
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        if (state == batch_state::kRunning)
            finish(batch_state::kTimeout);
    });
    m_presets = context.bus().on<VXPresetExportEvent>(
        this, [this](const VXPresetExportEvent& event) { onPreset(event); });
    m_device = context.bus().on<VXDeviceStateChangeEvent>(
        this, [this](const VXDeviceStateChangeEvent& event) {
            if (event.status == ConnectionStatus::notConnected && state == batch_state::kRunning)
                finish(batch_state::kTimeout);
        });
}

int VXModelExport::progressPercent() const
{
    return percent(doneMap.size(), presetIndexes.size());
}

void VXModelExport::startGetPresets()
{
    if (state != batch_state::kRunning || m_started)
        return;
    m_started = true;
    // An answer holds for the rest of this batch, so later presets that use the same kind do not
    // ask again.
    irChoice = cloneChoice = PsExportIrOperate::psExportIrNone;
    cursor = 0;
    if (presetIndexes.isEmpty()) {
        state = batch_state::kDone;
        m_presets.cancel();
        m_device.cancel();
        return;
    }
    requestCurrent();
}

void VXModelExport::requestCurrent()
{
    // A request that was not sent would bring no answer, so the batch ends here without waiting.
    if (!VXModelPresetControl::sharedInstance(m_context).requestPresetExportWithIndex(
            presetIndexes.at(cursor))) {
        finish(batch_state::kTimeout);
        return;
    }
    m_watchdog.start(PresetBatchTimings::of(m_context).exportTimeoutMs);
}

void VXModelExport::onPreset(const VXPresetExportEvent& event)
{
    if (state != batch_state::kRunning || !m_started || m_asking ||
        event.presetNumber != presetIndexes.at(cursor))
        return;
    // A parse of its own: the current preset and the window's counts stay.
    const auto preset = VXModelPreset::fromData(m_context, event.data);
    if (!preset) {
        // Bytes that are no preset (a reply cut short) make no file: it
        // could never be imported again. The preset is named as not written.
        exportPresetTask(static_cast<int>(event.presetNumber), event.data, false, false);
        return;
    }
    bool usesIr = false;
    bool usesClone = false;
    const IntList& algorithms = preset->slot.effectSlotAlgro;
    const qsizetype examined = std::min<qsizetype>(algorithms ? algorithms->size() : 0,
                                                   preset->dimensions().presetSlotCount);
    for (qsizetype i = 0; i < examined; ++i) {
        const qint64 id = algorithms->at(i);
        usesIr = usesIr || (id >= kUserIrFirst && id < kUserIrEnd);
        usesClone = usesClone || (id >= kUserCloneFirst && id <= kUserCloneLast);
    }
    act(static_cast<int>(event.presetNumber), event.data, usesIr, usesClone);
}

// Comes back here through the answer until nothing is left to ask. For a preset with both kinds
// and no choice yet, a yes to the IR question leads to the clone question, and a second yes to the
// write; a no at either point skips it.
void VXModelExport::act(int preset, const QByteArray& bytes, bool usesIr, bool usesClone)
{
    const Decision decision = decide(usesIr, usesClone, irChoice, cloneChoice);
    if (decision == Decision::write || decision == Decision::skip) {
        exportPresetTask(preset, bytes, decision == Decision::skip);
        return;
    }
    // No watchdog while the user thinks.
    m_watchdog.stop();
    // Must be set before asking, because the answer can come at once, as it does below when there
    // is no interface.
    m_asking = true;
    const bool ir = decision == Decision::askIr;
    // An open question must not keep the batch alive. The bytes are captured by value, since the
    // event they came from may be gone by the time the user answers.
    const std::weak_ptr<VXModelExport> weak = weak_from_this();
    auto answer = [weak, ir, preset, bytes, usesIr, usesClone](bool proceed) {
        const std::shared_ptr<VXModelExport> self = weak.lock();
        // finish() clears m_asking, so an answer given after the batch has ended does nothing.
        if (!self || !self->m_asking)
            return;
        self->m_asking = false;
        if (self->state != batch_state::kRunning)
            return;
        (ir ? self->irChoice : self->cloneChoice) =
            proceed ? PsExportIrOperate::psExportIrContinue : PsExportIrOperate::psExportIrJump;
        self->act(preset, bytes, usesIr, usesClone);
    };
    // Without an interface the answer is no, so this preset and later ones that use the same kind
    // are skipped.
    if (const std::shared_ptr<PresetBatchUi> ui = PresetBatchUi::installed(m_context))
        ui->askExport(ir ? PresetBatchUi::Question::userIr : PresetBatchUi::Question::userClone,
                      std::move(answer));
    else
        answer(false);
}

void VXModelExport::exportPresetTask(int preset, const QByteArray& bytes, bool jumpExport,
                                     bool readable)
{
    const QString name =
        VXModelPresetControl::sharedInstance(m_context).getPresetNameWithPresetNumber(preset);
    QString path = QDir(saveDir).filePath(name + QStringLiteral(".prst"));
    if (!jumpExport) {
        const std::optional<QString> claimed =
            readable ? file_select::claimSaveFileWithSavePath(saveDir, name) : std::nullopt;
        if (claimed && file_select::exportPresetToFilePath(m_context, *claimed, bytes, writer)) {
            path = *claimed;
            noneWritten = false;
        } else {
            failedFiles.append(claimed ? QFileInfo(*claimed).fileName()
                                       : name + QStringLiteral(".prst"));
        }
    }
    doneMap.insert(preset, path);
    ++cursor;
    m_watchdog.stop();
    if (cursor >= presetIndexes.size()) {
        finish(batch_state::kDone);
        return;
    }
    fireSelf();
    requestCurrent();
}

void VXModelExport::finish(int finalState)
{
    state = finalState;
    m_asking = false;
    irChoice = cloneChoice = PsExportIrOperate::psExportIrNone;
    m_watchdog.stop();
    m_presets.cancel();
    m_device.cancel();
    fireSelf();
}

void VXModelExport::fireSelf()
{
    m_context.bus().fire(shared_from_this());
}

// ---- Center --------------------------------------------------------------

VXModelUploadCenter& VXModelUploadCenter::instance(WindowContext& context)
{
    return context.service<VXModelUploadCenter>();
}

// Only builds the batch, which is not stored here: the caller must hold the pointer, set the paths
// for an import, and then call startOperate().
std::shared_ptr<VXModelOperate> VXModelUploadCenter::addOperateTask(const QList<int>& targets,
                                                                    quint32 operation)
{
    return std::make_shared<VXModelOperate>(m_context, targets, operation);
}

// The caller holds this batch as well and starts it with startGetPresets(). `saveDir` is read anew
// for each preset, so it must be set before the first one arrives.
std::shared_ptr<VXModelExport> VXModelUploadCenter::addUploadTask(const QList<int>& presetIndexes)
{
    return std::make_shared<VXModelExport>(m_context, presetIndexes);
}

} // namespace velantro
