/*
 * Builds little-endian payloads and reads them back. The typed reads all go through take, which
 * alone checks the bounds and moves the position; it throws before moving, so a failed read leaves
 * the cursor where it was.
 */
#include "sim/Cursor.h"

#include <bit>

namespace vxlink::sim {

Bytes ints(std::initializer_list<std::int64_t> values)
{
    Bytes out;
    out.reserve(values.size() * 4);
    for (std::int64_t v : values) {
        // Only the low 32 bits are kept: -1 becomes FF FF FF FF, and 0x12345678 becomes 78 56 34
        // 12.
        const auto u = static_cast<std::uint64_t>(v);
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
    }
    return out;
}

void append(Bytes& out, const Bytes& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

const std::uint8_t* Cursor::take(std::size_t count)
{
    if (!has(count))
        throw ShortMessage("message ends at byte " + std::to_string(m_bytes.size()) +
                           ", a read needs " + std::to_string(m_pos + count));
    const std::uint8_t* at = m_bytes.data() + m_pos;
    m_pos += count;
    return at;
}

void Cursor::skip(std::size_t count)
{
    take(count);
}

std::int32_t Cursor::i32()
{
    const std::uint8_t* at = take(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return static_cast<std::int32_t>(v);
}

int Cursor::i8()
{
    // The byte is signed: 0xFF reads as -1.
    return static_cast<std::int8_t>(*take(1));
}

float Cursor::f32()
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(i32()));
}

std::string Cursor::text(std::size_t width)
{
    if (width == 0)
        return {};
    const std::size_t available = std::min(width, remaining());
    // Asking for one byte when none is left makes take throw. Otherwise the whole field is
    // consumed, including what follows the zero.
    const std::uint8_t* at = take(available == 0 ? 1 : available);
    std::string out;
    for (std::size_t i = 0; i < available && at[i] != 0; ++i)
        out.push_back(static_cast<char>(at[i]));
    return out;
}

Bytes Cursor::rest()
{
    const std::size_t count = remaining();
    const std::uint8_t* at = take(count);
    return Bytes(at, at + count);
}

} // namespace vxlink::sim
