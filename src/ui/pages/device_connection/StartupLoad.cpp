#include "StartupLoad.h"

#include "core/common/ConnectionAttachment.h"
#include "core/common/Console.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "core/usb_tools/VXWire.h"

#include <array>

namespace velantro {

namespace {

// One request of the start-up load, where the bar stands after it, the
// block reply that must have come whole (0: the step's own notice tells), and
// what the status line says while it loads (a translation key).
struct LoadStep {
    bool (*request)(VXModelPresetControl&, VXCompletion);
    double progress;
    quint32 block = 0;
    const char* what = "Loading settings...";
};

constexpr const char* kLoadingPresets = "Loading presets...";
constexpr const char* kLoadingCurrent = "Loading the current preset...";
constexpr const char* kLoadingUserSlots = "Loading user IRs and clones...";

// Index into kLoadSteps of the request whose reply must leave a parsed preset behind; it has to
// move along if an entry is inserted before it.
constexpr int kCurrentPresetStep = 1;

const std::array<LoadStep, 8> kLoadSteps{{
    {[](VXModelPresetControl& c, VXCompletion d) { return c.startLoadPresetList(std::move(d)); },
     0.2, 0, kLoadingPresets},
    {[](VXModelPresetControl& c, VXCompletion d) {
         return c.requestCurretPerset(true, std::move(d));
     },
     0.45, 0, kLoadingCurrent},
    {[](VXModelPresetControl& c, VXCompletion d) { return c.checkPresetIfModified(std::move(d)); },
     0.5, 0, kLoadingCurrent},
    {[](VXModelPresetControl& c, VXCompletion d) {
         return c.requestUserIrList(true, std::move(d));
     },
     0.6, wire::kUserIrNames, kLoadingUserSlots},
    {[](VXModelPresetControl& c, VXCompletion d) {
         return c.requestUserCloneList(true, std::move(d));
     },
     0.7, wire::kUserCloneNames, kLoadingUserSlots},
    {[](VXModelPresetControl& c, VXCompletion d) { return c.requestGlobalData(std::move(d)); }, 0.8,
     wire::kGlobalBlock},
    {[](VXModelPresetControl& c, VXCompletion d) { return c.requestDrumData(std::move(d)); }, 0.95,
     wire::kDrumBlock},
    {[](VXModelPresetControl& c, VXCompletion d) { return c.requestGlobalEQ(std::move(d)); }, 1.0,
     wire::kEqBlock},
}};

} // namespace

StartupLoad::StartupLoad(WindowContext& context, QObject* parent)
    : QObject(parent), m_context(context), m_attachment(new ConnectionAttachment(context, this)),
      m_catalogueFile(VXModelManagerCenter::kCatalogueFile)
{
    // The preset control goes with its connection: so does the load.
    m_attachment->attach([](ConnectionAttachment&) {}, [this] { cancel(); });
}

StartupLoad::~StartupLoad() = default;

void StartupLoad::start(quint64 connection)
{
    // Replies still due for an earlier load fail isCurrent() from here on, before the new number
    // and device are recorded.
    cancel();
    m_connection = connection;
    m_device = VXDeviceManager::instance(m_context).getCurrentDevice();
    progress.set(0.0);
    text.set(QString());
    // The callbacks may run after this object is destroyed; the guarded pointer is then null,
    // where a captured `this` would dangle.
    QPointer<StartupLoad> self(this);
    VXModelManagerCenter::sharedInstance(m_context).onInit(
        [self, connection](const VXModelManagerCenter::LoadResult& r) {
            if (!self || !self->isCurrent(connection))
                return;
            // The editor cannot show a preset without its models; a second
            // try reads the same file.
            if (!r.ok) {
                self->fail(QStringLiteral("the catalogue could not be read: ") + r.error,
                           kNoCatalogueMessage, Retry::no);
                return;
            }
            self->runStep(connection, 0);
        },
        m_catalogueFile);
}

// Emits neither signal and leaves the bar and text as they are. A request already sent is not
// withdrawn; its reply is ignored when it comes.
void StartupLoad::cancel()
{
    m_connection = 0;
    m_device = nullptr;
}

bool StartupLoad::isCurrent(quint64 connection) const
{
    // Zero is refused first because m_connection is 0 while idle, and the comparison alone would
    // then match. m_device turns null by itself when the device object is deleted.
    return connection != 0 && connection == m_connection && m_device &&
           m_attachment->isAttached() &&
           VXDeviceManager::instance(m_context).getCurrentDevice() == m_device.data();
}

void StartupLoad::runStep(quint64 connection, int step)
{
    if (!isCurrent(connection))
        return;
    if (step >= int(kLoadSteps.size())) {
        // Everything asked for has come, and the catalogue was read first.
        cancel();
        text.set(vxTr(m_context, QStringLiteral("Load complete")));
        emit completed(connection);
        return;
    }
    auto* control = m_attachment->object<VXModelPresetControl>();
    if (!control)
        return;
    QPointer<StartupLoad> self(this);
    const LoadStep& current = kLoadSteps[size_t(step)];
    // The status line over the bar: what is loading and how far the load is.
    text.set(vxTr(m_context, QString::fromLatin1(current.what)) + QStringLiteral("  ") +
             QString::number(qRound(progress.get() * 100)) + QLatin1Char('%'));
    const double bar = current.progress;
    const quint32 block = current.block;
    current.request(*control, [self, connection, step, bar, block](const VXCommandResult& result) {
        // Also called while the connection's state is being dropped: then
        // the load is no longer current and nothing more is touched.
        if (!self || !self->isCurrent(connection))
            return;
        if (!result.ok) {
            self->fail(result.error, kNoAnswerMessage, Retry::reconnect);
            return;
        }
        const auto* control = self->m_attachment->object<VXModelPresetControl>();
        // A block cut short or refused still ends the wait: what the
        // editor would show is not what the pedal holds.
        if (block != 0 && (!control || !control->lastReplyWasWhole(block))) {
            self->fail(QStringLiteral("the reply 0x%1 could not be read").arg(block, 0, 16),
                       kUnreadablePresetMessage, Retry::reconnect);
            return;
        }
        // A reply that did not parse leaves the connection without a current preset.
        if (step == kCurrentPresetStep && (!control || !control->currentPreset)) {
            self->fail(QStringLiteral("the current preset did not parse"), kUnreadablePresetMessage,
                       Retry::reconnect);
            return;
        }
        self->progress.set(bar);
        self->runStep(connection, step + 1);
    });
}

void StartupLoad::fail(const QString& why, const QString& messageKey, Retry retry)
{
    // Copied before cancel() sets the member to 0; otherwise the signal would carry connection 0
    // and the receiver could not match it.
    const quint64 connection = m_connection;
    consoleLine(QStringLiteral("start-up load failed: ") + why);
    cancel();
    emit failed(connection, messageKey, retry);
}

} // namespace velantro
