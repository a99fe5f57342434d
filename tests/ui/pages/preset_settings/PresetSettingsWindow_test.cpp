// The main window and the preset control assignments window against the
// simulated pedal: edits reach the pedal's current preset, the echo comes
// back through the main window, and the window follows the pedal.
#include "PresetSettingsFixture.h"
#include "e2e/PedalSession.h"

#include "core/model/VXModelPreset.h"
#include "core/multi_window/VXMultiWindowManager.h"
#include "ui/app/AppMain.h"
#include "ui/app/VXMultiSubWindowManager.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/preset_settings/AssignmentTargetColumn.h"
#include "ui/pages/preset_settings/CtrlSettingsContent.h"
#include "ui/pages/preset_settings/ExpContent.h"
#include "ui/pages/preset_settings/FootswitchContent.h"
#include "ui/pages/preset_settings/KnobContent.h"
#include "ui/pages/preset_settings/PresetAssignmentEntries.h"
#include "ui/pages/preset_settings/PresetSettingsbody.h"
#include "ui/vx_components_package/VXSlider.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace velantro::test {
namespace {

class PresetSettingsWindow : public PedalSession {
protected:
    void SetUp() override
    {
        PedalSession::SetUp();
        installMainWindowServices(context);
        manager().setWindowHost(host);
        manager().setHandOverDelaysMs(150, 10);
        ASSERT_TRUE(connect());
        const auto failure = startupLoad();
        ASSERT_FALSE(failure) << failure->toStdString();
        ASSERT_TRUE(control().currentPreset);
        manager().showWindow(WindowKey::patchSettings, control().currentPreset->toJson());
        w = host->window(manager().openWindowId(WindowKey::patchSettings));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(spinUntil([&] {
            return !VXDeviceManager::instance(w->context()).deviceList().isEmpty() &&
                   catalogueFits(w->context().service<VXModelManagerCenter>());
        }));
        ASSERT_TRUE(deliverBus(w->context().bus()));
    }
    void TearDown() override
    {
        manager().closeAllSubWindow();
        // A closed window deletes itself later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        PedalSession::TearDown();
    }

    VXMultiWindowManager& manager() { return VXMultiWindowManager::instance(context); }
    PresetSettingsbody* body() { return qobject_cast<PresetSettingsbody*>(w->page()); }
    CtrlSettingsContent* ctrlTab() { return qobject_cast<CtrlSettingsContent*>(body()->tab(0)); }
    // The pedal's current preset, as it holds it.
    std::shared_ptr<VXModelPreset> pedalPreset() { return pedal::workingCopy(); }

    std::shared_ptr<VXSubWindowHost> host = std::make_shared<VXSubWindowHost>(router);
    QPointer<VXGlobalSettingWindow> w;
};

TEST_F(PresetSettingsWindow, ACtrlTickReachesThePedalAndItsEchoTicksTheBox)
{
    ASSERT_NE(ctrlTab(), nullptr);
    ASSERT_FALSE(ctrlTab()->slotEntries().isEmpty()) << "the pedal's preset has a chain";
    const int entry = int(ctrlTab()->slotEntries().size()) - 1;
    const int slotId = ctrlTab()->slotEntries()[entry].slotId;
    for (int ctrl : {2, 4}) {
        SCOPED_TRACE(ctrl);
        // The CTRL targets are one flat list, with kAssignmentSlotCount cells for each CTRL in
        // turn.
        const int cell = slotId + ctrl * kAssignmentSlotCount;
        const bool before = entryAt(pedalPreset()->ctrl.ctrlTargetSlot, cell, 0) == 1;
        ctrlTab()->selectCtrl(ctrl);
        ASSERT_EQ(ctrlTab()->checkBox(entry)->ticked(), before);
        QTest::mouseClick(ctrlTab()->checkBox(entry), Qt::LeftButton);
        // Once the tick has changed, the pedal's copy and the main window's record must both hold
        // the new value already.
        ASSERT_TRUE(spinUntil([&] { return ctrlTab()->checkBox(entry)->ticked() != before; }));
        EXPECT_EQ(entryAt(pedalPreset()->ctrl.ctrlTargetSlot, cell, -1), before ? 0 : 1);
        EXPECT_EQ(entryAt(control().currentPreset->ctrl.ctrlTargetSlot, cell, -1), before ? 0 : 1);
    }
}

TEST_F(PresetSettingsWindow, AnExpressionTargetAndRangeReachThePedal)
{
    body()->selectTab(2);
    auto* tab = qobject_cast<ExpContent*>(body()->tab(2));
    ASSERT_NE(tab, nullptr);
    AssignmentTargetColumn* column = tab->column(1);
    const QList<ChainSlot> chain = ctrlTab()->slotEntries();
    ASSERT_FALSE(chain.isEmpty());
    // Row 0 is None, so the last of n slots is at row n: with three slots, row 3.
    const int row = int(chain.size()); // the last slot of the chain
    const int slotId = chain.back().slotId;
    choose(column->targetBox(), row);
    // Index 4 is the second assignment of Exp - 1B: three entries for each pedal, 1 * 3 + 1. The
    // -2 differs from every slot and from None (-1).
    ASSERT_TRUE(spinUntil(
        [&] { return entryAt(body()->preset().exp.expTargetAlgorObjectList, 4, -2) == slotId; }));
    EXPECT_EQ(entryAt(pedalPreset()->exp.expTargetAlgorObjectList, 4, -2), slotId);
    // Choosing a module also assigns its first parameter, which gives the column a range to edit.
    EXPECT_EQ(entryAt(pedalPreset()->exp.expTargetAlgorEffectNum, 4, -2), 0);
    EXPECT_EQ(column->targetBox()->shownText(), chain.back().name);

    VXSlider* max = tab->maxSlider(1);
    ASSERT_NE(max, nullptr) << "the chain's last effect has a first parameter";
    const double before = max->value();
    // One notch of 120 lowers the value by 1. There is room below, as the new target starts with
    // its maximum at the knob's upper end.
    max->scroll(120);
    ASSERT_TRUE(spinUntil(
        [&] { return entryAt(body()->preset().exp.expTargetAlgorMax, 4, 0.0) == before - 1; }));
    EXPECT_EQ(entryAt(pedalPreset()->exp.expTargetAlgorMax, 4, 0.0), before - 1);
    // The slider is asked for again because the tab returns null when the assignment has no range.
    ASSERT_NE(tab->maxSlider(1), nullptr);
    EXPECT_EQ(tab->maxSlider(1)->value(), before - 1);
}

TEST_F(PresetSettingsWindow, AQuickKnobTargetAndParameterReachThePedal)
{
    body()->selectTab(4);
    auto* tab = qobject_cast<KnobContent*>(body()->tab(4));
    ASSERT_NE(tab, nullptr);
    AssignmentTargetColumn* column = tab->column(2);
    const QList<ChainSlot> chain = ctrlTab()->slotEntries();
    ASSERT_FALSE(chain.isEmpty());
    // The row after None and all n slots: with three slots, row 4.
    choose(column->targetBox(), int(chain.size()) + 1); // BPM
    ASSERT_TRUE(spinUntil(
        [&] { return entryAt(body()->preset().qKnob.quickAccessKnobTargetObject, 2, -2) == 12; }));
    EXPECT_EQ(entryAt(pedalPreset()->qKnob.quickAccessKnobTargetObject, 2, -2), 12);

    choose(column->targetBox(), 1); // the chain's first slot
    // The parameter list belongs to the target, so the new target must be back in the window
    // before a parameter is chosen.
    ASSERT_TRUE(spinUntil([&] {
        return entryAt(body()->preset().qKnob.quickAccessKnobTargetObject, 2, -2) ==
               chain.front().slotId;
    }));
    ASSERT_GT(column->paramBox()->settings().items.size(), 1) << "the effect has parameters";
    choose(column->paramBox(), 1);
    ASSERT_TRUE(spinUntil([&] {
        return entryAt(body()->preset().qKnob.quickAccessKnobTargetAlgorParam, 2, -2) == 1;
    }));
    EXPECT_EQ(entryAt(pedalPreset()->qKnob.quickAccessKnobTargetAlgorParam, 2, -2), 1);
    // Sending the parameter must leave the target as it was.
    EXPECT_EQ(entryAt(pedalPreset()->qKnob.quickAccessKnobTargetObject, 2, -2),
              chain.front().slotId);
}

TEST_F(PresetSettingsWindow, AFootswitchFunctionAndTheResetReachThePedal)
{
    body()->selectTab(5);
    auto* tab = qobject_cast<FootswitchContent*>(body()->tab(5));
    ASSERT_NE(tab, nullptr);
    const QString tuner = QStringLiteral("TUNER");
    const int code = entryAt(pedalPreset()->fs.stompFSHold, 2, -1) == 7 ? 6 : 7;
    const QString chosen = code == 7 ? tuner : QStringLiteral("DRUM ON/OFF");
    choose(tab->box(1, 2), int(FootswitchContent::kFunctionMenu.indexOf(chosen)));
    ASSERT_TRUE(spinUntil([&] { return entryAt(body()->preset().fs.stompFSHold, 2, -1) == code; }));
    EXPECT_EQ(entryAt(pedalPreset()->fs.stompFSHold, 2, -1), code);
    EXPECT_EQ(tab->box(1, 2)->shownText(), chosen);

    QTest::mouseClick(tab->resetButton(), Qt::LeftButton);
    ASSERT_NE(tab->resetDialog(), nullptr);
    QTest::mouseClick(tab->resetDialog()->findChild<QPushButton*>("confirmButton"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] {
        return body()->preset().fs == pedalPreset()->fs &&
               entryAt(body()->preset().fs.stompFSHold, 2, -1) != code;
    }));
}

TEST_F(PresetSettingsWindow, TwoSlotsOfOneCategoryAreTargetedSeparately)
{
    // A second effect of the chain's first category, added at its end.
    const ChainSlot first = ctrlTab()->slotEntries().value(0);
    ASSERT_FALSE(first.name.isEmpty());
    const int length = int(ctrlTab()->slotEntries().size());
    ASSERT_LT(length, kAssignmentSlotCount);
    const int algorithm = entryAt(pedalPreset()->slot.effectSlotAlgro, first.slotId, 0);
    ASSERT_TRUE(
        control().changeEffectChain(-1, kAssignmentSlotCount - 1, first.moduleId, algorithm));
    ASSERT_TRUE(spinUntil([&] { return ctrlTab()->slotEntries().size() == length + 1; }));
    const ChainSlot second = ctrlTab()->slotEntries().back();
    ASSERT_EQ(second.name, first.name);
    ASSERT_NE(second.slotId, first.slotId);

    // Rows of the target lists: "None", then the chain in order.
    struct Target {
        const char* what;
        int row;
        int slotId;
    };
    const Target targets[] = {{"the second", length + 1, second.slotId},
                              {"the first", 1, first.slotId}};
    auto* exp = qobject_cast<ExpContent*>(body()->tab(1));
    auto* knob = qobject_cast<KnobContent*>(body()->tab(4));
    ASSERT_TRUE(exp && knob);
    for (const Target& t : targets) {
        SCOPED_TRACE(t.what);
        body()->selectTab(1);
        choose(exp->column(0)->targetBox(), t.row);
        ASSERT_TRUE(spinUntil([&] {
            return entryAt(body()->preset().exp.expTargetAlgorObjectList, 0, -2) == t.slotId;
        }));
        EXPECT_EQ(entryAt(pedalPreset()->exp.expTargetAlgorObjectList, 0, -2), t.slotId);
        EXPECT_EQ(exp->column(0)->targetBox()->settings().selectedItem, t.row);

        body()->selectTab(4);
        choose(knob->column(0)->targetBox(), t.row);
        ASSERT_TRUE(spinUntil([&] {
            return entryAt(body()->preset().qKnob.quickAccessKnobTargetObject, 0, -2) == t.slotId;
        }));
        EXPECT_EQ(entryAt(pedalPreset()->qKnob.quickAccessKnobTargetObject, 0, -2), t.slotId);
        EXPECT_EQ(knob->column(0)->targetBox()->settings().selectedItem, t.row);
    }

    // The second one's CTRL tick leaves the first one's as it was.
    body()->selectTab(0);
    ctrlTab()->selectCtrl(1);
    const auto cell = [](int slotId) { return slotId + 1 * kAssignmentSlotCount; };
    const int firstBefore = entryAt(pedalPreset()->ctrl.ctrlTargetSlot, cell(first.slotId), -1);
    const bool secondBefore =
        entryAt(pedalPreset()->ctrl.ctrlTargetSlot, cell(second.slotId), 0) == 1;
    QTest::mouseClick(ctrlTab()->checkBox(length), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return ctrlTab()->checkBox(length)->ticked() != secondBefore; }));
    EXPECT_EQ(entryAt(pedalPreset()->ctrl.ctrlTargetSlot, cell(second.slotId), -1),
              secondBefore ? 0 : 1);
    EXPECT_EQ(entryAt(pedalPreset()->ctrl.ctrlTargetSlot, cell(first.slotId), -1), firstBefore);
    EXPECT_EQ(ctrlTab()->checkBox(0)->ticked(), firstBefore == 1);
}

TEST_F(PresetSettingsWindow, APedalSideChangeRefreshesTheOpenWindow)
{
    body()->selectTab(4);
    // Assignments changed on the pedal.
    VXTestAssignments a{};
    // In the zeroed struct a 0 would mean slot 0 and parameter 0, so "no target" has to be written
    // as -1.
    for (int i = 0; i < 3; ++i) {
        a.quickKnobSlot[i] = -1;
        a.quickKnobParam[i] = -1;
    }
    for (int i = 0; i < 9; ++i) {
        a.expSlot[i] = -1;
        a.expParam[i] = -1;
        a.expMax[i] = 100;
    }
    const int slotId = ctrlTab()->slotEntries().value(0).slotId;
    // Twelve cells for each CTRL: slot 2 under CTRL 3 would be cell 38.
    a.ctrlTargetSlot[slotId + 3 * 12] = 1;
    ASSERT_EQ(LINK_PEDAL(vxTestPedalSetAssignments)(pedal::handle(handle()), &a), 1);
    ctrlTab()->selectCtrl(3);
    ASSERT_TRUE(spinUntil([&] { return ctrlTab()->checkBox(0)->ticked(); }));
    // The CTRL tab was updated while tab 4 was showing, and the refresh must not switch tabs.
    EXPECT_EQ(body()->selectedTab(), 4);

    // Another preset chosen on the pedal.
    const VXModelPreset before = body()->preset();
    // The index wraps within 240 presets: from 236 it goes to 3.
    ASSERT_TRUE(pedal::selectPreset(handle(), (control().presetIndex + 7) % 240));
    ASSERT_TRUE(spinUntil([&] { return !(body()->preset().toJson() == before.toJson()); }));
    EXPECT_EQ(body()->preset().toJson(), control().currentPreset->toJson());
}

TEST_F(PresetSettingsWindow, LosingThePedalClosesTheWindow)
{
    standIn::setAttached(false);
    // The scan is run by hand, so the loss is noticed without waiting for a timer.
    devices().scanTick();
    ASSERT_TRUE(spinUntil([&] { return manager().openWindowId(WindowKey::patchSettings) < 0; }));
}

} // namespace
} // namespace velantro::test
