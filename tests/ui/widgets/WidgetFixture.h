#pragma once

#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "support/EventLoop.h"
#include "ui/navigator/VXNavigator.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace velantro::test {

// A shown window whose root navigator is registered in its context.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(800, 600);
        navigator = new VXNavigator(host.get());
        VXRootNavigator::instance(context).setNavigator(navigator);
        VXLocalizations::instance(context).setCurrentLocale(QStringLiteral("en"),
                                                            QStringLiteral("US"));
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }

    void TearDown() override
    {
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Presses and releases at `pos` of `widget`, delivered like a real click
    // to whatever lies under the pointer.
    static void click(QWidget* widget, QPoint pos = QPoint(),
                      Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(widget, button, Qt::NoModifier,
                          pos.isNull() ? widget->rect().center() : pos);
    }

    // One mouse event straight to `widget` (a widget holding the mouse grab).
    static void send(QWidget* widget, QEvent::Type type, QPointF local,
                     Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, local, widget->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // The same at a fixed screen position, for widgets that move under the pointer.
    static void sendAt(QWidget* widget, QEvent::Type type, QPointF global,
                       Qt::MouseButton button = Qt::LeftButton)
    {
        send(widget, type, widget->mapFromGlobal(global), button);
    }

    // Key presses through the window, delivered as the keyboard's are: to
    // whatever widget holds the focus (Latin-1 text).
    static void typeAtWindow(QWidget* window, const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(window->windowHandle(), c.toLatin1());
    }

    // Turns the event loop until the window is still: drawn once more and a
    // turn after that (a progress bar finishes then), no transition running,
    // closed routes gone (they fade out and are deleted in a later turn).
    void settle()
    {
        host->repaint();
        auto turned = std::make_shared<bool>(false);
        QTimer::singleShot(0, host.get(), [turned] { *turned = true; });
        EXPECT_TRUE(spinUntil([&] { return *turned && isStill(host.get()); }));
    }

    static bool isStill(QWidget* root)
    {
        // Outside a running event loop deleteLater waits for this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Endless ones (a spinner) never settle and are left running.
        for (auto* animation : root->findChildren<QAbstractAnimation*>())
            if (animation->state() == QAbstractAnimation::Running && animation->loopCount() >= 0)
                return false;
        for (auto* route : root->findChildren<VXRoute*>())
            if (!route->isOpen())
                return false;
        return true;
    }

    WindowContext context;
    std::unique_ptr<QWidget> host;
    VXNavigator* navigator = nullptr;
};

} // namespace velantro::test
