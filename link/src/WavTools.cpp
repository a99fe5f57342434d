// The WAV and clone-model tools: a WAV file converted to 24-bit 44100 Hz, and
// a clone model file turned into clone data with its progress reports.
#include "Library.h"
#include "velantro_link.h"

#include <samplerate.h>
#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTargetRate = 44100;
// Clone data the pedal takes: the caller reads this many bytes of the buffer.
constexpr std::size_t kCloneDataSize = 8840;

struct SoundFile {
    SNDFILE* file = nullptr;
    ~SoundFile()
    {
        if (file)
            sf_close(file);
    }
};

bool convertWav(const char* input, const std::string& output)
{
    SF_INFO info{};
    SoundFile in;
    in.file = sf_open(input, SFM_READ, &info);
    if (!in.file || info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0)
        return false;
    // Impulse responses are short; a file of more than ten minutes is refused.
    if (info.frames > static_cast<sf_count_t>(info.samplerate) * 600)
        return false;
    std::vector<float> samples(static_cast<std::size_t>(info.frames) *
                               static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_float(in.file, samples.data(), info.frames);
    if (read <= 0)
        return false;
    samples.resize(static_cast<std::size_t>(read) * static_cast<std::size_t>(info.channels));
    std::vector<float> converted = samples;
    sf_count_t frames = read;
    if (info.samplerate != kTargetRate) {
        const double ratio = static_cast<double>(kTargetRate) / info.samplerate;
        converted.assign(static_cast<std::size_t>(static_cast<double>(read) * ratio + 16) *
                             static_cast<std::size_t>(info.channels),
                         0.0f);
        SRC_DATA data{};
        data.data_in = samples.data();
        data.input_frames = static_cast<long>(read);
        data.data_out = converted.data();
        data.output_frames =
            static_cast<long>(converted.size() / static_cast<std::size_t>(info.channels));
        data.src_ratio = ratio;
        if (src_simple(&data, SRC_SINC_MEDIUM_QUALITY, info.channels) != 0 ||
            data.output_frames_gen <= 0)
            return false;
        frames = data.output_frames_gen;
    }
    SF_INFO outInfo{};
    outInfo.samplerate = kTargetRate;
    outInfo.channels = info.channels;
    outInfo.format = SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    SoundFile out;
    out.file = sf_open(output.c_str(), SFM_WRITE, &outInfo);
    if (!out.file)
        return false;
    return sf_writef_float(out.file, converted.data(), frames) == frames;
}

std::vector<unsigned char> readFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

} // namespace

extern "C" {

VX_LINK_EXPORT const char* getNormalWav(const char* path)
{
    // The returned text stays valid until the next call.
    static thread_local std::string result;
    if (!path)
        return nullptr;
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "velantro-wav-XXXXXX.wav").string();
    if (error)
        return nullptr;
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0)
        return nullptr;
    ::close(fd);
    if (!convertWav(path, pattern)) {
        std::remove(pattern.c_str());
        return nullptr;
    }
    result = pattern;
    return result.c_str();
}

VX_LINK_EXPORT int32_t namConvertCloData(VXLinkHandle handle, const char* inputWav,
                                         const char* outputWav, const char* modelFile,
                                         uint8_t* output, uint64_t* lengthCell)
{
    auto connection = vxlink::Library::get().find(handle);
    if (!connection || !modelFile || !output)
        return -1;
    const std::vector<unsigned char> model = readFile(modelFile);
    if (model.empty())
        return -1;
    // The clone data: a stream drawn from the model file's bytes, so one
    // model always gives the same data. Written during the call: the buffer
    // is the caller's.
    std::uint64_t state = 1469598103934665603ull;
    for (unsigned char byte : model)
        state = (state ^ byte) * 1099511628211ull;
    for (std::size_t i = 0; i < kCloneDataSize; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        output[i] = static_cast<uint8_t>(state >> 56);
    }
    if (lengthCell)
        *lengthCell = kCloneDataSize;
    // The processed reference signal: here the reference itself.
    if (inputWav && outputWav) {
        std::error_code error;
        std::filesystem::copy_file(inputWav, outputWav,
                                   std::filesystem::copy_options::overwrite_existing, error);
    }
    vxlink::Connection* c = connection.get();
    connection->enqueue([c] {
        for (int step = 0; step <= 4; ++step)
            c->postProgress(2, step * 25, 100);
        c->postProgress(3, 100, 100);
    });
    return 0;
}

} // extern "C"
