#include "FirmwareUpdateFlow.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/common/Console.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/file_select/UserImportFiles.h"
#include "core/file_select/file_select.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/FileChooser.h"
#include "ui/widgets/Toast.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace velantro {

FirmwareUpdateFlow::FirmwareUpdateFlow(WindowContext& context, QObject* parent)
    : QObject(parent), m_context(context)
{
    updateText.set(vxTr(m_context, QStringLiteral("Firmware Update")));
    GlobalEventBus& bus = m_context.bus();
    bus.on<VXJumpFirmwareEvent>(this, [this](const VXJumpFirmwareEvent& e) {
        // Held until pedalInUpdateMode(); a later event replaces the path. The signal lets the
        // page hide its button in the meantime.
        m_pendingPath = e.firmwarePath;
        emit stateChanged();
    });
    bus.on<VXMessageProcessEvent>(this, [this](const VXMessageProcessEvent& e) { onProcess(e); });
    connect(&firmwareProgress, &ObservableBase::changed, this, &FirmwareUpdateFlow::stateChanged);
}

void FirmwareUpdateFlow::reset()
{
    // The pending path is left alone, since it has to survive the disconnect and reconnect of the
    // pedal's restart.
    firmwareProgress.set(0.0);
}

void FirmwareUpdateFlow::pedalInUpdateMode()
{
    if (!m_pendingPath)
        return;
    // Copied and cleared before the start, so a second answer from the pedal does not start the
    // same update again.
    const QString path = *m_pendingPath;
    m_pendingPath.reset();
    startUpdate(path);
    emit stateChanged();
}

void FirmwareUpdateFlow::startUpdate(const QString& path)
{
    if (VXDevice* device = VXDeviceManager::instance(m_context).getCurrentDevice())
        consoleLine(QStringLiteral("firmware update: %1 (%2)")
                        .arg(path)
                        .arg(device->startUpdateFirmware(path)));
    else
        consoleLine(QStringLiteral("firmware update: no current device"));
}

void FirmwareUpdateFlow::onProcess(const VXMessageProcessEvent& event)
{
    if (event.kind == 0)
        return;
    if (event.kind != 1) {
        // Any kind other than 0 and 1 ends the update; the next report of kind 1 then counts as a
        // first one and opens a new dialog.
        firmwareProgress.set(0.0);
        return;
    }
    // Without a total there is no share to work out, and the division below would be by zero.
    if (event.total == 0)
        return;
    if (firmwareProgress.get() == 0.0) {
        // A small non-zero mark, so that the next report does not open a second dialog even if
        // this one stands at 0.
        firmwareProgress.set(0.01);
        // A new update starts from an empty bar, whatever the last one reached.
        updateProgress.set(0.0);
        DialogHelper::linearProgressDialog(m_context, updateProgress, updateText,
                                           vxTr(m_context, QStringLiteral("Firmware Update")),
                                           [this] { DialogHelper::dismiss(m_context); });
    }
    // A first report of 0 of 200 leaves firmwareProgress at the 0.01 mark while the dialog shows
    // 0.0%; 50 of 200 then sets both to 0.25 and the text to 25.0%. Writing the plain 0 to
    // firmwareProgress would read as the end of the update.
    const double p = double(event.current) / double(event.total);
    if (p != 0.0)
        firmwareProgress.set(p);
    updateProgress.set(p);
    updateText.set(QString::number(p * 100.0, 'f', 1) + QStringLiteral("%"));
}

void FirmwareUpdateFlow::chooseAndUpdate(QWidget* parent, std::function<void(bool)> done)
{
    auto finish = [done](bool result) {
        if (done)
            done(result);
    };
    if (VXNavigator* navigator = rootNavigator(m_context))
        DialogHelper::showLoading(m_context, *navigator);
    QPointer<FirmwareUpdateFlow> self(this);
    const auto request = FileChooserRequest::file(QString(), {QStringLiteral("*.bin")});
    FileChooser::instance(m_context).choose(
        parent, request, [self, finish](const QStringList& paths) {
            if (!self)
                return;
            WindowContext& context = self->m_context;
            DialogHelper::dismiss(context);
            if (paths.isEmpty()) {
                finish(true);
                return;
            }
            const QString path = paths.first();
            const auto refuse = [&](const QString& text) {
                ExToast::showWarningToast(context, text);
                finish(false);
            };
            switch (file_select::checkFirmwareFile(path)) {
            case file_select::FirmwareFileCheck::firmware:
                break;
            case file_select::FirmwareFileCheck::wrongType:
                refuse(vxTr(
                    context,
                    QStringLiteral("Please check the file you want to update and try again. ")));
                return;
            case file_select::FirmwareFileCheck::notAFile:
                refuse(vxTr(context, file_select::kNotAFile) + QFileInfo(path).fileName());
                return;
            case file_select::FirmwareFileCheck::unreadable:
                refuse(vxTr(context, file_select::kUnreadableFile) + QFileInfo(path).fileName());
                return;
            case file_select::FirmwareFileCheck::otherModel:
                refuse(
                    vxTr(context,
                         QStringLiteral("The firmware file is not compatible with your device. ")));
                return;
            }
            if (!VXDeviceManager::instance(context).getCurrentDevice()) {
                consoleLine(QStringLiteral("firmware update: no current device"));
                finish(false);
                return;
            }
            self->startUpdate(path);
            finish(true);
        });
}

} // namespace velantro
