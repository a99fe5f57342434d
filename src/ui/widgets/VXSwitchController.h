#pragma once

#include "core/common/Observable.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>

namespace velantro {

class WindowContext;

// The on/off state of the switch rows with one label in a window: every row
// with that label shows this state, so two such rows always agree.
class VXSwitchController : public QObject {
    Q_OBJECT
public:
    Observable<bool> isOn{false};
    void toggleSwitch() { isOn.set(!isOn.get()); }

    // The controller of `label` in the window, made at its first use; it lives
    // as long as the window.
    static VXSwitchController& forLabel(WindowContext& context, const QString& label);
};

// The window's switch controllers by label.
class VXSwitchControllers {
public:
    VXSwitchController& get(const QString& label);
    bool contains(const QString& label) const { return m_byLabel.count(label) > 0; }

private:
    std::map<QString, std::unique_ptr<VXSwitchController>> m_byLabel;
};

} // namespace velantro
