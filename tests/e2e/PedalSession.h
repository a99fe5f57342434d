#pragma once

// A window's core (no widgets) connected to the simulated pedal of the real
// stand-in library: the reply decoder installed, the shipped catalogue
// loaded, the per-connection controllers registered, a recording
// factory-reset dialog, and short wait time-outs so that a reply that never
// comes fails a wait quickly instead of hanging the test.
#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/WindowContext.h"
#include "core/common/WindowRouter.h"
#include "core/controllers/ConnectionControllers.h"
#include "core/controllers/EffectController.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/VXGlobalEQModel.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPresetControl.h"
#include "core/model/decode/FactoryResetUi.h"
#include "core/model/decode/VXReplyDecoder.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "support/EventLoop.h"
#include "support/StandInLink.h"
#include "velantro_link_test.h"

#include <gtest/gtest.h>

#include "core/model/VXModelPreset.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <dlfcn.h>

#include <functional>
#include <memory>
#include <optional>

namespace velantro::test {

// The pedal-side controls of the stand-in that StandInLink does not wrap.
namespace pedal {
template <class Fn> Fn* control(const char* name)
{
    auto* f = reinterpret_cast<Fn*>(dlsym(RTLD_DEFAULT, name));
    if (!f)
        ADD_FAILURE() << "the stand-in link library does not export " << name;
    return f;
}
#define VX_PEDAL(name) ::velantro::test::pedal::control<decltype(name)>(#name)
// Calls a pedal control; a missing one fails the test and returns 0.
#define LINK_PEDAL(name)                                                                           \
    [](auto... args) -> int32_t {                                                                  \
        auto* f = VX_PEDAL(name);                                                                  \
        return f ? f(args...) : 0;                                                                 \
    }

inline VXLinkHandle handle(quintptr h)
{
    return reinterpret_cast<VXLinkHandle>(h);
}
inline void setLatency(int ms)
{
    if (auto* f = VX_PEDAL(vxTestSetLatency))
        f(ms);
}
inline void withhold(quint32 address, bool on)
{
    if (auto* f = VX_PEDAL(vxTestWithholdReply))
        f(address, on ? 1 : 0);
}
inline void truncate(quint32 address, int count)
{
    if (auto* f = VX_PEDAL(vxTestTruncateReply))
        f(address, count);
}
inline void setUpdateMode(bool on)
{
    if (auto* f = VX_PEDAL(vxTestSetUpdateMode))
        f(on ? 1 : 0);
}
inline bool selectPreset(quintptr h, int index)
{
    auto* f = VX_PEDAL(vxTestPedalSelectPreset);
    return f && f(handle(h), index) == 1;
}
inline bool turnKnob(quintptr h, int slot, int param, float value)
{
    auto* f = VX_PEDAL(vxTestPedalTurnKnob);
    return f && f(handle(h), slot, param, value) == 1;
}
inline bool turnKnobs(quintptr h, const int32_t slotIds[3], const int32_t params[3],
                      const float values[3])
{
    auto* f = VX_PEDAL(vxTestPedalTurnKnobs);
    return f && f(handle(h), slotIds, params, values) == 1;
}
inline bool overload(quintptr h, int state)
{
    auto* f = VX_PEDAL(vxTestPedalOverload);
    return f && f(handle(h), state) == 1;
}
inline bool factoryReset(quintptr h)
{
    auto* f = VX_PEDAL(vxTestPedalFactoryReset);
    return f && f(handle(h)) == 1;
}
// The pedal's own state, as its test control gives it (the state file's form).
inline QJsonObject state()
{
    auto* f = VX_PEDAL(vxTestPedalState);
    if (!f)
        return {};
    QByteArray text(f(nullptr, 0) + 1, '\0');
    text.resize(f(text.data(), int32_t(text.size())));
    return QJsonDocument::fromJson(text).object();
}
// A preset the pedal holds: its working copy of the current preset, or a
// stored one, decoded by the program's own reader.
inline std::shared_ptr<VXModelPreset> presetFrom(const QJsonValue& hex)
{
    auto preset = std::make_shared<VXModelPreset>();
    if (!preset->readData(QByteArray::fromHex(hex.toString().toLatin1())))
        ADD_FAILURE() << "the pedal holds a preset that does not parse";
    return preset;
}
inline std::shared_ptr<VXModelPreset> workingCopy()
{
    return presetFrom(state().value(QStringLiteral("edit")));
}
// The block bytes of stored preset `index`, as hexadecimal text.
inline QString storedHex(int index)
{
    const QJsonArray list = state().value(QStringLiteral("presets")).toArray();
    return list.at(index).toObject().value(QStringLiteral("data")).toString();
}
inline std::shared_ptr<VXModelPreset> storedPreset(int index)
{
    return presetFrom(storedHex(index));
}
} // namespace pedal

// Records what the decoder asks of the factory-reset dialog.
class RecordingResetUi : public FactoryResetUi {
public:
    void showLoading(const QString& textKey) override
    {
        calls.append(QStringLiteral("show ") + textKey);
    }
    void dismiss() override { calls.append(QStringLiteral("dismiss")); }
    QStringList calls;
};

class PedalSession : public ::testing::Test {
protected:
    static constexpr int kWaitMs = 3000;

    void SetUp() override
    {
        ASSERT_TRUE(loadStandInLink());
        standIn::reset();
        installReplyDecoder(context);
        FactoryResetUi::install(context, resetUi);
        context.bus().on<VXMessageNoticeEvent>(
            &context, [this](const VXMessageNoticeEvent& e) { notices.append(e.address); });
        context.bus().on<VXOperateEvent>(&context,
                                         [this](const VXOperateEvent& e) { operations.append(e); });
        context.bus().on<VXPresetExportEvent>(
            &context, [this](const VXPresetExportEvent& e) { exports.append(e); });
        context.bus().on<VXMessageProcessEvent>(
            &context, [this](const VXMessageProcessEvent& e) { progress.append(e); });
        context.bus().on<VXDeviceStateChangeEvent>(
            &context, [this](const VXDeviceStateChangeEvent& e) { statuses.append(e.status); });
        loadCatalogue();
    }

    void TearDown() override
    {
        while (VXDevice* d = devices().getCurrentDevice())
            devices().disConnectDevice(d);
        ASSERT_TRUE(deliverBus(context.bus()));
        standIn::reset();
    }

    // Connects as the scan would, with the controllers of a new connection.
    bool connect()
    {
        VXDevice* d = devices().connectDevice(1, 2);
        if (!d)
            return false;
        lazyPutControllers(context);
        control().setWaitTimeoutMs(kWaitMs);
        return true;
    }

    // Connected and loaded, as the main window starts.
    void connectAndLoad()
    {
        ASSERT_TRUE(connect());
        const auto failure = startupLoad();
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
    }

    // The load the connection screen runs once a pedal is connected, each
    // request after the previous one's notice. Returns the first failure.
    std::optional<QString> startupLoad()
    {
        using Step = std::function<bool(VXModelPresetControl&, VXCompletion)>;
        const std::pair<const char*, Step> steps[] = {
            {"preset list", [](auto& c, auto d) { return c.startLoadPresetList(d); }},
            {"current preset", [](auto& c, auto d) { return c.requestCurretPerset(true, d); }},
            {"modified flag", [](auto& c, auto d) { return c.checkPresetIfModified(d); }},
            {"user IR names", [](auto& c, auto d) { return c.requestUserIrList(true, d); }},
            {"user clone names", [](auto& c, auto d) { return c.requestUserCloneList(true, d); }},
            {"global data", [](auto& c, auto d) { return c.requestGlobalData(d); }},
            {"drum data", [](auto& c, auto d) { return c.requestDrumData(d); }},
            {"global EQ", [](auto& c, auto d) { return c.requestGlobalEQ(d); }},
        };
        for (const auto& [name, step] : steps) {
            const VXCommandResult r =
                request([&](VXCompletion done) { return step(control(), done); });
            if (!r.ok)
                return QString::fromUtf8(name) + QStringLiteral(": ") + r.error;
        }
        return std::nullopt;
    }

    // Runs a request with a completion and turns the loop until it is called.
    VXCommandResult request(const std::function<bool(VXCompletion)>& send)
    {
        std::optional<VXCommandResult> result;
        send([&](const VXCommandResult& r) { result = r; });
        if (!spinUntil([&] { return result.has_value(); }, kWaitMs * 2))
            return VXCommandResult{false, QStringLiteral("no completion"), {}};
        return *result;
    }

    // Subscribes a wait for `notice`, sends, and turns the loop until the wait ends.
    VXCommandResult sendAndWait(qint64 notice, const std::function<bool()>& send)
    {
        return request([&](VXCompletion done) {
            control().waitForResult(notice, std::move(done));
            return send();
        });
    }

    // Asks for the preset the pedal has current, as a second opinion on what
    // the echoes made of the model. Returns the preset that was current before.
    std::shared_ptr<VXModelPreset> refetchCurrent()
    {
        auto before = control().currentPreset;
        const VXCommandResult r = sendAndWait(0x10000000, [&] {
            control().requestPresetWithIndex(control().presetIndex);
            return true;
        });
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return before;
    }

    void select(int position)
    {
        context.controllers().find<EffectController>()->setCurrentIndex(position);
    }

    VXDeviceManager& devices() { return VXDeviceManager::instance(context); }
    quintptr handle()
    {
        return devices().getCurrentDevice() ? devices().getCurrentDevice()->deviceHandle() : 0;
    }
    VXModelPresetControl& control() { return VXModelPresetControl::sharedInstance(context); }
    VXModelManagerCenter& catalogue() { return context.service<VXModelManagerCenter>(); }
    GlobalDataStruct& global() { return GlobalDataStruct::sharedInstance(context); }
    VXGlobalEQModel& eq() { return VXGlobalEQModel::sharedInstance(context); }

    // The main window's context, with the router that secondary windows join.
    WindowRouter router;
    WindowContext context{0, &router};
    std::shared_ptr<RecordingResetUi> resetUi = std::make_shared<RecordingResetUi>();
    QList<qint64> notices;
    QList<VXOperateEvent> operations;
    QList<VXPresetExportEvent> exports;
    QList<VXMessageProcessEvent> progress;
    QList<ConnectionStatus> statuses;

private:
    void loadCatalogue()
    {
        bool loaded = false;
        catalogue().onInit([&](const VXModelManagerCenter::LoadResult& r) { loaded = r.ok; });
        ASSERT_TRUE(spinUntil([&] { return loaded; }));
    }
};

} // namespace velantro::test
