#include "VXMultiSubWindowManager.h"

#include "ui/widgets/WindowFit.h"

#include "core/common/Console.h"
#include "core/common/WindowContext.h"
#include "core/common/WindowRouter.h"
#include "core/multi_window/WindowMessages.h"

#include <QApplication>

namespace velantro {

std::unique_ptr<VXGlobalSettingWindow>
VXMultiSubWindowManager::createWindowEntity(WindowRouter& router, const QStringList& args,
                                            QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    bool idOk = false;
    const int windowId = args.value(1).toInt(&idOk);
    if (!idOk || windowId <= 0)
        return fail(QStringLiteral("no secondary window id in the start arguments"));

    const std::optional<WindowStart> start = readWindowStartArgument(args.value(2), error);
    if (!start)
        return nullptr;
    return std::make_unique<VXGlobalSettingWindow>(router, windowId, start->key, start->title,
                                                   start->data);
}

VXSubWindowHost::~VXSubWindowHost()
{
    // Windows that still exist are deleted here; entries of windows already gone are null, and
    // deleting null does nothing.
    for (auto& [id, window] : m_windows)
        delete window.data();
}

int VXSubWindowHost::createWindow(WindowKey key, const QString& startArgument)
{
    const int id = m_router.nextWindowId();
    QString error;
    auto made = VXMultiSubWindowManager::createWindowEntity(
        m_router, {QStringLiteral("multi_window"), QString::number(id), startArgument}, &error);
    if (!made) {
        consoleLine(QStringLiteral("secondary window not made: ") + error);
        return -1;
    }
    VXGlobalSettingWindow* window = made.release();
    window->setAttribute(Qt::WA_DeleteOnClose);
    // On the screen of the window it is opened from (the main window).
    const QWidget* opener = QApplication::activeWindow();
    placeOnScreen(*window, windowKeySize(key).toSize(), opener ? opener->screen() : nullptr, true);
    window->show();
    // Forget windows that are gone.
    std::erase_if(m_windows, [](const auto& entry) { return entry.second.isNull(); });
    m_windows[id] = window;
    return id;
}

void VXSubWindowHost::showAgain(int windowId)
{
    if (VXGlobalSettingWindow* w = window(windowId)) {
        w->show();
        w->raise();
        w->activateWindow();
    }
}

void VXSubWindowHost::closeWindow(int windowId)
{
    if (VXGlobalSettingWindow* w = window(windowId))
        w->close();
}

// Null for an unknown id and also for a known one whose window has been deleted, so showAgain and
// closeWindow need only one test.
VXGlobalSettingWindow* VXSubWindowHost::window(int windowId) const
{
    auto it = m_windows.find(windowId);
    return it == m_windows.end() ? nullptr : it->second.data();
}

} // namespace velantro
