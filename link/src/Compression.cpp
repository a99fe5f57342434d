// Compression tools: a zlib stream, written into the caller's fixed buffer.
#include "velantro_link.h"

#include <zlib.h>

namespace {

// Neither direction accepts more input than the buffer holds: a preset that
// does not fit uncompressed could never be decompressed again.
bool usable(const uint8_t* input, int32_t length, const uint8_t* output)
{
    return input && output && length > 0 && length <= VX_LINK_TOOL_BUFFER_SIZE;
}

} // namespace

extern "C" {

VX_LINK_EXPORT int32_t toolStartCompress(const uint8_t* input, int32_t length, uint8_t* output)
{
    if (!usable(input, length, output))
        return 0;
    uLongf written = VX_LINK_TOOL_BUFFER_SIZE;
    if (compress2(output, &written, input, static_cast<uLong>(length), Z_BEST_COMPRESSION) != Z_OK)
        return 0;
    return static_cast<int32_t>(written);
}

VX_LINK_EXPORT int32_t toolStartDecompress(const uint8_t* input, int32_t length, uint8_t* output)
{
    if (!usable(input, length, output))
        return 0;
    // zlib stops at the buffer's end and reports Z_BUF_ERROR when more would follow.
    uLongf written = VX_LINK_TOOL_BUFFER_SIZE;
    if (uncompress(output, &written, input, static_cast<uLong>(length)) != Z_OK)
        return 0;
    return static_cast<int32_t>(written);
}

} // extern "C"
