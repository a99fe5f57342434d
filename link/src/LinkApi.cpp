// The exported functions of the stand-in device link library.
#include "Library.h"
#include "sim/PedalCore.h"
#include "velantro_link.h"

#include <cstring>
#include <string>
#include <vector>

using vxlink::Connection;
using vxlink::ConnectionOutput;
using vxlink::Library;

namespace {

constexpr const char* kDeviceName = "Velantro Studio";

bool isOurDevice(const char* name)
{
    return name && std::strcmp(name, kDeviceName) == 0;
}

// The callback is called for an empty result too, with null and 0. The indexes are valid only
// during the call.
void report(VXScanCallback callback, const std::vector<int32_t>& indexes)
{
    callback(indexes.empty() ? nullptr : indexes.data(), static_cast<int32_t>(indexes.size()));
}

} // namespace

extern "C" {

VX_LINK_EXPORT intptr_t vxInitPostingInterface(const VXPostingInterface* postingInterface)
{
    return Library::get().posting().install(postingInterface) ? 1 : 0;
}

VX_LINK_EXPORT void* vxPostingContext(void)
{
    return Library::get().posting().context();
}

VX_LINK_EXPORT void scanInDevice(const char* deviceName, VXScanCallback callback)
{
    if (!callback)
        return;
    Library& library = Library::get();
    const vxlink::Controls controls = library.controls();
    std::vector<int32_t> found;
    // Another name, an unplugged pedal or a restart in progress gives an empty result, not an
    // error.
    if (isOurDevice(deviceName) && controls.attached && !library.restarting())
        found = controls.inputs;
    // The result is fixed now and reported by the next scanOutDevice call; a second scan-in before
    // that replaces the first, whose callback is then not called.
    if (controls.outputsFirst) {
        library.deferScan({callback, std::move(found)});
        return;
    }
    report(callback, found);
}

VX_LINK_EXPORT void scanOutDevice(const char* deviceName, VXScanCallback callback)
{
    Library& library = Library::get();
    const vxlink::Controls controls = library.controls();
    if (callback) {
        std::vector<int32_t> found;
        if (isOurDevice(deviceName) && controls.attached && !library.restarting())
            found = controls.outputs;
        report(callback, found);
    }
    // Taken even when callback is null, so such a scan-out still releases a held scan-in.
    Library::DeferredScan deferred = library.takeDeferredScan();
    if (deferred.callback)
        report(deferred.callback, deferred.indexes);
}

VX_LINK_EXPORT VXLinkHandle connectDevice(int32_t inputIndex, int32_t outputIndex, const char*,
                                          VXReceiveCallback receive, VXStateCallback state,
                                          VXSendCompleteCallback sendComplete)
{
    auto connection = Library::get().open(inputIndex, outputIndex, receive, state, sendComplete);
    return connection ? connection->handle() : nullptr;
}

VX_LINK_EXPORT void registerSendPort(VXLinkHandle handle, int64_t port)
{
    auto connection = Library::get().find(handle);
    if (!connection)
        return;
    // The port is stored first so that the state post below finds it.
    connection->setPort(port);
    // A real link reports its state once it can.
    Connection* c = connection.get();
    connection->enqueue([c] { c->postState(1); });
}

VX_LINK_EXPORT int32_t deviceProcessCallback(VXLinkHandle handle, VXProgressCallback progress)
{
    auto connection = Library::get().find(handle);
    if (!connection)
        return -1;
    connection->setProgress(progress);
    return 0;
}

VX_LINK_EXPORT int32_t sendMidiMessage(VXLinkHandle handle, int32_t address, const uint8_t* bytes,
                                       int32_t count, int32_t type)
{
    Library& library = Library::get();
    auto connection = library.find(handle);
    if (!connection)
        return -1;
    // Done before the checks, so reports for this thread's earlier messages go out even if this
    // send fails.
    connection->deliverCompletions();
    const vxlink::Controls controls = library.controls();
    if (!controls.attached || connection->dropped || count < 0 || (count > 0 && !bytes))
        return -1;
    // Copied, since the caller's buffer need not outlive the call; a null pointer with count 0
    // gives an empty payload.
    std::vector<uint8_t> payload(bytes, bytes + count);
    // Latency delays each answer from the moment its message arrived, as on
    // a wire: messages that get no answer cost nothing.
    const auto due = Connection::Clock::now() + std::chrono::milliseconds(controls.latencyMs);
    const int32_t id = connection->nextMessageId();
    Connection* c = connection.get();
    const auto messageAddress = static_cast<uint32_t>(address);
    // The pedal answers from the worker thread, never from inside this call.
    if (!connection->enqueue([c, messageAddress, type, due, payload = std::move(payload)] {
            // due was fixed at arrival: with a latency of 50 ms, a message that waits 30 ms in the
            // queue is answered about 20 ms after the pedal handles it.
            ConnectionOutput out(*c, due);
            // The pedal lock is held only while the message is handled; answers are scheduled, so
            // latency is not spent under it.
            Library::get().withPedal([&](vxlink::sim::Pedal& pedal) {
                pedal.onMessage(messageAddress, type, payload, out);
                return 0;
            });
        }))
        return -1;
    // Only accepted messages are counted and get a completion; one refused by enqueue has used up
    // its id all the same.
    ++connection->messagesReceived;
    connection->addCompletion(id);
    return id;
}

VX_LINK_EXPORT bool checkDeviceConnecting(VXLinkHandle handle)
{
    Library& library = Library::get();
    auto connection = library.find(handle);
    if (!connection)
        return false;
    // Polling with this call also delivers completions for a host that has stopped sending.
    connection->deliverCompletions();
    return library.controls().attached && !connection->dropped;
}

VX_LINK_EXPORT void disConnectDevice(VXLinkHandle handle)
{
    // Removed first, so every later call with this handle does nothing; the
    // worker is joined here, outside the library's lock.
    if (auto connection = Library::get().close(handle)) {
        // Joined before the flush, so the flush covers everything this connection's work changed
        // in the pedal.
        connection->stop();
        Library::get().withPedal([](vxlink::sim::Pedal& pedal) {
            pedal.core().flush();
            return 0;
        });
    }
}

VX_LINK_EXPORT int32_t deviceStartUpdate(VXLinkHandle handle, const char* path)
{
    auto connection = Library::get().find(handle);
    if (!connection || !path || connection->dropped)
        return -1;
    Connection* c = connection.get();
    // Copied because the worker may use the path after this call has returned.
    std::string file(path);
    const bool queued = connection->enqueue([c, file = std::move(file)] {
        ConnectionOutput out(*c, Connection::Clock::now());
        Library::get().withPedal(
            [&](vxlink::sim::Pedal& pedal) { return pedal.onStartUpdate(file, out); });
    });
    // 0 means the update was queued, not that it succeeded; the result of onStartUpdate is dropped
    // on the worker.
    return queued ? 0 : -1;
}

VX_LINK_EXPORT const char* vxLinkVersion(void)
{
    return "velantro-link-standin 0.3";
}

} // extern "C"
