/*
 * Qt messages are appended to a shared list and then passed on to the handler that was installed
 * before. The list and that handler are process-wide, so only one capture may live at a time.
 */
#include "ConsoleCapture.h"

#include <QMutex>

namespace velantro::test {

namespace {
QMutex g_mutex;
QStringList g_lines;
QtMessageHandler g_chain = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&g_mutex);
        g_lines.append(message);
    }
    // The lock is released by now, so the earlier handler never runs while g_mutex is held.
    if (g_chain)
        g_chain(type, context, message);
}
} // namespace

ConsoleCapture::ConsoleCapture()
{
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
    m_previous = qInstallMessageHandler(collect);
    g_chain = m_previous;
}

ConsoleCapture::~ConsoleCapture()
{
    qInstallMessageHandler(m_previous);
    QMutexLocker lock(&g_mutex);
    g_chain = nullptr;
}

QStringList ConsoleCapture::lines() const
{
    QMutexLocker lock(&g_mutex);
    return g_lines;
}

void ConsoleCapture::clear()
{
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
}

} // namespace velantro::test
