#include "StandInLink.h"

#include "core/usb_tools/LinkLoader.h"
#include "velantro_link_test.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace velantro::test {

bool loadStandInLink()
{
    return loadDeviceLinkLibrary(QCoreApplication::applicationDirPath());
}

namespace standIn {

namespace {
// The caller passes the declared type of the export, so arguments are checked at compile time
// although dlsym returns an untyped address. ADD_FAILURE does not stop the test, so callers must
// check for null before they call.
template <class Fn> Fn* control(const char* name)
{
    auto* function = reinterpret_cast<Fn*>(dlsym(RTLD_DEFAULT, name));
    if (!function)
        ADD_FAILURE() << "the stand-in link library does not export " << name;
    return function;
}

VXLinkHandle asHandle(quintptr handle)
{
    return reinterpret_cast<VXLinkHandle>(handle);
}
} // namespace

void reset()
{
    if (auto* f = control<decltype(vxTestReset)>("vxTestReset"))
        f();
}

void setEndpoints(const std::vector<int>& inputs, const std::vector<int>& outputs,
                  bool outputsFirst)
{
    // The export takes int32_t arrays, so the numbers are copied. An empty list is passed as a
    // count of 0.
    const std::vector<int32_t> in(inputs.begin(), inputs.end());
    const std::vector<int32_t> out(outputs.begin(), outputs.end());
    if (auto* f = control<decltype(vxTestSetEndpoints)>("vxTestSetEndpoints"))
        f(in.data(), static_cast<int32_t>(in.size()), out.data(), static_cast<int32_t>(out.size()),
          outputsFirst);
}

void setAttached(bool attached)
{
    if (auto* f = control<decltype(vxTestSetAttached)>("vxTestSetAttached"))
        f(attached ? 1 : 0);
}

void setRefuseConnect(bool refuse)
{
    if (auto* f = control<decltype(vxTestSetRefuseConnect)>("vxTestSetRefuseConnect"))
        f(refuse ? 1 : 0);
}

bool setSlotParamCount(int count)
{
    auto* f = control<decltype(vxTestSetSlotParamCount)>("vxTestSetSlotParamCount");
    // Only a return value of 1 counts as accepted; a missing export gives false without a call.
    return f && f(count) == 1;
}

int connectCount(int* lastInput, int* lastOutput)
{
    // Preset to -1, so a caller reads -1 when the export is missing. Either pointer may be null if
    // that endpoint is of no interest.
    int32_t in = -1;
    int32_t out = -1;
    auto* f = control<decltype(vxTestConnectCount)>("vxTestConnectCount");
    const int count = f ? f(&in, &out) : -1;
    if (lastInput)
        *lastInput = in;
    if (lastOutput)
        *lastOutput = out;
    return count;
}

int liveConnections()
{
    auto* f = control<decltype(vxTestLiveConnections)>("vxTestLiveConnections");
    return f ? f() : -1;
}

int messagesReceived(quintptr handle)
{
    auto* f = control<decltype(vxTestMessagesReceived)>("vxTestMessagesReceived");
    return f ? f(asHandle(handle)) : -1;
}

void waitIdle(quintptr handle)
{
    if (auto* f = control<decltype(vxTestWaitIdle)>("vxTestWaitIdle"))
        f(asHandle(handle));
}

bool pushReply(quintptr handle, quint32 address, const QByteArray& bytes)
{
    auto* f = control<decltype(vxTestPushReply)>("vxTestPushReply");
    // The length goes along with the bytes, so a reply may contain zero bytes.
    return f && f(asHandle(handle), address, reinterpret_cast<const uint8_t*>(bytes.constData()),
                  static_cast<int32_t>(bytes.size())) == 1;
}

bool pushProgress(quintptr handle, int kind, int current, int total)
{
    auto* f = control<decltype(vxTestPushProgress)>("vxTestPushProgress");
    return f && f(asHandle(handle), kind, current, total) == 1;
}

bool pushState(quintptr handle, int state)
{
    auto* f = control<decltype(vxTestPushState)>("vxTestPushState");
    return f && f(asHandle(handle), state) == 1;
}

bool pushRaw(quintptr handle, const std::vector<qint64>& values)
{
    // qint64 and int64_t can be different types of the same width, so the values are copied
    // instead of casting the pointer.
    const std::vector<int64_t> list(values.begin(), values.end());
    auto* f = control<decltype(vxTestPushRaw)>("vxTestPushRaw");
    return f && f(asHandle(handle), list.data(), static_cast<int32_t>(list.size())) == 1;
}

void* postingContext()
{
    auto* f = control<decltype(vxPostingContext)>("vxPostingContext");
    return f ? f() : nullptr;
}

} // namespace standIn
} // namespace velantro::test
