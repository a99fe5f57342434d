#pragma once

#include "core/common/Observable.h"
#include "core/preset_batch/VXModelUploadCenter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace velantro {

class VXRoute;
class WindowContext;

// The preset list's six operations on presets (import, export, rename, copy,
// paste, delete) with their prompts, windows, toasts and the progress of the
// batches behind them. The panel owns it and tells it which rows are marked.
class PresetListActions : public QObject {
    Q_OBJECT
public:
    // The panel's marked rows (read and changed here) and its redraw.
    struct Panel {
        std::function<QList<int>&()> marked;
        std::function<void()> redraw;
    };

    PresetListActions(WindowContext& context, QWidget* parent, Panel panel);
    ~PresetListActions() override;

    // Whether each operation can run now on `rows` marked (the toolbar's rules).
    bool canRunOnMarked(PsOperate operation) const;

    void copy(int row);
    void paste(int row);
    void rename(int row);
    // Asks first; `menuRow` (a row menu's own row) joins the marks only once
    // the user has confirmed.
    void deleteRows(const QList<int>& rows, int menuRow = -1);
    void exportRows(const QList<int>& rows);
    // Files first, then the destinations with `preselected` ticked. The marks
    // stay as they are unless the user confirms the destinations.
    void importFiles(const QList<int>& preselected);
    // The same for a list of chosen paths (the file dialog's answer), with the
    // marked rows preselected unless told otherwise.
    void importPaths(const QStringList& paths);
    void importPaths(const QStringList& paths, const QList<int>& preselected);

    // Why a chosen file cannot be imported; empty when it can. `usesUserIr`
    // tells whether its preset holds a user IR slot.
    static QString refusal(WindowContext& context, const QString& path, bool* usesUserIr);

    const Observable<double>& jobProgress() const { return m_progress; }
    std::shared_ptr<VXModelOperate> importJob() const { return m_importJob; }
    std::shared_ptr<VXModelOperate> deleteJob() const { return m_deleteJob; }
    std::shared_ptr<VXModelExport> exportJob() const { return m_exportJob; }

    static inline const QString kWrongFile =
        QStringLiteral("Wrong preset file. Please check the preset file type or make sure this "
                       "file is compatible with your device. ");

private:
    void startExport(const QList<int>& rows);
    void importChecked(const QStringList& plain, const QStringList& usingIr,
                       const QList<int>& preselected);
    void openDestinations(const QStringList& paths, const QList<int>& preselected);
    void showProgress(const QString& titleKey, const QString& statusKey);
    void closeProgress();
    void onOperate(const std::shared_ptr<VXModelOperate>& job);
    void onExport(const std::shared_ptr<VXModelExport>& job);
    void reloadRows();
    QString tr(const QString& key) const;

    WindowContext& m_context;
    QWidget* m_parent;
    Panel m_panel;
    std::shared_ptr<PresetBatchUi> m_batchUi;
    Observable<double> m_progress{0.0};
    QPointer<VXRoute> m_progressRoute;
    QPointer<VXRoute> m_destinationRoute;
    std::shared_ptr<VXModelOperate> m_importJob;
    std::shared_ptr<VXModelOperate> m_deleteJob;
    std::shared_ptr<VXModelExport> m_exportJob;
};

} // namespace velantro
