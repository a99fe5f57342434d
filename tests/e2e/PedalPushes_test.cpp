// What a player changes on the pedal itself reaches the program: each change
// is made through the stand-in's test controls, and the program's model must
// then show what the pedal itself holds.
#include "PedalSession.h"

using namespace velantro;
using namespace velantro::test;

namespace {

// Every test here starts with the pedal connected and the startup load done, so the program
// already holds a preset, a preset list and global values for a push to change.
class PedalPushes : public PedalSession {
protected:
    void SetUp() override
    {
        PedalSession::SetUp();
        connectAndLoad();
    }
    // The vxTestPedal calls take this link handle as their first argument; it is derived afresh
    // from the session's handle() on each use, so nothing stale is kept if the session reconnects.
    VXLinkHandle link() { return pedal::handle(handle()); }
};

// A braced list cannot stand on the right of ==, so the comparisons below need this conversion to
// a QList.
QList<int> ints(std::initializer_list<int> values)
{
    return QList<int>(values);
}

} // namespace

// Each change of the current preset: pushed, then the program's current
// preset and the pedal's working copy agree on it.
TEST_F(PedalPushes, CurrentPresetChangesOnThePedalReachTheModel)
{
    // The braces zero every field the loops below leave alone. The assignments case relies on that
    // when it expects expABMode to be 0.
    VXTestAssignments a{};
    // Slots become 1, 2, 3 and parameters 4, 5, 6. The two ranges do not overlap, so a decoder
    // that swapped the arrays would be caught.
    for (int i = 0; i < 3; ++i) {
        a.quickKnobSlot[i] = i + 1;
        a.quickKnobParam[i] = i + 4;
    }
    QList<int> expSlots, expParams, ctrlTargets;
    QList<double> expMins, expMaxes;
    // Each expression entry differs from its neighbours: e = 2 gives slot 2, parameter 6, minimum
    // 7 and maximum 52. The expected lists are filled in the same pass so that they cannot drift
    // from what is pushed. All limits are whole numbers, which a float holds exactly, so comparing
    // them as doubles with == is sound.
    for (int e = 0; e < 9; ++e) {
        a.expSlot[e] = e;
        a.expParam[e] = 8 - e;
        a.expMin[e] = float(5 + e);
        a.expMax[e] = float(50 + e);
        expSlots << e;
        expParams << 8 - e;
        expMins << 5 + e;
        expMaxes << 50 + e;
    }
    // 60 entries are five rows of twelve slots. Entries 0, 3, 6 and so on are 1 and the rest 0.
    for (int i = 0; i < 60; ++i) {
        a.ctrlTargetSlot[i] = i % 3 == 0 ? 1 : 0;
        ctrlTargets << a.ctrlTargetSlot[i];
    }
    // Slot 1 is on here because the case after this one switches it off and must see a change.
    const int8_t states[12] = {0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1};
    const int32_t click[7] = {1, 2, 3, 4, 5, 6, 7};
    const int32_t hold[7] = {8, 9, 10, 11, 12, 13, 14};
    const int32_t ab[3] = {3, 2, 1};

    struct Case {
        const char* what;
        std::function<int32_t()> push;
        // The predicate takes the preset as an argument so that one check serves both the
        // program's current preset and the pedal's working copy.
        std::function<bool(const VXModelPreset&)> shows;
    };
    // The cases run in order on one preset with no reset between them, so a later case starts from
    // what the earlier ones left. A new case must not depend on the factory state of a field that
    // is pushed above it.
    const Case cases[] = {
        {"every slot state",
         [&] { return LINK_PEDAL(vxTestPedalSetSlotStates)(link(), states, 12); },
         [](const VXModelPreset& p) {
             // The model's lists are optional; an absent one compares unequal to a list, so the
             // wait goes on instead of failing on an empty value.
             return p.slot.effectSlotState == ints({0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1});
         }},
        {"one slot state", [&] { return LINK_PEDAL(vxTestPedalSwitchSlot)(link(), 1, 0); },
         [](const VXModelPreset& p) { return p.slot.effectSlotState->value(1) == 0; }},
        {"assignments", [&] { return LINK_PEDAL(vxTestPedalSetAssignments)(link(), &a); },
         [&](const VXModelPreset& p) {
             return p.qKnob.quickAccessKnobTargetObject == ints({1, 2, 3}) &&
                    p.qKnob.quickAccessKnobTargetAlgorParam == ints({4, 5, 6}) &&
                    p.exp.expTargetAlgorObjectList == expSlots &&
                    p.exp.expTargetAlgorEffectNum == expParams &&
                    p.exp.expTargetAlgorMin == expMins && p.exp.expTargetAlgorMax == expMaxes &&
                    p.exp.expABMode == 0 && p.ctrl.ctrlTargetSlot == ctrlTargets;
         }},
        {"footswitches",
         [&] { return LINK_PEDAL(vxTestPedalSetFootswitches)(link(), click, hold, ab); },
         [](const VXModelPreset& p) {
             return p.fs.stompFSClick == ints({1, 2, 3, 4, 5, 6, 7}) &&
                    p.fs.stompFSHold == ints({8, 9, 10, 11, 12, 13, 14}) &&
                    p.fs.stompFSABClick == ints({3, 2, 1});
         }},
        {"volume", [&] { return LINK_PEDAL(vxTestPedalSetVolume)(link(), 66); },
         [](const VXModelPreset& p) { return p.scene.presetVol == 66; }},
        {"tempo", [&] { return LINK_PEDAL(vxTestPedalSetTempo)(link(), 133); },
         [](const VXModelPreset& p) { return p.scene.presetBPM == 133; }},
        {"three knobs",
         [&] {
             const int32_t slotIds[3] = {0, 1, 2};
             const int32_t params[3] = {1, 2, 3};
             const float values[3] = {11, 22, 33};
             return LINK_PEDAL(vxTestPedalTurnKnobs)(link(), slotIds, params, values);
         },
         [](const VXModelPreset& p) {
             // Knob i turned parameter i + 1 of slot i, so three different slots and three
             // different parameters are read back. 11, 22 and 33 are exact as floats.
             return p.paramValue(0, 1) == 11 && p.paramValue(1, 2) == 22 &&
                    p.paramValue(2, 3) == 33;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A push returns 1 when the pedal took it. Without that there is nothing to wait for, and
        // the test ends here.
        ASSERT_EQ(c.push(), 1);
        EXPECT_TRUE(spinUntil([&] { return c.shows(*control().currentPreset); }));
        // The pedal's copy is read once, without a wait: the program can only have learned the
        // value from the pedal, so the pedal must hold it by now.
        EXPECT_TRUE(c.shows(*pedal::workingCopy())) << "the pedal holds something else";
    }
    // An edit on the pedal is an edit: the modified flag came with the first.
    EXPECT_TRUE(spinUntil([&] { return control().currentPreset->modified == 1; }));
    EXPECT_EQ(pedal::state().value("modified").toInt(), 1);

    // The whole preset pushed replaces the program's current preset, and
    // whatever the program had made of the single reports matches it.
    const QString before = control().currentPreset->toJson();
    ASSERT_EQ(LINK_PEDAL(vxTestPedalPushCurrentPreset)(link()), 1);
    EXPECT_TRUE(spinUntil([&] { return notices.count(0x10000000) > 0; }));
    // Comparing with the text taken before the push shows that the single reports had already
    // built the same preset. The next comparison ties that preset to the pedal's own copy.
    EXPECT_EQ(control().currentPreset->toJson(), before);
    EXPECT_EQ(control().currentPreset->toJson(), pedal::workingCopy()->toJson());
}

TEST_F(PedalPushes, PresetNamesAndTheListChangedOnThePedal)
{
    ASSERT_EQ(LINK_PEDAL(vxTestPedalRenamePreset)(link(), 5, "Pushed Name", "Metal"), 1);
    EXPECT_TRUE(spinUntil([&] {
        // value() gives a default row when the index is out of range, so the wait can poll without
        // a size check. Name and style are tested together, and one arriving without the other
        // does not end the wait.
        const VXPresetListModel& row = control().presetList.value(5);
        return row.name == "Pushed Name" && row.style == "Metal";
    }));
    auto stored = pedal::storedPreset(5);
    EXPECT_EQ(stored->info.presetName, "Pushed Name");
    EXPECT_EQ(stored->info.style, "Metal");
    // Too long for the pedal: cut as the pedal stores it.
    ASSERT_EQ(LINK_PEDAL(vxTestPedalRenamePreset)(link(), 6, "A name far too long", nullptr), 1);
    // Sixteen characters are kept: "A name far too " is fifteen with its last space, and the "l"
    // is the sixteenth.
    EXPECT_TRUE(
        spinUntil([&] { return control().presetList.value(6).name == "A name far too l"; }));
    EXPECT_EQ(pedal::storedPreset(6)->info.presetName, control().presetList.value(6).name);
    // Valid indexes run from 0 to 239, so 240 is the first one refused, and a refusal returns 0.
    EXPECT_EQ(LINK_PEDAL(vxTestPedalRenamePreset)(link(), 240, "x", nullptr), 0);

    // The list block pushed again: the rows are the pedal's.
    control().presetList[7].name = QStringLiteral("stale");
    // The name planted in row 7 exists only in the program, so its disappearance proves that the
    // pushed block was decoded into the list.
    ASSERT_EQ(LINK_PEDAL(vxTestPedalPushPresetList)(link()), 1);
    EXPECT_TRUE(spinUntil([&] { return control().presetList.value(7).name != "stale"; }));
    EXPECT_EQ(control().presetList.value(7).name, pedal::storedPreset(7)->info.presetName);
}

TEST_F(PedalPushes, GlobalDrumAndEqChangesOnThePedal)
{
    struct Case {
        const char* what;
        std::function<int32_t()> push;
        std::function<bool()> shows;
    };
    // Order matters here too: the drum record overwrites the 33 set as drum volume just before it,
    // and the readback below expects the record's 60.
    const Case cases[] = {
        {"global tempo", [&] { return LINK_PEDAL(vxTestPedalSetGlobal)(link(), 0x2600, 150); },
         [&] { return global().globalDataFS.globalBpm == 150; }},
        {"master volume", [&] { return LINK_PEDAL(vxTestPedalSetGlobal)(link(), 0x300, 42); },
         [&] { return global().globalDataDevice.masterVol == 42; }},
        {"drum volume", [&] { return LINK_PEDAL(vxTestPedalSetGlobal)(link(), 0x8600, 33); },
         [&] { return global().globalDataDrum.drumVol == 33; }},
        {"drum record", [&] { return LINK_PEDAL(vxTestPedalSetDrum)(link(), 1, 2, 3, 140, 0, 60); },
         [&] {
             const GlobalDataDrum& d = global().globalDataDrum;
             return d.drumState == 1 && d.drumGenre == 2 && d.drumstyle == 3 && d.drumBPM == 140 &&
                    d.drumSync == 0 && d.drumVol == 60;
         }},
        {"EQ output volume", [&] { return LINK_PEDAL(vxTestPedalSetEqValue)(link(), 30, -3.5f); },
         [&] { return eq().globalEQVolume == -3.5; }},
        {"EQ switch", [&] { return LINK_PEDAL(vxTestPedalSetEqSwitch)(link(), 1); },
         [&] { return eq().globalEQSwitch == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.push(), 1);
        EXPECT_TRUE(spinUntil(c.shows));
    }
    // The pedal holds the same.
    const QJsonObject s = pedal::state();
    const QByteArray block = QByteArray::fromHex(s.value("global").toString().toLatin1());
    // The size is checked before any byte is indexed; reading past the end of a QByteArray is not
    // allowed.
    ASSERT_EQ(block.size(), 51);
    // The tempo is stored low byte first. 150 is 0x96 followed by 0x00. The casts matter because
    // 0x96 in a signed char is negative and would fill the upper bits of the result.
    EXPECT_EQ(quint8(block[48]) | quint8(block[49]) << 8, 150);
    EXPECT_EQ(quint8(block[3]), 42);
    EXPECT_EQ(s.value("drum").toArray(), QJsonArray({1, 2, 3, 140, 0, 60}));
    EXPECT_EQ(s.value("eq").toArray().at(30).toDouble(), -3.5);
    EXPECT_EQ(s.value("eqSwitch").toInt(), 1);
    // Not a value the pedal keeps.
    EXPECT_EQ(LINK_PEDAL(vxTestPedalSetGlobal)(link(), 0x5300, 1), 0);
    // Index 30, set above, is the last EQ value that is accepted; 31 is refused with 0.
    EXPECT_EQ(LINK_PEDAL(vxTestPedalSetEqValue)(link(), 31, 0), 0);
}
