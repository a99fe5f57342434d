#pragma once

#include "PresetFixtures.h"

#include "core/common/WindowContext.h"
#include "core/controllers/ConnectionControllers.h"
#include "core/controllers/EffectController.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPresetControl.h"
#include "support/EventLoop.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

namespace velantro::test {

// "01 00 0A 01" -> bytes.
inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A window with a recording device, the four controllers, a small catalogue
// and a current preset whose chain is [4, 1, 5, -1, 0, 2, 3, 6, 7, 8, 9, 10]
// (slot s: module s, algorithm 100 * (s + 1), values (s * 16 + p) / 4).
//
// The catalogue holds module 1, algorithm 200 ("Echo"): knob "Level" (ID 3,
// value 10, 0..100), knob "Time" (ID 2, value 400, 1..2000) and the switch
// "Sync" (ID 5) that puts "Time" into tempo divisions.
class PresetControlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        lazyPutControllers(context);
        loadCatalogue();
        device = &RecordingDevice::install(context);
        resetState();
    }

    // Fresh list rows "P<i>" (id 1000 + i, style Rock), the fixture preset
    // current under index 0.
    void resetState()
    {
        control().presetList.resize(VXModelPresetControl::kPresetCount);
        for (int i = 0; i < VXModelPresetControl::kPresetCount; ++i)
            control().presetList[i] =
                VXPresetListModel{QStringLiteral("P%1").arg(i), 1000 + i, QStringLiteral("Rock")};
        ASSERT_TRUE(control().takeCurrentPreset(0, qbytes(builder::buildPreset(presetData()))));
    }

    static builder::PresetData presetData()
    {
        builder::PresetData p = fullPreset();
        p.slotSequence = {4, 1, 5, -1, 0, 2, 3, 6, 7, 8, 9, 10};
        return p;
    }

    VXModelPresetControl& control() { return VXModelPresetControl::sharedInstance(context); }
    VXModelManagerCenter& catalogue() { return VXModelManagerCenter::sharedInstance(context); }
    void select(int position)
    {
        context.controllers().find<EffectController>()->setCurrentIndex(position);
    }
    double value(int slot, int param) { return control().currentPreset->paramValue(slot, param); }

    WindowContext context;
    RecordingDevice* device = nullptr;

private:
    void loadCatalogue()
    {
        using Json = nlohmann::ordered_json;
        auto knob = [](const char* name, const char* id, const char* value, const char* min,
                       const char* max, int widgetType) {
            return Json{{"name", name},
                        {"defaultValue", value},
                        {"min", min},
                        {"max", max},
                        {"codeing", "ValToStr_030"},
                        {"knobID", id},
                        {"ID", id},
                        {"step", "1"},
                        {"widgetType", widgetType}};
        };
        Json time = knob("Time", "2", "400", "1", "2000", 0);
        time["Sync"] = 5;
        const Json echo{{"name", "Echo"},
                        {"fxid", 200},
                        {"type", "Digital"},
                        {"descriptionEN", "en"},
                        {"descriptionCN", "cn"},
                        {"paraCN", "pcn"},
                        {"paraEN", "pen"},
                        {"widget", Json::array({knob("Level", "3", "10", "0", "100", 0), time,
                                                knob("Sync", "5", "0", "0", "1",
                                                     int(KnobWidgetType::switchButton))})}};
        const Json file{
            {"Modules",
             Json::array({Json{{"name", "Delay"}, {"index", 1}, {"alg", Json::array({echo})}}})}};
        const QString path = m_dir.filePath(QStringLiteral("alg.json"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(file.dump()));
        out.close();
        // Made before the preset control, so no load of the shipped file starts.
        auto& center = context.service<VXModelManagerCenter>();
        bool loaded = false;
        center.onInit([&](const VXModelManagerCenter::LoadResult& r) { loaded = r.ok; }, path);
        ASSERT_TRUE(spinUntil([&] { return loaded; }));
    }

    QTemporaryDir m_dir;
};

} // namespace velantro::test
