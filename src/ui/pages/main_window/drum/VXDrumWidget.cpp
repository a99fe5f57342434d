#include "VXDrumWidget.h"

#include "ui/pages/main_window/ModelRedraw.h"

#include "core/common/ConnectionAttachment.h"
#include "core/common/DrumStyles.h"
#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/LineBreaks.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXWire.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/vx_components_package/VXPaint.h"
#include "ui/vx_components_package/VXPointerFeedback.h"
#include "ui/vx_components_package/VXSlider.h"
#include "ui/vx_components_package/VXSliderCore.h"
#include "ui/widgets/DropdownSearch.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/VXPicture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velantro {

namespace {

constexpr QRgb kBoxFill = 0xFF2B2C2E;
constexpr QRgb kTileFill = 0xFF444547;
constexpr QRgb kEntryColour = 0xFFCECECE;
constexpr int kGap = 10;
constexpr QSize kPlaySize{30, 30};
constexpr QSize kStyleSize{120, 30};
constexpr QSize kSyncSize{70, 30};
constexpr QSize kSliderBox{200, 20};
constexpr QSize kSyncPicture{22, 22};

// The style name's place on the style button: from a 5 px margin to 2 px
// before the drop-down icon, room for the longest style name at size 14.
QRect styleTextRect(const QRect& button)
{
    const int iconLeft = button.right() - 16 - 2;
    return QRect(button.left() + 5, button.top(), iconLeft - 2 - (button.left() + 5),
                 button.height());
}
const QString kPlayIcon = QStringLiteral("assets/image/top/top_drum_icon_play.png");
const QString kStopIcon = QStringLiteral("assets/image/top/top_drum_icon_stop.png");
const QString kSyncOn = QStringLiteral("assets/image/settings/settings_btn_on.png");
const QString kSyncOff = QStringLiteral("assets/image/settings/settings_btn_off.png");
const QString kDropdownIcon = QStringLiteral("assets/image/common/icon_dropdown.png");
const QString kPlainNumber = QStringLiteral("ValToStr_021");
const QString kError = QStringLiteral("Error");

const QString kMenuStyle = QStringLiteral(
    "QMenu { background: #1D1E1F; color: #CCCCCC; border: 1px solid #2B2C2E; padding: 4px 0;"
    " menu-scrollable: 1; }"
    "QMenu::item { padding: 5px 20px 5px 12px; }"
    "QMenu::item:selected { background: #333333; }"
    "QMenu::indicator { width: 12px; height: 12px; left: 4px; }"
    "QMenu::indicator:checked { image: url(:/assets/image/common/menu_icon_check.png); }"
    "QMenu::right-arrow { width: 8px; }");

// The footswitch mode entries, by their position (the pedal's group).
const char* modeKey(int group)
{
    // Any group but 0 gives the preset text, so a caller holding an unchecked number must test it
    // first, as the itemAsString function in refresh() does. The result is a translation key, not
    // the text to show.
    return group == 0 ? "Stomp Mode" : "Preset Mode";
}

// Background of the two boxes. It paints its own fill because a plain QWidget subclass draws
// nothing by itself; children are painted on top of it.
class RoundedBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without this the painter's default pen would draw a thin outline around the fill.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kBoxFill));
        painter.drawRoundedRect(rect(), 2, 2);
    }
};

} // namespace

// ---- Tile -------------------------------------------------------------------

DrumTile::DrumTile(QSize size, Painter paint, QWidget* parent)
    : QWidget(parent), m_paint(std::move(paint))
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    VXPointerFeedback::track(*this);
}

void DrumTile::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    update();
}

void DrumTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(VXPointerFeedback::tileFill(QColor::fromRgba(kTileFill), *this, m_held));
    painter.drawRoundedRect(rect(), 2, 2);
    if (m_paint)
        m_paint(painter, rect());
}

void DrumTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Accepting the event keeps the release from travelling on to the box and the panel behind the
    // tile.
    event->accept();
    // A tap counts on release, not on press: dragging off the tile before letting go cancels it.
    // Other buttons, and a tile without onTap, do nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
        guarded("drum tile", [&] { onTap(); });
}

// ---- Panel ------------------------------------------------------------------

bool VXDrumWidget::redrawsOn(qint64 address)
{
    using namespace wire;
    // Addresses outside the drum group are listed because they feed the panel too: the tempo
    // switch, global tempo, preset tempo and current preset can change what the BPM slider shows,
    // and the group sets the mode entry. The default case keeps only bits 12 to 15, so 0x1234
    // would be compared as 0x1000.
    switch (address) {
    case global::kGlobalTempoSwitch:
    case global::kGlobalBpm:
    case global::kFsGroup:
    case preset::kTempo:
    case kCurrentPreset:
    case kDrumBlock:
        return true;
    default:
        // Every drum sub-address, also one that carries no drum value.
        return (address & 0xF000) == global::kGroupDrum;
    }
}

VXDrumWidget::VXDrumWidget(WindowContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_connection(new ConnectionAttachment(context, this))
{
    setObjectName(QStringLiteral("VXDrumWidget"));
    setFixedHeight(kHeight);
    const VXFonts& fonts = VXFonts::instance(context);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGap);

    // Footswitch mode box.
    auto* footswitchBox = m_footswitchBox = new RoundedBox(this);
    footswitchBox->setObjectName(QStringLiteral("footswitchButton"));
    footswitchBox->setFixedSize(kFootswitchBoxWidth, kHeight);
    auto* fsRow = new QHBoxLayout(footswitchBox);
    fsRow->setContentsMargins(8, 0, 8, 0);
    fsRow->setSpacing(0);
    m_footswitchLabel = new QLabel(footswitchBox);
    m_footswitchLabel->setTextFormat(Qt::PlainText);
    m_footswitchLabel->setFont(vxFont(fonts.size16()));
    setTextColour(*m_footswitchLabel, QColor::fromRgba(kTextColour));
    fsRow->addWidget(m_footswitchLabel);
    DropdownSettings<int> mode;
    mode.items = {0, 1};
    mode.onChanged = [this](const std::optional<int>& group) {
        if (group)
            footswitchModeChosen(*group);
    };
    mode.selectedItem = 0;
    m_footswitchMode = new DropdownSearch<int>(context, mode, nullptr, footswitchBox);
    m_footswitchMode->setObjectName(QStringLiteral("footswitchMode"));
    m_footswitchMode->setFixedHeight(30);
    fsRow->addWidget(m_footswitchMode, 1);
    row->addWidget(footswitchBox);

    // Drum box.
    auto* drumBox = new RoundedBox(this);
    drumBox->setObjectName(QStringLiteral("drumWidget"));
    drumBox->setFixedHeight(kHeight);
    auto* drumRow = new QHBoxLayout(drumBox);
    drumRow->setContentsMargins(8, 0, 5, 0);
    drumRow->setSpacing(8);
    m_drumLabel = new QLabel(drumBox);
    m_drumLabel->setObjectName(QStringLiteral("animationButton"));
    m_drumLabel->setTextFormat(Qt::PlainText);
    m_drumLabel->setFixedSize(58, 30);
    m_drumLabel->setFont(vxFont(fonts.size14()));
    setTextColour(*m_drumLabel, QColor::fromRgba(kTextColour));
    drumRow->addWidget(m_drumLabel);

    m_play = new DrumTile(
        kPlaySize,
        [this](QPainter& p, const QRect& r) {
            p.drawPixmap(r.topLeft(), vxPicture(m_playing ? kStopIcon : kPlayIcon, kPlaySize,
                                                p.device()->devicePixelRatioF()));
        },
        drumBox);
    m_play->setObjectName(QStringLiteral("DrumPlayButton"));
    m_play->onTap = [this] { togglePlay(); };
    drumRow->addWidget(m_play);

    const int styleFont = fonts.size14();
    m_style = new DrumTile(
        kStyleSize,
        [this, styleFont](QPainter& p, const QRect& r) {
            p.setFont(vxFont(styleFont));
            p.setPen(QColor::fromRgba(kAccentColour));
            const QSize icon{16, 16};
            const int iconLeft = r.right() - icon.width() - 2;
            p.drawText(
                styleTextRect(r), Qt::AlignLeft | Qt::AlignVCenter,
                p.fontMetrics().elidedText(m_styleText, Qt::ElideRight, styleTextRect(r).width()));
            p.drawPixmap(iconLeft, r.center().y() - icon.height() / 2 + 1,
                         vxPicture(kDropdownIcon, icon, p.device()->devicePixelRatioF()));
        },
        drumBox);
    m_style->setObjectName(QStringLiteral("drumStyleButton"));
    m_style->onTap = [this] { toggleStyleMenu(); };
    drumRow->addWidget(m_style);

    auto* sliders = new QWidget(drumBox);
    sliders->setFixedWidth(kSliderBox.width());
    auto* sliderColumn = new QVBoxLayout(sliders);
    sliderColumn->setContentsMargins(0, 0, 0, 0);
    sliderColumn->setSpacing(0);
    sliderColumn->addStretch(1);
    VXSlider::Params volume;
    volume.min = 0;
    volume.max = kDrumVolMax;
    volume.title = QString();
    volume.trackColor = QColor::fromRgba(kTileFill);
    volume.codeing = kPlainNumber;
    volume.onChange = [this](double v) {
        GlobalDataStruct::setGlobalValueFromSoftware2(m_context, wire::global::kDrumVolume,
                                                      int(std::trunc(v)));
    };
    m_volume = new VXSlider(context, volume, sliders);
    m_volume->setObjectName(QStringLiteral("drumVolumeSlider"));
    m_volume->setFixedSize(kSliderBox);
    sliderColumn->addWidget(m_volume);
    VXSlider::Params bpm;
    bpm.min = kDrumBpmMin;
    bpm.max = kDrumBpmMax;
    bpm.value = kDrumBpmMin;
    bpm.title = QString();
    bpm.trackColor = QColor::fromRgba(kTileFill);
    bpm.codeing = kPlainNumber;
    bpm.onChange = [this](double v) { drumBpmSliderChanged(v); };
    m_bpm = new VXSlider(context, bpm, sliders);
    m_bpm->setObjectName(QStringLiteral("drumBpmSlider"));
    m_bpm->setFixedSize(kSliderBox);
    sliderColumn->addWidget(m_bpm);
    sliderColumn->addStretch(1);
    for (VXSlider* s : {m_volume, m_bpm})
        onDarkGround(*s);
    drumRow->addWidget(sliders);

    m_sync = new DrumTile(
        kSyncSize,
        [this, styleFont](QPainter& p, const QRect& r) {
            p.setFont(vxFont(styleFont));
            p.setPen(QColor::fromRgba(kTextColour));
            const QRect picture(r.right() + 1 - 5 - kSyncPicture.width(),
                                r.center().y() + 1 - kSyncPicture.height() / 2,
                                kSyncPicture.width(), kSyncPicture.height());
            const QRect text(r.left() + 5, r.top(), picture.left() - 2 - (r.left() + 5),
                             r.height());
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(m_syncText, Qt::ElideRight, text.width()));
            p.drawPixmap(picture.topLeft(), vxPicture(m_syncOn ? kSyncOn : kSyncOff, kSyncPicture,
                                                      p.device()->devicePixelRatioF()));
        },
        drumBox);
    m_sync->setObjectName(QStringLiteral("DrumSyncButton"));
    m_sync->onTap = [this] { toggleSync(); };
    drumRow->addWidget(m_sync);
    row->addWidget(drumBox);

    buildStyleMenu();

    followModel(
        *this, context, *m_connection, &redrawsOn, [this] { refresh(); },
        [this] { retranslate(); });
}

VXDrumWidget::~VXDrumWidget() = default;

void VXDrumWidget::buildStyleMenu()
{
    const int fontSize = VXFonts::instance(m_context).size14();
    m_styleMenu = new QMenu(this);
    m_styleMenu->setObjectName(QStringLiteral("drumStyleMenu"));
    m_styleMenu->setStyleSheet(kMenuStyle);
    m_styleMenu->setFont(vxFont(fontSize));
    // A 74-pixel label box with the row's padding and the submenu arrow.
    m_styleMenu->setMinimumWidth(74 + 40);
    connect(m_styleMenu, &QMenu::aboutToHide, this, [this] { m_style->setHeld(false); });
    // A menu takes "&" as the mark of a shortcut letter; "Drum&Bass" is a name.
    const auto shown = [](QString name) {
        return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    };
    for (const DrumGenre& genre : drumGenres()) {
        auto* submenu = new QMenu(shown(genre.name), m_styleMenu);
        submenu->setObjectName(QStringLiteral("drumGenre_") + genre.name);
        submenu->setStyleSheet(kMenuStyle);
        submenu->setFont(vxFont(fontSize));
        // No height cap: a capped menu cuts its rows off without scrolling.
        // One taller than the screen scrolls (pointer, wheel and keys).
        submenu->setMinimumWidth(100);
        submenu->setMaximumWidth(200);
        for (const QString& style : genre.styles) {
            QAction* action = submenu->addAction(shown(style), this, [this, style] {
                guarded("drum style", [&] { chooseStyle(style); });
            });
            action->setCheckable(true);
            action->setData(style);
        }
        m_styleMenu->addMenu(submenu);
    }
}

void VXDrumWidget::retranslate()
{
    const VXLocalizations& l10n = VXLocalizations::instance(m_context);
    m_footswitchLabel->setText(
        withColon(l10n.currentLanguage(), l10n.tr(QStringLiteral("Footswitch "))));
    m_drumLabel->setText(l10n.tr(QStringLiteral("Drum")));
    m_syncText = l10n.tr(QStringLiteral("Sync"));
    m_sync->setToolTip(l10n.tr(QStringLiteral("Sync drum tempo with the preset")));
    if (m_volume->label())
        m_volume->label()->setText(l10n.tr(QStringLiteral("Drum VOL")));
    if (m_bpm->label())
        m_bpm->label()->setText(l10n.tr(QStringLiteral("Drum BPM")));
    fitTexts();
    m_sync->update();
    refresh();
}

void VXDrumWidget::fitTexts()
{
    // The footswitch label takes its text's width (up to its 140 column) and
    // the box grows past its 248 when a language's mode names need more.
    const VXLocalizations& l10n = VXLocalizations::instance(m_context);
    // Eight pixels more than the text keep it apart from the drop-down, as the row's own spacing
    // is 0.
    const int label =
        m_footswitchLabel->fontMetrics().horizontalAdvance(m_footswitchLabel->text()) + 8;
    m_footswitchLabel->setFixedWidth(label);
    const QFontMetrics modeFont(vxFont(VXFonts::instance(m_context).size14()));
    int mode = 0;
    for (int group : {0, 1})
        mode = std::max(mode,
                        modeFont.horizontalAdvance(l10n.tr(QString::fromLatin1(modeKey(group)))));
    // The field's side padding and its arrow.
    mode += 12 + 20 + 8;
    // The outer eights are the row's margins. A label of 100 and a widest mode name of 110 give 8
    // + 100 + 150 + 8 = 266, so the box grows to 266; a sum below 248 leaves it at 248.
    m_footswitchBox->setFixedWidth(std::max(kFootswitchBoxWidth, 8 + label + mode + 8));

    // Both slider titles get the width of the wider one, so that the two rows line up: text widths
    // of 60 and 68 make both labels 72.
    int title = 0;
    for (VXSlider* s : {m_volume, m_bpm})
        if (s->label())
            title =
                std::max(title, s->label()->fontMetrics().horizontalAdvance(s->label()->text()));
    for (VXSlider* s : {m_volume, m_bpm})
        if (s->label())
            s->label()->setFixedWidth(title + 4);
}

// The order of the tests is the order of precedence. With sync on, the global tempo wins over the
// preset's, and a preset without a tempo falls back to the drum's own. Drum 120, global switch off
// and preset 96 show 96 with sync on and 120 with sync off. Without global data the slider's
// minimum of 40 is returned.
int VXDrumWidget::drumBpmSliderDisplayValue() const
{
    const auto* global = m_connection->object<GlobalDataStruct>();
    if (!global)
        return kDrumBpmMin;
    const GlobalDataDrum& drum = global->globalDataDrum;
    if (!isOnFlag(drum.drumSync))
        return drum.drumBPM;
    if (isOnFlag(global->globalDataFS.globalTempoSwitch))
        return global->globalDataFS.globalBpm;
    const auto* control = m_connection->object<VXModelPresetControl>();
    if (control && control->currentPreset && control->currentPreset->scene.presetBPM)
        return *control->currentPreset->scene.presetBPM;
    return drum.drumBPM;
}

void VXDrumWidget::refresh()
{
    const VXLocalizations& l10n = VXLocalizations::instance(m_context);
    const auto* global = m_connection->object<GlobalDataStruct>();
    const GlobalDataDrum drum = global ? global->globalDataDrum : GlobalDataDrum{};
    const int group = global ? global->globalDataFS.group : 0;

    DropdownSettings<int> mode = m_footswitchMode->settings();
    mode.popupTextStyle = {QColor::fromRgba(kEntryColour), VXFonts::instance(m_context).size14()};
    mode.options.dfTextStyle = {QColor::fromRgba(kAccentColour),
                                VXFonts::instance(m_context).size14()};
    mode.options.maxHeight = 100;
    const QString language = l10n.currentLanguage();
    mode.options.popupMenuWidth = language == QStringLiteral("zh")   ? 100
                                  : language == QStringLiteral("ja") ? 160
                                                                     : 130;
    // A group the table does not know shows as an error and selects no entry.
    mode.selectedItem = (group == 0 || group == 1) ? group : -1;
    WindowContext* context = &m_context;
    mode.itemAsString = [context](const int& g) {
        if (g != 0 && g != 1)
            return kError;
        return VXLocalizations::instance(*context).tr(QString::fromLatin1(modeKey(g)));
    };
    m_footswitchMode->setSettings(mode);

    m_playing = isOnFlag(drum.drumState);
    m_syncOn = isOnFlag(drum.drumSync);
    m_styleText = getElementAtIndex(drum.drumGenre, drum.drumstyle).value_or(kError);
    // A name cut to fit shows whole as the button's tip.
    const bool cut =
        QFontMetrics(vxFont(VXFonts::instance(m_context).size14())).horizontalAdvance(m_styleText) >
        styleTextRect(m_style->rect()).width();
    m_style->setToolTip(cut ? m_styleText : QString());
    m_volume->setValue(drum.drumVol);
    m_bpm->setValue(drumBpmSliderDisplayValue());
    m_play->setToolTip(l10n.tr(m_playing ? QStringLiteral("Stop") : QStringLiteral("Play")));
    m_play->update();
    m_style->update();
    m_sync->update();
}

void VXDrumWidget::footswitchModeChosen(int group)
{
    GlobalDataStruct::setGlobalValueFromSoftware2(m_context, wire::global::kFsGroup, group);
}

// Sends the opposite of the state in the model, not of the picture shown. m_playing is left alone
// here; refresh() sets it from the model.
void VXDrumWidget::togglePlay()
{
    const auto* global = m_connection->object<GlobalDataStruct>();
    if (!global)
        return;
    GlobalDataStruct::setGlobalValueFromSoftware2(
        m_context, wire::global::kDrumState, isOnFlag(global->globalDataDrum.drumState) ? 0 : 1);
}

// Writes the new flag into the model before refresh(), which reads it back from there. The BPM
// slider follows in the same step: with the global switch on, drum tempo 120 and global tempo 90,
// turning sync on moves it from 120 to 90 before the value is sent.
void VXDrumWidget::toggleSync()
{
    auto* global = m_connection->object<GlobalDataStruct>();
    if (!global)
        return;
    const int sync = isOnFlag(global->globalDataDrum.drumSync) ? 0 : 1;
    global->globalDataDrum.drumSync = sync;
    refresh();
    GlobalDataStruct::setGlobalValueFromSoftware2(m_context, wire::global::kDrumSync, sync);
}

// The name is looked up as one code that covers genre and style together. A name the table does
// not have gives a negative code, and then the menu closes and nothing is sent.
void VXDrumWidget::chooseStyle(const QString& name)
{
    m_styleMenu->close();
    const int code = getIndexForElement(name);
    if (code >= 0)
        GlobalDataStruct::setGlobalValueFromSoftware2(m_context, wire::global::kDrumGenreStyle,
                                                      code);
}

void VXDrumWidget::toggleStyleMenu()
{
    if (m_styleMenu->isVisible()) {
        m_styleMenu->close();
        return;
    }
    // The current style carries the check mark.
    for (const QMenu* genre : m_styleMenu->findChildren<QMenu*>())
        for (QAction* action : genre->actions())
            action->setChecked(action->data().toString() == m_styleText);
    m_styleMenu->popup(m_style->mapToGlobal(QPoint(0, m_style->height())));
    m_style->setHeld(true);
}

void VXDrumWidget::drumBpmSliderChanged(double value)
{
    const auto* global = m_connection->object<GlobalDataStruct>();
    if (!global)
        return;
    // The global tempo is written only when sync and the global tempo switch are both on, the same
    // pair that makes drumBpmSliderDisplayValue() show it. With either one off, the value goes to
    // the drum's own tempo. The fraction is cut, so 120.7 is sent as 120.
    const bool toGlobal = isOnFlag(global->globalDataDrum.drumSync) &&
                          isOnFlag(global->globalDataFS.globalTempoSwitch);
    GlobalDataStruct::setGlobalValueFromSoftware2(
        m_context, toGlobal ? wire::global::kGlobalBpm : wire::global::kDrumBpm,
        int(std::trunc(value)));
}

} // namespace velantro
