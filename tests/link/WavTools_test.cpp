// The WAV conversion and clone-data tools of the stand-in library.
#include "support/StandInLink.h"
#include "velantro_link.h"
#include "velantro_link_test.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <mutex>
#include <vector>

namespace {

template <class Fn> Fn* fn(const char* name)
{
    auto* f = reinterpret_cast<Fn*>(dlsym(RTLD_DEFAULT, name));
    EXPECT_NE(f, nullptr) << name;
    return f;
}
#define LINK(name) fn<decltype(name)>(#name)

// A canonical PCM WAV file of a short sine.
QByteArray wav(int rate, int bits, int channels, int frames)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const int bytes = bits / 8;
    out.writeRawData("RIFF", 4);
    out << quint32(36 + frames * channels * bytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(channels) << quint32(rate)
        << quint32(rate * channels * bytes) << quint16(channels * bytes) << quint16(bits);
    out.writeRawData("data", 4);
    out << quint32(frames * channels * bytes);
    for (int i = 0; i < frames * channels; ++i) {
        const double v = std::sin(i * 0.05) * 0.5;
        const qint32 sample = qint32(v * ((1 << (bits - 1)) - 1));
        for (int b = 0; b < bytes; ++b)
            out << quint8((sample >> (8 * b)) & 0xFF);
    }
    return data;
}

quint32 le(const QByteArray& b, int at, int width)
{
    quint32 v = 0;
    for (int i = 0; i < width; ++i)
        v |= quint32(quint8(b[at + i])) << (8 * i);
    return v;
}

std::mutex g_mutex;
std::vector<std::vector<int64_t>> g_progress;
int32_t collect(void*, int64_t, const int64_t* values, int32_t count)
{
    std::lock_guard lock(g_mutex);
    if (values[0] == VX_PORT_PROGRESS)
        g_progress.emplace_back(values + 3, values + count);
    return 1;
}
void ignoreReceive(VXLinkHandle, uint32_t, const uint8_t*, uint32_t, int32_t) {}
void ignoreState(VXLinkHandle, int32_t) {}
void ignoreSent(VXLinkHandle, int32_t, int32_t, int32_t) {}

class WavTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(velantro::test::loadStandInLink());
        velantro::test::standIn::reset();
        ASSERT_TRUE(dir.isValid());
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(WavTools, ConvertsToTwentyFourBitsAt44100)
{
    struct Case {
        int rate, bits, channels;
    };
    for (const Case& c :
         {Case{48000, 16, 1}, Case{44100, 16, 2}, Case{22050, 24, 1}, Case{44100, 24, 1}}) {
        SCOPED_TRACE(
            QString("%1 Hz %2 bit %3 ch").arg(c.rate).arg(c.bits).arg(c.channels).toStdString());
        const QString input = write("in.wav", wav(c.rate, c.bits, c.channels, 2000));
        const char* converted = LINK(getNormalWav)(input.toUtf8().constData());
        ASSERT_NE(converted, nullptr);
        QFile file(QString::fromUtf8(converted));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray out = file.readAll();
        file.remove();
        ASSERT_GE(out.size(), 44);
        EXPECT_EQ(out.left(4), "RIFF");
        const int fmt = out.indexOf("fmt ");
        ASSERT_GE(fmt, 12);
        EXPECT_EQ(le(out, fmt + 8 + 2, 2), quint32(c.channels));
        EXPECT_EQ(le(out, fmt + 8 + 4, 4), 44100u);
        EXPECT_EQ(le(out, fmt + 8 + 14, 2), 24u);
    }
    EXPECT_EQ(LINK(getNormalWav)(write("junk.wav", "not a wav file at all").toUtf8().constData()),
              nullptr);
    EXPECT_EQ(LINK(getNormalWav)(nullptr), nullptr);
    EXPECT_EQ(LINK(getNormalWav)("/no/such/file.wav"), nullptr);
}

TEST_F(WavTools, CloneConversionFillsTheBufferAndReportsProgressThenCompletion)
{
    static const VXPostingInterface posting{VX_POSTING_INTERFACE_VERSION, nullptr, &collect};
    ASSERT_EQ(LINK(vxInitPostingInterface)(&posting), 1);
    VXLinkHandle h = LINK(connectDevice)(1, 2, "97", &ignoreReceive, &ignoreState, &ignoreSent);
    ASSERT_NE(h, nullptr);
    LINK(registerSendPort)(h, 3);
    const QByteArray input = write("ref.wav", wav(44100, 24, 1, 100)).toUtf8();
    const QByteArray output = dir.filePath("out.wav").toUtf8();
    const QByteArray model = write("amp.nam", "{\"weights\": [0.1, 0.2]}").toUtf8();
    const QByteArray other = write("other.nam", "{\"weights\": [0.3]}").toUtf8();

    auto convert = [&](const QByteArray& modelPath) {
        std::vector<uint8_t> buffer(VX_LINK_TOOL_BUFFER_SIZE, 0);
        uint64_t length = 0;
        EXPECT_EQ(LINK(namConvertCloData)(h, input.constData(), output.constData(),
                                          modelPath.constData(), buffer.data(), &length),
                  0);
        EXPECT_EQ(length, 8840u);
        return std::vector<uint8_t>(buffer.begin(), buffer.begin() + 8840);
    };
    const auto first = convert(model);
    EXPECT_EQ(convert(model), first);
    EXPECT_NE(convert(other), first);
    EXPECT_TRUE(QFile::exists(QString::fromUtf8(output)));
    LINK(vxTestWaitIdle)(h);
    {
        std::lock_guard lock(g_mutex);
        ASSERT_FALSE(g_progress.empty());
        EXPECT_EQ(g_progress.front().at(0), 2);
        EXPECT_EQ(g_progress.back(), (std::vector<int64_t>{3, 100, 100, 0}));
        g_progress.clear();
    }
    std::vector<uint8_t> buffer(VX_LINK_TOOL_BUFFER_SIZE);
    uint64_t length = 0;
    EXPECT_EQ(LINK(namConvertCloData)(h, input.constData(), output.constData(), "/no/such.nam",
                                      buffer.data(), &length),
              -1);
    EXPECT_EQ(LINK(namConvertCloData)(nullptr, input.constData(), output.constData(),
                                      model.constData(), buffer.data(), &length),
              -1);
    LINK(vxTestWaitIdle)(h);
    {
        std::lock_guard lock(g_mutex);
        EXPECT_TRUE(g_progress.empty());
    }
    LINK(disConnectDevice)(h);
    LINK(vxInitPostingInterface)(nullptr);
}
