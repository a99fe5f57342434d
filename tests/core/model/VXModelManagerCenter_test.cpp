#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/Task/VXTaskMangager.h"
#include "core/common/WindowContext.h"
#include "core/model/VXModelManagerCenter.h"
#include "support/ConsoleCapture.h"
#include "support/EventLoop.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace velantro;
using Json = nlohmann::ordered_json;

namespace {

// Small catalogue builders; members can be overridden or removed afterwards.
Json knob(const char* name, const char* id, int widgetType = 0)
{
    return Json{{"name", name},
                {"defaultValue", "10"},
                {"min", "0"},
                {"max", "100"},
                {"codeing", "ValToStr_030"},
                {"knobID", id},
                {"ID", id},
                {"step", "0.5"},
                {"widgetType", widgetType}};
}

Json model(const char* name, qint64 fxid, const char* type, Json widgets = Json::array())
{
    Json m{{"name", name},          {"fxid", fxid},    {"type", type},   {"descriptionEN", "en"},
           {"descriptionCN", "cn"}, {"paraCN", "pcn"}, {"paraEN", "pen"}};
    // Passing nullptr leaves "widget" out altogether, whereas the default empty array writes an
    // empty list.
    if (!widgets.is_null())
        m["widget"] = std::move(widgets);
    return m;
}

// The index is a Json value so that a test can give a number, a numeric text such as "1", or a bad
// text such as "x".
Json category(const char* name, Json index, Json models)
{
    return Json{{"name", name}, {"index", std::move(index)}, {"alg", std::move(models)}};
}

Json catalogue(Json categories)
{
    return Json{{"Modules", std::move(categories)}};
}

// A delay-like model: knob A (position 2, "Sync" 5) and its switch B (ID 5).
Json syncModel()
{
    Json a = knob("Time", "2");
    a["min"] = "1";
    a["max"] = "2000";
    a["defaultValue"] = "400";
    a["codeing"] = "ValToStr_191";
    a["step"] = "1";
    a["Sync"] = 5;
    return model("Echo", 7, "Digital",
                 Json::array({knob("Mix", "0"), knob("Feedback", "1"), a,
                              knob("Sync", "5", int(KnobWidgetType::switchButton))}));
}

// Stands in for the command layer and writes each change as a line of text. "send" and "store"
// tell the calls apart, and the slot form also names its slot, so one comparison checks calls,
// arguments and order.
class FakeCommands : public VXKnobCommands {
public:
    bool algKnobChangeValue(qint64 id, double value) override
    {
        log << QStringLiteral("send %1 %2").arg(id).arg(value);
        return true;
    }
    void algKnobChangeSyncValue(qint64 id, double value) override
    {
        log << QStringLiteral("store %1 %2").arg(id).arg(value);
    }
    void algKnobChangeSyncValueWithSlotID(qint64 slot, qint64 id, double value) override
    {
        log << QStringLiteral("store slot %1: %2 %3").arg(slot).arg(id).arg(value);
    }
    // QMap::value gives a default SlotModel for a slot that was not entered, which is how the
    // tests get a slot that does not hold the expected model.
    SlotModel slotModel(qint64 slot) const override { return slotModels.value(slot); }

    QStringList log;
    QMap<qint64, SlotModel> slotModels;
};

// Each test gets a new context, center and temporary folder, so no catalogue or subscription
// carries over to the next test.
class CatalogueTest : public ::testing::Test {
protected:
    VXModelManagerCenter::LoadResult load(const QByteArray& text)
    {
        // The counter gives each load its own file name, so an earlier catalogue is not
        // overwritten.
        const QString path = dir.filePath(QStringLiteral("alg_%1.json").arg(files++));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        out.close();
        return loadFile(path);
    }
    VXModelManagerCenter::LoadResult load(const Json& json)
    {
        return load(QByteArray::fromStdString(json.dump()));
    }

    VXModelManagerCenter::LoadResult loadFile(const QString& path)
    {
        // Empty until the callback runs, which separates "no answer yet" from a load that failed.
        std::optional<VXModelManagerCenter::LoadResult> result;
        center.onInit([&](const VXModelManagerCenter::LoadResult& r) { result = r; }, path);
        EXPECT_TRUE(test::spinUntil([&] { return result.has_value(); }));
        // On a timeout a failed result is returned, so the caller reports an error instead of
        // reading an empty optional.
        return result.value_or(VXModelManagerCenter::LoadResult{false, "timeout"});
    }

    // Loads a catalogue that must load.
    void loadOk(const Json& json)
    {
        const auto r = load(json);
        // ASSERT_TRUE leaves only this helper, not the test that called it, so a test goes on
        // after a failed load.
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }

    // Takes the position in the model's knob list, not the knob's ID.
    VXKnobModelPtr knobOf(qint64 category, qint64 fxid, qint64 position)
    {
        return center.getKnobWithIndex(category, fxid, position);
    }

    QTemporaryDir dir;
    int files = 0;
    WindowContext context;
    // Must stay below context, because members are initialised in declaration order and this
    // initialiser uses it.
    VXModelManagerCenter& center = context.service<VXModelManagerCenter>();
    FakeCommands commands;
};

} // namespace

TEST_F(CatalogueTest, LoadsMembersWithTheirDefaults)
{
    // The knobs below each bend one member. A missing step becomes 1, a null Sync counts as none,
    // and knobID may be left out.
    Json noStep = knob("NoStep", "0");
    noStep.erase("step");
    Json nullSync = knob("NullSync", "1");
    nullSync["Sync"] = nullptr;
    Json truncated = knob("Truncated", "3.9");
    truncated["knobID"] = "3";
    // ID is cut toward zero, so "3.9" gives 3 and "-0.5" gives 0. The knobID of -1 differs on
    // purpose: it shows that the result comes from ID.
    Json towardZero = knob("TowardZero", "-0.5");
    towardZero["knobID"] = "-1";
    Json noKnobId = knob("NoKnobID", "4");
    noKnobId.erase("knobID");
    Json noWidget = model("Bare", 2, "  Padded  ", nullptr);
    Json widgetNotList = model("Odd", 3, "", nullptr);
    // A "widget" that is not a list gives a model without knobs; it does not fail the load.
    widgetNotList["widget"] = "none";
    loadOk(catalogue(
        {category("DYN", 0, Json::array()),
         category("DRV", "1",
                  {model("Drive", 1, "A", {noStep, nullSync, truncated, towardZero, noKnobId}),
                   noWidget, widgetNotList})}));

    ASSERT_EQ(center.categoryList.size(), 2);
    EXPECT_EQ(center.categoryList[1]->index, 1); // "index" given as a text
    const auto drive = center.getAlgorithm(1, 1);
    ASSERT_TRUE(drive);
    const struct {
        qint64 position;
        qint64 id;
        double step;
    } cases[] = {{0, 0, 1.0}, {1, 1, 0.5}, {2, 3, 0.5}, {3, 0, 0.5}, {4, 4, 0.5}};
    for (const auto& c : cases) {
        const auto k = drive->knobList.at(c.position);
        EXPECT_EQ(k->position, c.position);
        EXPECT_EQ(k->ID, c.id) << c.position;
        EXPECT_EQ(k->step, c.step) << c.position;
        EXPECT_EQ(k->defaultStep, c.step) << c.position;
        EXPECT_EQ(k->sync, -1) << c.position;
        EXPECT_EQ(k->value, 10.0);
        EXPECT_EQ(k->defaultMax, 100.0);
        EXPECT_EQ(k->categoryName, "DRV");
        EXPECT_EQ(k->categoryIndex, 1);
        EXPECT_TRUE(k->onChange);
    }
    // Spaces around the type are trimmed, so types that differ only in padding fall under one
    // name.
    EXPECT_EQ(center.getAlgorithm(1, 2)->type, "Padded");
    EXPECT_TRUE(center.getAlgorithm(1, 2)->knobList.isEmpty());
    EXPECT_TRUE(center.getAlgorithm(1, 3)->knobList.isEmpty());
}

TEST_F(CatalogueTest, AFailedLoadKeepsThePreviousCatalogueAndSaysWhere)
{
    auto withKnob = [](const Json& k) {
        return catalogue({category("DYN", 0, {model("Comp", 1, "", Json::array({k}))})});
    };
    auto knobWith = [](const char* member, const Json& value) {
        Json k = knob("K", "0");
        if (value.is_discarded())
            k.erase(member);
        else
            k[member] = value;
        return k;
    };
    Json textFxid = catalogue({category("DYN", 0, {model("Comp", 1, "")})});
    textFxid["Modules"][0]["alg"][0]["fxid"] = "1";
    Json realFxid = catalogue({category("DYN", 0, {model("Comp", 1, "")})});
    realFxid["Modules"][0]["alg"][0]["fxid"] = 1.0;
    Json noType = catalogue({category("DYN", 0, {model("Comp", 1, "")})});
    noType["Modules"][0]["alg"][0].erase("type");
    Json secondBad =
        catalogue({category("DYN", 0, Json::array()), category("AMP", "x", Json::array())});
    const Json discarded(Json::value_t::discarded);

    const struct {
        const char* name;
        QByteArray text;
        const char* inError;
    } cases[] = {
        {"knobID abc", QByteArray::fromStdString(withKnob(knobWith("knobID", "abc")).dump()),
         "knobID"},
        {"knobID 1.5", QByteArray::fromStdString(withKnob(knobWith("knobID", "1.5")).dump()),
         "knobID"},
        {"fxid as text", QByteArray::fromStdString(textFxid.dump()), "Modules[0].alg[0].fxid"},
        {"fxid as real", QByteArray::fromStdString(realFxid.dump()), "fxid"},
        {"missing type", QByteArray::fromStdString(noType.dump()), "type"},
        {"step 0", QByteArray::fromStdString(withKnob(knobWith("step", "0")).dump()), "step"},
        {"negative step", QByteArray::fromStdString(withKnob(knobWith("step", "-1")).dump()),
         "step"},
        {"min as JSON number", QByteArray::fromStdString(withKnob(knobWith("min", 0)).dump()),
         "min"},
        {"max not a number", QByteArray::fromStdString(withKnob(knobWith("max", "1e3")).dump()),
         "max"},
        {"ID missing", QByteArray::fromStdString(withKnob(knobWith("ID", discarded)).dump()),
         "widget[0].ID"},
        {"codeing missing",
         QByteArray::fromStdString(withKnob(knobWith("codeing", discarded)).dump()), "codeing"},
        {"widgetType as text",
         QByteArray::fromStdString(withKnob(knobWith("widgetType", "1")).dump()), "widgetType"},
        // A number that is no knob kind is refused, not drawn as a slider.
        {"widgetType unknown",
         QByteArray::fromStdString(withKnob(knobWith("widgetType", 3)).dump()), "widgetType"},
        {"widgetType -1", QByteArray::fromStdString(withKnob(knobWith("widgetType", -1)).dump()),
         "widgetType"},
        {"Sync as text", QByteArray::fromStdString(withKnob(knobWith("Sync", "2")).dump()), "Sync"},
        {"index not an integer", QByteArray::fromStdString(secondBad.dump()), "Modules[1].index"},
        {"no Modules", "{}", "Modules"},
        {"not JSON", "{\"Modules\": [", "not JSON"},
    };
    for (const auto& c : cases) {
        loadOk(catalogue({category("KEEP", 0, {model("Kept", 9, "")})}));
        const auto before = center.categoryList;
        std::optional<bool> eventOk;
        context.bus().once<VXloadJsonFinishEvent>(
            nullptr, [&](const VXloadJsonFinishEvent& e) { eventOk = e.ok; });
        test::ConsoleCapture console;

        const auto result = load(c.text);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_TRUE(result.error.contains(c.inError))
            << c.name << ": " << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(dir.path())) << c.name;
        EXPECT_EQ(center.categoryList, before) << c.name;
        ASSERT_TRUE(test::spinUntil([&] { return eventOk.has_value(); })) << c.name;
        EXPECT_FALSE(*eventOk) << c.name;
        EXPECT_TRUE(console.lines().join("\n").contains(c.inError)) << c.name;
    }

    const auto missing = loadFile(dir.filePath("absent.json"));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains("absent.json"));
    EXPECT_EQ(center.categoryList.size(), 1);
}

TEST_F(CatalogueTest, SuccessfulLoadFiresTheFinishEventAndReplacesRecords)
{
    int okEvents = 0;
    // Adds 1 for a successful load and 0 for a failed one.
    context.bus().on<VXloadJsonFinishEvent>(
        nullptr, [&](const VXloadJsonFinishEvent& e) { okEvents += e.ok; });
    loadOk(catalogue({category("DYN", 0, {model("One", 1, "")})}));
    // Holding the old record keeps its address in use, so the inequality below can only mean that
    // a new object was made.
    const auto first = center.getAlgorithm(0, 1);
    loadOk(catalogue({category("DYN", 0, {model("One", 1, "")})}));
    EXPECT_NE(center.getAlgorithm(0, 1), first);
    EXPECT_TRUE(test::spinUntil([&] { return okEvents == 2; }));
}

TEST_F(CatalogueTest, PairsTempoSyncKnobs)
{
    // This knob names the same switch as the time knob but comes later in the list, so it loses:
    // the first knob to name a switch gets it.
    Json second = knob("Rate", "3");
    second["Sync"] = 5;
    Json dangling = knob("Dangling", "4");
    dangling["Sync"] = 42;
    Json m = syncModel();
    m["widget"].push_back(second);
    m["widget"].push_back(dangling);
    loadOk(catalogue({category("DLY", 0, {m})}));

    const auto echo = center.getAlgorithm(0, 7);
    ASSERT_TRUE(echo);
    // After pairing, sync no longer holds the ID from the file. The switch keeps its partner's
    // position, 2, while the time knob goes from 5 to -1 and is marked by paired alone. A knob
    // whose pairing fails also ends with -1.
    const struct {
        qint64 position;
        qint64 sync;
        bool paired;
    } cases[] = {
        {0, -1, false}, {1, -1, false}, {2, -1, true}, // the time knob, paired with the switch
        {3, 2, true},   // the switch points at the time knob's position
        {4, -1, false}, // names an already paired switch
        {5, -1, false}, // names nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(echo->knobList.at(c.position)->sync, c.sync) << c.position;
        EXPECT_EQ(echo->knobList.at(c.position)->paired, c.paired) << c.position;
    }
}

TEST_F(CatalogueTest, SwitchFromTheEditorPutsItsPartnerIntoTempoDivisions)
{
    center.setKnobCommandsProvider([this] { return &commands; });
    // The category index is 9 although it is the first in the list, so a lookup by list position
    // would fail.
    loadOk(catalogue({category("DLY", 9, {syncModel()})}));
    const auto time = knobOf(9, 7, 2);
    const auto sync = knobOf(9, 7, 3);
    ASSERT_TRUE(time && sync);

    test::ConsoleCapture console;
    sync->onChange(true);
    // The switch itself is sent first, as 1 for true, and then the partner's new value is stored.
    // The 4 is the default syncValue of a knob, and the upper limit of 10 further down is its
    // syncMax.
    EXPECT_EQ(commands.log, QStringList({"send 5 1", "store 2 4"}));
    EXPECT_TRUE(console.contains("knobValue: true"));
    EXPECT_EQ(time->codeing, "0x99999999");
    EXPECT_EQ(time->min, 0.0);
    EXPECT_EQ(time->max, 10.0);
    EXPECT_EQ(time->step, 1.0);
    EXPECT_EQ(time->value, 4.0);

    commands.log.clear();
    sync->onChange(false);
    // Switching off brings back the values from the catalogue, 400 within 1 to 2000, rather than
    // converting the division.
    EXPECT_EQ(commands.log, QStringList({"send 5 0", "store 2 400"}));
    EXPECT_EQ(time->codeing, "ValToStr_191");
    EXPECT_EQ(time->min, 1.0);
    EXPECT_EQ(time->max, 2000.0);
    EXPECT_EQ(time->value, 400.0);

    // A real changes nothing in the catalogue; the pedal's echo does.
    commands.log.clear();
    time->onChange(250.5);
    EXPECT_EQ(commands.log, QStringList({"send 2 250.5"}));
    EXPECT_TRUE(console.contains("knobValue: 250.5"));
    // The record still holds 400 although 250.5 was sent, so the value must not be read from here
    // straight after a change.
    EXPECT_EQ(time->value, 400.0);
    // A switch without partner only sends.
    commands.log.clear();
    knobOf(9, 7, 0)->onChange(true);
    EXPECT_EQ(commands.log, QStringList({"send 0 1"}));
}

TEST_F(CatalogueTest, KnobChangeWithoutCommandLayerIsHarmless)
{
    loadOk(catalogue({category("DLY", 9, {syncModel()})}));
    test::ConsoleCapture console;
    knobOf(9, 7, 3)->onChange(true);
    // The partner changes even though no command could be passed on, so the catalogue does not
    // depend on the command layer.
    EXPECT_EQ(knobOf(9, 7, 2)->codeing, "0x99999999");
    // A provider that returns null is the second way of having no command layer, besides setting
    // no provider.
    center.setKnobCommandsProvider([] { return nullptr; });
    knobOf(9, 7, 2)->onChange(3.0);
    EXPECT_TRUE(console.contains("Knob change not passed on: no command layer"));
}

TEST_F(CatalogueTest, SwitchReportedByThePedalChangesTheReportedSlot)
{
    center.setKnobCommandsProvider([this] { return &commands; });
    loadOk(catalogue({category("DLY", 9, {syncModel()})}));
    // Slot 3 holds category 9 and fxid 7, the model loaded above. The center compares against this
    // before it touches the catalogue.
    commands.slotModels[3] = {9, 7};
    const auto time = knobOf(9, 7, 2);

    // The rows share one catalogue, so their order matters: the first switches to divisions, the
    // second switches back without storing, and the others must leave that state alone. No log has
    // a "send", since the change came from the pedal and is not returned to it.
    const struct {
        const char* name;
        qint64 slot;
        qint64 knobId;
        bool on;
        bool write;
        QStringList log;
        QString code;
    } cases[] = {
        {"echo on, written to slot 3", 3, 5, true, true, {"store slot 3: 2 4"}, "0x99999999"},
        {"preset pushed, not written", 3, 5, false, false, {}, "ValToStr_191"},
        {"slot -1", -1, 5, true, true, {}, "ValToStr_191"},
        {"slot holding another model", 4, 5, true, true, {}, "ValToStr_191"},
        {"knob without partner", 3, 0, true, true, {}, "ValToStr_191"},
        {"no such knob", 3, 77, true, true, {}, "ValToStr_191"},
    };
    for (const auto& c : cases) {
        commands.log.clear();
        center.machineChangeSyncModelWithSyncIndex(c.slot, c.knobId, c.on, c.write);
        EXPECT_EQ(commands.log, c.log) << c.name;
        EXPECT_EQ(time->codeing, c.code) << c.name;
    }
}

TEST_F(CatalogueTest, Lookups)
{
    // Two categories share index 4, and one model has no type; the lookups below rely on both.
    loadOk(catalogue({
        category("AMP", 4,
                 {model("Plain", 10, "", {knob("G", "0"), knob("B", "7")}), model("A1", 11, "A"),
                  model("A2", 12, "A"), model("B1", 13, "B")}),
        category("FXLOOP", 12, {model("Loop", 1, "")}),
        category("FX SND", 13, {model("Snd", 1, "")}),
        category("AMP", 4, {model("Shadowed", 99, "")}),
        category("EMPTY", 5, Json::array()),
    }));
    EXPECT_EQ(center.getAlgorithm(4, 12)->name, "A2");
    EXPECT_FALSE(center.getAlgorithm(4, 99)); // a later category with the same id is not searched
    EXPECT_FALSE(center.getAlgorithm(3, 10));
    // Turns an ID into a position: the knob with ID 7 is second in the list, hence 1. An unknown
    // knob or model gives -1.
    EXPECT_EQ(center.getKnobIndex(4, 10, 7), 1);
    EXPECT_EQ(center.getKnobIndex(4, 10, 3), -1);
    EXPECT_EQ(center.getKnobIndex(4, 55, 7), -1);
    EXPECT_EQ(center.getKnobWithIndex(4, 10, 1)->name, "B");
    EXPECT_FALSE(center.getKnobWithIndex(4, 10, -1));
    EXPECT_FALSE(center.getKnobWithIndex(4, 10, 2));
    EXPECT_EQ(center.getAlgorithm(4, 10)->getKnobModelWithId(7)->name, "B");
    EXPECT_FALSE(center.getAlgorithm(4, 10)->getKnobModelWithId(1));

    // "All" comes first, then each type once in order of appearance; the empty type of "Plain"
    // adds no entry.
    EXPECT_EQ(center.getAllClassifyName(4), QStringList({"All", "A", "B"}));
    EXPECT_EQ(center.getAllClassifyName(77), QStringList({"All"}));
    EXPECT_EQ(center.getModels(4, "All"), center.categoryList[0]->algList);
    EXPECT_EQ(center.getModels(4, "A").size(), 2);
    // Types are compared with case, so "a" does not find the models of type "A".
    EXPECT_TRUE(center.getModels(4, "a").isEmpty());
    EXPECT_TRUE(center.getModels(77, "All").isEmpty());

    // "FX LOOP" with a space finds the category stored as "FXLOOP", but "FX SND" gives -1 although
    // a category has that very name. Case counts here too.
    const struct {
        const char* name;
        qint64 id;
    } names[] = {{"FX LOOP", 12}, {"FXLOOP", 12}, {"FX SND", -1}, {"AMP", 4}, {"amp", -1}};
    for (const auto& n : names)
        EXPECT_EQ(center.getCatagoryIdWithName(n.name), n.id) << n.name;

    // Gives the first model of the category, or null when the category is empty or unknown.
    EXPECT_EQ(center.getAlgorithmWithIndex(4)->name, "Plain");
    EXPECT_FALSE(center.getAlgorithmWithIndex(5));
    EXPECT_FALSE(center.getAlgorithmWithIndex(77));
    EXPECT_EQ(center.getAlgrListIndex(4, 13), 3);
    EXPECT_EQ(center.getAlgrListIndex(4, 13, QString("All")), 3);
    // The position counts within the filtered list: model 13 is at 3 among all models but at 0
    // among those of type B.
    EXPECT_EQ(center.getAlgrListIndex(4, 13, QString("B")), 0);
    EXPECT_EQ(center.getAlgrListIndex(4, 12, QString("A")), 1);
    EXPECT_EQ(center.getAlgrListIndex(4, 13, QString("A")), -1);
    EXPECT_EQ(center.getAlgrListIndex(77, 13), -1);

    const auto a2 = center.getAlgorithm(4, 12);
    // The model is found by object identity, so a copy with equal fields belongs to no category.
    EXPECT_EQ(center.getCategortWithModel(a2), center.categoryList[0]);
    EXPECT_FALSE(center.getCategortWithModel(
        std::make_shared<VXAlgorithmModel>(*a2))); // same fields, other object
    EXPECT_FALSE(center.getCategortWithModel(nullptr));
}

TEST_F(CatalogueTest, UserIRAndCloneNames)
{
    Json categories = Json::array();
    // Twelve categories are needed because the IR names go to list position 6 and the clone names
    // to position 11. IR gets three models and the others two, which leaves room to test surplus
    // names.
    for (int i = 0; i < 12; ++i) {
        Json models = Json::array();
        for (int m = 0; m < (i == 6 ? 3 : 2); ++m)
            models.push_back(model("Model", 100 + m, ""));
        categories.push_back(category(i == 6 ? "IR" : "C", i, models));
    }
    loadOk(catalogue(categories));

    // The first name has 17 characters and is used; the second has 18 and is replaced by "ERROR".
    center.userIRList = {{"Exactly17Letters!"}, {"EighteenLetters18!"}};
    QList<VXAlgorithmModelPtr> list;
    center.AddUserIRList(list);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->name, "Exactly17Letters!");
    EXPECT_EQ(list[1]->name, "ERROR");
    EXPECT_EQ(list[0], center.categoryList[6]->algList[0]); // the catalogue's own record
    // For the IR category the type text is ignored and the user IR list is returned, here two of
    // the three models.
    EXPECT_EQ(center.getModels(6, "whatever"), list);

    // More user IR names than models: only models that exist are named.
    center.userIRList = QList<VXUserIR>(5, VXUserIR{"x"});
    // Emptied so that the count below comes from this call alone.
    list.clear();
    center.AddUserIRList(list);
    EXPECT_EQ(list.size(), 3);

    const QString longName(40, QLatin1Char('n'));
    // The override has no 17-character limit, as the 40-character name shows, and the fourth name
    // is dropped because there are three models.
    center.overrideIRAlgorithmNames({longName, "second", "third", "beyond the list"});
    EXPECT_EQ(center.categoryList[6]->algList[0]->name, longName);
    EXPECT_EQ(center.categoryList[6]->algList[2]->name, "third");
    center.overrideCloneAlgorithmNames({"clone a", "clone b", "clone c"});
    EXPECT_EQ(center.categoryList[11]->algList[1]->name, "clone b");
    // The neighbouring category keeps its names, so the override touches position 11 alone.
    EXPECT_EQ(center.categoryList[10]->algList[0]->name, "Model");

    // A reload drops the names until they are decoded again.
    loadOk(catalogue(categories));
    EXPECT_EQ(center.categoryList[6]->algList[0]->name, "Model");
    // The user IR names belong to the center and not to the records, so they outlive the reload.
    EXPECT_EQ(center.userIRList.size(), 5);

    // A catalogue without the clone position ignores the override.
    loadOk(catalogue({category("IR", 6, {model("Only", 1, "")})}));
    center.overrideCloneAlgorithmNames({"x"});
    // The category is named IR and has index 6 but stands at list position 0, so it is not
    // renamed: the override goes by position.
    center.overrideIRAlgorithmNames({"x"});
    EXPECT_EQ(center.categoryList[0]->algList[0]->name, "Only");
}

TEST_F(CatalogueTest, ImportStartsTheBatchLaterAndNeverAnEmptyOne)
{
    VXTaskMangager& queue = VXTaskMangager::instance(context);
    std::size_t queuedAtStart = 0;
    int closed = 0;
    // The four lists run in parallel, with one entry per file. The last callback reads the queue
    // size as the import starts.
    center.MODELMNAGE_StartIrImport({0, 1}, {"a.wav", "b.wav"}, {"A", "B"}, {"a", "b"},
                                    ImportWindows{[&] { ++closed; }},
                                    [&] { queuedAtStart = queue.taskList().size(); });
    // Still 0 right after the call, because the work waits for the event loop to turn.
    EXPECT_EQ(queuedAtStart, 0u);
    // Two files make one entry in the queue, and it is already there when the start callback runs.
    ASSERT_TRUE(test::spinUntil([&] { return queuedAtStart == 1; }));
    // Removes the waiting batch so that the check for an empty queue at the end is not disturbed
    // by it.
    queue.cancelalltask();
    closed = 0;

    // Nothing to import: the windows close and nothing is queued.
    bool cloneStarted = false;
    center.MODELMNAGE_StartCLONEImport({}, {}, {}, ImportWindows{[&] { ++closed; }},
                                       [&] { cloneStarted = true; });
    ASSERT_TRUE(test::spinUntil([&] { return closed == 1; }));
    // The start callback is skipped for an empty import, so a caller cannot count on it to learn
    // that the import is over.
    EXPECT_FALSE(cloneStarted);
    EXPECT_TRUE(queue.taskList().empty());
}

TEST(VXModelManagerCenter, SharedInstanceLoadsTheShippedCatalogue)
{
    WindowContext context;
    bool loaded = false;
    // Subscribed before the shared instance is created, so its finish event cannot be missed.
    context.bus().on<VXloadJsonFinishEvent>(nullptr,
                                            [&](const VXloadJsonFinishEvent& e) { loaded = e.ok; });
    VXModelManagerCenter& center = VXModelManagerCenter::sharedInstance(context);
    EXPECT_TRUE(center.categoryList.isEmpty()); // nothing is read before the event loop turns
    ASSERT_TRUE(test::spinUntil([&] { return loaded; }));
    EXPECT_EQ(center.categoryList.size(), 16);
    // Asking again with the same context returns the same object, which keeps the loaded
    // catalogue.
    EXPECT_EQ(&VXModelManagerCenter::sharedInstance(context), &center);
}

TEST(VXModelManagerRecords, SmallRecords)
{
    VXPresetListModel row;
    EXPECT_EQ(row.id, -1);
    EXPECT_EQ(row.style, "-");
    row.setpresetModel({"Lead", 12, "Rock"});
    EXPECT_EQ(row, (VXPresetListModel{"Lead", 12, "Rock"}));

    ASSERT_EQ(moduleNameList().size(), 16);
    EXPECT_EQ(moduleNameList()[6], "IR");
    EXPECT_EQ(moduleNameList()[12], "FX LOOP");
    EXPECT_EQ(moduleNameList()[15], "VOL");

    const VXKnobModel knob;
    EXPECT_EQ(knob.syncValue, 4.0);
    EXPECT_EQ(knob.syncMax, 10.0);
    EXPECT_EQ(knob.sync, -1);
    EXPECT_EQ(knob.widgetType, KnobWidgetType::unset);
}
