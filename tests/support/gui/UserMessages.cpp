#include "UserMessages.h"

#include "core/common/l10n/LineBreaks.h"
#include "ui/navigator/VXNavigator.h"

#include <QChildEvent>
#include <QLabel>

namespace velantro::test {

UserMessages::UserMessages(VXNavigator& navigator) : m_navigator(&navigator)
{
    // A toast is polished when it shows, at the end of its construction.
    navigator.overlay()->installEventFilter(this);
    connect(&navigator, &VXNavigator::stackChanged, this, [this] { noteNewRoutes(); });
    for (VXRoute* route : navigator.routes())
        m_seen.append(route);
}

bool UserMessages::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildPolished) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->objectName() == QLatin1String("Toast"))
            if (auto* label = child->findChild<QLabel*>(QStringLiteral("text")))
                m_texts.append(withoutLineBreakHints(label->text()));
    }
    return QObject::eventFilter(watched, event);
}

void UserMessages::noteNewRoutes()
{
    if (!m_navigator)
        return;
    for (VXRoute* route : m_navigator->routes()) {
        if (m_seen.contains(route))
            continue;
        m_seen.append(route);
        QWidget* content = route->content();
        if (!content)
            continue;
        const QString kind = content->objectName();
        if (kind != QLatin1String("WarningDialog") && kind != QLatin1String("PromptDialog"))
            continue;
        auto* message = content->findChild<QLabel*>(QStringLiteral("message"));
        m_texts.append(message ? withoutLineBreakHints(message->text()) : kind);
    }
}

} // namespace velantro::test
