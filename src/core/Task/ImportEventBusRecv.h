#pragma once

#include "ImportUi.h"

#include <QObject>

#include <memory>
#include <vector>

namespace velantro {

class ImportTask;
class VXTask;
class WindowContext;

// The window's import batches, alive or queued, and what happens to them
// when the pedal goes: the running and the waiting batch are abandoned, the
// queue is emptied and the user is told once.
class ImportTaskRegistry : public QObject {
    Q_OBJECT
public:
    explicit ImportTaskRegistry(WindowContext& context);
    static ImportTaskRegistry& of(WindowContext& context);

    void add(const std::shared_ptr<ImportTask>& task);
    // The batch whose machine heads the window's queue, or null.
    std::shared_ptr<ImportTask> head() const;
    std::shared_ptr<ImportTask> find(const std::shared_ptr<VXTask>& machine) const;
    // Abandons every queued batch except `keep`, then empties the queue.
    void endQueue(const ImportTask* keep = nullptr);

private:
    void pedalLost();

    WindowContext& m_context;
    std::vector<std::weak_ptr<ImportTask>> m_tasks;
};

// The acknowledgement relay of one kind of import, subscribed for the whole
// run of the window: the pedal's "written" acknowledgement advances the batch
// at the head of the queue when it is of this kind and waits for exactly that
// acknowledgement; the names notice ends a batch of this kind that waits for
// its names. Anything else is ignored.
class ImportEventBusRecv : public QObject {
    Q_OBJECT
protected:
    ImportEventBusRecv(WindowContext& context, ImportKind kind);

private:
    WindowContext& m_context;
    const ImportKind m_kind;
};

class IREventBusRecv : public ImportEventBusRecv {
    Q_OBJECT
public:
    explicit IREventBusRecv(WindowContext& context) : ImportEventBusRecv(context, ImportKind::IR) {}
};

class CLONEEventBusRecv : public ImportEventBusRecv {
    Q_OBJECT
public:
    explicit CLONEEventBusRecv(WindowContext& context)
        : ImportEventBusRecv(context, ImportKind::Clone)
    {
    }
};

} // namespace velantro
