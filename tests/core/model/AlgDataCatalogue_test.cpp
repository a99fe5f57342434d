// Checks the shipped catalogue file against what the program relies on.
#include "core/EventBus/GlobalEventBus.h"
#include "core/common/ConversionCodes.h"
#include "core/common/WindowContext.h"
#include "core/model/VXModelManagerCenter.h"
#include "support/EventLoop.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace velantro;

namespace {

// Loads the catalogue once for the whole suite and shares it through static members. Tests must
// only read it, since a change made in one would show up in the others.
class ShippedCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        context = new WindowContext;
        center = &context->service<VXModelManagerCenter>();
        std::optional<VXModelManagerCenter::LoadResult> result;
        // The result arrives through a callback, so the event loop has to run until it is there.
        // The first assertion also guards the access to result in the second.
        center->onInit([&](const VXModelManagerCenter::LoadResult& r) { result = r; });
        ASSERT_TRUE(test::spinUntil([&] { return result.has_value(); }));
        ASSERT_TRUE(result->ok) << result->error.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete context;
        context = nullptr;
        // The center was obtained from the context, so its pointer is cleared together with it and
        // must not be used after the delete.
        center = nullptr;
    }

    // Visits the knobs in catalogue order and hands over the category and model they belong to, so
    // that a check can name the place of a failure.
    template <class F> static void forEachKnob(F&& check)
    {
        for (const auto& category : center->categoryList)
            for (const auto& model : category->algList)
                for (const auto& knob : model->knobList)
                    check(*category, *model, *knob);
    }

    static std::string where(const VXAlgorithmModel& model, const VXKnobModel& knob)
    {
        return (model.name + " / " + knob.name).toStdString();
    }

    static inline WindowContext* context = nullptr;
    static inline VXModelManagerCenter* center = nullptr;
};

bool isWhole(double v)
{
    return std::floor(v) == v;
}

} // namespace

TEST_F(ShippedCatalogue, SixteenCategoriesInIdOrder)
{
    const QStringList names{"DYN", "FREQ", "WAH", "DRV",   "AMP",    "CAB",   "IR",    "EQ",
                            "MOD", "DLY",  "RVB", "CLONE", "FXLOOP", "FXSND", "FXRTN", "VOL"};
    // Sizes must agree before the loop, which indexes categoryList by the positions of names.
    ASSERT_EQ(center->categoryList.size(), names.size());
    qsizetype models = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto& category = center->categoryList[i];
        EXPECT_EQ(category->name, names[i]);
        EXPECT_EQ(category->index, i);
        EXPECT_FALSE(category->algList.isEmpty()) << category->name.toStdString();
        // The chain looks categories up by the blank-free form of moduleNameList.
        EXPECT_EQ(center->getCatagoryIdWithName(moduleNameList()[i]), i);
        models += category->algList.size();
    }
    // A wide range rather than an exact number, so that models can be added or removed within it.
    // The user IR and clone entries, 20 and 10, are part of the sum.
    EXPECT_GE(models, 50);
    EXPECT_LE(models, 80);
}

TEST_F(ShippedCatalogue, ModelsHaveDescriptionsAndUniqueIds)
{
    for (const auto& category : center->categoryList) {
        // Starts empty for each category, so an fxid has to be unique within its category only;
        // insert reports false in second for a repeat.
        std::set<qint64> fxids;
        for (const auto& model : category->algList) {
            const std::string name = model->name.toStdString();
            EXPECT_FALSE(model->name.isEmpty());
            EXPECT_TRUE(fxids.insert(model->fxid).second) << name;
            EXPECT_FALSE(model->descriptionEN.isEmpty()) << name;
            EXPECT_FALSE(model->paraEN.isEmpty()) << name;
            // Chinese texts: at least one CJK character each.
            for (const QString& cn : {model->descriptionCN, model->paraCN}) {
                EXPECT_TRUE(std::any_of(cn.begin(), cn.end(), [](QChar c) {
                    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF;
                })) << name;
            }
        }
    }
}

TEST_F(ShippedCatalogue, UserIRAndCloneRanges)
{
    // Position in the category list, first fxid and number of entries: 6 is IR and 11 is CLONE.
    // The IR ids therefore run from 0x0A100000 to 0x0A100013, as 20 entries end at base + 19.
    const struct {
        int position;
        qint64 base;
        int count;
    } ranges[] = {{6, 0x0A100000, 20}, {11, 0x0F000000, 10}};
    for (const auto& r : ranges) {
        const auto& models = center->categoryList[r.position]->algList;
        ASSERT_EQ(models.size(), r.count) << r.position;
        for (int i = 0; i < r.count; ++i)
            EXPECT_EQ(models[i]->fxid, r.base + i) << r.position;
        // No model elsewhere may use an id from a user range, so an fxid inside one always points
        // to that category.
        for (const auto& category : center->categoryList) {
            if (category->index == r.position)
                continue;
            for (const auto& model : category->algList)
                EXPECT_FALSE(model->fxid >= r.base && model->fxid < r.base + r.count)
                    << model->name.toStdString();
        }
    }
}

TEST_F(ShippedCatalogue, KnobsFitTheSlotAndTheirControls)
{
    // A model's knobs take distinct values of the slot; some models list them
    // in another order than their IDs, so that a mix-up of the two shows.
    bool someIdIsNotItsPosition = false;
    for (const auto& category : center->categoryList) {
        for (const auto& model : category->algList) {
            EXPECT_LE(model->knobList.size(), 15) << model->name.toStdString();
            QSet<QString> names;
            QSet<qint64> ids;
            for (const auto& knob : model->knobList) {
                EXPECT_GE(knob->ID, 0) << where(*model, *knob);
                EXPECT_LT(knob->ID, model->knobList.size()) << where(*model, *knob);
                EXPECT_FALSE(ids.contains(knob->ID)) << where(*model, *knob);
                EXPECT_FALSE(names.contains(knob->name)) << where(*model, *knob);
                someIdIsNotItsPosition |= knob->ID != knob->position;
                names.insert(knob->name);
                ids.insert(knob->ID);
            }
        }
    }
    EXPECT_TRUE(someIdIsNotItsPosition);
    forEachKnob([](const VXModuleCategory&, const VXAlgorithmModel& model,
                   const VXKnobModel& knob) {
        const std::string at = where(model, knob);
        const conversion::CodeInfo* code = conversion::findCode(knob.codeing);
        ASSERT_TRUE(code && !code->readOnly) << at << " " << knob.codeing.toStdString();
        EXPECT_LT(knob.min, knob.max) << at;
        EXPECT_GT(knob.step, 0.0) << at;
        EXPECT_GE(knob.defaultValue, knob.min) << at;
        EXPECT_LE(knob.defaultValue, knob.max) << at;
        if (knob.widgetType == KnobWidgetType::dropDown ||
            knob.widgetType == KnobWidgetType::switchButton) {
            ASSERT_EQ(code->kind, conversion::Kind::List) << at;
            EXPECT_TRUE(isWhole(knob.min) && isWhole(knob.max) && isWhole(knob.defaultValue)) << at;
            EXPECT_EQ(knob.max - knob.min + 1, code->entries.size()) << at;
        }
        if (code->kind == conversion::Kind::Taper) {
            EXPECT_EQ(knob.min, 0.0) << at;
            EXPECT_EQ(knob.max, code->taper->top) << at;
        }
    });
}

TEST_F(ShippedCatalogue, SpecialCodesSitOnTheirMarkers)
{
    // Each marker must be reachable: at the end of the range it belongs to.
    const struct {
        // The bounds are compared exactly, even 20.1 and 0.09, so the catalogue must hold the very
        // same decimal values. A range that stopped short of 20001, for instance, could never show
        // the "Off" text of the high cut.
        const char* code;
        std::function<bool(const VXKnobModel&)> fits;
    } specials[] = {
        {"ValToStr_022", [](const VXKnobModel& k) { return k.min == 19; }},    // low cut "Off"
        {"ValToStr_023", [](const VXKnobModel& k) { return k.max == 20001; }}, // high cut "Off"
        {"ValToStr_059", [](const VXKnobModel& k) { return k.max == 20.1; }},  // ratio "Limit"
        {"ValToStr_116", [](const VXKnobModel& k) { return k.min == -61; }},   // "Mute"
        {"ValToStr_117", [](const VXKnobModel& k) { return k.min < 0 && k.max > 0; }}, // pan
        {"ValToStr_152", [](const VXKnobModel& k) { return k.min == 0.09; }},
        {"ValToStr_191", [](const VXKnobModel& k) { return k.max >= 1000; }},
    };
    for (const auto& s : specials) {
        // Counts the knobs using the code, because a code that no knob uses would otherwise pass
        // without a single check.
        int uses = 0;
        forEachKnob(
            [&](const VXModuleCategory&, const VXAlgorithmModel& model, const VXKnobModel& knob) {
                if (knob.codeing != QLatin1String(s.code))
                    return;
                ++uses;
                EXPECT_TRUE(s.fits(knob)) << where(model, knob) << " " << s.code;
            });
        EXPECT_GT(uses, 0) << s.code;
    }
}

TEST_F(ShippedCatalogue, TempoSyncPairsInDelayAndModulation)
{
    for (const char* name : {"DLY", "MOD"}) {
        const qint64 id = center->getCatagoryIdWithName(name);
        int pairs = 0;
        for (const auto& model : center->getModels(id, "All")) {
            for (const auto& knob : model->knobList) {
                if (knob->sync < 0)
                    continue;
                ++pairs;
                EXPECT_EQ(knob->widgetType, KnobWidgetType::switchButton) << where(*model, *knob);
                ASSERT_LT(knob->sync, model->knobList.size());
                EXPECT_NE(model->knobList[knob->sync]->widgetType, KnobWidgetType::switchButton)
                    << where(*model, *knob);
            }
        }
        EXPECT_GT(pairs, 0) << name;
    }
    // Every switch named "Sync" has a partner.
    forEachKnob(
        [](const VXModuleCategory&, const VXAlgorithmModel& model, const VXKnobModel& knob) {
            if (knob.name == QLatin1String("Sync")) {
                EXPECT_TRUE(knob.paired) << where(model, knob);
            }
        });
}

TEST_F(ShippedCatalogue, ClassifyTypes)
{
    bool severalTypes = false;
    bool emptyType = false;
    for (const auto& category : center->categoryList) {
        // The catalogue has to offer both cases somewhere: a category with three or more classify
        // names, and a model with no type at all. Neither is required of every category.
        severalTypes |= center->getAllClassifyName(category->index).size() >= 3;
        for (const auto& model : category->algList)
            emptyType |= model->type.isEmpty();
    }
    EXPECT_TRUE(severalTypes);
    EXPECT_TRUE(emptyType);
}
