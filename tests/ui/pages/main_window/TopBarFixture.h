#pragma once

#include "ui/pages/device_connection/StartUpFixture.h"

#include "velantro_link_test.h"

#include "core/EventBus/VXEvents.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "core/multi_window/VXMultiWindowManager.h"
#include "ui/app/VXMultiSubWindowManager.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/main_window/VXAppBar.h"
#include "ui/pages/main_window/VXAppLayoutPage.h"
#include "ui/vx_components_package/VXSlider.h"
#include "ui/vx_components_package/VXSliderCore.h"
#include "ui/widgets/DropdownSearchCore.h"

#include <nlohmann/json.hpp>

#include <QListWidget>
#include <QMouseEvent>

namespace velantro::test {

// The connected main window against the simulated pedal, with what the pedal
// itself holds read back from its state.
class TopBarFixture : public StartUpFixture {
protected:
    void SetUp() override
    {
        StartUpFixture::SetUp();
        start(false);
        ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
        ASSERT_TRUE(spinUntil(
            [&] { return (page = shown<VXAppLayoutPage>("VXAppLayoutPage")) != nullptr; }));
        ASSERT_TRUE(spinUntil([&] { return control().currentPreset != nullptr; }, kLoadTimeoutMs));
        context->bus().on<VXMessageNoticeEvent>(
            app.get(), [this](const VXMessageNoticeEvent& e) { notices.append(e.address); });
    }

    VXModelPresetControl& control() { return VXModelPresetControl::sharedInstance(*context); }
    GlobalDataStruct& global() { return GlobalDataStruct::sharedInstance(*context); }
    VXLinkHandle handle() { return reinterpret_cast<VXLinkHandle>(device()->deviceHandle()); }

    template <class F> F* pedalControl(const char* name)
    {
        auto* f = reinterpret_cast<F*>(dlsym(RTLD_DEFAULT, name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }

    // The pedal's whole state; everything sent before has been handled.
    nlohmann::json pedalState()
    {
        standIn::waitIdle(device()->deviceHandle());
        auto* state = pedalControl<decltype(vxTestPedalState)>("vxTestPedalState");
        std::string text(size_t(state(nullptr, 0)) + 1, '\0');
        state(text.data(), int32_t(text.size()));
        return nlohmann::json::parse(text.c_str());
    }
    static QByteArray hexBytes(const nlohmann::json& text)
    {
        return QByteArray::fromHex(QByteArray::fromStdString(text.get<std::string>()));
    }
    // The drum record: state, genre, style, bpm, sync, volume.
    std::vector<int> pedalDrum() { return pedalState().at("drum").get<std::vector<int>>(); }
    // A field of the pedal's global block: the global tempo switch (byte 50),
    // the global tempo (bytes 48, 49), the footswitch group (byte 35).
    int pedalGlobalTempoSwitch() { return quint8(hexBytes(pedalState().at("global"))[50]); }
    int pedalGlobalBpm()
    {
        const QByteArray g = hexBytes(pedalState().at("global"));
        return quint8(g[48]) | (quint8(g[49]) << 8);
    }
    int pedalFootswitchGroup() { return quint8(hexBytes(pedalState().at("global"))[35]); }
    // The pedal's working copy of its current preset, and a stored preset.
    std::shared_ptr<VXModelPreset> pedalEdit()
    {
        return VXModelPreset::fromData(*context, hexBytes(pedalState().at("edit")));
    }
    std::shared_ptr<VXModelPreset> pedalStored(int index)
    {
        return VXModelPreset::fromData(*context,
                                       hexBytes(pedalState().at("presets").at(index).at("data")));
    }

    // What a player does on the pedal; waits until the editor has decoded it.
    void pedalSetsGlobal(int subAddress, int value, qint64 notice)
    {
        notices.clear();
        ASSERT_EQ(pedalControl<decltype(vxTestPedalSetGlobal)>("vxTestPedalSetGlobal")(
                      handle(), subAddress, value),
                  1);
        ASSERT_TRUE(spinUntil([&] { return notices.contains(notice); }));
        spinFor(0);
    }
    void pedalSetsDrum(int state, int genre, int style, int bpm, int sync, int volume)
    {
        notices.clear();
        ASSERT_EQ(pedalControl<decltype(vxTestPedalSetDrum)>("vxTestPedalSetDrum")(
                      handle(), state, genre, style, bpm, sync, volume),
                  1);
        ASSERT_TRUE(spinUntil([&] { return notices.contains(0x13000000); }));
        spinFor(0);
    }

    // Holds a slider's track (the user is dragging it) until release().
    static void press(VXSlider& slider)
    {
        VXSliderCore* track = slider.slider();
        const QPointF at(track->width() / 2.0, track->height() / 2.0);
        QMouseEvent down(QEvent::MouseButtonPress, at, track->mapToGlobal(at), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(track, &down);
    }
    static void release(VXSlider& slider)
    {
        VXSliderCore* track = slider.slider();
        const QPointF at(track->width() / 2.0, track->height() / 2.0);
        QMouseEvent up(QEvent::MouseButtonRelease, at, track->mapToGlobal(at), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(track, &up);
    }

    // Chooses row `row` of a drop-down's open popup.
    static bool chooseInPopup(DropdownSearchCore& box, int row)
    {
        if (!box.popupRoute())
            return false;
        auto* rows = box.popupRoute()->findChild<QListWidget*>(QStringLiteral("rows"));
        if (!spinUntil([&] { return rows && rows->count() > row; }, 2000))
            return false;
        rows->scrollToItem(rows->item(row));
        spinFor(0);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                          rows->visualItemRect(rows->item(row)).center());
        return true;
    }

    VXAppLayoutPage* page = nullptr;
    QList<qint64> notices;
};

} // namespace velantro::test
