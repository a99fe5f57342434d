#pragma once

#include "sim/Wire.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vxlink::sim {

// A read asked for bytes the message does not hold.
class ShortMessage : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Reads a message payload front to back. Every read checks that its bytes are
// there and throws ShortMessage otherwise, so there is no length check of its
// own to disagree with the reads. Handlers read every field before they store
// anything: a short message then changes nothing. Integers are little-endian.
class Cursor {
public:
    explicit Cursor(const Bytes& bytes) : m_bytes(bytes) {}

    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_bytes.size() - m_pos; }
    bool has(std::size_t count) const { return count <= remaining(); }

    void skip(std::size_t count);
    std::int32_t i32();
    int i8();
    float f32();
    // A zero-terminated text field of `width` bytes; a message may end inside
    // the field (the text then ends there), not before it.
    std::string text(std::size_t width);
    // Everything not read yet.
    Bytes rest();

private:
    const std::uint8_t* take(std::size_t count);

    const Bytes& m_bytes;
    std::size_t m_pos = 0;
};

} // namespace vxlink::sim
