#pragma once

#include "core/common/WindowContext.h"
#include "core/controllers/ConnectionControllers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <memory>

namespace velantro::test {

// A shown, active, dark window for one control, with the window context the
// control needs and the per-connection controllers registered.
class KitFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        lazyPutControllers(context);
        host = std::make_unique<QWidget>();
        host->setAutoFillBackground(true);
        QPalette palette = host->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(0xFF050505));
        host->setPalette(palette);
        layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(12, 12, 12, 12);
        // Something else to give the focus to.
        other = new QLineEdit(host.get());
        layout->addWidget(other);
        host->resize(480, 160);
    }

    void TearDown() override { host.reset(); }

    template <class W> W* place(W* widget)
    {
        layout->insertWidget(0, widget);
        host->show();
        QApplication::setActiveWindow(host.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.get()));
        return widget;
    }

    // Types into `field` (focus first), as a person would.
    static void typeInto(QLineEdit* field, const QString& text, bool selectAll = true)
    {
        field->setFocus(Qt::MouseFocusReason);
        if (selectAll)
            field->selectAll();
        QTest::keyClicks(field, text);
    }

    void leaveField() { other->setFocus(Qt::TabFocusReason); }

    // Synthesised wheel events are not handed on to the parent as real ones
    // are, so tests send them to the row itself.
    static void wheel(QWidget* target, QPoint angleDelta, QPoint pixelDelta = {})
    {
        const QPointF pos(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent event(pos, target->mapToGlobal(pos), pixelDelta, angleDelta, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    WindowContext context;
    std::unique_ptr<QWidget> host;
    QVBoxLayout* layout = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace velantro::test
