#include "SubWindowKinds.h"

#include "core/common/WindowContext.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/VXGlobalEQModel.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "core/multi_window/WindowMessages.h"
#include "ui/pages/VXSubWindowPage.h"
#include "ui/pages/preset_settings/PresetSettingsbody.h"
#include "ui/pages/settings_menu_page/VXAboutBody.h"
#include "ui/pages/settings_menu_page/VXEQSettingBody.h"
#include "ui/pages/settings_menu_page/VXFWUpdateBody.h"
#include "ui/pages/settings_menu_page/VXGlobalSettingsBody.h"

#include <iterator>

namespace velantro {

namespace {

using Json = nlohmann::ordered_json;

// Global settings: a JSON object.
void putGlobal(WindowContext& window, SubWindowData& into, GlobalDataStruct global)
{
    into.global = std::make_shared<GlobalDataStruct>(std::move(global));
    GlobalDataStruct::sharedInstance(window) = *into.global;
}

bool takeGlobal(const Json& data, WindowContext& window, SubWindowData& into, QString* error)
{
    std::optional<GlobalDataStruct> global = readGlobalSettingsData(data, error);
    if (!global)
        return false;
    putGlobal(window, into, std::move(*global));
    return true;
}

// Global EQ: its JSON text in a JSON string, bound to the window's context.
void putEQ(WindowContext& window, SubWindowData& into, VXGlobalEQModel eq)
{
    into.eq = std::make_shared<VXGlobalEQModel>(std::move(eq));
    VXGlobalEQModel::sharedInstance(window) = *into.eq;
}

bool takeEQ(const Json& data, WindowContext& window, SubWindowData& into, QString* error)
{
    std::optional<VXGlobalEQModel> eq = readGlobalEQData(data, window, error);
    if (!eq)
        return false;
    putEQ(window, into, std::move(*eq));
    return true;
}

// The preset: its JSON text in a JSON string.
void putPreset(WindowContext& window, SubWindowData& into, std::shared_ptr<VXModelPreset> preset)
{
    into.preset = std::move(preset);
    VXModelPresetControl::sharedInstance(window).currentPreset = into.preset;
}

bool takePreset(const Json& data, WindowContext& window, SubWindowData& into, QString* error)
{
    std::shared_ptr<VXModelPreset> preset = readPresetData(data, error);
    if (!preset)
        return false;
    putPreset(window, into, std::move(preset));
    return true;
}

constexpr SubWindowKind kKinds[] = {
    {WindowKey::globalSettings, takeGlobal,
     [](WindowContext& w, SubWindowData& into) { putGlobal(w, into, GlobalDataStruct()); },
     [](WindowContext& w, const SubWindowData& d, QWidget* parent) -> VXSubWindowPage* {
         return new VXGlobalSettingsBody(w, d.global ? *d.global : GlobalDataStruct(), parent);
     },
     [](VXSubWindowPage& page, const SubWindowData& d) { page.refresh(*d.global); },
     "global settings window"},
    {WindowKey::globalEQ, takeEQ,
     [](WindowContext& w, SubWindowData& into) { putEQ(w, into, VXGlobalEQModel(w)); },
     [](WindowContext& w, const SubWindowData& d, QWidget* parent) -> VXSubWindowPage* {
         return new VXEQSettingBody(w, d.eq ? *d.eq : VXGlobalEQModel(), parent);
     },
     [](VXSubWindowPage& page, const SubWindowData& d) { page.refresh(*d.eq); },
     "global EQ window"},
    {WindowKey::globalFW, nullptr, nullptr,
     [](WindowContext& w, const SubWindowData&, QWidget* parent) -> VXSubWindowPage* {
         return new VXFWUpdateBody(w, parent);
     },
     nullptr, "firmware window"},
    {WindowKey::patchSettings, takePreset,
     [](WindowContext& w, SubWindowData& into) {
         putPreset(w, into, std::make_shared<VXModelPreset>());
     },
     [](WindowContext& w, const SubWindowData& d, QWidget* parent) -> VXSubWindowPage* {
         return new PresetSettingsbody(w, d.preset ? *d.preset : VXModelPreset(), parent);
     },
     [](VXSubWindowPage& page, const SubWindowData& d) { page.refresh(*d.preset); },
     "preset settings window"},
    {WindowKey::globalAbout, nullptr, nullptr,
     [](WindowContext& w, const SubWindowData&, QWidget* parent) -> VXSubWindowPage* {
         return new VXAboutBody(w, parent);
     },
     nullptr, "about window"},
    {WindowKey::globalHistory, nullptr, nullptr, nullptr, nullptr, "software history window"},
};

constexpr bool rowsFollowTheEnum()
{
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        if (kKinds[i].key != kAllWindowKeys[i])
            return false;
    }
    return true;
}
static_assert(std::size(kKinds) == std::size(kAllWindowKeys), "one row per WindowKey");
static_assert(rowsFollowTheEnum(), "rows in the order of WindowKey");

VXSubWindowPage* emptyPage(WindowKey key, QWidget* parent)
{
    auto* page = new VXSubWindowPage(parent);
    page->setObjectName(QStringLiteral("emptyPage_") + windowKeyToString(key));
    return page;
}

} // namespace

const SubWindowKind& subWindowKind(WindowKey key)
{
    return kKinds[size_t(key)];
}

VXSubWindowPage* createSubWindowPage(WindowKey key, WindowContext& context,
                                     const SubWindowData& data, QWidget* parent)
{
    const SubWindowKind& kind = subWindowKind(key);
    return kind.makePage ? kind.makePage(context, data, parent) : emptyPage(key, parent);
}

} // namespace velantro
