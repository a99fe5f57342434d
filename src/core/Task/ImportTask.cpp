#include "ImportTask.h"

#include "IR_ImportTask.h"
#include "ImportEventBusRecv.h"
#include "ImportTimings.h"
#include "VXTaskMangager.h"
#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/Observable.h"
#include "core/common/WindowContext.h"
#include "core/model/ByteReader.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "core/usb_tools/VXWire.h"

#include <QTime>

namespace velantro {

namespace {

// Held weakly, so the window's services do not keep the user interface alive.
struct UiSlot {
    std::weak_ptr<ImportUi> ui;
};

quint32 writeAddress(ImportKind kind)
{
    return kind == ImportKind::IR ? wire::kUserIrTransfer : wire::kUserCloneTransfer;
}

} // namespace

void ImportUi::install(WindowContext& context, std::weak_ptr<ImportUi> ui)
{
    context.service<UiSlot>().ui = std::move(ui);
}

std::shared_ptr<ImportUi> ImportUi::installed(WindowContext& context)
{
    const UiSlot* slot = context.findService<UiSlot>();
    // Null when no interface was installed or the installed one is gone; callers then take their
    // path without dialogs.
    return slot ? slot->ui.lock() : nullptr;
}

ImportTimings& ImportTimings::of(WindowContext& context)
{
    return context.service<ImportTimings>();
}

void startImportTask(WindowContext& context, std::shared_ptr<VXTask> task)
{
    VXTaskMangager& queue = VXTaskMangager::instance(context);
    if (!queue.AddNewTask(task))
        queue.InputEvent(VXTask::kStartInput);
}

ImportTask::ImportTask(WindowContext& context, ImportKind kind, QList<int> locations,
                       QStringList names)
    : m_context(context), m_kind(kind), m_locations(std::move(locations)), m_names(std::move(names))
{
    m_resendTimer.setSingleShot(false);
    m_namesTimer.setSingleShot(true);
    // The timer is also the context object, so this connection ends with the batch and the
    // captured `this` cannot outlive it.
    QObject::connect(&m_resendTimer, &QTimer::timeout, &m_resendTimer, [this] {
        // A tick can end in endQueue(), which releases the machine and with it the steps that own
        // the batch; this reference keeps the object alive until the tick returns.
        const auto self = shared_from_this();
        guarded("import resend", [&] { resendTick(); });
    });
    QObject::connect(&m_namesTimer, &QTimer::timeout, &m_namesTimer, [this] {
        const auto self = shared_from_this();
        guarded("import names wait", [&] {
            if (inQueue())
                input(kNamesMissing);
        });
    });
}

ImportTask::~ImportTask() = default;

bool ImportTask::inQueue() const
{
    const std::shared_ptr<VXTask> machine = m_machine.lock();
    if (!machine)
        return false;
    const auto& list = VXTaskMangager::instance(m_context).taskList();
    // True for a waiting batch as well as the running one, whereas input() insists on the head.
    return std::find(list.begin(), list.end(), machine) != list.end();
}

QString ImportTask::tag() const
{
    return m_kind == ImportKind::IR ? QStringLiteral("[IR]") : QStringLiteral("[CLONE]");
}

QString ImportTask::now() const
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}

Observable<double>& ImportTask::progress() const
{
    VXModelManagerCenter& center = m_context.service<VXModelManagerCenter>();
    return m_kind == ImportKind::IR ? center.irImportProgress : center.cloneImportProgress;
}

Observable<QString>& ImportTask::status() const
{
    VXModelManagerCenter& center = m_context.service<VXModelManagerCenter>();
    return m_kind == ImportKind::IR ? center.irImportStatus : center.cloneImportStatus;
}

void ImportTask::showProgress(double fraction)
{
    // m_total stays 0 until startTask() sets it, and the division below needs a nonzero total.
    if (m_total == 0)
        return;
    // With m_index 1, fraction 0.5 and 4 files this gives 37.5 and the text "1/4": the index
    // counts the files already dealt with.
    progress().set((m_index + fraction) / m_total * 100.0);
    status().set(QStringLiteral("%1/%2").arg(m_index).arg(m_total));
}

void ImportTask::input(int value)
{
    const std::shared_ptr<VXTask> machine = m_machine.lock();
    VXTaskMangager& queue = VXTaskMangager::instance(m_context);
    // An input from a batch that is not at the head is dropped, since it would otherwise advance
    // another batch's machine.
    if (machine && !queue.taskList().empty() && queue.taskList().front() == machine)
        queue.InputEvent(value);
}

void ImportTask::startTask()
{
    m_index = 0;
    m_total = static_cast<int>(m_names.size());
    auto machine = std::make_shared<VXTask>();
    machine->payload = std::weak_ptr<ImportTask>(shared_from_this());
    // The cells own the batch: it lives while its machine is queued.
    const std::shared_ptr<ImportTask> self = shared_from_this();
    // The arguments are state, input, action and next state. kFileDone leads from state 1 back to
    // 1, so that step repeats for each file.
    machine->AddRunCallBack(
        0, VXTask::kStartInput, [self](const TaskPayload&) { self->actionNowIndex(); }, 1);
    machine->AddRunCallBack(
        1, kFileDone, [self](const TaskPayload&) { self->actionNext(); }, 1);
    machine->AddRunCallBack(
        1, kNoMoreFiles, [self](const TaskPayload&) { self->requestNames(); }, 2);
    machine->AddRunCallBack(
        2, kNamesReceived, [self](const TaskPayload&) { self->finish(true); }, VXTask::kFinalState);
    machine->AddRunCallBack(
        2, kNamesMissing, [self](const TaskPayload&) { self->finish(false); }, VXTask::kFinalState);
    // Kept weakly: a strong reference would form a cycle with the `self` captured in the steps,
    // and neither object would be freed.
    m_machine = machine;

    ImportTaskRegistry& registry = ImportTaskRegistry::of(m_context);
    // Fetched only for its subscriptions: the relay must be listening before the first file goes
    // out, or the acknowledgement would go unheard.
    if (m_kind == ImportKind::IR)
        m_context.service<IREventBusRecv>();
    else
        m_context.service<CLONEEventBusRecv>();
    // A third batch replaces the waiting one, which then ends here.
    const auto& list = VXTaskMangager::instance(m_context).taskList();
    // This has to precede queueing the new machine, while the back of the list is still the
    // waiting batch.
    if (list.size() >= 2)
        if (const std::shared_ptr<ImportTask> dropped = registry.find(list.back()))
            dropped->abandon();
    // Registered before the start, because the relays find the running batch through the registry.
    registry.add(self);
    startImportTask(m_context, std::move(machine));
}

void ImportTask::actionNowIndex()
{
    consoleLine(QStringLiteral("%1%2 import now:%3, total:%4, %5%6, dest-location:%7")
                    .arg(tag(), now())
                    .arg(m_index)
                    .arg(m_total)
                    .arg(m_kind == ImportKind::IR ? QStringLiteral("irname:")
                                                  : QStringLiteral("clonename:"),
                         m_names.value(m_index))
                    .arg(m_locations.value(m_index)));
    showProgress(0);
    sendCurrentFileSoon();
}

void ImportTask::actionNext()
{
    consoleLine(QStringLiteral("%1%2 import next, now index:%3").arg(tag(), now()).arg(m_index));
    // This step follows an acknowledgement or the choice to continue past an unusable file; in
    // both cases no resend of the old message may run on into the next file.
    m_resendTimer.stop();
    m_awaitingAck = false;
    ++m_index;
    // With 3 files the index goes 0, 1, 2; the third kFileDone makes it 3 and leads to
    // requestNames().
    if (m_index >= m_total) {
        consoleLine(m_kind == ImportKind::IR
                        ? QStringLiteral("[IR]import ir finished. next.....")
                        : QStringLiteral("[CLONE]import clone finished. next....."));
        input(kNoMoreFiles);
        return;
    }
    consoleLine(QStringLiteral("%1%2 import next:%3, total:%4, %5%6, dest-location:%7")
                    .arg(tag(), now())
                    .arg(m_index)
                    .arg(m_total)
                    .arg(m_kind == ImportKind::IR ? QStringLiteral(" irname:")
                                                  : QStringLiteral(" clonename:"),
                         m_names.value(m_index))
                    .arg(m_locations.value(m_index)));
    sendCurrentFileSoon();
    showProgress(0);
}

void ImportTask::requestNames()
{
    consoleLine(m_kind == ImportKind::IR ? QStringLiteral("[IR]request ir name list.")
                                         : QStringLiteral("[CLONE]request clone name list."));
    progress().set(100.0);
    status().set(QStringLiteral("%1/%2").arg(m_total).arg(m_total));
    VXModelPresetControl* control = m_context.findConnection<VXModelPresetControl>();
    if (!control)
        control = &VXModelPresetControl::sharedInstance(m_context);
    if (m_kind == ImportKind::IR)
        control->requestUserIrList(false);
    else
        control->requestUserCloneList(false);
    // From here either the names notice or this timer ends the batch, whichever comes first.
    m_namesTimer.start(ImportTimings::of(m_context).namesTimeoutMs);
}

void ImportTask::finish(bool namesCame)
{
    // Stopped first, so that the wait cannot report missing names for a batch that is already
    // done.
    m_namesTimer.stop();
    if (namesCame)
        consoleLine(
            m_kind == ImportKind::IR
                ? QStringLiteral("[IR]Import IR and request IR list all success.")
                : QStringLiteral("[CLONE]Import CLONE and request CLONE list all success."));
    else
        consoleLine(tag() + QStringLiteral("the names did not come back in time."));
    // Reached with or without the names: a list that stays away does not undo the writes already
    // acknowledged.
    closeWindows();
    progress().set(0.0);
    status().set(QString());
    if (const std::shared_ptr<ImportUi> ui = ImportUi::installed(m_context))
        ui->showSuccess(m_kind);
}

void ImportTask::sendCurrentFileSoon()
{
    // The send runs outside the step that chose the file.
    const std::weak_ptr<ImportTask> weak = weak_from_this();
    // The weak reference keeps a pending send from prolonging the batch's life, and the timer as
    // context cancels the call when the batch is destroyed.
    QTimer::singleShot(0, &m_resendTimer, [weak] {
        const std::shared_ptr<ImportTask> self = weak.lock();
        if (!self)
            return;
        guarded("import send", [&] {
            // Checked again because the batch may have been abandoned or left the queue between
            // scheduling and this call.
            if (self->inQueue() && !self->m_abandoned)
                self->beginFile();
        });
    });
}

void ImportTask::sendFile(VXPayload payload)
{
    // The message is kept for resendTick(), which repeats it unchanged; the counter restarts so
    // that each file gets the full number of resends.
    m_payload = std::move(payload);
    m_resends = 0;
    // Set before sending, so that an acknowledgement arriving during the send is already accepted.
    m_awaitingAck = true;
    VXDevice* device = VXDeviceManager::instance(m_context).getCurrentDevice();
    // Without a device the resends try again; the pedal's loss ends the batch.
    if (!device || !device->sendMessage(writeAddress(m_kind), m_payload))
        consoleLine(tag() + QStringLiteral(" the write message did not go out."));
    else
        consoleLine(m_kind == ImportKind::IR
                        ? QStringLiteral("[IR]%1 Send IR data finished.").arg(now())
                        : QStringLiteral("[CLONE]%1 Send CLONE data finished.").arg(now()));
    // Started even when the send failed, since the resends are what tries again.
    m_resendTimer.start(ImportTimings::of(m_context).resendIntervalMs);
}

void ImportTask::resendTick()
{
    if (!inQueue() || m_abandoned || !m_awaitingAck) {
        m_resendTimer.stop();
        return;
    }
    // With a resendCount of 3, ticks one to three resend and the fourth times out, four intervals
    // after the first send. A tick without a device uses up a resend too.
    if (m_resends < ImportTimings::of(m_context).resendCount) {
        ++m_resends;
        if (VXDevice* device = VXDeviceManager::instance(m_context).getCurrentDevice())
            device->sendMessage(writeAddress(m_kind), m_payload);
        return;
    }
    m_resendTimer.stop();
    timedOut();
}

void ImportTask::timedOut()
{
    m_awaitingAck = false;
    closeWindows();
    const std::shared_ptr<ImportUi> ui = ImportUi::installed(m_context);
    const std::weak_ptr<ImportTask> weak = weak_from_this();
    auto ok = [weak] {
        if (const std::shared_ptr<ImportTask> self = weak.lock(); self && !self->m_abandoned) {
            self->m_dialog = {};
            self->input(kNoMoreFiles);
            self->endQueue();
        }
    };
    if (ui)
        m_dialog = ui->showTransferTimeout(m_kind, ok);
    else
        ok();
}

void ImportTask::fileUnusable()
{
    const std::shared_ptr<ImportUi> ui = ImportUi::installed(m_context);
    const std::weak_ptr<ImportTask> weak = weak_from_this();
    // A batch abandoned meanwhile (its dialog closed with it) takes no answer.
    auto onContinue = [weak] {
        if (const std::shared_ptr<ImportTask> self = weak.lock(); self && !self->m_abandoned) {
            self->m_dialog = {};
            self->input(kFileDone);
        }
    };
    auto onCancel = [weak] {
        if (const std::shared_ptr<ImportTask> self = weak.lock(); self && !self->m_abandoned) {
            self->m_dialog = {};
            self->closeWindows();
            self->input(kNoMoreFiles);
            self->endQueue();
        }
    };
    if (ui)
        m_dialog = ui->showFileError(m_kind, m_names.value(m_index), onContinue, onCancel);
    else
        onCancel();
}

bool ImportTask::takesAcknowledgement(const QByteArray& payload) const
{
    if (!m_awaitingAck || m_abandoned)
        return false;
    // The simulated pedal names the write and the slot it acknowledges; an
    // acknowledgement of another slot is a late one for an earlier file.
    if (payload.size() >= 8) {
        // The first word must be the write address and the second the slot: while slot 5 is being
        // written, an answer for slot 4 is turned down. A shorter payload, or one with another
        // first word, names no slot to compare and is accepted on the flags alone.
        ByteReader r(payload);
        if (static_cast<quint32>(r.readInt32()) == writeAddress(m_kind))
            return r.readInt32() == m_locations.value(m_index, -1);
    }
    return true;
}

void ImportTask::acknowledged()
{
    // This only ends the waiting; the caller must feed kFileDone afterwards to move the batch on.
    m_awaitingAck = false;
    m_resendTimer.stop();
}

bool ImportTask::awaitingNames() const
{
    const std::shared_ptr<VXTask> machine = m_machine.lock();
    // State 2 lies between the request for the names and finish().
    return machine && machine->state == 2 && !m_abandoned;
}

void ImportTask::abandon()
{
    if (m_abandoned)
        return;
    // Set before anything is closed, so a closer that leads back into abandon() returns at once.
    m_abandoned = true;
    m_awaitingAck = false;
    m_resendTimer.stop();
    m_namesTimer.stop();
    // Runs after both timers are stopped and before the windows close, while the subclass object
    // is still whole.
    stopFile();
    closeDialog();
    closeWindows();
    progress().set(0.0);
    status().set(QString());
}

void ImportTask::closeDialog()
{
    // The closer is emptied before it is called, so a nested call finds nothing and the dialog
    // closes once.
    if (ImportUi::Closer close = std::exchange(m_dialog, {}))
        close();
}

void ImportTask::closeWindows()
{
    // finish(), timedOut(), Cancel and abandon() all come here; the exchange makes the close
    // function run once for each setWindows().
    if (std::function<void()> close = std::exchange(m_windows.close, {}))
        close();
}

void ImportTask::endQueue()
{
    // No batch is passed to be kept, so this one is abandoned too. The machine that owns it may be
    // released here, so callers must hold a reference of their own.
    ImportTaskRegistry::of(m_context).endQueue();
}

} // namespace velantro
