#include "AssignmentTargetColumn.h"

#include "PresetAssignmentEntries.h"
#include "PresetAssignmentTab.h"
#include "core/common/Logging.h"
#include "core/model/VXModelManagerCenter.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velantro {

namespace {

constexpr QRgb kGrey = 0xFF8A8B8D;
constexpr int kBoxHeight = 30;

DropdownOptions boxOptions()
{
    DropdownOptions options;
    options.decoration.fill = QColor(0xFF1D1E1F);
    options.decoration.border = QColor(0xFF3A3B3D);
    options.decoration.borderWidth = 1;
    options.decoration.focusedBorder = QColor(0xFFF4B755);
    options.maxHeight = 260;
    return options;
}

} // namespace

QList<AssignmentTargetColumn*> addAssignmentColumns(WindowContext& context, QWidget* tab,
                                                    const QString& namePattern)
{
    auto* row = new QHBoxLayout(tab);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QList<AssignmentTargetColumn*> columns;
    for (int n = 0; n < kAssignmentColumnCount; ++n) {
        if (n > 0)
            row->addWidget(assignment_ui::line(tab, true));
        auto* column = new AssignmentTargetColumn(context, tab);
        column->setObjectName(namePattern.arg(n + 1));
        row->addWidget(column, 1);
        columns.append(column);
    }
    return columns;
}

// Adding both widgets to the layout makes them children of the row, whatever parent they were
// created with, so the row owns them from then on.
QWidget* assignmentRow(QLabel* label, QWidget* control, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(label);
    column->addWidget(control);
    return row;
}

AssignmentTargetColumn::AssignmentTargetColumn(WindowContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    m_content = new QWidget(this);
    outer->addWidget(m_content);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* headingRow = new QHBoxLayout;
    m_heading = assignment_ui::label(m_content, Qt::white, 15);
    m_heading->setObjectName(QStringLiteral("heading"));
    headingRow->addWidget(m_heading);
    auto* rule = assignment_ui::line(m_content, false);
    headingRow->addWidget(rule, 1, Qt::AlignVCenter);
    column->addLayout(headingRow);

    m_moduleLabel = assignment_ui::label(m_content);
    // The box starts with no items and an empty callback, so it offers nothing until setTargets()
    // runs.
    m_target =
        new DropdownSearch<int>(m_context, settings({}, std::nullopt, {}), nullptr, m_content);
    m_target->setObjectName(QStringLiteral("target"));
    m_target->setFixedHeight(kBoxHeight);
    column->addWidget(assignmentRow(m_moduleLabel, m_target, m_content));

    m_effectLabel = assignment_ui::label(m_content);
    m_effect = assignment_ui::label(m_content, QColor::fromRgba(kGrey));
    m_effect->setObjectName(QStringLiteral("effect"));
    m_effect->setFixedHeight(kBoxHeight);
    m_effect->setWordWrap(false);
    column->addWidget(assignmentRow(m_effectLabel, m_effect, m_content));

    m_paraLabel = assignment_ui::label(m_content);
    m_param =
        new DropdownSearch<int>(m_context, settings({}, std::nullopt, {}), nullptr, m_content);
    m_param->setObjectName(QStringLiteral("param"));
    m_param->setFixedHeight(kBoxHeight);
    column->addWidget(assignmentRow(m_paraLabel, m_param, m_content));

    // The owner of the column appends its own rows here; they sit inside m_content, so
    // setContentShown() hides them too.
    m_extra = new QVBoxLayout;
    m_extra->setSpacing(12);
    column->addLayout(m_extra);
}

DropdownSettings<int> AssignmentTargetColumn::settings(const QStringList& texts,
                                                       std::optional<int> shown,
                                                       Chosen chosen) const
{
    DropdownSettings<int> s;
    for (int i = 0; i < texts.size(); ++i)
        s.items.append(i);
    // Real positions start at 0, so -1 can mean that nothing is chosen. With the texts None, A and
    // B, position 2 reads B, while an empty `shown` becomes -1 and reads as the none text.
    s.selectedItem = shown.value_or(-1);
    const QString none = m_none;
    // The texts are captured by value because the function outlives this call; the bounds check
    // also covers -1.
    s.itemAsString = [texts, none](const int& position) {
        return position >= 0 && position < texts.size() ? texts.at(position) : none;
    };
    // A cleared choice or -1 is not reported; position 0 is, even when its text is the none text.
    s.onChanged = [chosen = std::move(chosen)](const std::optional<int>& position) {
        if (chosen && position && *position >= 0)
            chosen(*position);
    };
    s.options = boxOptions();
    return s;
}

void AssignmentTargetColumn::setLabels(const QString& heading, const QString& module,
                                       const QString& effect, const QString& para)
{
    m_heading->setText(heading);
    m_moduleLabel->setText(module);
    m_effectLabel->setText(effect);
    m_paraLabel->setText(para);
}

bool AssignmentTargetColumn::begin(const char* headingKey, int n, const char* tab)
{
    const QString number = QString::number(n + 1);
    const QString space = QStringLiteral(" ");
    setLabels(assignment_ui::tr(m_context, QString::fromUtf8(headingKey)) + number,
              assignment_ui::tr(m_context, QStringLiteral("Module")) + space + number,
              assignment_ui::tr(m_context, QStringLiteral("Effect")) + space + number,
              assignment_ui::tr(m_context, QStringLiteral("Para")) + space + number);
    setNoneText(assignment_ui::tr(m_context, QStringLiteral("None")));
    const auto& catalogue = VXModelManagerCenter::sharedInstance(m_context);
    const bool fits = catalogueFits(catalogue);
    if (!fits)
        qCInfo(lcUi, "%s tab: the catalogue holds %d categories, not %d", tab,
               int(catalogue.categoryList.size()), kAssignmentCategoryCount);
    setContentShown(fits);
    return fits;
}

void AssignmentTargetColumn::showEffect(const VXAlgorithmModelPtr& algorithm, int param,
                                        Chosen chosen)
{
    setEffect(algorithm ? algorithm->name : m_none);
    QStringList params;
    if (algorithm) {
        for (const VXKnobModelPtr& knob : algorithm->knobList)
            params.append(knob ? knob->name : QString());
    }
    const bool noParams = params.isEmpty();
    if (noParams)
        params = QStringList{m_none};
    std::optional<int> shown;
    if (param == -1)
        shown = 0;
    else if (param >= 0 && param < params.size())
        shown = param;
    setParams(params, shown, [noParams, chosen = std::move(chosen)](int position) {
        chosen(noParams ? 0 : position);
    });
}

void AssignmentTargetColumn::setTargets(const QStringList& texts, std::optional<int> shown,
                                        Chosen chosen)
{
    m_target->setSettings(settings(texts, shown, std::move(chosen)));
}

void AssignmentTargetColumn::setEffect(const QString& name)
{
    m_effect->setText(name);
}

void AssignmentTargetColumn::setParams(const QStringList& texts, std::optional<int> shown,
                                       Chosen chosen)
{
    m_param->setSettings(settings(texts, shown, std::move(chosen)));
}

void AssignmentTargetColumn::setContentShown(bool shown)
{
    m_content->setVisible(shown);
}

void AssignmentTargetColumn::closeDropDowns()
{
    m_target->closeDropDownSearch();
    m_param->closeDropDownSearch();
}

} // namespace velantro
