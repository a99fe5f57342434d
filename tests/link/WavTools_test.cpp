// The WAV converter and the clone converter of the stand-in library.
#include "support/Fixtures.h"
#include "support/StandInLink.h"
#include "support/WavFiles.h"
#include "velantro_link.h"
#include "velantro_link_test.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <mutex>
#include <vector>

using velantro::test::makeWav;
using velantro::test::readFirstChannel;
using velantro::test::WavSpec;

namespace {

template <class Fn> Fn* fn(const char* name)
{
    // The lookup sees only symbols already loaded into the process, so loadStandInLink must have
    // succeeded first. A missing symbol is recorded as a failure under its name.
    auto* f = reinterpret_cast<Fn*>(dlsym(RTLD_DEFAULT, name));
    EXPECT_NE(f, nullptr) << name;
    return f;
}
// The type comes from the header's declaration and the string from the same word, so the two
// cannot drift apart: LINK(connectDevice) becomes fn<decltype(connectDevice)>("connectDevice").
#define LINK(name) fn<decltype(name)>(#name)

// Guards g_progress, which collect fills on whatever thread the library posts from while the test
// thread reads and clears it.
std::mutex g_mutex;
std::vector<std::vector<int64_t>> g_progress;
int32_t collect(void*, int64_t, const int64_t* values, int32_t count)
{
    std::lock_guard lock(g_mutex);
    // The first three values and the last one are dropped. With count 7, indexes 3, 4 and 5 are
    // kept, which gives a report of three numbers such as {2, 25, 100}. The range needs a count of
    // at least 4.
    if (values[0] == VX_PORT_PROGRESS)
        g_progress.emplace_back(values + 3, values + count - 1);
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
        // The library stays loaded between tests, so behaviour set by an earlier test would
        // otherwise carry over into this one.
        velantro::test::standIn::reset();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { velantro::test::standIn::reset(); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        // WriteOnly truncates, so a test may write the same name again and again. The destructor
        // closes the file on return, so the bytes are flushed before the caller passes the path
        // on.
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Converts and reads the copy back (deleting it); empty when none came.
    QByteArray convert(const QString& path, QFile::Permissions* permissions = nullptr)
    {
        // The temporary UTF-8 array lives until the end of this statement, which covers the call.
        // The returned pointer is copied into a QString before anything else is asked of the
        // library.
        const char* copy = LINK(getNormalWav)(path.toUtf8().constData());
        if (!copy)
            return {};
        QFile file(QString::fromUtf8(copy));
        if (permissions)
            *permissions = file.permissions();
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.remove();
        // An empty copy is given a text of its own, so that callers can tell it from no copy at
        // all, which returns an empty array above.
        return bytes.isEmpty() ? QByteArray("(empty)") : bytes;
    }
    QTemporaryDir dir;
};

class CloneTools : public WavTools {
protected:
    void SetUp() override
    {
        WavTools::SetUp();
        // Static, so the table stays valid after SetUp returns, whatever the library keeps of it.
        static const VXPostingInterface posting{VX_POSTING_INTERFACE_VERSION, nullptr, &collect};
        ASSERT_EQ(LINK(vxInitPostingInterface)(&posting), 1);
        handle = LINK(connectDevice)(1, 2, "97", &ignoreReceive, &ignoreState, &ignoreSent);
        ASSERT_NE(handle, nullptr);
        LINK(registerSendPort)(handle, 3);
        input = write("ref.wav", makeWav(WavSpec{.frames = 100})).toUtf8();
        output = dir.filePath("out.wav").toUtf8();
        // Anything posted while connecting is thrown away, so the first run sees only its own
        // reports.
        std::lock_guard lock(g_mutex);
        g_progress.clear();
    }
    void TearDown() override
    {
        // The handle is null when SetUp stopped before or at the connection. The device is
        // disconnected while the posting interface is still set, and the library is reset last.
        if (handle)
            LINK(disConnectDevice)(handle);
        LINK(vxInitPostingInterface)(nullptr);
        WavTools::TearDown();
    }

    // What one conversion left behind: the return value of the call, the length cell, the bytes
    // and the posted reports, each without its outer values (see collect).
    struct Result {
        int32_t started = 0;
        uint64_t length = 0;
        std::vector<uint8_t> data; // what the length cell says was written
        std::vector<std::vector<int64_t>> reports;
    };
    // Runs one conversion to its end and gathers the outcome. The reports are moved out, so a test
    // can call this repeatedly and compare results.
    Result run(const QString& model)
    {
        Result r;
        // The library writes to this buffer and to r.length, possibly after the call has returned,
        // so both must outlive the wait for idle below.
        std::vector<uint8_t> buffer(VX_LINK_TOOL_BUFFER_SIZE, 0);
        r.started = LINK(namConvertCloData)(handle, input.constData(), output.constData(),
                                            model.toUtf8().constData(), buffer.data(), &r.length);
        LINK(vxTestWaitIdle)(handle);
        // The length is capped at the buffer's size, so a larger number in the cell cannot make
        // the copy read past the end.
        r.data.assign(buffer.begin(), buffer.begin() + std::min<uint64_t>(r.length, buffer.size()));
        std::lock_guard lock(g_mutex);
        r.reports = std::exchange(g_progress, {});
        return r;
    }

    VXLinkHandle handle = nullptr;
    QByteArray input, output;
};

// A small model that converts. The cases of WhatIsNoModelEndsWithNoData remove or spoil its
// version, architecture, config and weights one at a time.
const char* kModel = R"({"version": "0.5.2", "architecture": "WaveNet",
    "config": {"layers": []}, "weights": [0.25, -0.5, 1.0], "metadata": {}})";

} // namespace

TEST_F(WavTools, ConvertsEveryLayoutToTheFirstChannelInTwentyFourBitsAt44100)
{
    struct Case {
        const char* what;
        WavSpec spec;
        // The float cases are false as well, so they are compared with the computed signal under
        // the wider tolerance.
        bool exact; // same rate: the samples themselves, cut to 24 bits
    };
    // Fields a case leaves out keep the defaults of WavSpec, so each row shows only what differs
    // from them.
    const Case cases[] = {
        {"8-bit", {.bits = 8}, true},
        {"16-bit stereo", {.bits = 16, .channels = 2}, true},
        {"24-bit stereo", {.channels = 2}, true},
        {"32-bit", {.bits = 32}, true},
        {"float stereo", {.bits = 32, .channels = 2, .floating = true}, false},
        {"double", {.bits = 64, .floating = true}, false},
        {"extensible 24-bit stereo", {.channels = 2, .extensible = true}, true},
        {"JUNK and LIST around fmt",
         {.bits = 16, .before = {{"JUNK", 27}}, .between = {{"LIST", 18}}},
         true},
        {"16-bit 48000 Hz", {.rate = 48000, .bits = 16, .frames = 4800}, false},
        {"24-bit 22050 Hz stereo", {.rate = 22050, .channels = 2, .frames = 2205}, false},
        {"32-bit 96000 Hz stereo",
         {.rate = 96000, .bits = 32, .channels = 2, .frames = 9600},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray source = makeWav(c.spec);
        QFile::Permissions permissions;
        const QByteArray out = convert(write("in.wav", source), &permissions);
        const auto converted = readFirstChannel(out);
        ASSERT_TRUE(converted);
        EXPECT_EQ(converted->channels, 1);
        EXPECT_EQ(converted->rate, 44100);
        EXPECT_EQ(converted->bits, 24);
        EXPECT_FALSE(converted->floating);
        // Masks out reading and writing by the owner. Any bit left, such as group or other access
        // or an execute bit, fails the test, so the copy must be private to its owner.
        EXPECT_EQ(permissions &
                      ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                  QFile::Permissions());
        // The length must scale with the rate: 4800 frames at 48000 Hz, 2205 at 22050 Hz and 9600
        // at 96000 Hz each give 4410 at 44100 Hz. Two frames either way are allowed for rounding.
        const double frames = double(c.spec.frames) * 44100 / c.spec.rate;
        EXPECT_NEAR(double(converted->first.size()), frames, 2);
        const auto original = readFirstChannel(source);
        ASSERT_TRUE(original);
        // Exact: a 24-bit sample equals the source's top 24 bits. Converted
        // rates: the sine (1 kHz, far below either band edge) is compared
        // with itself at the new instants; the resampler's passband ripple
        // and stop-band leakage stay below 1e-3 of full scale, so 5e-3 leaves
        // room for the start, where the filter sees silence before the file.
        const double tolerance = c.exact ? 1.0 / (1 << 23) : 5e-3;
        // Inexact cases leave out 64 samples at both ends, where the filter reaches past the
        // signal. With 4410 samples, indexes 64 to 4345 are compared.
        const int skip = c.exact ? 0 : 64;
        double worst = 0;
        for (std::size_t i = skip; i + skip < converted->first.size(); ++i) {
            // Floor matches dropping the low bits of a two's complement sample: 2.75 steps become
            // 2 and -2.75 steps become -3. Rounding to nearest or towards zero would not model
            // that cut.
            const double expected = c.exact ? std::floor(original->first[i] * (1 << 23)) / (1 << 23)
                                    : c.spec.signal
                                        ? 0
                                        : velantro::test::defaultSignal(44100, 0, int(i));
            // Only the largest error is kept, so a bad conversion gives one failure per case and
            // not one per sample.
            worst = std::max(worst, std::abs(converted->first[i] - expected));
        }
        EXPECT_LE(worst, tolerance);
    }
}

// Every refusal shows as no copy: a null path, a missing file, a folder, text, an empty file and a
// file one byte over the limit.
TEST_F(WavTools, RefusesWhatIsNoWavAndWhatIsTooLarge)
{
    EXPECT_EQ(LINK(getNormalWav)(nullptr), nullptr);
    EXPECT_EQ(LINK(getNormalWav)("/no/such/file.wav"), nullptr);
    EXPECT_EQ(LINK(getNormalWav)(dir.path().toUtf8().constData()), nullptr);
    EXPECT_TRUE(convert(write("text.wav", "not a wav file at all")).isEmpty());
    EXPECT_TRUE(convert(write("empty.wav", {})).isEmpty());
    // It starts as a proper WAV and is then grown, so the refusal comes from its size and not from
    // a bad header.
    QFile huge(write("huge.wav", makeWav(WavSpec{})));
    ASSERT_TRUE(huge.resize(VX_LINK_TOOL_MAX_FILE_SIZE + 1)); // sparse
    EXPECT_TRUE(convert(huge.fileName()).isEmpty());
}

// Three outcomes are told apart: fail returns no path, silent returns a copy without bytes, and
// short returns a copy cut to the given number of bytes, here 40.
TEST_F(WavTools, ControlsMakeTheConverterFailStaySilentOrCutItsCopy)
{
    const QString path = write("in.wav", makeWav(WavSpec{.bits = 16}));
    auto* set = LINK(vxTestSetToolBehaviour);
    set(VX_TEST_TOOL_NORMAL_WAV, VX_TEST_TOOL_FAIL, 0);
    EXPECT_TRUE(convert(path).isEmpty());
    set(VX_TEST_TOOL_NORMAL_WAV, VX_TEST_TOOL_SILENT, 0);
    EXPECT_EQ(convert(path), "(empty)");
    set(VX_TEST_TOOL_NORMAL_WAV, VX_TEST_TOOL_SHORT, 40);
    EXPECT_EQ(convert(path).size(), 40);
    // Also checks that reset ends the forced behaviour: the next copy is whole again and far
    // longer than 40 bytes.
    velantro::test::standIn::reset();
    EXPECT_GT(convert(path).size(), 3000);
}

TEST_F(CloneTools, ModelFilesGiveDataThatDependsOnTheWholeFile)
{
    // This list is empty when the fixtures are absent. The model written next keeps the loop from
    // passing without having checked anything.
    QStringList models = velantro::test::fixtureFiles("nam", "*.nam");
    models.append(write("mine.nam", kModel));
    std::vector<std::vector<uint8_t>> seen;
    for (const QString& model : models) {
        SCOPED_TRACE(model.toStdString());
        const Result r = run(model);
        EXPECT_GT(r.started, 0);
        EXPECT_EQ(r.length, 8840u);
        ASSERT_FALSE(r.reports.empty());
        // A report is a kind, a current value and a total. Kind 2 is progress and kind 3 the end,
        // so these checks together demand at least one progress report and a single end, in last
        // place.
        EXPECT_EQ(r.reports.front().at(0), 2);
        EXPECT_EQ(r.reports.back(), (std::vector<int64_t>{3, 100, 100}));
        for (std::size_t i = 0; i + 1 < r.reports.size(); ++i)
            EXPECT_EQ(r.reports[i].at(0), 2);
        // The same file must give the same bytes twice, while the loop below demands that
        // different models give different ones.
        EXPECT_EQ(run(model).data, r.data);
        for (const auto& other : seen)
            EXPECT_NE(other, r.data);
        seen.push_back(r.data);
        // The last byte of the file changes the data too.
        QFile file(model);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray changed = file.readAll();
        // A space before the closing brace keeps the JSON valid and its values unchanged. Data
        // made from the parsed values alone, or from the start of the file, would stay the same
        // and fail the check.
        changed.insert(changed.lastIndexOf('}'), ' ');
        EXPECT_NE(run(write("changed.nam", changed)).data, r.data);
    }
    EXPECT_TRUE(QFile::exists(QString::fromUtf8(output)));
}

// Two kinds of refusal are kept apart. A readable file with bad content is started and ends with
// the single report {3, 0, 0}, while an unusable path or handle is turned down by the call itself
// and posts nothing.
TEST_F(CloneTools, WhatIsNoModelEndsWithNoData)
{
    struct Case {
        const char* what;
        QByteArray text;
    };
    // Cutting ten characters off kModel ends the text inside the metadata key, so the string and
    // the outer object are both left open.
    const Case cases[] = {
        {"not JSON", "this is not a model"},
        {"cut short", QByteArray(kModel).chopped(10)},
        {"a list", "[1, 2, 3]"},
        {"no version", R"({"architecture": "A", "config": {}, "weights": [1]})"},
        {"no architecture", R"({"version": "1", "config": {}, "weights": [1]})"},
        {"no config", R"({"version": "1", "architecture": "A", "weights": [1]})"},
        {"no weights", R"({"version": "1", "architecture": "A", "config": {}})"},
        {"empty weights", R"({"version": "1", "architecture": "A", "config": {}, "weights": []})"},
        {"text weights",
         R"({"version": "1", "architecture": "A", "config": {}, "weights": ["1"]})"},
        {"config not an object",
         R"({"version": "1", "architecture": "A", "config": 3, "weights": [1]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = run(write("bad.nam", c.text));
        EXPECT_GT(r.started, 0);
        EXPECT_EQ(r.length, 0u);
        EXPECT_EQ(r.reports, (std::vector<std::vector<int64_t>>{{3, 0, 0}}));
    }
    // Refused at once, with no report: no file, an empty one, a huge one, no handle.
    QFile huge(write("huge.nam", kModel));
    ASSERT_TRUE(huge.resize(VX_LINK_TOOL_MAX_FILE_SIZE + 1));
    for (const QString& path :
         {QStringLiteral("/no/such.nam"), write("empty.nam", {}), huge.fileName()}) {
        const Result r = run(path);
        EXPECT_LE(r.started, 0) << path.toStdString();
        EXPECT_TRUE(r.reports.empty());
    }
    std::vector<uint8_t> buffer(VX_LINK_TOOL_BUFFER_SIZE);
    uint64_t length = 0;
    const QByteArray model = write("good.nam", kModel).toUtf8();
    // Called directly because run always passes the fixture's handle. The other arguments are
    // good, so the null handle is the one reason to refuse.
    EXPECT_LE(LINK(namConvertCloData)(nullptr, input.constData(), output.constData(),
                                      model.constData(), buffer.data(), &length),
              0);
}

TEST_F(CloneTools, ControlsMakeTheConverterFailStaySilentOrGiveLittle)
{
    const QString model = write("good.nam", kModel);
    auto* set = LINK(vxTestSetToolBehaviour);
    struct Case {
        const char* what;
        int behaviour, value;
        bool started;
        uint64_t length;
        std::vector<std::vector<int64_t>> reports;
    };
    // Silent counts as started but never reports an end, so a caller waiting for kind 3 would wait
    // on. Short limits the data to 100 bytes while progress looks normal. Zero total sends
    // progress with a total of 0, which a caller must not divide by, yet gives all 8840 bytes.
    const Case cases[] = {
        {"fail", VX_TEST_TOOL_FAIL, 0, false, 0, {}},
        {"silent", VX_TEST_TOOL_SILENT, 0, true, 0, {}},
        {"short",
         VX_TEST_TOOL_SHORT,
         100,
         true,
         100,
         {{2, 0, 100}, {2, 25, 100}, {2, 50, 100}, {2, 75, 100}, {2, 100, 100}, {3, 100, 100}}},
        {"zero total",
         VX_TEST_TOOL_ZERO_TOTAL,
         0,
         true,
         8840,
         {{2, 0, 0}, {2, 25, 0}, {2, 50, 0}, {2, 75, 0}, {2, 100, 0}, {3, 100, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set(VX_TEST_TOOL_CLONE, c.behaviour, c.value);
        const Result r = run(model);
        EXPECT_EQ(r.started > 0, c.started);
        EXPECT_EQ(r.length, c.length);
        EXPECT_EQ(r.reports, c.reports);
    }
    // Late: the completion still comes, after the data.
    velantro::test::standIn::reset();
    // The reset above has to come first, or the zero total of the last case would still be in
    // force. run waits for idle, so it still catches the delayed end.
    LINK(vxTestSetToolDelay)(VX_TEST_TOOL_CLONE, 50);
    const Result late = run(model);
    EXPECT_EQ(late.length, 8840u);
    ASSERT_FALSE(late.reports.empty());
    EXPECT_EQ(late.reports.back().at(0), 3);
}
