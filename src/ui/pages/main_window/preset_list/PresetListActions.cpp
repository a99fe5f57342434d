#include "PresetListActions.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/common/WindowContext.h"
#include "core/common/common.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXWire.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/transfer/VXAlertWidget.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/FileChooser.h"
#include "ui/widgets/Toast.h"

#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace velantro {

namespace {

constexpr int kPasteRereadMs = 100;
constexpr int kImportStartMs = 400;
// The range holds 0x14 = 20 numbers: 0x0A100013 is the last that counts as a user IR in refusal().
constexpr qint64 kUserIrFirst = 0x0A100000;
constexpr qint64 kUserIrEnd = 0x0A100014; // exclusive

const QString kTimeout = QStringLiteral("Data transfer timeout. Please try again.");
const QString kNotWritten = QStringLiteral("These files could not be written:");
const QString kIrImportWarning =
    QStringLiteral("The presets you selected contain 3rd party IR files, which won't be imported "
                   "with the presets.");
const QString kIrImportHint = QStringLiteral(
    "You need to import the IR files manually after importing presets, or the unit may be muted.");

// The export questions as warning dialogs; every way of closing one other
// than "Continue" answers Cancel, so the batch never stalls.
class BatchDialogs : public PresetBatchUi {
public:
    explicit BatchDialogs(WindowContext& context) : m_context(context) {}

    void askExport(Question question, std::function<void(bool)> answer) override
    {
        // One dialog can end in several ways, but the answer may be given only once. The flag is
        // shared because every copy of the lambda must see the same one. After "Continue" has
        // called once(true), the later once(false) from the closed dialog finds the flag set and
        // does nothing.
        auto answered = std::make_shared<bool>(false);
        auto once = [answered, answer = std::move(answer)](bool proceed) {
            if (!std::exchange(*answered, true))
                answer(proceed);
        };
        DialogWarningOptions options;
        options.onCancel = [once] { once(false); };
        VXRoute* route = DialogHelper::showWarningDialog(
            m_context, vxTr(m_context, question == Question::userIr ? kIrQuestion : kCloneQuestion),
            [once] { once(true); }, vxTr(m_context, kTitle), options);
        // Without a route there is no dialog to answer, so Cancel is given at once.
        if (!route) {
            once(false);
            return;
        }
        // The buttons act just after the dialog closed; the close icon does not.
        QObject::connect(route, &VXRoute::closed, route,
                         [once] { QTimer::singleShot(0, [once] { once(false); }); });
    }

private:
    WindowContext& m_context;
};

// A dialog with a "Cancel" button that does `onCancel`.
DialogWarningOptions withCancel(std::function<void()> onCancel)
{
    DialogWarningOptions options;
    options.onCancel = std::move(onCancel);
    return options;
}

QStringList fileNames(const QStringList& paths)
{
    // For display only: "sets/Lead.prst" becomes "Lead.prst". Order and duplicates are kept.
    QStringList names;
    for (const QString& path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

} // namespace

PresetListActions::PresetListActions(WindowContext& context, QWidget* parent, Panel panel)
    : QObject(parent), m_context(context), m_parent(parent), m_panel(std::move(panel)),
      m_batchUi(std::make_shared<BatchDialogs>(context))
{
    // Installed for the whole window context, so the export questions asked through it appear as
    // the dialogs above.
    PresetBatchUi::install(context, m_batchUi);
    context.bus().on<std::shared_ptr<VXModelOperate>>(
        this, [this](const std::shared_ptr<VXModelOperate>& job) { onOperate(job); });
    context.bus().on<std::shared_ptr<VXModelExport>>(
        this, [this](const std::shared_ptr<VXModelExport>& job) { onExport(job); });
}

PresetListActions::~PresetListActions() = default;

QString PresetListActions::tr(const QString& key) const
{
    return vxTr(m_context, key);
}

bool PresetListActions::canRunOnMarked(PsOperate operation) const
{
    // Import, export and delete need one marked row or more, copy and paste exactly one. Paste
    // also needs a row copied earlier; a copyIndex of -1 stands for none.
    const qsizetype n = m_panel.marked().size();
    switch (operation) {
    case PsOperate::ImportPreset:
    case PsOperate::ExportPreset:
    case PsOperate::DeletePreset:
        return n >= 1;
    case PsOperate::copyPreset:
        return n == 1;
    case PsOperate::pastePreset: {
        // findConnection() may give null, which here simply means that paste is not possible.
        const auto* control = m_context.findConnection<VXModelPresetControl>();
        return n == 1 && control && control->copyIndex != -1;
    }
    }
    return false;
}

void PresetListActions::reloadRows()
{
    // The redraw callback is optional, and calling an empty std::function would throw.
    if (m_panel.redraw)
        m_panel.redraw();
}

// ---- Copy, paste, rename ----------------------------------------------------

void PresetListActions::copy(int row)
{
    // Only the row number is remembered here; paste() hands it to copyPreset() later.
    VXModelPresetControl::sharedInstance(m_context).copyIndex = row;
    ExToast::showToast(m_context, tr(QStringLiteral("Copy Success")));
    reloadRows();
}

void PresetListActions::paste(int row)
{
    DialogHelper::showWarningDialog(
        m_context, tr(QStringLiteral("Are you sure to overwrite the selected preset?")),
        [this, row] {
            VXModelPresetControl& control = VXModelPresetControl::sharedInstance(m_context);
            // Tested when the answer comes, as the copied row may have changed while the dialog
            // was open. If copyPreset() fails, there is neither a redraw nor a success toast.
            if (control.copyIndex < 0 || !control.copyPreset(row, control.copyIndex))
                return;
            reloadRows();
            ExToast::showToast(m_context, tr(QStringLiteral("Paste Success")));
            // The pasted row may be the current preset: read it again.
            QTimer::singleShot(kPasteRereadMs, this, [this] {
                // The connection may be gone after the delay, hence the null test. presetIndex is
                // read only now, so the preset fetched is the one current at this moment.
                if (auto* c = m_context.findConnection<VXModelPresetControl>())
                    c->requestPresetWithIndex(c->presetIndex);
            });
        },
        tr(QStringLiteral("Paste")), withCancel([] {}));
}

void PresetListActions::rename(int row)
{
    VXModelPresetControl& control = VXModelPresetControl::sharedInstance(m_context);
    // A row outside the list is ignored, since at() requires a valid index.
    if (row < 0 || row >= control.presetList.size())
        return;
    // The reference serves only to fill the dialog. The callback captures the row instead, because
    // the list may change before the answer.
    const VXPresetListModel& item = control.presetList.at(row);
    VXAlertWidget::showReNameAlert(
        m_context, getPresetNumberWithIndex(row), tr(QStringLiteral("Rename")), item.name,
        item.style, [this, row](const QString& name, const QString& style) {
            VXModelPresetControl& c = VXModelPresetControl::sharedInstance(m_context);
            c.presetRename(row, name);
            c.editPresetStyle(row, style);
            // The list may have become shorter while the dialog was open. Writing the new name and
            // style into the entry lets the redraw show them without loading the list again.
            if (row < c.presetList.size()) {
                c.presetList[row].name = name;
                c.presetList[row].style = style;
            }
            reloadRows();
        });
}

// ---- Delete -------------------------------------------------------------------

void PresetListActions::deleteRows(const QList<int>& rows, int menuRow)
{
    DialogHelper::showWarningDialog(
        m_context, tr(QStringLiteral("Are you sure to clear the selected preset?")),
        [this, rows, menuRow] {
            if (menuRow >= 0 && !m_panel.marked().contains(menuRow))
                m_panel.marked().append(menuRow);
            m_deleteJob =
                VXModelUploadCenter::instance(m_context).addOperateTask(rows, wire::kDeletePreset);
            m_progress.set(0.0);
            showProgress(QStringLiteral("Delete"),
                         QStringLiteral("Deleting presets, please wait..."));
            m_deleteJob->startOperate();
            reloadRows();
        },
        tr(QStringLiteral("Delete")), withCancel([] {}));
}

// ---- Export -------------------------------------------------------------------

void PresetListActions::exportRows(const QList<int>& rows)
{
    if (rows.isEmpty())
        return;
    VXModelPresetControl& control = VXModelPresetControl::sharedInstance(m_context);
    // Only a current preset whose modified value is 1 brings up the question. Declining it does
    // nothing at all: the preset is not saved and the export does not start.
    if (!control.currentPreset || control.currentPreset->modified != 1) {
        startExport(rows);
        return;
    }
    DialogHelper::showWarningDialog(
        m_context,
        tr(QStringLiteral("Previous preset has been changed, do you want to save the preset?")),
        [this, rows] {
            VXModelPresetControl& c = VXModelPresetControl::sharedInstance(m_context);
            // The current preset may have gone while the dialog was open; the export then goes on
            // without saving.
            if (c.currentPreset)
                c.savePreset(c.presetIndex, c.currentPreset->info.presetName);
            startExport(rows);
        },
        tr(QStringLiteral("Save")), withCancel([] {}));
}

void PresetListActions::startExport(const QList<int>& rows)
{
    VXNavigator* navigator = rootNavigator(m_context);
    // Held weakly, as the loading dialog may be gone before the chooser answers.
    QPointer<VXRoute> loading =
        navigator ? DialogHelper::showLoading(m_context, *navigator) : nullptr;
    FileChooser::instance(m_context).choose(
        m_parent, FileChooserRequest::folder(QString()),
        [this, rows, loading](const QStringList& chosen) {
            if (loading)
                loading->close();
            // An empty choice starts no job and leaves the progress dialog alone.
            if (chosen.isEmpty())
                return;
            DialogHelper::dismiss(m_context);
            // The job is stored, given its folder and shown at zero before startGetPresets(), so
            // its first notice passes the test in onExport() and finds a dialog to update.
            m_exportJob = VXModelUploadCenter::instance(m_context).addUploadTask(rows);
            m_exportJob->saveDir = chosen.first();
            m_progress.set(0.0);
            showProgress(QStringLiteral("Export Preset"),
                         QStringLiteral("Exporting presets, please wait..."));
            m_exportJob->startGetPresets();
        });
}

// ---- Import -------------------------------------------------------------------

QString PresetListActions::refusal(WindowContext& context, const QString& path, bool* usesUserIr)
{
    *usesUserIr = false;
    // An empty result means the file can be imported, anything else is the reason against it.
    // usesUserIr must not be null; it is set to false before the checks, so it is defined for
    // refused files too.
    const QFileInfo info(path);
    // The suffix is compared with case and counts from the last dot: "a.b.prst" passes this test,
    // "a.PRST" does not.
    if (info.suffix() != QLatin1String("prst") || !info.isFile())
        return kWrongFile;
    // The old binary form is recognised but cannot be sent to the pedal.
    if (VXModelPreset::checkFilePathisOldPresetVersion(path) != -1)
        return kWrongFile;
    // Empty data is not parsed, and it is refused in the same way as data that does not parse.
    const QByteArray data = VXModelPreset::readPresetFileData(context, path);
    // A parse of its own, with the file's own counts.
    const std::shared_ptr<VXModelPreset> preset =
        data.isEmpty() ? nullptr : VXModelPreset::fromData(context, data);
    if (!preset)
        return kWrongFile;
    // A preset without an algorithm list is still accepted and counts as using no user IR.
    if (const IntList& algorithms = preset->slot.effectSlotAlgro) {
        // Numbers beyond the preset's own slot count are not looked at, and a shorter list is not
        // overrun: 10 numbers with 8 slots examine 8, 6 numbers examine 6.
        const qsizetype examined =
            std::min<qsizetype>(algorithms->size(), preset->dimensions().presetSlotCount);
        for (qsizetype i = 0; i < examined; ++i)
            *usesUserIr = *usesUserIr ||
                          (algorithms->at(i) >= kUserIrFirst && algorithms->at(i) < kUserIrEnd);
    }
    return {};
}

void PresetListActions::importFiles(const QList<int>& preselected)
{
    VXNavigator* navigator = rootNavigator(m_context);
    QPointer<VXRoute> loading =
        navigator ? DialogHelper::showLoading(m_context, *navigator) : nullptr;
    FileChooser::instance(m_context).choose(
        m_parent, FileChooserRequest::files(QString(), {QStringLiteral("*.prst")}),
        [this, loading, preselected](const QStringList& chosen) {
            if (loading)
                loading->close();
            importPaths(chosen, preselected);
        });
}

void PresetListActions::importPaths(const QStringList& paths)
{
    importPaths(paths, m_panel.marked());
}

void PresetListActions::importPaths(const QStringList& chosen, const QList<int>& preselected)
{
    if (chosen.isEmpty())
        return;
    QStringList plain;
    QStringList usingIr;
    QStringList refused;
    for (const QString& path : chosen) {
        bool ir = false;
        if (!refusal(m_context, path, &ir).isEmpty())
            refused.append(path);
        else if (!QFileInfo(path).fileName().startsWith(QLatin1Char('.')))
            (ir ? usingIr : plain).append(path);
    }
    if (plain.size() + usingIr.size() > VXModelPresetControl::kPresetCount) {
        DialogHelper::textPromptDialog(
            m_context, [] {},
            tr(QStringLiteral("The number of files imported into preset cannot exceed 240")),
            tr(QStringLiteral("Warning")));
        return;
    }
    if (refused.isEmpty()) {
        importChecked(plain, usingIr, preselected);
        return;
    }
    // Each refused file by name; OK goes on with the good ones.
    DialogHelper::textPromptDialog(
        m_context,
        [this, plain, usingIr, preselected] {
            if (!plain.isEmpty() || !usingIr.isEmpty())
                importChecked(plain, usingIr, preselected);
        },
        tr(kWrongFile) + QLatin1Char('\n') + fileNames(refused).join(QLatin1Char('\n')),
        tr(QStringLiteral("Warning")));
}

void PresetListActions::importChecked(const QStringList& plain, const QStringList& usingIr,
                                      const QList<int>& preselected)
{
    if (plain.isEmpty() && usingIr.isEmpty())
        return;
    if (usingIr.isEmpty()) {
        openDestinations(plain, preselected);
        return;
    }
    DialogHelper::showWarningDialog(
        m_context, tr(kIrImportWarning) + tr(kIrImportHint),
        [this, plain, usingIr, preselected] {
            QStringList all = plain + usingIr;
            std::sort(all.begin(), all.end());
            openDestinations(all, preselected);
        },
        tr(QStringLiteral("Import Preset")), withCancel([this, plain, preselected] {
            if (plain.isEmpty())
                ExToast::showWarningToast(m_context, tr(kWrongFile));
            else
                openDestinations(plain, preselected);
        }));
}

void PresetListActions::openDestinations(const QStringList& paths, const QList<int>& preselected)
{
    // The marks go once the user has chosen where the files go; a closed
    // window leaves them as they were.
    m_destinationRoute = VXAlertWidget::getImprtAlert(
        m_context, preselected, paths, [this, paths](const QList<int>& chosen) {
            if (chosen.size() != paths.size())
                return;
            m_panel.marked().clear();
            reloadRows();
            m_progress.set(0.0);
            showProgress(QStringLiteral("Importing presetes, please wait..."),
                         QStringLiteral("Import Preset Tip"));
            QTimer::singleShot(kImportStartMs, this, [this, chosen, paths] {
                m_importJob = VXModelUploadCenter::instance(m_context).addOperateTask(
                    chosen, wire::kPresetTransfer);
                m_importJob->setPaths(paths);
                m_importJob->startOperate();
            });
        });
}

// ---- Progress -----------------------------------------------------------------

void PresetListActions::showProgress(const QString& titleKey, const QString& statusKey)
{
    // Closes an earlier progress dialog first, because m_progressRoute can follow only one.
    // Callers set m_progress to zero beforehand, so the new dialog does not open with the last
    // job's percentage.
    closeProgress();
    m_progressRoute =
        VXAlertWidget::getProgressAlert(m_context, tr(titleKey), tr(statusKey), m_progress);
}

void PresetListActions::closeProgress()
{
    if (m_progressRoute)
        m_progressRoute->close();
    // Forgetting the route makes a second call harmless when a job ends after its dialog was
    // already closed.
    m_progressRoute = nullptr;
}

void PresetListActions::onOperate(const std::shared_ptr<VXModelOperate>& job)
{
    const bool isImport = job == m_importJob;
    // A null job would equal an m_importJob not yet set, so the null test has to come before
    // isImport is relied on.
    if (!job || (!isImport && job != m_deleteJob))
        return;
    reloadRows();
    // A running job only moves the percentage. Everything below happens once it has left the
    // running state.
    if (job->state == batch_state::kRunning) {
        m_progress.set(job->progressPercent());
        return;
    }
    m_progress.set(0.0);
    closeProgress();
    if (job->state == batch_state::kTimeout) {
        ExToast::showWarningToast(m_context, tr(kTimeout));
        // The list shows what the pedal really holds after a broken batch.
        if (auto* control = m_context.findConnection<VXModelPresetControl>())
            control->startLoadPresetList([this](const VXCommandResult&) { reloadRows(); });
        // The success messages and the closing of the destination dialog are passed over after a
        // timeout.
        return;
    }
    if (isImport) {
        if (m_destinationRoute)
            m_destinationRoute->close();
        // The import may have overwritten the current preset, so it is requested again.
        VXModelPresetControl::sharedInstance(m_context).requestCurretPerset();
        // Single files can fail in a job that otherwise finished, so they are listed by name.
        if (!job->failed.isEmpty())
            DialogHelper::textPromptDialog(
                m_context, [] {},
                tr(kWrongFile) + QLatin1Char('\n') + fileNames(job->failed).join(QLatin1Char('\n')),
                tr(QStringLiteral("Warning")));
    } else {
        ExToast::showDeleteToast(m_context, tr(QStringLiteral("Delete Preset Finished!")));
    }
}

void PresetListActions::onExport(const std::shared_ptr<VXModelExport>& job)
{
    // Notices of jobs not started by this object, or of an export since replaced, are dropped
    // here.
    if (!job || job != m_exportJob)
        return;
    if (job->state == batch_state::kRunning) {
        m_progress.set(job->progressPercent());
        return;
    }
    m_progress.set(0.0);
    closeProgress();
    // At most one message ends an export, and a timeout comes before failed files. If noneWritten
    // is set and no file failed, nothing is shown, as "Export Finished." would then be untrue.
    if (job->state == batch_state::kTimeout) {
        ExToast::showWarningToast(m_context, tr(kTimeout));
    } else if (!job->failedFiles.isEmpty()) {
        DialogHelper::textPromptDialog(
            m_context, [] {},
            tr(kNotWritten) + QLatin1Char('\n') + job->failedFiles.join(QLatin1Char('\n')),
            tr(QStringLiteral("Export Preset")));
    } else if (!job->noneWritten) {
        ExToast::showToast(m_context, tr(QStringLiteral("Export Finished.")));
    }
}

} // namespace velantro
