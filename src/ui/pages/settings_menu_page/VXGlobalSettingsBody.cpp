#include "VXGlobalSettingsBody.h"

#include "core/common/WindowContext.h"
#include "core/common/common.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/usb_tools/VXWire.h"
#include "ui/widgets/GlobalWidgets.h"
#include "ui/widgets/VXBorderTextWidget.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace velantro {

namespace {

using namespace wire::global;
constexpr int kDeviceGroup = kGroupDevice;
constexpr int kIOGroup = kGroupInputOutput;
constexpr int kUSBGroup = kGroupUsbAudio;
constexpr int kMIDIGroup = kGroupMidi;

constexpr int kGroupGap = 15;
constexpr int kLineGap = 10;

// Lists from the record are read with bounds: a missing entry reads as 0.
int at(const QList<int>& list, int index)
{
    return index >= 0 && index < list.size() ? list[index] : 0;
}

// A slider's value as the pedal takes it: the nearest integer, halves away
// from zero.
int wholeValue(double value)
{
    // So 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int>(std::lround(value));
}

// Without "OFF" the index equals the value: 0 is Omni and 5 is channel 5. With it every entry
// moves up by one: 0 is OFF, 1 is Omni and 6 is channel 5, which the output rows correct by
// sending index - 1 and showing value + 1.
QStringList channelOptions(bool withOff)
{
    QStringList options;
    if (withOff)
        options << QStringLiteral("OFF");
    options << QStringLiteral("Omni");
    for (int channel = 1; channel <= 16; ++channel)
        options << QString::number(channel);
    return options;
}

} // namespace

// For the lists in this block other than the footswitch functions and output channels, the
// position of an option is the value sent and read back. Reordering or inserting entries would
// change what is set on the pedal.
const QStringList VXGlobalSettingsBody::kInputModes = {"A.GT", "E.GT", "Line"};
const QStringList VXGlobalSettingsBody::kRecordModes = {"Dry", "Wet"};
const QStringList VXGlobalSettingsBody::kWorkingModes = {"Stomp Mode", "Preset Mode"};
const QStringList VXGlobalSettingsBody::kBankSelectModes = {"Wait", "Initial"};
const QStringList VXGlobalSettingsBody::kExp2Modes = {"EXP", "Single FS", "Dual FS"};
const QStringList VXGlobalSettingsBody::kMidiInSources = {"TRS Only", "USB Only", "Mixed"};
// Here the name counts and not the position: it is turned into a code by getFsValueWithName(), so
// each spelling has to be one that function knows.
const QStringList VXGlobalSettingsBody::kFootswitchFunctions = {
    "None",        "CTRL 1",       "CTRL 2",       "CTRL 3", "CTRL 4",    "TapTempo", "LOOPER",
    "DRUM ON/OFF", "Drum Preset-", "Drum Preset+", "TUNER",  "Exp 1 A/B", "Preset-",  "Preset+"};
const QStringList VXGlobalSettingsBody::kMidiInChannels = channelOptions(false);
const QStringList VXGlobalSettingsBody::kMidiOutChannels = channelOptions(true);
const QStringList VXGlobalSettingsBody::kClockSources = {"Internal", "TRS Only", "USB Only",
                                                         "External", "Mixed"};

VXGlobalSettingsBody::VXGlobalSettingsBody(WindowContext& context, const GlobalDataStruct& record,
                                           QWidget* parent)
    : VXSubWindowPage(parent), m_context(context), m_record(record)
{
    setObjectName(QStringLiteral("VXGlobalSettingsBody"));
    // One place for each group that build() adds. addGroup() returns a reference into this
    // container, and growing past the reserved room could move the groups and leave such
    // references dangling.
    m_groupLines.reserve(5);
    // Rows must exist before retranslate() and showRecord() look them up.
    build();
    retranslate();
    showRecord();
    // The record is shown again as well, because the footswitch function names are translated in
    // showRecord() and not in retranslate().
    connect(&VXLocalizations::instance(context), &VXLocalizations::localeChanged, this, [this] {
        retranslate();
        showRecord();
    });
}

void VXGlobalSettingsBody::refresh(const GlobalDataStruct& record)
{
    m_record = record;
    if (m_chosenGroup == record.globalDataFS.group)
        m_chosenGroup.reset();
    showRecord();
}

// Looks up by the English key, whatever language is shown, and gives null for a key that has no
// row.
QWidget* VXGlobalSettingsBody::row(const QString& labelKey) const
{
    auto it = m_rows.find(labelKey);
    return it == m_rows.end() ? nullptr : it->second;
}

// For settings addressed by group and item. The index picks one element where an item holds
// several, such as 0 for left and 1 for right.
void VXGlobalSettingsBody::sendGrouped(int group, int item, int value, int index)
{
    GlobalDataStruct::setGlobalValueFromSoftware(m_context, group, item, value, index);
}

// For settings that have an address of their own; elements of a list are reached by adding their
// offset to it.
void VXGlobalSettingsBody::sendSubAddress(int subAddress, int value)
{
    GlobalDataStruct::setGlobalValueFromSoftware2(m_context, subAddress, value);
}

// Creates the row and files it twice: in m_rows for visibility and in m_downboxes for its value
// and label. Keys must be unique across the page, since a second row with the same key would take
// the place of the first in the maps.
VXDownboxRow* VXGlobalSettingsBody::downbox(const char* labelKey, const QStringList& options,
                                            std::function<void(int, const QString&)> send)
{
    const QString key = QString::fromUtf8(labelKey);
    VXDownboxRow* row = GlobalWidgets::getDownbox(m_context, key, options, 0, std::move(send));
    row->setObjectName(key);
    m_rows[key] = row;
    m_downboxes[key] = row;
    return row;
}

// Starts at the minimum until showRecord() sets the real value. The slider reports doubles, and
// the wrapper rounds them so that the sender gets an integer.
VXSliderRow* VXGlobalSettingsBody::slider(const char* labelKey, double min, double max,
                                          const char* codeing, std::function<void(int)> send)
{
    const QString key = QString::fromUtf8(labelKey);
    VXSliderRow* row = GlobalWidgets::getParameSlider(
        m_context, key, min, max, min,
        [send = std::move(send)](double value) { send(wholeValue(value)); },
        QString::fromUtf8(codeing));
    row->setObjectName(key);
    m_rows[key] = row;
    m_sliders[key] = row;
    return row;
}

VXSwitchRow* VXGlobalSettingsBody::switchRow(const char* labelKey, std::function<void(bool)> send)
{
    const QString key = QString::fromUtf8(labelKey);
    VXSwitchRow* row = GlobalWidgets::getSwitchBtn(m_context, key, false, std::move(send));
    m_rows[key] = row;
    m_switches[key] = row;
    return row;
}

VXGlobalSettingsBody::Group& VXGlobalSettingsBody::addGroup(const char* titleKey)
{
    auto* content = new QWidget;
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(10, 6, 10, 4);
    lines->setSpacing(kLineGap);
    lines->addStretch(1);
    auto* box = new VXBorderTextWidget(QString(), content);
    box->setObjectName(QString::fromUtf8(titleKey));
    // As tall as its shown lines: hidden rows and two-line labels change it.
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_column->addWidget(box);
    m_groups.append(box);
    m_groupLines.push_back(Group{box, lines, QString::fromUtf8(titleKey)});
    return m_groupLines.back();
}

// Puts the rows side by side in a widget of their own, which becomes their parent; hiding that
// parent hides the line together with its spacing. The group's last layout item is its stretch, so
// the first line goes in at 1 - 1 = 0 and the second at 2 - 1 = 1.
void VXGlobalSettingsBody::addLine(Group& group, std::initializer_list<QWidget*> rows)
{
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kLineGap);
    for (QWidget* row : rows)
        layout->addWidget(row);
    layout->addStretch(1);
    // Before the closing stretch.
    group.lines->insertWidget(group.lines->count() - 1, line);
}

void VXGlobalSettingsBody::build()
{
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("settingsScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("settingsList"));
    m_column = new QVBoxLayout(list);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(kGroupGap);
    m_scroll->setWidget(list);
    for (QWidget* w : {static_cast<QWidget*>(m_scroll->viewport()), list}) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(0xFF080808));
        w->setPalette(palette);
        w->setAutoFillBackground(true);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    using GW = VXGlobalSettingsBody;
    Group& io = addGroup("Input / Output");
    addLine(io, {downbox("Input Mode", GW::kInputModes,
                         [this](int index, const QString&) { sendGrouped(kIOGroup, 1, index); })});
    addLine(io, {slider("Input Level", -20, 20, "ValToStr_140",
                        [this](int value) { sendGrouped(kIOGroup, 0, value); })});
    addLine(io, {switchRow("No CAB Mode(L)",
                           [this](bool on) { sendGrouped(kIOGroup, 2, on ? 1 : 0, 0); }),
                 switchRow("No CAB Mode(R)",
                           [this](bool on) { sendGrouped(kIOGroup, 2, on ? 1 : 0, 1); })});
    addLine(io, {slider("Aux Level", 0, 100, "ValToStr_021",
                        [this](int value) { sendGrouped(kIOGroup, 3, value); })});

    Group& usb = addGroup("USB Audio");
    addLine(usb, {slider("Rec Level", -20, 20, "ValToStr_140",
                         [this](int value) { sendGrouped(kUSBGroup, 0, value); })});
    addLine(usb,
            {downbox("Rec Mode(L)", GW::kRecordModes,
                     [this](int index, const QString&) { sendGrouped(kUSBGroup, 3, index, 0); }),
             downbox("Rec Mode(R)", GW::kRecordModes,
                     [this](int index, const QString&) { sendGrouped(kUSBGroup, 3, index, 1); })});
    addLine(usb,
            {switchRow("AUX to USB", [this](bool on) { sendGrouped(kUSBGroup, 2, on ? 1 : 0); })});
    addLine(usb, {slider("Monitor Level", -20, 20, "ValToStr_140",
                         [this](int value) { sendGrouped(kUSBGroup, 1, value); })});

    Group& function = addGroup("Function");
    addLine(function,
            {downbox("Working Mode", GW::kWorkingModes, [this](int index, const QString&) {
                m_chosenGroup = index;
                sendSubAddress(kFsGroup, index);
            })});
    // The bank entry of the mode the user chose, even before the pedal's
    // record reports that mode.
    addLine(function,
            {downbox("Bank Sel Mode", GW::kBankSelectModes, [this](int index, const QString&) {
                const int group = m_chosenGroup.value_or(m_record.globalDataFS.group);
                sendSubAddress(kFsRecMode + (group == 1 ? 1 : 0), index);
            })});
    addLine(function, {switchRow("Auto CAB Match",
                                 [this](bool on) { sendGrouped(kDeviceGroup, 4, on ? 1 : 0); })});
    addLine(function, {switchRow("Global Tempo ON/OFF", [this](bool on) {
                sendSubAddress(kGlobalTempoSwitch, on ? 1 : 0);
            })});
    VXSliderRow* tempo = slider("Global Tempo", 40, 300, "ValToStr_021",
                                [this](int value) { sendSubAddress(kGlobalBpm, value); });
    addLine(function, {tempo});
    m_tempoLine = tempo->parentWidget();

    Group& exp = addGroup("EXP 2/Footswitch");
    const auto footswitch = [this](int subAddress) {
        return [this, subAddress](int, const QString& name) {
            sendSubAddress(subAddress, getFsValueWithName(name));
        };
    };
    addLine(exp, {downbox("Mode", GW::kExp2Modes, [this](int index, const QString&) {
                sendSubAddress(kExp2Mode + 1, index);
            })});
    addLine(exp, {downbox("EXT FS 1 Tap", GW::kFootswitchFunctions, footswitch(kExp2FsFun)),
                  downbox("EXT FS 2 Tap", GW::kFootswitchFunctions, footswitch(kExp2FsFun + 2))});

    Group& midi = addGroup("MIDI");
    addLine(midi,
            {downbox("MIDI In Source", GW::kMidiInSources,
                     [this](int index, const QString&) { sendGrouped(kMIDIGroup, 1, index); }),
             downbox("Input Ch (TRS)", GW::kMidiInChannels,
                     [this](int index, const QString&) { sendGrouped(kMIDIGroup, 0, index, 0); })});
    addLine(midi,
            {downbox("Input Ch (USB)", GW::kMidiInChannels,
                     [this](int index, const QString&) { sendGrouped(kMIDIGroup, 0, index, 1); }),
             downbox("Output Ch (TRS)", GW::kMidiOutChannels, [this](int index, const QString&) {
                 sendGrouped(kMIDIGroup, 0, index - 1, 2);
             })});
    addLine(
        midi,
        {downbox("Output Ch (USB)", GW::kMidiOutChannels,
                 [this](int index, const QString&) { sendGrouped(kMIDIGroup, 0, index - 1, 3); }),
         downbox("Clock Source", GW::kClockSources,
                 [this](int index, const QString&) { sendGrouped(kMIDIGroup, 2, index); })});
    addLine(midi, {switchRow("Clock Out (TRS)", [this](bool on) { sendClockOut(0x1, on); }),
                   switchRow("Clock Out (USB)", [this](bool on) { sendClockOut(0x2, on); })});
    m_column->addStretch(1);
}

// Each clock-out switch changes its own bit of the whole value and nothing
// else; the value is kept here too, so toggling both before the first echo
// loses neither.
void VXGlobalSettingsBody::sendClockOut(int bit, bool on)
{
    int& value = m_record.globalDataMIDI.clkOut;
    value = (value & ~bit) | (on ? bit : 0);
    sendGrouped(kMIDIGroup, 3, value);
}

void VXGlobalSettingsBody::retranslate()
{
    for (Group& group : m_groupLines)
        group.box->setTitle(vxTr(m_context, group.titleKey));
    for (auto& [key, row] : m_downboxes)
        row->setLabel(vxTr(m_context, key));
    for (auto& [key, row] : m_sliders)
        row->setLabel(vxTr(m_context, key));
}

// Writes each value of m_record into its row and then decides which rows are visible. List
// elements go through at(), so a record with short lists still shows something: the first option,
// or a switch that is off.
void VXGlobalSettingsBody::showRecord()
{
    const GlobalDataIO& io = m_record.globalDataIO;
    const GlobalDataUSBAudio& usb = m_record.globalDataUSBAudio;
    const GlobalDataFS& fs = m_record.globalDataFS;
    const GlobalDataEXP& exp = m_record.globalDataEXPs;
    const GlobalDataMIDI& midi = m_record.globalDataMIDI;
    // The helpers look rows up with at(), which does not create missing entries, so each key here
    // must be spelled exactly as in build().
    const auto select = [this](const char* key, int index) {
        m_downboxes.at(QString::fromUtf8(key))->setSelection(index);
    };
    const auto value = [this](const char* key, int v) {
        m_sliders.at(QString::fromUtf8(key))->setValue(v);
    };
    const auto on = [this](const char* key, bool v) {
        m_switches.at(QString::fromUtf8(key))->setValue(v);
    };

    select("Input Mode", io.inputMode);
    value("Input Level", io.inputLevel);
    on("No CAB Mode(L)", at(io.noCabModel, 0) != 0);
    on("No CAB Mode(R)", at(io.noCabModel, 1) != 0);
    value("Aux Level", io.outputAuxInLevel);

    value("Rec Level", usb.recLevel);
    select("Rec Mode(L)", at(usb.recMode, 0));
    select("Rec Mode(R)", at(usb.recMode, 1));
    on("AUX to USB", usb.recAuxIn == 1);
    value("Monitor Level", usb.outLevel);

    select("Working Mode", fs.group);
    select("Bank Sel Mode", at(fs.recMode, fs.group == 1 ? 1 : 0));
    on("Auto CAB Match", m_record.globalDataDevice.fxLinkCab == 1);
    on("Global Tempo ON/OFF", fs.globalTempoSwitch == 1);
    value("Global Tempo", fs.globalBpm);
    // The tempo can be set only while the global tempo is on; otherwise its line is hidden.
    m_tempoLine->setVisible(fs.globalTempoSwitch == 1);

    // 0 is "EXP", 1 "Single FS" and 2 "Dual FS". It decides below which footswitch rows are shown.
    const int expMode = at(exp.exp2Mode, 1);
    select("Mode", expMode);
    // The reverse of the senders' way: from the code to the English name, then to its translation.
    const auto function = [this](int code) {
        return vxTr(m_context, getFsFuncNameWithValue(code));
    };
    // The code is not a position in the option list, so the text to show is passed along with
    // index 0.
    m_downboxes.at(QStringLiteral("EXT FS 1 Tap"))->setSelection(0, function(at(exp.exp2FsFun, 0)));
    m_downboxes.at(QStringLiteral("EXT FS 2 Tap"))->setSelection(0, function(at(exp.exp2FsFun, 2)));
    // Mode 0 hides both rows, mode 1 shows the first and mode 2 shows both.
    m_rows.at(QStringLiteral("EXT FS 1 Tap"))->setVisible(expMode != 0);
    m_rows.at(QStringLiteral("EXT FS 2 Tap"))->setVisible(expMode == 2);
    // The second row stands beside the first; both hidden leaves no line.
    m_rows.at(QStringLiteral("EXT FS 1 Tap"))->parentWidget()->setVisible(expMode != 0);

    select("MIDI In Source", midi.inSource);
    select("Input Ch (TRS)", at(midi.channel, 0));
    select("Input Ch (USB)", at(midi.channel, 1));
    // Undoes the index - 1 of the sender: -1 shows "OFF", 0 shows Omni and 16 shows index 17. A
    // missing element reads as 0 and so shows Omni, not "OFF".
    select("Output Ch (TRS)", at(midi.channel, 2) + 1);
    select("Output Ch (USB)", at(midi.channel, 3) + 1);
    select("Clock Source", midi.clkSource);
    on("Clock Out (TRS)", (midi.clkOut & 0x1) != 0);
    on("Clock Out (USB)", (midi.clkOut >> 1) == 1);
}

} // namespace velantro
