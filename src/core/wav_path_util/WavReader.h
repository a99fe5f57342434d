#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace velantro {

// The fixed header fields of a WAV file at their canonical offsets (RIFF
// header, then the fmt chunk at byte 12).
struct Wav_hdr {
    std::array<quint8, 4> riffTag{};
    std::array<quint8, 4> waveTag{};
    std::array<quint8, 4> fmtTag{};
    quint32 fmtSize = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bitsPerSample = 0;
};

// Where the pedal's IR form needs its samples: one channel of 24-bit samples
// at 44100 Hz.
constexpr quint32 kPedalSampleRate = 44100;
constexpr quint16 kPedalBitsPerSample = 24;
// Bytes of sample data the pedal takes: 1024 samples of three bytes, sent
// widened to four.
constexpr int kIrDataBytes = 4096;
constexpr qint64 kWavHeaderBytes = 37;

// The header at the canonical offsets; nullopt when `bytes` holds fewer than
// 37 bytes.
std::optional<Wav_hdr> getFileWavHdr(const QByteArray& bytes);

// What the chunk structure of a RIFF/WAVE file says, found by walking every
// chunk from byte 12 (so a JUNK chunk before "fmt " is allowed here).
struct WavLayout {
    qint64 fmtOffset = 0; // where the "fmt " chunk id lies
    quint16 formatTag = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bitsPerSample = 0;
    quint16 blockAlign = 0; // bytes of one frame (all channels)
    qint64 dataOffset = 0;  // first byte of the first non-empty "data" chunk
    qint64 dataSize = 0;
};

// The layout of a whole file, or why it is not a WAV file this program can
// use: tags other than exactly "RIFF" and "WAVE", a chunk that runs past the
// end of the file, no "fmt " chunk of at least 16 bytes, no channels, no
// sample rate, no bits, or no non-empty "data" chunk.
std::optional<WavLayout> inspectWav(const QByteArray& bytes, QString* why = nullptr);

// True when the file can be sent as it is: the fmt chunk right after the
// RIFF header, one channel, 24 bits, 44100 Hz. Anything else is converted,
// so a stereo file is never sent with its channels interleaved.
bool isPedalForm(const WavLayout& layout);

// The IR sample list of bytes already in the pedal's form: for the first
// n = min(data size, 4096) bytes of the data chunk, every three-byte group
// widened to a four-byte little-endian sign-extended sample, then 4096 - n
// zero bytes. The chunk walk starts where the fmt size says (36 for 16,
// 38 + the extension size for 17 or more). Empty when the file is unusable.
QByteArray irSampleList(const QByteArray& bytes, QString* why = nullptr);

// The start of a file, enough for the pedal's 1024 samples after any rate
// conversion with room for the converter's filter, as a WAV file of its own
// (the same chunks up to the data chunk, the data cut at a frame boundary);
// the file itself when it is not longer than that or not plain PCM or float.
QByteArray conversionPrefix(const QByteArray& bytes, const WavLayout& layout);

// What an IR import reads of a user's file, never the whole of a long one:
// a file up to kIrWholeReadBytes whole; a longer one as a WAV file of its own
// made of its RIFF header, its fmt chunk and the start of its first non-empty
// data chunk, as much as conversionPrefix keeps (other chunks before the data
// carry nothing the reader uses and are left out). A long file whose
// samples cannot be cut (a compressed format) is `tooLarge`; one whose chunks
// cannot be walked gives what it holds of them, which the reader refuses.
constexpr qint64 kIrWholeReadBytes = 4 * 1024 * 1024;
struct IrHead {
    QByteArray bytes;
    bool tooLarge = false;
    QString error; // a read that failed
};
IrHead readIrHead(QIODevice& file);

// A converted copy with its fmt chunk moved up to byte 12: whatever lies
// between the RIFF header and the first "fmt " id is removed.
QByteArray dropChunksBeforeFmt(QByteArray copy);

// The device library's WAV converter: the path of a new converted copy of
// the file at `path`, "" when it made none, nullopt when it is missing.
using WavConverter = std::function<std::optional<QString>(const QString& path)>;

struct IrFileRead {
    QByteArray samples;   // the IR sample list; empty when the file is unusable
    QByteArray fileBytes; // the bytes the list was read from (the converted copy, if any)
    bool converted = false;
    QString error; // why the file is unusable
};

// Reads the IR sample list of a user's file: checks the whole file first,
// has `convert` make a 24-bit 44100 Hz mono copy when the file is not in
// that form (of the file's start only, written to a private temporary file,
// since the pedal takes only its first 1024 samples; the file itself only
// when `bytes` are all of it), reads and deletes the copy (never a path that
// is the source itself), checks the copy again and reads its samples.
// `bytes` are the file or what readIrHead gave of it.
IrFileRead readIrFile(const QByteArray& bytes, const QString& path, const WavConverter& convert);

} // namespace velantro
