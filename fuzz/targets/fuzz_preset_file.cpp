// The two preset-file checks: the old "TSRP" form with its checksum, and
// ".prst" text (Base64 of a JSON byte array of compressed block data) through
// decompression and a parse of its own.
//
// Input: mode byte | file content. mode % 3: 0 old-form check, 1 text
// decoding, 2 the whole check of a file.
#include "FuzzSupport.h"

#include "core/common/WindowContext.h"
#include "core/model/VXModelPreset.h"

using namespace velantro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    fuzz::ensureLinkLibrary();
    static WindowContext context;
    fuzz::Input in(data, size);
    const int mode = in.byte() % 3;
    const QByteArray content = in.rest();

    switch (mode) {
    case 0: {
        const fuzz::MemoryFile file(content);
        const int kind = VXModelPreset::checkFilePathisOldPresetVersion(file.path());
        if (kind != -1 && kind != 1 && kind != 2)
            fuzz::fail("old-form check gave an unknown kind");
        if (kind != -1 && !content.startsWith("TSRP"))
            fuzz::fail("old-form check took a file without the magic");
        break;
    }
    case 1:
        (void)VXModelPreset::decodePresetFileText(content);
        break;
    default: {
        const fuzz::MemoryFile file(content);
        const VXDeviceDimensions before = VXDeviceDimensions::instance(context);
        (void)VXModelPreset::checkData(context, file.path());
        if (!(VXDeviceDimensions::instance(context) == before))
            fuzz::fail("checking a file changed the window's counts");
        break;
    }
    }
    return 0;
}
