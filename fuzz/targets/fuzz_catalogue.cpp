// The effect catalogue loader: any text gives either complete records or an
// error naming the failing member, never a throw or a partial list.
#include "FuzzSupport.h"

#include "core/model/VXCatalogueLoader.h"

using namespace velantro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    const CatalogueParse parse = parseCatalogue(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!parse.ok() && !parse.categories.isEmpty())
        fuzz::fail("a failed catalogue parse kept categories");
    return 0;
}
