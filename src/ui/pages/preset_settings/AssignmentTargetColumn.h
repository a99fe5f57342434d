#pragma once

#include "navigator/VXNavigator.h"
#include "widgets/DropdownSearch.h"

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

// A row label and its control, one above the other.
QWidget* assignmentRow(QLabel* label, QWidget* control, QWidget* parent);

} // namespace velantro
