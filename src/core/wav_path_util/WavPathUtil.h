#pragma once

#include <QString>

#include <optional>

namespace velantro {

// The clone converter's two working files, in the "wavs" folder of the
// application-support directory. Each operation gives the path, or nullopt
// (and `error`) when the folder or the file cannot be made.
class WavPathUtil {
public:
    WavPathUtil() = delete;

    static inline const QString kReferenceAsset = QStringLiteral(":/assets/wavs/nam_input_wav.wav");

    static QString folder();
    // The reference signal: copied from the shipped asset when it is missing,
    // never refreshed.
    static std::optional<QString> getNamInputWavPath(QString* error = nullptr);
    // The converter's output: deleted and created again, empty, on every call.
    static std::optional<QString> getNamOutputWavPath(QString* error = nullptr);
};

} // namespace velantro
