// The two preset-file checks of VXModelPreset and the reading of ".prst" files.
#include "VXModelPreset.h"

#include "ByteReader.h"
#include "StrictJson.h"
#include "core/usb_tools/VXDeviceManager.h"

#include <QFile>
#include <QStringDecoder>

namespace velantro {

namespace {

// Preset files are a few kilobytes (an old-form file with user IR data some
// hundred); anything larger is not read into memory at all.
constexpr qint64 kMaxPresetFileSize = 64 * 1024 * 1024;

constexpr qint32 kOldFormMagic = 0x50525354; // "TSRP" as a little-endian int32
constexpr int kChecksumFormat = 256;

// The whole file, or nullopt when it cannot be read or is too large.
std::optional<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A file that tells its size is read at that size: reading with the limit as
    // the request reserves the whole limit first.
    if (!file.isSequential() && file.size() > kMaxPresetFileSize)
        return std::nullopt;
    QByteArray bytes = file.isSequential() ? file.read(kMaxPresetFileSize + 1) : file.readAll();
    if (bytes.size() > kMaxPresetFileSize || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

int VXModelPreset::checkFilePathisOldPresetVersion(const QString& path)
{
    // 0 "TSRP" | 4 int32 | 8 user-IR flag | 9 int32 | 13 int16 format |
    // 15 checksum high nibble | 16 low nibble | 17 content
    const auto bytes = readWholeFile(path);
    if (!bytes || bytes->size() < 15)
        return -1;
    ByteReader reader(*bytes);
    if (reader.readInt32() != kOldFormMagic)
        return -1;
    reader.skip(4);
    const quint8 userIr = reader.readByte();
    reader.skip(4);
    if (reader.readInt16() == kChecksumFormat) {
        if (!reader.has(2))
            return -1;
        const quint8 high = reader.readByte();
        const quint8 low = reader.readByte();
        quint8 sum = 0; // the low byte of the sum is all that counts
        for (const char b : reader.rest())
            sum = static_cast<quint8>(sum + static_cast<quint8>(b));
        if (high != (sum >> 4) || low != (sum & 0x0F))
            return -1;
    }
    return userIr == 1 ? 2 : 1;
}

QByteArray VXModelPreset::decodePresetFileText(const QByteArray& file)
{
    // Blanks and line breaks around the text (a text editor's final newline)
    // are no part of it; inside it nothing but the Base64 text is taken.
    const QByteArray fileText = file.trimmed();
    // Standard alphabet with its padding: Qt alone would take unpadded text.
    if (fileText.size() % 4 != 0)
        return {};
    const auto base64 = QByteArray::fromBase64Encoding(
        fileText, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (base64.decodingStatus != QByteArray::Base64DecodingStatus::Ok || base64.decoded.isEmpty())
        return {};
    const QByteArray& text = base64.decoded;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(text);
    if (utf8.hasError())
        return {};

    Json array;
    try {
        array = parseJsonText(text);
    } catch (const JsonFormatError&) {
        return {};
    }
    if (!array.is_array())
        return {};
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(array.size()));
    for (const Json& element : array) {
        // Each element is one byte of the compressed data.
        if (!element.is_number_integer() || element.get<std::int64_t>() < 0 ||
            element.get<std::int64_t>() > 255)
            return {};
        bytes.append(static_cast<char>(element.get<std::int64_t>()));
    }
    return bytes;
}

QByteArray VXModelPreset::readPresetFileData(WindowContext& context, const QString& path)
{
    const auto fileText = readWholeFile(path);
    if (!fileText)
        return {};
    const QByteArray compressed = decodePresetFileText(*fileText);
    if (compressed.isEmpty())
        return {};
    return VXDeviceManager::instance(context).startDecompressData(compressed);
}

bool VXModelPreset::checkData(WindowContext& context, const QString& path)
{
    if (checkFilePathisOldPresetVersion(path) != -1)
        return true;
    const QByteArray data = readPresetFileData(context, path);
    if (data.isEmpty())
        return false;
    // A parse of its own: the window's counts are the starting point only.
    VXModelPreset preset(VXDeviceDimensions::instance(context));
    return preset.readData(data);
}

} // namespace velantro
