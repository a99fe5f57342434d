#include "FuzzSupport.h"

#include "core/usb_tools/LinkLoader.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace velantro::fuzz {

namespace {

void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::abort();
    }
}

} // namespace

void prepareApplication()
{
    if (!qEnvironmentVariableIsSet("VELANTRO_FUZZ_VERBOSE"))
        qInstallMessageHandler(quietHandler);
    QStandardPaths::setTestModeEnabled(true);
}

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    prepareApplication();
    // Lives until the process ends; fuzzers never return from their loop.
    static int argc = 1;
    static char name[] = "velantro_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

bool ensureLinkLibrary()
{
    // The static runs the load once and keeps a failure as well. The application comes first
    // because applicationDirPath() needs it.
    static const bool loaded = [] {
        ensureApplication();
        return loadDeviceLinkLibrary(QCoreApplication::applicationDirPath());
    }();
    return loaded;
}

void fail(const char* what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

std::uint8_t Input::byte()
{
    return m_pos < m_size ? m_data[m_pos++] : 0;
}

std::uint64_t Input::integer(int width)
{
    std::uint64_t value = 0;
    // Bytes 0x34 0x12 with width 2 give 0x1234. Width must not exceed 8, or the shift would pass
    // 64 bits.
    for (int i = 0; i < width; ++i)
        value |= static_cast<std::uint64_t>(byte()) << (8 * i);
    return value;
}

double Input::real()
{
    const std::uint64_t bits = integer(8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray Input::bytes(std::size_t count)
{
    const std::size_t n = count < remaining() ? count : remaining();
    QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), static_cast<qsizetype>(n));
    m_pos += n;
    return out;
}

QByteArray Input::rest()
{
    return bytes(remaining());
}

MemoryFile::MemoryFile(const QByteArray& content)
{
    m_fd = memfd_create("velantro_fuzz", 0);
    if (m_fd < 0)
        fail("memfd_create");
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t n =
            ::write(m_fd, content.constData() + done, static_cast<size_t>(content.size() - done));
        // write() may accept only part of the data, so the loop continues from done.
        if (n <= 0)
            fail("writing a memory file");
        done += n;
    }
}

MemoryFile::~MemoryFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString MemoryFile::path() const
{
    // Opening this path starts reading at offset 0, although m_fd stands at the end. It is valid
    // only while this object lives.
    return QStringLiteral("/proc/self/fd/%1").arg(m_fd);
}

} // namespace velantro::fuzz
