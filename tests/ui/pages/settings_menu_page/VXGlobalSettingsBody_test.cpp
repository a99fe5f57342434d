// The global settings page: what each row sends, what it shows of a record,
// which rows stand, and its language.
#include "../../widgets/WidgetFixture.h"
#include "support/ConsoleCapture.h"
#include "support/RecordingDevice.h"
#include "support/gui/TextLines.h"

#include "core/common/l10n/LineBreaks.h"
#include "core/model/GlobalDataStruct.h"
#include "ui/pages/settings_menu_page/VXGlobalSettingsBody.h"
#include "ui/vx_components_package/VXSlider.h"
#include "ui/vx_components_package/VXSliderCore.h"
#include "ui/widgets/GlobalWidgets.h"
#include "ui/widgets/VXBorderTextWidget.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <functional>

namespace velantro::test {
namespace {

// Builds the settings page over a recording device and checks both directions: gestures on a row
// must leave as global values, and a record given to the page must show in the rows. SetUp
// installs the recorder, build() replaces the page, and choose(), slide() and tap() act on rows
// found by their English label. sent() then decodes what the recorder holds. The recorder
// accumulates, so a test that reads only its own gesture clears it after building.
class SettingsPage : public WindowFixture {
protected:
    void SetUp() override
    {
        // The base runs first because host and context are used straight after it.
        WindowFixture::SetUp();
        host->resize(680, 980);
        device = &RecordingDevice::install(context);
    }

    VXGlobalSettingsBody& build(const GlobalDataStruct& record = {})
    {
        // A test may build once per table entry, so the previous page goes first; on the first
        // call the pointer is null and the delete does nothing. A row or page reference taken
        // before another build() is dangling afterwards.
        delete page;
        page = new VXGlobalSettingsBody(context, record, host.get());
        page->setGeometry(host->rect());
        page->show();
        return *page;
    }
    template <class Row> Row* row(const char* label)
    {
        // The cast gives null both for an unknown label and for a row of another type. The failure
        // recorded here does not stop the test, so the gesture helpers assert again before they
        // use the pointer.
        auto* r = qobject_cast<Row*>(page->row(QString::fromUtf8(label)));
        EXPECT_NE(r, nullptr) << label;
        return r;
    }
    // The index is the position in the dropdown list, not the value sent: the first EXT FS 1 case
    // picks position 5 and expects 8. A failed ASSERT leaves only this helper, and the calling
    // test runs on.
    void choose(const char* label, int index)
    {
        VXDownboxRow* r = row<VXDownboxRow>(label);
        ASSERT_NE(r, nullptr);
        click(r->dropdown());
        VXRoute* popup = r->dropdown()->popupRoute();
        ASSERT_NE(popup, nullptr) << label;
        auto* rows = popup->findChild<QListWidget*>("rows");
        // Waiting for more than index entries guarantees that item(index) exists below. With index
        // 2 the list needs at least three.
        ASSERT_TRUE(spinUntil([&] { return rows && rows->count() > index; }));
        // Scrolling comes before the rectangle is read, since visualItemRect is in viewport
        // coordinates and a row further down would put the click outside the viewport.
        rows->scrollToItem(rows->item(index));
        click(rows->viewport(), rows->visualItemRect(rows->item(index)).center());
        settle();
    }
    void slide(const char* label, double value)
    {
        VXSliderRow* r = row<VXSliderRow>(label);
        ASSERT_NE(r, nullptr);
        // The position goes straight to the inner slider without mouse movement, so a test can
        // give exact fractions such as 12.6 and see how they are rounded.
        r->slider()->slider()->onPosition(value);
    }
    // A tap flips the switch, so the value sent depends on the record the page was built from: No
    // CAB Mode(R) sends 1 from the default record and 0 when entry 1 is already 1.
    void tap(const char* label)
    {
        VXSwitchRow* r = row<VXSwitchRow>(label);
        ASSERT_NE(r, nullptr);
        click(r->tapArea());
    }
    // (sub-address, value) of every global value sent.
    QList<std::pair<qint32, qint32>> sent() const
    {
        QList<std::pair<qint32, qint32>> values;
        for (const SentMessage& m : device->sentTo(0x11000001)) {
            qint32 sub = 0, value = 0;
            // The payload is two 4-byte integers in the host's byte order, sub-address first. A
            // message of another length is kept as {0, 0}, so it still counts and fails a
            // comparison instead of vanishing.
            if (m.bytes.size() == 8) {
                std::memcpy(&sub, m.bytes.constData(), 4);
                std::memcpy(&value, m.bytes.constData() + 4, 4);
            }
            values.append({sub, value});
        }
        return values;
    }
    bool shown(const char* label)
    {
        QWidget* r = page->row(QString::fromUtf8(label));
        // isVisibleTo asks whether the row would show if the page did, so the answer does not
        // depend on the host window being on screen. A missing row counts as not shown.
        return r && r->isVisibleTo(page);
    }

    RecordingDevice* device = nullptr;
    VXGlobalSettingsBody* page = nullptr;
};

TEST_F(SettingsPage, EveryRowSendsItsSubAddressAndValue)
{
    enum class Act { choose, slide, tap };
    struct Case {
        const char* label;
        Act act;
        double arg;
        qint32 sub;
        qint32 value;
        std::function<void(GlobalDataStruct&)> before = {};
    };
    const auto group = [](int g) { return [g](GlobalDataStruct& r) { r.globalDataFS.group = g; }; };
    const auto expMode = [](int m) {
        return [m](GlobalDataStruct& r) { r.globalDataEXPs.exp2Mode = {0, m}; };
    };
    const auto clockOut = [](int v) {
        return [v](GlobalDataStruct& r) { r.globalDataMIDI.clkOut = v; };
    };
    const Case cases[] = {
        {"Input Mode", Act::choose, 2, 0x2200, 2},
        {"Input Level", Act::slide, 12.6, 0x2100, 13},
        {"Input Level", Act::slide, -0.4, 0x2100, 0},
        {"Input Level", Act::slide, -20, 0x2100, -20},
        {"No CAB Mode(L)", Act::tap, 0, 0x2300, 1},
        {"No CAB Mode(R)", Act::tap, 0, 0x2301, 1},
        {"No CAB Mode(R)", Act::tap, 0, 0x2301, 0,
         [](GlobalDataStruct& r) {
             r.globalDataIO.noCabModel = {0, 1};
         }},
        {"Aux Level", Act::slide, 77, 0x2400, 77},
        {"Rec Level", Act::slide, 20, 0x3100, 20},
        {"Rec Mode(L)", Act::choose, 1, 0x3400, 1},
        {"Rec Mode(R)", Act::choose, 1, 0x3401, 1},
        {"AUX to USB", Act::tap, 0, 0x3300, 1},
        {"Monitor Level", Act::slide, -7, 0x3200, -7},
        {"Working Mode", Act::choose, 1, 0x5200, 1},
        {"Bank Sel Mode", Act::choose, 1, 0x5100, 1, group(0)},
        {"Bank Sel Mode", Act::choose, 0, 0x5101, 0, group(1)},
        {"Auto CAB Match", Act::tap, 0, 0x0500, 1},
        {"Global Tempo ON/OFF", Act::tap, 0, 0x2500, 1},
        {"Global Tempo", Act::slide, 140, 0x2600, 140,
         [](GlobalDataStruct& r) { r.globalDataFS.globalTempoSwitch = 1; }},
        {"Mode", Act::choose, 2, 0x4101, 2},
        {"EXT FS 1 Tap", Act::choose, 5, 0x4200, 8, expMode(1)},   // TapTempo
        {"EXT FS 1 Tap", Act::choose, 8, 0x4200, 19, expMode(2)},  // Drum Preset-
        {"EXT FS 2 Tap", Act::choose, 13, 0x4202, 11, expMode(2)}, // Preset+
        {"MIDI In Source", Act::choose, 2, 0x6200, 2},
        {"Input Ch (TRS)", Act::choose, 16, 0x6100, 16},
        {"Input Ch (USB)", Act::choose, 0, 0x6101, 0},
        {"Output Ch (TRS)", Act::choose, 0, 0x6102, -1}, // OFF
        {"Output Ch (USB)", Act::choose, 1, 0x6103, 0},  // Omni
        {"Output Ch (USB)", Act::choose, 17, 0x6103, 16},
        {"Clock Source", Act::choose, 4, 0x6300, 4},
        {"Clock Out (USB)", Act::tap, 0, 0x6400, 3, clockOut(1)},
        {"Clock Out (TRS)", Act::tap, 0, 0x6400, 2, clockOut(3)},
        {"Clock Out (TRS)", Act::tap, 0, 0x6400, 5, clockOut(4)}, // other bits kept
        {"Clock Out (TRS)", Act::tap, 0, 0x6400, 7, clockOut(6)}, // and bit 1 too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GlobalDataStruct record;
        if (c.before)
            c.before(record);
        build(record);
        device->clear();
        switch (c.act) {
        case Act::choose:
            choose(c.label, int(c.arg));
            break;
        case Act::slide:
            slide(c.label, c.arg);
            break;
        case Act::tap:
            tap(c.label);
            break;
        }
        ASSERT_FALSE(sent().isEmpty());
        EXPECT_EQ(sent().back(), std::make_pair(c.sub, c.value));
        EXPECT_EQ(page->record().globalDataIO, record.globalDataIO) << "the page stores nothing";
    }
}

TEST_F(SettingsPage, ChoicesBeforeTheEchoBuildOnEachOther)
{
    build();
    tap("Clock Out (TRS)");
    tap("Clock Out (USB)");
    EXPECT_EQ(sent(), (QList<std::pair<qint32, qint32>>{{0x6400, 1}, {0x6400, 3}}));

    // The bank entry of the working mode just chosen, before its echo.
    device->clear();
    choose("Working Mode", 1);
    choose("Bank Sel Mode", 1);
    EXPECT_EQ(sent(), (QList<std::pair<qint32, qint32>>{{0x5200, 1}, {0x5101, 1}}));
}

// A record that comes while the pointer holds a slider (a slow pedal's echo
// of an earlier step) leaves the thumb under the pointer; the release shows it.
TEST_F(SettingsPage, ASliderHeldKeepsItsPlaceUntilTheRelease)
{
    GlobalDataStruct record;
    record.globalDataIO.outputAuxInLevel = 10;
    build(record);
    VXSliderRow* aux = row<VXSliderRow>("Aux Level");
    ASSERT_NE(aux, nullptr);
    VXSliderCore& track = *aux->slider()->slider();
    const QPointF at(track.xFor(70), track.height() / 2.0);
    send(&track, QEvent::MouseButtonPress, at);
    ASSERT_EQ(aux->slider()->value(), 70);
    record.globalDataIO.outputAuxInLevel = 40;
    page->refresh(record);
    EXPECT_EQ(aux->slider()->value(), 70) << "no jump under the pointer";
    send(&track, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(aux->slider()->value(), 40);
    EXPECT_EQ(sent().back(), std::make_pair(0x2400, 70));
}

// A drop-down opened and a row chosen draw without a painter warning.
TEST_F(SettingsPage, ADropDownOpensAndClosesWithoutPaintWarnings)
{
    build();
    ConsoleCapture console;
    choose("Input Mode", 1);
    ASSERT_TRUE(
        spinUntil([&] { return !row<VXDownboxRow>("Input Mode")->dropdown()->popupRoute(); }));
    settle();
    EXPECT_TRUE(console.lines().filter(QStringLiteral("QPainter")).isEmpty())
        << console.lines().filter(QStringLiteral("QPainter")).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(console.lines().filter(QStringLiteral("Painter not active")).isEmpty());
}

TEST_F(SettingsPage, RowsStandByTheRecord)
{
    struct Case {
        const char* what;
        int tempoSwitch;
        int expMode;
        bool tempo, fs1, fs2;
    };
    // Global Tempo stands only for a switch value of exactly 1. The second entry of exp2Mode
    // decides the foot switch rows: 0 shows neither, 1 shows the first and 2 shows both.
    const Case cases[] = {
        {"tempo off, EXP", 0, 0, false, false, false},
        {"tempo on, single FS", 1, 1, true, true, false},
        {"tempo 2 is not on, dual FS", 2, 2, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalDataStruct record;
        record.globalDataFS.globalTempoSwitch = c.tempoSwitch;
        record.globalDataEXPs.exp2Mode = {0, c.expMode};
        // The same page follows a refresh as a new one shows the record.
        build();
        page->refresh(record);
        EXPECT_EQ(shown("Global Tempo"), c.tempo);
        EXPECT_EQ(shown("EXT FS 1 Tap"), c.fs1);
        EXPECT_EQ(shown("EXT FS 2 Tap"), c.fs2);
    }
}

TEST_F(SettingsPage, ShowsTheRecordsValues)
{
    GlobalDataStruct record;
    record.globalDataIO.inputMode = 7; // outside the list: the first option
    record.globalDataIO.inputLevel = -12;
    record.globalDataIO.noCabModel = {1}; // entry 1 missing reads as 0
    record.globalDataFS.group = 1;
    record.globalDataFS.recMode = {0, 1};
    record.globalDataEXPs.exp2Mode = {0, 2};
    record.globalDataEXPs.exp2FsFun = {20, 0, 99};
    record.globalDataMIDI.channel = {3, 0, -1, 16};
    record.globalDataMIDI.clkOut = 2;
    build();
    page->refresh(record);
    const auto text = [&](const char* label) {
        return row<VXDownboxRow>(label)->dropdown()->shownText();
    };
    EXPECT_EQ(text("Input Mode"), "A.GT");
    EXPECT_EQ(row<VXSliderRow>("Input Level")->slider()->value(), -12);
    EXPECT_TRUE(row<VXSwitchRow>("No CAB Mode(L)")->isOn());
    EXPECT_FALSE(row<VXSwitchRow>("No CAB Mode(R)")->isOn());
    EXPECT_EQ(text("Working Mode"), "Preset Mode");
    EXPECT_EQ(text("Bank Sel Mode"), "Initial");
    EXPECT_EQ(text("EXT FS 1 Tap"), "Exp 1 A/B");
    EXPECT_EQ(text("EXT FS 2 Tap"), "Unknown");
    EXPECT_EQ(text("Input Ch (TRS)"), "3");
    EXPECT_EQ(text("Output Ch (TRS)"), "OFF");
    EXPECT_EQ(text("Output Ch (USB)"), "16");
    EXPECT_FALSE(row<VXSwitchRow>("Clock Out (TRS)")->isOn());
    EXPECT_TRUE(row<VXSwitchRow>("Clock Out (USB)")->isOn());
}

TEST_F(SettingsPage, FollowsTheLanguage)
{
    build();
    ASSERT_EQ(page->groups().size(), 5);
    auto& l10n = VXLocalizations::instance(context);
    for (const char* language : {"zh", "ja", "en"}) {
        SCOPED_TRACE(language);
        l10n.setCurrentLocale(QString::fromLatin1(language));
        EXPECT_EQ(page->groups().front()->title(), vxTr(context, "Input / Output"));
        EXPECT_EQ(withoutLineBreakHints(row<VXDownboxRow>("Input Mode")->label()->text()),
                  vxTr(context, "Input Mode"));
        EXPECT_EQ(row<VXDownboxRow>("Input Mode")->dropdown()->shownText(), vxTr(context, "A.GT"));
        EXPECT_EQ(withoutLineBreakHints(row<VXSwitchRow>("Auto CAB Match")->label()->text()),
                  vxTr(context, "Auto CAB Match"));
    }
    EXPECT_EQ(page->groups().front()->title(), "Input / Output");
}

// Long translations wrap at the row's own size instead of drawing smaller,
// break where their language does, and make their row taller; each group is
// as tall as the lines it shows.
TEST_F(SettingsPage, EveryLabelIsWholeAtTheRowsSizeInEveryLanguage)
{
    GlobalDataStruct record;
    record.globalDataFS.globalTempoSwitch = 1;
    record.globalDataEXPs.exp2Mode = {0, 2};
    build(record);
    auto& l10n = VXLocalizations::instance(context);
    for (const char* language : {"en", "zh", "ja"}) {
        SCOPED_TRACE(language);
        l10n.setCurrentLocale(QString::fromLatin1(language));
        settle();
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(page) || label->text().isEmpty())
                continue;
            SCOPED_TRACE(withoutLineBreakHints(label->text()).toStdString());
            EXPECT_GE(label->font().pixelSize(), 12) << "not below the smallest type size";
            const WrappedText wrapped = wrappedLines(*label);
            EXPECT_LE(wrapped.lines.size(), 2);
            EXPECT_TRUE(noLoneCharacter(wrapped.lines)) << wrapped.lines.join('/').toStdString();
            EXPECT_LE(wrapped.height, label->height()) << "every line shown";
        }
        for (VXBorderTextWidget* group : page->groups()) {
            SCOPED_TRACE(group->objectName().toStdString());
            EXPECT_LE(group->height(), group->sizeHint().height()) << "no empty band";
        }
        // Every option a drop-down offers fits its box whole.
        for (VXDownboxRow* box : page->findChildren<VXDownboxRow*>()) {
            const QLabel* shown = box->dropdown()->findChild<QLabel*>("shownText");
            ASSERT_NE(shown, nullptr);
            for (const QString& option : box->shownOptions())
                EXPECT_LE(shown->fontMetrics().horizontalAdvance(option), shown->width())
                    << option.toStdString();
        }
    }
}

TEST_F(SettingsPage, WithoutADeviceNothingIsSent)
{
    // The recorder was installed on the fixture's context, not on this one. The page is declared
    // after its context and so is destroyed before it.
    WindowContext alone;
    VXGlobalSettingsBody body(alone, GlobalDataStruct{});
    auto* r = qobject_cast<VXSwitchRow*>(body.row("AUX to USB"));
    ASSERT_NE(r, nullptr);
    body.show();
    click(r->tapArea());
    EXPECT_TRUE(r->isOn()) << "the switch's own flip shows";
    EXPECT_TRUE(device->sent().isEmpty());
}

} // namespace
} // namespace velantro::test
