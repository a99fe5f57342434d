#pragma once

#include "ui/widgets/FileChooser.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>

#include "core/common/WindowContext.h"

namespace velantro::test {

// Takes the place of every file dialog of one window: each request is recorded
// and answered, in the next turn of the event loop like a real dialog, with the
// next queued answer (a cancel when none is left). While a request is held
// (hold()), it is only recorded; answerHeld() answers it later.
class ScriptedFileChooser {
public:
    explicit ScriptedFileChooser(WindowContext& context);
    ~ScriptedFileChooser();
    ScriptedFileChooser(const ScriptedFileChooser&) = delete;
    ScriptedFileChooser& operator=(const ScriptedFileChooser&) = delete;

    // The next request is answered with these paths.
    void answer(const QStringList& paths) { m_answers << paths; }
    void answer(const QString& path) { m_answers << QStringList{path}; }
    // The next request is cancelled.
    void cancel() { m_answers << QStringList(); }

    // Requests from now on wait for answerHeld().
    void hold() { m_holding = true; }
    bool isHolding() const { return m_held != nullptr; }
    void answerHeld(const QStringList& paths);

    const QList<FileChooserRequest>& requests() const { return m_requests; }

private:
    QPointer<WindowContext> m_context; // the window may close first
    QList<QStringList> m_answers;
    QList<FileChooserRequest> m_requests;
    bool m_holding = false;
    FileChooserAnswer m_held;
};

} // namespace velantro::test
