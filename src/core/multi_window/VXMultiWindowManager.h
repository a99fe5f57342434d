#pragma once

#include "WindowKey.h"

#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace velantro {

class WindowContext;
struct VXUserIR;
struct VXUserClone;

// The user IR or clone names in slot order as a JSON array (the argument of
// "overrideIRName" and "overrideCloneName").
QString userSlotNamesJson(const QList<VXUserIR>& userSlots);
QString userSlotNamesJson(const QList<VXUserClone>& userSlots);

// What the manager needs of the window system; the user interface installs
// it (the core makes no window). Windows run in this process and register
// themselves with the window router under the id they are given.
class SubWindowHost {
public:
    virtual ~SubWindowHost() = default;
    // Creates a window of `key` with its start argument, gives it the kind's
    // fixed size, centres and shows it; its window id, or -1 when it could
    // not be made.
    virtual int createWindow(WindowKey key, const QString& startArgument) = 0;
    // Shows an open window again, raised above the others.
    virtual void showAgain(int windowId) = 0;
    virtual void closeWindow(int windowId) = 0;
};

// One record per kind ever opened; the id is -1 until the window exists.
struct WindowInfo {
    explicit WindowInfo(WindowKey key) : windowKey(key) { setinfo(); }
    void setinfo()
    {
        title = windowKeyTitle(windowKey);
        windowSize = windowKeySize(windowKey);
    }

    WindowKey windowKey;
    QString title;
    QSizeF windowSize;
    int windowId = -1;
};

// The main window's manager of secondary windows: opens one window per kind,
// hands every secondary window the pedal's handle, forwards the pedal's fresh
// data to the open window of its kind, and closes them all when the pedal is
// lost or the main window closes. Whether a window is open is always asked of
// the window router (a window the user closed has left it).
class VXMultiWindowManager : public QObject {
    Q_OBJECT
public:
    static constexpr int kHandOverAfterCreateMs = 1000;
    static constexpr int kHandOverAfterShowMs = 50;

    explicit VXMultiWindowManager(WindowContext& context);
    ~VXMultiWindowManager() override;
    static VXMultiWindowManager& instance(WindowContext& context);

    void setWindowHost(std::shared_ptr<SubWindowHost> host) { m_host = std::move(host); }
    // Tests shorten the two hand-over delays.
    void setHandOverDelaysMs(int afterCreate, int afterShowAgain);

    // Shows the window of `key`, creating it when none is open (`args` is the
    // kind's data; an open window keeps its own). `done` gets an error text,
    // empty when the window was created or shown again.
    void showWindow(WindowKey key, const QString& args = QString(),
                    std::function<void(const QString& error)> done = {});
    void notificationAllWindow(const QString& method, const QString& arguments);
    // Only when the window of `key` was opened and is still open.
    void notificationWindowWithKey(WindowKey key, const QString& method, const QString& arguments);
    // To the main window, from any window; uses no manager.
    static void notificationMainWindow(WindowContext& from, const QString& method,
                                       const QString& arguments = QString());
    void closeAllSubWindow();
    QList<int> getAllSubWindowsIds() const;
    // The id of the open window of `key`, or -1.
    int openWindowId(WindowKey key) const;

    const std::map<WindowKey, WindowInfo>& windowMap() const { return m_windowMap; }
    // Every kind asked for, in order (also when no window could be made).
    QList<WindowKey> requestedWindows() const { return m_requested; }

    // Sends the current device's handle to every secondary window.
    void synchronizeDeviceHandleObject();

private:
    int createNewWindow(WindowKey key, const QString& args, QString* error);
    void forwardNotice(qint64 address);
    void afterDelay(int ms, std::function<void()> run);

    WindowContext& m_context;
    std::shared_ptr<SubWindowHost> m_host;
    std::map<WindowKey, WindowInfo> m_windowMap;
    QList<WindowKey> m_requested;
    int m_afterCreateMs = kHandOverAfterCreateMs;
    int m_afterShowMs = kHandOverAfterShowMs;
};

} // namespace velantro
