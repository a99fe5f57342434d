// The open preset control assignments window follows its language: it starts
// in English and the main window's language arrives later.
#include "PresetSettingsFixture.h"

#include "core/common/l10n/LineBreaks.h"
#include "ui/pages/preset_settings/AssignmentTargetColumn.h"
#include "ui/pages/preset_settings/CtrlSettingsContent.h"
#include "ui/pages/preset_settings/ExpContent.h"
#include "ui/pages/preset_settings/FootswitchContent.h"
#include "ui/pages/preset_settings/KnobContent.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace velantro::test {
namespace {

class PresetSettingsLanguage : public PresetWindowFixture {};

TEST_F(PresetSettingsLanguage, ALanguageChangeRetranslatesTheOpenWindow)
{
    VXModelPreset preset = twoDrivesPreset();
    preset.exp.expTargetAlgorObjectList = QList<int>{2, -1, -1, -1, -1, -1, -1, -1, -1};
    preset.exp.expTargetAlgorEffectNum = QList<int>{0, -1, -1, -1, -1, -1, -1, -1, -1};
    preset.qKnob.quickAccessKnobTargetObject = QList<int>{12, -1, -1};
    preset.fs.stompFSClick = QList<int>{1, 0, 0, 0};
    open(preset);
    body()->selectTab(4);
    auto* ctrl = qobject_cast<CtrlSettingsContent*>(body()->tab(0));
    ctrl->selectCtrl(3);
    auto* exp = qobject_cast<ExpContent*>(body()->tab(1));
    auto* knob = qobject_cast<KnobContent*>(body()->tab(4));
    auto* footswitch = qobject_cast<FootswitchContent*>(body()->tab(5));
    ASSERT_TRUE(ctrl && exp && knob && footswitch);

    struct Case {
        const char* language; // null: as the window starts
        const char* title;
        const char* firstTab;
        const char* lastTab;
        const char* presetCtrl;
        const char* target;
        const char* module; // the Chinese table has no text for "Module"
        const char* min;
        const char* knob;
        const char* bpm;
        const char* none;
        const char* tap;
        const char* reset;
        const char* ctrl1;
    };
    const Case cases[] = {
        {nullptr, "Preset Settings", "CTRL Settings", "Footswitch", "Preset CTRL", "Target 1",
         "Module 1", "Min 1", "Knob1", "BPM", "None", "Tap", "Reset", "CTRL 1"},
        {"zh", "预设设置", "控制设置", "踩钉", "预设控制", "目标1", "Module 1", "Min 1", "旋钮1",
         "速度", "无", "短按", "重置", "控制 1"},
        {"ja", "プリセット設定", "コントロール設定", "フットスイッチ", "プリセット コントロール",
         "ターゲット1", "モジュール 1", "最小 1", "ノブ1", "テンポ", "なし", "タップ", "リセット",
         "コントロール 1"},
        {"en", "Preset Settings", "CTRL Settings", "Footswitch", "Preset CTRL", "Target 1",
         "Module 1", "Min 1", "Knob1", "BPM", "None", "Tap", "Reset", "CTRL 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language ? c.language : "at the start");
        if (c.language)
            window().handleMethodCallback(QStringLiteral("updateLocale"),
                                          QString::fromUtf8(c.language));
        const auto text = [](const char* utf8) { return QString::fromUtf8(utf8); };
        EXPECT_EQ(window().titleLabel()->text(), text(c.title));
        EXPECT_EQ(body()->tabBar()->tabText(0), text(c.firstTab));
        EXPECT_EQ(body()->tabBar()->tabText(5), text(c.lastTab));
        EXPECT_EQ(withoutLineBreakHints(ctrl->ctrlTitle(4)->text()), text(c.presetCtrl));
        EXPECT_EQ(exp->column(0)->heading()->text(), text(c.target));
        EXPECT_EQ(exp->column(0)->moduleLabel()->text(), text(c.module));
        EXPECT_EQ(exp->column(2)->targetBox()->shownText(), text(c.none));
        ASSERT_NE(exp->minSlider(0), nullptr);
        EXPECT_EQ(exp->minLabel(0)->text(), text(c.min));
        EXPECT_EQ(knob->column(0)->heading()->text(), text(c.knob));
        EXPECT_EQ(knob->column(0)->targetBox()->shownText(), text(c.bpm));
        EXPECT_EQ(knob->column(0)->effectLabel()->text(), text(c.none));
        EXPECT_EQ(footswitch->rowLabel(3)->text(), text(c.tap));
        EXPECT_EQ(footswitch->resetButton()->text(), text(c.reset));
        EXPECT_EQ(footswitch->box(0, 0)->shownText(), text(c.ctrl1));
        // Texts change in place: the selections stay.
        EXPECT_EQ(body()->selectedTab(), 4);
        EXPECT_EQ(ctrl->selectedCtrl(), 3);
    }
}

TEST_F(PresetSettingsLanguage, LongCtrlTitlesWrapInsideTheirColumn)
{
    open(twoDrivesPreset());
    auto* ctrl = qobject_cast<CtrlSettingsContent*>(body()->tab(0));
    ASSERT_NE(ctrl, nullptr);
    for (const char* language : {"en", "zh", "ja"}) {
        SCOPED_TRACE(language);
        window().handleMethodCallback(QStringLiteral("updateLocale"), QString::fromUtf8(language));
        for (int i = 0; i < CtrlSettingsContent::kCtrlCount; ++i) {
            QLabel* title = ctrl->ctrlTitle(i);
            ASSERT_TRUE(spinUntil([&] { return title->isVisible() && title->width() > 0; }));
            const QRect room = title->contentsRect();
            const QRect needed = title->fontMetrics().boundingRect(
                room, int(title->alignment()) | Qt::TextWordWrap, title->text());
            EXPECT_TRUE(room.contains(needed)) << title->text().toStdString() << " needs "
                                               << needed.width() << " x " << needed.height();
            EXPECT_TRUE(ctrl->ctrlButton(i)->rect().contains(title->geometry()));
        }
    }
}

} // namespace
} // namespace velantro::test
