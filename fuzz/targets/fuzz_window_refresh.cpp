// The messages a secondary window receives from the main window, into real
// windows of the three kinds that hold data (global settings, global EQ and
// preset settings) with their pages: "refreshUI", "updateLocale" and the user
// slot names. A "refreshUI" text that does not read leaves the window's
// record and the window's shared record as they were; one that reads becomes
// both, and the page shows it without failing.
//
// Input: kind byte (% 3) | method byte (% 8: 0-4 "refreshUI", 5
// "updateLocale", 6 "overrideIRName", 7 "overrideCloneName") | text.
#include "FuzzSupport.h"
#include "WidgetSupport.h"

#include "core/common/WindowContext.h"
#include "core/common/WindowRouter.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/StrictJson.h"
#include "core/model/VXGlobalEQModel.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "core/multi_window/WindowMessages.h"
#include "ui/multi_window/VXGlobalSettingWindow.h"

#include <QCoreApplication>

#include <array>
#include <memory>

using namespace velantro;

namespace {

constexpr std::array<WindowKey, 3> kKinds = {WindowKey::globalSettings, WindowKey::globalEQ,
                                             WindowKey::patchSettings};

// The window's record and its shared copy, as text.
struct Shown {
    const void* record = nullptr;
    QString text;
    QString shared;

    bool operator==(const Shown&) const = default;
};

Shown shown(VXGlobalSettingWindow& w)
{
    WindowContext& c = w.context();
    switch (w.key()) {
    case WindowKey::globalSettings:
        return {w.data().global.get(), jsonText(w.data().global->toJson()),
                jsonText(GlobalDataStruct::sharedInstance(c).toJson())};
    case WindowKey::globalEQ:
        return {w.data().eq.get(), w.data().eq->toJson(),
                VXGlobalEQModel::sharedInstance(c).toJson()};
    default: {
        const auto& current = VXModelPresetControl::sharedInstance(c).currentPreset;
        return {w.data().preset.get(), w.data().preset->toJson(),
                current ? current->toJson() : QString()};
    }
    }
}

// What the window should show after reading `text`, or nothing.
std::optional<QString> expected(VXGlobalSettingWindow& w, const QString& text)
{
    const auto value = parseWindowMessage(text);
    switch (w.key()) {
    case WindowKey::globalSettings:
        if (const auto global = readGlobalSettingsData(value))
            return jsonText(global->toJson());
        break;
    case WindowKey::globalEQ:
        if (const auto eq = readGlobalEQData(value, w.context()))
            return eq->toJson();
        break;
    default:
        if (const auto preset = readPresetData(value))
            return preset->toJson();
        break;
    }
    return std::nullopt;
}

struct Windows {
    WindowRouter router;
    std::array<std::unique_ptr<VXGlobalSettingWindow>, kKinds.size()> windows;

    Windows()
    {
        for (std::size_t i = 0; i < kKinds.size(); ++i) {
            windows[i] = std::make_unique<VXGlobalSettingWindow>(
                router, router.nextWindowId(), kKinds[i], windowKeyTitle(kKinds[i]));
            windows[i]->show();
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureWidgetApplication();
    // Never destroyed: the windows would outlive the application's own state.
    static Windows& all = *new Windows;
    fuzz::Input in(data, size);
    VXGlobalSettingWindow& w = *all.windows[in.byte() % kKinds.size()];
    const int method = in.byte() % 8;
    const QString text = QString::fromUtf8(in.rest());
    namespace m = window_messages;

    if (method <= 4) {
        const Shown before = shown(w);
        const std::optional<QString> wanted = expected(w, text);
        w.handleMethodCallback(m::refreshUI, text);
        const Shown after = shown(w);
        if (!wanted && !(after == before))
            fuzz::fail("a refresh that does not read changed the window");
        if (wanted && (after.text != *wanted || after.shared != *wanted))
            fuzz::fail("a refresh that reads is not what the window holds");
    } else {
        const QString& name = method == 5   ? m::updateLocale
                              : method == 6 ? m::overrideIRName
                                            : m::overrideCloneName;
        w.handleMethodCallback(name, text);
    }
    // Redraws and catalogue reloads the message started.
    QCoreApplication::processEvents();
    return 0;
}
