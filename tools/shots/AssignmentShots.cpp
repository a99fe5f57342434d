#include "AssignmentShots.h"

#include "ShotSupport.h"

#include "core/common/WindowContext.h"
#include "core/common/WindowRouter.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPreset.h"
#include "core/multi_window/WindowKey.h"
#include "ui/multi_window/VXGlobalSettingWindow.h"
#include "ui/pages/preset_settings/FootswitchContent.h"
#include "ui/pages/preset_settings/PresetAssignmentEntries.h"
#include "ui/pages/preset_settings/PresetSettingsbody.h"

namespace velantro {

namespace {

// Every slot used, two drives among them, some switched off; each tab has
// assignments to show, including a stored range outside the knob's and
// footswitch codes the menu does not offer.
VXModelPreset fullChain()
{
    VXModelPreset preset;
    preset.slot.effectSlotSequence = QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    preset.slot.effectSlotModule = QList<int>{0, 2, 3, 3, 4, 5, 7, 8, 9, 10, 12, 15};
    preset.slot.effectSlotAlgro =
        QList<int>{256, 768, 1024, 1025, 1280, 1536, 2048, 2304, 2560, 2816, 3328, 4096};
    preset.slot.effectSlotState = QList<int>{1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1};
    QList<int> ctrl(5 * kAssignmentSlotCount, 0);
    for (int slotId : {0, 2, 3, 8, 10})
        ctrl[slotId] = 1;
    ctrl[4 * kAssignmentSlotCount + 11] = 1;
    preset.ctrl.ctrlTargetSlot = ctrl;
    preset.exp.expTargetAlgorObjectList = QList<int>{4, 3, -1, 11, 9, 7, 2, -1, 10};
    preset.exp.expTargetAlgorEffectNum = QList<int>{0, 1, -1, 0, 2, 0, 0, -1, 3};
    preset.exp.expTargetAlgorMin = QList<double>{10, 0, 0, 0, 20, -500, 0, 0, 0};
    preset.exp.expTargetAlgorMax = QList<double>{90, 100, 100, 100, 80, 100, 100, 100, 100};
    preset.qKnob.quickAccessKnobTargetObject = QList<int>{4, 12, 13};
    preset.qKnob.quickAccessKnobTargetAlgorParam = QList<int>{2, -1, -1};
    preset.fs.stompFSClick = QList<int>{1, 8, 5, 11};
    preset.fs.stompFSHold = QList<int>{7, 19, 18, 99};
    preset.fs.stompFSABClick = QList<int>{20, 6, 0};
    return preset;
}

// Nothing in the chain and nothing assigned.
VXModelPreset emptyChain()
{
    VXModelPreset preset;
    preset.slot.effectSlotSequence = QList<int>(kAssignmentSlotCount, -1);
    preset.slot.effectSlotModule = QList<int>(kAssignmentSlotCount, -1);
    preset.slot.effectSlotAlgro = QList<int>(kAssignmentSlotCount, 0);
    preset.slot.effectSlotState = QList<int>(kAssignmentSlotCount, 0);
    preset.ctrl.ctrlTargetSlot = QList<int>(5 * kAssignmentSlotCount, 0);
    preset.exp.expTargetAlgorObjectList = QList<int>(9, -1);
    preset.exp.expTargetAlgorEffectNum = QList<int>(9, -1);
    preset.exp.expTargetAlgorMin = QList<double>(9, 0);
    preset.exp.expTargetAlgorMax = QList<double>(9, 100);
    preset.qKnob.quickAccessKnobTargetObject = QList<int>(3, -1);
    preset.qKnob.quickAccessKnobTargetAlgorParam = QList<int>(3, -1);
    preset.fs.stompFSClick = QList<int>(4, 0);
    preset.fs.stompFSHold = QList<int>(4, 0);
    preset.fs.stompFSABClick = QList<int>(3, 0);
    return preset;
}

const char* const kTabNames[PresetSettingsbody::kTabCount] = {"ctrl",  "exp_1a", "exp_1b",
                                                              "exp_2", "knob",   "footswitch"};

} // namespace

bool saveAssignmentShots(WindowRouter& router, const QString& language, const QString& dir)
{
    const QString suffix = QLatin1Char('_') + language;
    bool ok = true;
    const struct {
        const char* name;
        VXModelPreset preset;
    } chains[] = {{"full", fullChain()}, {"empty", emptyChain()}};
    int id = 950;
    for (const auto& chain : chains) {
        // The window starts in English; its language arrives with the main
        // window's first message.
        auto window =
            shotOpenWindow(router, id++, WindowKey::patchSettings, chain.preset.toJson(), language);
        if (!window)
            return false;
        auto* body = qobject_cast<PresetSettingsbody*>(window->page());
        if (!body || !shotWaitFor([&] {
                return catalogueFits(window->context().service<VXModelManagerCenter>());
            }))
            return false;
        for (int tab = 0; tab < PresetSettingsbody::kTabCount; ++tab) {
            body->selectTab(tab);
            ok &= shotGrab(
                *window, dir,
                QStringLiteral("assignments_%1_%2")
                        .arg(QString::fromUtf8(kTabNames[tab]), QString::fromUtf8(chain.name)) +
                    suffix);
        }
        if (QByteArray(chain.name) == "full") {
            if (auto* footswitch = qobject_cast<FootswitchContent*>(body->tab(5))) {
                footswitch->box(1, 3)->openPopup();
                ok &=
                    shotGrab(*window, dir, QStringLiteral("assignments_footswitch_open") + suffix);
                footswitch->box(1, 3)->closeDropDownSearch();
            }
            body->selectTab(1);
            if (auto* exp =
                    body->tab(1)->findChild<DropdownSearchCore*>(QStringLiteral("target"))) {
                exp->openPopup();
                ok &= shotGrab(*window, dir, QStringLiteral("assignments_exp_open") + suffix);
                exp->closeDropDownSearch();
            }
        }
        window.reset();
        shotWait(50);
    }
    return ok;
}

} // namespace velantro
