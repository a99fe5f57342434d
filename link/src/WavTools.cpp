// The WAV converter: any WAV file that libsndfile reads, as 24-bit PCM at
// 44100 Hz with one channel (the file's first), in a new private file.
#include "ToolControls.h"
#include "velantro_link.h"
#include "velantro_link_test.h"

#include <samplerate.h>
#include <sndfile.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kTargetRate = 44100;
// Impulse responses are short; more than ten minutes is not one.
constexpr sf_count_t kMaxSeconds = 600;
constexpr sf_count_t kBlockFrames = 4096;

// Closes the handle on every return path. For a written file the close also completes the WAV
// header, so the output is ready only once convertWav has returned.
struct SoundFile {
    SNDFILE* file = nullptr;
    ~SoundFile()
    {
        if (file)
            sf_close(file);
    }
};

// stat follows symbolic links, so a link is judged by its target. Directories, pipes and empty
// files are turned away before libsndfile opens anything.
bool readableSize(const char* path)
{
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
           info.st_size <= VX_LINK_TOOL_MAX_FILE_SIZE;
}

// The first channel of every frame, read block by block as T.
template <class T, class Read>
bool firstChannel(SNDFILE* file, const SF_INFO& info, Read read, std::vector<T>& out)
{
    // Frames are interleaved: a stereo block holds 8192 samples, and the first channel of frame f
    // is at index f * 2.
    std::vector<T> block(static_cast<std::size_t>(kBlockFrames * info.channels));
    out.reserve(static_cast<std::size_t>(info.frames));
    for (;;) {
        const sf_count_t got = read(file, block.data(), kBlockFrames);
        if (got < 0)
            return false;
        for (sf_count_t f = 0; f < got; ++f)
            out.push_back(block[static_cast<std::size_t>(f * info.channels)]);
        // A short block marks the end. A file of exactly 4096 frames needs a second read, which
        // returns 0.
        if (got < kBlockFrames)
            break;
    }
    return !out.empty();
}

bool isIntegerPcm(int format)
{
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
        return true;
    default:
        return false;
    }
}

// A false return can leave a partly written output file behind; getNormalWav removes it.
bool convertWav(const char* input, const std::string& output)
{
    SF_INFO info{};
    SoundFile in;
    in.file = sf_open(input, SFM_READ, &info);
    // The length limit scales with the file's own rate: at 48000 Hz it is 28,800,000 frames.
    if (!in.file || info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0 ||
        info.frames > static_cast<sf_count_t>(info.samplerate) * kMaxSeconds)
        return false;

    SF_INFO outInfo{};
    outInfo.samplerate = kTargetRate;
    outInfo.channels = 1;
    outInfo.format = SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    SoundFile out;

    // Integer samples at the right rate are copied exactly: libsndfile keeps
    // the top 24 bits of each.
    if (info.samplerate == kTargetRate && isIntegerPcm(info.format)) {
        // Reading as int puts narrower samples in the high bits: 16-bit 0x1234 becomes 0x12340000
        // and is stored as 0x123400 in 24 bits.
        std::vector<int> samples;
        if (!firstChannel(in.file, info, sf_readf_int, samples))
            return false;
        out.file = sf_open(output.c_str(), SFM_WRITE, &outInfo);
        const auto n = static_cast<sf_count_t>(samples.size());
        return out.file && sf_writef_int(out.file, samples.data(), n) == n;
    }

    std::vector<float> samples;
    if (!firstChannel(in.file, info, sf_readf_float, samples))
        return false;
    std::vector<float> converted;
    if (info.samplerate == kTargetRate) {
        converted = std::move(samples);
    } else {
        // The ratio is output rate over input rate. One second at 48000 Hz gives 0.91875, so the
        // buffer gets about 44100 frames plus 16 spare. It must be sized before the call, since
        // src_simple writes no more than output_frames; the resize afterwards drops what was not
        // generated.
        const double ratio = static_cast<double>(kTargetRate) / info.samplerate;
        converted.assign(static_cast<std::size_t>(static_cast<double>(samples.size()) * ratio) + 16,
                         0.0f);
        SRC_DATA data{};
        data.data_in = samples.data();
        data.input_frames = static_cast<long>(samples.size());
        data.data_out = converted.data();
        data.output_frames = static_cast<long>(converted.size());
        data.src_ratio = ratio;
        if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1) != 0 || data.output_frames_gen <= 0)
            return false;
        converted.resize(static_cast<std::size_t>(data.output_frames_gen));
    }
    out.file = sf_open(output.c_str(), SFM_WRITE, &outInfo);
    if (!out.file)
        return false;
    // Floating-point files may hold values past full scale.
    sf_command(out.file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const auto n = static_cast<sf_count_t>(converted.size());
    return sf_writef_float(out.file, converted.data(), n) == n;
}

} // namespace

extern "C" {

// The delay comes before the checks, so failing calls are slowed too. On success the caller gets
// the path of a new file, which this function does not delete later. The text is held per thread,
// so calls on other threads do not disturb it.
VX_LINK_EXPORT const char* getNormalWav(const char* path)
{
    // The returned text stays valid until the next call.
    static thread_local std::string result;
    const vxlink::ToolBehaviour behaviour = vxlink::toolBehaviour(vxlink::Tool::NormalWav);
    if (behaviour.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(behaviour.delayMs));
    if (!path || behaviour.mode == VX_TEST_TOOL_FAIL || !readableSize(path))
        return nullptr;
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "velantro-wav-XXXXXX.wav").string();
    // Testing the error after the join is enough, because a failed lookup gives an empty path.
    if (error)
        return nullptr;
    // A new file, readable by the user only.
    const int fd = ::mkstemps(pattern.data(), 4);
    // The suffix length 4 covers ".wav". mkstemps replaces the X characters in place, so pattern
    // now names the created file.
    if (fd < 0)
        return nullptr;
    ::close(fd);
    // In silent mode the input is not converted: the empty file just created is returned as a
    // success.
    if (behaviour.mode != VX_TEST_TOOL_SILENT) {
        if (!convertWav(path, pattern)) {
            std::remove(pattern.c_str());
            return nullptr;
        }
        // The cut is made after a full conversion, so the header still describes the uncut audio.
        // A negative value counts as 0, and a value above the file's size would lengthen it
        // instead.
        if (behaviour.mode == VX_TEST_TOOL_SHORT)
            std::filesystem::resize_file(
                pattern, static_cast<std::uintmax_t>(behaviour.value < 0 ? 0 : behaviour.value),
                error);
    }
    result = pattern;
    return result.c_str();
}

} // extern "C"
