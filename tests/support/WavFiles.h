#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velantro::test {

// A WAV file for a test, written byte by byte (no library), so each layout
// the reader must handle can be made exactly.
struct WavSpec {
    int rate = 44100;
    int bits = 24;
    int channels = 1;
    int frames = 1024;
    bool floating = false;   // IEEE float samples (format tag 3)
    bool extensible = false; // format tag 0xFFFE with a 40-byte fmt chunk
    // 6 (A-law) or 7 (mu-law): 8-bit codes, the signal's -1 .. 1 taken onto
    // the codes 0 .. 255 as they are (a ramp gives every code once).
    int law = 0;
    // Chunks as id and size written before "fmt " and between "fmt " and "data".
    QList<std::pair<QByteArray, int>> before{};
    QList<std::pair<QByteArray, int>> between{};
    // Sample (channel, frame) in -1 .. 1; by default a 1 kHz sine on channel
    // 0 and its negation, at half scale, on the others.
    std::function<double(int channel, int frame)> signal{};
};
QByteArray makeWav(const WavSpec& spec);
// The default signal of makeWav.
double defaultSignal(int rate, int channel, int frame);

// The first channel of a WAV file as values in -1 .. 1, read by walking its
// chunks: PCM 8 to 32 bits, float 32 and 64 bits, A-law and mu-law (decoded
// as G.711 gives them, 16-bit values), each also as extensible; nullopt when
// the file is none of these.
struct WavSamples {
    int rate = 0;
    int bits = 0;
    int channels = 0;
    bool floating = false;
    std::vector<double> first;
};
std::optional<WavSamples> readFirstChannel(const QByteArray& file);

// Little-endian integer of `width` bytes at `at`, sign-extended.
qint64 leInt(const QByteArray& bytes, qsizetype at, int width);

} // namespace velantro::test
