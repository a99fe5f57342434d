#pragma once

#include "core/EventBus/GlobalEventBus.h"
#include "core/file_select/preset_file.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace velantro {

class WindowContext;
struct VXOperateEvent;
struct VXPresetExportEvent;

// The preset list's operations, passed from its rows, menu and toolbar.
enum class PsOperate { DeletePreset, ExportPreset, ImportPreset, copyPreset, pastePreset };

// An export batch's answer to one of its user IR / user clone questions.
enum class PsExportIrOperate { psExportIrNone, psExportIrJump, psExportIrContinue };

// Every wait of the preset batches, in one place so that tests can shorten
// them (a window service; the defaults are the pedal's).
struct PresetBatchTimings {
    int stepTimeoutMs = 3000;    // one import or delete step
    int exportTimeoutMs = 15000; // one exported preset

    static PresetBatchTimings& of(WindowContext& context);
};

// The dialogs an export batch opens, installed by the window that runs the
// batches (held weakly; without one every question is answered Cancel).
class PresetBatchUi {
public:
    enum class Question { userIr, userClone };
    static inline const QString kTitle = QStringLiteral("Export Preset");
    static inline const QString kIrQuestion =
        QStringLiteral("The presets you selected contain 3rd party IR files, which won't be "
                       "exported.");
    static inline const QString kCloneQuestion =
        QStringLiteral("The presets you selected contain 3rd party Clone files, which won't be "
                       "exported.");

    virtual ~PresetBatchUi() = default;
    // Warning dialog kTitle with the question's text, "Cancel" and "Continue":
    // `answer(true)` for Continue, `answer(false)` for Cancel and for every
    // other way the dialog closes; exactly once.
    virtual void askExport(Question question, std::function<void(bool proceed)> answer) = 0;

    static void install(WindowContext& context, std::weak_ptr<PresetBatchUi> ui);
    static std::shared_ptr<PresetBatchUi> installed(WindowContext& context);
};

// State of a batch: running, or how it ended (final states are reported once).
namespace batch_state {
inline constexpr int kRunning = 0;
inline constexpr int kDone = 1;
inline constexpr int kTimeout = -1; // the pedal did not answer, or went away
} // namespace batch_state

// An import or delete batch: one preset after another, each step sent only
// when the previous one was acknowledged (wire::kOperationResult carrying the
// step's command and preset), each under its own watchdog. Fires itself on the
// window's bus (as std::shared_ptr<VXModelOperate>) after every step and once
// at its final state, after which it ignores everything.
class VXModelOperate : public QObject, public std::enable_shared_from_this<VXModelOperate> {
    Q_OBJECT
public:
    VXModelOperate(WindowContext& context, QList<int> targets, quint32 operation);

    // Import only: the file for each target, in the order of the targets as
    // given to addOperateTask (a repeated target keeps its first file).
    void setPaths(const QStringList& paths);

    void startOperate();
    bool checkAllDone() const { return state == batch_state::kDone; }
    int progressPercent() const;

    QList<int> targets;         // preset indexes, each once, in processing order
    QStringList paths;          // import: one per target
    int cursor = 0;             // the step under way
    QMap<int, QString> doneMap; // step -> "done" (or "failed": refused or not taken)
    int state = batch_state::kRunning;
    quint32 operation = 0; // wire::kPresetTransfer (import) or wire::kDeletePreset
    // Import files that could not be read or sent, and steps the pedal refused:
    // the batch goes on without them.
    QStringList failed;

private:
    void sendStep();
    void onAcknowledge(const VXOperateEvent& event);
    void stepDone(const QString& how);
    void finish(int finalState);
    void fireSelf();

    WindowContext& m_context;
    QList<int> m_givenTargets;
    QTimer m_watchdog;
    BusSubscription m_acks;
    BusSubscription m_device;
    bool m_started = false;
};

// An export batch: asks the pedal for one preset after another, under a
// watchdog per preset, and writes each reply for the preset asked for to a
// new ".prst" file in `saveDir`. Presets using user IR or clone slots are
// written or skipped after the batch's questions. Fires itself like
// VXModelOperate (as std::shared_ptr<VXModelExport>).
class VXModelExport : public QObject, public std::enable_shared_from_this<VXModelExport> {
    Q_OBJECT
public:
    enum class Decision { write, skip, askIr, askClone };
    static Decision decide(bool usesIr, bool usesClone, PsExportIrOperate ir,
                           PsExportIrOperate clone);

    VXModelExport(WindowContext& context, QList<int> presetIndexes);

    void startGetPresets();
    bool checkExportAllDone() const { return state == batch_state::kDone; }
    int progressPercent() const;

    QList<int> presetIndexes; // each once, in order
    int cursor = 0;
    QMap<int, QString> doneMap; // preset -> its file (the would-be file when skipped)
    QString saveDir;
    bool noneWritten = true;
    QStringList failedFiles; // names of the files that could not be written
    int state = batch_state::kRunning;
    PsExportIrOperate irChoice = PsExportIrOperate::psExportIrNone;
    PsExportIrOperate cloneChoice = PsExportIrOperate::psExportIrNone;
    file_select::PresetFileWriterFactory writer; // tests only: a failing writer

private:
    void requestCurrent();
    void onPreset(const VXPresetExportEvent& event);
    void act(int preset, const QByteArray& bytes, bool usesIr, bool usesClone);
    void exportPresetTask(int preset, const QByteArray& bytes, bool jumpExport,
                          bool readable = true);
    void finish(int finalState);
    void fireSelf();

    WindowContext& m_context;
    QTimer m_watchdog;
    BusSubscription m_presets;
    BusSubscription m_device;
    bool m_started = false;
    bool m_asking = false;
};

// Makes the window's preset batches; keeps none of them (the caller does).
class VXModelUploadCenter {
public:
    explicit VXModelUploadCenter(WindowContext& context) : m_context(context) {}
    static VXModelUploadCenter& instance(WindowContext& context);

    std::shared_ptr<VXModelOperate> addOperateTask(const QList<int>& targets, quint32 operation);
    std::shared_ptr<VXModelExport> addUploadTask(const QList<int>& presetIndexes);

private:
    WindowContext& m_context;
};

} // namespace velantro
