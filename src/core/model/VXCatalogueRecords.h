#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <variant>

namespace velantro {

// What an editor control reports for a knob: a switch gives a truth value,
// a slider or drop-down a real.
using KnobValue = std::variant<bool, double>;

// One adjustable parameter of an effect model. `ID` addresses the value in a
// preset (paramValues[slot * slotParamCount + ID]) and in every knob message;
// `position` only orders the controls and links a tempo-sync switch to its
// partner. The five default* fields never change after loading: tempo-sync
// mode off restores codeing, min, max, value and step from them.
struct VXKnobModel {
    QString name;
    QString categoryName;
    double value = 0;
    double syncValue = 4; // never read
    qint64 ID = -1;
    qint64 position = -1;
    double step = 0;
    // After loading: on a tempo-sync switch the position of the knob it
    // switches, otherwise -1.
    qint64 sync = -1;
    bool isSync = false; // never read
    double syncMin = 0;  // never read
    double syncMax = 10; // never read
    double min = 0;
    double max = 0;
    QString codeing;
    qint64 widgetType = -1; // 1 switch, 2 drop-down, anything else slider
    qint64 categoryIndex = -1;
    std::function<void(const KnobValue&)> onChange;
    double defaultStep = 0;
    double defaultValue = 0;
    QString defaultCodeing;
    double defaultMin = 0;
    double defaultMax = 0;
    bool paired = false;

    static constexpr int kSwitch = 1;
    static constexpr int kDropDown = 2;
};

struct VXAlgorithmModel {
    QString name;
    QString type; // classify group, trimmed
    QString descriptionEN;
    QString descriptionCN;
    QString paraCN;
    QString paraEN;
    qint64 fxid = -1;
    QList<std::shared_ptr<VXKnobModel>> knobList;

    // The first knob whose ID is `id`; nullptr when none.
    std::shared_ptr<VXKnobModel> getKnobModelWithId(qint64 id) const;
};

struct VXModuleCategory {
    QString name;
    qint64 index = -1; // category (module) id as the pedal numbers it
    QList<std::shared_ptr<VXAlgorithmModel>> algList;
};

using VXKnobModelPtr = std::shared_ptr<VXKnobModel>;
using VXAlgorithmModelPtr = std::shared_ptr<VXAlgorithmModel>;
using VXModuleCategoryPtr = std::shared_ptr<VXModuleCategory>;

struct VXUserIR {
    QString name;
    bool operator==(const VXUserIR&) const = default;
};

struct VXUserClone {
    QString name;
    bool operator==(const VXUserClone&) const = default;
};

// One row of the preset list.
struct VXPresetListModel {
    QString name;
    qint64 id = -1;
    QString style = QStringLiteral("-");

    // Copies name, id and style of `other` (a preset copied onto this row).
    void setpresetModel(const VXPresetListModel& other);
    bool operator==(const VXPresetListModel&) const = default;
};

// Category names by id, usable before the catalogue is loaded. These carry
// blanks ("FX LOOP"); the catalogue's own names do not.
const QStringList& moduleNameList();

} // namespace velantro
