#pragma once

#include "core/model/VXCatalogueRecords.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "ui/vx_components_package/VXAlgorithmSlider.h"

namespace velantro {

class SwitchButton;
class VXLocalizations;
class VXModelManagerCenter;
class VXModelPresetControl;
class WindowContext;
template <class T> class DropdownSearch;

// Where the controls of one model stand: the category (module id, as the pedal
// numbers it), the model and the slot whose values they show.
struct KnobPlace {
    qint64 moduleId = -1;
    qint64 fxid = -1;
    int slotId = -1;
};

// The value a knob control shows: the slot's value at the knob's ID when the
// current preset exists and the catalogue has that knob (-1 for a slot outside
// the preset's slots), else the knob's own value.
double knobShownValue(const VXModelPresetControl* control, const VXModelManagerCenter& catalogue,
                      const VXKnobModel& knob, const KnobPlace& place);

// The "on" picture of a switch in the category named `categoryName`: lower
// case, blanks as "_"; an empty name gives the bare prefix.
QString switchOnImage(const QString& categoryName);
QString switchOffImage();

// A value drop-down's texts: one per whole step from min to max (both cut to
// integers), at the step's precision.
QStringList knobDropdownItems(const VXKnobModel& knob, const VXLocalizations* l10n);

// A rounded box painted in one colour, with an optional 1 px border.
class VXFilledBox : public QWidget {
public:
    VXFilledBox(QColor fill, qreal radius, QWidget* parent, QColor border = Qt::transparent)
        : QWidget(parent), m_fill(fill), m_border(border), m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    QColor m_border;
    qreal m_radius;
};

// One knob of the model editor in a plain box: a picture switch, a drop-down of
// values or a parameter slider, chosen by the knob's widget type. It reports
// every change through the knob's callback and shows the preset's value
// again through refresh(), built once per model.
class VXKnobWidget : public QWidget {
    Q_OBJECT
public:
    VXKnobWidget(WindowContext& context, VXKnobModelPtr knob, KnobPlace place,
                 QWidget* parent = nullptr);

    // Takes over showing `knob` at `place` when both are sliders: the control
    // then is what a new one for that knob would be (call refresh() for the
    // preset's value). False, and nothing changes, for any other kind.
    bool retarget(VXKnobModelPtr knob, KnobPlace place);

    // Shows the value the preset holds now; leaves a control being edited alone.
    void refresh(const VXModelPresetControl* control);
    // The pointer holds the slider or the drop-down's list is open.
    bool isBeingEdited() const;

    // What the control was built from (type, range, step, code): a knob whose
    // form changes (tempo sync) needs a new control.
    static QString formOf(const VXKnobModel& knob);
    QString form() const { return m_form; }

    const VXKnobModelPtr& knob() const { return m_knob; }
    const KnobPlace& place() const { return m_place; }
    double shownValue() const { return m_shown; }

    VXAlgorithmSlider* slider() const { return m_slider; }
    SwitchButton* switchButton() const { return m_switch; }
    DropdownSearch<QString>* dropdown() const { return m_dropdown; }

    // Runs after every change the user made (the owner shows the knob's
    // partner, or the value after the pointer lets go).
    std::function<void()> afterChange;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSwitch();
    void buildDropdown();
    void buildSlider();
    VXAlgorithmSlider::Params sliderParams();
    void changed();

    WindowContext& m_context;
    VXKnobModelPtr m_knob;
    KnobPlace m_place;
    QString m_form;
    int m_precision = -1;
    double m_shown = 0;
    VXAlgorithmSlider* m_slider = nullptr;
    SwitchButton* m_switch = nullptr;
    DropdownSearch<QString>* m_dropdown = nullptr;
};

// One control per knob of `model`, in the catalogue's knob order.
QList<VXKnobWidget*> getKnobWidgets(WindowContext& context, const VXAlgorithmModel& model,
                                    qint64 moduleId, int slotId, QWidget* parent);
VXKnobWidget* getKnobWidget(WindowContext& context, const VXKnobModelPtr& knob, qint64 moduleId,
                            qint64 fxid, int slotId, QWidget* parent);

} // namespace velantro
