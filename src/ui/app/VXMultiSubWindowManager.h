#pragma once

#include "core/multi_window/VXMultiWindowManager.h"
#include "ui/multi_window/VXGlobalSettingWindow.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace velantro {

class WindowRouter;

class VXMultiSubWindowManager {
public:
    VXMultiSubWindowManager() = delete;
    // From the start arguments ("multi_window", the window id, a JSON text
    // {"key", "size", "title", "data"}; an empty text counts as {}): the
    // window's root view, or null with `error` set when the text is not such
    // an object or "key" names no window kind.
    static std::unique_ptr<VXGlobalSettingWindow>
    createWindowEntity(WindowRouter& router, const QStringList& args, QString* error = nullptr);
};

// The main window's window system for its secondary windows: each is a
// top-level window of this process with its own window context, made from
// its start argument as the program entry would make it.
class VXSubWindowHost : public SubWindowHost {
public:
    explicit VXSubWindowHost(WindowRouter& router) : m_router(router) {}
    ~VXSubWindowHost() override;

    int createWindow(WindowKey key, const QString& startArgument) override;
    void showAgain(int windowId) override;
    void closeWindow(int windowId) override;

    // The window of that id while it exists (closed windows are deleted in a
    // later turn).
    VXGlobalSettingWindow* window(int windowId) const;

private:
    WindowRouter& m_router;
    std::map<int, QPointer<VXGlobalSettingWindow>> m_windows;
};

} // namespace velantro
