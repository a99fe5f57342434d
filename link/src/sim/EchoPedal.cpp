#include "sim/Pedal.h"

namespace vxlink::sim {

namespace {

constexpr std::uint32_t kUpdateModeProbe = 0x12000000;

// A pedal that answers every message with its own address and payload. A
// pedal running normally stays silent on the update-mode probe.
class EchoPedal : public Pedal {
public:
    void onMessage(std::uint32_t address, std::int32_t, const std::vector<std::uint8_t>& payload,
                   PedalOutput& out) override
    {
        if (address == kUpdateModeProbe)
            return;
        out.reply(address, payload);
    }

    std::int32_t onStartUpdate(const std::string&, PedalOutput&) override { return -1; }
};

} // namespace

std::unique_ptr<Pedal> makePedal()
{
    return std::make_unique<EchoPedal>();
}

} // namespace vxlink::sim
