#include "PresetSettingsbody.h"

#include "CtrlSettingsContent.h"
#include "ExpContent.h"
#include "FootswitchContent.h"
#include "KnobContent.h"
#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/model/VXModelManagerCenter.h"
#include "ui/widgets/VXAppFont.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace velantro {

namespace {

// The order must match the switch in makeTab, since one index picks both title and content. The
// texts are translation keys that retranslate looks up.
const char* const kTabTitles[PresetSettingsbody::kTabCount] = {
    "CTRL Settings", "Exp - 1A", "Exp - 1B", "Exp - 2", "Knob", "Footswitch"};

PresetAssignmentTab* makeTab(WindowContext& context, int index, QWidget* parent)
{
    switch (index) {
    case 0:
        return new CtrlSettingsContent(context, parent);
    case 1:
    case 2:
    case 3:
        return new ExpContent(context, index - 1, parent);
    case 4:
        return new KnobContent(context, parent);
    default:
        return new FootswitchContent(context, parent);
    }
}

} // namespace

PresetSettingsbody::PresetSettingsbody(WindowContext& context, const VXModelPreset& preset,
                                       QWidget* parent)
    : VXSubWindowPage(parent), m_context(context), m_preset(preset)
{
    setObjectName(QStringLiteral("PresetSettingsbody"));
    // The first use in the window starts loading its catalogue.
    VXModelManagerCenter::sharedInstance(context);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabBar = new QTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("tabBar"));
    m_tabBar->setUsesScrollButtons(true);
    m_tabBar->setExpanding(false);
    m_tabBar->setDrawBase(false);
    m_tabBar->setFont(vxFont(14));
    m_tabBar->setStyleSheet(
        QStringLiteral("QTabBar::tab { color: #CCCCCC; background: transparent; padding: 8px 14px;"
                       " border: none; border-bottom: 2px solid transparent; }"
                       "QTabBar::tab:selected { color: white; border-bottom: 2px solid #F4B755; }"
                       "QTabBar::tab:hover { color: white; }"
                       // The scroll buttons (longer translations do not fit).
                       "QTabBar QToolButton { color: #CCCCCC; background: #1D1E1F;"
                       " border: 1px solid #3A3B3D; }"
                       "QTabBar QToolButton:disabled { color: #55565A; }"
                       "QTabBar QToolButton:hover { background: #2B2C2E; }"
                       "QTabBar::tear { width: 0px; border: none; }"));
    column->addWidget(m_tabBar);
    column->addWidget(assignment_ui::line(this, false));
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);
    for (int index = 0; index < kTabCount; ++index) {
        m_tabBar->addTab(QString::fromUtf8(kTabTitles[index]));
        PresetAssignmentTab* tab = makeTab(context, index, m_stack);
        m_stack->addWidget(tab);
        m_tabs.append(tab);
    }
    connect(m_tabBar, &QTabBar::currentChanged, m_stack, &QStackedWidget::setCurrentIndex);

    retranslate();
    showPreset();
    connect(&VXLocalizations::instance(context), &VXLocalizations::localeChanged, this, [this] {
        retranslate();
        showPreset();
    });
    // Slots are named from the catalogue once it has loaded.
    context.bus().on<VXloadJsonFinishEvent>(this,
                                            [this](const VXloadJsonFinishEvent&) { showPreset(); });
}

// The preset is stored before drawing because later redraws, such as after a language change, have
// no preset of their own and use m_preset.
void PresetSettingsbody::refresh(const VXModelPreset& preset)
{
    m_preset = preset;
    showPreset();
}

// The preset is the same here; showing it again lets the tabs read the names anew.
void PresetSettingsbody::userSlotNamesChanged()
{
    showPreset();
}

int PresetSettingsbody::selectedTab() const
{
    return m_tabBar->currentIndex();
}

// Only the bar is set; the stack follows through the bar's currentChanged signal, so the two
// cannot drift apart.
void PresetSettingsbody::selectTab(int index)
{
    m_tabBar->setCurrentIndex(index);
}

void PresetSettingsbody::retranslate()
{
    for (int index = 0; index < kTabCount; ++index)
        m_tabBar->setTabText(index, vxTr(m_context, QString::fromUtf8(kTabTitles[index])));
}

// Updates the hidden tabs as well, so switching tabs needs no redraw.
void PresetSettingsbody::showPreset()
{
    for (PresetAssignmentTab* tab : m_tabs)
        tab->showPreset(m_preset);
}

} // namespace velantro
