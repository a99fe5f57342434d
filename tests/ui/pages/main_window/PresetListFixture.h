#pragma once

#include "ui/pages/device_connection/StartUpFixture.h"

#include "core/EventBus/VXEvents.h"
#include "core/controllers/PresetListSourceController.h"
#include "core/controllers/PresetListSourceFilter.h"
#include "core/controllers/PresetListSourceRows.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "ui/pages/main_window/preset_list/VXPresetItem.h"
#include "ui/pages/main_window/preset_list/VXPresetListView.h"
#include "ui/pages/main_window/preset_list/VXPresetListWidget.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "core/common/common.h"
#include "core/common/l10n/VXLocalizations.h"

namespace velantro::test {

// The connected main window against the simulated pedal, with its preset
// list. The pedal's own state is read back by asking the pedal (its current
// preset, its list, a preset's stored data).
class PresetListFixture : public StartUpFixture {
protected:
    void SetUp() override
    {
        StartUpFixture::SetUp();
        start(false);
        ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
        ASSERT_TRUE(spinUntil([&] { return (list = app->findChild<VXPresetListWidget*>()); }));
        ASSERT_TRUE(spinUntil([&] { return source().scrollController.isAttached(); }));
        context->bus().on<VXPresetExportEvent>(
            app.get(), [this](const VXPresetExportEvent& e) { exports.append(e); });
    }

    VXModelPresetControl& control() { return VXModelPresetControl::sharedInstance(*context); }
    PresetListSourceController& source()
    {
        return *context->controllers().find<PresetListSourceController>();
    }
    VXPresetListView& view() { return *list->listView(); }
    PresetListSourceFilter& rowsShown() { return *list->shownRows(); }

    // The place of a part of the shown row of presetItems index `index`,
    // scrolled into view first.
    QPoint rowPoint(int index, bool style = false)
    {
        const int position = rowsShown().positionOf(index);
        EXPECT_GE(position, 0) << "row " << index << " is not shown";
        view().scrollTo(rowsShown().index(position, 0));
        const auto parts = VXPresetItem::partsOf(view().rowRect(position), source().manageMode(),
                                                 view().dragStartMode() == VXDragStartMode::handle);
        return style ? parts.style.center() : parts.name.center();
    }

    void clickRow(int index, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(view().viewport(), Qt::LeftButton, modifiers, rowPoint(index));
    }

    // Clicks a row and waits until the pedal's preset has come and clicks work again.
    void selectRow(int index)
    {
        clickRow(index);
        ASSERT_TRUE(spinUntil([&] {
            return control().presetIndex == index && control().currentPreset &&
                   control().currentPreset->info.presetName == control().presetList[index].name &&
                   list->clicksEnabled();
        }));
    }

    // ---- The pedal's own state ---------------------------------------------
    int pedalCurrentIndex()
    {
        bool done = false;
        control().requestCurretPerset(true, [&](const VXCommandResult& r) {
            EXPECT_TRUE(r.ok) << r.error.toStdString();
            done = true;
        });
        EXPECT_TRUE(spinUntil([&] { return done; }));
        return control().presetIndex;
    }

    QList<VXPresetListModel> pedalList()
    {
        bool done = false;
        control().startLoadPresetList([&](const VXCommandResult& r) {
            EXPECT_TRUE(r.ok) << r.error.toStdString();
            done = true;
        });
        EXPECT_TRUE(spinUntil([&] { return done; }));
        return control().presetList;
    }

    std::shared_ptr<VXModelPreset> pedalPreset(int index)
    {
        exports.clear();
        EXPECT_TRUE(control().requestPresetExportWithIndex(index));
        EXPECT_TRUE(spinUntil([&] { return !exports.isEmpty(); }));
        if (exports.isEmpty())
            return nullptr;
        return VXModelPreset::fromData(*context, exports[0].data);
    }

    // Preset switches (0x10000001, 0x010A0001) sent since the last clear.
    int switchesSent() const { return int(sentAddresses().count(QStringLiteral("10000001"))); }

    // An edit on the pedal: the preset volume; the pedal then reports the
    // preset as modified.
    void editCurrentPreset(int volume)
    {
        ASSERT_TRUE(control().setPresetVol(volume));
        ASSERT_TRUE(spinUntil([&] { return control().currentPreset->modified == 1; }));
    }

    // Chooses row `row` of a drop-down's open popup.
    static bool chooseInPopup(DropdownSearchCore& box, int row)
    {
        if (!box.popupRoute())
            return false;
        auto* rows = box.popupRoute()->findChild<QListWidget*>(QStringLiteral("rows"));
        if (!spinUntil([&] { return rows && rows->count() > row; }, 2000))
            return false;
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                          rows->visualItemRect(rows->item(row)).center());
        return true;
    }

    QPushButton* dialogButton(const char* name) { return StartUpFixture::shown<QPushButton>(name); }

    void key(QEvent::Type type, Qt::Key k, bool autoRepeat = false,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(type, k, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(&view(), &event);
    }

    // Changes the language and waits for the list of the page built again in
    // it; the old list's deferred deletion is left to the caller.
    bool changeLanguage(const QString& language, const QString& country)
    {
        QPointer<VXPresetListWidget> before = list;
        VXLocalizations::instance(*context).setCurrentLocale(language, country);
        return spinUntil([&] {
            for (VXPresetListWidget* w : app->findChildren<VXPresetListWidget*>())
                if (w != before && w->isVisible())
                    list = w;
            return list != before;
        });
    }

    VXPresetListWidget* list = nullptr;
    QList<VXPresetExportEvent> exports;
};

} // namespace velantro::test
