#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace velantro {

class VXModelPreset;
class WindowContext;

// A ".prst" file that passed the import check, with what the check found:
// nothing of it is read again on its way to the pedal.
struct AcceptedPresetFile {
    QString path;
    QByteArray data; // the decompressed block data, as the pedal takes it
    std::shared_ptr<const VXModelPreset> preset;
    bool usesUserIr = false; // a chain slot of the preset holds a user IR
};

// Preset files, both directions. Current form ".prst": padded standard Base64
// of the UTF-8 text of a JSON array of the compressed block data's bytes,
// written without blanks. Old binary form: "TSRP" at 0, user-IR flag at 8,
// int16 format number at 13 (256: checksum nibbles at 15 and 16 over the low
// byte of the sum of bytes 17..end); recognised, never sent.
class PresetFileCodec {
public:
    // The file text of compressed block data.
    static QByteArray encodeText(const QByteArray& compressed);
    // The compressed bytes held by current-form file text (blanks and line
    // breaks around it allowed); empty on any failure.
    static QByteArray decodeText(const QByteArray& file);

    // -1 not an old-form file (or its checksum fails); 2 one with user IR data; 1 one without.
    static int oldFormKind(const QString& path);
    // The decompressed block data of a current-form file; empty on any failure.
    static QByteArray readData(WindowContext& context, const QString& path);
    // True for an old-form file, or a current-form file whose data parses.
    // Never changes the window's counts or anything else.
    static bool check(WindowContext& context, const QString& path);

    // The import check: a regular file named "*.prst" in the current form
    // whose data parses (against a copy of the window's counts). Reads and
    // parses the file once; nullopt when it cannot be imported.
    static std::optional<AcceptedPresetFile> accept(WindowContext& context, const QString& path);

    // Whole files read, and file data parsed, in this process so far.
    static int fileReads();
    static int fileParses();
};

} // namespace velantro
