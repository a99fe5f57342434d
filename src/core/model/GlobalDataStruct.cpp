#include "GlobalDataStruct.h"

#include "GlobalValueSender.h"
#include "StrictJson.h"
#include "core/common/WindowContext.h"
#include "core/usb_tools/VXWire.h"

namespace velantro {

namespace {

// The overload is picked by the member's type when recordToMap visits a record. A record member of
// a new type needs an overload here and one in FieldReader.
Json fieldToJson(int value)
{
    return Json(value);
}

Json fieldToJson(const QList<int>& list)
{
    return intListToJson(list);
}

Json fieldToJson(const QList<QList<int>>& lists)
{
    Json array = Json::array();
    for (const auto& list : lists)
        array.push_back(intListToJson(list));
    return array;
}

// The name serves the error messages only. One entry that is not an integer fails the whole list;
// an empty array gives an empty list.
QList<int> intList(const Json& value, const char* name)
{
    if (!value.is_array())
        throw JsonFormatError(std::string("\"") + name + "\": not an array of integers");
    QList<int> list;
    for (const Json& entry : value)
        list.append(jsonToInt(entry, name));
    return list;
}

// Every field named in `fields()` is required with its exact type.
struct FieldReader {
    // A reference to the caller's JSON, so the reader must not outlive it; readRecord uses it
    // within one call.
    const Json& map;

    void operator()(const char* name, int& field)
    {
        field = jsonToInt(requireMember(map, name), name);
    }
    void operator()(const char* name, QList<int>& field)
    {
        field = intList(requireMember(map, name), name);
    }
    void operator()(const char* name, QList<QList<int>>& field)
    {
        const Json& value = requireMember(map, name);
        if (!value.is_array())
            throw JsonFormatError(std::string("\"") + name +
                                  "\": not an array of arrays of integers");
        // The entries are appended below, so anything the member held by default has to go first.
        field.clear();
        for (const Json& entry : value)
            field.append(intList(entry, name));
    }
};

// fields() gets a const record here and a mutable one in readRecord, so it has to accept both.
template <class R> Json recordToMap(const R& record)
{
    Json map = Json::object();
    R::fields(record,
              [&map](const char* name, const auto& value) { map[name] = fieldToJson(value); });
    return map;
}

// Runs a reader that throws JsonFormatError; the failure goes into `error`.
template <class T, class F> std::optional<T> readOrFail(QString* error, F&& read)
{
    try {
        // Only JsonFormatError is caught; other exceptions pass on to the caller. On success the
        // error text is left as it was.
        return std::forward<F>(read)();
    } catch (const JsonFormatError& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

Json parseObjectText(const QString& text)
{
    Json value = parseJsonText(text.toUtf8());
    // Valid JSON can also be an array or a bare number, which has no members to read.
    if (!value.is_object())
        throw JsonFormatError("not a JSON object");
    return value;
}

template <class R> R readRecord(const Json& map)
{
    // Needed although parseObjectText makes the same test: a map given to fromMap comes here
    // without it.
    if (!map.is_object())
        throw JsonFormatError("not a JSON object");
    // A local record, so a member that fails halfway discards it and no partly filled record is
    // returned.
    R record;
    R::fields(record, FieldReader{map});
    return record;
}

GlobalDataFS readFS(const Json& map)
{
    // Members listed in fields() are required, while the tempo switch and tempo below may be
    // absent and then become 0 and 120.
    auto record = readRecord<GlobalDataFS>(map);
    // Older forms name the switch "globalTempo".
    std::optional<int> tempo = readOptionalInt(map, "globalTempoSwitch");
    // The older name is asked only when the newer one gives nothing, so "globalTempoSwitch" wins
    // if both are present. With only "globalTempo": 1 the switch becomes 1.
    if (!tempo)
        tempo = readOptionalInt(map, "globalTempo");
    record.globalTempoSwitch = tempo.value_or(0);
    record.globalBpm = readOptionalInt(map, "globalBpm").value_or(120);
    return record;
}

template <class R> R readAnyRecord(const Json& map)
{
    // Reading from a text, a map or the combined form comes through this choice, so GlobalDataFS
    // gets its defaults and older name in each case.
    if constexpr (std::is_same_v<R, GlobalDataFS>)
        return readFS(map);
    else
        return readRecord<R>(map);
}

template <class R> R readRecordText(const Json& map, const char* key)
{
    // Outside the try block, so the error for an absent member is not given the key a second time.
    const Json& member = requireMember(map, key);
    if (!member.is_string())
        throw JsonFormatError(std::string("\"") + key + "\": not a text");
    try {
        return readAnyRecord<R>(parseObjectText(QString::fromStdString(member.get<std::string>())));
    } catch (const JsonFormatError& e) {
        // Puts the outer key before the inner message, since the inner one cannot tell which
        // record failed: the text "[1]" under "globalDataIO" is reported as "globalDataIO" not a
        // JSON object.
        throw JsonFormatError(std::string("\"") + key + "\" " + e.what());
    }
}

} // namespace

#define VX_RECORD_MAP_FORMS(R)                                                                     \
    Json R::toMap() const                                                                          \
    {                                                                                              \
        return recordToMap(*this);                                                                 \
    }                                                                                              \
    QString R::toJson() const                                                                      \
    {                                                                                              \
        return jsonText(toMap());                                                                  \
    }

// Both forms share readAnyRecord and differ only in the parsing step, so they accept the same
// members.
#define VX_RECORD_READ_FORMS(R)                                                                    \
    std::optional<R> R::fromJson(const QString& text, QString* error)                              \
    {                                                                                              \
        return readOrFail<R>(error, [&] { return readAnyRecord<R>(parseObjectText(text)); });      \
    }                                                                                              \
    std::optional<R> R::fromMap(const Json& map, QString* error)                                   \
    {                                                                                              \
        return readOrFail<R>(error, [&] { return readAnyRecord<R>(map); });                        \
    }

// GlobalDataFS is left out of the map forms because its toMap, written out below, adds two
// members. GlobalDataDrum gets no read forms here, so it is only written.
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

Json GlobalDataFS::toMap() const
{
    // The listed members come first, then the two that readFS reads as optional; dropping them
    // here would make a saved record come back with 0 and 120.
    Json map = recordToMap(*this);
    map["globalTempoSwitch"] = globalTempoSwitch;
    map["globalBpm"] = globalBpm;
    return map;
}

QString GlobalDataFS::toJson() const
{
    return jsonText(toMap());
}

GlobalDataStruct::GlobalDataStruct(GlobalDataDevice device, GlobalDataIO io,
                                   GlobalDataUSBAudio usbAudio, GlobalDataEXP exps, GlobalDataFS fs,
                                   GlobalDataMIDI midi, GlobalDataDisplay display)
    : globalDataDevice(std::move(device)), globalDataIO(std::move(io)),
      globalDataUSBAudio(std::move(usbAudio)), globalDataEXPs(std::move(exps)),
      globalDataFS(std::move(fs)), globalDataMIDI(std::move(midi)),
      globalDataDisplay(std::move(display))
{
}

// The instance is obtained from the context, so callers with different contexts should not count
// on sharing one.
GlobalDataStruct& GlobalDataStruct::sharedInstance(WindowContext& context)
{
    return context.connection<GlobalDataStruct>();
}

Json GlobalDataStruct::toJson() const
{
    Json map = Json::object();
    // Stored as a string holding JSON, not as a nested object; readRecordText refuses a member
    // that is not a string.
    map["globalDataDevice"] = globalDataDevice.toJson().toStdString();
    map["globalDataIO"] = globalDataIO.toJson().toStdString();
    map["globalDataUSBAudio"] = globalDataUSBAudio.toJson().toStdString();
    map["globalDataEXPs"] = globalDataEXPs.toJson().toStdString();
    map["globalDataFS"] = globalDataFS.toJson().toStdString();
    map["globalDataMIDI"] = globalDataMIDI.toJson().toStdString();
    map["globalDataDisplay"] = globalDataDisplay.toJson().toStdString();
    return map;
}

std::optional<GlobalDataStruct> GlobalDataStruct::fromJson(const Json& map, QString* error)
{
    return readOrFail<GlobalDataStruct>(error, [&] {
        if (!map.is_object())
            throw JsonFormatError("not a JSON object");
        // Read in this order, so the first failing key is reported.
        auto device = readRecordText<GlobalDataDevice>(map, "globalDataDevice");
        auto display = readRecordText<GlobalDataDisplay>(map, "globalDataDisplay");
        auto exps = readRecordText<GlobalDataEXP>(map, "globalDataEXPs");
        auto fs = readRecordText<GlobalDataFS>(map, "globalDataFS");
        auto io = readRecordText<GlobalDataIO>(map, "globalDataIO");
        auto midi = readRecordText<GlobalDataMIDI>(map, "globalDataMIDI");
        auto usbAudio = readRecordText<GlobalDataUSBAudio>(map, "globalDataUSBAudio");
        // The arguments follow the constructor's order, not the reading order. The object is built
        // only after all seven records were read, so a failure yields nullopt and nothing partial.
        return GlobalDataStruct(device, io, usbAudio, exps, fs, midi, display);
    });
}

bool GlobalDataStruct::setGlobalValueFromSoftware(WindowContext& context, int group, int item,
                                                  int value, int index)
{
    // Sends the value without storing it in a record, so a GlobalDataStruct that the caller holds
    // is unchanged afterwards. The result is that of sendTypedValue.
    return sendTypedValue(&context, wire::kGlobalSingle,
                          wire::global::subAddress(group, item, index),
                          VXMapDataEle::makeInt(value, 4));
}

bool GlobalDataStruct::setGlobalValueFromSoftware2(WindowContext& context, int subAddress,
                                                   int value)
{
    // Takes a ready sub-address where the function above derives one from group, item and index;
    // the send is otherwise the same.
    return sendTypedValue(&context, wire::kGlobalSingle, subAddress,
                          VXMapDataEle::makeInt(value, 4));
}

} // namespace velantro
