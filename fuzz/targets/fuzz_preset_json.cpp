// The preset JSON reader (the five assignment records carried between
// windows): any text either reads or throws JsonFormatError, and what reads
// writes back to a form that reads to itself.
#include "FuzzSupport.h"

#include "core/model/StrictJson.h"
#include "core/model/VXModelPreset.h"

using namespace velantro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString written;
    try {
        written = VXModelPreset::fromJson(text).toJson();
    } catch (const JsonFormatError&) {
        return 0;
    }
    try {
        if (VXModelPreset::fromJson(written).toJson() != written)
            fuzz::fail("preset JSON form changes on a second round trip");
    } catch (const JsonFormatError&) {
        fuzz::fail("preset JSON form written by the editor does not read back");
    }
    return 0;
}
