#pragma once

#include "core/model/PresetFixtures.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/UserToast.h"
#include "core/common/WindowContext.h"
#include "core/controllers/ConnectionControllers.h"
#include "core/controllers/EffectController.h"
#include "core/controllers/VXAlgorithmController.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPresetControl.h"
#include "core/model/decode/VXReplyDecoder.h"
#include "support/EventLoop.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace velantro::test {

// The bytes of a 0x10000001 message after its sub-type: "old new mod alg".
inline QByteArray chainBytes(int oldPos, int newPos, int mod, qint32 alg)
{
    QByteArray b;
    b.append(char(oldPos & 0xFF)).append(char(newPos & 0xFF)).append(char(mod & 0xFF));
    for (int i = 0; i < 4; ++i)
        b.append(char((quint32(alg) >> (8 * i)) & 0xFF));
    return b;
}

inline QByteArray int32Bytes(qint32 v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((quint32(v) >> (8 * i)) & 0xFF));
    return b;
}

// A window with a recording device, the shipped catalogue, the four
// controllers and a current preset whose chain has `length` entries: chain
// position p holds slot p of module p (its category's first model, fxid
// 256 * (p + 1)), on for even p. Toasts are recorded as "kind:key".
class ChainFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        UserToast::install(context, [this](UserToastKind kind, const QString& key) {
            const char* names[] = {"success", "warning", "delete"};
            toasts << QString::fromLatin1(names[int(kind)]) + QLatin1Char(':') + key;
        });
        bool loaded = false;
        context.service<VXModelManagerCenter>().onInit(
            [&](const VXModelManagerCenter::LoadResult& r) { loaded = r.ok; });
        ASSERT_TRUE(spinUntil([&] { return loaded; }));
        device = &RecordingDevice::install(context);
        installReplyDecoder(context);
        lazyPutControllers(context);
        setChain(6);
    }

    static builder::PresetData chainPreset(int length)
    {
        builder::PresetData p = fullPreset();
        for (int s = 0; s < 12; ++s) {
            p.slotSequence[size_t(s)] = s < length ? s : -1;
            p.slotModule[size_t(s)] = s;
            p.slotAlgorithm[size_t(s)] = 256 * (s + 1);
            p.slotState[size_t(s)] = s % 2 == 0 ? 1 : 0;
        }
        return p;
    }

    // Makes `preset` current as the pedal's preset reply would, then renders.
    void setPreset(const builder::PresetData& preset)
    {
        ASSERT_TRUE(control().takeCurrentPreset(0, qbytes(builder::buildPreset(preset))));
        chain().renderEffect();
        device->clear();
        toasts.clear();
    }
    void setChain(int length) { setPreset(chainPreset(length)); }

    // The pedal pushes its chain block (0x01040000), as it does after every
    // chain edit; the notice reaches the controller in a later turn.
    void pushChain(const builder::PresetData& preset, int addedSlotId = -1)
    {
        QByteArray bytes =
            int32Bytes(0x01040000) + builder::pushedChainPayload(preset, addedSlotId);
        bool seen = false;
        context.bus().once<VXMessageNoticeEvent>(
            nullptr, [&](const VXMessageNoticeEvent& e) { seen = e.address == 0x01040000; });
        device->reply(0x10000001, bytes);
        ASSERT_TRUE(spinUntil([&] { return seen; }));
    }

    // Runs `action` and turns the loop until the notice `address` has been
    // delivered (listeners subscribed earlier, such as the controllers, got it first).
    void untilNotice(qint64 address, const std::function<void()>& action)
    {
        bool seen = false;
        const BusSubscription s = context.bus().on<VXMessageNoticeEvent>(
            nullptr, [&](const VXMessageNoticeEvent& e) { seen = seen || e.address == address; });
        action();
        EXPECT_TRUE(spinUntil([&] { return seen; })) << "notice " << address;
        BusSubscription(s).cancel();
    }

    // The chain messages sent, as "old new mod alg" after the sub-type.
    QList<QByteArray> chainEdits() const
    {
        QList<QByteArray> out;
        for (const SentMessage& m : device->sentTo(0x10000001))
            out << m.bytes.mid(4);
        return out;
    }

    QStringList categories() const
    {
        QStringList out;
        for (const Effect& e : chainRef().effectList)
            out << e.categoryName;
        return out;
    }

    EffectController& chain() { return *context.controllers().find<EffectController>(); }
    const EffectController& chainRef() const
    {
        return *const_cast<WindowContext&>(context).controllers().find<EffectController>();
    }
    VXAlgorithmController& editor() { return *context.controllers().find<VXAlgorithmController>(); }
    VXModelPresetControl& control() { return VXModelPresetControl::sharedInstance(context); }
    VXModelManagerCenter& catalogue() { return context.service<VXModelManagerCenter>(); }
    Effect fresh(int category) { return newEffectOfCategory(catalogue(), category); }

    WindowContext context;
    RecordingDevice* device = nullptr;
    QStringList toasts;
};

} // namespace velantro::test
