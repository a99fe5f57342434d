#pragma once

// The model editor in a shown window, connected to the simulated pedal of the
// real stand-in library with the start-up data loaded. Gestures go to the real
// controls; what the pedal stores is read from its own state.
#include "e2e/PedalSession.h"
#include "support/gui/Gestures.h"

#include "core/common/UserToast.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/controllers/EffectController.h"
#include "core/controllers/VXAlgorithmController.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/main_window/algorithm_model_edit/VXAlgorithmModelEdit.h"
#include "ui/pages/main_window/algorithm_model_edit/VXKnobWidget.h"
#include "ui/vx_components_package/SwitchButton.h"
#include "ui/vx_components_package/VXAlgorithmSlider.h"
#include "ui/vx_components_package/VXSliderCore.h"
#include "ui/widgets/DropdownSearch.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace velantro::test {

class ModelEditFixture : public PedalSession {
protected:
    // A fatal failure here makes the test framework skip the test body, so tests can rely on the
    // pointers being set.
    void SetUp() override
    {
        PedalSession::SetUp();
        ASSERT_TRUE(connect());
        const std::optional<QString> failure = startupLoad();
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
        // Toasts are recorded by key, in order, for tests to search.
        UserToast::install(context, [this](UserToastKind, const QString& key) { toasts << key; });
        // Tests compare visible English texts, so the locale is fixed before the editor is built.
        VXLocalizations::instance(context).setCurrentLocale(QStringLiteral("en"),
                                                            QStringLiteral("US"));
        host = std::make_unique<QWidget>();
        host->resize(900, 520);
        navigator = new VXNavigator(host.get());
        VXRootNavigator::instance(context).setNavigator(navigator);
        auto* layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        editor = new VXAlgorithmModelEdit(context, host.get());
        layout->addWidget(editor);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        ASSERT_TRUE(settled());
    }

    void TearDown() override
    {
        // The window goes first, because the editor in it works on the session's context.
        host.reset();
        // Deferred deletions run only when such events are delivered, so they are flushed while
        // the session still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PedalSession::TearDown();
    }

    EffectController& chain() { return *context.controllers().find<EffectController>(); }
    VXAlgorithmController& algorithm()
    {
        return *context.controllers().find<VXAlgorithmController>();
    }

    // Returns false if the refresh is still pending when the wait runs out, so callers have to
    // assert the result.
    bool settled()
    {
        return spinUntil([&] { return !editor->refreshPending(); });
    }

    // Selects chain position `p` and waits for the editor to show its model.
    void choosePosition(int p)
    {
        select(p);
        ASSERT_TRUE(settled());
        ASSERT_TRUE(spinUntil([&] { return !editor->knobWidgets().isEmpty(); }));
    }

    // Gives -1 for a position outside the sequence.
    int slotAt(int p) { return control().currentPreset->slot.effectSlotSequence->value(p, -1); }

    // The pedal's own values of `slot`, read from its working copy.
    QList<double> pedalValues(int slot)
    {
        // The working copy is fetched on each call, so the returned list is a snapshot whose index
        // is the knob ID.
        auto preset = pedal::workingCopy();
        QList<double> out;
        for (int id = 0; id < preset->dimensions().slotParamCount; ++id)
            out << preset->paramValue(slot, id);
        return out;
    }
    int pedalAlgorithm(int slot)
    {
        return pedal::workingCopy()->slot.effectSlotAlgro->value(slot, -1);
    }

    // Searches the current controls and returns null if none has the name. Look a knob up again
    // after choosing another position or model.
    VXKnobWidget* knobNamed(const QString& name) const
    {
        for (VXKnobWidget* k : editor->knobWidgets()) {
            if (k->knob()->name == name)
                return k;
        }
        return nullptr;
    }

    int rowOf(const QString& model) const
    {
        for (int r = 0; r < editor->modelRows().size(); ++r) {
            if (editor->modelRows()[r]->name() == model)
                return r;
        }
        return -1;
    }

    // Chooses row `row` of the open list of a drop-down.
    void chooseInDropdown(DropdownSearchCore& field, int row)
    {
        field.openPopup();
        // A popup that failed to open leaves `rows` null and is caught by the assertion below.
        auto* rows =
            field.popupRoute() ? field.popupRoute()->findChild<QListWidget*>("rows") : nullptr;
        ASSERT_NE(rows, nullptr);
        // The list may fill after opening, and the item must exist before its rectangle is asked
        // for.
        ASSERT_TRUE(spinUntil([&] { return rows->count() > row; }));
        click(rows->viewport(), rows->visualItemRect(rows->item(row)).center());
    }

    // Owns the window. The layout makes the editor its child, so resetting this destroys the
    // editor too.
    std::unique_ptr<QWidget> host;
    VXNavigator* navigator = nullptr;
    VXAlgorithmModelEdit* editor = nullptr;
    QStringList toasts;
};

} // namespace velantro::test
