// The program's core against the simulated pedal: every command goes out
// through the real library, the pedal's echo is decoded into the model, and
// the model is then compared with what the pedal itself reports when asked
// afresh. A difference means the two sides read a message layout differently.
#include "PedalSession.h"

#include "core/common/common.h"
#include "core/controllers/ConnectionControllers.h"
#include "core/model/VXModelPreset.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>

using namespace velantro;
using namespace velantro::test;

namespace {

// The notice that a preset block has been decoded. Tests that select a preset wait for this one,
// because the selection is complete for them only once the new preset has arrived.
constexpr qint64 kPresetData = 0x10000000;
// How long a wait for what the pedal will not answer lasts.
constexpr int kUnansweredMs = 200;

class PedalRoundTrip : public PedalSession {
protected:
    void SetUp() override
    {
        PedalSession::SetUp();
        connectAndLoad();
    }

    // The reference is to whatever object currentPreset points at now. A refetch puts a new object
    // there, so call this again after one instead of keeping the reference.
    const VXModelPreset& current() { return *control().currentPreset; }
    // With no sequence in the preset this is an empty list, which makes chainLength() 0 and
    // slotAt() -1 for every position.
    QList<int> sequence() { return current().slot.effectSlotSequence.value_or(QList<int>{}); }
    int chainLength()
    {
        // sequence() returns a copy, so it is taken once: begin and end must belong to the same
        // list. The length is the index of the first -1, for instance 3 for {4, 0, 7, -1, -1}, or
        // the full size when no position is empty.
        const QList<int> seq = sequence();
        return static_cast<int>(std::find(seq.begin(), seq.end(), -1) - seq.begin());
    }
    // A position outside the list gives -1, the same answer as an empty position, so callers need
    // no range check.
    int slotAt(int position) { return sequence().value(position, -1); }

    // The first model of the catalogue with a tempo-sync switch, with the switch.
    std::pair<std::pair<int, int>, VXKnobModelPtr> syncModel()
    {
        for (const auto& category : catalogue().categoryList)
            for (const auto& alg : category->algList)
                for (const auto& knob : alg->knobList)
                    if (knob->widgetType == KnobWidgetType::switchButton && knob->sync >= 0)
                        return {{int(category->index), int(alg->fxid)}, knob};
        return {{-1, -1}, nullptr};
    }

    // A model of category `module` other than `fxid`.
    int otherModel(int module, int fxid)
    {
        // The first model that differs is enough. The caller stays within one category because the
        // model change case keeps the module and alters only the model number.
        for (const auto& category : catalogue().categoryList)
            if (category->index == module)
                for (const auto& alg : category->algList)
                    if (alg->fxid != fxid)
                        return int(alg->fxid);
        // Reached when the category is absent or holds no second model; the caller stops the test
        // on a negative result.
        return -1;
    }

    // A command, the notice its echo ends with, and what the model then holds.
    struct EchoCase {
        const char* name;
        // The id to wait for, which need not be the id of the command that is sent.
        qint64 notice;
        std::function<bool()> send;
        // Runs after the notice has arrived and before the preset is fetched again, so it sees the
        // echo's own effect on the model. It may also adjust the program's state for the cases
        // that follow.
        std::function<void()> check;
    };
    // Taking the array by reference lets the compiler supply N, so a table can grow without a
    // count to maintain. An omitted `after` is an empty function, which tests false below.
    template <size_t N>
    void runEchoCases(const EchoCase (&cases)[N], const std::function<void()>& after = {})
    {
        for (const EchoCase& c : cases) {
            SCOPED_TRACE(c.name);
            const VXCommandResult r = sendAndWait(c.notice, c.send);
            // A fatal failure leaves this helper and so skips the remaining cases, which build on
            // the failed one. It does not end the calling test, which goes on after the call.
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            c.check();
            // This has to come before the comparison with the pedal, which replaces the model with
            // a fresh copy and would hide what the echo had made of it.
            if (after)
                after();
            // Since this fetches the preset again, each case starts from the pedal's version and
            // an error in one echo is not carried into the next.
            expectSameAsPedal(c.name);
        }
    }

    // What the echoes made of the current preset equals what the pedal sends
    // when asked for it again. Knob values are compared for the slots in the
    // chain only: a slot that left the chain keeps stale values here.
    void expectSameAsPedal(const char* what)
    {
        SCOPED_TRACE(what);
        // The refetch hands back the preset as the echoes left it, while current() then refers to
        // the newly decoded one. Both are needed at once for the comparison.
        const auto echoed = refetchCurrent();
        ASSERT_TRUE(echoed);
        const VXModelPreset& fresh = current();
        // The name and style echoes change the list row, not the preset.
        EXPECT_EQ(fresh.info.presetName, control().presetList[control().presetIndex].name);
        EXPECT_EQ(fresh.info.style, control().presetList[control().presetIndex].style);
        // Scalars and whole groups are compared directly. The slot group cannot be, because it
        // also holds bytes and parameter values that carry no meaning, so its members are compared
        // one at a time below.
        EXPECT_EQ(echoed->modified, fresh.modified);
        EXPECT_EQ(echoed->scene.presetVol, fresh.scene.presetVol);
        EXPECT_EQ(echoed->scene.presetBPM, fresh.scene.presetBPM);
        EXPECT_EQ(echoed->qKnob, fresh.qKnob);
        EXPECT_EQ(echoed->fs, fresh.fs);
        EXPECT_EQ(echoed->exp, fresh.exp);
        EXPECT_EQ(echoed->ctrl, fresh.ctrl);
        EXPECT_EQ(echoed->slot.effectSlotSequence, fresh.slot.effectSlotSequence);
        // A pushed chain leaves the bytes after the states in the state list.
        const int slotCount = fresh.dimensions().presetSlotCount;
        // Only the leading entries, one for each slot the device has, are states; with twelve
        // slots that is indexes 0 to 11.
        EXPECT_EQ(echoed->slot.effectSlotState->mid(0, slotCount),
                  fresh.slot.effectSlotState->mid(0, slotCount));
        for (int slot : fresh.slot.effectSlotSequence.value_or(QList<int>{})) {
            // Empty positions hold -1, which is no slot id and must not be used as an index.
            if (slot < 0)
                continue;
            SCOPED_TRACE(slot);
            EXPECT_EQ(echoed->slot.effectSlotModule->value(slot),
                      fresh.slot.effectSlotModule->value(slot));
            EXPECT_EQ(echoed->slot.effectSlotAlgro->value(slot),
                      fresh.slot.effectSlotAlgro->value(slot));
            // Values of the slot's model; the others mean nothing and the two
            // sides leave them differently on a model change.
            const auto model = catalogue().getAlgorithm(fresh.slot.effectSlotModule->value(slot),
                                                        fresh.slot.effectSlotAlgro->value(slot));
            // The knob list is read through this pointer, so an unknown model must stop the
            // comparison here. Module and model number were found equal just above or already
            // reported.
            ASSERT_TRUE(model);
            // Parameter values are stored under the knob's ID, so the ID is the index on both
            // sides.
            for (const auto& knob : model->knobList)
                EXPECT_EQ(echoed->paramValue(slot, int(knob->ID)),
                          fresh.paramValue(slot, int(knob->ID)))
                    << knob->name.toStdString();
        }
    }
};

} // namespace

TEST_F(PedalRoundTrip, StartupLoadFillsEveryModel)
{
    // Preset list: 240 rows with distinct ids, short names, listed styles.
    ASSERT_EQ(control().presetList.size(), VXModelPresetControl::kPresetCount);
    // Equal ids collapse into one entry, so the set reaches the full preset count only if no id
    // occurs twice.
    QSet<int> ids;
    for (const VXPresetListModel& row : control().presetList) {
        ids.insert(row.id);
        EXPECT_FALSE(row.name.isEmpty());
        EXPECT_LE(row.name.size(), 16);
        EXPECT_TRUE(styleNameList().contains(row.style)) << row.style.toStdString();
    }
    EXPECT_EQ(ids.size(), VXModelPresetControl::kPresetCount);

    // Current preset: the pedal's counts, named as its list row, unmodified,
    // a chain of catalogue models holding their default values.
    ASSERT_TRUE(control().currentPreset);
    EXPECT_EQ(control().presetIndex, 0);
    const VXDeviceDimensions& d = current().dimensions();
    // In order: 7 footswitches, 3 A/B footswitches, 12 slots, 5 CTRLs, 1 scene and 15 parameters
    // for a slot. Other tests in this file build on these numbers, for example when they index the
    // flat CTRL list.
    EXPECT_EQ(std::make_tuple(d.presetFSCount, d.presetFSABCount, d.presetSlotCount,
                              d.presetCtrlCount, d.presetSceneCount, d.slotParamCount),
              std::make_tuple(7, 3, 12, 5, 1, 15));
    EXPECT_EQ(current().info.presetName, control().presetList[0].name);
    EXPECT_EQ(current().modified, 0);
    // An empty chain would let the loop below pass without checking anything.
    ASSERT_GT(chainLength(), 0);
    for (int position = 0; position < chainLength(); ++position) {
        // The two catalogue lookups that follow take the position, while paramValue() takes the
        // slot id found there.
        const int slot = slotAt(position);
        const auto model = catalogue().getAlgorithm(control().getModuleIdWithIndex(position),
                                                    control().getAlgroNumberWithIndex(position));
        ASSERT_TRUE(model) << "position " << position;
        // The catalogue's defaults are doubles but the values are compared as floats, because a
        // default such as 0.7 has no exact binary form and would differ between the two widths.
        for (const auto& knob : model->knobList)
            EXPECT_FLOAT_EQ(current().paramValue(slot, int(knob->ID)), float(knob->defaultValue))
                << model->name.toStdString() << " " << knob->name.toStdString();
    }

    // User slot names, global block, drum block and EQ.
    ASSERT_EQ(catalogue().userIRList.size(), 20);
    // These sizes are asserted, not merely expected, since the lines below index the first and
    // last entries directly.
    ASSERT_EQ(catalogue().userCloneList.size(), 10);
    EXPECT_EQ(catalogue().userIRList[0].name, QStringLiteral("User IR 01"));
    EXPECT_EQ(catalogue().userIRList[19].name, QStringLiteral("User IR 20"));
    EXPECT_EQ(catalogue().userCloneList[9].name, QStringLiteral("User Clone 10"));
    EXPECT_EQ(global().globalDataDevice.version, 0x0102);
    EXPECT_EQ(global().globalDataDevice.masterVol, 80);
    EXPECT_EQ(global().globalDataDisplay.displayLight, 5);
    EXPECT_EQ(global().globalDataDisplay.displayTime, 30);
    EXPECT_EQ(global().globalDataMIDI.channel, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(global().globalDataFS.globalBpm, 120);
    EXPECT_EQ(global().globalDataEXPs.exp2FsFun.size(), 8);
    EXPECT_EQ(global().globalDataDrum.drumBPM, 120);
    EXPECT_EQ(global().globalDataDrum.drumVol, 80);
    EXPECT_DOUBLE_EQ(eq().globalEQBand2Freq, 500);
    EXPECT_DOUBLE_EQ(eq().globalEQHighCutFreq, 20000);
    EXPECT_FLOAT_EQ(float(eq().globalEQBand4Q), 0.7f);
    // The EQ block is followed by the request for the EQ switch.
    EXPECT_TRUE(spinUntil([&] { return notices.contains(0x16000001); }));
}

TEST_F(PedalRoundTrip, PresetCommandsAreEchoedIntoTheModel)
{
    // algKnobChangeValue() is given no position and works on the selected effect, so the selection
    // has to be the effect whose knob the table expects to change.
    select(0);
    // No case in this table changes the chain, so the slot id taken here stays valid to the end.
    const int slot0 = slotAt(0);
    const auto model0 = catalogue().getAlgorithm(control().getModuleIdWithIndex(0),
                                                 control().getAlgroNumberWithIndex(0));
    ASSERT_TRUE(model0);
    // back() on an empty list is undefined, so a model without knobs has to stop the test first.
    ASSERT_FALSE(model0->knobList.isEmpty());
    const VXKnobModelPtr knob = model0->knobList.back();
    const double knobValue = knob->max;

    // Some cases need the ones above them. The footswitch reset shows something only because the
    // press case put 9 on footswitch 6, and the effect is switched on again only after it was
    // switched off.
    const EchoCase cases[] = {
        {"rename", 0x01010001,
         [&] { return control().presetRename(0, QStringLiteral("Round Trip")); },
         [&] { EXPECT_EQ(control().presetList[0].name, QStringLiteral("Round Trip")); }},
        {"style", 0x01010004, [&] { return control().editPresetStyle(0, styleNameList().at(3)); },
         [&] { EXPECT_EQ(control().presetList[0].style, styleNameList().at(3)); }},
        {"quick knob target", 0x01020001, [&] { return control().setKnobModule(1, slot0); },
         [&] { EXPECT_EQ(current().qKnob.quickAccessKnobTargetObject->value(1), slot0); }},
        {"quick knob parameter", 0x01020002,
         [&] { return control().setKnobParam(1, int(knob->ID)); },
         [&] {
             // The list holds one parameter ID for each quick knob, so knob 1 is entry 1.
             EXPECT_EQ(current().qKnob.quickAccessKnobTargetAlgorParam->value(1), int(knob->ID));
         }},
        {"footswitch press", 0x01030001, [&] { return control().setFSSettings(0x01030001, 6, 9); },
         [&] { EXPECT_EQ(current().fs.stompFSClick->value(6), 9); }},
        {"footswitch hold", 0x01030002, [&] { return control().setFSSettings(0x01030002, 2, 4); },
         [&] { EXPECT_EQ(current().fs.stompFSHold->value(2), 4); }},
        {"A/B press", 0x01030003, [&] { return control().setFSSettings(0x01030003, 2, 5); },
         [&] { EXPECT_EQ(current().fs.stompFSABClick->value(2), 5); }},
        {"footswitch reset", 0x01030004, [&] { return control().resetFS(); },
         [&] { EXPECT_NE(current().fs.stompFSClick->value(6), 9); }},
        {"knob", 0x01050001, [&] { return control().algKnobChangeValue(knob->ID, knobValue); },
         [&] {
             EXPECT_FLOAT_EQ(float(current().paramValue(slot0, int(knob->ID))), float(knobValue));
         }},
        {"effect off", 0x01050002, [&] { return control().effectSwitch(0, false); },
         [&] { EXPECT_FALSE(control().getModuleSwitchWithIndex(0)); }},
        {"effect on", 0x01050002, [&] { return control().effectSwitch(0, true); },
         [&] { EXPECT_TRUE(control().getModuleSwitchWithIndex(0)); }},
        {"volume", 0x01050003, [&] { return control().setPresetVol(37); },
         [&] { EXPECT_EQ(current().scene.presetVol, 37); }},
        {"tempo", 0x01050004, [&] { return control().setPresetBPM(141); },
         [&] { EXPECT_EQ(current().scene.presetBPM, 141); }},
        {"expression target", 0x01070002, [&] { return control().setExpTarget(1, 2, slot0, 0); },
         [&] {
             // The expression lists are flat with three targets to a row, so row 1, target 2 is
             // entry 1 * 3 + 2 = 5. The CTRL list further down works the same way with twelve
             // slots to a row: 2 * 12 + 3 = 27.
             EXPECT_EQ(current().exp.expTargetAlgorObjectList->value(5), slot0);
             EXPECT_EQ(current().exp.expTargetAlgorEffectNum->value(5), 0);
         }},
        {"expression minimum", 0x01070003, [&] { return control().setExpMinValue(1, 2, 0.25); },
         [&] { EXPECT_DOUBLE_EQ(current().exp.expTargetAlgorMin->value(5), 0.25); }},
        {"expression maximum", 0x01070004, [&] { return control().setExpMaxValue(1, 2, 0.75); },
         [&] { EXPECT_DOUBLE_EQ(current().exp.expTargetAlgorMax->value(5), 0.75); }},
        {"CTRL target", 0x01080001, [&] { return control().setCtrlOnOff(2, 3, 1); },
         [&] { EXPECT_EQ(current().ctrl.ctrlTargetSlot->value(2 * 12 + 3), 1); }},
    };
    // Every row is run and then compared with a fresh copy of the preset, so a command that also
    // disturbed some other field would show up as well.
    runEchoCases(cases);
    // The first edit made the preset modified on the pedal, and it said so.
    EXPECT_EQ(current().modified, 1);
}

TEST_F(PedalRoundTrip, ChainEditsAndModelChangesMatchThePedal)
{
    // The length before any edit. The expectations below are written against this number and not
    // against the chain as it stands at that moment.
    const int length = chainLength();
    // The move case goes to position 2, so three effects are needed at least. The chain must also
    // have a free position for the effect that is added.
    ASSERT_GE(length, 3);
    ASSERT_LT(length, 12);
    const int module0 = control().getModuleIdWithIndex(0);
    const int other0 = otherModel(module0, control().getAlgroNumberWithIndex(0));
    ASSERT_GE(other0, 0);
    const auto [sync, syncSwitch] = syncModel();
    // Stopping here keeps the -1 numbers of a failed search from being sent to the pedal as a
    // module and a model.
    ASSERT_TRUE(syncSwitch) << "the catalogue has no tempo-sync switch";
    QList<double> pasted;
    // Eighths are exact as floats, from 0 through 0.125 up to 14 / 8 = 1.75, so the paste can be
    // checked for equality. They all differ, so values that land one parameter off are noticed.
    for (int p = 0; p < current().dimensions().slotParamCount; ++p)
        pasted.append(p / 8.0);

    // The cases form one sequence. With a chain A B C and the sync model S: adding gives A B C S,
    // the model change A' B C S, the move B C A' S, the removal B A' S, the replacement S A' S,
    // and the paste puts a second set of values with model S at position 1. Inserting or
    // reordering a case shifts the positions used after it.
    const EchoCase cases[] = {
        {"add at the end", 0x01040001,
         [&] { return control().changeEffectChain(-1, 11, sync.first, sync.second); },
         [&] {
             // The command asks for position 11, but the effect lands at the first free one, which
             // is `length`.
             EXPECT_EQ(chainLength(), length + 1);
             // The pedal chooses the slot id for the new effect and reports it; the sequence must
             // then name that same id at the new last position.
             const std::optional<int> added = current().slot.effectAddedSlotId;
             ASSERT_TRUE(added.has_value());
             EXPECT_EQ(slotAt(length), *added);
             // What the effect chain does with an effect the pedal reports as added.
             control().setSelectAlgor(*added, sync.first, sync.second);
         }},
        {"tempo-sync switch on", 0x01050001,
         [&] {
             // The added effect is the last one in the chain, at position `length`. It has to be
             // selected because the knob command acts on the selection.
             select(length);
             return control().algKnobChangeValue(syncSwitch->ID, 1.0);
         },
         [&] { EXPECT_EQ(current().paramValue(slotAt(length), int(syncSwitch->ID)), 1.0); }},
        {"tempo-sync switch off", 0x01050001,
         [&] {
             // The re-read preset moved the chain's selection to the front.
             select(length);
             return control().algKnobChangeValue(syncSwitch->ID, 0.0);
         },
         [&] { EXPECT_EQ(current().paramValue(slotAt(length), int(syncSwitch->ID)), 0.0); }},
        {"model change", 0x01040002,
         [&] {
             // slotAt(0) is read when the command is sent, since both calls take the slot id and
             // not the position.
             control().setSelectAlgor(slotAt(0), module0, other0);
             return control().changeAlgro(slotAt(0), module0, other0);
         },
         [&] { EXPECT_EQ(control().getAlgroNumberWithIndex(0), other0); }},
        {"move", 0x01040001, [&] { return control().changeEffectChain(0, 2, -1, -1); },
         [&] { EXPECT_EQ(control().getAlgroNumberWithIndex(2), other0); }},
        {"remove", 0x01040001, [&] { return control().changeEffectChain(1, -1, 0, 0); },
         [&] {
             // One effect was added and one removed, so the chain is back at its first length and
             // the position after the last effect reads -1.
             EXPECT_EQ(chainLength(), length);
             EXPECT_EQ(slotAt(length), -1);
         }},
        {"replace", 0x01040001,
         [&] { return control().changeEffectChain(0, 0, sync.first, sync.second); },
         [&] {
             EXPECT_EQ(control().getAlgroNumberWithIndex(0), sync.second);
             control().setSelectAlgor(slotAt(0), sync.first, sync.second);
         }},
        {"paste", 0x01040003,
         [&] {
             // The completion does nothing because the wait in runEchoCases() goes by the notice.
             return control().pasteEffectChain(1, 1, sync.first, sync.second, pasted,
                                               [](const VXCommandResult&) {});
         },
         [&] {
             EXPECT_EQ(control().getAlgroNumberWithIndex(1), sync.second);
             const auto model = catalogue().getAlgorithm(sync.first, sync.second);
             // The pasted list is ordered by the knob's position, while the preset stores values
             // by the knob's ID. A knob at position 2 with ID 5 would take 2 / 8.0 = 0.25 and be
             // read back as parameter 5.
             for (const auto& knob : model->knobList)
                 EXPECT_EQ(current().paramValue(slotAt(1), int(knob->ID)),
                           pasted.value(int(knob->position)))
                     << knob->name.toStdString();
         }},
    };
    runEchoCases(cases, [&] {
        // The sequence stays packed: empty positions only at its end.
        const QList<int> seq = sequence();
        // chainLength() stops at the first -1, so a gap such as {3, -1, 5} gives length 1 and the
        // 5 behind it fails this check.
        EXPECT_TRUE(
            std::all_of(seq.begin() + chainLength(), seq.end(), [](int s) { return s == -1; }));
    });
}

TEST_F(PedalRoundTrip, SelectionAndTheModifiedFlag)
{
    // The wait is for 0x800 and not for the volume's own echo, because the modified flag is
    // reported separately and is what the next line reads.
    ASSERT_TRUE(sendAndWait(0x800, [&] { return control().setPresetVol(12); }).ok);
    EXPECT_EQ(current().modified, 1);
    // Selecting another preset: its echo leads to the preset request; the
    // edit is dropped and the flag goes back to 0.
    ASSERT_TRUE(sendAndWait(kPresetData, [&] { return control().changeCurretIndex(-1); }).ok);
    // From preset 0, index -1 wraps round to the last of the 240 presets.
    EXPECT_EQ(control().presetIndex, 239);
    EXPECT_EQ(current().info.presetName, control().presetList[239].name);
    // The flag does not come with the preset block, so it may still be 1 for a moment after the
    // block has been decoded.
    EXPECT_TRUE(spinUntil([&] { return current().modified == 0; }));
    ASSERT_TRUE(sendAndWait(kPresetData, [&] { return control().changeCurretIndex(0); }).ok);
    EXPECT_EQ(control().presetIndex, 0);
    // The volume was never saved, so coming back to preset 0 must bring the stored value and not
    // the 12 of the dropped edit.
    EXPECT_NE(current().scene.presetVol, 12);
    // This asks the pedal for the flag, so the 0 that follows is the pedal's answer and not only
    // what the program had kept.
    ASSERT_TRUE(request([&](VXCompletion d) { return control().checkPresetIfModified(d); }).ok);
    EXPECT_EQ(current().modified, 0);
}

TEST_F(PedalRoundTrip, GlobalAndEqSettingsEchoAndReadBack)
{
    struct Case {
        // Serves twice: as the address that is written and as the notice to wait for.
        int sub;
        int value;
        std::function<int()> stored;
    };
    // For list settings the low byte of the address is the entry: 0x2301 is entry 1 of noCabModel
    // and 0x6102 entry 2 of channel. -6 and -1 show that the sign survives, and 300 that more than
    // one byte is carried. Drum sync at 0x8500 must stay ahead of the drum tempo at 0x8400,
    // because the check after the loop needs sync to be on when the tempo changes.
    const Case cases[] = {
        {0x300, 64, [&] { return global().globalDataDevice.masterVol; }},
        {0x1200, 1, [&] { return global().globalDataDisplay.displayTheme; }},
        {0x1500, 300, [&] { return global().globalDataDisplay.displayTime; }},
        {0x2100, -6, [&] { return global().globalDataIO.inputLevel; }},
        {0x2301, 1, [&] { return global().globalDataIO.noCabModel.value(1); }},
        {0x2400, 7, [&] { return global().globalDataIO.outputAuxInLevel; }},
        {0x2500, 1, [&] { return global().globalDataFS.globalTempoSwitch; }},
        {0x2600, 133, [&] { return global().globalDataFS.globalBpm; }},
        {0x3401, -1, [&] { return global().globalDataUSBAudio.recMode.value(1); }},
        {0x4202, 3, [&] { return global().globalDataEXPs.exp2FsFun.value(2); }},
        {0x5200, 2, [&] { return global().globalDataFS.group; }},
        {0x6102, 16, [&] { return global().globalDataMIDI.channel.value(2); }},
        {0x6400, 2, [&] { return global().globalDataMIDI.clkOut; }},
        {0x8300, 4, [&] { return global().globalDataDrum.drumstyle; }},
        {0x8500, 1, [&] { return global().globalDataDrum.drumSync; }},
        {0x8400, 96, [&] { return global().globalDataDrum.drumBPM; }},
        {0x8600, 55, [&] { return global().globalDataDrum.drumVol; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.sub);
        const VXCommandResult r = sendAndWait(c.sub, [&] {
            return GlobalDataStruct::setGlobalValueFromSoftware2(context, c.sub, c.value);
        });
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(c.stored(), c.value);
    }
    // Drum tempo with drum sync on also sets the preset's tempo.
    EXPECT_EQ(current().scene.presetBPM, 96);

    // The blocks read afresh agree with what the echoes stored.
    const GlobalDataStruct echoed = global();
    // `echoed` is a full copy, so these requests can overwrite global() and still leave something
    // to compare with. The drum values come in a block of their own and need the second request.
    ASSERT_TRUE(request([&](VXCompletion d) { return control().requestGlobalData(d); }).ok);
    ASSERT_TRUE(request([&](VXCompletion d) { return control().requestDrumData(d); }).ok);
    EXPECT_EQ(global().globalDataDevice, echoed.globalDataDevice);
    EXPECT_EQ(global().globalDataDisplay, echoed.globalDataDisplay);
    EXPECT_EQ(global().globalDataIO, echoed.globalDataIO);
    EXPECT_EQ(global().globalDataUSBAudio, echoed.globalDataUSBAudio);
    EXPECT_EQ(global().globalDataEXPs, echoed.globalDataEXPs);
    EXPECT_EQ(global().globalDataFS, echoed.globalDataFS);
    EXPECT_EQ(global().globalDataMIDI, echoed.globalDataMIDI);
    EXPECT_EQ(global().globalDataDrum, echoed.globalDataDrum);

    // EQ: a value and the switch, echoed, then the whole block again.
    ASSERT_TRUE(sendAndWait(0x16000002, [&] { return eq().setEQValue(12, 750, true); }).ok);
    ASSERT_TRUE(sendAndWait(0x16000001, [&] { return eq().setEQSwitch(1, true); }).ok);
    // Both values are spoiled in the program only, so 750 and 1 can come back from nowhere but the
    // pedal.
    eq().globalEQBand2Freq = 0;
    eq().globalEQSwitch = 0;
    // The switch command just above has already left a 0x16000001 in the list, and the wait below
    // would accept that old entry.
    notices.clear();
    ASSERT_TRUE(request([&](VXCompletion d) { return control().requestGlobalEQ(d); }).ok);
    // The request completes with the EQ block, while the switch arrives through a further request,
    // so it needs a wait of its own.
    ASSERT_TRUE(spinUntil([&] { return notices.contains(0x16000001); }));
    EXPECT_DOUBLE_EQ(eq().globalEQBand2Freq, 750);
    EXPECT_EQ(eq().globalEQSwitch, 1);
}

TEST_F(PedalRoundTrip, UserIrAndCloneRenamesAreReadBack)
{
    // The notice waited for is that of the name list, which means the names have been read back
    // from the pedal.
    ASSERT_TRUE(sendAndWait(0x14000000, [&] {
                    return control().renameUserIr(4, QStringLiteral("Big Room"));
                }).ok);
    EXPECT_EQ(catalogue().userIRList.value(4).name, QStringLiteral("Big Room"));
    ASSERT_TRUE(sendAndWait(0x18000000, [&] {
                    return control().renameUserClone(9, QStringLiteral("Sixteen chars ok"));
                }).ok);
    // The name is exactly sixteen characters long, counting its two spaces. The entry before it is
    // checked next, to show that the rename touched its own index only.
    EXPECT_EQ(catalogue().userCloneList.value(9).name, QStringLiteral("Sixteen chars ok"));
    EXPECT_EQ(catalogue().userCloneList.value(8).name, QStringLiteral("User Clone 09"));
}

TEST_F(PedalRoundTrip, PresetListOperationsAgreeWithThePedalsList)
{
    // Returns the rows as the program had arranged them by itself, while control().presetList then
    // holds the pedal's. The check inside is an EXPECT because a fatal assertion cannot be used in
    // a lambda that returns a value.
    const auto reloadList = [&] {
        const QList<VXPresetListModel> local = control().presetList;
        EXPECT_TRUE(request([&](VXCompletion d) { return control().startLoadPresetList(d); }).ok);
        return local;
    };

    // Save under another index: that row takes the name; the current preset
    // on the pedal is no longer modified.
    ASSERT_TRUE(sendAndWait(0x800, [&] { return control().setPresetVol(20); }).ok);
    // The wait is for the flag's notice, since saving is what sets it back to 0. The edit before
    // it made sure there was a 1 to clear.
    ASSERT_TRUE(sendAndWait(0x800, [&] {
                    return control().savePreset(6, QStringLiteral("Saved Six"));
                }).ok);
    EXPECT_EQ(current().modified, 0);
    reloadList();
    EXPECT_EQ(control().presetList[6].name, QStringLiteral("Saved Six"));

    // Move: the local rows move at once and match the pedal's list after.
    const int movedId = control().presetList[6].id;
    // The target comes first and the source second: row 6, saved above, goes to index 2. The copy
    // below takes its source from there, so the three steps must stay in this order.
    ASSERT_TRUE(control().movePreset(2, 6));
    EXPECT_EQ(control().presetList[2].id, movedId);
    QList<VXPresetListModel> local = reloadList();
    // Whole lists are compared, so rows that were displaced by the move are checked along with the
    // moved one.
    EXPECT_EQ(control().presetList, local);

    // Copy: source 2 onto target 8; the target keeps its id.
    ASSERT_TRUE(control().copyPreset(8, 2));
    EXPECT_EQ(control().presetList[8].name, QStringLiteral("Saved Six"));
    local = reloadList();
    EXPECT_EQ(control().presetList, local);

    // Delete: acknowledged with the command and the index, then an empty preset.
    operations.clear();
    ASSERT_TRUE(control().deletePreset(8));
    // The list was emptied just before the command, so entry 0 can only be the answer to this
    // deletion.
    ASSERT_TRUE(spinUntil([&] { return !operations.isEmpty(); }));
    EXPECT_EQ(operations[0].operationId, 0x17000000);
    // The bytes are 32-bit words, low byte first: 05 00 00 05 is 0x05000005, 08 00 00 00 is index
    // 8, and the third word is 0.
    EXPECT_EQ(operations[0].payload.left(12), QByteArray::fromHex("050000050800000000000000"));
    reloadList();
    EXPECT_EQ(control().presetList[8].name, QStringLiteral("Velantro Studio"));
    // The list row alone could have been renamed; selecting the preset fetches its contents and
    // shows that they were replaced too.
    ASSERT_TRUE(sendAndWait(kPresetData, [&] { return control().changeCurretIndex(8); }).ok);
    EXPECT_EQ(current().info.presetName, QStringLiteral("Velantro Studio"));
}

TEST_F(PedalRoundTrip, ExportThenImportCopiesAPreset)
{
    // Preset 3 is not the current one, so the number reported with the data shows that the
    // requested preset was exported and not the one in use.
    ASSERT_TRUE(control().requestPresetExportWithIndex(3));
    ASSERT_TRUE(spinUntil([&] { return !exports.isEmpty(); }));
    EXPECT_EQ(exports[0].presetNumber, 3);
    const QByteArray exported = exports[0].data;
    // Parsing the exported bytes gives the expected values for the preset that is imported further
    // down.
    const auto parsed = VXModelPreset::fromData(context, exported);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->info.presetName, control().presetList[3].name);

    // The ".prst" form: Base64 of a JSON list of the compressed bytes.
    const QByteArray compressed = devices().startCompressData(exported);
    ASSERT_FALSE(compressed.isEmpty());
    QJsonArray list;
    // A char may be signed, so the cast is needed: byte 0xF0 has to enter the list as 240 and not
    // as -16.
    for (char c : compressed)
        list.append(int(quint8(c)));
    // The directory and its contents are removed when this object goes out of scope, so it must
    // live until the import has read the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("three.prst"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(list).toJson(QJsonDocument::Compact).toBase64());
    // Closing writes out what is still buffered; the import opens the file by its path and must
    // find all of it.
    file.close();

    operations.clear();
    ASSERT_TRUE(control().importPreset(path, 0));
    // Waiting for the acknowledgement matters, because the row and the preset checked below are
    // changed by the import.
    ASSERT_TRUE(spinUntil([&] { return !operations.isEmpty(); }));
    EXPECT_EQ(operations[0].operationId, 0x17000000);
    // Low byte first again: 02 00 00 10 is 0x10000002, followed by target index 0 and a zero word.
    EXPECT_EQ(operations[0].payload.left(12), QByteArray::fromHex("0200001000000000"
                                                                  "00000000"));
    EXPECT_EQ(control().presetList[0].name, parsed->info.presetName);

    // Preset 0 is current: the pedal now holds the imported preset there.
    refetchCurrent();
    EXPECT_EQ(current().info, parsed->info);
    EXPECT_EQ(current().slot, parsed->slot);
    EXPECT_EQ(current().scene, parsed->scene);
    // Emptied so that entry 0 below is the second export and not the one taken at the start.
    exports.clear();
    ASSERT_TRUE(control().requestPresetExportWithIndex(0));
    ASSERT_TRUE(spinUntil([&] { return !exports.isEmpty(); }));
    // The comparison is byte for byte, so it also covers parts of the preset that the model
    // comparisons above leave out.
    EXPECT_EQ(exports[0].data, exported);
}

TEST_F(PedalRoundTrip, FactoryResetOnThePedalReloadsEverything)
{
    // The three changes each leave a mark in a different place: the preset list, the user IR names
    // and the global block. Each is looked for again after the reset to show that its part was
    // really reloaded.
    ASSERT_TRUE(sendAndWait(0x01010001, [&] {
                    return control().presetRename(10, QStringLiteral("Mine"));
                }).ok);
    ASSERT_TRUE(sendAndWait(0x14000000, [&] {
                    return control().renameUserIr(0, QStringLiteral("Mine"));
                }).ok);
    ASSERT_TRUE(sendAndWait(0x300, [&] {
                    return GlobalDataStruct::setGlobalValueFromSoftware2(context, 0x300, 3);
                }).ok);
    // Row 11 is left alone and serves as the counterpart: its name must be the same after the
    // reset, while row 10 must lose its own.
    const QString factoryName = control().presetList[11].name;
    // Away from the factory's current preset, with an unsaved edit.
    ASSERT_TRUE(sendAndWait(kPresetData, [&] { return control().changeCurretIndex(17); }).ok);
    ASSERT_TRUE(sendAndWait(0x01050003, [&] { return control().setPresetVol(99); }).ok);
    // The volume's echo does not carry the flag, so the flag is waited for separately. The reset
    // has to begin with a modified preset, or the 0 checked afterwards would prove nothing.
    ASSERT_TRUE(spinUntil([&] { return current().modified == 1; }));
    ASSERT_EQ(control().presetIndex, 17);

    // Everything noted from here on belongs to the reload, which the order check below depends on.
    notices.clear();
    ASSERT_TRUE(pedal::factoryReset(handle()));
    // The reload ends with the EQ block and its switch request.
    ASSERT_TRUE(
        spinUntil([&] { return notices.contains(0x16000000) && notices.contains(0x16000001); }));
    // The whole list is compared, so a second show or a missing dismiss fails as well.
    EXPECT_EQ(resetUi->calls,
              (QStringList{QStringLiteral("show 恢复出厂设置"), QStringLiteral("dismiss")}));
    // Each reload request after the previous one's notice, in this order.
    QList<qint64> order;
    // Other notices that arrive in between are dropped, but repeats of the listed ones are kept.
    // The comparison therefore fails on a wrong order, on a missing step and on a step that ran
    // twice.
    for (qint64 n : notices)
        if (QList<qint64>{0x010A0000, kPresetData, 0x800, 0x14000000, 0x18000000, 0x11000000,
                          0x13000000, 0x16000000}
                .contains(n))
            order.append(n);
    EXPECT_EQ(order, (QList<qint64>{0x010A0000, kPresetData, 0x800, 0x14000000, 0x18000000,
                                    0x11000000, 0x13000000, 0x16000000}));
    EXPECT_NE(control().presetList[10].name, QStringLiteral("Mine"));
    EXPECT_EQ(control().presetList[11].name, factoryName);
    EXPECT_EQ(catalogue().userIRList.value(0).name, QStringLiteral("User IR 01"));
    EXPECT_EQ(global().globalDataDevice.masterVol, 80);
    // A wait left over here would mean that some reload request never got its answer.
    EXPECT_EQ(control().pendingWaitCount(), 0);

    // The editor shows the pedal's current preset as the pedal reports it
    // when asked afresh.
    const int reloadedIndex = control().presetIndex;
    // Holding the shared pointer keeps this preset alive after the requests below put another one
    // in its place; a reference from current() would not.
    const std::shared_ptr<VXModelPreset> reloaded = control().currentPreset;
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloadedIndex, 17);
    EXPECT_EQ(reloaded->modified, 0);
    // The preset block and the modified flag are separate answers, so both are requested before
    // the two versions are compared.
    ASSERT_TRUE(request([&](VXCompletion d) { return control().requestCurretPerset(true, d); }).ok);
    ASSERT_TRUE(request([&](VXCompletion d) { return control().checkPresetIfModified(d); }).ok);
    // If the request had left the old object in place, the comparisons below would compare it with
    // itself and pass regardless.
    ASSERT_NE(control().currentPreset, reloaded);
    EXPECT_EQ(control().presetIndex, reloadedIndex);
    EXPECT_EQ(current().info, reloaded->info);
    EXPECT_EQ(current().slot, reloaded->slot);
    EXPECT_EQ(current().scene, reloaded->scene);
    EXPECT_EQ(current().modified, reloaded->modified);
}

TEST_F(PedalRoundTrip, UpdateModeAndBack)
{
    // Used after each step that makes the pedal drop its connection. The first wait must see the
    // device gone, or the second would be satisfied at once by the old one.
    const auto reconnect = [&] {
        // The pedal dropped off: the watchdog notices, then a scan finds it again.
        EXPECT_TRUE(spinUntil([&] {
            // The scan is driven from the wait itself, one tick for each try, so the test does not
            // depend on a timer.
            devices().scanTick();
            return devices().getCurrentDevice() == nullptr;
        }));
        EXPECT_TRUE(spinUntil(
            [&] {
                devices().scanTick();
                return devices().getCurrentDevice() != nullptr;
            },
            8000));
        // The program has a new device now, so the controllers are put in place again and the
        // short wait is set on the control that is in use from here.
        lazyPutControllers(context);
        control().setWaitTimeoutMs(kUnansweredMs);
    };
    // Tells the two modes apart: true in update mode, and false in normal mode once the wait has
    // run out.
    const auto probeAnswered = [&] {
        return sendAndWait(0x12000000,
                           [&] { return devices().getCurrentDevice()->requestMessage(0x12000000); })
            .ok;
    };

    // Several requests below are expected to get no answer, and each of them takes the full wait.
    control().setWaitTimeoutMs(kUnansweredMs);
    EXPECT_FALSE(probeAnswered()) << "a pedal in normal mode does not answer the probe";
    // This command carries no payload and makes the pedal restart in update mode, so the device
    // object used here is gone after the reconnect.
    ASSERT_TRUE(devices().getCurrentDevice()->sendMessage(0x0500000E, {}));
    reconnect();
    ASSERT_TRUE(devices().getCurrentDevice());
    EXPECT_TRUE(probeAnswered());
    EXPECT_FALSE(request([&](VXCompletion d) { return control().requestGlobalData(d); }).ok)
        << "in update mode the pedal answers only the probe";

    QTemporaryDir dir;
    const QString firmware = dir.filePath(QStringLiteral("velantro.bin"));
    QFile file(firmware);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(256, '\x5a'));
    // The file has to be closed before the update reads it by its path, or part of it could still
    // sit in the buffer.
    file.close();
    progress.clear();
    EXPECT_EQ(devices().getCurrentDevice()->startUpdateFirmware(firmware), 0);
    // The emptiness test comes first because back() on an empty list is undefined. The transfer is
    // finished when the last report has reached its own total.
    ASSERT_TRUE(spinUntil(
        [&] { return !progress.isEmpty() && progress.back().current == progress.back().total; }));
    for (const VXMessageProcessEvent& e : progress)
        EXPECT_EQ(e.kind, 1);
    // After the transfer the pedal restarts again, this time in normal mode, which is why the
    // probe now has to stay unanswered.
    reconnect();
    ASSERT_TRUE(devices().getCurrentDevice());
    EXPECT_FALSE(probeAnswered());
    // The load needs real answers again, so the short wait is lifted first; a slow reply would
    // otherwise count as a failure.
    control().setWaitTimeoutMs(kWaitMs);
    const auto failure = startupLoad();
    EXPECT_FALSE(failure.has_value()) << failure->toStdString();
}
