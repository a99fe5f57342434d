// The global settings JSON reader (seven record texts inside one object, sent
// to a secondary window): any text reads or fails with an error, never
// throws, and what reads writes back to a form that reads to itself.
#include "FuzzSupport.h"

#include "core/model/GlobalDataStruct.h"
#include "core/model/StrictJson.h"

using namespace velantro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    Json map;
    try {
        map = parseJsonText(
            QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const JsonFormatError&) {
        return 0;
    }
    QString error;
    const auto read = GlobalDataStruct::fromJson(map, &error);
    if (!read) {
        if (error.isEmpty())
            fuzz::fail("global settings rejected without a reason");
        return 0;
    }
    const QString written = jsonText(read->toJson());
    const auto again = GlobalDataStruct::fromJson(parseJsonText(written.toUtf8()));
    if (!again)
        fuzz::fail("global settings JSON written by the editor does not read back");
    if (jsonText(again->toJson()) != written)
        fuzz::fail("global settings JSON changes on a round trip");
    return 0;
}
