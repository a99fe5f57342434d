#pragma once

#include "core/common/Observable.h"

#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <array>
#include <functional>

namespace velantro {

class DragMoveBox;
class VXGlobalEQModel;

// The global EQ's response graph: the grid picture with its dB and Hz labels,
// the summed curve (VXGlobalEQPainter) and one draggable handle per section
// that is on. The low and high cut handles move along a strip at the 0 dB
// line, the band handles over the whole graph; the band handles lie above.
// Handle offsets are measured from the top-left corner of their layer.
class EQGraphView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSections = 6;
    // Layers, from the view's top-left corner.
    static constexpr double kGraphTop = 3;
    static constexpr double kLayerLeft = 34;
    static constexpr double kLayerWidth = 625.6;
    static constexpr double kCutTop = 126;
    static constexpr double kCutHeight = 20;
    static constexpr double kBandTop = 22; // 22.4 in whole pixels
    static constexpr double kBandHeight = 227.2;
    static constexpr double kHandleSize = 20;
    // The curve's box inside the graph.
    static constexpr double kCurveLeft = 42.16;
    static constexpr double kCurveTop = 7.04;

    // A handle moved (released false) or was let go (released true).
    using HandleReport = std::function<void(int section, QPointF offset, bool released)>;
    // Pressed (true) or released (false), whether or not it moved.
    using HandlePointer = std::function<void(int section, bool down)>;

    EQGraphView(const VXGlobalEQModel& model, HandleReport onHandle, HandlePointer onPointer,
                QWidget* parent = nullptr);

    // Shows the model again: the curve, and each handle at its section's values
    // (hidden while the section is off); `except` (a section) is left where it is.
    void refresh(int except = -1);

    DragMoveBox* handle(int section) const { return m_handles[section]; }
    QPointF handleOffset(int section) const { return m_offsets[section].get(); }
    // Where the handle of a section stands for the model's values.
    static QPointF handlePlace(int section, const VXGlobalEQModel& model);
    static QRectF layerOf(int section);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const VXGlobalEQModel& m_model;
    HandleReport m_onHandle;
    HandlePointer m_onPointer;
    std::array<Observable<QPointF>, kSections> m_offsets;
    std::array<DragMoveBox*, kSections> m_handles{};
};

} // namespace velantro
