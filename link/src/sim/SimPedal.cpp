// The simulated pedal: finds each message's handler in the tables of the
// message families and runs it; what a handler cannot read is answered as a
// message the pedal does not act on.
#include "sim/Families.h"
#include "sim/Pedal.h"

namespace vxlink::sim {

namespace {

class SimPedal : public Pedal {
public:
    SimPedal() { m_core.resetToFactory(); }

    void onMessage(std::uint32_t address, std::int32_t type, const Bytes& payload,
                   PedalOutput& out) override
    {
        const bool updateMode = m_core.updateMode;
        const Routes& routes = updateMode ? m_inUpdateMode : m_normal;
        const Kind kind = type == kTypeRequest ? Kind::Request : Kind::Set;
        // A pedal waiting for firmware echoes nothing.
        auto unhandled = [&] {
            if (!updateMode)
                out.reply(address, payload);
        };
        Cursor in(payload);
        std::int32_t sub = 0;
        if (hasSubTypes(address)) {
            if (!in.has(4)) {
                unhandled();
                return;
            }
            sub = in.i32();
        }
        const Route* route = routes.find(address, kind, sub);
        if (!route) {
            unhandled();
            return;
        }
        try {
            route->handler(m_core, Message{address, kind, sub, payload, in}, out);
        } catch (const ShortMessage&) {
            if (route->whenShort == WhenShort::Echo)
                unhandled();
        }
    }

    std::int32_t onStartUpdate(const std::string& path, PedalOutput& out) override
    {
        return startUpdate(m_core, path, out);
    }

    PedalCore& core() override { return m_core; }

private:
    PedalCore m_core;
    const Routes m_normal{presetEditRoutes(), presetListRoutes(),   globalAndEqRoutes(),
                          drumRoutes(),       userTransferRoutes(), updateRoutes()};
    const Routes m_inUpdateMode{inUpdateModeRoutes()};
};

} // namespace

std::unique_ptr<Pedal> makePedal()
{
    return std::make_unique<SimPedal>();
}

} // namespace vxlink::sim
