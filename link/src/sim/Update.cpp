// Firmware update mode: entering it, the probe, and the update itself.
#include "sim/Families.h"
#include "sim/Pedal.h"

#include <fstream>

namespace vxlink::sim {

namespace {

// The pedal restarts into update mode; nothing is echoed.
void enterUpdate(PedalCore& pedal, const Message&, PedalOutput& out)
{
    pedal.flush();
    pedal.updateMode = true;
    out.restart();
}

// A pedal running normally leaves the probe unanswered.
void probeUnanswered(PedalCore&, const Message&, PedalOutput&) {}

void probeAnswered(PedalCore&, const Message&, PedalOutput& out)
{
    out.reply(kUpdateProbe, ints({1}));
}

constexpr Route kRoutes[] = {
    {kEnterUpdate, Kind::Set, 0, enterUpdate},
    {kUpdateProbe, Kind::Request, 0, probeUnanswered},
    {kUpdateProbe, Kind::Set, 0, probeUnanswered},
};

// A pedal waiting for firmware answers nothing else.
constexpr Route kInUpdateModeRoutes[] = {
    {kUpdateProbe, Kind::Request, 0, probeAnswered},
    {kUpdateProbe, Kind::Set, 0, probeAnswered},
};

} // namespace

std::span<const Route> updateRoutes()
{
    return kRoutes;
}

std::span<const Route> inUpdateModeRoutes()
{
    return kInUpdateModeRoutes;
}

// A readable file is taken as firmware: progress kind 1 from 0 to its total,
// then the pedal restarts into normal mode.
std::int32_t startUpdate(PedalCore& pedal, const std::string& path, PedalOutput& out)
{
    if (!pedal.updateMode)
        return -1;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return -1;
    constexpr int kSteps = 10;
    for (int step = 0; step <= kSteps; ++step)
        out.progress(1, step * 10, kSteps * 10);
    pedal.updateMode = false;
    out.restart();
    return 0;
}

} // namespace vxlink::sim
