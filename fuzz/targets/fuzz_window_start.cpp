// What crosses between the main window and a secondary window as text: the
// start argument, the "refreshUI" data of each kind, the user slot names and
// the device handle. Any text reads or is refused without a throw; what reads
// writes back to a text that reads to the same thing (start argument, each
// kind's record, the names, the handle).
//
// Input: mode byte | kind byte | text. mode % 5: 0 a start argument, 1 a
// "refreshUI" text for the kind, 2 slot names, 3 a device handle, 4 the
// opener's data for the kind made into a start argument.
#include "FuzzSupport.h"

#include "core/common/WindowContext.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/StrictJson.h"
#include "core/model/VXGlobalEQModel.h"
#include "core/model/VXModelPreset.h"
#include "core/multi_window/WindowMessages.h"
#include "core/usb_tools/VXDevice.h"

#include <iterator>

using namespace velantro;
using Json = nlohmann::ordered_json;

namespace {

WindowContext& context()
{
    static WindowContext window;
    return window;
}

// What the opener would hand over again for a start it read.
QString dataText(WindowKey key, const Json& data)
{
    switch (windowKeyDataForm(key)) {
    case WindowDataForm::object:
        return data.is_object() ? QString::fromStdString(data.dump()) : QString();
    case WindowDataForm::text:
        return data.is_string() ? QString::fromStdString(data.get<std::string>()) : QString();
    case WindowDataForm::none:
        break;
    }
    return {};
}

// Each kind's record, and that it survives being written and read again.
void readData(WindowKey key, const Json& data)
{
    switch (key) {
    case WindowKey::globalSettings:
        if (const auto global = readGlobalSettingsData(data)) {
            const auto again = readGlobalSettingsData(global->toJson());
            if (!again || jsonText(again->toJson()) != jsonText(global->toJson()))
                fuzz::fail("global settings data changes when sent again");
        }
        break;
    case WindowKey::globalEQ:
        if (const auto eq = readGlobalEQData(data, context())) {
            const auto again = readGlobalEQData(Json(eq->toJson().toStdString()), context());
            if (!again || again->toJson() != eq->toJson())
                fuzz::fail("EQ data changes when sent again");
        }
        break;
    case WindowKey::patchSettings:
        if (const auto preset = readPresetData(data)) {
            const auto again = readPresetData(Json(preset->toJson().toStdString()));
            if (!again || again->toJson() != preset->toJson())
                fuzz::fail("preset data changes when sent again");
        }
        break;
    case WindowKey::globalFW:
    case WindowKey::globalAbout:
    case WindowKey::globalHistory:
        break;
    }
}

// A start argument made for `key` reads back to that kind and its title, and
// making it again from what was read gives the same text.
void checkMade(WindowKey key, const QString& made)
{
    QString error;
    const auto read = readWindowStartArgument(made, &error);
    if (!read || read->key != key || read->title != windowKeyTitle(key))
        fuzz::fail("a made start argument does not read back");
    if (makeWindowStartArgument(key, dataText(key, read->data)) != made)
        fuzz::fail("a start argument changes when made again");
    readData(key, read->data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    fuzz::Input in(data, size);
    const int mode = in.byte() % 5;
    const WindowKey key = kAllWindowKeys[in.byte() % std::size(kAllWindowKeys)];
    const QString text = QString::fromUtf8(in.rest());

    switch (mode) {
    case 0: {
        QString error;
        const auto read = readWindowStartArgument(text, &error);
        if (!read) {
            if (error.isEmpty())
                fuzz::fail("a start argument refused without a reason");
            break;
        }
        readData(read->key, read->data);
        checkMade(read->key, makeWindowStartArgument(read->key, dataText(read->key, read->data)));
        break;
    }
    case 1:
        readData(key, parseWindowMessage(text));
        break;
    case 2:
        if (const auto names = readSlotNames(text)) {
            Json array = Json::array();
            for (const QString& name : *names)
                array.push_back(name.toStdString());
            if (readSlotNames(QString::fromStdString(array.dump())) != names)
                fuzz::fail("slot names change when sent again");
        }
        break;
    case 3:
        if (const auto device = VXDevice::fromHandleText(context(), text)) {
            const auto again = VXDevice::fromHandleText(context(), device->handleText());
            if (device->deviceHandle() == 0 || !device->isSendOnly() || !again ||
                again->deviceHandle() != device->deviceHandle())
                fuzz::fail("a device handle changes when sent again");
        }
        break;
    default: {
        QString error;
        const QString made = makeWindowStartArgument(key, text, &error);
        if (windowKeyDataForm(key) == WindowDataForm::object) {
            const Json object = Json::parse(text.toStdString(), nullptr, false);
            if (error.isEmpty() != (!object.is_discarded() && object.is_object()))
                fuzz::fail("the opener's data refused wrongly");
        }
        checkMade(key, made);
        break;
    }
    }
    return 0;
}
