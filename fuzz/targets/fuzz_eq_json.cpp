// The global EQ JSON reader: any text reads or fails with an error, never
// throws, and what reads writes back to a form that reads to itself.
#include "FuzzSupport.h"

#include "core/model/VXGlobalEQModel.h"

using namespace velantro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const auto read = VXGlobalEQModel::fromJson(text, &error);
    if (!read) {
        if (error.isEmpty())
            fuzz::fail("EQ form rejected without a reason");
        return 0;
    }
    const QString written = read->toJson();
    const auto again = VXGlobalEQModel::fromJson(written);
    if (!again)
        fuzz::fail("EQ JSON written by the editor does not read back");
    if (again->toJson() != written)
        fuzz::fail("EQ JSON changes on a round trip");
    return 0;
}
