#pragma once

#include <cstdint>
#include <vector>

namespace velantro::builder {

// Placeholder: the preset block builder is filled in with the preset format.
std::vector<std::uint8_t> emptyBlock();

} // namespace velantro::builder
