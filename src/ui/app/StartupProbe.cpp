#include "StartupProbe.h"

#include "PaintClock.h"
#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/multi_window/VXMultiWindowManager.h"
#include "ui/multi_window/VXGlobalSettingWindow.h"
#include "ui/pages/device_connection/MainScreen.h"
#include "ui/pages/main_window/VXPresetSettingWidget.h"
#include "ui/widgets/VXMenuButton.h"

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace velantro {

namespace {

template <typename T> T* ancestorOf(QObject* object)
{
    for (; object; object = object->parent())
        if (auto* found = qobject_cast<T*>(object))
            return found;
    return nullptr;
}

// Waits for the first paint inside the main page, then either quits or opens
// every secondary window and waits for each one's first paint.
class LoadedWindowProbe : public QObject {
public:
    LoadedWindowProbe(WindowContext& context, bool openAll, QObject* parent)
        : QObject(parent), m_context(context), m_openAll(openAll)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        if (!m_mainPage) {
            if (auto* page = ancestorOf<MainScreen>(watched)) {
                m_mainPage = page;
                if (m_openAll)
                    QTimer::singleShot(0, this, [this] {
                        guarded("opening every window", [this] { openEveryWindow(); });
                    });
                else
                    printPaintClockAndQuit(this, "loaded main window");
            }
        } else if (m_waiting > 0) {
            if (auto* window = ancestorOf<VXGlobalSettingWindow>(watched);
                window && !m_painted.contains(window)) {
                m_painted.insert(window);
                windowDone();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void openEveryWindow()
    {
        auto& manager = VXMultiWindowManager::instance(m_context);
        m_waiting = int(std::size(kAllWindowKeys));
        for (WindowKey key : kAllWindowKeys) {
            auto done = [self = QPointer<LoadedWindowProbe>(this), key](const QString& error) {
                if (self && !error.isEmpty()) {
                    consoleLine(QStringLiteral("start-up probe: no window ") +
                                windowKeyToString(key) + QStringLiteral(": ") + error);
                    self->windowDone();
                }
            };
            // The preset bar's button hands over the preset and then the user names.
            if (key == WindowKey::patchSettings) {
                if (auto* bar = m_mainPage->findChild<VXPresetSettingWidget*>()) {
                    bar->openPresetSettings();
                } else {
                    consoleLine(QStringLiteral("start-up probe: the main page has no preset bar"));
                    windowDone();
                }
                continue;
            }
            const WindowKind& kind = windowKind(key);
            manager.showWindow(key, kind.openerData ? kind.openerData(m_context) : QString(), done);
        }
    }

    void windowDone()
    {
        if (m_waiting > 0 && --m_waiting == 0)
            printPaintClockAndQuit(this, "all windows");
    }

    WindowContext& m_context;
    const bool m_openAll;
    QPointer<MainScreen> m_mainPage;
    int m_waiting = 0;
    QSet<QObject*> m_painted;
};

} // namespace

void installStartupProbe(QApplication& app)
{
    if (qEnvironmentVariableIntValue("VELANTRO_EXIT_AFTER_FIRST_FRAME") == 1)
        app.installEventFilter(new FirstFrameProbe(&app));
    bool ok = false;
    const int afterMs = qEnvironmentVariableIntValue("VELANTRO_EXIT_AFTER_MS", &ok);
    if (ok && afterMs > 0)
        QTimer::singleShot(afterMs, &app,
                           [] { guarded("timed exit", [] { QCoreApplication::quit(); }); });
}

void installLoadedWindowProbe(QApplication& app, WindowContext& context)
{
    const bool openAll = qEnvironmentVariableIntValue("VELANTRO_EXIT_AFTER_ALL_WINDOWS") == 1;
    if (openAll || qEnvironmentVariableIntValue("VELANTRO_EXIT_AFTER_LOADED") == 1)
        app.installEventFilter(new LoadedWindowProbe(context, openAll, &app));
}

} // namespace velantro
