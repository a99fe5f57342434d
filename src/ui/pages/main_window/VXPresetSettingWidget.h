#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace velantro {

class ConnectionAttachment;
class VXSlider;
class WindowContext;

// The strip above the effect chain: the door to the current preset's control
// assignments window, the preset's volume and tempo, and "Save As". It keeps
// nothing of its own: every value shown is the model's, redrawn when the
// pedal's echo arrives.
class VXPresetSettingWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 40;
    static constexpr int kBoxWidth = 400;
    static constexpr int kVolumeMin = 0;
    static constexpr int kVolumeMax = 100;
    static constexpr int kTempoMin = 40;
    static constexpr int kTempoMax = 300;

    explicit VXPresetSettingWidget(WindowContext& context, QWidget* parent = nullptr);
    ~VXPresetSettingWidget() override;

    QPushButton* presetSettingsButton() const { return m_settingsButton; }
    QPushButton* saveAsButton() const { return m_saveAsButton; }
    VXSlider* volumeSlider() const { return m_volume; }
    VXSlider* tempoSlider() const { return m_tempo; }
    QLabel* tempoIcon() const { return m_tempoIcon; }
    // True while the tempo icon shows the global tempo.
    bool showsGlobalTempo() const { return m_globalTempoShown; }

    // The notices after which the bar shows the model again.
    static bool redrawsOn(qint64 address);

    void openPresetSettings();
    void openSaveAs();
    // What "Save As" does once the user chose place `index` and `name`.
    void saveAs(int index, const QString& name);

private:
    void refresh();
    void retranslate();
    void volumeChanged(double value);
    void tempoChanged(double value);

    WindowContext& m_context;
    ConnectionAttachment* m_connection;
    QPushButton* m_settingsButton = nullptr;
    QPushButton* m_saveAsButton = nullptr;
    QLabel* m_volumeIcon = nullptr;
    QLabel* m_tempoIcon = nullptr;
    VXSlider* m_volume = nullptr;
    VXSlider* m_tempo = nullptr;
    bool m_globalTempoShown = false;
};

} // namespace velantro
