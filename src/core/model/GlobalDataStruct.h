#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace velantro {

class WindowContext;

// The pedal's global settings, as the pedal codes them. Each record lists its
// fields once in `fields()`, in declaration order, which is also the order of
// its JSON members. Records change only when the pedal reports a value: the
// senders below store nothing.

struct GlobalDataDevice {
    int version = 0;
    int runMode = 0;
    int masterVol = 0;
    int fxMoveMute = 0;
    int fxLinkCab = 0;
    int usbDevMode = 0;

    template <class Self, class V> static void fields(Self& r, V&& v)
    {
        v("version", r.version);
        v("runMode", r.runMode);
        v("masterVol", r.masterVol);
        v("fxMoveMute", r.fxMoveMute);
        v("fxLinkCab", r.fxLinkCab);
        v("usbDevMode", r.usbDevMode);
    }

    nlohmann::ordered_json toMap() const;
    QString toJson() const;
    static std::optional<GlobalDataDevice> fromMap(const nlohmann::ordered_json& map,
                                                   QString* error = nullptr);
    static std::optional<GlobalDataDevice> fromJson(const QString& text, QString* error = nullptr);
    bool operator==(const GlobalDataDevice&) const = default;
};

struct GlobalDataIO {
    int inputMode = 0;
    int inputLevel = 0;
    QList<int> noCabModel{0, 0};
    int outputAuxInLevel = 0;

    template <class Self, class V> static void fields(Self& r, V&& v)
    {
        v("inputMode", r.inputMode);
        v("inputLevel", r.inputLevel);
        v("noCabModel", r.noCabModel);
        v("outputAuxInLevel", r.outputAuxInLevel);
    }

    nlohmann::ordered_json toMap() const;
    QString toJson() const;
    static std::optional<GlobalDataIO> fromMap(const nlohmann::ordered_json& map,
                                               QString* error = nullptr);
    static std::optional<GlobalDataIO> fromJson(const QString& text, QString* error = nullptr);
    bool operator==(const GlobalDataIO&) const = default;
};

struct GlobalDataUSBAudio {
    int recLevel = 0;
    int outLevel = 0;
    int monitorLevel = 0; // carried only: nothing fills or reads it
    int recAuxIn = 0;
    QList<int> recMode{0, 0};

    template <class Self, class V> static void fields(Self& r, V&& v)
    {
        v("recLevel", r.recLevel);
        v("outLevel", r.outLevel);
        v("monitorLevel", r.monitorLevel);
        v("recAuxIn", r.recAuxIn);
        v("recMode", r.recMode);
    }

    nlohmann::ordered_json toMap() const;
    QString toJson() const;
    static std::optional<GlobalDataUSBAudio> fromMap(const nlohmann::ordered_json& map,
                                                     QString* error = nullptr);
    static std::optional<GlobalDataUSBAudio> fromJson(const QString& text,
                                                      QString* error = nullptr);
    bool operator==(const GlobalDataUSBAudio&) const = default;
};

struct GlobalDataEXP {
    QList<int> exp2Mode{0, 0};
    QList<int> exp2FsFun{0, 0}; // the global block replaces it with 8 entries

    template <class Self, class V> static void fields(Self& r, V&& v)
    {
        v("exp2Mode", r.exp2Mode);
        v("exp2FsFun", r.exp2FsFun);
    }

    nlohmann::ordered_json toMap() const;
    QString toJson() const;
    static std::optional<GlobalDataEXP> fromMap(const nlohmann::ordered_json& map,
                                                QString* error = nullptr);
    static std::optional<GlobalDataEXP> fromJson(const QString& text, QString* error = nullptr);
    bool operator==(const GlobalDataEXP&) const = default;
};

struct GlobalDataFS {
    QList<int> recMode{0, 0};
    int group = 0;
    // fsFun and fsCtrlColor are carried only: nothing fills them or reads them.
    QList<QList<int>> fsFun{QList<int>(26, 0), QList<int>(26, 0)};
    QList<QList<int>> fsCtrlColor{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    int globalTempoSwitch = 0;
    int globalBpm = 120;

    // The required members only; the last two are optional when read.
    template <class Self, class V> static void fields(Self& r, V&& v)
    {
        v("recMode", r.recMode);
        v("group", r.group);
        v("fsFun", r.fsFun);
        v("fsCtrlColor", r.fsCtrlColor);
    }

    nlohmann::ordered_json toMap() const;
    QString toJson() const;
    // "globalTempoSwitch" absent or null falls back to "globalTempo", then 0;
    // "globalBpm" absent or null gives 120.
    static std::optional<GlobalDataFS> fromMap(const nlohmann::ordered_json& map,
                                               QString* error = nullptr);
    static std::optional<GlobalDataFS> fromJson(const QString& text, QString* error = nullptr);
    bool operator==(const GlobalDataFS&) const = default;
};

struct GlobalDataMIDI {
    int inSource = 0;
    int clkSource = 0;
    int clkOut = 0;
    QList<int> channel{0, 0, 0, 0};

    template <class Self, class V> static void fields(Self& r, V&& v)
    {
        v("inSource", r.inSource);
        v("clkSource", r.clkSource);
        v("clkOut", r.clkOut);
        v("channel", r.channel);
    }

    nlohmann::ordered_json toMap() const;
    QString toJson() const;
    static std::optional<GlobalDataMIDI> fromMap(const nlohmann::ordered_json& map,
                                                 QString* error = nullptr);
    static std::optional<GlobalDataMIDI> fromJson(const QString& text, QString* error = nullptr);
    bool operator==(const GlobalDataMIDI&) const = default;
};

struct GlobalDataDisplay {
    int displayLanguage = 0;
    int displayTheme = 0;
    QList<int> displayMode{0, 0};
    int displayLight = 0;
    int displayTime = 0;

    template <class Self, class V> static void fields(Self& r, V&& v)
    {
        v("displayLanguage", r.displayLanguage);
        v("displayTheme", r.displayTheme);
        v("displayMode", r.displayMode);
        v("displayLight", r.displayLight);
        v("displayTime", r.displayTime);
    }

    nlohmann::ordered_json toMap() const;
    QString toJson() const;
    static std::optional<GlobalDataDisplay> fromMap(const nlohmann::ordered_json& map,
                                                    QString* error = nullptr);
    static std::optional<GlobalDataDisplay> fromJson(const QString& text, QString* error = nullptr);
    bool operator==(const GlobalDataDisplay&) const = default;
};

// Not part of the settings JSON form; it has no reader.
struct GlobalDataDrum {
    int drumState = 0;
    int drumBPM = 120;
    int drumVol = 80;
    int drumSync = 0;
    int drumGenre = 0;
    int drumstyle = 0;

    template <class Self, class V> static void fields(Self& r, V&& v)
    {
        v("drumState", r.drumState);
        v("drumBPM", r.drumBPM);
        v("drumVol", r.drumVol);
        v("drumSync", r.drumSync);
        v("drumGenre", r.drumGenre);
        v("drumstyle", r.drumstyle);
    }

    nlohmann::ordered_json toMap() const;
    QString toJson() const;
    bool operator==(const GlobalDataDrum&) const = default;
};

// One per connection (dropped with the connection state). A secondary window
// assigns the instance it reads from the JSON form it is sent.
class GlobalDataStruct {
public:
    GlobalDataStruct() = default;
    GlobalDataStruct(GlobalDataDevice device, GlobalDataIO io, GlobalDataUSBAudio usbAudio,
                     GlobalDataEXP exps, GlobalDataFS fs, GlobalDataMIDI midi,
                     GlobalDataDisplay display);

    static GlobalDataStruct& sharedInstance(WindowContext& context);

    // Seven members, in the order of the fields below, each the JSON text of
    // its record (so the texts travel as strings inside the outer object).
    nlohmann::ordered_json toJson() const;
    // Strict: every record text must be present and read; nullopt with the
    // failing key and member in `error` otherwise. The drum record is new.
    static std::optional<GlobalDataStruct> fromJson(const nlohmann::ordered_json& map,
                                                    QString* error = nullptr);

    // Sends one global value to wire::global::subAddress(group, item, index).
    // False, with nothing sent, when there is no current device or it refused.
    static bool setGlobalValueFromSoftware(WindowContext& context, int group, int item, int value,
                                           int index = 0);
    static bool setGlobalValueFromSoftware2(WindowContext& context, int subAddress, int value);

    GlobalDataDevice globalDataDevice;
    GlobalDataIO globalDataIO;
    GlobalDataUSBAudio globalDataUSBAudio;
    GlobalDataEXP globalDataEXPs;
    GlobalDataFS globalDataFS;
    GlobalDataMIDI globalDataMIDI;
    GlobalDataDisplay globalDataDisplay;
    GlobalDataDrum globalDataDrum;
};

} // namespace velantro
