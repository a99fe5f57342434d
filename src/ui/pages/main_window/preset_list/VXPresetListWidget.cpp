#include "VXPresetListWidget.h"

#include "PresetListActions.h"
#include "PresetListKeyboard.h"
#include "PresetManageToolbar.h"
#include "VXPresetListView.h"
#include "VXUserIrTab.h"
#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/ConnectionAttachment.h"
#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/common.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "core/controllers/ListSelectedController.h"
#include "core/controllers/PresetListSourceController.h"
#include "core/controllers/PresetListSourceFilter.h"
#include "core/controllers/PresetListSourceRows.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXWire.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/vx_components_package/VXPaint.h"
#include "ui/vx_components_package/VXToggleButton.h"
#include "ui/widgets/ContextMenu.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/VXNameValidator.h"
#include "ui/widgets/VXPicture.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace velantro {

namespace {

const QString kManageIcon = QStringLiteral("assets/image/preset_list/preset list_btn_select.png");
// Kept in English and passed through vxTr when the prompt opens, so the prompt follows the
// language in force at that moment.
const QString kSaveMessage =
    QStringLiteral("Previous preset has been changed, do you want to save the preset?");
constexpr QRgb kHeaderText = 0xFF999999;
constexpr int kManageToolbarHeight = 36;

// Notices the panel follows (the pedal's echo of what they name).
constexpr qint64 kRenameEcho = wire::preset::kName;
constexpr qint64 kStyleEcho = wire::preset::kStyle;
constexpr qint64 kMoveEcho = wire::kMovePreset;
constexpr qint64 kCurrentPreset = wire::kCurrentPreset;
// This and the next two addresses only cause a repaint in onNotice; no rows are reloaded for them.
constexpr qint64 kUserIrNames = wire::kUserIrNames;
constexpr qint64 kUserCloneNames = wire::kUserCloneNames;
constexpr qint64 kModifiedFlag = wire::global::kPresetModified;

QLabel* headerLabel(QWidget* parent, const char* name, int pixelSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text keeps Qt from guessing that a translated caption is rich text and interpreting
    // its markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(pixelFont(pixelSize));
    setTextColour(*label, QColor::fromRgba(kHeaderText));
    return label;
}

} // namespace

VXPresetListWidget::VXPresetListWidget(WindowContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_connection(new ConnectionAttachment(context, this))
{
    setObjectName(QStringLiteral("VXPresetListWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(15);

    auto* tabRow = new QHBoxLayout;
    tabRow->setSpacing(0);
    tabRow->addStretch(1);
    // A toggle button can throw std::logic_error when there is no connection. The panel is then
    // built without it: if the first constructor throws, the second button is skipped too, while
    // the pages below are still created.
    try {
        tabRow->addWidget(
            new VXToggleButton(m_context, 0, vxTr(m_context, QStringLiteral("Preset List")), this));
        tabRow->addSpacing(80);
        tabRow->addWidget(
            new VXToggleButton(m_context, 1, vxTr(m_context, QStringLiteral("IR(20)")), this));
    } catch (const std::logic_error& e) {
        consoleLine(QStringLiteral("preset list: no tabs without a connection (%1)")
                        .arg(QString::fromUtf8(e.what())));
    }
    tabRow->addStretch(1);
    column->addLayout(tabRow);
    column->addSpacing(12);

    // Page order matters: the preset list is added first as page 0 and the IR tab second as page
    // 1, matching the numbers given to the toggle buttons and the test in refreshTab.
    m_tabs = new QStackedWidget(this);
    m_tabs->setObjectName(QStringLiteral("presetListTabs"));
    m_tabs->addWidget(buildPresetTab());
    m_irTab = new VXUserIrTab(m_context, m_tabs);
    m_tabs->addWidget(m_irTab);
    column->addWidget(m_tabs, 1);

    GlobalEventBus& bus = m_context.bus();
    bus.on<QString>(this, [this](const QString& text) {
        if (text == kSavePresetRefresh)
            onSavePresetRefresh();
    });
    bus.on<VXMessageNoticeEvent>(this, [this](const VXMessageNoticeEvent& e) { onNotice(e); });
    connect(&VXLocalizations::instance(m_context), &VXLocalizations::localeChanged, this,
            [this] { guarded("preset list language", [&] { retranslate(); }); });

    // Comes after all widgets are made, since attachConnection writes to the search box, the list
    // and the toolbar, and detachConnection takes the model off the list.
    m_connection->attach([this](ConnectionAttachment& c) { attachConnection(c); },
                         [this] { detachConnection(); });
    // Sets the captions for the case without a connection as well; retranslate then falls back to
    // the "All" filter.
    retranslate();
}

VXPresetListWidget::~VXPresetListWidget()
{
    // Child widgets are deleted only later, by the QObject base destructor, so the list and the
    // attachment can still be used here to unhook the prompt, the scroll controller and the model.
    detachConnection();
}

QWidget* VXPresetListWidget::buildPresetTab()
{
    VXFonts& fonts = VXFonts::instance(m_context);
    auto* tab = new QWidget(m_tabs);
    tab->setObjectName(QStringLiteral("presetTab"));
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(6);
    m_search = new QLineEdit(tab);
    m_search->setObjectName(QStringLiteral("presetSearch"));
    m_search->setFixedHeight(34);
    m_search->setMaxLength(kSearchMaxLength);
    m_search->setValidator(new VXNameValidator(kSearchMaxLength, m_search));
    m_search->setFont(pixelFont(fonts.size14()));
    m_search->setStyleSheet(
        QStringLiteral("QLineEdit { background: #1D1E1F; color: #CCCCCC; border: 1px solid #333333;"
                       " border-radius: 4px; padding: 0 4px; selection-background-color: #F4B755; }"
                       "QLineEdit:focus { border-color: #F4B755; }"));
    // A magnifier before the text and, once there is text, a button that clears it.
    m_search->addAction(QIcon(QStringLiteral(":/assets/image/common/search_icon_magnifier.png")),
                        QLineEdit::LeadingPosition);
    m_clearSearch =
        m_search->addAction(QIcon(QStringLiteral(":/assets/image/common/search_icon_clear.png")),
                            QLineEdit::TrailingPosition);
    m_clearSearch->setObjectName(QStringLiteral("clearSearch"));
    m_clearSearch->setVisible(false);
    connect(m_clearSearch, &QAction::triggered, m_search, &QLineEdit::clear);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clearSearch->setVisible(!text.isEmpty());
        if (PresetListSourceController* c = controller())
            c->searchText.set(text);
    });
    searchRow->addWidget(m_search, 1);

    m_manageButton = new QPushButton(tab);
    m_manageButton->setObjectName(QStringLiteral("manageButton"));
    m_manageButton->setFixedSize(88, 32);
    m_manageButton->setCursor(Qt::PointingHandCursor);
    m_manageButton->setFont(pixelFont(fonts.size13()));
    m_manageButton->setIconSize(QSize(20, 20));
    m_manageButton->setStyleSheet(QStringLiteral(
        "QPushButton { color: #CCCCCC; background: #2B2C2E; border: none; border-radius: 4px; }"
        "QPushButton:hover { background: #36373A; }"
        "QPushButton:pressed { background: #444547; }"));
    connect(m_manageButton, &QPushButton::clicked, this,
            [this] { guarded("manage button", [&] { toggleManageMode(); }); });
    searchRow->addWidget(m_manageButton);
    column->addLayout(searchRow);
    column->addSpacing(10);

    auto* header = new QWidget(tab);
    header->setObjectName(QStringLiteral("presetListHeader"));
    header->setFixedHeight(32);
    auto* headerRow = m_headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(0);
    m_numberHeader = headerLabel(header, "numberHeader", fonts.size13());
    m_numberHeader->setFixedWidth(VXPresetItem::kLabelWidth);
    m_numberHeader->setAlignment(Qt::AlignCenter);
    headerRow->addWidget(m_numberHeader);
    m_nameHeader = headerLabel(header, "nameHeader", fonts.size13());
    m_nameHeader->setContentsMargins(4, 0, 0, 0);
    headerRow->addWidget(m_nameHeader, 1);

    DropdownSettings<QString> filterSettings;
    filterSettings.onChanged = [this](const std::optional<QString>& chosen) {
        PresetListSourceController* c = controller();
        if (!c || !chosen)
            return;
        c->styleFilter.set(*chosen == vxTr(m_context, QStringLiteral("All")) ? QStringLiteral("All")
                                                                             : *chosen);
    };
    filterSettings.options.popupMenuWidth = 140;
    filterSettings.options.dfTextStyle = {QColor::fromRgba(0xFFCCCCCC), fonts.size13()};
    // Its text starts where the rows' style text does.
    filterSettings.options.padding = QMargins(4, 0, 0, 0);
    filterSettings.popupTextStyle = {QColor::fromRgba(0xFFCCCCCC), fonts.size13()};
    m_styleFilter = new DropdownSearch<QString>(m_context, filterSettings, nullptr, header);
    m_styleFilter->setObjectName(QStringLiteral("styleFilter"));
    m_styleFilter->setFixedSize(80, 32);
    headerRow->addWidget(m_styleFilter);
    column->addWidget(header);
    column->addSpacing(4);

    m_list = new VXPresetListView(tab);
    m_list->setItemDelegate(new VXPresetItem(m_context, *this, m_list));
    m_list->viewport()->installEventFilter(this);
    m_keyboard = new PresetListKeyboard(*this, m_list, this);
    VXPresetListView::Handlers handlers;
    handlers.rowClicked = [this](int position, Qt::KeyboardModifiers modifiers) {
        if (m_filter)
            rowClicked(m_filter->presetIndexAt(position), modifiers);
    };
    handlers.styleClicked = [this](int position, QRect rect) { openRowStyle(position, rect); };
    handlers.reordered = [this](int o, int n) { reorder(o, n); };
    handlers.keyPressed = [this](QKeyEvent* e) { return m_keyboard->keyPressed(e); };
    handlers.keyReleased = [this](QKeyEvent* e) { return m_keyboard->keyReleased(e); };
    handlers.focusLost = [this] { m_keyboard->focusLost(); };
    handlers.handleToolTip = [this] { return vxTr(m_context, QStringLiteral("Drag to move")); };
    m_list->setHandlers(std::move(handlers));
    column->addWidget(m_list, 1);

    DropdownSettings<QString> rowStyleSettings;
    rowStyleSettings.items = styleNameList();
    rowStyleSettings.options.popupMenuWidth = 140;
    rowStyleSettings.options.dfTextStyle = {QColor::fromRgba(0xFF999999), fonts.size13()};
    rowStyleSettings.popupTextStyle = {QColor::fromRgba(0xFFCCCCCC), fonts.size13()};
    rowStyleSettings.onChanged = [](const std::optional<QString>&) {};
    auto* noArrow = new QWidget;
    noArrow->setFixedSize(0, 0);
    m_rowStyle =
        new DropdownSearch<QString>(m_context, rowStyleSettings, noArrow, m_list->viewport());
    m_rowStyle->setObjectName(QStringLiteral("rowStyle"));
    m_rowStyle->hide();
    connect(m_rowStyle, &DropdownSearchCore::openChanged, this, [this](bool open) {
        if (!open)
            m_rowStyle->hide();
    });

    m_manageToolbar = new QWidget(tab);
    m_manageToolbar->setObjectName(QStringLiteral("manageToolbar"));
    m_manageToolbar->setFixedHeight(kManageToolbarHeight);
    m_manageToolbar->hide();
    column->addWidget(m_manageToolbar);

    m_actions = new PresetListActions(
        m_context, this, {[this]() -> QList<int>& { return m_marked; }, [this] { reloadRows(); }});
    m_toolbar = new PresetManageToolbar(
        m_context, *m_actions, [this] { return m_marked; }, m_manageToolbar);
    auto* toolbarRow = new QHBoxLayout(m_manageToolbar);
    toolbarRow->setContentsMargins(0, 0, 0, 0);
    toolbarRow->addWidget(m_toolbar);
    // Positions come in the viewport's coordinates.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](QPoint position) { openRowMenu(position); });
    return tab;
}

// ---- Connection -------------------------------------------------------------

PresetListSourceController* VXPresetListWidget::controller() const
{
    // Looked up afresh on every call rather than cached, so a controller of an earlier connection
    // is not kept. The result can be null, and callers have to test it.
    return m_connection->controller<PresetListSourceController>();
}

void VXPresetListWidget::attachConnection(ConnectionAttachment& c)
{
    auto* source = c.controller<PresetListSourceController>();
    auto* control = c.object<VXModelPresetControl>();
    if (!source || !control)
        return;
    // The pedal is on this preset already: nothing is sent.
    source->updateSelectedIndex(control->presetIndex, false);
    source->setPresetItems(&control->presetList);
    m_marked = std::exchange(source->keptMarks, {});
    m_rows = new PresetListSourceRows(*source, this);
    m_filter = new PresetListSourceFilter(*source, *m_rows, this);
    m_list->setModel(m_filter);
    source->setSavePrompt([this](const SavePromptAnswers& answers) { showSavePrompt(answers); },
                          this);

    c.connect(&source->selectedIndex, &ObservableBase::changed, [this] { redraw(); });
    c.connect(source, &PresetListSourceController::viewsNeedUpdate, [this] { redraw(); });
    c.connect(&source->manageMode, &ObservableBase::changed, [this] { refreshManageMode(); });
    c.connect(&source->styleFilter, &ObservableBase::changed, [this] { retranslate(); });
    if (auto* tabs = c.controller<ListSelectedController>())
        c.connect(&tabs->selectedTab, &ObservableBase::changed, [this] { refreshTab(); });

    m_search->setText(source->searchText());
    refreshTab();
    refreshManageMode();
    retranslate();

    // Once the list is laid out: the selected row comes into view, and from
    // then on the selection worker scrolls.
    QTimer::singleShot(0, this, [this] {
        guarded("preset list first frame", [&] {
            PresetListSourceController* s = controller();
            if (!s || !m_filter)
                return;
            s->scrollController.attach(m_list, m_list);
            if (const std::optional<int> kept = std::exchange(s->keptScrollOffset, std::nullopt))
                restoreScroll(*kept);
            else
                s->updateScrollOffset(m_filter->positionOf(s->selectedIndex()));
        });
    });
}

void VXPresetListWidget::restoreScroll(int offset)
{
    QScrollBar* bar = m_list->verticalScrollBar();
    if (bar->maximum() > 0) {
        bar->setValue(offset);
        return;
    }
    // Not laid out yet: once the rows give the bar its range.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(bar, &QScrollBar::rangeChanged, this, [bar, offset, once](int, int max) {
        if (max <= 0)
            return;
        QObject::disconnect(*once);
        bar->setValue(offset);
    });
}

void VXPresetListWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    PresetListSourceController* source = controller();
    if (event->spontaneous() || !source || !m_filter)
        return;
    source->keptMarks = m_marked;
    source->keptScrollOffset = m_list->verticalScrollBar()->value();
}

void VXPresetListWidget::detachConnection()
{
    if (auto* source = m_connection->controller<PresetListSourceController>()) {
        source->clearSavePrompt(this);
        source->scrollController.detach(m_list);
    }
    m_list->setModel(nullptr);
    delete m_filter;
    m_filter = nullptr;
    delete m_rows;
    m_rows = nullptr;
    m_marked.clear();
    m_chosenStyles.clear();
    m_keyboard->reset();
    m_clicksEnabled = true;
    clearPendingTimer();
}

// ---- Views --------------------------------------------------------------------

void VXPresetListWidget::retranslate()
{
    m_search->setPlaceholderText(vxTr(m_context, QStringLiteral("Search")));
    m_clearSearch->setToolTip(vxTr(m_context, QStringLiteral("Clear")));
    if (m_toolbar)
        m_toolbar->retranslate();
    if (m_irTab)
        m_irTab->retranslate();
    m_numberHeader->setText(vxTr(m_context, QStringLiteral("No.")));
    m_nameHeader->setText(vxTr(m_context, QStringLiteral("Preset Name")));
    const QString all = vxTr(m_context, QStringLiteral("All"));
    DropdownSettings<QString> settings = m_styleFilter->settings();
    settings.items = QStringList{all} + styleNameList();
    const PresetListSourceController* source = controller();
    const QString filter = source ? source->styleFilter() : QStringLiteral("All");
    settings.selectedItem = filter == QLatin1String("All") ? all : filter;
    m_styleFilter->setSettings(settings);
    refreshManageMode();
}

void VXPresetListWidget::alignHeader()
{
    const int rowsRight =
        m_list->viewport()->mapTo(this, QPoint(m_list->viewport()->width(), 0)).x();
    const int headerRight = m_headerRow->parentWidget()
                                ->mapTo(this, QPoint(m_headerRow->parentWidget()->width(), 0))
                                .x();
    const int handles = dragHandles() ? VXPresetItem::kHandleCellWidth : 0;
    m_headerRow->setContentsMargins(0, 0, std::max(0, headerRight - rowsRight) + handles, 0);
}

bool VXPresetListWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        alignHeader();
    return QWidget::eventFilter(watched, event);
}

void VXPresetListWidget::redraw()
{
    alignHeader();
    m_list->viewport()->update();
    if (m_toolbar)
        m_toolbar->refresh();
    if (m_irTab)
        m_irTab->refresh();
}

void VXPresetListWidget::openRowMenu(QPoint position)
{
    const QModelIndex at = m_list->indexAt(position);
    auto* control = m_connection->object<VXModelPresetControl>();
    if (manageMode() || !at.isValid() || !m_filter || !control)
        return;
    const int row = m_filter->presetIndexAt(at.row());
    if (row < 0)
        return;
    const bool someMarked = !m_marked.isEmpty();
    const bool canPaste = !someMarked && control->copyIndex != -1;
    const QString dir = QStringLiteral("assets/image/common/");
    ContextMenuBuilder builder = [this, row, someMarked, canPaste, dir](VXRoute& menu) {
        const auto item = [&](const char* key, const char* icon, std::function<void()> action,
                              bool available = true, QRgb colour = 0xFFCCCCCC) {
            return presetMenuEntry(m_context, menu, QString::fromLatin1(key),
                                   dir + QString::fromLatin1(icon), std::move(action), available,
                                   colour);
        };
        return QList<QWidget*>{
            item("Import", "dropdown_icon_import.png",
                 [this, row] {
                     QList<int> preselected = m_marked;
                     if (!preselected.contains(row))
                         preselected.append(row);
                     m_actions->importFiles(preselected);
                 }),
            item("Export", "dropdown_icon_export.png",
                 [this, row] {
                     m_actions->exportRows(m_marked.isEmpty() ? QList<int>{row} : m_marked);
                 }),
            item(
                "Rename", "dropdown_icon_rename.png", [this, row] { m_actions->rename(row); },
                !someMarked),
            item(
                "Copy", "dropdown_icon_copy.png", [this, row] { m_actions->copy(row); },
                !someMarked),
            item(
                "Paste", "dropdown_icon_paste.png", [this, row] { m_actions->paste(row); },
                canPaste),
            item(
                "Delete", "dropdown_icon_delete.png",
                [this, row] {
                    // Marked already: deleted once.
                    QList<int> rows = m_marked;
                    if (!rows.contains(row))
                        rows.append(row);
                    m_actions->deleteRows(rows, row);
                },
                true, 0xFFE5484D),
        };
    };
    VXRoute* menu =
        showContextMenu(m_context, m_list->viewport()->mapTo(window(), position), builder, 140);
    if (!menu)
        return;
    // The row stays marked while its menu is open.
    m_list->setMenuPosition(at.row());
    connect(menu, &VXRoute::closed, m_list, [list = QPointer<VXPresetListView>(m_list)] {
        if (list)
            list->setMenuPosition(-1);
    });
}

void VXPresetListWidget::refreshTab()
{
    const auto* tabs = m_connection->controller<ListSelectedController>();
    // Anything other than tab 1 shows the presets, including the case where there is no connection
    // and so no tab controller.
    m_tabs->setCurrentIndex(tabs && tabs->selectedTab() == 1 ? 1 : 0);
}

void VXPresetListWidget::refreshManageMode()
{
    const bool manage = manageMode();
    if (manage) {
        m_manageButton->setIcon(QIcon());
        m_manageButton->setText(vxTr(m_context, QStringLiteral("Complete")));
    } else {
        m_manageButton->setIcon(vxIcon(kManageIcon, QSize(20, 20)));
        m_manageButton->setText(vxTr(m_context, QStringLiteral("Manage")));
    }
    m_manageToolbar->setVisible(manage);
    redraw();
}

void VXPresetListWidget::toggleManageMode()
{
    PresetListSourceController* source = controller();
    if (!source)
        return;
    // The changed signal connected in attachConnection brings the button and toolbar up to date.
    // The marks are cleared after that, whether the mode is entered or left, so another redraw is
    // needed to show them gone.
    source->manageMode.set(!source->manageMode());
    m_marked.clear();
    redraw();
}

// ---- Pedal notices -------------------------------------------------------------

void VXPresetListWidget::reloadRows()
{
    if (PresetListSourceController* source = controller())
        source->reloadRows();
    redraw();
}

// Brings the panel in line with what the pedal reports. Where the selection follows the pedal's
// own index, updateSelectedIndex is called with false so that the index is not sent back to it.
void VXPresetListWidget::onNotice(const VXMessageNoticeEvent& event)
{
    PresetListSourceController* source = controller();
    auto* control = m_connection->object<VXModelPresetControl>();
    if (!source || !control)
        return;
    switch (event.address) {
    case kRenameEcho:
        reloadRows();
        break;
    case kStyleEcho:
        // Styles picked here were shown ahead of the pedal's echo. Now that the echo is in, the
        // overrides go and the rows show the model's own styles.
        m_chosenStyles.clear();
        reloadRows();
        break;
    case kMoveEcho:
        redraw();
        source->updateSelectedIndex(control->presetIndex, false);
        break;
    case kCurrentPreset: {
        reloadRows();
        const int index = control->presetIndex;
        // An index outside 0 to kPresetCount - 1 cannot name a row, so the first preset is
        // selected instead. An index of -1, for example, leads to preset 0.
        if (index < 0 || index >= VXModelPresetControl::kPresetCount)
            source->updateSelectedIndex(0);
        else
            source->updateSelectedIndex(index, false);
        // Clicks come back a short while after the preset arrives, not at once. This ends the lock
        // set by rowClicked or stepByKey, and it also drops whatever timer is in the slot.
        QTimer::singleShot(kClicksAfterPresetMs, this, [this] {
            clearPendingTimer();
            m_clicksEnabled = true;
        });
        break;
    }
    case kUserIrNames:
    case kUserCloneNames:
    case kModifiedFlag:
        redraw();
        break;
    default:
        break;
    }
}

void VXPresetListWidget::onSavePresetRefresh()
{
    PresetListSourceController* source = controller();
    auto* control = m_connection->object<VXModelPresetControl>();
    if (!source || !control)
        return;
    // Sets the observable directly, because the selection only has to match the model's index
    // here; it is not a request to switch presets.
    source->selectedIndex.set(control->presetIndex);
    reloadRows();
}

// ---- Pointer ---------------------------------------------------------------------

void VXPresetListWidget::addMark(int index)
{
    // Marks hold preset indexes, not shown positions. Negative indexes, which stand for no row,
    // and duplicates are refused, so later actions see each preset once.
    if (index >= 0 && !m_marked.contains(index))
        m_marked.append(index);
}

void VXPresetListWidget::rowClicked(int index, Qt::KeyboardModifiers modifiers)
{
    PresetListSourceController* source = controller();
    auto* control = m_connection->object<VXModelPresetControl>();
    if (!source || !control || index < 0 || index >= source->presetItems().size())
        return;
    if (source->manageMode()) {
        if (!m_marked.removeOne(index))
            m_marked.append(index);
        redraw();
        return;
    }
    if (!m_clicksEnabled) {
        setPendingTimer(kClickRetryMs, false, [this] { m_clicksEnabled = true; });
        return;
    }
    m_keyboard->focusRow(index);
    const int selected = source->selectedIndex();
    if (index == selected) {
        m_marked.clear();
        redraw();
        return;
    }
    // The click's own modifiers: a remembered key state can be left stuck by
    // a focus change.
    if (modifiers & Qt::ControlModifier) {
        addMark(selected);
        addMark(index);
        redraw();
        return;
    }
    if (modifiers & Qt::ShiftModifier) {
        const int a = m_filter ? m_filter->positionOf(selected) : -1;
        const int p = m_filter ? m_filter->positionOf(index) : -1;
        if (m_tabs->currentIndex() == 0 && a >= 0 && p >= 0)
            for (int position = qMin(a, p); position <= qMax(a, p); ++position)
                addMark(m_filter->presetIndexAt(position));
        redraw();
        return;
    }
    m_marked.clear();
    redraw();
    // Only when the selection really moves: a prompt closed by its close icon
    // leaves the pedal, the current index and the clicks as they were.
    QPointer<VXPresetListWidget> self(this);
    source->updateSelectedIndex(index, true, [self, index] {
        if (!self)
            return;
        self->m_clicksEnabled = false;
        if (auto* c = self->m_connection->object<VXModelPresetControl>())
            c->presetIndex = index;
    });
}

void VXPresetListWidget::reorder(int oldPosition, int newPosition)
{
    PresetListSourceController* source = controller();
    auto* control = m_connection->object<VXModelPresetControl>();
    if (!source || !control)
        return;
    // The target counts gaps between rows as they stood before the move. Taking the row out shifts
    // those below it up by one: moving position 2 to gap 5 gives position 4, while moving 5 to gap
    // 2 stays 2.
    if (oldPosition < newPosition)
        newPosition -= 1;
    // Both positions are translated to preset indexes before the move, while the shown order still
    // matches the list. movePreset takes the target first and the source second.
    const int to = source->getListModelsIndexForFilteredItems(newPosition);
    const int from = source->getListModelsIndexForFilteredItems(oldPosition);
    if (to < 0 || from < 0)
        return;
    control->movePreset(to, from);
    source->reloadRows();
    // A move renumbers the presets in between, so marks held as indexes would now name other
    // presets.
    m_marked.clear();
    source->updateSelectedIndex(control->presetIndex, false);
    redraw();
}

void VXPresetListWidget::openRowStyle(int position, const QRect& styleRect)
{
    if (!m_filter)
        return;
    const QModelIndex shown = m_filter->index(position, 0);
    const int index = m_filter->presetIndexAt(position);
    if (index < 0)
        return;
    // The row is remembered by id, because its index may have changed by the time a style is
    // picked. The handler below searches for the id and does nothing if it is gone.
    m_styleRowId = shown.data(PresetListSourceRows::IdRole).toLongLong();
    DropdownSettings<QString> settings = m_rowStyle->settings();
    settings.selectedItem =
        shownStyle(index, shown.data(PresetListSourceRows::StyleRole).toString());
    settings.onChanged = [this](const std::optional<QString>& chosen) {
        auto* control = m_connection->object<VXModelPresetControl>();
        PresetListSourceController* source = controller();
        if (!chosen || !control || !source)
            return;
        const QList<VXPresetListModel>& items = source->presetItems();
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i).id != m_styleRowId)
                continue;
            // Stored before the edit is made, so the redraw already shows the new style.
            // shownStyle prefers this entry until the style echo clears it.
            m_chosenStyles.insert(m_styleRowId, *chosen);
            control->editPresetStyle(i, *chosen);
            break;
        }
        redraw();
    };
    m_rowStyle->setSettings(settings);
    m_rowStyle->setGeometry(styleRect);
    m_rowStyle->show();
    m_rowStyle->raise();
    m_rowStyle->openPopup();
}

// ---- Keys and clicks -----------------------------------------------------------

QList<int> VXPresetListWidget::shownPresetIndexes() const
{
    QList<int> rows;
    if (m_tabs->currentIndex() == 0 && m_filter)
        for (int p = 0; p < m_filter->rowCount(); ++p)
            rows.append(m_filter->presetIndexAt(p));
    return rows;
}

VXModelPresetControl* VXPresetListWidget::presetControl() const
{
    return m_connection->object<VXModelPresetControl>();
}

void VXPresetListWidget::pauseSteps(int ms)
{
    setPendingTimer(ms, true, [] {});
}

void VXPresetListWidget::showSavePrompt(const SavePromptAnswers& answers)
{
    auto answered = std::make_shared<bool>(false);
    const auto answer = [answered](const std::function<void()>& action) {
        return [answered, action] {
            *answered = true;
            if (action)
                guarded("save prompt answer", action);
        };
    };
    DialogHelper::WarningOptions options;
    options.onCancel = answer(answers.onCancel);
    // Its Cancel switches without saving; the close icon and Escape stay.
    options.closeOnly = true;
    VXRoute* route = DialogHelper::showWarningDialog(
        m_context, vxTr(m_context, kSaveMessage), answer(answers.onContinue),
        vxTr(m_context, QStringLiteral("Save")), options);
    if (!route) {
        m_keyboard->endNavigation();
        return;
    }
    // The buttons close the dialog before they act: whether it was answered
    // is known a turn later.
    const std::function<void()> onClosed = answers.onClosed;
    QPointer<VXPresetListWidget> self(this);
    connect(route, &VXRoute::closed, this, [self, answered, onClosed] {
        if (self)
            self->m_keyboard->endNavigation();
        QTimer::singleShot(0, self.data(), [answered, onClosed] {
            if (!*answered && onClosed)
                guarded("save prompt closed", onClosed);
        });
    });
}

// There is one timer slot, shared by the click retry and the arrow throttle, and starting a timer
// cancels the one before it. clearsSlot decides whether expiry empties the slot or leaves it set
// until the next clear.
void VXPresetListWidget::setPendingTimer(int ms, bool clearsSlot, std::function<void()> expired)
{
    clearPendingTimer();
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    m_pendingTimer = timer;
    connect(timer, &QTimer::timeout, this, [this, timer, clearsSlot, expired] {
        guarded("preset list timer", [&] {
            if (expired)
                expired();
            // The comparison guards against expired() having put a new timer into the slot, which
            // must not be cleared by the old one.
            if (clearsSlot && m_pendingTimer == timer)
                clearPendingTimer();
        });
    });
    timer->start(ms);
}

void VXPresetListWidget::clearPendingTimer()
{
    if (!m_pendingTimer)
        return;
    m_pendingTimer->stop();
    // deleteLater is needed because this can run inside the timer's own timeout handler, where
    // deleting it directly would destroy the object that is emitting.
    m_pendingTimer->deleteLater();
    m_pendingTimer = nullptr;
}

// ---- Row state ------------------------------------------------------------------

bool VXPresetListWidget::manageMode() const
{
    const PresetListSourceController* source = controller();
    return source && source->manageMode();
}

bool VXPresetListWidget::dragHandles() const
{
    return m_list->dragStartMode() == VXDragStartMode::handle;
}

bool VXPresetListWidget::isSelectedRow(qint64 id) const
{
    const PresetListSourceController* source = controller();
    if (!source)
        return false;
    // The selection indexes the full list, whereas the row being asked about is known by id, so
    // the two are compared through the item. An index outside the list selects no row.
    const QList<VXPresetListModel>& items = source->presetItems();
    const int selected = source->selectedIndex();
    return selected >= 0 && selected < items.size() && items.at(selected).id == id;
}

bool VXPresetListWidget::isMarkedRow(int presetIndex, qint64 id) const
{
    // Once there are marks, or in manage mode, only marks count and the selected row gets no
    // highlight of its own. With no marks outside manage mode, the selected row is the highlighted
    // one.
    if (!m_marked.isEmpty() || manageMode())
        return m_marked.contains(presetIndex);
    return isSelectedRow(id);
}

bool VXPresetListWidget::showsModifiedMark(qint64 id) const
{
    const auto* control = m_connection->object<VXModelPresetControl>();
    // The modified flag belongs to the current preset alone, so only the selected row can show it.
    return isSelectedRow(id) && control && control->currentPreset &&
           control->currentPreset->modified == 1;
}

QString VXPresetListWidget::shownStyle(int presetIndex, const QString& style) const
{
    const PresetListSourceController* source = controller();
    if (!source || presetIndex < 0 || presetIndex >= source->presetItems().size())
        return style;
    // Returns the style picked here if the pedal has not echoed it yet, and otherwise the style
    // passed in. The lookup goes by id, so it stays right when rows move.
    return m_chosenStyles.value(source->presetItems().at(presetIndex).id, style);
}

} // namespace velantro
