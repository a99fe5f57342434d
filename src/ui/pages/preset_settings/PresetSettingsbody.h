#pragma once

#include "core/model/VXModelPreset.h"
#include "ui/pages/VXSubWindowPage.h"

#include <QList>

class QStackedWidget;
class QTabBar;

namespace velantro {

class PresetAssignmentTab;
class WindowContext;

// The page of the preset control assignments window: six tabs over the
// current preset's CTRL, expression, quick knob and footswitch assignments.
// It holds the window's copy of the preset; every new one (the pedal's echo
// forwarded by the main window) is shown by each tab, and the selected tab
// stays.
class PresetSettingsbody : public VXSubWindowPage {
    Q_OBJECT
public:
    static constexpr int kTabCount = 6;

    PresetSettingsbody(WindowContext& context, const VXModelPreset& preset,
                       QWidget* parent = nullptr);

    using VXSubWindowPage::refresh;
    void refresh(const VXModelPreset& preset) override;
    void userSlotNamesChanged() override;

    const VXModelPreset& preset() const { return m_preset; }
    QTabBar* tabBar() const { return m_tabBar; }
    int selectedTab() const;
    void selectTab(int index);
    PresetAssignmentTab* tab(int index) const { return m_tabs.value(index); }

private:
    void retranslate();
    void showPreset();

    WindowContext& m_context;
    VXModelPreset m_preset;
    QTabBar* m_tabBar = nullptr;
    QStackedWidget* m_stack = nullptr;
    QList<PresetAssignmentTab*> m_tabs;
};

} // namespace velantro
