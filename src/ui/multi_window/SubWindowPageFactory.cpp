#include "SubWindowPageFactory.h"

#include "model/GlobalDataStruct.h"
#include "model/VXGlobalEQModel.h"
#include "model/VXModelPreset.h"
#include "pages/VXSubWindowPage.h"
#include "pages/preset_settings/PresetSettingsbody.h"
#include "pages/settings_menu_page/VXAboutBody.h"
#include "pages/settings_menu_page/VXEQSettingBody.h"
#include "pages/settings_menu_page/VXFWUpdateBody.h"
#include "pages/settings_menu_page/VXGlobalSettingsBody.h"

namespace velantro {

namespace {

VXSubWindowPage* emptyPage(WindowKey key, QWidget* parent)
{
    auto* page = new VXSubWindowPage(parent);
    page->setObjectName(QStringLiteral("emptyPage_") + windowKeyToString(key));
    return page;
}

} // namespace

// One line per kind; a page plugs in here by its window kind.
VXSubWindowPage* createSubWindowPage(WindowKey key, WindowContext& context,
                                     const SubWindowData& data, QWidget* parent)
{
    switch (key) {
    case WindowKey::globalSettings:
        return new VXGlobalSettingsBody(context, data.global ? *data.global : GlobalDataStruct(),
                                        parent);
    case WindowKey::globalAbout:
        return new VXAboutBody(context, parent);
    case WindowKey::patchSettings:
        return new PresetSettingsbody(context, data.preset ? *data.preset : VXModelPreset(),
                                      parent);
    case WindowKey::globalEQ:
        return new VXEQSettingBody(context, data.eq ? *data.eq : VXGlobalEQModel(), parent);
    case WindowKey::globalFW:
        return new VXFWUpdateBody(context, parent);
    case WindowKey::globalHistory:
        break;
    }
    return emptyPage(key, parent);
}

} // namespace velantro
