#include "VXPresetSettingWidget.h"

#include "ModelRedraw.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/common/ConnectionAttachment.h"
#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "core/multi_window/VXMultiWindowManager.h"
#include "core/usb_tools/VXWire.h"
#include "ui/transfer/VXAlertWidget.h"
#include "ui/vx_components_package/VXPaint.h"
#include "ui/vx_components_package/VXSlider.h"
#include "ui/vx_components_package/VXSliderCore.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/VXPicture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace velantro {

namespace {

const QString kVolumeIcon =
    QStringLiteral("assets/image/preset_settings/prst_settings_icon_prst_vol.png");
const QString kTempoIcon =
    QStringLiteral("assets/image/preset_settings/prst_settings_icon_prst_bpm.png");
const QString kGlobalTempoIcon =
    QStringLiteral("assets/image/preset_settings/prst_settings_icon_prst_bpm_glbsync.png");
const QString kSaveAsPicture =
    QStringLiteral("assets/image/preset_settings/prst_settings_icon_save");
const QString kPlainNumber = QStringLiteral("ValToStr_021");
constexpr QSize kIconSize{24, 24};
constexpr QSize kSavePictureSize{120, 30};
// Wait between a save that was accepted and the switch to the saved slot.
constexpr int kSwitchAfterSaveMs = 100;

// The volume and tempo box: a thin border round the two sliders.
class SliderBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xFF444547), 1));
        painter.setBrush(Qt::NoBrush);
        // A pen of width 1 is centred on the outline. Moving the outline in by half a pixel puts
        // the whole stroke inside the widget: at a width of 100 it covers 0 to 1 at the left and
        // 99 to 100 at the right, where otherwise its outer half would be clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
};

QWidget* separator(QWidget* parent, int height)
{
    auto* line = new QWidget(parent);
    line->setFixedSize(1, height);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor(0xFF444547));
    line->setPalette(palette);
    return line;
}

} // namespace

// Filters the device notices that lead to refresh(). A value newly shown by this bar needs its
// address here, or the bar keeps the old value until the connection is next set up or dropped.
bool VXPresetSettingWidget::redrawsOn(qint64 address)
{
    using namespace wire;
    switch (address) {
    case global::kGlobalTempoSwitch:
    case global::kGlobalBpm:
    case global::kDrumBpm:
    case preset::kVolume:
    case preset::kTempo:
    case kCurrentPreset:
    case kDrumBlock:
        return true;
    default:
        return false;
    }
}

VXPresetSettingWidget::VXPresetSettingWidget(WindowContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_connection(new ConnectionAttachment(context, this))
{
    setObjectName(QStringLiteral("VXPresetSettingWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    column->addLayout(row);

    const VXFonts& fonts = VXFonts::instance(context);
    m_settingsButton = new QPushButton(this);
    m_settingsButton->setObjectName(QStringLiteral("presetSettingsButton"));
    m_settingsButton->setFixedHeight(kRowHeight);
    m_settingsButton->setCursor(Qt::PointingHandCursor);
    m_settingsButton->setFont(vxFont(fonts.size14()));
    m_settingsButton->setStyleSheet(QStringLiteral(
        "QPushButton { background: #2B2C2E; color: #F4B755; border: none; border-radius: 2px;"
        " padding: 0 16px; }"
        "QPushButton:hover { background: #333436; }"
        "QPushButton:pressed { background: #444547; }"));
    connect(m_settingsButton, &QPushButton::clicked, this,
            [this] { guarded("preset settings", [&] { openPresetSettings(); }); });
    row->addWidget(m_settingsButton);
    row->addStretch(1);

    auto* box = new SliderBox(this);
    box->setObjectName(QStringLiteral("volumeTempoBox"));
    box->setFixedSize(kBoxWidth, kRowHeight);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(10, 0, 10, 0);
    boxRow->setSpacing(6);

    const auto addSlider = [&](QLabel*& icon, const char* iconName, const QString& picture,
                               VXSlider*& slider, const char* name, int min, int max,
                               std::function<void(double)> onChange) {
        icon = new QLabel(box);
        icon->setObjectName(QString::fromLatin1(iconName));
        icon->setFixedSize(kIconSize);
        vxShowPicture(icon, picture, kIconSize);
        boxRow->addWidget(icon);
        VXSlider::Params params;
        params.min = min;
        params.max = max;
        params.value = min;
        params.trackColor = QColor(0xFF444547);
        params.codeing = kPlainNumber;
        params.onChange = std::move(onChange);
        slider = new VXSlider(context, params, box);
        slider->setObjectName(QString::fromLatin1(name));
        onDarkGround(*slider);
        boxRow->addWidget(slider, 1);
    };
    addSlider(m_volumeIcon, "volumeIcon", kVolumeIcon, m_volume, "presetVolumeSlider", kVolumeMin,
              kVolumeMax, [this](double v) { volumeChanged(v); });
    boxRow->addSpacing(4);
    boxRow->addWidget(separator(box, 20));
    boxRow->addSpacing(4);
    addSlider(m_tempoIcon, "tempoIcon", kTempoIcon, m_tempo, "presetTempoSlider", kTempoMin,
              kTempoMax, [this](double v) { tempoChanged(v); });
    row->addWidget(box);

    row->addSpacing(10);
    row->addWidget(separator(this, 20), 0, Qt::AlignVCenter);
    row->addSpacing(10);

    m_saveAsButton = new QPushButton(this);
    m_saveAsButton->setObjectName(QStringLiteral("saveAsButton"));
    m_saveAsButton->setFixedSize(kSavePictureSize.width(), kRowHeight);
    m_saveAsButton->setIconSize(kSavePictureSize);
    m_saveAsButton->setCursor(Qt::PointingHandCursor);
    m_saveAsButton->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: none; padding: 0;"
                       " border-radius: 2px; }"
                       "QPushButton:hover { background: rgba(255, 255, 255, 31); }"
                       "QPushButton:pressed { background: rgba(244, 183, 85, 64); }"));
    connect(m_saveAsButton, &QPushButton::clicked, this,
            [this] { guarded("save as", [&] { openSaveAs(); }); });
    row->addWidget(m_saveAsButton);

    followModel(
        *this, context, *m_connection, &redrawsOn, [this] { refresh(); },
        [this] { retranslate(); });
}

VXPresetSettingWidget::~VXPresetSettingWidget() = default;

void VXPresetSettingWidget::retranslate()
{
    const VXLocalizations& l10n = VXLocalizations::instance(m_context);
    m_settingsButton->setText(l10n.tr(QStringLiteral("Preset Settings")));
    m_saveAsButton->setIcon(vxIcon(l10n.localizedPicture(kSaveAsPicture), kSavePictureSize));
    m_saveAsButton->setToolTip(l10n.tr(QStringLiteral("Save As")));
}

void VXPresetSettingWidget::refresh()
{
    const auto* control = m_connection->object<VXModelPresetControl>();
    const auto* global = m_connection->object<GlobalDataStruct>();
    const VXModelPreset* preset = control ? control->currentPreset.get() : nullptr;
    const bool globalTempo = global && isOnFlag(global->globalDataFS.globalTempoSwitch);

    // A preset without a value shows the slider's minimum; nothing is sent
    // until the user moves it.
    std::optional<int> volume = preset ? preset->scene.presetVol : std::nullopt;
    m_volume->setValue(volume.value_or(kVolumeMin));
    std::optional<int> tempo;
    if (globalTempo)
        tempo = global->globalDataFS.globalBpm;
    else if (preset)
        tempo = preset->scene.presetBPM;
    m_tempo->setValue(tempo.value_or(kTempoMin));

    if (globalTempo != m_globalTempoShown || m_tempoIcon->pixmap().isNull()) {
        m_globalTempoShown = globalTempo;
        vxShowPicture(m_tempoIcon, globalTempo ? kGlobalTempoIcon : kTempoIcon, kIconSize);
    }
}

// The fraction is cut off, not rounded: 57.9 is sent as 57. Without a preset control the movement
// changes nothing in the model.
void VXPresetSettingWidget::volumeChanged(double value)
{
    if (auto* control = m_connection->object<VXModelPresetControl>())
        control->setPresetVol(int(std::trunc(value)));
}

void VXPresetSettingWidget::tempoChanged(double value)
{
    const int tempo = int(std::trunc(value));
    const auto* global = m_connection->object<GlobalDataStruct>();
    // The same test as in refresh(), so the user changes the value that the slider is showing. The
    // return keeps the preset's own tempo untouched while the global one is in force.
    if (global && isOnFlag(global->globalDataFS.globalTempoSwitch)) {
        GlobalDataStruct::setGlobalValueFromSoftware2(m_context, wire::global::kGlobalBpm, tempo);
        return;
    }
    if (auto* control = m_connection->object<VXModelPresetControl>())
        control->setPresetBPM(tempo);
}

// Opens the window with the current preset as JSON, then sends it the user IR and clone names in
// two further messages. Without a current preset no window is opened.
void VXPresetSettingWidget::openPresetSettings()
{
    const auto* control = m_connection->object<VXModelPresetControl>();
    if (!control || !control->currentPreset)
        return;
    auto& manager = VXMultiWindowManager::instance(m_context);
    QPointer<VXPresetSettingWidget> self(this);
    manager.showWindow(
        WindowKey::patchSettings, control->currentPreset->toJson(),
        [self, &manager](const QString& error) {
            // The names are addressed to the window by its key, so they are sent only after it has
            // reported no error.
            if (!self || !error.isEmpty())
                return;
            const auto* catalogue = self->m_context.findService<VXModelManagerCenter>();
            // Without a catalogue service the lists are empty, and both messages still go out.
            const QList<VXUserIR> irs = catalogue ? catalogue->userIRList : QList<VXUserIR>{};
            const QList<VXUserClone> clones =
                catalogue ? catalogue->userCloneList : QList<VXUserClone>{};
            manager.notificationWindowWithKey(
                WindowKey::patchSettings, window_messages::overrideIRName, userSlotNamesJson(irs));
            manager.notificationWindowWithKey(WindowKey::patchSettings,
                                              window_messages::overrideCloneName,
                                              userSlotNamesJson(clones));
        });
}

// Needs a preset control but no current preset: the dialog then opens with an empty name. The
// control is not captured for the callback, since the connection may be dropped while the dialog
// is open; saveAs() looks it up again.
void VXPresetSettingWidget::openSaveAs()
{
    const auto* control = m_connection->object<VXModelPresetControl>();
    if (!control)
        return;
    const QString name =
        control->currentPreset ? control->currentPreset->info.presetName : QString();
    QPointer<VXPresetSettingWidget> self(this);
    VXAlertWidget::showPresetSaveWindow(m_context, vxTr(m_context, QStringLiteral("Save As")), name,
                                        control->presetIndex,
                                        [self](int index, const QString& chosen) {
                                            if (self)
                                                self->saveAs(index, chosen);
                                        });
}

// Saves under `name` at `index`, brings the local list into line, announces the change and later
// switches to the slot. The order matters: the style is collected before the list entry is
// overwritten, and the list is updated before the event is fired.
void VXPresetSettingWidget::saveAs(int index, const QString& name)
{
    auto* control = m_connection->object<VXModelPresetControl>();
    if (!control)
        return;
    QString style;
    if (control->currentPreset)
        style = control->currentPreset->info.style;
    const int current = control->presetIndex;
    // Fallback when the preset carries no style: the list entry of the current slot is used. The
    // bounds are tested because presetIndex need not lie within the list.
    if (style.isEmpty() && current >= 0 && current < control->presetList.size())
        style = control->presetList[current].style;
    // A refused save leaves the list as it was, fires no event and makes no switch.
    if (!control->savePreset(index, name))
        return;
    // The pedal stores the edited preset, its style with it, at `index`; the
    // list shows both at once rather than the old occupant's.
    if (index >= 0 && index < control->presetList.size()) {
        control->presetList[index].name = name;
        // An empty style means that none was found, and the entry then keeps the one it had.
        if (!style.isEmpty())
            control->presetList[index].style = style;
    }
    // Fired after the list has changed, so a listener that reads it now finds the new name.
    m_context.bus().fire(QStringLiteral("SavePresetRefresh"));
    QPointer<VXPresetSettingWidget> self(this);
    // With `this` as context the timer does not fire once the widget is gone. The control is
    // looked up again inside, since the connection may drop during the 100 ms, and the callback
    // has its own guard because the one round the click has long returned.
    QTimer::singleShot(kSwitchAfterSaveMs, this, [self, index] {
        guarded("switch to saved preset", [&] {
            if (!self)
                return;
            if (auto* c = self->m_connection->object<VXModelPresetControl>())
                c->changeCurretIndex(index);
        });
    });
}

} // namespace velantro
