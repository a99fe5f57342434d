// Test-only controls of the stand-in (see velantro_link_test.h).
#include "Library.h"
#include "sim/PedalActions.h"
#include "sim/PedalCore.h"
#include "velantro_link_test.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using vxlink::Connection;
using vxlink::ConnectionOutput;
using vxlink::Library;
using vxlink::sim::kPedalCounts;
using vxlink::sim::Pedal;
using vxlink::sim::PedalCore;
namespace onPedal = vxlink::sim::onPedal;

namespace {

// Null or a count of 0 or less gives an empty list, which makes scans find nothing and
// connectDevice refuse every index.
std::vector<int32_t> indexes(const int32_t* values, int32_t count)
{
    if (!values || count <= 0)
        return {};
    return std::vector<int32_t>(values, values + count);
}

// Posts from the connection's worker after what is already queued there,
// and after every answer still on its way.
template <class F> int32_t onWorker(VXLinkHandle handle, F&& post)
{
    auto connection = Library::get().find(handle);
    if (!connection)
        return 0;
    Connection* c = connection.get();
    // Two steps keep the order: the queued part waits for messages sent earlier, whose answers are
    // scheduled as they are handled, and only then takes its own place behind them. With a latency
    // of 200 ms, a push right after a message is posted after that answer, although its own due
    // time is earlier. Scheduling directly from here could overtake a message still in the queue.
    // The result 1 says that the work was queued, not that anything was delivered.
    return connection->enqueue([c, post = std::forward<F>(post)] {
        c->schedule(Connection::Clock::now(), [c, post] { post(*c); });
    })
               ? 1
               : 0;
}

template <class F> void changeControls(F&& change)
{
    Library& library = Library::get();
    vxlink::Controls controls = library.controls();
    change(controls);
    library.setControls(controls);
}

// f runs with the pedal lock held, which is not recursive, so it must not call withCore or
// withPedal again. References into the core must not be kept once it returns.
template <class F> auto withCore(F&& f)
{
    return Library::get().withPedal([&](Pedal& pedal) { return f(pedal.core()); });
}

// Runs a pedal action on the connection's worker after what is already
// queued there; its reports follow every answer still on its way.
template <class F> int32_t pedalAction(VXLinkHandle handle, F&& action)
{
    auto connection = Library::get().find(handle);
    if (!connection)
        return 0;
    Connection* c = connection.get();
    return connection->enqueue([c, action = std::forward<F>(action)] {
        // Due at once, without the latency, but schedule still places the reports behind answers
        // that are waiting.
        ConnectionOutput out(*c, Connection::Clock::now());
        withCore([&](PedalCore& pedal) {
            action(pedal, out);
            return 0;
        });
    })
               ? 1
               : 0;
}

} // namespace

extern "C" {

VX_LINK_EXPORT void vxTestReset(void)
{
    // The two locks are taken in turn: the one for the controls is released before the pedal's is
    // taken. Connections stay open and get no report of the reset.
    Library::get().resetControls();
    withCore([](PedalCore& pedal) {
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
    // Both lists are replaced, not added to; open connections keep running even if their indexes
    // are no longer listed.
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
    // The controls are stored first, so a host reacting to state 0 already finds the device gone.
    // The connections stay open and are not marked dropped: attaching again makes the same handles
    // usable, but posts no state.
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
    // -1 tells an unknown handle from one with no messages. The count rises when a message is
    // queued, so the pedal may not have handled it yet.
    return connection ? connection->messagesReceived.load() : -1;
}

VX_LINK_EXPORT void vxTestWaitIdle(VXLinkHandle handle)
{
    // Must not run on the connection's own worker, which would wait for itself; an unknown handle
    // returns at once.
    if (auto connection = Library::get().find(handle))
        connection->waitIdle();
}

VX_LINK_EXPORT int32_t vxTestPushReply(VXLinkHandle handle, uint32_t address, const uint8_t* bytes,
                                       int32_t count)
{
    if (count < 0 || (count > 0 && !bytes))
        return 0;
    // Posted directly and not through ConnectionOutput::reply, so withheld and truncated addresses
    // have no effect here.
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
    // Changes only what the host is told: after pushing 0 the connection can still send.
    return onWorker(handle, [=](Connection& c) { c.postState(state); });
}

VX_LINK_EXPORT int32_t vxTestPushRaw(VXLinkHandle handle, const int64_t* values, int32_t count)
{
    std::vector<int64_t> copy;
    // Null or a count of 0 or less posts an empty list here, whereas vxTestPushReply refuses a
    // negative count.
    if (values && count > 0)
        copy.assign(values, values + count);
    return onWorker(handle, [copy = std::move(copy)](Connection& c) { c.postRaw(copy); });
}

VX_LINK_EXPORT void vxTestSetLatency(int32_t milliseconds)
{
    // Negative becomes 0; there is no upper limit, unlike the environment variable's 60000.
    // Messages already sent keep their due time.
    changeControls([=](vxlink::Controls& c) { c.latencyMs = milliseconds > 0 ? milliseconds : 0; });
}

VX_LINK_EXPORT void vxTestWithholdReply(uint32_t address, int32_t withhold)
{
    // The set is read when the pedal produces an answer, so one already scheduled is still posted.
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
        // 0 keeps the entry and cuts replies to nothing; a negative count removes the limit.
        if (count >= 0)
            c.truncated[address] = count;
        else
            c.truncated.erase(address);
    });
}

VX_LINK_EXPORT void vxTestSetUpdateMode(int32_t on)
{
    withCore([=](PedalCore& pedal) {
        pedal.updateMode = on != 0;
        return 0;
    });
}

VX_LINK_EXPORT int32_t vxTestSetSlotParamCount(int32_t count)
{
    return withCore([=](PedalCore& pedal) { return pedal.setSlotParamCount(count) ? 1 : 0; });
}

VX_LINK_EXPORT void vxTestSetStateFile(const char* path)
{
    const std::string file = path ? path : "";
    // Both calls share one hold of the pedal lock, so no message can change the state between the
    // new path and the flush.
    withCore([&](PedalCore& pedal) {
        pedal.setStateFile(file);
        pedal.flush();
        return 0;
    });
}

VX_LINK_EXPORT int32_t vxTestPedalState(char* buffer, int32_t capacity)
{
    const std::string text = withCore([](PedalCore& pedal) { return pedal.state.toJson(); });
    if (buffer && capacity > 0) {
        // One byte is kept for the terminator: 1000 bytes of text with a capacity of 256 copy 255
        // and a NUL.
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(capacity) - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    // The full length without the terminator, even when the copy was cut, so a call with a null
    // buffer gives the size to allocate, less one.
    return static_cast<int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
}

VX_LINK_EXPORT int32_t vxTestPedalSelectPreset(VXLinkHandle handle, int32_t index)
{
    // Refused here because the queued action has no way to return an error to the caller.
    if (!PedalCore::validPreset(index))
        return 0;
    return pedalAction(handle, [=](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::selectPreset(pedal, index, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalTurnKnob(VXLinkHandle handle, int32_t slotId, int32_t paramId,
                                           float value)
{
    return pedalAction(handle, [=](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::turnKnob(pedal, slotId, paramId, value, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalTurnKnobs(VXLinkHandle handle, const int32_t slotIds[3],
                                            const int32_t paramIds[3], const float values[3])
{
    if (!slotIds || !paramIds || !values)
        return 0;
    // A [3] parameter is only a pointer, so the caller must supply three entries each. They are
    // copied now because the action runs later.
    const std::array<int, 3> slots{slotIds[0], slotIds[1], slotIds[2]};
    const std::array<int, 3> params{paramIds[0], paramIds[1], paramIds[2]};
    const std::array<float, 3> v{values[0], values[1], values[2]};
    return pedalAction(handle, [=](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::turnKnobs(pedal, slots, params, v, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalOverload(VXLinkHandle handle, int32_t state)
{
    return pedalAction(handle, [=](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::reportOverload(pedal, state, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalFactoryReset(VXLinkHandle handle)
{
    // Runs on the worker with an output, unlike vxTestReset, which resets the core directly and
    // also restores the controls.
    return pedalAction(
        handle, [](PedalCore& pedal, ConnectionOutput& out) { onPedal::factoryReset(pedal, out); });
}

VX_LINK_EXPORT int32_t vxTestPedalSetSlotStates(VXLinkHandle handle, const int8_t* states,
                                                int32_t count)
{
    if (!states || count != kPedalCounts.slotCount)
        return 0;
    const std::vector<int> list(states, states + count);
    return pedalAction(handle, [=](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::setSlotStates(pedal, list, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalSwitchSlot(VXLinkHandle handle, int32_t slotId, int32_t state)
{
    if (slotId < 0 || slotId >= kPedalCounts.slotCount)
        return 0;
    return pedalAction(handle, [=](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::switchSlot(pedal, slotId, state, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalSetAssignments(VXLinkHandle handle,
                                                 const VXTestAssignments* assignments)
{
    if (!assignments)
        return 0;
    const VXTestAssignments& in = *assignments;
    onPedal::Assignments a;
    // Each copy takes its length from the source array, so the array in Assignments must be at
    // least as long; ctrlTargetSlot is resized by assign instead.
    std::copy(std::begin(in.quickKnobSlot), std::end(in.quickKnobSlot), a.quickKnobSlot.begin());
    std::copy(std::begin(in.quickKnobParam), std::end(in.quickKnobParam), a.quickKnobParam.begin());
    std::copy(std::begin(in.expSlot), std::end(in.expSlot), a.expSlot.begin());
    std::copy(std::begin(in.expParam), std::end(in.expParam), a.expParam.begin());
    std::copy(std::begin(in.expMin), std::end(in.expMin), a.expMin.begin());
    std::copy(std::begin(in.expMax), std::end(in.expMax), a.expMax.begin());
    a.ctrlTargetSlot.assign(std::begin(in.ctrlTargetSlot), std::end(in.ctrlTargetSlot));
    return pedalAction(handle, [a = std::move(a)](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::setAssignments(pedal, a, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalSetFootswitches(VXLinkHandle handle, const int32_t click[7],
                                                  const int32_t hold[7], const int32_t abClick[3])
{
    if (!click || !hold || !abClick)
        return 0;
    // The lengths come from kPedalCounts, not from the declared [7] and [3], so each array must
    // hold at least that many entries.
    const std::vector<int> c(click, click + kPedalCounts.fsCount);
    const std::vector<int> h(hold, hold + kPedalCounts.fsCount);
    const std::vector<int> ab(abClick, abClick + kPedalCounts.fsABCount);
    return pedalAction(handle, [=](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::setFootswitches(pedal, c, h, ab, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalSetVolume(VXLinkHandle handle, int32_t volume)
{
    return pedalAction(handle, [=](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::setVolume(pedal, volume, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalSetTempo(VXLinkHandle handle, int32_t bpm)
{
    return pedalAction(handle, [=](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::setTempo(pedal, bpm, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalRenamePreset(VXLinkHandle handle, int32_t index, const char* name,
                                               const char* style)
{
    if (!PedalCore::validPreset(index) || (!name && !style))
        return 0;
    // Null becomes nullopt and an empty string stays a string, so the action can tell a field not
    // given from one given as empty. The text is copied for the later run.
    const auto text = [](const char* t) {
        return t ? std::optional<std::string>(t) : std::nullopt;
    };
    return pedalAction(
        handle, [=, n = text(name), s = text(style)](PedalCore& pedal, ConnectionOutput& out) {
            onPedal::renamePreset(pedal, index, n, s, out);
        });
}

VX_LINK_EXPORT int32_t vxTestPedalPushCurrentPreset(VXLinkHandle handle)
{
    return pedalAction(handle, [](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::pushCurrentPreset(pedal, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalPushPresetList(VXLinkHandle handle)
{
    return pedalAction(handle, [](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::pushPresetList(pedal, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalPushChain(VXLinkHandle handle, int32_t addedSlotId)
{
    return pedalAction(handle, [=](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::pushChain(pedal, addedSlotId, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalSetGlobal(VXLinkHandle handle, int32_t subAddress, int32_t value)
{
    // Only the sub-address is checked; value is passed on as it is.
    if (!onPedal::isGlobalValue(subAddress))
        return 0;
    return pedalAction(handle, [=](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::setGlobal(pedal, subAddress, value, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalSetDrum(VXLinkHandle handle, int32_t state, int32_t genre,
                                          int32_t style, int32_t bpm, int32_t sync, int32_t volume)
{
    // Filled by position, so this order must match the member order of DrumState; swapped integers
    // would still compile.
    const vxlink::sim::DrumState drum{state, genre, style, bpm, sync, volume};
    return pedalAction(handle, [=](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::setDrum(pedal, drum, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalSetEqValue(VXLinkHandle handle, int32_t index, float value)
{
    if (index < 0 || index >= vxlink::sim::kEqValueCount)
        return 0;
    return pedalAction(handle, [=](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::setEqValue(pedal, index, value, out);
    });
}

VX_LINK_EXPORT int32_t vxTestPedalSetEqSwitch(VXLinkHandle handle, int32_t on)
{
    // The switch value is handed over as a number and not reduced to 0 or 1 here.
    return pedalAction(handle, [=](PedalCore& pedal, ConnectionOutput& out) {
        onPedal::setEqSwitch(pedal, on, out);
    });
}

} // extern "C"
