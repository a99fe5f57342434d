#pragma once

// The preset control assignments window on its own, with a recording device
// in place of the main window's hand-over: what each choice sends.
#include "support/EventLoop.h"
#include "support/RecordingDevice.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/common/WindowContext.h"
#include "core/common/WindowRouter.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPreset.h"
#include "core/multi_window/WindowKey.h"
#include "core/usb_tools/VXWire.h"
#include "ui/app/VXMultiSubWindowManager.h"
#include "ui/multi_window/VXGlobalSettingWindow.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/preset_settings/PresetAssignmentEntries.h"
#include "ui/pages/preset_settings/PresetSettingsbody.h"
#include "ui/widgets/DropdownSearchCore.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QListWidget>
#include <QTest>

#include <cstring>
#include <initializer_list>
#include <memory>

namespace velantro::test {

// The payload of a set message: 32-bit integers and reals, little-endian.
struct Word {
    Word(int i) : bytes(reinterpret_cast<const char*>(&i), 4) {}
    Word(float f) : bytes(reinterpret_cast<const char*>(&f), 4) {}
    QByteArray bytes;
};
inline QByteArray payload(std::initializer_list<Word> words)
{
    QByteArray out;
    for (const Word& w : words)
        out.append(w.bytes);
    return out;
}

// Chooses row `row` of a drop-down as a user would.
inline void choose(DropdownSearchCore* box, int row)
{
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(box->isOpen());
    auto* rows = box->popupRoute()->findChild<QListWidget*>("rows");
    ASSERT_TRUE(spinUntil([&] { return rows && rows->count() > row; }));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                      rows->visualItemRect(rows->item(row)).center());
    ASSERT_TRUE(spinUntil([&] { return !box->isOpen(); }));
}

// A chain of two drives (module 3, two effects) in slots 2 and 5, an amp (4)
// in slot 0, an empty
// position, and slot 7 with an unknown module.
inline VXModelPreset twoDrivesPreset()
{
    VXModelPreset preset;
    preset.slot.effectSlotSequence = QList<int>{0, 2, -1, 5, 7, -1, -1, -1, -1, -1, -1, -1};
    preset.slot.effectSlotModule = QList<int>{4, -1, 3, -1, -1, 3, -1, 40, -1, -1, -1, -1};
    preset.slot.effectSlotAlgro = QList<int>{1280, 0, 1024, 0, 0, 1025, 0, 0, 0, 0, 0, 0};
    preset.slot.effectSlotState = QList<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return preset;
}

class PresetWindowFixture : public ::testing::Test {
protected:
    void open(const VXModelPreset& preset)
    {
        QString error;
        m_window = VXMultiSubWindowManager::createWindowEntity(
            m_router,
            {QStringLiteral("multi_window"), QStringLiteral("7"),
             makeWindowStartArgument(WindowKey::patchSettings, preset.toJson())},
            &error);
        ASSERT_TRUE(m_window) << error.toStdString();
        m_window->setFixedSize(windowKeySize(WindowKey::patchSettings).toSize());
        m_window->show();
        device = &RecordingDevice::install(m_window->context());
        ASSERT_TRUE(spinUntil([&] { return catalogueFits(catalogue()); }));
        // The page redraws when the load's notice is delivered.
        ASSERT_TRUE(deliverBus(m_window->context().bus()));
    }
    void TearDown() override { m_window.reset(); }

    VXModelManagerCenter& catalogue()
    {
        return m_window->context().service<VXModelManagerCenter>();
    }
    PresetSettingsbody* body() { return qobject_cast<PresetSettingsbody*>(m_window->page()); }
    VXGlobalSettingWindow& window() { return *m_window; }
    // The last message sent, as (sub-address payload) bytes.
    QByteArray lastSet()
    {
        const SentMessage m = device->last();
        EXPECT_EQ(m.address, wire::kPresetSingle);
        EXPECT_EQ(m.type, 18);
        return m.bytes;
    }

    WindowRouter m_router;
    std::unique_ptr<VXGlobalSettingWindow> m_window;
    RecordingDevice* device = nullptr;
};

} // namespace velantro::test
