#include "MainScreen.h"

#include "FirstRunTips.h"
#include "ui/pages/main_window/VXAppLayoutPage.h"

#include <QVBoxLayout>

namespace velantro {

MainScreen::MainScreen(WindowContext& context, bool showTips, std::function<void()> onTipsOk,
                       QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mainPage"));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    auto* page = new VXAppLayoutPage(context, this);
    fill->addWidget(page);
    if (showTips) {
        m_tips = new FirstRunTips(context, *page, std::move(onTipsOk), this);
        m_tips->raise();
    }
}

void MainScreen::hideTips()
{
    if (!m_tips)
        return;
    // May be running the handler of its own OK button.
    m_tips->hide();
    m_tips->deleteLater();
    // Cleared at once, so a second call does nothing and a resize before the deferred deletion
    // skips the overlay.
    m_tips = nullptr;
}

void MainScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_tips)
        m_tips->setGeometry(rect());
}

} // namespace velantro
