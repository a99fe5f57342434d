#pragma once

#include <QWidget>

namespace velantro {

class WindowContext;
class VXAppBar;
class ConnectionAttachment;

// The main window's page while a pedal is connected. It only arranges the
// panels; each panel keeps its own state and finds its controller itself.
//
//   top bar (70 high)
//   gold line (1 high)
//   | preset list column (300) | separator (2) | editing area             |
//   |                          |               |   preset bar             |
//   |                          |               |   effect chain (250)     |
//   |                          |               |   model editor (rest)    |
class VXAppLayoutPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kListColumnWidth = 300;
    static constexpr int kListColumnMargin = 10;
    static constexpr int kSeparatorWidth = 2;
    static constexpr int kEditingMargin = 8;
    static constexpr int kChainBandHeight = 250;
    static constexpr int kPresetBarHeight = 50;

    explicit VXAppLayoutPage(WindowContext& context, QWidget* parent = nullptr);

    VXAppBar* appBar() const { return m_appBar; }
    QWidget* presetList() const { return m_presetList; }
    QWidget* presetBar() const { return m_presetBar; }
    QWidget* effectChain() const { return m_effectChain; }
    QWidget* modelEditor() const { return m_modelEditor; }
    // The preset bar, the chain and the model editor together.
    QWidget* editingArea() const { return m_editing; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // One builder per panel. A panel that does not exist yet is an empty
    // frame of its place's size.
    QWidget* createPresetList(QWidget* parent);
    QWidget* createPresetBar(QWidget* parent);
    QWidget* createEffectChain(QWidget* parent);
    QWidget* createModelEditor(QWidget* parent);
    // From a preset switch until the chosen preset is shown, the editing area
    // takes no input (an edit would reach the new preset while the old one is
    // shown) and shows the busy pointer.
    void refreshEditing(bool attached = true);

    WindowContext& m_context;
    ConnectionAttachment* m_connection = nullptr;
    QWidget* m_editing = nullptr;
    VXAppBar* m_appBar = nullptr;
    QWidget* m_presetList = nullptr;
    QWidget* m_presetBar = nullptr;
    QWidget* m_effectChain = nullptr;
    QWidget* m_modelEditor = nullptr;
};

} // namespace velantro
