#include "VXAlgorithmModelEdit.h"

#include "VXKnobWidget.h"

#include "core/common/ConnectionAttachment.h"
#include "core/common/WindowContext.h"
#include "core/common/common.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/controllers/EffectController.h"
#include "core/controllers/VXAlgorithmController.h"
#include "core/model/VXDeviceDimensions.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/main_window/effect_chain/EffectDragingData.h"
#include "ui/transfer/UserSlotEntries.h"
#include "ui/vx_components_package/VXPaint.h"
#include "ui/vx_components_package/VXPointerFeedback.h"
#include "ui/widgets/ContextMenu.h"
#include "ui/widgets/DropdownSearch.h"
#include "ui/widgets/VXPicture.h"
#include "ui/widgets/WheelGuard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>

namespace velantro {

namespace {

// Also written out as #161719 in the edit content's style sheet; a change here needs the same
// change there.
constexpr QRgb kPanelColour = 0xFF161719;
constexpr QRgb kDividerColour = 0xFF2B2C2E;
constexpr QRgb kHighlightColour = 0xFF2B2C2E;
constexpr QRgb kRowTextColour = 0xFFCECECE;
constexpr QRgb kDescriptionColour = 0xFFA8A9AD;
constexpr QRgb kTypeFieldColour = 0xFF080808;
constexpr QRgb kTypeTextColour = 0xFFF4B755;
constexpr QRgb kDeleteColour = 0xFFFF3B30;
// Compared with the algorithm controller's moduleId: both ids choose which import button is shown,
// and kCloneModule also decides whether a row has a menu.
constexpr int kIRModule = 6;
constexpr int kCloneModule = 11;

// The line buttons get no height, so the bar is a handle on an empty track; the minimum height
// keeps the handle at 24px however long the list grows.
const char* kListScrollStyle =
    "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
    "QScrollBar::handle:vertical { background: #404040; border-radius: 3px; min-height: 24px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }";

// Gives the area a content widget, which the area then owns and keeps as wide as its viewport.
// Nothing is really see-through: both are painted in the panel's colour so that they blend into
// it. The content comes back without a layout; the caller adds one.
QWidget* transparentContent(QScrollArea* area)
{
    auto* content = new QWidget;
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // On the bar alone: a style sheet on the area would restyle every control in it.
    area->verticalScrollBar()->setStyleSheet(QString::fromLatin1(kListScrollStyle));
    // The panel's colour, not the style's light window colour.
    for (QWidget* w : {area->viewport(), content}) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(kPanelColour));
        w->setPalette(palette);
        // The palette colour alone is not enough: a plain child widget leaves its background
        // unpainted unless auto fill is on.
        w->setAutoFillBackground(true);
    }
    return content;
}

// Only a chain entry's own drag, never the palette's.
bool acceptChainDrag(QDropEvent* event)
{
    // A drag without effect data and one that is not a move leave the same way, ignored and with
    // false. A true result therefore tells dropEvent() that the data is there to read.
    const EffectDragingData* drag = EffectDragMime::of(event->mimeData());
    if (drag && drag->isMove) {
        event->acceptProposedAction();
        return true;
    }
    event->ignore();
    return false;
}

// The holder is 22px wide, 10 + 2 + 10: its layout margins take the sides and leave the middle 2px
// for the line, which runs the full height.
QWidget* divider(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setFixedWidth(2 + 2 * 10);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(10, 0, 10, 0);
    auto* line = new QWidget(holder);
    line->setObjectName(QStringLiteral("modelEditDivider"));
    line->setFixedWidth(2);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kDividerColour));
    line->setPalette(palette);
    layout->addWidget(line);
    return holder;
}

} // namespace

// ---- Model row ---------------------------------------------------------------

VXModelRow::VXModelRow(const QString& name, QWidget* parent)
    : QWidget(parent), m_name(name), m_label(new QLabel(this))
{
    setFixedHeight(VXAlgorithmModelEdit::kRowHeight);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(breakWord(name));
    m_label->setWordWrap(true);
    m_label->setFont(pixelFont(14));
    setTextColour(*m_label, QColor::fromRgba(kRowTextColour));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(m_label);
    setCursor(Qt::PointingHandCursor);
    VXPointerFeedback::track(*this);
}

void VXModelRow::setMenuOpen(bool open)
{
    m_menuOpen = open;
    update();
}

void VXModelRow::setHighlighted(bool on)
{
    // refreshModels() calls this for every row on every refresh, so an unchanged state must not
    // cost a repaint.
    if (m_highlighted == on)
        return;
    m_highlighted = on;
    update();
}

void VXModelRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_highlighted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kHighlightColour));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
    }
    VXPointerFeedback::paintVeil(painter, QRectF(rect()), 4, *this, m_menuOpen);
}

// Counts on release and only inside the row, so a press can still be called off by sliding away
// before letting go.
void VXModelRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// Accepted so that the request does not travel on to the parent widgets. The position is sent in
// global coordinates because getPopupMenuItem() maps it into the navigator's host.
void VXModelRow::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    emit secondaryClicked(event->globalPos());
}

// ---- Delete area -------------------------------------------------------------

VXModelEditDeleteArea::VXModelEditDeleteArea(WindowContext& context, VXAlgorithmModelEdit& editor,
                                             QWidget* parent)
    : QWidget(parent), m_context(context), m_editor(editor)
{
    setObjectName(QStringLiteral("modelEditDeleteArea"));
    setAcceptDrops(true);
}

void VXModelEditDeleteArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = QColor::fromRgba(kDeleteColour);
    fill.setAlphaF(0.3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 4, 4);

    const QColor red = QColor::fromRgba(kDeleteColour);
    const QString text = VXLocalizations::instance(m_context).tr(QStringLiteral("Delete"));
    const QFont font = pixelFont(16, true);
    const QFontMetrics metrics(font);
    const int textBottom = height() - 16;
    const QSize icon(32, 32);
    const QPixmap picture =
        vxTintedPicture(QStringLiteral("assets/image/common/dropdown_icon_delete.png"), icon, red,
                        devicePixelRatioF());
    const int textTop = textBottom - metrics.height();
    painter.drawPixmap(QPoint((width() - icon.width()) / 2, textTop - 6 - icon.height()), picture);
    painter.setFont(font);
    painter.setPen(red);
    painter.drawText(QRect(0, textTop, width(), metrics.height()), Qt::AlignCenter, text);
}

void VXModelEditDeleteArea::dragEnterEvent(QDragEnterEvent* event)
{
    acceptChainDrag(event);
}

// Gives the same answer as on entry, so the drop action does not change while the entry moves over
// the area.
void VXModelEditDeleteArea::dragMoveEvent(QDragMoveEvent* event)
{
    acceptChainDrag(event);
}

void VXModelEditDeleteArea::dropEvent(QDropEvent* event)
{
    // acceptChainDrag() has just found the data in this same event, which is why the second lookup
    // is used without a test.
    if (acceptChainDrag(event))
        m_editor.deleteDragged(EffectDragMime::of(event->mimeData())->effect);
}

// ---- Editor ------------------------------------------------------------------

VXAlgorithmModelEdit::VXAlgorithmModelEdit(WindowContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_connection(new ConnectionAttachment(context, this)),
      m_refreshTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("VXAlgorithmModelEdit"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new VXFilledBox(QColor::fromRgba(kPanelColour), 4, this);
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 12, 12, 8);
    column->setSpacing(0);

    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(5, 0, 0, 0);
    m_header = new QLabel(panel);
    m_header->setObjectName(QStringLiteral("modelEditHeader"));
    m_header->setTextFormat(Qt::PlainText);
    m_header->setFixedSize(200, 30);
    m_header->setFont(pixelFont(18, true));
    m_header->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headerRow->addWidget(m_header);
    headerRow->addStretch(1);
    column->addLayout(headerRow);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    column->addLayout(row, 1);

    auto* modelColumn = new QWidget(panel);
    modelColumn->setObjectName(QStringLiteral("modelColumn"));
    modelColumn->setFixedWidth(kModelColumnWidth);
    auto* modelLayout = new QVBoxLayout(modelColumn);
    modelLayout->setContentsMargins(0, 0, 0, 0);
    modelLayout->setSpacing(3);
    m_typeBox = new VXFilledBox(QColor::fromRgba(kTypeFieldColour), 4, modelColumn,
                                QColor::fromRgba(kDividerColour));
    m_typeBox->setFixedSize(kModelColumnWidth, 34);
    auto* typeLayout = new QHBoxLayout(m_typeBox);
    typeLayout->setContentsMargins(1, 1, 1, 1);
    DropdownSettings<QString> types;
    types.popupTextStyle = {QColor::fromRgba(kRowTextColour), 14};
    types.options.dfTextStyle = {QColor::fromRgba(kTypeTextColour), 14};
    types.options.popupMenuWidth = kModelColumnWidth;
    types.onChanged = [this](const std::optional<QString>& type) {
        if (VXAlgorithmController* alg = algorithm(); alg && type)
            alg->selectedClassic(*type);
    };
    types.itemAsString = [this](const QString& type) {
        return type == QLatin1String("All") ? VXLocalizations::instance(m_context).tr(type) : type;
    };
    m_typeDropdown = new DropdownSearch<QString>(m_context, std::move(types), nullptr, m_typeBox);
    m_typeDropdown->setObjectName(QStringLiteral("modelTypeDropdown"));
    typeLayout->addWidget(m_typeDropdown);
    modelLayout->addWidget(m_typeBox);
    m_listScroll = new QScrollArea(modelColumn);
    m_listScroll->setObjectName(QStringLiteral("modelList"));
    m_listScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_listScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* listContent = transparentContent(m_listScroll);
    m_listLayout = new QVBoxLayout(listContent);
    m_listLayout->setContentsMargins(0, 0, 6, 0);
    m_listLayout->setSpacing(0);
    m_listLayout->addStretch(1);
    modelLayout->addWidget(m_listScroll, 1);
    row->addWidget(modelColumn);
    row->addWidget(divider(panel));

    m_editScroll = new QScrollArea(panel);
    m_wheelGuard = new WheelGuard(m_editScroll);
    m_editScroll->setObjectName(QStringLiteral("modelEditView"));
    m_editScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* editContent = transparentContent(m_editScroll);
    // The window's style sheet would give the knobs' value fields a light panel.
    editContent->setObjectName(QStringLiteral("modelEditContent"));
    editContent->setAttribute(Qt::WA_StyledBackground);
    editContent->setStyleSheet(
        QStringLiteral("#modelEditContent { background: #161719; }"
                       "QLineEdit { background: #0C0C0D; border: none; padding: 0 6px; }"));
    m_editLayout = new QVBoxLayout(editContent);
    m_editLayout->setContentsMargins(0, 0, 10, 0);
    m_editLayout->setSpacing(kItemSpacing);
    m_importSlot = new QWidget(editContent);
    m_importSlot->setObjectName(QStringLiteral("modelEditImportSlot"));
    m_importLayout = new QVBoxLayout(m_importSlot);
    m_importLayout->setContentsMargins(0, 0, 0, 0);
    m_importSlot->hide();
    m_editLayout->addWidget(m_importSlot);
    m_description = new QLabel(editContent);
    m_description->setObjectName(QStringLiteral("modelDescription"));
    m_description->setTextFormat(Qt::PlainText);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_description->setFont(pixelFont(14));
    setTextColour(*m_description, QColor::fromRgba(kDescriptionColour));
    m_description->hide();
    m_editLayout->addWidget(m_description);
    m_editLayout->addStretch(1);
    row->addWidget(m_editScroll, 1);

    m_deleteArea = new VXModelEditDeleteArea(context, *this, this);
    m_deleteArea->hide();

    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(0);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] { refresh(); });

    m_connection->attach(
        [this](ConnectionAttachment& c) {
            if (auto* chain = c.controller<EffectController>()) {
                c.connect(chain, &EffectController::changed, [this] { requestRefresh(); });
                c.connect(chain, &EffectController::dragChanged,
                          [this](bool dragging) { showDragging(dragging); });
            }
            if (auto* alg = c.controller<VXAlgorithmController>())
                c.connect(alg, &VXAlgorithmController::changed, [this] { requestRefresh(); });
            requestRefresh();
        },
        [this] {
            showDragging(false);
            requestRefresh();
        });
    connect(&VXLocalizations::instance(context), &VXLocalizations::localeChanged, this, [this] {
        m_typeDropdown->setSettings(m_typeDropdown->settings());
        m_deleteArea->update();
        requestRefresh();
    });
}

VXAlgorithmModelEdit::~VXAlgorithmModelEdit() = default;

// Looked up on each call instead of being kept, as in the two getters below, so the editor holds
// no pointer from an earlier connection. Null is a normal result: callers test for it or pass it
// to code that does.
EffectController* VXAlgorithmModelEdit::chain() const
{
    return m_connection->controller<EffectController>();
}

VXAlgorithmController* VXAlgorithmModelEdit::algorithm() const
{
    return m_connection->controller<VXAlgorithmController>();
}

VXModelPresetControl* VXAlgorithmModelEdit::control() const
{
    return m_connection->object<VXModelPresetControl>();
}

// The one test for "there is something to edit": both controllers, a current preset and a current
// effect must exist, and the slot must lie inside the preset. With a presetSlotCount of 10 the
// slots 0 to 9 pass, while 10 gives -1.
int VXAlgorithmModelEdit::selectedSlot() const
{
    const EffectController* c = chain();
    const VXModelPresetControl* preset = control();
    if (!c || !algorithm() || !preset || !preset->currentPreset || !c->getCurrentEffect())
        return -1;
    const int slot = c->currentSlotId();
    if (slot < 0 || slot >= preset->currentPreset->dimensions().presetSlotCount)
        return -1;
    return slot;
}

// Starting a timer that is already waiting only restarts it, so notices from both controllers in
// one turn give one refresh. The delay also lets a row or knob whose handler led here finish
// before refresh() may delete it.
void VXAlgorithmModelEdit::requestRefresh()
{
    m_refreshTimer->start();
}

bool VXAlgorithmModelEdit::refreshPending() const
{
    return m_refreshTimer->isActive();
}

void VXAlgorithmModelEdit::refresh()
{
    // A direct call settles a waiting request too, so the same work is not done again a turn
    // later.
    m_refreshTimer->stop();
    // An open list would go on offering items that refreshTypes() is about to replace.
    m_typeDropdown->closeDropDownSearch();
    // Asked once, so that all four parts work from the same answer.
    const bool selected = selectedSlot() >= 0;
    refreshHeader(selected);
    refreshTypes(selected);
    refreshModels(selected);
    refreshEditView(selected);
}

// No selection gives an empty name and so an empty header. The colour is the last one listed for
// the category, or white when the list is empty.
void VXAlgorithmModelEdit::refreshHeader(bool selected)
{
    const VXAlgorithmController* alg = algorithm();
    const QString name =
        selected && alg ? moduleCategoryNames().value(int(alg->moduleId)) : QString();
    m_header->setText(name);
    const QList<quint32> colours = getProgressColor(name);
    setTextColour(*m_header, QColor::fromRgba(colours.isEmpty() ? 0xFFFFFFFF : colours.last()));
}

// Starts from the dropdown's present settings, so the callbacks and styles given in the
// constructor survive; only the items and the selection are replaced. Without a selection the box
// is hidden and keeps its old settings until the next one.
void VXAlgorithmModelEdit::refreshTypes(bool selected)
{
    const VXAlgorithmController* alg = algorithm();
    m_typeBox->setVisible(selected);
    if (!selected || !alg)
        return;
    DropdownSettings<QString> settings = m_typeDropdown->settings();
    settings.items =
        VXModelManagerCenter::sharedInstance(m_context).getAllClassifyName(alg->moduleId);
    settings.selectedItem = alg->classify;
    m_typeDropdown->setSettings(std::move(settings));
}

// m_rows and m_rowModels run in parallel: row r shows m_rowModels[r], and the click handlers carry
// r. The two lists must therefore be replaced together.
void VXAlgorithmModelEdit::refreshModels(bool selected)
{
    const VXAlgorithmController* alg = algorithm();
    QList<VXAlgorithmModelPtr> models;
    if (selected && alg)
        models =
            VXModelManagerCenter::sharedInstance(m_context).getModels(alg->moduleId, alg->classify);
    // The name is compared as well as the model, since a model renamed in place would otherwise
    // keep its old text. Going from A, B, C to A, C the sizes differ and the loop does not run;
    // from A, B to A, C it stops after index 1.
    bool same = models.size() == m_rowModels.size();
    for (int i = 0; same && i < models.size(); ++i)
        same = models[i] == m_rowModels[i] && m_rows[i]->name() == models[i]->name;
    if (!same) {
        // Deleting a row also takes it out of the layout. The stretch is then the only item left,
        // and the new rows go in before it from index 0.
        for (VXModelRow* row : std::as_const(m_rows))
            delete row;
        m_rows.clear();
        m_rowModels = models;
        QWidget* content = m_listScroll->widget();
        for (int r = 0; r < models.size(); ++r) {
            auto* row = new VXModelRow(models[r]->name, content);
            row->setObjectName(QStringLiteral("modelRow_%1").arg(r));
            connect(row, &VXModelRow::clicked, this, [this, r] { chooseModel(r); });
            connect(row, &VXModelRow::secondaryClicked, this,
                    [this, r](QPoint at) { getPopupMenuItem(r, at); });
            m_listLayout->insertWidget(r, row);
            m_rows << row;
        }
    }
    // Runs for kept rows too: choosing another model from the same list changes nothing but the
    // highlight.
    for (int r = 0; r < m_rows.size(); ++r)
        m_rows[r]->setHighlighted(alg && m_rowModels[r]->fxid == alg->algorithmNumber);
}

// m_importFor holds the module the slot was last filled for, with -1 for none, so the button
// survives refreshes that stay in one category. It starts at -1, which matches the slot being
// hidden at first.
void VXAlgorithmModelEdit::refreshImport(bool selected)
{
    const VXAlgorithmController* alg = algorithm();
    const int module = selected && alg ? int(alg->moduleId) : -1;
    if (module == m_importFor)
        return;
    m_importFor = module;
    // takeAt() hands over the layout item but does not delete the widget in it, so both are
    // deleted here.
    while (QLayoutItem* item = m_importLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* button = module == kIRModule      ? getImportIRWidget(m_importSlot)
                      : module == kCloneModule ? getImportCloneWidget(m_importSlot)
                                               : nullptr;
    if (button)
        m_importLayout->addWidget(button);
    m_importSlot->setVisible(button != nullptr);
}

QWidget* VXAlgorithmModelEdit::getImportIRWidget(QWidget* parent)
{
    return user_slots::createImportButton(m_context, kIRModule, parent);
}

QWidget* VXAlgorithmModelEdit::getImportCloneWidget(QWidget* parent)
{
    return user_slots::createImportButton(m_context, kCloneModule, parent);
}

VXRoute* VXAlgorithmModelEdit::getPopupMenuItem(int row, QPoint globalPos)
{
    const VXAlgorithmController* alg = algorithm();
    if (!alg || alg->moduleId != kCloneModule || selectedSlot() < 0 || row < 0 ||
        row >= m_rowModels.size())
        return nullptr;
    // The slot comes from the model's id, so a row without a user clone opens nothing.
    const qint64 fxid = m_rowModels[row]->fxid;
    if (!user_slots::cloneSlotOf(fxid))
        return nullptr;
    VXNavigator* navigator = rootNavigator(m_context);
    if (!navigator || !navigator->host())
        return nullptr;
    const QPointF pointer = navigator->host()->mapFromGlobal(QPointF(globalPos));
    QPointer<VXAlgorithmModelEdit> self(this);
    VXRoute* menu = showContextMenu(
        m_context, pointer,
        [this, self, fxid](VXRoute& menu) {
            return user_slots::cloneMenuEntries(m_context, menu, fxid, [self] {
                if (self)
                    self->requestRefresh();
            });
        },
        kModelColumnWidth);
    if (menu && row < m_rows.size()) {
        QPointer<VXModelRow> owner = m_rows[row];
        owner->setMenuOpen(true);
        connect(menu, &VXRoute::closed, owner.data(), [owner] {
            if (owner)
                owner->setMenuOpen(false);
        });
    }
    return menu;
}

// The model, module and slot are reset together with the controls because refreshEditView()
// compares them to decide on a build. Left as they were, they would match again and the view would
// stay empty.
void VXAlgorithmModelEdit::clearKnobs()
{
    for (VXKnobWidget* knob : std::as_const(m_knobs))
        delete knob;
    m_knobs.clear();
    m_knobModel.reset();
    m_knobModule = -1;
    m_knobSlot = -1;
}

void VXAlgorithmModelEdit::placeKnob(VXKnobWidget* knob, int index)
{
    // After the import slot and the description.
    m_editLayout->insertWidget(2 + index, knob);
    // Only the forms: until the pedal's echo the preset still holds the old
    // value, and showing it would undo the user's change on screen.
    knob->afterChange = [this] { QTimer::singleShot(0, this, [this] { refreshForms(); }); };
    // While the edit view scrolls, the wheel scrolls it: a turn meant for the
    // list must not move the knob that passes under the pointer.
    m_wheelGuard->guard(knob);
    knob->refresh(control());
    knob->show();
}

void VXAlgorithmModelEdit::refreshEditView(bool selected)
{
    refreshImport(selected);
    const VXAlgorithmController* alg = algorithm();
    VXAlgorithmModelPtr model;
    if (selected && alg)
        model = VXModelManagerCenter::sharedInstance(m_context).getAlgorithm(alg->moduleId,
                                                                             alg->algorithmNumber);
    const QString language = VXLocalizations::instance(m_context).currentLanguage();
    const QString text = !model || alg->selectedModelIndex < 0 ? QString()
                         : language == QLatin1String("zh")     ? model->descriptionCN
                                                               : model->descriptionEN;
    m_description->setText(text);
    m_description->setVisible(!text.isEmpty());

    const bool editing = std::any_of(m_knobs.begin(), m_knobs.end(),
                                     [](const VXKnobWidget* k) { return k->isBeingEdited(); });
    const int slot = selected ? selectedSlot() : -1;
    const qint64 module = alg ? alg->moduleId : -1;
    // A knob past the values the pedal reports per slot is not shown.
    const VXModelPresetControl* preset = control();
    const int reported = preset && preset->currentPreset
                             ? preset->currentPreset->dimensions().slotParamCount
                             : std::numeric_limits<int>::max();
    if (model != m_knobModel || module != m_knobModule || slot != m_knobSlot ||
        reported != m_knobsReported) {
        // The pointer's control must outlive its gesture; the release asks again.
        if (editing)
            return;
        if (!model) {
            clearKnobs();
            return;
        }
        m_knobModel = model;
        m_knobModule = module;
        m_knobSlot = slot;
        m_knobsReported = reported;
        ++m_knobBuilds;
        // A slider in the same place shows the new knob in place: making
        // controls anew is most of a rebuild's time.
        const QList<VXKnobWidget*> old = std::exchange(m_knobs, {});
        const KnobPlace place{module, model->fxid, slot};
        for (const VXKnobModelPtr& knob : model->knobList) {
            if (knob->ID >= reported)
                continue;
            const qsizetype i = m_knobs.size();
            VXKnobWidget* kept = i < old.size() ? old[i] : nullptr;
            if (kept && kept->retarget(knob, place)) {
                m_knobs << kept;
                kept->refresh(preset);
                continue;
            }
            delete kept;
            m_knobs << getKnobWidget(m_context, knob, module, model->fxid, slot,
                                     m_editScroll->widget());
            placeKnob(m_knobs.back(), int(i));
        }
        for (qsizetype i = m_knobs.size(); i < old.size(); ++i)
            delete old[i];
        return;
    }
    const QList<VXKnobWidget*> fresh = refreshForms();
    for (VXKnobWidget* knob : std::as_const(m_knobs)) {
        if (!fresh.contains(knob))
            knob->refresh(preset);
    }
}

// Compares the form each control was built with against its knob's present one. If a knob's max
// went from 10 to 20, that control alone is replaced. One that is being edited is passed over and
// looked at again on the next call.
QList<VXKnobWidget*> VXAlgorithmModelEdit::refreshForms()
{
    QList<VXKnobWidget*> made;
    if (!m_knobModel)
        return made;
    for (int i = 0; i < m_knobs.size(); ++i) {
        VXKnobWidget* knob = m_knobs[i];
        if (knob->form() == VXKnobWidget::formOf(*knob->knob()) || knob->isBeingEdited())
            continue;
        // A tempo-sync partner changed its range.
        VXKnobWidget* fresh = getKnobWidget(m_context, knob->knob(), m_knobModule,
                                            m_knobModel->fxid, m_knobSlot, m_editScroll->widget());
        // The replacement is made first because it takes its knob from the old control. Deleting
        // the old one frees its layout position, so the same index puts the new one in the same
        // place.
        delete knob;
        m_knobs[i] = fresh;
        placeKnob(fresh, i);
        made << fresh;
    }
    return made;
}

void VXAlgorithmModelEdit::chooseModel(int row)
{
    VXAlgorithmController* alg = algorithm();
    VXModelPresetControl* preset = control();
    // Everything is checked before the first write, so a row number that no longer fits leaves the
    // controller and the preset unchanged.
    const int slot = selectedSlot();
    if (!alg || !preset || slot < 0 || row < 0 || row >= m_rowModels.size())
        return;
    const int fxid = int(m_rowModels[row]->fxid);
    // All state first, one notice: the rebuild never sees the old model.
    alg->selectedModelIndex = row;
    // The highlight and the edit view find the model by this number. selectedModelIndex only
    // decides here whether the description is shown.
    alg->algorithmNumber = fxid;
    preset->setSelectAlgor(slot, int(alg->moduleId), fxid);
    preset->changeAlgro(slot, int(alg->moduleId), fxid);
    alg->notify();
}

// A drop that arrives when there is no chain controller has no effect.
void VXAlgorithmModelEdit::deleteDragged(const Effect& effect)
{
    if (EffectController* c = chain())
        c->removeEffect(effect);
}

void VXAlgorithmModelEdit::showDragging(bool dragging)
{
    m_deleteArea->setGeometry(rect());
    m_deleteArea->setVisible(dragging);
    // Lifted above the panel so that it, and not a control beneath it, receives the drag.
    if (dragging)
        m_deleteArea->raise();
}

void VXAlgorithmModelEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout moves the area, so it would keep its old size if the editor were resized during a
    // drag.
    m_deleteArea->setGeometry(rect());
}

} // namespace velantro
