// The clone converter: a clone model file (JSON with version, architecture,
// config and weights) turned into the pedal's clone data on the
// connection's worker thread, with progress and completion reports.
#include "Library.h"
#include "ToolControls.h"
#include "velantro_link.h"
#include "velantro_link_test.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Clone data the pedal takes: the caller sends this many bytes of the buffer.
constexpr std::uint64_t kCloneDataSize = 8840;
constexpr int kProgressSteps = 4;

bool acceptableFile(const char* path)
{
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
           info.st_size <= VX_LINK_TOOL_MAX_FILE_SIZE;
}

std::vector<unsigned char> readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

// A model: an object with a version and an architecture name, a config
// object and a non-empty list of numeric weights.
bool isModel(const std::vector<unsigned char>& bytes)
{
    const nlohmann::json model = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (model.is_discarded() || !model.is_object())
        return false;
    const auto has = [&](const char* key) { return model.contains(key); };
    if (!has("version") || !has("architecture") || !has("config") || !has("weights"))
        return false;
    const nlohmann::json& weights = model.at("weights");
    return model.at("version").is_string() && model.at("architecture").is_string() &&
           model.at("config").is_object() && weights.is_array() && !weights.empty() &&
           std::all_of(weights.begin(), weights.end(),
                       [](const nlohmann::json& w) { return w.is_number(); });
}

// A stream drawn from every byte of the file: one model always gives the
// same data, and any change anywhere in the file changes it.
void cloneData(const std::vector<unsigned char>& model, std::uint8_t* output, std::uint64_t count)
{
    std::uint64_t state = 1469598103934665603ull;
    for (unsigned char byte : model)
        state = (state ^ byte) * 1099511628211ull;
    for (std::uint64_t i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        output[i] = static_cast<std::uint8_t>(state >> 56);
    }
}

} // namespace

extern "C" {

VX_LINK_EXPORT int32_t namConvertCloData(VXLinkHandle handle, const char* inputWav,
                                         const char* outputWav, const char* modelFile,
                                         uint8_t* output, uint64_t* lengthCell)
{
    auto connection = vxlink::Library::get().find(handle);
    const vxlink::ToolBehaviour behaviour = vxlink::toolBehaviour(vxlink::Tool::Clone);
    if (!connection || !modelFile || !output || !lengthCell ||
        behaviour.mode == VX_TEST_TOOL_FAIL || !acceptableFile(modelFile))
        return -1;
    if (behaviour.mode == VX_TEST_TOOL_SILENT)
        return 1;
    // The texts are copied now; the buffer and the cell are the caller's
    // until the completion report.
    const std::string model = modelFile;
    const std::string input = inputWav ? inputWav : "";
    const std::string outputPath = outputWav ? outputWav : "";
    vxlink::Connection* c = connection.get();
    const bool queued = connection->enqueue([=] {
        const std::vector<unsigned char> bytes = readFile(model);
        if (bytes.empty() || !isModel(bytes)) {
            *lengthCell = 0;
            c->postProgress(3, 0, 0);
            return;
        }
        const std::int32_t total = behaviour.mode == VX_TEST_TOOL_ZERO_TOTAL ? 0 : 100;
        for (int step = 0; step < kProgressSteps; ++step)
            c->postProgress(2, step * 100 / kProgressSteps, total);
        std::uint64_t count = kCloneDataSize;
        if (behaviour.mode == VX_TEST_TOOL_SHORT)
            count = std::min<std::uint64_t>(
                kCloneDataSize, static_cast<std::uint64_t>(std::max(0, behaviour.value)));
        cloneData(bytes, output, count);
        *lengthCell = count;
        // The processed reference signal: here the reference itself.
        if (!input.empty() && !outputPath.empty()) {
            std::error_code error;
            std::filesystem::copy_file(input, outputPath,
                                       std::filesystem::copy_options::overwrite_existing, error);
        }
        c->postProgress(2, 100, total);
        if (behaviour.delayMs > 0)
            c->schedule(vxlink::Connection::Clock::now() +
                            std::chrono::milliseconds(behaviour.delayMs),
                        [c] { c->postProgress(3, 100, 100); });
        else
            c->postProgress(3, 100, 100);
    });
    return queued ? 1 : -1;
}

} // extern "C"
