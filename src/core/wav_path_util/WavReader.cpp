#include "WavReader.h"

#include "core/common/Console.h"
#include "core/model/ByteReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>

namespace velantro {

namespace {

constexpr qint64 kRiffHeaderBytes = 12;
constexpr qint64 kChunkHeaderBytes = 8;
constexpr qint64 kFmtMinimum = 16;

std::array<quint8, 4> tag(ByteReader& r)
{
    const QByteArrayView v = r.take(4);
    return {quint8(v[0]), quint8(v[1]), quint8(v[2]), quint8(v[3])};
}

quint32 u32(ByteReader& r)
{
    // The unsigned cast keeps a chunk size with its top bit set, such as 0x80000000, positive when
    // it is widened to qint64.
    return static_cast<quint32>(r.readInt32());
}

quint16 u16(ByteReader& r)
{
    return static_cast<quint16>(r.readInt16());
}

bool fail(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

bool isRiffWave(const QByteArray& bytes, QString* why)
{
    if (bytes.size() < kRiffHeaderBytes)
        return fail(why, QStringLiteral("shorter than a RIFF header"));
    if (!bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return fail(why, QStringLiteral("not a RIFF/WAVE file"));
    return true;
}

// Where a chunk's body ends, with its pad byte for an odd size; the pad byte
// of the last chunk may be missing (many writers leave it out).
qint64 nextChunk(qint64 body, qint64 size, qint64 fileSize)
{
    // With a body at 20 and a size of 5, the next chunk starts at 26, or at 25 when the file ends
    // there. The result is never below body + size, so a walk always moves forward.
    return std::min(body + size + (size & 1), std::max(body + size, fileSize));
}

} // namespace

// Reads fields by position and checks no tag; callers need isRiffWave or inspectWav to know that
// the bytes are a WAV file.
std::optional<Wav_hdr> getFileWavHdr(const QByteArray& bytes)
{
    if (bytes.size() < kWavHeaderBytes)
        return std::nullopt;
    ByteReader r(bytes);
    Wav_hdr h;
    h.riffTag = tag(r);
    r.skip(4); // RIFF size, not used
    h.waveTag = tag(r);
    h.fmtTag = tag(r);
    h.fmtSize = u32(r);
    r.skip(2); // format tag
    h.channels = u16(r);
    h.sampleRate = u32(r);
    r.skip(6); // byte rate, block align
    h.bitsPerSample = u16(r);
    return h;
}

std::optional<WavLayout> inspectWav(const QByteArray& bytes, QString* why)
{
    if (!isRiffWave(bytes, why))
        return std::nullopt;
    WavLayout layout;
    bool haveFmt = false;
    const qint64 fileSize = bytes.size();
    // The file ends where its RIFF size says when it holds that much: what
    // follows (spare bytes, a tool's leftovers) is not part of it. A RIFF size
    // that was never filled in, or one that ends before the samples, leaves
    // the walk to the end of the file.
    ByteReader head(bytes);
    head.skip(4);
    const qint64 riffEnd = qint64(u32(head)) + kChunkHeaderBytes;
    const qint64 end = riffEnd > kRiffHeaderBytes && riffEnd < fileSize ? riffEnd : fileSize;
    // Once there are samples, a chunk cut short at the end costs nothing.
    const auto samplesFound = [&] { return haveFmt && layout.dataSize > 0; };
    qint64 p = kRiffHeaderBytes;
    while (p < fileSize && !(p >= end && samplesFound())) {
        ByteReader r(QByteArrayView(bytes).sliced(p));
        if (!r.has(kChunkHeaderBytes)) {
            if (samplesFound())
                break; // a trailing run shorter than a chunk header
            fail(why, QStringLiteral("a chunk header runs past the end of the file"));
            return std::nullopt;
        }
        const QByteArrayView id = r.take(4);
        const qint64 size = u32(r);
        if (!r.has(size)) {
            if (samplesFound())
                break;
            fail(why, QStringLiteral("chunk \"%1\" of %2 bytes runs past the end of the file")
                          .arg(QString::fromLatin1(id.toByteArray().toHex()))
                          .arg(size));
            return std::nullopt;
        }
        const qint64 body = p + kChunkHeaderBytes;
        if (id == "fmt " && !haveFmt) {
            if (size < kFmtMinimum) {
                fail(why, QStringLiteral("fmt chunk of %1 bytes").arg(size));
                return std::nullopt;
            }
            ByteReader f = r.sub(size);
            layout.fmtOffset = p;
            layout.formatTag = u16(f);
            layout.channels = u16(f);
            layout.sampleRate = u32(f);
            f.skip(4); // byte rate
            layout.blockAlign = u16(f);
            layout.bitsPerSample = u16(f);
            haveFmt = true;
        } else if (id == "data" && size > 0 && layout.dataSize == 0) {
            layout.dataOffset = body;
            layout.dataSize = size;
        }
        p = nextChunk(body, size, fileSize);
    }
    if (!haveFmt) {
        fail(why, QStringLiteral("no fmt chunk"));
        return std::nullopt;
    }
    if (layout.channels == 0 || layout.sampleRate == 0 || layout.bitsPerSample == 0) {
        fail(why, QStringLiteral("%1 channels, %2 Hz, %3 bits")
                      .arg(layout.channels)
                      .arg(layout.sampleRate)
                      .arg(layout.bitsPerSample));
        return std::nullopt;
    }
    if (layout.dataSize == 0) {
        fail(why, QStringLiteral("no samples"));
        return std::nullopt;
    }
    return layout;
}

bool isPedalForm(const WavLayout& layout)
{
    // The offset matters as much as the format: irSampleList reads the fmt size at a fixed place
    // and would misread a file with another chunk in front.
    return layout.fmtOffset == kRiffHeaderBytes && layout.channels == 1 &&
           layout.bitsPerSample == kPedalBitsPerSample && layout.sampleRate == kPedalSampleRate;
}

QByteArray irSampleList(const QByteArray& bytes, QString* why)
{
    const std::optional<Wav_hdr> header = getFileWavHdr(bytes);
    if (!header) {
        fail(why, QStringLiteral("shorter than a WAV header"));
        return {};
    }
    if (!isRiffWave(bytes, why))
        return {};
    qint64 p = 0;
    if (header->fmtSize == kFmtMinimum) {
        p = 36;
    } else if (header->fmtSize < kFmtMinimum) {
        fail(why, QStringLiteral("fmt chunk of %1 bytes").arg(header->fmtSize));
        return {};
    } else {
        ByteReader ext(QByteArrayView(bytes).sliced(36));
        if (!ext.has(2)) {
            fail(why, QStringLiteral("the fmt extension size runs past the end of the file"));
            return {};
        }
        p = 38 + qint64(u16(ext));
    }
    const qint64 fileSize = bytes.size();
    qint64 dataSize = 0;
    for (;;) {
        if (p < 0 || p > fileSize || fileSize - p < kChunkHeaderBytes) {
            fail(why, QStringLiteral("no data chunk"));
            return {};
        }
        ByteReader r(QByteArrayView(bytes).sliced(p));
        const QByteArrayView id = r.take(4);
        const qint64 size = u32(r);
        if (!r.has(size)) {
            fail(why, QStringLiteral("a chunk runs past the end of the file"));
            return {};
        }
        if (size > 0 && id == "data") {
            dataSize = size;
            break;
        }
        p = nextChunk(p + kChunkHeaderBytes, size, fileSize);
    }
    const qint64 n = std::min<qint64>(dataSize, kIrDataBytes);
    // Whole groups only: a data chunk that is not a multiple of three bytes
    // lends its last group the bytes that follow it, which must be in the file.
    const qint64 groups = (n + 2) / 3;
    ByteReader data(QByteArrayView(bytes).sliced(p + kChunkHeaderBytes));
    if (!data.has(groups * 3)) {
        fail(why, QStringLiteral("the last sample runs past the end of the file"));
        return {};
    }
    QByteArray list;
    list.reserve(int(groups * 4 + kIrDataBytes - n));
    for (qint64 g = 0; g < groups; ++g) {
        const QByteArrayView s = data.take(3);
        list.append(s.data(), 3);
        list.append(char(quint8(s[2]) >= 0x80 ? 0xFF : 0x00));
    }
    list.append(QByteArray(int(kIrDataBytes - n), '\0'));
    return list;
}

namespace {

// Bytes of the data chunk that give the pedal its 1024 samples after any rate
// conversion, with room for the converter's filter; nullopt when the format's
// samples cannot be counted in bytes (compressed formats).
std::optional<qint64> dataBytesNeeded(quint16 formatTag, quint16 channels, quint32 sampleRate,
                                      quint16 bitsPerSample, quint16 blockAlign)
{
    constexpr quint16 kPcm = 1, kFloat = 3, kALaw = 6, kMuLaw = 7, kExtensible = 0xFFFE;
    // Far more than the widest resampling filter reaches past its output.
    constexpr qint64 kFilterMargin = 8192;
    if (formatTag != kPcm && formatTag != kFloat && formatTag != kALaw && formatTag != kMuLaw &&
        formatTag != kExtensible)
        return std::nullopt;
    const qint64 frame = blockAlign > 0 ? blockAlign : qint64(channels) * ((bitsPerSample + 7) / 8);
    if (frame <= 0)
        return std::nullopt;
    const qint64 samples = kIrDataBytes / 3;
    const qint64 frames =
        (samples * sampleRate + kPedalSampleRate - 1) / kPedalSampleRate + kFilterMargin;
    return frames * frame;
}

void setU32(QByteArray& bytes, qint64 at, qint64 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

} // namespace

QByteArray conversionPrefix(const QByteArray& bytes, const WavLayout& layout)
{
    const std::optional<qint64> keep =
        dataBytesNeeded(layout.formatTag, layout.channels, layout.sampleRate, layout.bitsPerSample,
                        layout.blockAlign);
    if (!keep || *keep >= layout.dataSize)
        return bytes;
    QByteArray prefix = bytes.left(layout.dataOffset + *keep);
    setU32(prefix, layout.dataOffset - 4, *keep);
    setU32(prefix, 4, prefix.size() - 8);
    return prefix;
}

IrHead readIrHead(QIODevice& file)
{
    IrHead head;
    const qint64 fileSize = file.size();
    const auto failed = [&] {
        head.error = file.errorString();
        head.bytes.clear();
        return head;
    };
    if (file.isSequential() || fileSize <= kIrWholeReadBytes) {
        head.bytes = file.read(kIrWholeReadBytes + 1);
        if (head.bytes.size() > kIrWholeReadBytes) {
            head.bytes.clear();
            head.tooLarge = true;
        } else if (!file.isSequential() && head.bytes.size() != fileSize) {
            return failed();
        }
        return head;
    }
    head.bytes = file.read(kRiffHeaderBytes);
    if (head.bytes.size() < kRiffHeaderBytes)
        return failed();
    if (!isRiffWave(head.bytes, nullptr))
        return head;
    QByteArray fmt;
    for (qint64 p = kRiffHeaderBytes; p + kChunkHeaderBytes <= fileSize;) {
        if (!file.seek(p))
            return failed();
        const QByteArray header = file.read(kChunkHeaderBytes);
        if (header.size() < kChunkHeaderBytes)
            return failed();
        ByteReader r(header);
        const QByteArrayView id = r.take(4);
        const qint64 size = u32(r);
        const qint64 body = p + kChunkHeaderBytes;
        if (id == "fmt " && fmt.isEmpty()) {
            // A fmt chunk is a few dozen bytes; one larger than this is refused
            // by the reader as running past the end.
            fmt = header + file.read(std::min<qint64>(size, 1024));
            if (size & 1)
                fmt.append('\0');
        } else if (id == "data" && size > 0) {
            if (fmt.size() < kChunkHeaderBytes + kFmtMinimum)
                break;
            ByteReader f(QByteArrayView(fmt).sliced(kChunkHeaderBytes));
            const quint16 formatTag = u16(f), channels = u16(f);
            const quint32 rate = u32(f);
            f.skip(4); // byte rate
            const quint16 blockAlign = u16(f), bits = u16(f);
            const std::optional<qint64> keep =
                dataBytesNeeded(formatTag, channels, rate, bits, blockAlign);
            if (!keep) {
                head.bytes.clear();
                head.tooLarge = true;
                return head;
            }
            // The size as the file gives it when less is needed; a data chunk
            // that the file does not hold stays one, and is refused.
            const qint64 cut = std::min(size, *keep);
            QByteArray data = header;
            setU32(data, 4, cut);
            data += file.read(std::min(cut, fileSize - body));
            head.bytes += fmt + data;
            setU32(head.bytes, 4, head.bytes.size() - 8);
            return head;
        }
        p = body + size + (size & 1);
    }
    // No samples where a reader looks for them: what there is, for the reader to refuse.
    head.bytes += fmt;
    return head;
}

QByteArray dropChunksBeforeFmt(QByteArray copy)
{
    const qsizetype at = copy.indexOf("fmt ", kRiffHeaderBytes);
    // Nothing is removed when the id is missing or already at byte 12. The RIFF size is left as it
    // was; the readers here ignore it.
    if (at > kRiffHeaderBytes)
        copy.remove(kRiffHeaderBytes, at - kRiffHeaderBytes);
    return copy;
}

IrFileRead readIrFile(const QByteArray& bytes, const QString& path, const WavConverter& convert)
{
    IrFileRead result;
    result.fileBytes = bytes;
    if (!getFileWavHdr(bytes)) {
        result.error = QStringLiteral("shorter than a WAV header");
        return result;
    }
    const std::optional<WavLayout> layout = inspectWav(bytes, &result.error);
    if (!layout)
        return result;
    if (!isPedalForm(*layout)) {
        // The converter reads a file: the start of a long one is written to
        // a private temporary file first, so a long file costs no more.
        const QByteArray prefix = conversionPrefix(bytes, *layout);
        QTemporaryFile start(QDir::tempPath() + QStringLiteral("/velantro-ir-XXXXXX.wav"));
        QString source = path;
        // The file itself only when these bytes are all of it.
        if (prefix.size() < bytes.size() || QFileInfo(path).size() != bytes.size()) {
            if (!start.open() || start.write(prefix) != prefix.size() || !start.flush()) {
                result.error = start.errorString();
                return result;
            }
            source = start.fileName();
        }
        const std::optional<QString> copyPath = convert ? convert(source) : std::nullopt;
        if (!copyPath || copyPath->isEmpty()) {
            result.error = QStringLiteral("the converter made no copy");
            return result;
        }
        QFile copy(*copyPath);
        if (!copy.open(QIODevice::ReadOnly)) {
            consoleLine(QStringLiteral("readByteError: ") + copy.errorString());
            result.fileBytes.clear();
            result.error = copy.errorString();
            return result;
        }
        QByteArray converted = copy.readAll();
        copy.close();
        // The copy is the library's new file; should it ever name the user's
        // own file, that file stays.
        const QString own = QFileInfo(path).canonicalFilePath();
        const QString copied = QFileInfo(*copyPath).canonicalFilePath();
        if ((own.isEmpty() || copied != own) && copied != QFileInfo(source).canonicalFilePath())
            QFile::remove(*copyPath);
        result.fileBytes = dropChunksBeforeFmt(std::move(converted));
        result.converted = true;
        const std::optional<WavLayout> again = inspectWav(result.fileBytes, &result.error);
        if (!again)
            return result;
        if (!isPedalForm(*again)) {
            result.error = QStringLiteral("the converted copy is not 24-bit 44100 Hz mono");
            return result;
        }
    }
    result.samples = irSampleList(result.fileBytes, &result.error);
    return result;
}

} // namespace velantro
