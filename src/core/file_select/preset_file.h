#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velantro {
class WindowContext;
}

namespace velantro::file_select {

// Claims a new file for an exported preset in `folder`: "<name>.prst", else
// "<name> k.prst" for the first k = 1, 2, ... whose file does not exist yet.
// The claim creates the file exclusively (empty), so two exports of one name,
// or a file made meanwhile by someone else, are never overwritten. nullopt
// when the folder takes no new file.
std::optional<QString> claimSaveFileWithSavePath(const QString& folder, const QString& name);

// Opens the writer of one file; tests give one that fails part way.
using PresetFileWriterFactory = std::function<std::unique_ptr<QSaveFile>(const QString& path)>;

// Writes the preset bytes as the pedal exported them to `path` (a file claimed
// above): compressed by the link library, then encoded by PresetFileCodec, through a
// QSaveFile so that the file holds the whole text or, on any failure, is
// removed again. False when compression gives no bytes or the write fails.
bool exportPresetToFilePath(WindowContext& context, const QString& path, const QByteArray& bytes,
                            const PresetFileWriterFactory& writer = {});

} // namespace velantro::file_select
