#include "VXMultiWindowManager.h"

#include "common/Console.h"
#include "common/WindowContext.h"

namespace velantro {

VXMultiWindowManager::VXMultiWindowManager(WindowContext& context) : m_context(context) {}

VXMultiWindowManager& VXMultiWindowManager::instance(WindowContext& context)
{
    return context.service<VXMultiWindowManager>();
}

void VXMultiWindowManager::showWindow(WindowKey key, const QString&,
                                      std::function<void(const QString&)> done)
{
    m_requested.append(key);
    consoleLine(QStringLiteral("showWindow %1: secondary windows are not available")
                    .arg(windowKeyToString(key)));
    if (done)
        done(QStringLiteral("secondary windows are not available"));
}

void VXMultiWindowManager::notificationAllWindow(const QString& method, const QString& arguments)
{
    if (!m_context.router())
        return;
    for (int id : m_context.router()->openWindows()) {
        if (id != 0)
            m_context.router()->post(id, method, arguments);
    }
}

void VXMultiWindowManager::closeAllSubWindow() {}

} // namespace velantro
