#pragma once

#include "VXTask.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace velantro {

class WindowContext;

// A batch of user IR files to write into the pedal's user IR slots. Entry i
// of the four parallel lists is one file: target slot, path, bytes, name.
//
// Stand-in until the file transfer subsystem lands: importIR queues a state
// machine that only reports the batch and finishes, so the queue moves on.
// Create it with std::make_shared: the queued machine keeps the batch alive.
class IR_ImportTask : public std::enable_shared_from_this<IR_ImportTask> {
public:
    IR_ImportTask(WindowContext& context, QList<int> locations, QStringList paths,
                  QList<QByteArray> datas, QStringList names);

    // Resets done to 0 and total to the number of paths, then adds the batch's
    // machine to the window's task queue with the start input: it runs at once
    // when the queue was empty, otherwise it waits behind the running task
    // (replacing one already waiting). Returns without waiting.
    void importIR();

    const QList<int>& locations() const { return m_locations; }
    const QStringList& paths() const { return m_paths; }
    const QList<QByteArray>& datas() const { return m_datas; }
    const QStringList& names() const { return m_names; }
    int doneCount() const { return m_done; }
    int totalCount() const { return m_total; }

private:
    WindowContext& m_context;
    QList<int> m_locations;
    QStringList m_paths;
    QList<QByteArray> m_datas;
    QStringList m_names;
    int m_done = 0;
    int m_total = 0;
};

// Shared by the import batches: appends `task` to the window's queue and feeds
// it the start input when it became the head.
void startImportTask(WindowContext& context, std::shared_ptr<VXTask> task);

// Until the transfers exist: queues a batch whose start step only says that
// `what` import is not available, then finishes, so the queue never blocks.
void startUnavailableImport(WindowContext& context, TaskPayload payload, const QString& what,
                            int total);

} // namespace velantro
