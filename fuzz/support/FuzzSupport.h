#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace velantro::fuzz {

// The one QCoreApplication of a fuzz process, made on first call, with
// settings and data folders in Qt's test locations and console output dropped
// (every rejected input prints a diagnostic; at fuzzing speed that is the
// whole run time). Set VELANTRO_FUZZ_VERBOSE=1 to see the lines.
void ensureApplication();
// The same settings for a process that makes its own application object.
void prepareApplication();

// Loads the device link library from beside the executable (for the
// compression tools) once; false when there is none.
bool ensureLinkLibrary();

// Stops the run the way a sanitizer would: a broken invariant is a finding.
[[noreturn]] void fail(const char* what);

// Consumes the input from the front: fixed-width fields first, the rest as bytes.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t byte();
    // Little-endian; missing bytes read as zero.
    std::uint64_t integer(int width);
    double real(); // 8 bytes as an IEEE double, may be NaN or infinite
    QByteArray bytes(std::size_t count);
    QByteArray rest();
    std::size_t remaining() const { return m_size - m_pos; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// A file holding exactly `content` for readers that take a path: an anonymous
// memory file named through /proc/self/fd, so no disk is touched.
class MemoryFile {
public:
    explicit MemoryFile(const QByteArray& content);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    QString path() const;

private:
    int m_fd = -1;
};

} // namespace velantro::fuzz
