#include "PresetBlockBuilder.h"

namespace velantro::builder {

std::vector<std::uint8_t> emptyBlock()
{
    return {};
}

} // namespace velantro::builder
