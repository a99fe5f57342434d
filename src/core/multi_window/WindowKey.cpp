#include "WindowKey.h"

#include "core/common/Console.h"
#include "core/common/WindowContext.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/VXGlobalEQModel.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXWire.h"
#include <QStringList>

#include <array>

namespace velantro {

namespace {

using Json = nlohmann::ordered_json;
using namespace wire;

// Every global EQ reply has this top byte.
constexpr qint64 kEQFamily = kEqBlock >> 24;

QString asJsonString(const QString& text)
{
    return QString::fromStdString(Json(text.toStdString()).dump());
}

bool globalRefreshedBy(qint64 address)
{
    // The whole block (as after a factory reset) refreshes the window too.
    return address == kGlobalSingle || address == kGlobalBlock;
}

QString globalRefresh(WindowContext& context)
{
    return QString::fromStdString(GlobalDataStruct::sharedInstance(context).toJson().dump());
}

bool eqRefreshedBy(qint64 address)
{
    return (address >> 24) == kEQFamily;
}

QString eqRefresh(WindowContext& context)
{
    return asJsonString(VXGlobalEQModel::sharedInstance(context).toJson());
}

bool presetRefreshedBy(qint64 address)
{
    return address == kCurrentPreset || address == kPresetSingle;
}

QString presetRefresh(WindowContext& context)
{
    const auto& preset = VXModelPresetControl::sharedInstance(context).currentPreset;
    return preset ? asJsonString(preset->toJson()) : QStringLiteral("null");
}

QString presetOpenerData(WindowContext& context)
{
    const auto* control = context.findConnection<VXModelPresetControl>();
    return control && control->currentPreset ? control->currentPreset->toJson() : QString();
}

// One row per kind, in the order of the enum. A kind without data has no
// refresh: its window shows nothing of the pedal's records.
constexpr WindowKind kKinds[] = {
    {WindowKey::globalSettings, "globalSettings", "Global Settings", 680, 980,
     WindowDataForm::object, globalRefreshedBy, globalRefresh, currentGlobalSettingsJson, false},
    {WindowKey::globalEQ, "globalEQ", "Global EQ", 700, 664, WindowDataForm::text, eqRefreshedBy,
     eqRefresh, currentGlobalEQJson, false},
    {WindowKey::globalFW, "globalFW", "Firmware Update", 680, 570, WindowDataForm::none, nullptr,
     nullptr, nullptr, false},
    {WindowKey::patchSettings, "patchSettings", "Preset Settings", 740, 540, WindowDataForm::text,
     presetRefreshedBy, presetRefresh, presetOpenerData, true},
    {WindowKey::globalAbout, "globalAbout", "About", 600, 430, WindowDataForm::none, nullptr,
     nullptr, nullptr, false},
    {WindowKey::globalHistory, "globalHistory", "Software History", 600, 430, WindowDataForm::none,
     nullptr, nullptr, nullptr, false},
};

constexpr bool rowsFollowTheEnum()
{
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        if (kKinds[i].key != kAllWindowKeys[i] || size_t(kAllWindowKeys[i]) != i)
            return false;
    }
    return true;
}
static_assert(std::size(kKinds) == std::size(kAllWindowKeys), "one row per WindowKey");
static_assert(rowsFollowTheEnum(), "rows in the order of WindowKey");

const WindowKind& info(WindowKey key)
{
    return kKinds[size_t(key)];
}

} // namespace

const WindowKind& windowKind(WindowKey key)
{
    return info(key);
}

QString currentGlobalSettingsJson(WindowContext& context)
{
    const auto* global = context.findConnection<GlobalDataStruct>();
    return global ? QString::fromStdString(global->toJson().dump()) : QString();
}

QString currentGlobalEQJson(WindowContext& context)
{
    const auto* eq = context.findConnection<VXGlobalEQModel>();
    return eq ? eq->toJson() : QString();
}

QString windowKeyToString(WindowKey key)
{
    return QStringLiteral("WindowKey.") + QString::fromLatin1(info(key).name);
}

std::optional<WindowKey> windowKeyFromName(const QString& name)
{
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        if (name == QLatin1String(kKinds[i].name))
            return WindowKey(int(i));
    }
    return std::nullopt;
}

QList<WindowKey> windowKeyValues()
{
    return QList<WindowKey>(std::begin(kAllWindowKeys), std::end(kAllWindowKeys));
}

namespace {
QString afterLastDot(const QString& text)
{
    return text.mid(text.lastIndexOf(QLatin1Char('.')) + 1);
}
} // namespace

std::optional<WindowKey> enumFromString(const QList<WindowKey>& values, const QString& text,
                                        QString* error)
{
    const QString wanted = afterLastDot(text);
    for (WindowKey value : values) {
        if (afterLastDot(windowKeyToString(value)) == wanted)
            return value;
    }
    QStringList names;
    for (WindowKey value : values)
        names << windowKeyToString(value);
    const QString message = QStringLiteral("string转枚举类型出现异常，values:[%1], value:%2")
                                .arg(names.join(QStringLiteral(", ")), text);
    consoleLine(message);
    if (error)
        *error = message;
    return std::nullopt;
}

QString windowKeyTitle(WindowKey key)
{
    return QString::fromLatin1(info(key).title);
}

QSizeF windowKeySize(WindowKey key)
{
    return {info(key).width, info(key).height};
}

WindowDataForm windowKeyDataForm(WindowKey key)
{
    return info(key).data;
}

QString makeWindowStartArgument(WindowKey key, const QString& data, QString* error)
{
    const QSizeF size = windowKeySize(key);
    nlohmann::ordered_json start = nlohmann::ordered_json::object();
    start["key"] = windowKeyToString(key).toStdString();
    // One decimal is always written, so 680 by 980 gives "Size(680.0, 980.0)".
    start["size"] = QStringLiteral("Size(%1, %2)")
                        .arg(size.width(), 0, 'f', 1)
                        .arg(size.height(), 0, 'f', 1)
                        .toStdString();
    start["title"] = windowKeyTitle(key).toStdString();
    // Set beforehand so that the key exists, and stays null, in every case below that fills in
    // nothing.
    start["data"] = nullptr;
    switch (windowKeyDataForm(key)) {
    case WindowDataForm::object: {
        // The last argument turns exceptions off: broken text comes back as discarded. Empty text
        // does too, so it also counts as an error.
        auto object = nlohmann::ordered_json::parse(data.toStdString(), nullptr, false);
        if (!object.is_discarded() && object.is_object())
            start["data"] = std::move(object);
        else if (error)
            *error =
                QStringLiteral("the data of %1 is not a JSON object").arg(windowKeyToString(key));
        break;
    }
    case WindowDataForm::text:
        if (!data.isEmpty())
            start["data"] = data.toStdString();
        break;
    case WindowDataForm::none:
        break;
    }
    return QString::fromStdString(start.dump());
}

} // namespace velantro
