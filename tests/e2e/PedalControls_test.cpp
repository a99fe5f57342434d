// The stand-in's failure controls and the pedal's own pushes, seen from the
// program's core: a reply that never comes ends in the wait's failure, a
// short reply stores only what it holds, a lost pedal fails what waits for it.
#include "PedalSession.h"
#include "core/controllers/ConnectionControllers.h"

using namespace velantro;
using namespace velantro::test;

namespace {

// How long a wait for what the pedal will not answer lasts.
constexpr int kUnansweredMs = 150;

class PedalControls : public PedalSession {
protected:
    void loaded()
    {
        ASSERT_TRUE(connect());
        const auto failure = startupLoad();
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    }
    VXCommandResult globalData()
    {
        return request([&](VXCompletion d) { return control().requestGlobalData(d); });
    }
};

} // namespace

TEST_F(PedalControls, WithheldReplyFailsTheWaitAndTheNextOneIsAnswered)
{
    loaded();
    control().setWaitTimeoutMs(kUnansweredMs);
    struct Case {
        const char* name;
        quint32 address;
        std::function<bool(VXCompletion)> send;
    };
    const Case cases[] = {
        {"global block", 0x11000000,
         [&](VXCompletion d) { return control().requestGlobalData(d); }},
        {"preset list", 0x10000001,
         [&](VXCompletion d) { return control().startLoadPresetList(d); }},
        {"current preset", 0x10000000,
         [&](VXCompletion d) { return control().requestCurretPerset(true, d); }},
        {"EQ block", 0x16000000, [&](VXCompletion d) { return control().requestGlobalEQ(d); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pedal::withhold(c.address, true);
        const VXCommandResult withheld = request(c.send);
        EXPECT_FALSE(withheld.ok);
        EXPECT_FALSE(withheld.error.isEmpty());
        EXPECT_EQ(control().pendingWaitCount(), 0);
        pedal::withhold(c.address, false);
        const VXCommandResult answered = request(c.send);
        EXPECT_TRUE(answered.ok) << answered.error.toStdString();
    }
}

TEST_F(PedalControls, TruncatedRepliesStoreOnlyWhatTheyHold)
{
    loaded();
    // A tempo the block carries at bytes 48-49 and a volume at byte 3.
    ASSERT_TRUE(sendAndWait(0x2600, [&] {
                    return GlobalDataStruct::setGlobalValueFromSoftware2(context, 0x2600, 133);
                }).ok);
    ASSERT_TRUE(sendAndWait(0x300, [&] {
                    return GlobalDataStruct::setGlobalValueFromSoftware2(context, 0x300, 66);
                }).ok);
    global() = GlobalDataStruct{};

    pedal::truncate(0x11000000, 30);
    ASSERT_TRUE(globalData().ok) << "the address notice follows a short block";
    EXPECT_EQ(global().globalDataDevice.masterVol, 66);
    EXPECT_EQ(global().globalDataFS.globalBpm, 120) << "byte 48 was cut off";

    // A drum block one byte short changes nothing.
    ASSERT_TRUE(sendAndWait(0x8600, [&] {
                    return GlobalDataStruct::setGlobalValueFromSoftware2(context, 0x8600, 33);
                }).ok);
    global().globalDataDrum = GlobalDataDrum{};
    pedal::truncate(0x13000000, 9);
    ASSERT_TRUE(request([&](VXCompletion d) { return control().requestDrumData(d); }).ok);
    EXPECT_EQ(global().globalDataDrum, GlobalDataDrum{});

    // A preset list block cut inside the style fields keeps the old rows.
    const QList<VXPresetListModel> rows = control().presetList;
    pedal::truncate(0x10000001, 4 + 5000);
    control().setWaitTimeoutMs(kUnansweredMs);
    EXPECT_FALSE(request([&](VXCompletion d) { return control().startLoadPresetList(d); }).ok)
        << "a list that did not decode fires no list notice";
    EXPECT_EQ(control().presetList, rows);

    // Whole again.
    pedal::truncate(0x11000000, -1);
    control().setWaitTimeoutMs(kWaitMs);
    ASSERT_TRUE(globalData().ok);
    EXPECT_EQ(global().globalDataFS.globalBpm, 133);
}

TEST_F(PedalControls, LatencyLongerThanTheWaitFailsIt)
{
    loaded();
    pedal::setLatency(2 * kUnansweredMs);
    control().setWaitTimeoutMs(kUnansweredMs);
    EXPECT_FALSE(globalData().ok);
    // The late reply still arrives and is decoded.
    global().globalDataDevice.masterVol = 0;
    EXPECT_TRUE(spinUntil([&] { return global().globalDataDevice.masterVol == 80; }));
    control().setWaitTimeoutMs(kWaitMs);
    EXPECT_TRUE(globalData().ok);
    pedal::setLatency(0);
}

TEST_F(PedalControls, UnpluggingFailsPendingWaitsAndDropsTheDevice)
{
    loaded();
    pedal::withhold(0x11000000, true);
    std::optional<VXCommandResult> pending;
    ASSERT_TRUE(control().requestGlobalData([&](const VXCommandResult& r) { pending = r; }));
    standIn::setAttached(false);
    // The watchdog finds the connection gone and drops the device.
    ASSERT_TRUE(spinUntil([&] {
        devices().scanTick();
        return devices().getCurrentDevice() == nullptr;
    }));
    ASSERT_TRUE(spinUntil([&] { return pending.has_value(); }, 1000))
        << "the wait must not outlive the device";
    EXPECT_FALSE(pending->ok);
    EXPECT_TRUE(spinUntil([&] { return statuses.contains(ConnectionStatus::notConnected); }));
    // Nothing is sent without a device; the request completes at once.
    const VXCommandResult none = globalData();
    EXPECT_FALSE(none.ok);

    // Plugged in again: a scan connects and the load runs.
    standIn::setAttached(true);
    ASSERT_TRUE(spinUntil([&] {
        devices().scanTick();
        return devices().getCurrentDevice() != nullptr;
    }));
    pedal::withhold(0x11000000, false);
    lazyPutControllers(context);
    control().setWaitTimeoutMs(kWaitMs);
    const auto failure = startupLoad();
    EXPECT_FALSE(failure.has_value()) << failure->toStdString();
}

TEST_F(PedalControls, RefusedConnectLeavesNoDevice)
{
    standIn::setRefuseConnect(true);
    EXPECT_FALSE(connect());
    EXPECT_EQ(devices().getCurrentDevice(), nullptr);
    EXPECT_EQ(standIn::liveConnections(), 0);
    bool called = false;
    EXPECT_FALSE(control().requestGlobalData([&](const VXCommandResult& r) {
        called = true;
        EXPECT_FALSE(r.ok);
    }));
    EXPECT_TRUE(called) << "nothing sent: the completion comes at once";
    standIn::setRefuseConnect(false);
    EXPECT_TRUE(connect());
}

TEST_F(PedalControls, StartingInUpdateModeAnswersOnlyTheProbe)
{
    pedal::setUpdateMode(true);
    ASSERT_TRUE(connect());
    control().setWaitTimeoutMs(kUnansweredMs);
    EXPECT_TRUE(sendAndWait(0x12000000, [&] {
                    return devices().getCurrentDevice()->requestMessage(0x12000000);
                }).ok);
    EXPECT_FALSE(request([&](VXCompletion d) { return control().startLoadPresetList(d); }).ok);
    EXPECT_TRUE(control().presetList.isEmpty());
    pedal::setUpdateMode(false);
    EXPECT_TRUE(request([&](VXCompletion d) { return control().startLoadPresetList(d); }).ok);
}

TEST_F(PedalControls, WhatThePedalPushesOnItsOwn)
{
    loaded();
    const QList<int> seq = control().currentPreset->slot.effectSlotSequence.value_or(QList<int>{});
    ASSERT_GE(seq.size(), 3);

    // A footswitch chose another preset: the program asks for it.
    ASSERT_TRUE(sendAndWait(0x10000000, [&] { return pedal::selectPreset(handle(), 17); }).ok);
    EXPECT_EQ(control().presetIndex, 17);
    EXPECT_EQ(control().currentPreset->info.presetName, control().presetList[17].name);

    // A knob turned on the pedal, then three at once.
    const int slot = control().currentPreset->slot.effectSlotSequence->value(0);
    ASSERT_TRUE(
        sendAndWait(0x01050001, [&] { return pedal::turnKnob(handle(), slot, 2, 0.625f); }).ok);
    EXPECT_EQ(control().currentPreset->paramValue(slot, 2), 0.625);
    EXPECT_TRUE(spinUntil([&] { return control().currentPreset->modified == 1; }));
    const int32_t slots3[3] = {0, -1, 2};
    const int32_t params3[3] = {1, 1, 14};
    const float values3[3] = {0.5f, 9.0f, 0.25f};
    const double untouched = control().currentPreset->paramValue(1, 1);
    ASSERT_TRUE(sendAndWait(0x01050008, [&] {
                    return pedal::turnKnobs(handle(), slots3, params3, values3);
                }).ok);
    EXPECT_EQ(control().currentPreset->paramValue(0, 1), 0.5);
    EXPECT_EQ(control().currentPreset->paramValue(2, 14), 0.25);
    EXPECT_EQ(control().currentPreset->paramValue(1, 1), untouched);

    // The processing overload state.
    ASSERT_TRUE(sendAndWait(0x700, [&] { return pedal::overload(handle(), 1); }).ok);
    EXPECT_EQ(control().overloadState, 1);
    ASSERT_TRUE(sendAndWait(0x700, [&] { return pedal::overload(handle(), 0); }).ok);
    EXPECT_EQ(control().overloadState, 0);
}
