#pragma once

#include "WindowKey.h"

#include <QObject>
#include <QString>

#include <functional>

namespace velantro {

class WindowContext;

// The main window's manager of secondary windows. Until the secondary windows
// exist this opens nothing: it records what was asked and logs it.
class VXMultiWindowManager : public QObject {
    Q_OBJECT
public:
    explicit VXMultiWindowManager(WindowContext& context);
    static VXMultiWindowManager& instance(WindowContext& context);

    // Completes (calls `done` with an error text, empty on success) when shown.
    void showWindow(WindowKey key, const QString& args = QString(),
                    std::function<void(const QString& error)> done = {});
    // Invokes `method` with {"targetWindowId", "arguments"} in every open secondary window.
    void notificationAllWindow(const QString& method, const QString& arguments);
    void closeAllSubWindow();

    QList<WindowKey> requestedWindows() const { return m_requested; }

private:
    WindowContext& m_context;
    QList<WindowKey> m_requested;
};

} // namespace velantro
