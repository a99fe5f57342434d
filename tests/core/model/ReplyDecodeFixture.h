#pragma once

#include "PresetFixtures.h"
#include "core/EventBus/GlobalEventBus.h"
#include "core/common/WindowContext.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPresetControl.h"
#include "core/model/decode/VXReplyDecoder.h"
#include "support/EventLoop.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

#include <cstring>
#include <string>

namespace velantro::test {

// Little-endian payload writer.
class Payload {
public:
    Payload& i32(qint64 v) { return put(v, 4); }
    Payload& i16(qint64 v) { return put(v, 2); }
    Payload& i8(qint64 v) { return put(v, 1); }
    Payload& f32(float v)
    {
        char b[4];
        std::memcpy(b, &v, 4);
        m_bytes.append(b, 4);
        return *this;
    }
    // A zero-filled field of `width` bytes starting with `text`.
    Payload& text(const char* text, int width)
    {
        QByteArray field(width, '\0');
        std::memcpy(field.data(), text, std::min<size_t>(std::strlen(text), size_t(width)));
        m_bytes.append(field);
        return *this;
    }
    Payload& fill(int count, quint8 byte)
    {
        m_bytes.append(QByteArray(count, char(byte)));
        return *this;
    }
    Payload& raw(const QByteArray& bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

private:
    Payload& put(qint64 v, int width)
    {
        for (int i = 0; i < width; ++i)
            m_bytes.append(char((v >> (8 * i)) & 0xFF));
        return *this;
    }
    QByteArray m_bytes;
};

// A window with a recording device whose replies go through the installed
// decoder; records the notices and the transfer events they lead to.
class ReplyDecodeTest : public ::testing::Test {
protected:
    ReplyDecodeTest() : device(RecordingDevice::install(ctx))
    {
        installReplyDecoder(ctx);
        ctx.bus().on<VXMessageNoticeEvent>(
            &ctx, [this](const VXMessageNoticeEvent& e) { notices.append(e.address); });
        ctx.bus().on<VXOperateEvent>(&ctx,
                                     [this](const VXOperateEvent& e) { operations.append(e); });
        ctx.bus().on<VXPresetExportEvent>(
            &ctx, [this](const VXPresetExportEvent& e) { exports.append(e); });
    }

    // Feeds one reply and turns the loop until its address notice has come;
    // returns every notice it led to, in order (the address notice last).
    QList<qint64> feed(quint32 address, const QByteArray& payload)
    {
        notices.clear();
        device.reply(address, payload);
        EXPECT_TRUE(spinUntil([&] {
            return !notices.isEmpty() && notices.back() == qint64(address);
        })) << std::hex
            << address;
        return notices;
    }

    VXModelPresetControl& control() { return VXModelPresetControl::sharedInstance(ctx); }
    GlobalDataStruct& global() { return GlobalDataStruct::sharedInstance(ctx); }
    VXModelPreset& preset() { return *control().currentPreset; }

    void makeCurrentPreset(const builder::PresetData& data = fullPreset())
    {
        ASSERT_TRUE(control().takeCurrentPreset(3, qbytes(builder::buildPreset(data))));
    }

    void loadCatalogue()
    {
        bool loaded = false;
        VXModelManagerCenter::sharedInstance(ctx).onInit(
            [&](const VXModelManagerCenter::LoadResult& r) {
                EXPECT_TRUE(r.ok) << r.error.toStdString();
                loaded = true;
            });
        ASSERT_TRUE(spinUntil([&] { return loaded; }));
    }

    WindowContext ctx;
    RecordingDevice& device;
    QList<qint64> notices;
    QList<VXOperateEvent> operations;
    QList<VXPresetExportEvent> exports;
};

} // namespace velantro::test
