#pragma once

#include "multi_window/WindowKey.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace velantro {

class WindowContext;
class WindowRouter;

// A secondary window's root view: its own window context and translations
// (en_US until the main window sends "updateLocale"). For now it shows the
// window's title; the settings, EQ, firmware, assignment and about pages go
// here.
class VXGlobalSettingWindow : public QWidget {
    Q_OBJECT
public:
    VXGlobalSettingWindow(WindowRouter& router, int windowId, WindowKey key, const QString& title);
    ~VXGlobalSettingWindow() override;

    WindowContext& context() { return *m_context; }
    WindowKey key() const { return m_key; }

private:
    std::unique_ptr<WindowContext> m_context;
    WindowKey m_key;
};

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

} // namespace velantro
