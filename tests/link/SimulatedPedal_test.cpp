// The simulated pedal behind the stand-in library, driven through the C ABI
// as a host would, its replies read with the program's own preset reader.
#include "PresetBlockBuilder.h"
#include "core/model/VXModelPreset.h"
#include "support/StandInLink.h"
#include "velantro_link.h"
#include "velantro_link_test.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
namespace builder = velantro::builder;

// The symbol is searched among the loaded libraries, so the library must be loaded before the
// first use. An unresolved name is reported here, and the null that is returned does not stop the
// test.
template <class Fn> Fn* fn(const char* name)
{
    auto* f = reinterpret_cast<Fn*>(dlsym(RTLD_DEFAULT, name));
    EXPECT_NE(f, nullptr) << name;
    return f;
}
// The header's declaration supplies the type and the same word supplies the symbol, so a call
// cannot pair one function's signature with another's name.
#define LINK(name) fn<decltype(name)>(#name)

// One post from the library, copied so that it can be examined later. values holds the raw
// integers for posts of other kinds, such as state and progress.
struct Posted {
    int64_t kind;
    uint32_t address; // receive
    Bytes bytes;      // receive
    std::vector<int64_t> values;
};

// Guards g_posted, which the library fills from its worker while the test thread reads it.
std::mutex g_mutex;
std::condition_variable g_postedMore;
std::vector<Posted> g_posted;

// In a receive post, values[3] is the address, values[4] a pointer to the bytes carried as an
// integer, and values[5] their length. The bytes are copied before returning, so a Posted does not
// depend on the library's memory.
int32_t collect(void*, int64_t, const int64_t* values, int32_t count)
{
    Posted p{values[0], 0, {}, std::vector<int64_t>(values, values + count)};
    // Index 5 is read below, so a receive post needs six values before it is unpacked.
    if (p.kind == VX_PORT_RECEIVE && count >= 6) {
        p.address = static_cast<uint32_t>(values[3]);
        const auto* bytes = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(values[4]));
        p.bytes.assign(bytes, bytes + values[5]);
    }
    {
        // The lock covers just the append; the copying above works on local data.
        std::lock_guard lock(g_mutex);
        g_posted.push_back(std::move(p));
    }
    g_postedMore.notify_all();
    return 1;
}

void ignoreReceive(VXLinkHandle, uint32_t, const uint8_t*, uint32_t, int32_t) {}
void ignoreState(VXLinkHandle, int32_t) {}
void ignoreSent(VXLinkHandle, int32_t, int32_t, int32_t) {}

// Each value becomes four little-endian bytes, so 0x800 is 00 08 00 00. Most messages here start
// with such an integer naming the command.
Bytes ints(std::initializer_list<int64_t> values)
{
    Bytes out;
    for (int64_t v : values)
        builder::appendInt(out, v, 4);
    return out;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// at() throws on a reply that is too short, which fails the test instead of reading beyond the
// reply. The bytes 00 08 00 00 give 0x800.
int32_t i32(const Bytes& b, size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(b.at(at + size_t(i))) << (8 * i);
    return int32_t(v);
}

float f32(const Bytes& b, size_t at)
{
    return std::bit_cast<float>(uint32_t(i32(b, at)));
}

// The view does not own its bytes. Where it is made from a temporary, the reader has to finish
// within the same expression.
QByteArrayView view(const Bytes& b)
{
    return QByteArrayView(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

constexpr uint32_t kPresetSingle = 0x10000001;
constexpr uint32_t kGlobalSingle = 0x11000001;
constexpr int kRequest = 17;
constexpr int kSet = 18;

// A test sends with exchange or ask, which wait for the worker to fall idle and then hand over
// what collect has gathered. Since that empties the list, posts from one step do not turn up in
// the next.
class SimulatedPedal : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(velantro::test::loadStandInLink());
        velantro::test::standIn::reset();
        // Static, so the pointer given to the library stays valid after SetUp returns.
        static const VXPostingInterface posting{VX_POSTING_INTERFACE_VERSION, nullptr, &collect};
        ASSERT_EQ(LINK(vxInitPostingInterface)(&posting), 1);
        handle = open();
        ASSERT_NE(handle, nullptr);
        // Drops whatever opening the connection posted, so the first exchange starts from an empty
        // list.
        take();
    }

    void TearDown() override
    {
        // The connection closes while posting is still installed; the interface is removed next
        // and the pedal reset last. The handle may be null here, which disConnectDevice accepts.
        LINK(disConnectDevice)(handle);
        LINK(vxInitPostingInterface)(nullptr);
        velantro::test::standIn::reset();
    }

    // Returns null when the pedal refuses, which the update test relies on. A port is registered
    // on success so that the connection's posts reach collect.
    VXLinkHandle open()
    {
        VXLinkHandle h = LINK(connectDevice)(1, 2, "97", &ignoreReceive, &ignoreState, &ignoreSent);
        if (h)
            LINK(registerSendPort)(h, 7);
        return h;
    }

    // Everything posted since the last take, once the worker is idle.
    std::vector<Posted> take()
    {
        // The wait must come before the lock: the worker needs g_mutex inside collect, so waiting
        // for it with the mutex held could block both threads.
        LINK(vxTestWaitIdle)(handle);
        std::lock_guard lock(g_mutex);
        return std::exchange(g_posted, {});
    }

    std::vector<Posted> replies()
    {
        std::vector<Posted> out;
        for (Posted& p : take()) {
            if (p.kind == VX_PORT_RECEIVE)
                out.push_back(std::move(p));
        }
        return out;
    }

    // Returns the replies of this one message in the order posted, including what the pedal pushes
    // because of it, such as a chain or a modified flag. Posts of other kinds are dropped.
    std::vector<Posted> exchange(uint32_t address, const Bytes& payload, int type)
    {
        EXPECT_GT(LINK(sendMidiMessage)(handle, int32_t(address), payload.data(),
                                        int32_t(payload.size()), type),
                  0);
        return replies();
    }

    // The one reply to a request.
    Bytes ask(uint32_t address, const Bytes& payload = {})
    {
        // Exactly one reply is expected, so an extra push fails the test as well as silence does.
        // Without a reply the result is empty, and reading an integer from it then throws.
        auto r = exchange(address, payload, kRequest);
        EXPECT_EQ(r.size(), 1u) << std::hex << address;
        if (r.empty())
            return {};
        EXPECT_EQ(r[0].address, address);
        return r[0].bytes;
    }

    std::shared_ptr<velantro::VXModelPreset> preset(int index)
    {
        const Bytes reply = ask(0x10000000, ints({index}));
        EXPECT_GE(reply.size(), 4u);
        EXPECT_EQ(i32(reply, 0), index);
        auto p = std::make_shared<velantro::VXModelPreset>();
        // The reply is the preset index in 4 bytes followed by the preset data, so the reader
        // starts at byte 4. A parse failure is recorded, yet the object is still returned and
        // callers need no null check.
        if (!p->readData(view(Bytes(reply.begin() + 4, reply.end()))))
            ADD_FAILURE() << "preset " << index << " does not parse";
        return p;
    }

    // Gives slot ids in chain order, with -1 for an empty position. A sequence that was not read
    // comes back as an empty vector.
    std::vector<int> chain(int index)
    {
        auto p = preset(index);
        const QList<int> seq = p->slot.effectSlotSequence.value_or(QList<int>{});
        return std::vector<int>(seq.begin(), seq.end());
    }

    VXLinkHandle handle = nullptr;
};

// The modified-flag reports among some replies.
std::vector<int> modifiedReports(const std::vector<Posted>& replies)
{
    std::vector<int> flags;
    for (const Posted& p : replies) {
        // A report is 8 bytes, 0x800 and then the flag. The size is tested first, so that shorter
        // global replies are not read as integers.
        if (p.address == kGlobalSingle && p.bytes.size() == 8 && i32(p.bytes, 0) == 0x800)
            flags.push_back(i32(p.bytes, 4));
    }
    return flags;
}

} // namespace

TEST_F(SimulatedPedal, StartupRequestsAreAnsweredWithTheLayoutsTheDecodersRead)
{
    // size is the length of the full reply and head the bytes it must start with; an empty head
    // leaves the contents unchecked.
    struct Case {
        const char* what;
        uint32_t address;
        Bytes payload;
        size_t size;
        Bytes head;
    };
    // The preset list follows its 4-byte command. For 240 presets, 4-byte ids take 960 bytes and
    // 17-byte names 4080, which leaves 2400 of the 7440, ten bytes a preset. The IR reply has 160
    // bytes before 20 names of 17, making 500; the clone reply has 80 before 10 names, making 250.
    const Case cases[] = {
        {"preset list", kPresetSingle, ints({0x010A0000}), 4 + 7440, ints({0x010A0000, 0, 1})},
        {"current index", kPresetSingle, ints({0x010A0001}), 8, ints({0x010A0001, 0})},
        {"modified flag", kGlobalSingle, ints({0x800}), 8, ints({0x800, 0})},
        {"user IR names", 0x14000000, {}, 500, {}},
        {"user clone names", 0x18000000, {}, 250, {}},
        {"global block", 0x11000000, {}, 51, {}},
        {"drum block", 0x13000000, {}, 10, {}},
        {"global EQ", 0x16000000, {}, 31 * 4, {}},
        {"EQ switch", 0x16000001, ints({0x16000001}), 8, ints({0x16000001, 0})},
        {"global tempo", kGlobalSingle, ints({0x2600}), 8, ints({0x2600, 120})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes reply = ask(c.address, c.payload);
        EXPECT_EQ(reply.size(), c.size);
        ASSERT_GE(reply.size(), c.head.size());
        EXPECT_EQ(Bytes(reply.begin(), reply.begin() + long(c.head.size())), c.head);
    }
    const Bytes irs = ask(0x14000000);
    // Slots count from 0 and default names from 1, so slot 3, at byte 160 + 51 = 211, is called
    // "User IR 04".
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&irs[160 + 17 * 3])), "User IR 04");
    const Bytes eq = ask(0x16000000);
    EXPECT_FLOAT_EQ(f32(eq, 28 * 4), 20000.0f);
    EXPECT_FLOAT_EQ(f32(eq, 2 * 4), 0.7f);
    // Nothing answers the update-mode probe of a pedal running normally.
    EXPECT_TRUE(exchange(0x12000000, {}, kRequest).empty());
}

TEST_F(SimulatedPedal, EveryPresetIsAFullPresetOfCatalogueModels)
{
    const std::set<QString> styles = {"Rock", "Metal",  "Pop",  "Blues", "Country",
                                      "Jazz", "Fusion", "Folk", "Funk",  "Acoustic"};
    const Bytes list = ask(kPresetSingle, ints({0x010A0000}));
    // Walks the whole list, so a single malformed preset is found and SCOPED_TRACE gives its
    // index.
    for (int i = 0; i < 240; ++i) {
        SCOPED_TRACE(i);
        auto p = preset(i);
        const auto& d = p->dimensions();
        EXPECT_EQ(d, (velantro::VXDeviceDimensions{7, 3, 12, 5, 1, 15}));
        const QString name = p->info.presetName;
        EXPECT_FALSE(name.isEmpty());
        EXPECT_LE(name.size(), 16);
        // The name inside the preset must equal the one in the list. A list name takes 17 bytes,
        // 16 characters and a terminating zero, and the conversion stops at that zero.
        EXPECT_EQ(name.toLatin1(),
                  QByteArray(reinterpret_cast<const char*>(&list[4 + 960 + 17 * i])));
        EXPECT_TRUE(styles.count(p->info.style));
        const QList<int> seq = p->slot.effectSlotSequence.value_or(QList<int>{});
        ASSERT_EQ(seq.size(), 12);
        EXPECT_GE(seq.count(-1), 1);
        // Packed: every used position before every empty one.
        EXPECT_EQ(seq.indexOf(-1), seq.size() - seq.count(-1));
        EXPECT_GT(seq.indexOf(-1), 0);
    }
    // Preset 0 starts with the first drive model (fxid 1024) at its defaults.
    auto first = preset(0);
    EXPECT_EQ(first->slot.effectSlotModule->at(0), 3);
    EXPECT_EQ(first->slot.effectSlotAlgro->at(0), 1024);
    EXPECT_FLOAT_EQ(float(first->paramValue(0, 0)), 50.0f);
    EXPECT_FLOAT_EQ(float(first->paramValue(0, 4)), 20001.0f);
}

TEST_F(SimulatedPedal, SetMessagesAreEchoedAndStored)
{
    // A knob message names the command, the slot and the parameter, followed by the value as a
    // float: here slot 0, parameter 2, 7.5.
    Bytes knob = ints({0x01050001, 0, 2});
    builder::appendFloat(knob, 7.5f);
    Bytes eqValue = ints({30});
    builder::appendFloat(eqValue, -3.5f);
    // Each payload is sent as a set and must come back unchanged as the first reply. What was
    // stored is read back after the loop.
    struct Case {
        const char* what;
        uint32_t address;
        Bytes payload;
    };
    const Case cases[] = {
        {"knob value", kPresetSingle, knob},
        {"volume", kPresetSingle, ints({0x01050003, 77})},
        {"slot switch", kPresetSingle, ints({0x01050002, 1, 0})},
        {"quick knob", kPresetSingle, ints({0x01020001, 2, 5})},
        {"footswitch hold", kPresetSingle, ints({0x01030002, 2, 7})},
        {"CTRL target", kPresetSingle, ints({0x01080001, 1, 3, 1})},
        {"global tempo", kGlobalSingle, ints({0x2600, 140})},
        {"MIDI channel", kGlobalSingle, ints({0x6102, 9})},
        {"drum style and genre", kGlobalSingle, ints({0x8200, 0x00050003})},
        {"EQ value", 0x16000002, eqValue},
        {"EQ switch", 0x16000001, ints({0x16000001, 1})},
        {"unknown address", 0x13000005, ints({1, 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = exchange(c.address, c.payload, kSet);
        // Just the first reply is compared, because an edit may be followed by a report of the
        // modified flag.
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r[0].address, c.address);
        EXPECT_EQ(r[0].bytes, c.payload);
    }
    // Type 17 and 18 on one address are different commands: the request
    // reads what the set stored.
    EXPECT_EQ(ask(0x16000001, ints({0x16000001})), ints({0x16000001, 1}));
    EXPECT_EQ(ask(kGlobalSingle, ints({0x2600})), ints({0x2600, 140}));
    EXPECT_FLOAT_EQ(f32(ask(0x16000000), 30 * 4), -3.5f);
    const Bytes global = ask(0x11000000);
    // The tempo takes two bytes, low byte first: 140 is 0x8C followed by 0.
    EXPECT_EQ(global[48] | global[49] << 8, 140);
    EXPECT_EQ(global[40], 9);
    const Bytes drum = ask(0x13000000);
    // The value 0x00050003 carried both settings, the genre 5 in its upper half and the style 3 in
    // its lower half.
    EXPECT_EQ(drum[2], 5); // genre
    EXPECT_EQ(drum[4], 3); // style
    auto p = preset(0);
    EXPECT_FLOAT_EQ(float(p->paramValue(0, 2)), 7.5f);
    EXPECT_EQ(p->scene.presetVol, 77);
    EXPECT_EQ(p->slot.effectSlotState->at(1), 0);
    EXPECT_EQ(p->qKnob.quickAccessKnobTargetObject->at(2), 5);
    EXPECT_EQ(p->fs.stompFSHold->at(2), 7);
    // The targets form one flat list with 12 slots for each CTRL, so CTRL 1 and slot 3 are at
    // index 15.
    EXPECT_EQ(p->ctrl.ctrlTargetSlot->at(1 * 12 + 3), 1);
}

TEST_F(SimulatedPedal, ChainEditsKeepTheSequencePackedAndPushTheChain)
{
    // Preset 0 starts with six effects in slots 0..5.
    ASSERT_EQ(chain(0), (std::vector<int>{0, 1, 2, 3, 4, 5, -1, -1, -1, -1, -1, -1}));
    // Positions and module take one byte each and the model id four, 11 bytes with the command. An
    // old position of -1 inserts, a new position of -1 removes, and two different positions move.
    auto edit = [&](int oldPos, int newPos, int mod, int alg) {
        Bytes payload = ints({0x01040001});
        for (int v : {oldPos, newPos, mod})
            builder::appendInt(payload, v, 1);
        builder::appendInt(payload, alg, 4);
        return exchange(kPresetSingle, payload, kSet);
    };
    // sequence is the chain expected after the edit. addedSlot is the slot that received a model,
    // or -1 when none did.
    struct Case {
        const char* what;
        int oldPos, newPos, mod, alg;
        std::vector<int> sequence;
        int addedSlot;
    };
    // The rows build on one another, so their order matters. The insert takes the lowest free
    // slot, 6; removing position 0 frees slot 0, which the append reuses. Position 9 lies past the
    // end, so that append goes to position 6. Moving 0 to 3 takes slot 6 out and puts it back
    // after 1, 2, 3. The replacement at position 2 keeps slot 3 and changes its model.
    const Case cases[] = {
        {"insert at 1", -1, 1, 7, 2048, {0, 6, 1, 2, 3, 4, 5, -1, -1, -1, -1, -1}, 6},
        {"remove at 0", 0, -1, 0, 0, {6, 1, 2, 3, 4, 5, -1, -1, -1, -1, -1, -1}, -1},
        {"append past the end", -1, 9, 0, 256, {6, 1, 2, 3, 4, 5, 0, -1, -1, -1, -1, -1}, 0},
        {"move 0 to 3", 0, 3, -1, -1, {1, 2, 3, 6, 4, 5, 0, -1, -1, -1, -1, -1}, -1},
        {"replace at 2", 2, 2, 9, 2560, {1, 2, 3, 6, 4, 5, 0, -1, -1, -1, -1, -1}, 3},
        {"remove past the end", 9, -1, 0, 0, {1, 2, 3, 6, 4, 5, 0, -1, -1, -1, -1, -1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = edit(c.oldPos, c.newPos, c.mod, c.alg);
        // The pushed chain comes before the echo of the command, so a host has the new order when
        // the echo arrives.
        ASSERT_GE(r.size(), 2u);
        ASSERT_EQ(r[0].address, kPresetSingle);
        ASSERT_EQ(i32(r[0].bytes, 0), 0x01040000);
        // The push carries just the chain part of a preset, so the dimensions are given here
        // instead of being read from the data.
        velantro::VXModelPreset pushed({7, 3, 12, 5, 1, 15});
        ASSERT_TRUE(
            pushed.readEffectData(view(Bytes(r[0].bytes.begin() + 4, r[0].bytes.end())), true));
        EXPECT_EQ(*pushed.slot.effectSlotSequence,
                  QList<int>(c.sequence.begin(), c.sequence.end()));
        // The default of -99 keeps an absent field apart from a -1 that the pedal sent.
        EXPECT_EQ(pushed.slot.effectAddedSlotId.value_or(-99), c.addedSlot);
        EXPECT_EQ(i32(r[1].bytes, 0), 0x01040001);
    }
    // The replaced slot took the delay model and its defaults (Time 400).
    auto p = preset(0);
    EXPECT_EQ(p->slot.effectSlotModule->at(3), 9);
    EXPECT_EQ(p->slot.effectSlotAlgro->at(3), 2560);
    EXPECT_FLOAT_EQ(float(p->paramValue(3, 0)), 400.0f);

    // A model change sets the defaults and pushes the chain.
    Bytes change = ints({0x01040002});
    builder::appendInt(change, 3, 1);
    builder::appendInt(change, 9, 1);
    builder::appendInt(change, 2561, 4);
    const auto r = exchange(kPresetSingle, change, kSet);
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(i32(r[0].bytes, 0), 0x01040000);
    EXPECT_EQ(r[1].bytes, change);
    EXPECT_EQ(preset(0)->slot.effectSlotAlgro->at(3), 2561);
}

TEST_F(SimulatedPedal, PastePushesTheChainThenEchoesFifteenValues)
{
    // Paste a delay (knobs at positions 0..8) in at position 0.
    Bytes paste = ints({0x01040003});
    for (int v : {-1, 0, 9})
        builder::appendInt(paste, v, 1);
    builder::appendInt(paste, 2560, 4);
    for (int k = 0; k < 9; ++k)
        builder::appendFloat(paste, float(10 * k + 1));
    const auto r = exchange(kPresetSingle, paste, kSet);
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(i32(r[0].bytes, 0), 0x01040000);
    const Bytes& echo = r[1].bytes;
    ASSERT_EQ(i32(echo, 0), 0x01040003);
    // The echo is longer than the message: 4 bytes of command, 7 of positions, module and model,
    // and 15 floats make 71 bytes, although nine values were sent.
    ASSERT_EQ(echo.size(), 4 + 7 + 15 * 4u);
    EXPECT_EQ(int8_t(echo[5]), 0); // chain position
    EXPECT_EQ(echo[6], 9);
    EXPECT_EQ(i32(echo, 7), 2560);
    // The values start at byte 11. Value 8 is 10 * 8 + 1 = 81; value 9 was not in the message and
    // comes back as 0.
    EXPECT_FLOAT_EQ(f32(echo, 11 + 4 * 8), 81.0f);
    EXPECT_FLOAT_EQ(f32(echo, 11 + 4 * 9), 0.0f);
    auto p = preset(0);
    // The pedal picks the slot for a paste, so its id is looked up in the chain before the
    // parameters are read.
    const int slot = p->slot.effectSlotSequence->at(0);
    EXPECT_FLOAT_EQ(float(p->paramValue(slot, 0)), 1.0f);
    EXPECT_FLOAT_EQ(float(p->paramValue(slot, 8)), 81.0f);
}

TEST_F(SimulatedPedal, TempoSyncSwitchSetsItsPartner)
{
    // Slot 3 becomes the delay whose switch (ID 1) syncs its time (ID 0).
    Bytes change = ints({0x01040002});
    for (int v : {3, 9})
        builder::appendInt(change, v, 1);
    builder::appendInt(change, 2560, 4);
    exchange(kPresetSingle, change, kSet);
    // Switching on turns the time from 400 into 4, and switching off brings 400 back. The on case
    // runs first, so the second pass shows a real change.
    for (auto [on, time] : {std::pair{1.0f, 4.0f}, std::pair{0.0f, 400.0f}}) {
        Bytes knob = ints({0x01050001, 3, 1});
        builder::appendFloat(knob, on);
        exchange(kPresetSingle, knob, kSet);
        EXPECT_FLOAT_EQ(float(preset(0)->paramValue(3, 0)), time);
    }
}

TEST_F(SimulatedPedal, ModifiedFlagFollowsEditsPresetChangesAndSaves)
{
    auto volume = [&](int v) { return exchange(kPresetSingle, ints({0x01050003, v}), kSet); };
    EXPECT_EQ(modifiedReports(volume(10)), std::vector<int>{1});
    // The flag is already set by the first edit, so a second edit is not reported again.
    EXPECT_TRUE(modifiedReports(volume(11)).empty());
    EXPECT_EQ(ask(kGlobalSingle, ints({0x800})), ints({0x800, 1}));
    // Choosing another preset drops the edit.
    auto r = exchange(kPresetSingle, ints({0x010A0001, 5}), kSet);
    EXPECT_EQ(r.at(0).bytes, ints({0x010A0001, 5}));
    EXPECT_EQ(modifiedReports(r), std::vector<int>{0});
    EXPECT_EQ(ask(kPresetSingle, ints({0x010A0001})), ints({0x010A0001, 5}));
    volume(12);
    // Saving names the target preset and gives it a name in a 17-byte field. Here the target is
    // the current preset, so the working copy with volume 12 is what gets stored.
    Bytes save = ints({5});
    builder::appendText(save, "Saved Tone", 17);
    r = exchange(0x05000001, save, kSet);
    EXPECT_EQ(r.at(0).bytes, save);
    EXPECT_EQ(modifiedReports(r), std::vector<int>{0});
    EXPECT_EQ(preset(5)->info.presetName, "Saved Tone");
    // Another preset is chosen before reading 5, so the volume must come from what was saved and
    // not from the preset being edited.
    exchange(kPresetSingle, ints({0x010A0001, 0}), kSet);
    EXPECT_EQ(preset(5)->scene.presetVol, 12);
    // Unsaved edits are lost on a preset change.
    volume(99);
    exchange(kPresetSingle, ints({0x010A0001, 1}), kSet);
    // Volume 99 was set while preset 0 was current; after choosing preset 1 it must be gone from
    // preset 0.
    EXPECT_NE(preset(0)->scene.presetVol, 99);
}

TEST_F(SimulatedPedal, PresetListOperationsAndTheirAcknowledgements)
{
    const Bytes list = ask(kPresetSingle, ints({0x010A0000}));
    auto name = [](const Bytes& l, int row) {
        return std::string(reinterpret_cast<const char*>(&l[4 + 960 + 17 * row]));
    };
    // Ids take the first 960 bytes after the command, one for each row, and the names follow them.
    // A row is a position in the list; the id tells which preset sits there.
    auto id = [](const Bytes& l, int row) { return i32(l, 4 + 4 * row); };
    const std::string name2 = name(list, 2);

    // Copy: source first, then target; the target keeps its id.
    exchange(0x05000006, ints({2, 7}), kSet);
    Bytes after = ask(kPresetSingle, ints({0x010A0000}));
    EXPECT_EQ(name(after, 7), name2);
    EXPECT_EQ(id(after, 7), 7);

    // Move 0 to 3: ids travel with their presets; the current preset follows.
    exchange(0x05000003, ints({0, 3}), kSet);
    after = ask(kPresetSingle, ints({0x010A0000}));
    EXPECT_EQ(id(after, 3), 0);
    EXPECT_EQ(id(after, 0), 1);
    EXPECT_EQ(ask(kPresetSingle, ints({0x010A0001})), ints({0x010A0001, 3}));
    // Rows 0 to 3 now hold the ids 1, 2, 3, 0. Row 2 is the preset that used to be at 3, and its
    // name identifies the exported data later on.
    const std::string movedName = name(after, 2);

    // Delete: the preset becomes empty, named after the pedal.
    auto r = exchange(0x05000005, ints({9}), kSet);
    // The echo comes first, then an acknowledgement on 0x17000000 with the command, the index and
    // a status, where 0 is success.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].address, 0x17000000u);
    EXPECT_EQ(r[1].bytes, ints({0x05000005, 9, 0}));
    auto deleted = preset(9);
    EXPECT_EQ(deleted->info.presetName, "Velantro Studio");
    EXPECT_EQ(deleted->slot.effectSlotSequence->count(-1), 12);

    // Export 2, import it into 9.
    const Bytes exported = ask(0x10000002, ints({2}));
    ASSERT_EQ(i32(exported, 0), 2);
    const Bytes data(exported.begin() + 4, exported.end());
    // An import has the same layout as an export, so the source index is cut off and 9 put in its
    // place. It is answered by the acknowledgement without an echo.
    r = exchange(0x10000002, ints({9}) + data, kSet);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].address, 0x17000000u);
    EXPECT_EQ(r[0].bytes, ints({0x10000002, 9, 0}));
    EXPECT_EQ(preset(9)->info.presetName.toStdString(), movedName);
    // Bytes that are no preset are refused and keep what was there.
    r = exchange(0x10000002, ints({9, 1, 2, 3}), kSet);
    // Status 1 is a refusal. The name check after it shows that the failed import left the earlier
    // one in place.
    EXPECT_EQ(r.at(0).bytes, ints({0x10000002, 9, 1}));
    EXPECT_EQ(preset(9)->info.presetName.toStdString(), movedName);

    // Rename and style of a list row.
    Bytes rename = ints({0x01010001, 4});
    builder::appendText(rename, "Night Drive", 17);
    EXPECT_EQ(exchange(kPresetSingle, rename, kSet).at(0).bytes, rename);
    Bytes style = ints({0x01010004, 4});
    builder::appendText(style, "Jazz", 10);
    exchange(kPresetSingle, style, kSet);
    EXPECT_EQ(preset(4)->info.presetName, "Night Drive");
    EXPECT_EQ(preset(4)->info.style, "Jazz");
}

TEST_F(SimulatedPedal, UserIrAndCloneWritesAreStoredAndAcknowledged)
{
    // Builds slot, a zero, the checksum, a 20-byte name and the data, 32 bytes in front of the
    // data. The text is written one byte wider and that byte dropped, so a name may use the full
    // 20 bytes.
    auto transfer = [](int slot, const std::string& name, int size, int checksum) {
        Bytes data(size_t(size), 0x11);
        Bytes payload = ints({slot, 0, checksum});
        builder::appendText(payload, name, 21); // 20 bytes kept, zero-filled
        payload.resize(payload.size() - 1);
        return payload + data;
    };
    // The clone checksum is the sum of the data bytes: 8840 times 17 is 150280. One more than that
    // must be refused.
    const int cloneSum = 8840 * 0x11;
    struct Case {
        const char* what;
        uint32_t address;
        Bytes payload;
        uint32_t ack; // 0: none
    };
    // The IR rows carry a checksum of 0 although their bytes do not add up to it, and the first is
    // still accepted, so the checksum decides for clones and not for IRs. A refused write gets no
    // reply at all.
    const Case cases[] = {
        {"IR into slot 3", 0x14000001, transfer(3, "Room", 4096, 0), 0x14000003},
        {"IR into a slot that is not there", 0x14000001, transfer(20, "Room", 4096, 0), 0},
        {"IR short of its data", 0x14000001, transfer(4, "Room", 100, 0), 0},
        {"clone into slot 9", 0x18000001, transfer(9, "Plexi Clone", 8840, cloneSum), 0x18000003},
        {"clone with a wrong checksum", 0x18000001, transfer(8, "Bad", 8840, cloneSum + 1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = exchange(c.address, c.payload, kSet);
        if (!c.ack) {
            EXPECT_TRUE(r.empty());
            continue;
        }
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].address, c.ack);
        // The acknowledgement has an address of its own and names the write it answers in its
        // first integer.
        EXPECT_EQ(i32(r[0].bytes, 0), int32_t(c.address));
    }
    const Bytes irs = ask(0x14000000);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&irs[160 + 17 * 3])), "Room");
    // The short write left slot 4 with its default name, which shows that the name is not stored
    // ahead of the data check.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&irs[160 + 17 * 4])), "User IR 05");
    const Bytes clones = ask(0x18000000);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&clones[80 + 17 * 9])), "Plexi Clone");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&clones[80 + 17 * 8])), "User Clone 09");

    Bytes rename = ints({6});
    builder::appendText(rename, "Sixteen chars ok+more", 17);
    // Cuts the field to 16 bytes, so the name arrives without a terminating zero. The pedal has to
    // end it after "Sixteen chars ok" by itself.
    rename.resize(4 + 16);
    EXPECT_EQ(exchange(0x14000002, rename, kSet).at(0).bytes, rename);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&ask(0x14000000)[160 + 17 * 6])),
              "Sixteen chars ok");
    Bytes cloneRename = ints({0});
    builder::appendText(cloneRename, "Tweed", 16);
    exchange(0x18000002, cloneRename, kSet);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&ask(0x18000000)[80])), "Tweed");
}

TEST_F(SimulatedPedal, EnterUpdateRestartsIntoUpdateModeAndBackAfterTheUpdate)
{
    auto found = [] {
        // The scan callback is a plain function pointer and can capture nothing, so the result is
        // kept in a static that is cleared before each scan.
        static std::vector<int32_t> indexes;
        indexes.clear();
        LINK(scanInDevice)
        ("Velantro Studio",
         [](const int32_t* values, int32_t count) { indexes.assign(values, values + count); });
        return !indexes.empty();
    };
    ASSERT_GT(LINK(sendMidiMessage)(handle, 0x0500000E, nullptr, 0, kSet), 0);
    // Uses take instead of replies, because the state post that is expected here would be filtered
    // out there.
    const auto dropped = take();
    ASSERT_EQ(dropped.size(), 1u); // no echo, only the state
    EXPECT_EQ(dropped[0].kind, VX_PORT_STATE);
    EXPECT_EQ(dropped[0].values.at(3), 0);
    // The pedal dropped off: state 0, the connection dead, nothing found
    // until the host closes it.
    EXPECT_FALSE(LINK(checkDeviceConnecting)(handle));
    EXPECT_EQ(LINK(sendMidiMessage)(handle, 0x12000000, nullptr, 0, kRequest), -1);
    EXPECT_FALSE(found());
    // A new connection is refused until the dead one has been closed, even though the pedal is on
    // its way back.
    EXPECT_EQ(open(), nullptr);
    LINK(disConnectDevice)(handle);
    ASSERT_TRUE(found());
    handle = open();
    ASSERT_NE(handle, nullptr);
    take();

    // In update mode only the probe is answered.
    EXPECT_TRUE(exchange(0x11000000, {}, kRequest).empty());
    EXPECT_EQ(exchange(0x12000000, {}, kRequest).size(), 1u);

    QTemporaryDir dir;
    const QString firmware = dir.filePath("fw.bin");
    QFile file(firmware);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(64, 'f'));
    file.close();
    // The call returns 0 for a path that does not exist and for the real file alike, so the posts
    // that follow are what tell them apart.
    EXPECT_EQ(LINK(deviceStartUpdate)(handle, "/no/such/firmware.bin"), 0);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(LINK(deviceStartUpdate)(handle, firmware.toUtf8().constData()), 0);
    std::vector<std::pair<int64_t, int64_t>> progress;
    for (const Posted& p : take()) {
        // values[4] and values[5] are the amount done and the total. The run has to begin at 0 and
        // end with both equal.
        if (p.kind == VX_PORT_PROGRESS && p.values.at(3) == 1)
            progress.emplace_back(p.values.at(4), p.values.at(5));
    }
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front().first, 0);
    EXPECT_EQ(progress.back().first, progress.back().second);
    // It restarts once more, then runs normally.
    EXPECT_FALSE(LINK(checkDeviceConnecting)(handle));
    LINK(disConnectDevice)(handle);
    // The restart ends the connection again, so the old handle is closed and a new one opened. The
    // unanswered probe then shows that update mode is over.
    handle = open();
    ASSERT_NE(handle, nullptr);
    take();
    EXPECT_TRUE(exchange(0x12000000, {}, kRequest).empty());
    EXPECT_EQ(ask(0x11000000).size(), 51u);
}

TEST_F(SimulatedPedal, StartingInUpdateModeRefusesUpdatesOfANormalPedal)
{
    EXPECT_EQ(LINK(deviceStartUpdate)(handle, "/dev/null"), 0);
    EXPECT_TRUE(take().empty()); // a pedal running normally reports nothing
    // The test control changes the mode without a restart, so the same handle stays usable in both
    // modes.
    LINK(vxTestSetUpdateMode)(1);
    EXPECT_EQ(exchange(0x12000000, {}, kRequest).size(), 1u);
    EXPECT_TRUE(exchange(kPresetSingle, ints({0x010A0000}), kRequest).empty());
    LINK(vxTestSetUpdateMode)(0);
    EXPECT_EQ(ask(kPresetSingle, ints({0x010A0001})), ints({0x010A0001, 0}));
}

TEST_F(SimulatedPedal, WithheldAndTruncatedRepliesAndLatency)
{
    LINK(vxTestWithholdReply)(0x13000000, 1);
    // The first 30 of the 51 bytes are delivered. A length of -1, used further down, lifts the
    // limit again.
    LINK(vxTestTruncateReply)(0x11000000, 30);
    EXPECT_TRUE(exchange(0x13000000, {}, kRequest).empty());
    EXPECT_EQ(ask(0x11000000).size(), 30u);
    EXPECT_EQ(ask(0x16000000).size(), 124u); // other addresses untouched
    LINK(vxTestWithholdReply)(0x13000000, 0);
    LINK(vxTestTruncateReply)(0x11000000, -1);
    EXPECT_EQ(ask(0x13000000).size(), 10u);
    EXPECT_EQ(ask(0x11000000).size(), 51u);
    // With latency the answer still comes, from the worker, after the send returned.
    LINK(vxTestSetLatency)(20);
    const uint8_t none = 0;
    ASSERT_GT(LINK(sendMidiMessage)(handle, 0x13000000, &none, 0, kRequest), 0);
    // The delayed answer is still caught, because take waits until the worker has nothing left to
    // do.
    EXPECT_EQ(replies().size(), 1u);
}

TEST_F(SimulatedPedal, WhatThePedalPushesOnItsOwn)
{
    ASSERT_EQ(LINK(vxTestPedalTurnKnob)(handle, 1, 0, 3.25f), 1);
    auto r = replies();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(i32(r[0].bytes, 0), 0x01050001);
    // The value stands at byte 12, after the command, the slot and the parameter of four bytes
    // each, the same layout a host sends.
    EXPECT_FLOAT_EQ(f32(r[0].bytes, 12), 3.25f);
    EXPECT_EQ(modifiedReports(r), std::vector<int>{1});
    EXPECT_FLOAT_EQ(float(preset(0)->paramValue(1, 0)), 3.25f);

    // Three knobs are turned in one message and the arrays pair up by position. A slot of -1 marks
    // a knob without a target, here the middle one.
    const int32_t slotIds[3] = {0, -1, 2};
    const int32_t params[3] = {1, 1, 3};
    const float values[3] = {1.5f, 2.5f, 3.5f};
    ASSERT_EQ(LINK(vxTestPedalTurnKnobs)(handle, slotIds, params, values), 1);
    r = replies();
    ASSERT_EQ(r.size(), 1u);
    // The 22 bytes are the command, three slot ids and three parameter numbers of one byte each,
    // and three floats. The slot ids come first, so byte 5 is the second of them, -1.
    ASSERT_EQ(r[0].bytes.size(), 4 + 6 + 12u);
    EXPECT_EQ(i32(r[0].bytes, 0), 0x01050008);
    EXPECT_EQ(int8_t(r[0].bytes[5]), -1);
    EXPECT_FLOAT_EQ(float(preset(0)->paramValue(2, 3)), 3.5f);

    ASSERT_EQ(LINK(vxTestPedalOverload)(handle, 1), 1);
    EXPECT_EQ(replies().at(0).bytes, ints({0x700, 1}));

    ASSERT_EQ(LINK(vxTestPedalSelectPreset)(handle, 17), 1);
    r = replies();
    // The modified flag is dropped before the new index is announced, so the index is the last
    // reply.
    EXPECT_EQ(modifiedReports(r), std::vector<int>{0});
    EXPECT_EQ(r.back().bytes, ints({0x010A0001, 17}));
    EXPECT_EQ(ask(kPresetSingle, ints({0x010A0001})), ints({0x010A0001, 17}));
    EXPECT_EQ(LINK(vxTestPedalSelectPreset)(nullptr, 1), 0);
}

TEST_F(SimulatedPedal, FactoryResetReportsItsProgressAndRestoresTheState)
{
    Bytes rename = ints({0x01010001, 0});
    builder::appendText(rename, "Mine", 17);
    exchange(kPresetSingle, rename, kSet);
    exchange(kGlobalSingle, ints({0x2600, 150}), kSet);
    ASSERT_EQ(LINK(vxTestPedalFactoryReset)(handle), 1);
    // The reset posts more than its progress, so the replies are filtered by address before the
    // values are compared.
    std::vector<int> progress;
    for (const Posted& p : replies()) {
        if (p.address == 0x05000007)
            progress.push_back(i32(p.bytes, 0));
    }
    EXPECT_EQ(progress, (std::vector<int>{0, 25, 50, 75, 100}));
    EXPECT_NE(preset(0)->info.presetName, "Mine");
    EXPECT_EQ(ask(kGlobalSingle, ints({0x2600})), ints({0x2600, 120}));
}

TEST_F(SimulatedPedal, StateFileKeepsThePedalAcrossRuns)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("pedal.json").toUtf8();
    // Naming a path that has no file yet writes the current state there at once.
    LINK(vxTestSetStateFile)(path.constData());
    ASSERT_TRUE(QFile::exists(dir.filePath("pedal.json")));
    Bytes rename = ints({0x01010001, 8});
    builder::appendText(rename, "Kept", 17);
    exchange(kPresetSingle, rename, kSet);
    exchange(kGlobalSingle, ints({0x2600, 133}), kSet);
    LINK(disConnectDevice)(handle); // settings are written when the connection closes
    handle = nullptr;
    // No temporary file stays beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"pedal.json"});

    // The reset puts the pedal in memory back to its defaults, and the tempo of 120 proves it. The
    // 133 read later can then have come from the file alone.
    LINK(vxTestReset)();
    handle = open();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(ask(kGlobalSingle, ints({0x2600})), ints({0x2600, 120}));
    LINK(vxTestSetStateFile)(path.constData());
    EXPECT_EQ(ask(kGlobalSingle, ints({0x2600})), ints({0x2600, 133}));
    EXPECT_EQ(preset(8)->info.presetName, "Kept");

    // Lets go of the file before dir deletes its folder at the end of the test.
    LINK(vxTestSetStateFile)(nullptr);
}

// A state file the pedal cannot read is the user's all the same: it is kept
// under a new name, never written over, and saying so is the pedal's
// business; so is a write that fails.
TEST_F(SimulatedPedal, StateFileThatDoesNotReadIsKeptAside)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("pedal.json");
    const QByteArray path = file.toUtf8();
    Bytes rename = ints({0x01010001, 8});
    builder::appendText(rename, "Current", 17);
    exchange(kPresetSingle, rename, kSet);
    // Three kinds of damage: valid JSON with an empty preset list, JSON that stops halfway, and
    // bytes that are no text. The last one begins with a zero byte, so its length has to be given.
    const QByteArray contents[] = {
        "{\"format\": 1, \"presets\": []}",
        "{\"format\": 1, \"current\": 3, \"pres", // cut off mid-write by something else
        QByteArray("\x00\xff\x10", 3),
    };
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.toStdString());
        // Removes what the previous round left, including its set-aside copy, so that exactly one
        // such copy can be expected below.
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(name));
        QFile broken(file);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(content);
        broken.close();

        testing::internal::CaptureStderr();
        LINK(vxTestSetStateFile)(path.constData());
        const std::string said = testing::internal::GetCapturedStderr();

        const QStringList aside =
            QDir(dir.path()).entryList({"pedal.json.unreadable-*"}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << QDir(dir.path()).entryList().join(' ').toStdString();
        QFile kept(dir.filePath(aside.front()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), content);
        // The message must name the file the old contents went to, so that the user can find them.
        EXPECT_NE(said.find(aside.front().toStdString()), std::string::npos) << said;
        // The pedal goes on from where it was, and keeps that in the file.
        EXPECT_EQ(preset(8)->info.presetName, "Current");
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // The pedal writes the field without a space after the colon while the damaged texts have
        // one, so a match means that the file was written anew.
        EXPECT_TRUE(written.readAll().contains("\"format\":1"));
    }
    LINK(vxTestSetStateFile)(nullptr);

    // A state that cannot be written is reported, not taken for written.
    const QByteArray nowhere = dir.filePath("missing/folder/pedal.json").toUtf8();
    testing::internal::CaptureStderr();
    LINK(vxTestSetStateFile)(nowhere.constData());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("was not written"), std::string::npos) << said;
    EXPECT_NE(said.find("missing/folder/pedal.json"), std::string::npos) << said;
    LINK(vxTestSetStateFile)(nullptr);
}

TEST_F(SimulatedPedal, ParameterCountLaysEveryPresetOutAnew)
{
    // Preset 0's first slot is the drive model whose knobs 0 and 4 are 50 and 20001.
    for (int refused : {0, -1, 65})
        EXPECT_FALSE(velantro::test::standIn::setSlotParamCount(refused)) << refused;
    // The count goes down and up again, so stale values from a wider or narrower layout would
    // show.
    for (int count : {16, 15, 9, 16}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(velantro::test::standIn::setSlotParamCount(count));
        for (int index : {0, 1, 239}) {
            auto p = preset(index);
            EXPECT_EQ(p->dimensions().slotParamCount, count);
            // Twelve slots times the count: 192 values for 16, 180 for 15 and 108 for 9.
            EXPECT_EQ(p->scene.paramValues.value_or(QList<double>{}).size(), 12 * count);
        }
        auto first = preset(0);
        EXPECT_FLOAT_EQ(float(first->paramValue(0, 0)), 50.0f);
        EXPECT_FLOAT_EQ(float(first->paramValue(0, 4)), 20001.0f);
    }
    // The last parameter of a 16-parameter slot is a knob like any other.
    Bytes knob = ints({0x01050001, 2, 15});
    builder::appendFloat(knob, 7.5f);
    exchange(kPresetSingle, knob, kSet);
    EXPECT_FLOAT_EQ(float(preset(0)->paramValue(2, 15)), 7.5f);
    // A preset of another count is not imported.
    ASSERT_TRUE(velantro::test::standIn::setSlotParamCount(15));
    // The exported reply begins with its index, 3, so it can be sent back as an import into the
    // same preset without rebuilding it.
    const Bytes fifteen = ask(0x10000002, ints({3}));
    ASSERT_TRUE(velantro::test::standIn::setSlotParamCount(16));
    const auto acks = exchange(0x10000002, fifteen, kSet);
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0].bytes, ints({0x10000002, 3, 1}));
    // A reset goes back to 15 unless the environment names a valid count.
    for (auto [env, count] : {std::pair{"16", 16}, {"99", 15}, {"16x", 15}, {"", 15}}) {
        SCOPED_TRACE(env);
        setenv("VELANTRO_SIM_SLOT_PARAMS", env, 1);
        LINK(vxTestReset)();
        EXPECT_EQ(preset(0)->dimensions().slotParamCount, count);
    }
    // The environment belongs to the whole process, so later tests would start with the wrong
    // count if this stayed set.
    unsetenv("VELANTRO_SIM_SLOT_PARAMS");
}

namespace {

// The pedal's whole state, as its test control gives it.
std::string pedalState()
{
    // A first call without a buffer gives the length. The second gets room for the text and its
    // terminating zero, and the zero is then cut off.
    const int32_t size = LINK(vxTestPedalState)(nullptr, 0);
    std::string text(size_t(size) + 1, '\0');
    LINK(vxTestPedalState)(text.data(), size + 1);
    text.resize(size_t(size));
    return text;
}

Bytes text(const std::string& t, int width)
{
    Bytes out;
    builder::appendText(out, t, width);
    return out;
}

Bytes floats(std::initializer_list<float> values)
{
    Bytes out;
    for (float v : values)
        builder::appendFloat(out, v);
    return out;
}

// One byte a value, as chain positions and modules are sent; -1 becomes 0xFF.
Bytes bytes8(std::initializer_list<int> values)
{
    Bytes out;
    for (int v : values)
        builder::appendInt(out, v, 1);
    return out;
}

} // namespace

namespace {

// what also becomes part of the test's name. needed can be shorter than whole, because some
// messages end in parts the pedal can do without.
struct CutCase {
    const char* what;
    uint32_t address;
    Bytes whole;
    size_t needed; // a message of this length is acted on
};

// Every set message the pedal acts on, whole.
std::vector<CutCase> cutCases()
{
    const Bytes pasteValues = floats({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    const Bytes irWrite = ints({2, 0, 0}) + text("Cab", 20) + Bytes(4096, 0);
    // The checksum 21 is the sum of three bytes of 7, and the rest of the data is zero. A cut in
    // that rest leaves the sum right, so the length has to be what gets it refused.
    const Bytes cloneWrite = ints({1, 0, 3 * 7}) + text("Amp", 20) + Bytes(3, 7) + Bytes(8837, 0);
    // Each message has to differ from the pedal's state after a reset, or sending it whole would
    // change nothing. A rename needs 9 bytes: command, index and one character. A paste needs 11,
    // since its values may be left out, and a save needs just the index.
    return {
        {"rename", kPresetSingle, ints({0x01010001, 8}) + text("Short", 17), 9},
        {"style", kPresetSingle, ints({0x01010004, 8}) + text("Jazz", 10), 9},
        {"quick_knob_target", kPresetSingle, ints({0x01020001, 2, 5}), 12},
        {"quick_knob_parameter", kPresetSingle, ints({0x01020002, 2, 5}), 12},
        {"footswitch_press", kPresetSingle, ints({0x01030001, 2, 7}), 12},
        {"footswitch_hold", kPresetSingle, ints({0x01030002, 2, 7}), 12},
        {"footswitch_AB", kPresetSingle, ints({0x01030003, 1, 7}), 12},
        {"footswitch_reset", kPresetSingle, ints({0x01030004}), 4},
        {"chain_add", kPresetSingle, ints({0x01040001}) + bytes8({-1, 6, 3}) + ints({1024}), 11},
        {"model_change", kPresetSingle, ints({0x01040002}) + bytes8({1, 3}) + ints({1024}), 10},
        {"paste", kPresetSingle,
         ints({0x01040003}) + bytes8({-1, 6, 3}) + ints({1024}) + pasteValues, 11},
        {"knob_value", kPresetSingle, ints({0x01050001, 0, 2}) + floats({7.5f}), 16},
        {"slot_switch", kPresetSingle, ints({0x01050002, 0, 0}), 12},
        {"volume", kPresetSingle, ints({0x01050003, 77}), 8},
        {"tempo", kPresetSingle, ints({0x01050004, 140}), 8},
        {"expression_target", kPresetSingle,
         ints({0x01070002, 1, 2, 3, 4}) + floats({10.0f, 90.0f}), 28},
        {"expression_minimum", kPresetSingle, ints({0x01070003, 1, 2}) + floats({10.0f}), 16},
        {"expression_maximum", kPresetSingle, ints({0x01070004, 1, 2}) + floats({90.0f}), 16},
        {"CTRL_target", kPresetSingle, ints({0x01080001, 1, 3, 1}), 16},
        {"current_index", kPresetSingle, ints({0x010A0001, 7}), 8},
        {"global_value", kGlobalSingle, ints({0x2600, 140}), 8},
        {"drum_value", kGlobalSingle, ints({0x8400, 99}), 8},
        {"EQ_switch", 0x16000001, ints({0x16000001, 1}), 8},
        {"EQ_value", 0x16000002, ints({30}) + floats({-3.5f}), 8},
        {"save", 0x05000001, ints({5}) + text("Saved", 17), 4},
        {"move", 0x05000003, ints({3, 9}), 8},
        {"copy", 0x05000006, ints({3, 9}), 8},
        {"delete", 0x05000005, ints({5}), 4},
        {"user_IR_write", 0x14000001, irWrite, irWrite.size()},
        {"user_clone_write", 0x18000001, cloneWrite, cloneWrite.size()},
        {"user_IR_rename", 0x14000002, ints({2}) + text("Room", 17), 5},
        {"user_clone_rename", 0x18000002, ints({1}) + text("Tweed", 17), 5},
    };
}

// GoogleTest finds this by its name and prints the label in place of the struct's raw bytes.
void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.what;
}

class MessageCutShort : public SimulatedPedal, public ::testing::WithParamInterface<CutCase> {};

} // namespace

// A message the pedal acts on, cut short anywhere before the end of what it
// needs, changes nothing and is answered as a message the pedal does not act
// on (its own bytes back, or a refusal); whole, it changes the pedal. Under
// the sanitizers this also shows that no cut is read past its end.
TEST_P(MessageCutShort, ChangesNothing)
{
    const CutCase& c = GetParam();
    ASSERT_LE(c.needed, c.whole.size());
    // The state is compared as one text, so a change in a field that has no check of its own is
    // noticed too.
    const std::string before = pedalState();
    // Every cut of the first 40 bytes, and a few of longer messages.
    std::set<size_t> cuts;
    for (size_t n = 0; n < std::min<size_t>(c.needed, 40); ++n)
        cuts.insert(n);
    // For an IR write of 4128 bytes these are 2064, 4126 and 4127. A subtraction that wrapped
    // below zero would give a huge number, which the comparison drops.
    for (size_t n : {c.needed / 2, c.needed - 2, c.needed - 1})
        if (n < c.needed)
            cuts.insert(n);
    for (size_t n : cuts) {
        SCOPED_TRACE(n);
        const Bytes cut(c.whole.begin(), c.whole.begin() + long(n));
        for (const Posted& r : exchange(c.address, cut, kSet)) {
            const bool echo = r.address == c.address && r.bytes == cut;
            // A refusal is the 12-byte acknowledgement whose third integer, the status, is 1.
            const bool refusal =
                r.address == 0x17000000 && r.bytes.size() == 12 && i32(r.bytes, 8) == 1;
            EXPECT_TRUE(echo || refusal) << std::hex << r.address << " " << r.bytes.size();
        }
    }
    const std::string afterCuts = pedalState();
    EXPECT_EQ(afterCuts, before) << "a cut message changed the pedal";
    // Without this step a message that the pedal ignores altogether would pass the test.
    exchange(c.address, c.whole, kSet);
    EXPECT_NE(pedalState(), afterCuts) << "the whole message changed nothing";
}

// The label is used as the name of the test, which is why the labels have underscores instead of
// spaces.
INSTANTIATE_TEST_SUITE_P(EveryHandledSet, MessageCutShort, ::testing::ValuesIn(cutCases()),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SimulatedPedal, ImportsAndRequestsCutShort)
{
    // An import cut inside its index or a block is refused and stores nothing.
    LINK(vxTestReset)();
    const Bytes exported = ask(0x10000002, ints({3}));
    const std::string before = pedalState();
    // The lengths 0 and 3 end inside the index, 9 and 19 inside the preset data, and the last is
    // one byte short of the whole.
    for (size_t n :
         {size_t(0), size_t(3), size_t(4 + 5), size_t(4 + 12 + 3), exported.size() - 1}) {
        SCOPED_TRACE(n);
        const auto r =
            exchange(0x10000002, Bytes(exported.begin(), exported.begin() + long(n)), kSet);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].address, 0x17000000u);
        EXPECT_EQ(i32(r[0].bytes, 8), 1);
    }
    EXPECT_EQ(pedalState(), before);
    // Requests that need a field are echoed without it.
    const std::pair<uint32_t, Bytes> requests[] = {
        {kPresetSingle, ints({0x010A0000})},
        {kGlobalSingle, ints({0x2600})},
        {0x16000002, ints({3})},
    };
    for (const auto& [address, whole] : requests) {
        for (size_t n = 0; n < whole.size(); ++n) {
            const Bytes cut(whole.begin(), whole.begin() + long(n));
            // The reply must have the same bytes as the cut request, including the empty one, and
            // there must be exactly one of it.
            EXPECT_EQ(ask(address, cut), cut) << std::hex << address << " cut to " << n;
        }
    }
}

// Latency delays each answer from its own request, as a wire would: requests
// that get no answer cost the next one nothing, and a quicker answer never
// overtakes an earlier one.
TEST_F(SimulatedPedal, LatencyDelaysEachAnswerNotTheQueue)
{
    // The lambda returns nothing because ASSERT_GT leaves it with a plain return. It does not wait
    // for the answer, as exchange would.
    auto send = [&](uint32_t address) {
        const uint8_t none = 0;
        ASSERT_GT(LINK(sendMidiMessage)(handle, int32_t(address), &none, 0, kRequest), 0);
    };
    // Waits for `count` replies, at most a few seconds.
    auto arrived = [&](size_t count) {
        std::unique_lock lock(g_mutex);
        // Counts what has been posted without taking it out. Waiting for the worker to fall idle,
        // as take does, would hide which answer came first or how long it took.
        return g_postedMore.wait_for(lock, std::chrono::seconds(5), [&] {
            size_t received = 0;
            for (const Posted& p : g_posted)
                received += p.kind == VX_PORT_RECEIVE;
            return received >= count;
        });
    };
    // Four probes a pedal running normally does not answer, each of which
    // would take a minute to answer.
    LINK(vxTestSetLatency)(60000);
    for (int i = 0; i < 4; ++i)
        send(0x12000000);
    // The latency counts at the time of sending, so this change applies to the next request and
    // leaves the four probes at a minute each. The five-second limit then tells the two behaviours
    // apart.
    LINK(vxTestSetLatency)(0);
    send(0x13000000);
    EXPECT_TRUE(arrived(1)) << "the answer waited behind requests that get none";

    // A slow answer, then a quick one: they arrive in the order asked.
    take();
    // The first request is delayed by 300 ms and the second not at all, so an answer sent as soon
    // as it was ready would arrive in the wrong order.
    LINK(vxTestSetLatency)(300);
    send(0x11000000);
    LINK(vxTestSetLatency)(0);
    send(0x13000000);
    ASSERT_TRUE(arrived(2));
    const auto r = replies();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].address, 0x11000000u);
    EXPECT_EQ(r[1].address, 0x13000000u);
}
