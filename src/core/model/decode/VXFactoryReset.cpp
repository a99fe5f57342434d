#include "VXFactoryReset.h"

#include "FactoryResetUi.h"
#include "core/common/Console.h"
#include "core/common/Logging.h"
#include "core/common/WindowContext.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXDeviceManager.h"

#include <iterator>

namespace velantro {

namespace {

struct UiSlot {
    std::weak_ptr<FactoryResetUi> ui;
};

struct ReloadStep {
    const char* what;
    bool (*start)(VXModelPresetControl&, VXCompletion);
};

// The pedal is back on its factory current preset, unmodified, and says so
// only when asked: without the current preset and its flag the editor would
// go on showing (and a save would write) the preset it had before.
const ReloadStep kReload[] = {
    {"preset list", [](VXModelPresetControl& c,
                       VXCompletion done) { return c.startLoadPresetList(std::move(done)); }},
    {"current preset",
     [](VXModelPresetControl& c, VXCompletion done) {
         return c.requestCurretPerset(true, std::move(done));
     }},
    {"modified flag", [](VXModelPresetControl& c,
                         VXCompletion done) { return c.checkPresetIfModified(std::move(done)); }},
    {"user IR names", [](VXModelPresetControl& c,
                         VXCompletion done) { return c.requestUserIrList(true, std::move(done)); }},
    {"user clone names",
     [](VXModelPresetControl& c, VXCompletion done) {
         return c.requestUserCloneList(true, std::move(done));
     }},
    {"global data", [](VXModelPresetControl& c,
                       VXCompletion done) { return c.requestGlobalData(std::move(done)); }},
    {"drum data",
     [](VXModelPresetControl& c, VXCompletion done) { return c.requestDrumData(std::move(done)); }},
    {"global EQ",
     [](VXModelPresetControl& c, VXCompletion done) { return c.requestGlobalEQ(std::move(done)); }},
};

} // namespace

void FactoryResetUi::install(WindowContext& context, std::weak_ptr<FactoryResetUi> ui)
{
    context.service<UiSlot>().ui = std::move(ui);
}

std::shared_ptr<FactoryResetUi> FactoryResetUi::installed(WindowContext& context)
{
    const UiSlot* slot = context.findService<UiSlot>();
    return slot ? slot->ui.lock() : nullptr;
}

void VXFactoryReset::progress(qint64 percent)
{
    consoleLine(QStringLiteral("prog int:%1").arg(percent));
    if (percent != 0 && percent != 100)
        return;
    // Without the window's dialog side (the root view is not built yet)
    // neither end of the reset does anything.
    const std::shared_ptr<FactoryResetUi> ui = FactoryResetUi::installed(m_context);
    if (!ui)
        return;
    if (percent == 0) {
        ui->showLoading(kLoadingText);
        return;
    }
    ui->dismiss();
    if (m_reloading) {
        qCInfo(lcDecode).noquote() << QStringLiteral("factory reset: a reload is already running");
        return;
    }
    m_reloading = true;
    runStep(0);
}

void VXFactoryReset::runStep(int step)
{
    if (step == int(std::size(kReload))) {
        m_reloading = false;
        qCInfo(lcDecode).noquote() << QStringLiteral("factory reset: reload complete");
        return;
    }
    const ReloadStep& s = kReload[step];
    std::weak_ptr<VXFactoryReset> self = weak_from_this();
    // A failure may come while the connection state is dropped: then only the
    // flag is touched, never the preset control.
    s.start(VXModelPresetControl::sharedInstance(m_context), [self,
                                                              step](const VXCommandResult& result) {
        const std::shared_ptr<VXFactoryReset> reset = self.lock();
        if (!reset)
            return;
        if (!result.ok) {
            reset->m_reloading = false;
            qCWarning(lcDecode).noquote()
                << QStringLiteral("factory reset: reload stopped at %1: %2")
                       .arg(QString::fromUtf8(kReload[step].what), result.error);
            // Only a pedal that is still there but silent is worth a notice; a
            // lost pedal is shown by the connection screen itself.
            const std::shared_ptr<FactoryResetUi> ui = FactoryResetUi::installed(reset->m_context);
            if (ui && VXDeviceManager::instance(reset->m_context).getCurrentDevice())
                ui->reloadFailed();
            return;
        }
        reset->runStep(step + 1);
    });
}

} // namespace velantro
