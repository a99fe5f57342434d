#pragma once

#include "core/model/VXCatalogueRecords.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/DropdownSearch.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace velantro {

class WindowContext;

// One assignment of the expression and knob tabs: a heading, the target
// drop-down, the target's effect name and the parameter drop-down, and room
// for further rows. Drop-down items are entry positions, so two entries with
// the same text stay two choices.
class AssignmentTargetColumn : public QWidget {
    Q_OBJECT
public:
    using Chosen = std::function<void(int position)>;

    AssignmentTargetColumn(WindowContext& context, QWidget* parent);

    void setLabels(const QString& heading, const QString& module, const QString& effect,
                   const QString& para);
    // Labels assignment `n` (0-based): `headingKey` followed by its number,
    // then "Module", "Effect" and "Para" with a blank and the number, all
    // translated. True when the window's catalogue fits; otherwise the rows
    // are hidden and the console says so, naming `tab`.
    bool begin(const char* headingKey, int n, const char* tab);
    // The target's effect (none: "None") and its parameters ("None" alone
    // when it has none), showing parameter `param` (-1: the first). A chosen
    // parameter goes to `chosen` as its position, 0 for the lone "None".
    void showEffect(const VXAlgorithmModelPtr& algorithm, int param, Chosen chosen);
    // `shown` is the position shown; nothing shows `noneText`.
    void setTargets(const QStringList& texts, std::optional<int> shown, Chosen chosen);
    void setEffect(const QString& name);
    void setParams(const QStringList& texts, std::optional<int> shown, Chosen chosen);
    void setNoneText(const QString& text) { m_none = text; }
    // Hides every row (the catalogue is not there to fill them).
    void setContentShown(bool shown);
    void closeDropDowns();

    QVBoxLayout* extraRows() const { return m_extra; }
    DropdownSearch<int>* targetBox() const { return m_target; }
    DropdownSearch<int>* paramBox() const { return m_param; }
    QLabel* effectLabel() const { return m_effect; }
    QLabel* heading() const { return m_heading; }
    QLabel* moduleLabel() const { return m_moduleLabel; }

private:
    DropdownSettings<int> settings(const QStringList& texts, std::optional<int> shown,
                                   Chosen chosen) const;

    WindowContext& m_context;
    QString m_none = QStringLiteral("None");
    QWidget* m_content = nullptr;
    QLabel* m_heading = nullptr;
    QLabel* m_moduleLabel = nullptr;
    QLabel* m_effectLabel = nullptr;
    QLabel* m_paraLabel = nullptr;
    QLabel* m_effect = nullptr;
    DropdownSearch<int>* m_target = nullptr;
    DropdownSearch<int>* m_param = nullptr;
    QVBoxLayout* m_extra = nullptr;
};

inline constexpr int kAssignmentColumnCount = 3;
// The columns side by side across `tab`, split by thin lines, named
// `namePattern` with the column's number (1 to 3).
QList<AssignmentTargetColumn*> addAssignmentColumns(WindowContext& context, QWidget* tab,
                                                    const QString& namePattern);

// A row label and its control, one above the other.
QWidget* assignmentRow(QLabel* label, QWidget* control, QWidget* parent);

} // namespace velantro
