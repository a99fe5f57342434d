#include "GlobalDataStruct.h"

#include "GlobalJsonMembers.h"
#include "GlobalValueSender.h"
#include "common/WindowContext.h"

namespace velantro {

using globaljson::Json;

namespace {

template <class R> Json recordToMap(const R& record)
{
    Json map = Json::object();
    R::fields(record, [&map](const char* name, const auto& value) { map[name] = globaljson::toJson(value); });
    return map;
}


struct FieldReader {
    const Json& map;
    QString* error;
    bool ok = true;

    void operator()(const char* name, int& field)
    {
        if (!ok)
            return;
        auto v = globaljson::readInt(map, name, error);
        ok = v.has_value();
        if (ok)
            field = *v;
    }
    void operator()(const char* name, QList<int>& field)
    {
        if (!ok)
            return;
        auto v = globaljson::readIntList(map, name, error);
        ok = v.has_value();
        if (ok)
            field = *v;
    }
    void operator()(const char* name, QList<QList<int>>& field)
    {
        if (!ok)
            return;
        auto v = globaljson::readIntLists(map, name, error);
        ok = v.has_value();
        if (ok)
            field = *v;
    }
};

template <class R> std::optional<R> recordFromMap(const Json& map, QString* error)
{
    if (!map.is_object()) {
        globaljson::setError(error, QStringLiteral("not a JSON object"));
        return std::nullopt;
    }
    R record;
    FieldReader reader{map, error};
    R::fields(record, reader);
    if (!reader.ok)
        return std::nullopt;
    return record;
}

template <class R> std::optional<R> recordFromJson(const QString& text, QString* error)
{
    auto map = globaljson::parseObject(text, error);
    if (!map)
        return std::nullopt;
    return R::fromMap(*map, error);
}

// An optional integer member: absent or null gives nullopt without an error;
// any other non-integer is an error.
bool readOptionalInt(const Json& map, const char* name, std::optional<int>& out, QString* error)
{
    auto it = map.find(name);
    if (it == map.end() || it->is_null()) {
        out.reset();
        return true;
    }
    out = globaljson::readInt(map, name, error);
    return out.has_value();
}

} // namespace

#define VX_RECORD_MAP_FORMS(R)                                                                                  \
    Json R::toMap() const { return recordToMap(*this); }                                                       \
    QString R::toJson() const { return globaljson::dumpText(toMap()); }

#define VX_RECORD_READ_FORMS(R)                                                                                 \
    std::optional<R> R::fromJson(const QString& text, QString* error) { return recordFromJson<R>(text, error); }

VX_RECORD_MAP_FORMS(GlobalDataDevice)
VX_RECORD_MAP_FORMS(GlobalDataIO)
VX_RECORD_MAP_FORMS(GlobalDataUSBAudio)
VX_RECORD_MAP_FORMS(GlobalDataEXP)
VX_RECORD_MAP_FORMS(GlobalDataMIDI)
VX_RECORD_MAP_FORMS(GlobalDataDisplay)
VX_RECORD_MAP_FORMS(GlobalDataDrum)
VX_RECORD_READ_FORMS(GlobalDataDevice)
VX_RECORD_READ_FORMS(GlobalDataIO)
VX_RECORD_READ_FORMS(GlobalDataUSBAudio)
VX_RECORD_READ_FORMS(GlobalDataEXP)
VX_RECORD_READ_FORMS(GlobalDataFS)
VX_RECORD_READ_FORMS(GlobalDataMIDI)
VX_RECORD_READ_FORMS(GlobalDataDisplay)

std::optional<GlobalDataDevice> GlobalDataDevice::fromMap(const Json& map, QString* error)
{
    return recordFromMap<GlobalDataDevice>(map, error);
}
std::optional<GlobalDataIO> GlobalDataIO::fromMap(const Json& map, QString* error)
{
    return recordFromMap<GlobalDataIO>(map, error);
}
std::optional<GlobalDataUSBAudio> GlobalDataUSBAudio::fromMap(const Json& map, QString* error)
{
    return recordFromMap<GlobalDataUSBAudio>(map, error);
}
std::optional<GlobalDataEXP> GlobalDataEXP::fromMap(const Json& map, QString* error)
{
    return recordFromMap<GlobalDataEXP>(map, error);
}
std::optional<GlobalDataMIDI> GlobalDataMIDI::fromMap(const Json& map, QString* error)
{
    return recordFromMap<GlobalDataMIDI>(map, error);
}
std::optional<GlobalDataDisplay> GlobalDataDisplay::fromMap(const Json& map, QString* error)
{
    return recordFromMap<GlobalDataDisplay>(map, error);
}

Json GlobalDataFS::toMap() const
{
    Json map = recordToMap(*this);
    map["globalTempoSwitch"] = globalTempoSwitch;
    map["globalBpm"] = globalBpm;
    return map;
}

QString GlobalDataFS::toJson() const
{
    return globaljson::dumpText(toMap());
}

std::optional<GlobalDataFS> GlobalDataFS::fromMap(const Json& map, QString* error)
{
    auto record = recordFromMap<GlobalDataFS>(map, error);
    if (!record)
        return std::nullopt;
    std::optional<int> tempo;
    if (!readOptionalInt(map, "globalTempoSwitch", tempo, error))
        return std::nullopt;
    // Older forms name the switch "globalTempo".
    if (!tempo && !readOptionalInt(map, "globalTempo", tempo, error))
        return std::nullopt;
    record->globalTempoSwitch = tempo.value_or(0);
    std::optional<int> bpm;
    if (!readOptionalInt(map, "globalBpm", bpm, error))
        return std::nullopt;
    record->globalBpm = bpm.value_or(120);
    return record;
}

GlobalDataStruct::GlobalDataStruct(GlobalDataDevice device, GlobalDataIO io, GlobalDataUSBAudio usbAudio,
                                   GlobalDataEXP exps, GlobalDataFS fs, GlobalDataMIDI midi,
                                   GlobalDataDisplay display)
    : globalDataDevice(std::move(device)), globalDataIO(std::move(io)), globalDataUSBAudio(std::move(usbAudio)),
      globalDataEXPs(std::move(exps)), globalDataFS(std::move(fs)), globalDataMIDI(std::move(midi)),
      globalDataDisplay(std::move(display))
{
}

GlobalDataStruct& GlobalDataStruct::sharedInstance(WindowContext& context)
{
    return context.connection<GlobalDataStruct>();
}

Json GlobalDataStruct::toJson() const
{
    Json map = Json::object();
    map["globalDataDevice"] = globalDataDevice.toJson().toStdString();
    map["globalDataIO"] = globalDataIO.toJson().toStdString();
    map["globalDataUSBAudio"] = globalDataUSBAudio.toJson().toStdString();
    map["globalDataEXPs"] = globalDataEXPs.toJson().toStdString();
    map["globalDataFS"] = globalDataFS.toJson().toStdString();
    map["globalDataMIDI"] = globalDataMIDI.toJson().toStdString();
    map["globalDataDisplay"] = globalDataDisplay.toJson().toStdString();
    return map;
}

namespace {

template <class R> bool readRecordText(const Json& map, const char* key, R& out, QString* error)
{
    auto it = map.find(key);
    if (it == map.end() || !it->is_string()) {
        globaljson::setError(error, QStringLiteral("%1: %2").arg(QString::fromUtf8(key),
                                                                  it == map.end() ? QStringLiteral("missing")
                                                                                  : QStringLiteral("not a text")));
        return false;
    }
    QString inner;
    auto record = R::fromJson(QString::fromStdString(it->get<std::string>()), &inner);
    if (!record) {
        globaljson::setError(error, QStringLiteral("%1.%2").arg(QString::fromUtf8(key), inner));
        return false;
    }
    out = std::move(*record);
    return true;
}

} // namespace

std::optional<GlobalDataStruct> GlobalDataStruct::fromJson(const Json& map, QString* error)
{
    if (!map.is_object()) {
        globaljson::setError(error, QStringLiteral("not a JSON object"));
        return std::nullopt;
    }
    GlobalDataDevice device;
    GlobalDataIO io;
    GlobalDataUSBAudio usbAudio;
    GlobalDataEXP exps;
    GlobalDataFS fs;
    GlobalDataMIDI midi;
    GlobalDataDisplay display;
    const bool ok = readRecordText(map, "globalDataDevice", device, error)
                    && readRecordText(map, "globalDataDisplay", display, error)
                    && readRecordText(map, "globalDataEXPs", exps, error)
                    && readRecordText(map, "globalDataFS", fs, error)
                    && readRecordText(map, "globalDataIO", io, error)
                    && readRecordText(map, "globalDataMIDI", midi, error)
                    && readRecordText(map, "globalDataUSBAudio", usbAudio, error);
    if (!ok)
        return std::nullopt;
    return GlobalDataStruct(device, io, usbAudio, exps, fs, midi, display);
}

bool GlobalDataStruct::setGlobalValueFromSoftware(WindowContext& context, int group, int item, int value, int index)
{
    const qint64 subAddress = (static_cast<qint64>(group) | ((static_cast<qint64>(item) + 1) << 8)) + index;
    return sendTypedValue(&context, kGlobalValueAddress, subAddress, VXMapDataEle::makeInt(value, 4));
}

bool GlobalDataStruct::setGlobalValueFromSoftware2(WindowContext& context, int subAddress, int value)
{
    return sendTypedValue(&context, kGlobalValueAddress, subAddress, VXMapDataEle::makeInt(value, 4));
}

} // namespace velantro
