#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace velantro {

class VXModelPreset;
class WindowContext;

// One tab of the preset control assignments window. The tab is built once;
// each new preset from the pedal's echo updates it in place (and rebuilds
// only the parts whose structure changed). A tab never changes the preset:
// its edits are device commands, and it shows their result with the next
// preset.
class PresetAssignmentTab : public QWidget {
    Q_OBJECT
public:
    PresetAssignmentTab(WindowContext& context, QWidget* parent);

    // Shows `preset`. Also called after a language change and after the
    // window's catalogue changed, with the same preset.
    virtual void showPreset(const VXModelPreset& preset) = 0;

protected:
    WindowContext& m_context;
};

// Small pieces the tabs share.
namespace assignment_ui {
// A plain-text label in `colour`.
QLabel* label(QWidget* parent, QColor colour = Qt::white, int pixelSize = 13);
// A thin line, horizontal or vertical.
QWidget* line(QWidget* parent, bool vertical);
// The translated English key.
QString tr(WindowContext& context, const QString& key);
} // namespace assignment_ui

} // namespace velantro
