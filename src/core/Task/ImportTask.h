#pragma once

#include "ImportUi.h"
#include "VXTask.h"
#include "core/usb_tools/VXMapDataEle.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace velantro {

class WindowContext;
template <class T> class Observable;

// What the IR and clone imports share: one file after another into chosen
// user slots, each as one write message that goes out again every few
// seconds until the pedal acknowledges it, then a request for the slot names.
//
// The batch runs as a VXTask on the window's queue:
//   0 --128--> 1  first file            1 --1--> 1  next file (or input 2)
//   1 --2----> 2  request the names     2 --253--> 1000  names came: success
//   2 --254--> 1000  names did not come in time: still a success
// The queued machine owns the batch; the batch knows its machine only weakly.
// A batch that leaves the queue in any other way (time-out, Cancel, the pedal
// lost) has been abandoned first: timers stopped, its dialogs and windows
// closed, its progress cleared.
class ImportTask : public std::enable_shared_from_this<ImportTask> {
public:
    static constexpr int kFileDone = 1;
    static constexpr int kNoMoreFiles = 2;
    static constexpr int kNamesReceived = 253;
    static constexpr int kNamesMissing = 254;

    virtual ~ImportTask();

    ImportKind kind() const { return m_kind; }
    const QList<int>& locations() const { return m_locations; }
    const QStringList& names() const { return m_names; }
    int index() const { return m_index; }
    int total() const { return m_total; }
    std::shared_ptr<VXTask> machine() const { return m_machine.lock(); }
    // True while its machine is in the window's queue.
    bool inQueue() const;

    // The windows to close when the batch ends (given by whoever started it).
    void setWindows(ImportWindows windows) { m_windows = std::move(windows); }

    // For the acknowledgement relays. Only the write that is outstanding is
    // acknowledged: once per send, never after its time-out, and not when the
    // acknowledgement names another slot.
    bool takesAcknowledgement(const QByteArray& payload) const;
    void acknowledged();
    bool awaitingNames() const;

    // Ends the batch without touching the queue: no timer runs afterwards,
    // its dialogs and windows close and its progress is cleared.
    void abandon();

protected:
    ImportTask(WindowContext& context, ImportKind kind, QList<int> locations, QStringList names);

    // Builds the machine and queues it; it starts at once when the queue was
    // empty, otherwise after the running batch.
    void startTask();

    // Reads (or converts) file `m_index` and either sends it with sendFile or
    // reports it with fileUnusable. Runs outside any step of the machine.
    virtual void beginFile() = 0;
    // A batch that is abandoned stops whatever beginFile left running.
    virtual void stopFile() {}

    void sendFile(VXPayload payload);
    void fileUnusable();

    Observable<double>& progress() const;
    Observable<QString>& status() const;
    void showProgress(double fraction);
    QString tag() const;
    QString now() const;
    // Feeds an input to the window's queue (the head is this batch).
    void input(int value);

    WindowContext& m_context;
    const ImportKind m_kind;
    QList<int> m_locations;
    QStringList m_names;
    int m_index = 0;
    int m_total = 0;

private:
    void actionNowIndex();
    void actionNext();
    void requestNames();
    void finish(bool namesCame);
    void sendCurrentFileSoon();
    void resendTick();
    void timedOut();
    void closeDialog();
    void closeWindows();
    // Empties the queue, abandoning every other batch in it first.
    void endQueue();

    std::weak_ptr<VXTask> m_machine;
    ImportWindows m_windows;
    ImportUi::Closer m_dialog;
    VXPayload m_payload;
    bool m_awaitingAck = false;
    bool m_abandoned = false;
    int m_resends = 0;
    QTimer m_resendTimer;
    QTimer m_namesTimer;
};

} // namespace velantro
