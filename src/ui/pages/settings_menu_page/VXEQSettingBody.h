#pragma once

#include "core/model/VXGlobalEQModel.h"
#include "ui/pages/VXSubWindowPage.h"

#include <QPointF>
#include <QSet>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;

namespace velantro {

class EQGraphView;
class EQSliderWidget;
class VXSwitchRow;
class WindowContext;

// The body of the "Global EQ" window: the master switch and output volume, the
// response graph with one handle per section, and the sliders of the six
// sections. Unlike other pages it edits its own copy of the EQ record: every
// change is stored there at once and sent to the pedal; the pedal's echo comes
// back later as a whole new record (refresh).
//
// While the pointer holds a slider or a handle, a new record is kept back and
// shown when it is let go, so lagging echoes never make a drag jump; the
// values of the control just let go stay as the user left them (they were
// sent, their echo is on its way).
class VXEQSettingBody : public VXSubWindowPage {
    Q_OBJECT
public:
    static constexpr int kSections = 6;
    // Rows of a section's column.
    enum Row { freqRow, qRow, gainRow };

    VXEQSettingBody(WindowContext& context, const VXGlobalEQModel& model,
                    QWidget* parent = nullptr);

    // A new record from the pedal ("refreshUI").
    using VXSubWindowPage::refresh;
    void refresh(const VXGlobalEQModel& model) override;

    const VXGlobalEQModel& eqModel() const { return m_model; }

    // A handle at `offset` in its layer: the section's frequency (and a band's
    // gain) from the pixels; sent only with `send`.
    void setGlobalEQValue(int section, QPointF offset, bool send = true);

    // The message type of a section's row (-1 for the cut sections' Q and gain).
    static int valueType(int section, Row row);
    static QRgb sectionColour(int section);

    EQGraphView* graph() const { return m_graph; }
    EQSliderWidget* slider(int section, Row row) const { return m_sliders[section][row]; }
    EQSliderWidget* volumeSlider() const { return m_volume; }
    VXSwitchRow* masterSwitch() const { return m_master; }
    bool isHeld() const { return !m_held.isEmpty(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* buildMasterRow();
    QWidget* buildSectionBox();
    void retranslate();
    void showModel(int exceptSection = -1);
    void onSlider(int section, Row row, double value);
    // Stores (and with `send` sends) one value; kept over a held-back record.
    void edited(int type, double value, bool send);
    void pointer(int control, bool down);
    void applyPending();

    WindowContext& m_context;
    VXGlobalEQModel m_model;
    // A record that came while a control was held, the controls held
    // (sections 0-5 by handle, 100 + type by slider) and the types they edited.
    std::optional<VXGlobalEQModel> m_pending;
    QSet<int> m_held;
    QSet<int> m_keptTypes;

    VXSwitchRow* m_master = nullptr;
    EQSliderWidget* m_volume = nullptr;
    EQGraphView* m_graph = nullptr;
    std::array<std::array<EQSliderWidget*, 3>, kSections> m_sliders{};
    std::array<QLabel*, kSections> m_titles{};
    std::array<QLabel*, 3> m_rowLabels{};
};

} // namespace velantro
