#include "PresetControlFixture.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "support/ConsoleCapture.h"
#include "support/StandInLink.h"

using namespace velantro;
using namespace velantro::test;

namespace {

class PresetControlTest : public PresetControlFixture {
protected:
    // A completion that records its one result.
    VXCompletion record(std::optional<VXCommandResult>& into)
    {
        // Holds a reference to the caller's variable, which must therefore outlive the wait.
        return [&into](const VXCommandResult& r) {
            // A second completion fails here even in tests that look at the result just once.
            EXPECT_FALSE(into.has_value()) << "completed twice";
            into = r;
        };
    }
    // Stands in for the answer to a request: waits are matched by this address.
    void notice(qint64 address) { context.bus().fire(VXMessageNoticeEvent{address}); }
};

// ---- Waiting ---------------------------------------------------------------

TEST_F(PresetControlTest, WaitCompletesOnTheFirstMatchingNoticeOnly)
{
    std::optional<VXCommandResult> first, second;
    control().waitForResult(0x800, record(first));
    control().waitForResult(0x801, record(second));
    notice(0x10000001);
    notice(0x800);
    // The repeated notice finds the first wait already finished. If it completed it again,
    // record() would report it.
    notice(0x800);
    ASSERT_TRUE(spinUntil([&] { return first.has_value(); }));
    // The spin above can stop as soon as the first result is there, so the remaining notices are
    // delivered before the checks that follow.
    ASSERT_TRUE(deliverBus(context.bus()));
    EXPECT_TRUE(first->ok);
    EXPECT_EQ(first->notice.address, 0x800);
    EXPECT_FALSE(second);
    // The wait for 0x801 is still open, as none of the notices had its address.
    EXPECT_EQ(control().pendingWaitCount(), 1);
    // Ends the other wait while its result is still in scope.
    context.dropConnectionState();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->ok);
}

TEST_F(PresetControlTest, RequestsCompleteOnTheirOwnNotice)
{
    struct Case {
        const char* name;
        std::function<bool(VXModelPresetControl&, VXCompletion)> call;
        // For several rows this is a neighbouring address, such as 0x14000002 of a user IR rename
        // against 0x14000000 of the list request.
        qint64 notOurs; // a notice that must not complete it
        qint64 ours;
    };
    using C = VXModelPresetControl;
    // Some awaited addresses are the request's own code read as a little-endian number: the list
    // request sends 00000A01 and waits for 0x010A0000, the modified check sends 00080000 and waits
    // for 0x800. Others, such as the global data request, wait for the address they were sent to.
    const Case cases[] = {
        {"list", [](C& c, VXCompletion d) { return c.startLoadPresetList(d); }, 0x10000001,
         0x010A0000},
        {"current preset", [](C& c, VXCompletion d) { return c.requestCurretPerset(true, d); },
         0x10000001, 0x10000000},
        {"modified", [](C& c, VXCompletion d) { return c.checkPresetIfModified(d); }, 0x11000001,
         0x800},
        {"user IR", [](C& c, VXCompletion d) { return c.requestUserIrList(true, d); }, 0x14000002,
         0x14000000},
        {"user clone", [](C& c, VXCompletion d) { return c.requestUserCloneList(true, d); },
         0x18000002, 0x18000000},
        {"global", [](C& c, VXCompletion d) { return c.requestGlobalData(d); }, 0x11000001,
         0x11000000},
        {"drum", [](C& c, VXCompletion d) { return c.requestDrumData(d); }, 0x8100, 0x13000000},
        {"EQ", [](C& c, VXCompletion d) { return c.requestGlobalEQ(d); }, 0x16000001, 0x16000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<VXCommandResult> result;
        ASSERT_TRUE(c.call(control(), record(result)));
        notice(c.notOurs);
        // Gives the wrong notice its chance to arrive; the check for no result would otherwise
        // pass without testing anything.
        ASSERT_TRUE(deliverBus(context.bus()));
        EXPECT_FALSE(result);
        notice(c.ours);
        ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
        EXPECT_TRUE(result->ok);
    }
}

TEST_F(PresetControlTest, ListWaitIgnoresTheDeviceNoticeOfItsOwnReply)
{
    std::optional<VXCommandResult> result;
    ASSERT_TRUE(control().startLoadPresetList(record(result)));
    // The reply carries the list command's code and nothing more. Its arrival alone must not end
    // the wait for the list.
    device->reply(0x10000001, hex("00000A01"));
    ASSERT_TRUE(deliverBus(context.bus()));
    EXPECT_FALSE(result);
    // Ends the open wait now, while the variable that its completion writes to is still in scope.
    context.dropConnectionState();
}

TEST_F(PresetControlTest, RequestsWithoutWaitCompleteAtOnce)
{
    std::optional<VXCommandResult> ir, clone, current;
    EXPECT_TRUE(control().requestUserIrList(false, record(ir)));
    EXPECT_TRUE(control().requestUserCloneList(false, record(clone)));
    EXPECT_TRUE(control().requestCurretPerset(false, record(current)));
    // No event loop has run yet, so the completions must have been run inside the calls. The check
    // also guards the dereferences below.
    ASSERT_TRUE(ir && clone && current);
    EXPECT_TRUE(ir->ok && clone->ok && current->ok);
    EXPECT_EQ(control().pendingWaitCount(), 0);
}

TEST_F(PresetControlTest, WaitsFailWhenTheAnswerCannotCome)
{
    struct Case {
        const char* name;
        int timeoutMs;
        std::function<void(WindowContext&)> end; // after the requests went out
    };
    // The first two rows keep the default timeout, so the ending they trigger is what must fail
    // the waits. The last row does nothing and relies on a timeout of 1 ms.
    const Case cases[] = {
        {"device lost", VXModelPresetControl::kDefaultWaitTimeoutMs,
         [](WindowContext& w) {
             w.bus().fire(VXDeviceStateChangeEvent{ConnectionStatus::notConnected});
         }},
        {"connection state dropped", VXModelPresetControl::kDefaultWaitTimeoutMs,
         [](WindowContext& w) { w.dropConnectionState(); }},
        {"no answer in time", 1, [](WindowContext&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetState();
        // Set before the requests go out, so that their waits are covered by this row's timeout.
        control().setWaitTimeoutMs(c.timeoutMs);
        // Two waits are open at once, a request and a paste, and one ending must fail both of
        // them.
        std::optional<VXCommandResult> list, paste;
        ASSERT_TRUE(control().startLoadPresetList(record(list)));
        ASSERT_TRUE(control().pasteEffectChain(-1, 0, 1, 200, {0.0}, record(paste)));
        c.end(context);
        ASSERT_TRUE(spinUntil([&] { return list.has_value() && paste.has_value(); }));
        EXPECT_FALSE(list->ok);
        EXPECT_FALSE(paste->ok);
        EXPECT_FALSE(list->error.isEmpty());
        // A late notice changes nothing.
        notice(0x010A0000);
        // Delivered while both variables still exist; a completion run for a second time would be
        // reported by record().
        ASSERT_TRUE(deliverBus(context.bus()));
    }
}

TEST_F(PresetControlTest, ARequestThatDoesNotGoOutFailsAndLeavesNoWait)
{
    std::optional<VXCommandResult> refused;
    // Here a device is present but refuses the message, whereas the bare context further down has
    // no device. Both must run the completion with a failure before the call returns.
    device->setAccepting(false);
    EXPECT_FALSE(control().requestGlobalData(record(refused)));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok);
    EXPECT_EQ(control().pendingWaitCount(), 0);

    WindowContext bare;
    // Created before the call so that the log line is captured.
    ConsoleCapture console;
    std::optional<VXCommandResult> none;
    EXPECT_FALSE(VXModelPresetControl::sharedInstance(bare).startLoadPresetList(record(none)));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->ok);
    EXPECT_TRUE(
        console.contains(QStringLiteral("startLoadPresetList: no current device, nothing sent")));
}

// ---- Selection -------------------------------------------------------------

TEST_F(PresetControlTest, PresetRequestsInOneTurnSendOneForTheLastIndex)
{
    control().requestPresetWithIndex(3);
    control().requestPresetWithIndex(4);
    control().requestPresetWithIndex(5);
    // Nothing goes out during the calls themselves; the send waits for the event loop, which lets
    // the later index replace the earlier ones.
    EXPECT_TRUE(device->sent().isEmpty());
    ASSERT_TRUE(spinUntil([&] { return !device->sent().isEmpty(); }));
    // One more round of delivery before counting, so that a message for index 3 or 4 would have a
    // chance to show up.
    ASSERT_TRUE(deliverBus(context.bus()));
    ASSERT_EQ(device->sent().size(), 1);
    EXPECT_EQ(device->last().address, 0x10000000u);
    EXPECT_EQ(device->last().type, 17);
    EXPECT_EQ(device->last().bytes, hex("05000000"));
    // The timer must be gone after the send, so that the next request can start a new one.
    EXPECT_FALSE(control().requestTimer);
}

TEST_F(PresetControlTest, PresetRequestWithoutDeviceOnlyLogs)
{
    WindowContext bare;
    ConsoleCapture console;
    VXModelPresetControl::sharedInstance(bare).requestPresetWithIndex(7);
    // The missing device is noticed when the delayed send runs, not in the call, so the log line
    // has to be waited for.
    ASSERT_TRUE(spinUntil([&] {
        return console.contains(
            QStringLiteral("requestPresetWithIndex: no current device, nothing sent"));
    }));
}

TEST_F(PresetControlTest, SelectionWrapsAndChangesNothingHere)
{
    struct Case {
        int given;
        const char* sent;
    };
    // A value that none of the rows below selects, so that a changed index would be seen at the
    // end.
    control().presetIndex = 9;
    // With 240 presets, -1 wraps to 239 (0xEF) and 240 wraps to 0, while 17 and 239 go out as they
    // are.
    for (const Case& c : {Case{-1, "EF000000"}, Case{240, "00000000"}, Case{17, "11000000"},
                          Case{239, "EF000000"}}) {
        ASSERT_TRUE(control().changeCurretIndex(c.given));
        EXPECT_EQ(device->last().bytes, hex("01000A01") + hex(c.sent)) << c.given;
    }
    // Choosing a preset only sends the message; the local index keeps its value.
    EXPECT_EQ(control().presetIndex, 9);
}

// ---- Lookups ---------------------------------------------------------------

TEST_F(PresetControlTest, ChainLookups)
{
    // Chain [4, 1, 5, -1, 0, ...]; slot s has module s, algorithm 100 (s + 1),
    // state 1 for even s.
    struct Case {
        int position;
        int module;
        int algorithm;
        bool on;
    };
    // Position 0 holds slot 4, so the algorithm is 100 x 5 = 500 and the even slot is on. Position
    // 3 is empty and gives module -1, algorithm 0 and off.
    for (const Case& c : {Case{0, 4, 500, true}, Case{1, 1, 200, false}, Case{3, -1, 0, false}}) {
        EXPECT_EQ(control().getModuleIdWithIndex(c.position), c.module) << c.position;
        EXPECT_EQ(control().getAlgroNumberWithIndex(c.position), c.algorithm) << c.position;
        EXPECT_EQ(control().getModuleSwitchWithIndex(c.position), c.on) << c.position;
    }

    // A preset without the algorithm list gives -1, unlike an empty position or a missing preset,
    // which both give 0.
    control().currentPreset->slot.effectSlotAlgro.reset();
    EXPECT_EQ(control().getAlgroNumberWithIndex(0), -1);

    control().currentPreset = nullptr;
    EXPECT_EQ(control().getModuleIdWithIndex(0), -1);
    EXPECT_EQ(control().getAlgroNumberWithIndex(0), 0);
    EXPECT_FALSE(control().getModuleSwitchWithIndex(0));
    EXPECT_EQ(control().getSlotIndexWithId(1), -1);
    EXPECT_FALSE(control().getAlgParams(0));
}

TEST_F(PresetControlTest, SlotPositionLookup)
{
    // Slot 1 appears twice, at positions 1 and 2, and the lookup must return the first. Slots 2
    // and 5 are not in the chain, and -1 is not found either.
    control().currentPreset->slot.effectSlotSequence = QList<int>{4, 1, 1, 0};
    struct Case {
        int slot;
        int position;
    };
    for (const Case& c : {Case{1, 1}, Case{0, 3}, Case{-1, -1}, Case{2, -1}, Case{5, -1}})
        EXPECT_EQ(control().getSlotIndexWithId(c.slot), c.position) << c.slot;
}

TEST_F(PresetControlTest, ParameterCopyIsIndependent)
{
    std::optional<QList<double>> params = control().getAlgParams(1);
    ASSERT_TRUE(params);
    ASSERT_EQ(params->size(), 16);
    // Slot 1 starts at 16 / 4 = 4.0 and its sixteenth value is 31 / 4 = 7.75.
    EXPECT_EQ(params->front(), 16 / 4.0);
    EXPECT_EQ(params->back(), 31 / 4.0);
    (*params)[0] = -7;
    // Reads the preset again after the copy was changed; a shared list would now give -7.
    EXPECT_EQ(value(1, 0), 16 / 4.0);
    EXPECT_FALSE(control().getAlgParams(12));
    EXPECT_FALSE(control().getAlgParams(-1));
}

TEST_F(PresetControlTest, ExportFileNames)
{
    control().presetList[5].name = QStringLiteral("Clean");
    control().presetList[239].name = QStringLiteral("a/b");
    // Presets are numbered in groups of four: 5 is 1 x 4 + 1, the second group's B, and 239 is 59
    // x 4 + 3, the sixtieth group's D. The slash in a name becomes %2F because it would split a
    // file name.
    EXPECT_EQ(control().getPresetNameWithPresetNumber(5), QStringLiteral("02-B Clean"));
    EXPECT_EQ(control().getPresetNameWithPresetNumber(239), QStringLiteral("60-D a%2Fb"));
}

// ---- Import ------------------------------------------------------------------

class PresetImportTest : public PresetControlTest {
protected:
    // Packs compressed data the way the import expects it: a JSON array of byte values, then
    // Base64. The bytes 01 FF become [1,255]; the cast to uchar keeps FF from turning into -1
    // where char is signed.
    QString file(const QByteArray& compressed)
    {
        QByteArray json = "[";
        for (qsizetype i = 0; i < compressed.size(); ++i)
            json += (i ? "," : "") + QByteArray::number(static_cast<uchar>(compressed[i]));
        return write((json + "]").toBase64());
    }
    QString write(const QByteArray& text)
    {
        // A new number for each file, so that a test can write several without overwriting an
        // earlier one.
        const QString path = m_dir.filePath(QStringLiteral("p%1.prst").arg(m_next++));
        QFile out(path);
        // EXPECT is used because ASSERT cannot return from a function that has a return value.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        return path;
    }
    // Returns an empty array when compression is not available, and the tests then skip the steps
    // that need it.
    QByteArray compress(const QByteArray& data)
    {
        loadStandInLink();
        return VXDeviceManager::instance(context).startCompressData(data);
    }

private:
    // Removes its files when the fixture is destroyed, so paths from write() are valid during the
    // test only.
    QTemporaryDir m_dir;
    int m_next = 0;
};

TEST_F(PresetImportTest, AFileThatIsNoPresetSendsNothing)
{
    const auto rows = control().presetList;
    EXPECT_FALSE(control().importPreset(write(QByteArray("[]").toBase64()), 3));
    EXPECT_FALSE(control().importPreset(QStringLiteral("/nonexistent/x.prst"), 3));
    // This text is packed correctly, so the import gets past the file format and must refuse it
    // because of its content.
    const QByteArray garbage = compress("not a preset at all");
    if (garbage.isEmpty())
        GTEST_SKIP() << "preset compression is not available";
    EXPECT_FALSE(control().importPreset(file(garbage), 3));
    EXPECT_TRUE(device->sent().isEmpty());
    EXPECT_EQ(control().presetList, rows);
}

TEST_F(PresetImportTest, APresetIsSentAndItsRowRenamedOnceSent)
{
    builder::PresetData p = fullPreset();
    p.name = "Imported";
    p.style = "Jazz";
    const QByteArray data = qbytes(builder::buildPreset(p));
    const QByteArray compressed = compress(data);
    if (compressed.isEmpty())
        GTEST_SKIP() << "preset compression is not available";
    const QString path = file(compressed);

    // The refused import comes first, so that the row can be seen to keep "P3" when the message
    // did not go out.
    device->setAccepting(false);
    EXPECT_FALSE(control().importPreset(path, 3));
    EXPECT_EQ(control().presetList[3].name, QStringLiteral("P3"));
    EXPECT_FALSE(control().importPreset(path, 240));

    device->setAccepting(true);
    ASSERT_TRUE(control().importPreset(path, 3));
    EXPECT_EQ(device->last().address, 0x10000002u);
    EXPECT_EQ(device->last().type, 18);
    // The message holds the row number in four bytes and then the uncompressed preset data, not
    // the compressed form stored in the file.
    EXPECT_EQ(device->last().bytes, hex("03000000") + data);
    EXPECT_EQ(control().presetList[3].name, QStringLiteral("Imported"));
    EXPECT_EQ(control().presetList[3].style, QStringLiteral("Jazz"));
    // The import replaces the row's name and style but keeps its id, 1000 + 3.
    EXPECT_EQ(control().presetList[3].id, 1003);
    // The imported preset does not become current.
    EXPECT_EQ(control().currentPreset->info.presetName, QStringLiteral("Clean"));
}

} // namespace
