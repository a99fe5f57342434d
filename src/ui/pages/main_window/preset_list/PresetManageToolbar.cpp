#include "PresetManageToolbar.h"

#include "PresetListActions.h"
#include "core/common/l10n/VXLocalizations.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/VXPicture.h"

#include <QPointer>
#include <QPushButton>

#include <QHBoxLayout>
#include <QToolButton>

namespace velantro {

namespace {
constexpr QRgb kIconColour = 0xFFCCCCCC;
constexpr QRgb kGrey = 0xFF555555;
constexpr QRgb kRed = 0xFFE5484D;
const QSize kIconSize(30, 30);
} // namespace

PresetManageToolbar::PresetManageToolbar(WindowContext& context, PresetListActions& actions,
                                         std::function<QList<int>()> marked, QWidget* parent)
    : QWidget(parent), m_context(context), m_actions(actions), m_marked(std::move(marked))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QString dir = QStringLiteral("assets/image/common/");
    add(QStringLiteral("importButton"), QStringLiteral("Import Preset"),
        dir + QStringLiteral("dropdown_icon_import.png"), PsOperate::ImportPreset, false,
        [this] { m_actions.importFiles(m_marked()); });
    add(QStringLiteral("exportButton"), QStringLiteral("Export Preset"),
        dir + QStringLiteral("dropdown_icon_export.png"), PsOperate::ExportPreset, false,
        [this] { m_actions.exportRows(m_marked()); });
    m_rename = add(QStringLiteral("renameButton"), QStringLiteral("Rename"),
                   dir + QStringLiteral("dropdown_icon_rename.png"), PsOperate::copyPreset, false,
                   [this] { m_actions.rename(m_marked().constFirst()); });
    add(QStringLiteral("copyButton"), QStringLiteral("Copy"),
        dir + QStringLiteral("dropdown_icon_copy.png"), PsOperate::copyPreset, false,
        [this] { m_actions.copy(m_marked().constFirst()); });
    add(QStringLiteral("pasteButton"), QStringLiteral("Paste"),
        dir + QStringLiteral("dropdown_icon_paste.png"), PsOperate::pastePreset, false,
        [this] { m_actions.paste(m_marked().constFirst()); });
    add(QStringLiteral("deleteButton"), QStringLiteral("Delete"),
        dir + QStringLiteral("dropdown_icon_delete.png"), PsOperate::DeletePreset, true,
        [this] { m_actions.deleteRows(m_marked()); });
    retranslate();
    refresh();
}

QToolButton* PresetManageToolbar::add(const QString& name, const QString& tooltip,
                                      const QString& icon, PsOperate rule, bool red,
                                      std::function<void()> action)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIconSize(kIconSize);
    button->setFixedHeight(36);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // The entry's index, taken before the append below. The click handler keeps this number rather
    // than a reference, since a growing QList may move its entries in memory.
    const qsizetype at = m_entries.size();
    connect(button, &QToolButton::clicked, this, [this, at, action = std::move(action)] {
        // Checked again at the press: the marks may have changed since the redraw.
        const Entry& entry = m_entries.at(at);
        if (m_actions.canRunOnMarked(entry.operation) && !m_marked().isEmpty())
            action();
    });
    // layout() is the QHBoxLayout the constructor installed, so add() needs that done first. The
    // equal stretch of 1 shares the width evenly between the buttons.
    static_cast<QHBoxLayout*>(layout())->addWidget(button, 1);
    m_entries.append({button, rule, tooltip, icon, red});
    return button;
}

// Finds a button by its operation, or returns null when no entry has it. Asking for copyPreset
// gives the copy button, because the rename button is passed over; renameButton() returns that
// one.
QToolButton* PresetManageToolbar::button(PsOperate operation) const
{
    for (const Entry& e : m_entries)
        if (e.operation == operation && e.button != m_rename)
            return e.button;
    return nullptr;
}

void PresetManageToolbar::refresh()
{
    for (const Entry& e : m_entries) {
        const bool enabled = m_actions.canRunOnMarked(e.operation);
        // Drawn grey but kept enabled for its tooltip; the press checks again.
        const QRgb colour = !enabled ? kGrey : e.red ? kRed : kIconColour;
        e.button->setIcon(vxIcon(e.icon, kIconSize, QColor::fromRgba(colour)));
        e.button->setProperty("available", enabled);
    }
}

void PresetManageToolbar::retranslate()
{
    for (const Entry& e : m_entries)
        e.button->setToolTip(vxTr(m_context, e.tooltip));
}

QWidget* presetMenuEntry(WindowContext& context, VXRoute& menu, const QString& textKey,
                         const QString& icon, std::function<void()> action, bool available,
                         QRgb textColour)
{
    auto* entry = new QPushButton;
    entry->setObjectName(textKey);
    entry->setFlat(true);
    entry->setFixedHeight(36);
    entry->setCursor(Qt::PointingHandCursor);
    const QRgb colour = available ? textColour : kGrey;
    entry->setIcon(vxIcon(icon, QSize(20, 20), QColor::fromRgba(colour)));
    entry->setIconSize(QSize(20, 20));
    entry->setText(vxTr(context, textKey));
    entry->setProperty("available", available);
    entry->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-align: left; border: none;"
                                        " padding-left: 12px; background: transparent; }"
                                        "QPushButton:hover { background: #33FFFFFF; }")
                             .arg(QColor::fromRgba(colour).name()));
    QPointer<VXRoute> route(&menu);
    QObject::connect(entry, &QPushButton::clicked, entry, [route, available, action] {
        if (!available)
            return;
        if (route)
            route->close();
        action();
    });
    return entry;
}

} // namespace velantro
