#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace velantro {

class WindowContext;

// A batch of clone model files to convert and write into the pedal's user
// clone slots. Entry i of the three parallel lists: target slot, path, name.
//
// Stand-in until the file transfer subsystem lands, like IR_ImportTask.
// Create it with std::make_shared.
class CLONE_ImportTask : public std::enable_shared_from_this<CLONE_ImportTask> {
public:
    CLONE_ImportTask(WindowContext& context, QList<int> locations, QStringList paths,
                     QStringList names);

    // As IR_ImportTask::importIR.
    void importCLONE();

    const QList<int>& locations() const { return m_locations; }
    const QStringList& paths() const { return m_paths; }
    const QStringList& names() const { return m_names; }
    int doneCount() const { return m_done; }
    int totalCount() const { return m_total; }

private:
    WindowContext& m_context;
    QList<int> m_locations;
    QStringList m_paths;
    QStringList m_names;
    int m_done = 0;
    int m_total = 0;
};

} // namespace velantro
