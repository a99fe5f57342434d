#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

namespace velantro::test {

// Loads the real stand-in device link library (the path ctest puts in
// VELANTRO_LINK_LIBRARY) the way the program does; true when loaded.
bool loadStandInLink();

// The stand-in's test-only controls (link/include/velantro_link_test.h),
// looked up by name in the loaded library. A missing control fails the test.
namespace standIn {
void reset();
void setEndpoints(const std::vector<int>& inputs, const std::vector<int>& outputs,
                  bool outputsFirst = false);
void setAttached(bool attached);
void setRefuseConnect(bool refuse);
// The simulated pedal's knob parameters per slot; false when refused.
bool setSlotParamCount(int count);
int connectCount(int* lastInput = nullptr, int* lastOutput = nullptr);
int liveConnections();
int messagesReceived(quintptr handle);
void waitIdle(quintptr handle);
bool pushReply(quintptr handle, quint32 address, const QByteArray& bytes);
bool pushProgress(quintptr handle, int kind, int current, int total);
bool pushState(quintptr handle, int state);
bool pushRaw(quintptr handle, const std::vector<qint64>& values);
// The context of the posting interface the library holds (null when none).
void* postingContext();
} // namespace standIn

} // namespace velantro::test
