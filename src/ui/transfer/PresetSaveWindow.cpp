#include "PresetSaveWindow.h"

#include "AlertParts.h"
#include "core/common/WindowContext.h"
#include "core/common/common.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "core/model/VXModelPresetControl.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/DropdownSearch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace velantro {

namespace {
// Sets both the number of dropdown entries and the upper bound of the index, which keeps the first
// selected item among the entries.
constexpr int kPresetCount = 240;
constexpr int kNameLength = 16;
} // namespace

PresetSaveWindow::PresetSaveWindow(WindowContext& context, const QString& title,
                                   const QString& name, int presetIndex, QWidget* parent)
    : QWidget(parent), m_index(std::clamp(presetIndex, 0, kPresetCount - 1))
{
    setObjectName(QStringLiteral("PresetSaveWindow"));
    VXFonts& fonts = VXFonts::instance(context);
    auto* column = alert::cardColumn(this, 380);
    QWidget* card = column->parentWidget();
    column->addWidget(alert::title(title, fonts.size16(), card));
    column->addSpacing(24);

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(16);
    rows->setVerticalSpacing(16);
    auto* placeLabel = alert::label(QString(), fonts.size14(), alert::kText, card);
    auto* nameLabel = alert::label(QString(), fonts.size14(), alert::kText, card);
    rows->addWidget(placeLabel, 0, 0);
    rows->addWidget(nameLabel, 1, 0);

    DropdownSettings<int> settings;
    for (int i = 0; i < kPresetCount; ++i)
        settings.items.append(i);
    settings.selectedItem = m_index;
    settings.itemAsString = [](const int& i) { return getPresetNumberWithIndex(i); };
    // The open list names each place's preset, so the user sees what a save
    // there overwrites.
    QStringList names;
    if (const auto* control = context.findConnection<VXModelPresetControl>())
        for (const VXPresetListModel& row : control->presetList)
            names.append(row.name);
    settings.rowAsString = [names](const int& i) {
        const QString number = getPresetNumberWithIndex(i);
        return i < names.size() && !names[i].isEmpty() ? number + QStringLiteral("  ") + names[i]
                                                       : number;
    };
    settings.popupTextStyle = {QColor(0xFFCECECE), fonts.size13()};
    settings.onChanged = [this](const std::optional<int>& i) {
        if (i)
            m_index = *i;
    };
    settings.options.dfTextStyle = {alert::kText, fonts.size14()};
    settings.options.decoration.fill = QColor(0xFF2A2A2A);
    settings.options.decoration.border = QColor(0xFF3A3A3A);
    settings.options.decoration.borderWidth = 1;
    settings.options.decoration.radius = 4;
    settings.options.decoration.focusedBorder = alert::kGold;
    settings.options.maxHeight = 200;
    m_place = new DropdownSearch<int>(context, settings, nullptr, card);
    m_place->setObjectName(QStringLiteral("place"));
    m_place->setFixedSize(200, 40);
    rows->addWidget(m_place, 0, 1);

    m_name = alert::nameField(name, kNameLength, NameCharacterSet::presetText, QSize(200, 40),
                              fonts.size14(), card);
    m_name->setObjectName(QStringLiteral("name"));
    rows->addWidget(m_name, 1, 1);
    rows->setColumnStretch(2, 1);
    column->addLayout(rows);
    column->addSpacing(30);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(15);
    buttons->addStretch(1);
    const alert::ButtonPair pair =
        alert::buttonPair(buttons, QSize(86, 40), QSize(86, 40), fonts.size14(), card);
    m_cancel = pair.cancel;
    m_save = pair.ok;
    m_save->setObjectName(QStringLiteral("saveButton"));
    column->addLayout(buttons);

    alert::followLocale(context, this, [=, &context, this] {
        placeLabel->setText(vxTr(context, QStringLiteral("Preset Num")));
        nameLabel->setText(vxTr(context, QStringLiteral("Preset Name")));
        m_cancel->setText(vxTr(context, QStringLiteral("Cancel")));
        m_save->setText(vxTr(context, QStringLiteral("Save")));
    });
}

} // namespace velantro
