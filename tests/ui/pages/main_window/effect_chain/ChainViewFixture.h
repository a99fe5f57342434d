#pragma once

// The chain view in a shown window, connected to the simulated pedal of the
// real stand-in library with the start-up data loaded. Gestures go to the
// real widgets; what the pedal stores is read back by asking it for the
// current preset again.
#include "e2e/PedalSession.h"
#include "support/gui/ChainReadout.h"
#include "support/gui/Gestures.h"

#include "core/common/UserToast.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/controllers/EffectController.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/main_window/effect_chain/EffectChainMenus.h"
#include "ui/pages/main_window/effect_chain/EffectDragingData.h"
#include "ui/pages/main_window/effect_chain/EffectItem.h"
#include "ui/pages/main_window/effect_chain/EffectMenuWidget.h"
#include "ui/pages/main_window/effect_chain/VXEffectChainWidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

namespace velantro::test {

class ChainViewFixture : public PedalSession {
protected:
    void SetUp() override
    {
        PedalSession::SetUp();
        ASSERT_TRUE(connect());
        const std::optional<QString> failure = startupLoad();
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
        UserToast::install(context, [this](UserToastKind kind, const QString& key) {
            const char* names[] = {"success", "warning", "delete"};
            toasts << QString::fromLatin1(names[int(kind)]) + QLatin1Char(':') + key;
        });
        VXLocalizations::instance(context).setCurrentLocale(QStringLiteral("en"),
                                                            QStringLiteral("US"));
        host = std::make_unique<QWidget>();
        host->resize(1100, 260);
        navigator = new VXNavigator(host.get());
        VXRootNavigator::instance(context).setNavigator(navigator);
        auto* layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(8, 0, 8, 0);
        view = new VXEffectChainWidget(context, host.get());
        view->setFixedHeight(250);
        layout->addWidget(view);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        ASSERT_TRUE(viewShowsController());
    }

    void TearDown() override
    {
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PedalSession::TearDown();
    }

    EffectController& chain() { return *context.controllers().find<EffectController>(); }

    QStringList viewChain() const { return categoriesShown(*view); }
    QStringList controllerChain() { return categoriesOf(chain()); }

    // The view has caught up with the controller.
    bool viewShowsController()
    {
        return spinUntil(
            [&] { return !view->rebuildPending() && viewChain() == controllerChain(); });
    }

    // The chain the pedal stores, read back from it.
    QStringList pedalChain()
    {
        refetchCurrent();
        QStringList out;
        if (!control().currentPreset || !control().currentPreset->slot.effectSlotSequence)
            return out;
        for (int p = 0; p < control().currentPreset->slot.effectSlotSequence->size(); ++p) {
            const int module = control().getModuleIdWithIndex(p);
            if (module >= 0)
                out << moduleCategoryNames().value(module);
        }
        return out;
    }

    // Whether the pedal's slot at chain position `p` is on, read back from it.
    bool pedalSlotOn(int p)
    {
        refetchCurrent();
        return control().getModuleSwitchWithIndex(p);
    }

    int messagesAtPedal() { return standIn::messagesReceived(handle()); }

    // Waits until the pedal's chain report (or whatever follows an edit) has
    // reached the view, and the view shows what the pedal stores.
    void expectChain(const QStringList& expected)
    {
        EXPECT_TRUE(spinUntil([&] { return controllerChain() == expected; }))
            << controllerChain().join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(viewShowsController());
        EXPECT_EQ(pedalChain(), expected);
        EXPECT_TRUE(viewShowsController());
        EXPECT_EQ(viewChain(), expected);
    }

    EffectItem* item(int i) const { return view->items().value(i); }
    EffectPaletteButton* paletteButton(int category) const
    {
        return view->palette()->button(category);
    }

    // Starts a drag on `source` (see support/Gestures.h).
    void dragFrom(QWidget* source, QPoint press,
                  const std::function<void(const QMimeData*, const EffectDragingData&)>& during)
    {
        test::dragFrom(context, source, press, during);
    }

    // The x (item coordinates) at which the dragged picture's left edge lies
    // `delta` px right of the item's left edge.
    static int xFor(const EffectDragingData& drag, int delta) { return drag.hotSpot.x() + delta; }

    // The rows of the topmost menu.
    QList<ChainMenuRow*> menuRows() const
    {
        const QList<VXRoute*> routes = navigator->routes();
        if (routes.isEmpty())
            return {};
        return routes.back()->findChildren<ChainMenuRow*>();
    }
    ChainMenuRow* menuRow(const QString& label) const
    {
        for (ChainMenuRow* row : menuRows())
            if (row->label() == label)
                return row;
        return nullptr;
    }
    void clickRow(const QString& label)
    {
        ChainMenuRow* row = menuRow(label);
        ASSERT_NE(row, nullptr) << label.toStdString();
        QTest::mouseClick(row, Qt::LeftButton);
    }

    std::unique_ptr<QWidget> host;
    VXNavigator* navigator = nullptr;
    VXEffectChainWidget* view = nullptr;
    QStringList toasts;
};

} // namespace velantro::test
