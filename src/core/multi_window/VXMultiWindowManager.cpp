#include "VXMultiWindowManager.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/common/WindowRouter.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "core/usb_tools/VXWire.h"

#include <QTimer>

namespace velantro {

namespace {

using namespace wire;
// The JSON library escapes quotes and control characters in the names, and an empty list gives [].
template <class List> QString namesJson(const List& userSlots)
{
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (const auto& slot : userSlots)
        names.push_back(slot.name.toStdString());
    return QString::fromStdString(names.dump());
}

} // namespace

QString userSlotNamesJson(const QList<VXUserIR>& userSlots)
{
    return namesJson(userSlots);
}

QString userSlotNamesJson(const QList<VXUserClone>& userSlots)
{
    return namesJson(userSlots);
}

VXMultiWindowManager::VXMultiWindowManager(WindowContext& context) : m_context(context)
{
    context.bus().on<VXMessageNoticeEvent>(
        this, [this](const VXMessageNoticeEvent& e) { forwardNotice(e.address); });
    context.bus().on<VXDeviceStateChangeEvent>(this, [this](const VXDeviceStateChangeEvent& e) {
        if (e.status == ConnectionStatus::notConnected)
            closeAllSubWindow();
    });
}

VXMultiWindowManager::~VXMultiWindowManager() = default;

VXMultiWindowManager& VXMultiWindowManager::instance(WindowContext& context)
{
    return context.service<VXMultiWindowManager>();
}

// Counts for hand-overs scheduled from now on; timers already running keep their delay.
void VXMultiWindowManager::setHandOverDelaysMs(int afterCreate, int afterShowAgain)
{
    m_afterCreateMs = afterCreate;
    m_afterShowMs = afterShowAgain;
}

// Leaves out this context's own window, so broadcasts and closing do not reach the window that
// owns the manager. Without a router the list is empty and every kind counts as closed.
QList<int> VXMultiWindowManager::getAllSubWindowsIds() const
{
    QList<int> ids;
    if (WindowRouter* router = m_context.router()) {
        for (int id : router->openWindows()) {
            if (id != m_context.windowId())
                ids.append(id);
        }
    }
    return ids;
}

// A stored id can outlive its window, because closing does not clear it here; the router's list
// decides. The result -1 covers a kind never opened, a failed creation and a window closed since.
int VXMultiWindowManager::openWindowId(WindowKey key) const
{
    auto it = m_windowMap.find(key);
    if (it == m_windowMap.end() || it->second.windowId < 0)
        return -1;
    return getAllSubWindowsIds().contains(it->second.windowId) ? it->second.windowId : -1;
}

// Calls `done` before returning, while the timed hand-over is still pending, so an empty error
// does not mean that the later device message has arrived.
void VXMultiWindowManager::showWindow(WindowKey key, const QString& args,
                                      std::function<void(const QString& error)> done)
{
    m_requested.append(key);
    QString error;
    if (const int open = openWindowId(key); open >= 0) {
        if (m_host)
            m_host->showAgain(open);
        afterDelay(m_afterShowMs, [this] { synchronizeDeviceHandleObject(); });
    } else if (createNewWindow(key, args, &error) >= 0) {
        // Goes to all secondary windows, so those already open get the language again.
        notificationAllWindow(window_messages::updateLocale,
                              VXLocalizations::instance(m_context).currentLanguage());
        // The new window gets the device at once as well, so an edit made in
        // its first second is not lost; the later hand-over stays.
        synchronizeDeviceHandleObject();
        afterDelay(m_afterCreateMs, [this] { synchronizeDeviceHandleObject(); });
    }
    if (!error.isEmpty())
        consoleLine(QStringLiteral("showWindow %1: %2").arg(windowKeyToString(key), error));
    if (done)
        done(error);
}

int VXMultiWindowManager::createNewWindow(WindowKey key, const QString& args, QString* error)
{
    // Replaces the old record before anything can fail, so a failed creation leaves the id at -1
    // and the kind reads as not open.
    m_windowMap.insert_or_assign(key, WindowInfo(key));
    if (!m_host) {
        *error = QStringLiteral("no window host installed");
        return -1;
    }
    QString dataError;
    const QString start = makeWindowStartArgument(key, args, &dataError);
    // Unusable data is only logged: the start argument then carries null and the window is still
    // created.
    if (!dataError.isEmpty())
        consoleLine(dataError);
    const int id = m_host->createWindow(key, start);
    if (id < 0) {
        *error = QStringLiteral("the window could not be created");
        return -1;
    }
    m_windowMap.at(key).windowId = id;
    return id;
}

void VXMultiWindowManager::synchronizeDeviceHandleObject()
{
    VXDevice* device = VXDeviceManager::instance(m_context).getCurrentDevice();
    // A zero handle counts as no device; nothing is posted, and the windows keep what they were
    // last told.
    if (!device || device->deviceHandle() == 0)
        return;
    notificationAllWindow(window_messages::sendDeviceObject, device->handleText());
}

void VXMultiWindowManager::notificationAllWindow(const QString& method, const QString& arguments)
{
    WindowRouter* router = m_context.router();
    if (!router)
        return;
    for (int id : getAllSubWindowsIds())
        router->post(id, method, arguments, m_context.windowId());
}

void VXMultiWindowManager::notificationWindowWithKey(WindowKey key, const QString& method,
                                                     const QString& arguments)
{
    const int id = openWindowId(key);
    if (id >= 0 && m_context.router())
        m_context.router()->post(id, method, arguments, m_context.windowId());
}

void VXMultiWindowManager::notificationMainWindow(WindowContext& from, const QString& method,
                                                  const QString& arguments)
{
    // Id 0 addresses the main window, and the sender's own id goes along as the origin.
    if (WindowRouter* router = from.router())
        router->post(0, method, arguments, from.windowId());
}

void VXMultiWindowManager::closeAllSubWindow()
{
    if (!m_host)
        return;
    // Walks a list built before the first close, so windows that leave the router meanwhile do not
    // disturb the loop.
    for (int id : getAllSubWindowsIds())
        m_host->closeWindow(id);
}

void VXMultiWindowManager::forwardNotice(qint64 address)
{
    using namespace window_messages;
    for (WindowKey key : kAllWindowKeys) {
        const WindowKind& kind = windowKind(key);
        if (openWindowId(key) < 0)
            continue;
        if (kind.refreshedBy && kind.refreshedBy(address)) {
            notificationWindowWithKey(key, refreshUI, kind.refreshText(m_context));
        } else if (kind.userSlotNames && (address == kUserIrNames || address == kUserCloneNames)) {
            const auto* catalogue = m_context.findService<VXModelManagerCenter>();
            if (!catalogue)
                continue;
            if (address == kUserIrNames)
                notificationWindowWithKey(key, overrideIRName,
                                          userSlotNamesJson(catalogue->userIRList));
            else
                notificationWindowWithKey(key, overrideCloneName,
                                          userSlotNamesJson(catalogue->userCloneList));
        }
    }
}

void VXMultiWindowManager::afterDelay(int ms, std::function<void()> run)
{
    // Passing `this` as the context makes Qt drop the call when the manager is destroyed first, so
    // the captured pointer is not used after that.
    QTimer::singleShot(ms, this, [run = std::move(run)] { guarded("window hand-over", run); });
}

} // namespace velantro
