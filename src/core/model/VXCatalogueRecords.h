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

// The control a knob is drawn as; the catalogue's "widgetType" number. Every
// place that tells them apart is a `switch`, so a new kind makes the compiler
// (-Wswitch) name each one; the loader refuses a number that is no kind.
enum class KnobWidgetType : qint64 {
    unset = -1, // a knob not read from a catalogue
    slider = 0,
    switchButton = 1,
    dropDown = 2,
};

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
    KnobWidgetType widgetType = KnobWidgetType::unset;
    qint64 categoryIndex = -1;
    std::function<void(const KnobValue&)> onChange;
    double defaultStep = 0;
    double defaultValue = 0;
    QString defaultCodeing;
    double defaultMin = 0;
    double defaultMax = 0;
    bool paired = false;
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
