#include "ScriptedFileChooser.h"

#include "core/common/WindowContext.h"

#include <QTimer>

namespace velantro::test {

ScriptedFileChooser::ScriptedFileChooser(WindowContext& context) : m_context(&context)
{
    FileChooser::instance(context).setHandler(
        [this](QWidget*, const FileChooserRequest& request, FileChooserAnswer answer) {
            m_requests << request;
            if (m_holding) {
                m_held = std::move(answer);
                return;
            }
            const QStringList paths = m_answers.isEmpty() ? QStringList() : m_answers.takeFirst();
            QTimer::singleShot(0, [answer = std::move(answer), paths] { answer(paths); });
        });
}

ScriptedFileChooser::~ScriptedFileChooser()
{
    if (m_context)
        FileChooser::instance(*m_context).setHandler({});
}

void ScriptedFileChooser::answerHeld(const QStringList& paths)
{
    m_holding = false;
    if (FileChooserAnswer answer = std::exchange(m_held, nullptr))
        answer(paths);
}

} // namespace velantro::test
