#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QMenu;

namespace velantro {

class ConnectionAttachment;
class VXSlider;
class WindowContext;
template <class T> class DropdownSearch;

// A tappable tile of the drum panel: a rounded box whose content its owner
// paints.
class DrumTile : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const QRect&)>;
    DrumTile(QSize size, Painter paint, QWidget* parent = nullptr);

    std::function<void()> onTap;
    // Drawn as pressed while its menu is open.
    void setHeld(bool held);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Painter m_paint;
    bool m_held = false;
};

// The drum machine panel of the top bar: the footswitch mode, play and stop,
// the rhythm style, drum volume and tempo, and tempo sync. Every control sends
// one global value and shows what the pedal echoes (only "Sync" changes the
// model at once).
class VXDrumWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    static constexpr int kFootswitchBoxWidth = 248;
    static constexpr int kDrumVolMax = 100;
    static constexpr int kDrumBpmMin = 40;
    static constexpr int kDrumBpmMax = 300;

    explicit VXDrumWidget(WindowContext& context, QWidget* parent = nullptr);
    ~VXDrumWidget() override;

    // The notices after which the panel shows the model again.
    static bool redrawsOn(qint64 address);

    DropdownSearch<int>* footswitchMode() const { return m_footswitchMode; }
    DrumTile* playButton() const { return m_play; }
    DrumTile* styleButton() const { return m_style; }
    DrumTile* syncButton() const { return m_sync; }
    VXSlider* volumeSlider() const { return m_volume; }
    VXSlider* bpmSlider() const { return m_bpm; }
    QMenu* styleMenu() const { return m_styleMenu; }

    // What the tiles show now.
    bool showsStop() const { return m_playing; }
    bool showsSyncOn() const { return m_syncOn; }
    QString styleText() const { return m_styleText; }

    // The tempo "Drum BPM" shows: the drum's own, or with sync on the global
    // tempo (global tempo switch on) or the current preset's when it has one.
    int drumBpmSliderDisplayValue() const;

    void togglePlay();
    void toggleSync();
    void chooseStyle(const QString& name);
    void toggleStyleMenu();

private:
    void buildStyleMenu();
    void refresh();
    void retranslate();
    void fitTexts();
    void footswitchModeChosen(int group);
    void drumBpmSliderChanged(double value);

    WindowContext& m_context;
    ConnectionAttachment* m_connection;
    QWidget* m_footswitchBox = nullptr;
    QLabel* m_footswitchLabel = nullptr;
    DropdownSearch<int>* m_footswitchMode = nullptr;
    QLabel* m_drumLabel = nullptr;
    DrumTile* m_play = nullptr;
    DrumTile* m_style = nullptr;
    DrumTile* m_sync = nullptr;
    VXSlider* m_volume = nullptr;
    VXSlider* m_bpm = nullptr;
    QMenu* m_styleMenu = nullptr;
    bool m_playing = false;
    bool m_syncOn = false;
    QString m_styleText;
    QString m_syncText;
};

} // namespace velantro
