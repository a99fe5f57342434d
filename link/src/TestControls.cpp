// Test-only controls of the stand-in (see velantro_link_test.h).
#include "Library.h"
#include "velantro_link_test.h"

#include <array>
#include <string>
#include <vector>

using vxlink::Connection;
using vxlink::ConnectionOutput;
using vxlink::Library;
using vxlink::sim::Pedal;

namespace {

std::vector<int32_t> indexes(const int32_t* values, int32_t count)
{
    if (!values || count <= 0)
        return {};
    return std::vector<int32_t>(values, values + count);
}

template <class F> int32_t onWorker(VXLinkHandle handle, F&& work)
{
    auto connection = Library::get().find(handle);
    if (!connection)
        return 0;
    Connection* c = connection.get();
    return connection->enqueue([c, work = std::forward<F>(work)] { work(*c); }) ? 1 : 0;
}

template <class F> void changeControls(F&& change)
{
    Library& library = Library::get();
    vxlink::Controls controls = library.controls();
    change(controls);
    library.setControls(controls);
}

// Runs a pedal action on the connection's worker, its output that connection.
template <class F> int32_t pedalAction(VXLinkHandle handle, F&& action)
{
    return onWorker(handle, [action = std::forward<F>(action)](Connection& c) {
        ConnectionOutput out(c);
        Library::get().withPedal([&](Pedal& pedal) {
            action(pedal, out);
            return 0;
        });
    });
}

} // namespace

extern "C" {

VX_LINK_EXPORT void vxTestReset(void)
{
    Library::get().resetControls();
    Library::get().withPedal([](Pedal& pedal) {
        pedal.resetToFactory();
        return 0;
    });
}

VX_LINK_EXPORT void vxTestSetEndpoints(const int32_t* inputs, int32_t inputCount,
                                       const int32_t* outputs, int32_t outputCount,
                                       int32_t outputsFirst)
{
    Library& library = Library::get();
    vxlink::Controls controls = library.controls();
    controls.inputs = indexes(inputs, inputCount);
    controls.outputs = indexes(outputs, outputCount);
    controls.outputsFirst = outputsFirst != 0;
    library.setControls(controls);
}

VX_LINK_EXPORT void vxTestSetAttached(int32_t attached)
{
    Library& library = Library::get();
    vxlink::Controls controls = library.controls();
    controls.attached = attached != 0;
    library.setControls(controls);
    if (!controls.attached) {
        for (auto& connection : library.connections()) {
            Connection* c = connection.get();
            connection->enqueue([c] { c->postState(0); });
        }
    }
}

VX_LINK_EXPORT void vxTestSetRefuseConnect(int32_t refuse)
{
    Library& library = Library::get();
    vxlink::Controls controls = library.controls();
    controls.refuseConnect = refuse != 0;
    library.setControls(controls);
}

VX_LINK_EXPORT int32_t vxTestConnectCount(int32_t* lastInput, int32_t* lastOutput)
{
    Library::get().lastConnect(lastInput, lastOutput);
    return Library::get().connectCount();
}

VX_LINK_EXPORT int32_t vxTestLiveConnections(void)
{
    return static_cast<int32_t>(Library::get().connections().size());
}

VX_LINK_EXPORT int32_t vxTestMessagesReceived(VXLinkHandle handle)
{
    auto connection = Library::get().find(handle);
    return connection ? connection->messagesReceived.load() : -1;
}

VX_LINK_EXPORT void vxTestWaitIdle(VXLinkHandle handle)
{
    if (auto connection = Library::get().find(handle))
        connection->waitIdle();
}

VX_LINK_EXPORT int32_t vxTestPushReply(VXLinkHandle handle, uint32_t address, const uint8_t* bytes,
                                       int32_t count)
{
    if (count < 0 || (count > 0 && !bytes))
        return 0;
    std::vector<uint8_t> copy(bytes, bytes + count);
    return onWorker(
        handle, [address, copy = std::move(copy)](Connection& c) { c.postReply(address, copy); });
}

VX_LINK_EXPORT int32_t vxTestPushProgress(VXLinkHandle handle, int32_t kind, int32_t current,
                                          int32_t total)
{
    return onWorker(handle, [=](Connection& c) { c.postProgress(kind, current, total); });
}

VX_LINK_EXPORT int32_t vxTestPushState(VXLinkHandle handle, int32_t state)
{
    return onWorker(handle, [=](Connection& c) { c.postState(state); });
}

VX_LINK_EXPORT int32_t vxTestPushRaw(VXLinkHandle handle, const int64_t* values, int32_t count)
{
    std::vector<int64_t> copy;
    if (values && count > 0)
        copy.assign(values, values + count);
    return onWorker(handle, [copy = std::move(copy)](Connection& c) { c.postRaw(copy); });
}

VX_LINK_EXPORT void vxTestSetLatency(int32_t milliseconds)
{
    changeControls([=](vxlink::Controls& c) { c.latencyMs = milliseconds > 0 ? milliseconds : 0; });
}

VX_LINK_EXPORT void vxTestWithholdReply(uint32_t address, int32_t withhold)
{
    changeControls([=](vxlink::Controls& c) {
        if (withhold)
            c.withheld.insert(address);
        else
            c.withheld.erase(address);
    });
}

VX_LINK_EXPORT void vxTestTruncateReply(uint32_t address, int32_t count)
{
    changeControls([=](vxlink::Controls& c) {
        if (count >= 0)
            c.truncated[address] = count;
        else
            c.truncated.erase(address);
    });
}

VX_LINK_EXPORT void vxTestSetUpdateMode(int32_t on)
{
    Library::get().withPedal([=](Pedal& pedal) {
        pedal.setUpdateMode(on != 0);
        return 0;
    });
}

VX_LINK_EXPORT int32_t vxTestSetSlotParamCount(int32_t count)
{
    return Library::get().withPedal(
        [=](Pedal& pedal) { return pedal.setSlotParamCount(count) ? 1 : 0; });
}

VX_LINK_EXPORT void vxTestSetStateFile(const char* path)
{
    const std::string file = path ? path : "";
    Library::get().withPedal([&](Pedal& pedal) {
        pedal.setStateFile(file);
        pedal.flush();
        return 0;
    });
}

VX_LINK_EXPORT int32_t vxTestPedalSelectPreset(VXLinkHandle handle, int32_t index)
{
    return pedalAction(handle, [=](Pedal& pedal, ConnectionOutput& out) {
        pedal.selectPresetOnPedal(index, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalTurnKnob(VXLinkHandle handle, int32_t slotId, int32_t paramId,
                                           float value)
{
    return pedalAction(handle, [=](Pedal& pedal, ConnectionOutput& out) {
        pedal.turnKnobOnPedal(slotId, paramId, value, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalTurnKnobs(VXLinkHandle handle, const int32_t slotIds[3],
                                            const int32_t paramIds[3], const float values[3])
{
    if (!slotIds || !paramIds || !values)
        return 0;
    std::array<int, 3> slots{slotIds[0], slotIds[1], slotIds[2]};
    std::array<int, 3> params{paramIds[0], paramIds[1], paramIds[2]};
    std::array<float, 3> v{values[0], values[1], values[2]};
    return pedalAction(handle, [=](Pedal& pedal, ConnectionOutput& out) {
        pedal.turnKnobsOnPedal(slots.data(), params.data(), v.data(), out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalOverload(VXLinkHandle handle, int32_t state)
{
    return pedalAction(
        handle, [=](Pedal& pedal, ConnectionOutput& out) { pedal.reportOverload(state, out); });
}

VX_LINK_EXPORT int32_t vxTestPedalFactoryReset(VXLinkHandle handle)
{
    return pedalAction(handle,
                       [](Pedal& pedal, ConnectionOutput& out) { pedal.factoryReset(out); });
}

} // extern "C"
