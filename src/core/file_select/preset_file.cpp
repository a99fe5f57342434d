#include "preset_file.h"

#include "core/usb_tools/VXDeviceManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velantro::file_select {

namespace {
// Far more than a folder ever holds of one preset name; ends a claim that
// fails for another reason than an existing file.
constexpr int kMaxSuffix = 100000;
} // namespace

QByteArray encodePresetFileText(const QByteArray& compressed)
{
    QByteArray json;
    json.reserve(compressed.size() * 4 + 2);
    json.append('[');
    for (qsizetype i = 0; i < compressed.size(); ++i) {
        if (i > 0)
            json.append(',');
        json.append(QByteArray::number(static_cast<quint8>(compressed.at(i))));
    }
    json.append(']');
    // The JSON text is ASCII, so it is its own UTF-8 form.
    return json.toBase64(QByteArray::Base64Encoding);
}

std::optional<QString> claimSaveFileWithSavePath(const QString& folder, const QString& name)
{
    const QString base = QDir(folder).filePath(name);
    for (int k = 0; k <= kMaxSuffix; ++k) {
        // Concatenated: an escaped name holds "%2F" and the like, which arg()
        // would take for its own markers.
        const QString path =
            k == 0 ? base + QStringLiteral(".prst")
                   : base + QLatin1Char(' ') + QString::number(k) + QStringLiteral(".prst");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        // Only an existing name moves on to the next number; a folder that is
        // gone or read-only would otherwise be tried a hundred thousand times.
        if (!QFileInfo::exists(path))
            return std::nullopt;
    }
    return std::nullopt;
}

bool exportPresetToFilePath(WindowContext& context, const QString& path, const QByteArray& bytes,
                            const PresetFileWriterFactory& writer)
{
    const QByteArray compressed = VXDeviceManager::instance(context).startCompressData(bytes);
    if (compressed.isEmpty()) {
        QFile::remove(path);
        return false;
    }
    const QByteArray text = encodePresetFileText(compressed);
    std::unique_ptr<QSaveFile> file = writer ? writer(path) : std::make_unique<QSaveFile>(path);
    const bool written =
        file->open(QIODevice::WriteOnly) && file->write(text) == text.size() && file->commit();
    if (!written) {
        file->cancelWriting();
        // The claimed file is ours and still empty: leave nothing behind.
        QFile::remove(path);
    }
    return written;
}

} // namespace velantro::file_select
