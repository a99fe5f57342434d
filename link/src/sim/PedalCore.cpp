/*
 * Holds the steps that change the pedal's state and mirrors that state to an optional file.
 * changed() and commit() set a dirty mark; flush() writes the whole state as JSON and clears the
 * mark only on success, so a failed write is tried again at the next flush. markEdited and
 * clearModified keep the modified flag and its report in step, and select builds on the latter.
 * resetToFactory must settle the parameter count before it opens the state file, because loading
 * lays out every preset for that count.
 */
#include "sim/PedalCore.h"

#include "PresetBlockBuilder.h"
#include "sim/Pedal.h"
#include "sim/Wire.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vxlink::sim {

namespace b = velantro::builder;

namespace {

// Unset, empty and "0" mean off; any other text turns the flag on, even "false".
bool envFlag(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value && std::string(value) != "0";
}

int envSlotParamCount()
{
    const char* text = std::getenv("VELANTRO_SIM_SLOT_PARAMS");
    if (!text || !*text)
        return kPedalCounts.slotParamCount;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Text without digits leaves end at its first character and "16x" leaves it at the x, so both
    // are refused along with counts out of range.
    if (*end != '\0' || !validSlotParamCount(static_cast<int>(value))) {
        std::fprintf(stderr,
                     "velantro-link: VELANTRO_SIM_SLOT_PARAMS=%s is not a count from %d to %d; "
                     "the pedal has %d parameters per slot\n",
                     text, kMinSlotParamCount, kMaxSlotParamCount, kPedalCounts.slotParamCount);
        return kPedalCounts.slotParamCount;
    }
    return static_cast<int>(value);
}

std::string errorText(int error)
{
    return std::strerror(error);
}

// Writes `text` to `path` whole: a new file beside it, flushed to the disk,
// then renamed over it. Empty on success, else what failed.
std::string writeWhole(const std::string& path, const std::string& text)
{
    // The file lies in the same folder because a rename cannot cross file systems, and the process
    // id keeps two processes from writing the same one.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return "cannot create " + temporary + ": " + errorText(errno);
    std::string failure;
    // write may take only part of the text, so the loop goes on from done. An interrupted call is
    // repeated; a return of 0 sets no errno and is reported as EIO.
    for (std::size_t done = 0; done < text.size() && failure.empty();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            failure = "cannot write " + temporary + ": " + errorText(n < 0 ? errno : EIO);
        else
            done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // an incomplete file.
    if (failure.empty() && ::fsync(fd) != 0)
        failure = "cannot flush " + temporary + ": " + errorText(errno);
    // The descriptor is closed even after a failure, but the first failure is the one reported.
    if (::close(fd) != 0 && failure.empty())
        failure = "cannot close " + temporary + ": " + errorText(errno);
    if (failure.empty() && std::rename(temporary.c_str(), path.c_str()) != 0)
        failure = "cannot rename " + temporary + " to " + path + ": " + errorText(errno);
    // Up to here the old file is untouched, so removing the temporary one leaves the last good
    // state in place.
    if (!failure.empty()) {
        std::remove(temporary.c_str());
        return failure;
    }
    // The rename itself lasts once the folder is flushed too.
    const std::size_t slash = path.rfind('/');
    // Keeping the slash makes "/state" give "/" instead of an empty folder name. Flushing the
    // folder is a best effort, and its result is not reported.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

// A name beside `path` that no file has yet.
std::string asideName(const std::string& path)
{
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // The first try has no number; later ones add -1, -2 and so on when two files are set aside
    // within one second.
    for (int n = 0;; ++n) {
        // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) on the
        // temporary of "-" + std::to_string(n).
        std::string name = path + ".unreadable-" + stamp;
        if (n) {
            name += '-';
            name += std::to_string(n);
        }
        struct stat info {};
        // lstat looks at the name itself, so a symbolic link that leads nowhere still counts as
        // taken.
        if (::lstat(name.c_str(), &info) != 0 && errno == ENOENT)
            return name;
    }
}

} // namespace

PresetData& PedalCore::stored(int index)
{
    return state.presets[static_cast<std::size_t>(index)].data;
}

const PresetData& PedalCore::listed(int index) const
{
    return index == state.current ? state.edit
                                  : state.presets[static_cast<std::size_t>(index)].data;
}

// The mark is set first because flush does nothing without it; if the write fails, the mark stays
// for the next attempt.
void PedalCore::commit()
{
    m_dirty = true;
    flush();
}

void PedalCore::select(int index, PedalOutput& out)
{
    state.current = index;
    // A full copy: later edits change this one and leave the stored preset alone, which is what
    // makes discarding them possible.
    state.edit = stored(index);
    clearModified(out);
    changed();
}

void PedalCore::markEdited(PedalOutput& out)
{
    // Further edits return here, so a run of knob turns reports the flag once.
    if (state.modified == 1)
        return;
    state.modified = 1;
    out.reply(kGlobalSingle, ints({kModifiedSub, 1}));
}

void PedalCore::clearModified(PedalOutput& out)
{
    if (state.modified == 0)
        return;
    state.modified = 0;
    out.reply(kGlobalSingle, ints({kModifiedSub, 0}));
}

bool PedalCore::storeKnob(int slotId, int paramId, float value)
{
    PresetData& p = edit();
    const int perSlot = p.counts.slotParamCount;
    if (slotId < 0 || slotId >= p.counts.slotCount || paramId < 0 || paramId >= perSlot)
        return false;
    // Values lie slot after slot: with 8 parameters per slot, parameter 3 of slot 2 is at 2 * 8 +
    // 3 = 19.
    const auto base = static_cast<std::size_t>(slotId * perSlot);
    p.paramValues[base + static_cast<std::size_t>(paramId)] = value;
    const auto s = static_cast<std::size_t>(slotId);
    const Model* model = catalogue().model(p.slotModule[s], p.slotAlgorithm[s]);
    const Knob* knob = model ? model->knobWithId(paramId) : nullptr;
    // syncPartner is a position in the model's knob list, not a knob id, so it is checked against
    // the list's size and the partner's own id then gives the place of the value.
    if (knob && knob->widgetType == 1 && knob->syncPartner >= 0 &&
        static_cast<std::size_t>(knob->syncPartner) < model->knobs.size()) {
        const Knob& partner = model->knobs[static_cast<std::size_t>(knob->syncPartner)];
        if (partner.id >= 0 && partner.id < perSlot)
            p.paramValues[base + static_cast<std::size_t>(partner.id)] =
                value == 1.0f ? kTempoSyncValue : static_cast<float>(partner.defaultValue);
    }
    return true;
}

void PedalCore::pushChain(int addedSlotId, PedalOutput& out)
{
    Bytes bytes = ints({kChainPushed});
    append(bytes, b::pushedChainPayload(edit(), addedSlotId));
    out.reply(kPresetSingle, bytes);
}

void PedalCore::resetToFactory()
{
    slotParamCount = envSlotParamCount();
    state = PedalState::factory(catalogue(), slotParamCount);
    overload = 0;
    // A fresh factory state is no reason to write by itself; setStateFile sets the mark again when
    // a file is to be kept.
    m_dirty = false;
    updateMode = envFlag("VELANTRO_SIM_UPDATE_MODE");
    m_statePath.clear();
    if (const char* path = std::getenv("VELANTRO_SIM_STATE"); path && *path)
        setStateFile(path);
}

bool PedalCore::setSlotParamCount(int count)
{
    if (!validSlotParamCount(count))
        return false;
    // The count is kept here as well, because later factory resets and file loads take it from
    // this field.
    slotParamCount = count;
    state.setSlotParamCount(count);
    changed();
    return true;
}

void PedalCore::setStateFile(const std::string& path)
{
    m_statePath = path;
    if (path.empty())
        return;
    // Set in advance for the outcomes that keep the current state: a new file, an empty one, or
    // one moved aside. A successful load clears it again.
    m_dirty = true;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT)
        return; // a new file: the current state goes there
    // A folder or device must be neither moved aside nor replaced by the rename in writeWhole, so
    // the path is given up.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        std::fprintf(stderr,
                     "velantro-link: the pedal's state file %s is not a file; the pedal does "
                     "not keep its state\n",
                     path.c_str());
        m_statePath.clear();
        m_dirty = false;
        return;
    }
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    if (file)
        text << file.rdbuf();
    const bool read = file && !file.bad();
    if (read && text.str().empty())
        return; // an empty file holds nothing to lose
    if (read) {
        // The current state is replaced only when the whole text was accepted; a partly readable
        // file changes nothing.
        if (auto loaded = PedalState::fromJson(text.str(), slotParamCount)) {
            state = std::move(*loaded);
            m_dirty = false;
            return;
        }
    }
    // Never written over: the user may want it back.
    const std::string aside = asideName(path);
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        std::fprintf(stderr,
                     "velantro-link: the pedal's state file %s does not hold a state the pedal "
                     "can read; it was kept as %s and the pedal starts from its current state\n",
                     path.c_str(), aside.c_str());
        return;
    }
    std::fprintf(stderr,
                 "velantro-link: the pedal's state file %s does not hold a state the pedal can "
                 "read and cannot be kept aside (%s); the pedal does not keep its state\n",
                 path.c_str(), errorText(errno).c_str());
    // Without a path flush does nothing, so the file that could not be moved is not overwritten.
    m_statePath.clear();
    m_dirty = false;
}

void PedalCore::flush()
{
    if (m_statePath.empty() || !m_dirty)
        return;
    const std::string failure = writeWhole(m_statePath, state.toJson());
    if (failure.empty()) {
        m_dirty = false;
        return;
    }
    std::fprintf(stderr, "velantro-link: the pedal's state was not written to %s: %s\n",
                 m_statePath.c_str(), failure.c_str());
}

} // namespace vxlink::sim
