#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace velantro {

class WindowContext;

// The pedal's global EQ: master switch, output, volume, low cut, four peaking
// bands and high cut. Section switches are reals like the other section values
// (1 on, 0 off). An instance bound to a window context can send its edits; the
// per-connection instance is bound, one read from JSON is bound only when a
// context is given.
class VXGlobalEQModel {
public:
    VXGlobalEQModel() = default;
    explicit VXGlobalEQModel(WindowContext& context) : m_context(&context) {}

    static VXGlobalEQModel& sharedInstance(WindowContext& context);

    // Sends its edits through this window's current device from now on (null:
    // never sends).
    void bindTo(WindowContext* context) { m_context = context; }

    // Stores `value` in the field of value index `index` (none for 3 to 6,
    // 23 to 26 and outside 0 to 30); with `send`, sends it whatever the index.
    // False only when sending was asked and failed (nothing sent).
    bool setEQValue(int index, double value, bool send);
    bool setEQSwitch(int on, bool send);

    // The 25 members in field order; the two ints as integers, the rest as
    // reals, always with a fraction part.
    nlohmann::ordered_json toMap() const;
    QString toJson() const;
    // Strict: all 25 members, integers where integers, reals written as reals.
    static std::optional<VXGlobalEQModel> fromJson(const QString& text, QString* error = nullptr,
                                                   WindowContext* bindTo = nullptr);
    static std::optional<VXGlobalEQModel> fromMap(const nlohmann::ordered_json& map,
                                                  QString* error = nullptr,
                                                  WindowContext* bindTo = nullptr);

    int globalEQSwitch = 0;
    int globalEQOutput = 0; // carried only: nothing sets it from the pedal
    double globalEQVolume = 0;
    double globalEQLowCutSwitch = 1;
    double globalEQLowCutFreq = 20; // Hz, like every Freq below
    double globalEQLowCutQ = 0.7;
    double globalEQBand1Switch = 1;
    double globalEQBand1Freq = 100;
    double globalEQBand1Q = 0.7;
    double globalEQBand1Gain = 0;
    double globalEQBand2Switch = 1;
    double globalEQBand2Freq = 500;
    double globalEQBand2Q = 0.7;
    double globalEQBand2Gain = 0;
    double globalEQBand3Switch = 1;
    double globalEQBand3Freq = 1600;
    double globalEQBand3Q = 0.7;
    double globalEQBand3Gain = 0;
    double globalEQBand4Switch = 1;
    double globalEQBand4Freq = 5000;
    double globalEQBand4Q = 0.7;
    double globalEQBand4Gain = 0;
    double globalEQHighCutSwitch = 1;
    double globalEQHighCutFreq = 20000;
    double globalEQHighCutQ = 0.7;

private:
    WindowContext* m_context = nullptr;
};

} // namespace velantro
