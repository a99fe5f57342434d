// The IR reader, with the stand-in library's converter, over every impulse
// response in the shared fixtures (one test per file, so the log names each)
// and over companded files the suite makes itself: good files give the
// source's first samples in the pedal's form, broken ones give nothing.
#include "core/common/WindowContext.h"
#include "core/usb_tools/DeviceManager.h"
#include "core/wav_path_util/WavReader.h"
#include "support/Fixtures.h"
#include "support/StandInLink.h"
#include "support/WavFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace velantro;
using velantro::test::readFirstChannel;

namespace {

constexpr int kSamples = 1024;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sample list's first 1024 samples as values in -1 .. 1.
std::vector<double> sent(const QByteArray& list)
{
    std::vector<double> v;
    for (int i = 0; i < kSamples; ++i)
        v.push_back(double(velantro::test::leInt(list, i * 4, 4)) / (1 << 23));
    return v;
}

// Ideal band-limited resampling of `x` (at `rate`) at 44100 Hz instants: a
// Blackman-windowed sinc with 48 zero crossings each side, cut at 90 % of
// the lower Nyquist frequency.
std::vector<double> reference(const std::vector<double>& x, int rate, int count)
{
    const double fc = 0.45 * std::min(rate, 44100);
    const double half = 48 / (2 * fc); // seconds
    std::vector<double> y;
    for (int m = 0; m < count; ++m) {
        const double t = double(m) / 44100;
        double sum = 0;
        const int first = std::max(0, int(std::floor((t - half) * rate)));
        const int last = std::min(int(x.size()) - 1, int(std::ceil((t + half) * rate)));
        for (int n = first; n <= last; ++n) {
            const double d = t - double(n) / rate;
            if (std::abs(d) >= half)
                continue;
            const double a = 2 * fc * d;
            const double sinc =
                a == 0 ? 1 : std::sin(std::numbers::pi * a) / (std::numbers::pi * a);
            const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * d / half) +
                             0.08 * std::cos(2 * std::numbers::pi * d / half);
            sum += x[n] * (2 * fc / rate) * sinc * w;
        }
        y.push_back(sum);
    }
    return y;
}

IrFileRead readWithTheStandIn(WindowContext& context, const QString& path)
{
    DeviceManager& library = DeviceManager::sharedInstance(context);
    return readIrFile(readAll(path), path,
                      [&](const QString& p) { return library.getNormalWav(p); });
}

// What the pedal is sent for a good file is the source's first channel: at
// 44100 Hz the same samples, at other rates a band-limited resampling.
void expectFirstSamples(WindowContext& context, const QString& path)
{
    const IrFileRead r = readWithTheStandIn(context, path);
    ASSERT_FALSE(r.samples.isEmpty()) << r.error.toStdString();
    const auto source = readFirstChannel(readAll(path));
    ASSERT_TRUE(source) << "the reference reading does not know this file's format";
    const std::vector<double> got = sent(r.samples);
    const int n = std::min<int>(kSamples, int(source->first.size() * 44100 / source->rate));
    if (source->rate == 44100) {
        // The same instants: integer samples keep their top 24 bits;
        // reals are rounded to the nearest 24-bit step (half a step off
        // at most, one step allowed).
        for (int i = 0; i < n; ++i) {
            const double exact = source->floating
                                     ? source->first[i]
                                     : std::floor(source->first[i] * (1 << 23)) / (1 << 23);
            ASSERT_NEAR(got[i], exact, source->floating ? 1.0 / (1 << 23) : 0) << i;
        }
    } else {
        // Other rates: white noise, compared with an ideal band-limited
        // resampling. The two filters differ only near the band edge
        // (our reference cuts at 90 % of it, the converter's passband
        // reaches further), where about 2 % of the noise power lies: some
        // 0.15 of the signal in amplitude at most (about 0.07 measured).
        // A wrong channel, rate, sign or offset gives no correlation.
        const std::vector<double> want = reference(source->first, source->rate, n);
        double dot = 0, gg = 0, ww = 0, err = 0;
        for (int i = 64; i < n; ++i) {
            dot += got[i] * want[i];
            gg += got[i] * got[i];
            ww += want[i] * want[i];
            err += (got[i] - want[i]) * (got[i] - want[i]);
        }
        EXPECT_GT(dot / std::sqrt(gg * ww), 0.99);
        EXPECT_LT(std::sqrt(err / ww), 0.15);
    }
    // Past the file's samples the list is zero.
    for (int i = n; i < kSamples; ++i)
        ASSERT_EQ(got[i], 0.0) << i;
}

class WavFixtures : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(velantro::test::loadStandInLink()); }
    WindowContext context;
};

// One test per shared fixture file, named after it.
class WavFixtureFile : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override { ASSERT_TRUE(velantro::test::loadStandInLink()); }
    WindowContext context;
};
using GoodWavFixture = WavFixtureFile;
using BrokenWavFixture = WavFixtureFile;

QStringList fixtureWavs(bool broken)
{
    QStringList files = velantro::test::fixtureFiles("wav", "*.wav");
    files.removeIf([broken](const QString& p) {
        return QFileInfo(p).fileName().startsWith("broken_") != broken;
    });
    return files;
}

std::string testName(const ::testing::TestParamInfo<QString>& info)
{
    std::string name = QFileInfo(info.param).completeBaseName().toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

} // namespace

// Without the shared fixtures (a clone of its own) this says so and the
// per-file tests below do not exist.
TEST_F(WavFixtures, TheSharedFixturesAreThere)
{
    VX_REQUIRE_FIXTURES("wav");
    EXPECT_FALSE(fixtureWavs(false).isEmpty());
    EXPECT_FALSE(fixtureWavs(true).isEmpty());
}

TEST_P(GoodWavFixture, GivesItsFirstSamples)
{
    expectFirstSamples(context, GetParam());
}
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoodWavFixture);
INSTANTIATE_TEST_SUITE_P(Fixtures, GoodWavFixture, ::testing::ValuesIn(fixtureWavs(false)),
                         testName);

TEST_P(BrokenWavFixture, IsRefused)
{
    const IrFileRead r = readWithTheStandIn(context, GetParam());
    EXPECT_TRUE(r.samples.isEmpty());
    EXPECT_FALSE(r.error.isEmpty());
}
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(BrokenWavFixture);
INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenWavFixture, ::testing::ValuesIn(fixtureWavs(true)),
                         testName);

// A-law and µ-law files, which the converter takes: the reference reading
// decodes them as the converter does, every code among the samples.
TEST_F(WavFixtures, CompandedFilesGiveTheirFirstSamples)
{
    QTemporaryDir dir;
    for (const auto& [law, rate] : {std::pair{6, 44100}, {7, 44100}, {6, 8000}, {7, 22050}}) {
        SCOPED_TRACE(testing::Message() << "format " << law << " at " << rate);
        // A ramp through every code, then noise-like codes for the resampling.
        const auto signal = [](int, int frame) {
            return frame < 256 ? frame / 127.5 - 1.0 : std::sin(frame * 12.9898) * 0.999;
        };
        const QString path = dir.filePath(QStringLiteral("law%1_%2.wav").arg(law).arg(rate));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(velantro::test::makeWav(velantro::test::WavSpec{
            .rate = rate, .bits = 8, .frames = 3000, .law = law, .signal = signal}));
        f.close();
        expectFirstSamples(context, path);
    }
}
