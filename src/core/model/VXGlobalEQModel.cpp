#include "VXGlobalEQModel.h"

#include "GlobalValueSender.h"
#include "StrictJson.h"
#include "core/common/WindowContext.h"
#include "core/usb_tools/VXWire.h"

namespace velantro {

namespace {

// The pointer to member lets one loop reach the same field in whichever instance it works on.
struct RealField {
    const char* name;
    double VXGlobalEQModel::*field;
    int index; // value index of setEQValue
};

// Field order = JSON member order. Indexes 3 to 6 and 23 to 26 name no field:
// the pedal's EQ block has unused positions there.
constexpr RealField kRealFields[] = {
    {"globalEQVolume", &VXGlobalEQModel::globalEQVolume, 30},
    {"globalEQLowCutSwitch", &VXGlobalEQModel::globalEQLowCutSwitch, 0},
    {"globalEQLowCutFreq", &VXGlobalEQModel::globalEQLowCutFreq, 1},
    {"globalEQLowCutQ", &VXGlobalEQModel::globalEQLowCutQ, 2},
    {"globalEQBand1Switch", &VXGlobalEQModel::globalEQBand1Switch, 7},
    {"globalEQBand1Freq", &VXGlobalEQModel::globalEQBand1Freq, 8},
    {"globalEQBand1Q", &VXGlobalEQModel::globalEQBand1Q, 9},
    {"globalEQBand1Gain", &VXGlobalEQModel::globalEQBand1Gain, 10},
    {"globalEQBand2Switch", &VXGlobalEQModel::globalEQBand2Switch, 11},
    {"globalEQBand2Freq", &VXGlobalEQModel::globalEQBand2Freq, 12},
    {"globalEQBand2Q", &VXGlobalEQModel::globalEQBand2Q, 13},
    {"globalEQBand2Gain", &VXGlobalEQModel::globalEQBand2Gain, 14},
    {"globalEQBand3Switch", &VXGlobalEQModel::globalEQBand3Switch, 15},
    {"globalEQBand3Freq", &VXGlobalEQModel::globalEQBand3Freq, 16},
    {"globalEQBand3Q", &VXGlobalEQModel::globalEQBand3Q, 17},
    {"globalEQBand3Gain", &VXGlobalEQModel::globalEQBand3Gain, 18},
    {"globalEQBand4Switch", &VXGlobalEQModel::globalEQBand4Switch, 19},
    {"globalEQBand4Freq", &VXGlobalEQModel::globalEQBand4Freq, 20},
    {"globalEQBand4Q", &VXGlobalEQModel::globalEQBand4Q, 21},
    {"globalEQBand4Gain", &VXGlobalEQModel::globalEQBand4Gain, 22},
    {"globalEQHighCutSwitch", &VXGlobalEQModel::globalEQHighCutSwitch, 27},
    {"globalEQHighCutFreq", &VXGlobalEQModel::globalEQHighCutFreq, 28},
    {"globalEQHighCutQ", &VXGlobalEQModel::globalEQHighCutQ, 29},
};

} // namespace

VXGlobalEQModel& VXGlobalEQModel::sharedInstance(WindowContext& context)
{
    return context.connection<VXGlobalEQModel>();
}

bool VXGlobalEQModel::setEQValue(int index, double value, bool sendIt)
{
    // Index 8 with 120.0 sets globalEQBand1Freq. An index without a row falls through the loop and
    // stores nothing, yet can still be sent below. Because storing comes first, a failed send
    // leaves the new value in this model.
    for (const RealField& f : kRealFields) {
        if (f.index == index) {
            this->*f.field = value;
            break;
        }
    }
    if (!sendIt)
        return true;
    // On the wire: int32 index, then the value as an IEEE-754 single.
    return sendTypedValue(m_context, wire::kEqValue, index, VXMapDataEle::makeFloat(value));
}

bool VXGlobalEQModel::setEQSwitch(int on, bool sendIt)
{
    globalEQSwitch = on;
    if (!sendIt)
        return true;
    // The switch repeats its own address as the type word.
    return sendTypedValue(m_context, wire::kEqSwitch, wire::kEqSwitch,
                          VXMapDataEle::makeInt(on, 4));
}

Json VXGlobalEQModel::toMap() const
{
    // The ordered JSON type keeps insertion order, so the two integers come first and the reals
    // follow in table order.
    Json map = Json::object();
    map["globalEQSwitch"] = globalEQSwitch;
    map["globalEQOutput"] = globalEQOutput;
    for (const RealField& f : kRealFields)
        map[f.name] = realToJson(this->*f.field); // written 20.0, never 20
    return map;
}

QString VXGlobalEQModel::toJson() const
{
    return jsonText(toMap());
}

std::optional<VXGlobalEQModel> VXGlobalEQModel::fromJson(const QString& text, QString* error,
                                                         WindowContext* bindTo)
{
    Json map;
    // Text that is not JSON and a map with a bad member reach the caller the same way: no model,
    // and the reason in `error` if one was given. On success `error` is left untouched.
    try {
        map = parseJsonText(text.toUtf8());
    } catch (const JsonFormatError& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
    return fromMap(map, error, bindTo);
}

std::optional<VXGlobalEQModel> VXGlobalEQModel::fromMap(const Json& map, QString* error,
                                                        WindowContext* bindTo)
{
    try {
        VXGlobalEQModel model;
        // Binding sends nothing by itself: the fields below are assigned directly, not through
        // setEQValue.
        model.m_context = bindTo;
        model.globalEQSwitch = jsonToInt(requireMember(map, "globalEQSwitch"), "globalEQSwitch");
        model.globalEQOutput = jsonToInt(requireMember(map, "globalEQOutput"), "globalEQOutput");
        // The first member that is missing or mistyped throws, so `error` names that one and the
        // half-filled local model is discarded.
        for (const RealField& f : kRealFields)
            model.*f.field = jsonToReal(requireMember(map, f.name), f.name);
        return model;
    } catch (const JsonFormatError& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

} // namespace velantro
