#include "WindowSizeKeeper.h"

#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/Preferences.h"
#include "core/common/WindowContext.h"

#include <QSettings>

namespace velantro {

WindowSizeKeeper::WindowSizeKeeper(WindowContext& context, QObject* parent)
    : QObject(parent), m_context(context)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSaveDelayMs);
    connect(&m_timer, &QTimer::timeout, this,
            [this] { guarded("saving the window size", [&] { save(); }); });
    VXWindowManager::instance(m_context).addListener(this);
}

WindowSizeKeeper::~WindowSizeKeeper()
{
    // Looked up with findService() and tested, so a window manager that is already gone is simply
    // skipped.
    if (VXWindowManager* window = m_context.findService<VXWindowManager>())
        window->removeListener(this);
}

void WindowSizeKeeper::onWindowResize()
{
    if (m_timer.isActive()) {
        m_timer.stop();
        consoleLine(QStringLiteral("窗口大小发生变化,重复执行"));
    }
    m_timer.start();
}

void WindowSizeKeeper::save()
{
    consoleLine(QStringLiteral("窗口大小发生变化，执行操作"));
    const QSize size = VXWindowManager::instance(m_context).getSize();
    if (size.isEmpty())
        return;
    QSettings settings;
    prefs::kWindowWidth.write(settings, size.width());
    prefs::kWindowHeight.write(settings, size.height());
}

} // namespace velantro
