/*
 * Turns start arguments into secondary windows and keeps track of those opened from the main
 * window. createWindowEntity checks the id, the JSON text and the key in that order and builds the
 * window, or reports why it could not. VXSubWindowHost feeds the same function with arguments it
 * makes itself, then sizes, centres and shows the result. Its map holds QPointers, so an entry
 * turns null by itself when a closed window is deleted.
 */
#include "VXMultiSubWindowManager.h"

#include "common/Console.h"
#include "common/WindowContext.h"
#include "common/WindowRouter.h"
#include "common/common.h"

#include <nlohmann/json.hpp>

#include <QGuiApplication>
#include <QScreen>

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
    // value() gives an empty string for an absent argument, which fails the conversion, so a short
    // list needs no separate test. The id must be positive because appMain gives the main window
    // id 0.
    const int windowId = args.value(1).toInt(&idOk);
    if (!idOk || windowId <= 0)
        return fail(QStringLiteral("no secondary window id in the start arguments"));

    const std::string text = args.value(2).toStdString();
    // With exceptions off, malformed text yields a discarded value instead of throwing, and the
    // test below turns it into an error. The look-ups by name further down rely on that test
    // having found an object.
    nlohmann::ordered_json start = text.empty()
                                       ? nlohmann::ordered_json::object()
                                       : nlohmann::ordered_json::parse(text, nullptr, false);
    if (start.is_discarded() || !start.is_object())
        return fail(QStringLiteral("the start argument is not a JSON object"));
    const std::string keyText = start.contains("key") && start["key"].is_string()
                                    ? start["key"].get<std::string>()
                                    : std::string();
    const auto key =
        enumFromString(QList<WindowKey>(std::begin(kAllWindowKeys), std::end(kAllWindowKeys)),
                       QString::fromStdString(keyText), error);
    if (!key)
        return nullptr;
    const auto& title = start.contains("title") && start["title"].is_string()
                            ? start["title"].get<std::string>()
                            : std::string();
    // A missing "data" becomes a JSON null, which the settings, EQ and preset windows answer with
    // a console line and their defaults.
    const nlohmann::ordered_json data = start.contains("data") ? start["data"] : nullptr;
    return std::make_unique<VXGlobalSettingWindow>(router, windowId, *key,
                                                   QString::fromStdString(title), data);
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
    // The list has the layout createWindowEntity reads: the id at index 1 and the start argument
    // at index 2.
    auto made = VXMultiSubWindowManager::createWindowEntity(
        m_router, {QStringLiteral("multi_window"), QString::number(id), startArgument}, &error);
    if (!made) {
        consoleLine(QStringLiteral("secondary window not made: ") + error);
        return -1;
    }
    // The window now deletes itself on close. The one made in appMain stays in a unique_ptr and so
    // must not get this attribute.
    VXGlobalSettingWindow* window = made.release();
    window->setAttribute(Qt::WA_DeleteOnClose);
    const QSize size = windowKeySize(key).toSize();
    window->setGeometry(QRect(QPoint(0, 0), size));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->geometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->show();
    window->setFixedSize(size);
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
