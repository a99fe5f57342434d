#include "WavFiles.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace velantro::test {

namespace {

// G.711 expansion of one code to its 16-bit linear value.
int alaw(quint8 code)
{
    code ^= 0x55;
    int t = (code & 0x0F) << 4;
    const int segment = (code & 0x70) >> 4;
    t += segment == 0 ? 8 : 0x108;
    if (segment > 1)
        t <<= segment - 1;
    return (code & 0x80) ? t : -t;
}

int mulaw(quint8 code)
{
    code = quint8(~code);
    int t = ((code & 0x0F) << 3) + 0x84;
    t <<= (code & 0x70) >> 4;
    return (code & 0x80) ? 0x84 - t : t - 0x84;
}

void put(QByteArray& out, quint64 value, int width)
{
    // Lowest byte first, and bits above width are dropped, so a negative sample cast to quint64
    // keeps its two's complement form: -2 in 3 bytes gives FE FF FF.
    for (int i = 0; i < width; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

void chunks(QByteArray& out, const QList<std::pair<QByteArray, int>>& list)
{
    for (const auto& [id, size] : list) {
        out.append(id.left(4));
        put(out, quint32(size), 4);
        // RIFF chunks start at even offsets, so an odd body gets a pad byte that its size field
        // does not count: size 3 is followed by 4 bytes.
        out.append(QByteArray(size + (size & 1), 'x'));
    }
}

} // namespace

double defaultSignal(int rate, int channel, int frame)
{
    const double v = 0.5 * std::sin(2 * std::numbers::pi * 1000.0 * frame / rate);
    return channel == 0 ? v : -v;
}

qint64 leInt(const QByteArray& bytes, qsizetype at, int width)
{
    quint64 v = 0;
    for (int i = 0; i < width; ++i)
        v |= quint64(quint8(bytes[at + i])) << (8 * i);
    // Sign extension: the bytes FF FF at width 2 give 0xFFFF, bit 15 is set, and ones from bit 16
    // up make it -1. Width 8 must skip this, as a shift by 64 is undefined.
    if (width < 8 && (v >> (8 * width - 1)) & 1)
        v |= ~quint64(0) << (8 * width);
    return qint64(v);
}

QByteArray makeWav(const WavSpec& s)
{
    const int bytes = s.bits / 8;
    QByteArray samples;
    for (int f = 0; f < s.frames; ++f)
        for (int c = 0; c < s.channels; ++c) {
            const double v = s.signal ? s.signal(c, f) : defaultSignal(s.rate, c, f);
            if (s.law) {
                put(samples, quint64(std::clamp(std::lround((v + 1.0) * 127.5), 0L, 255L)), 1);
            } else if (s.floating && s.bits == 32) {
                const float x = float(v);
                quint32 raw;
                std::memcpy(&raw, &x, 4);
                put(samples, raw, 4);
            } else if (s.floating) {
                quint64 raw;
                std::memcpy(&raw, &v, 8);
                put(samples, raw, 8);
            } else if (s.bits == 8) {
                put(samples, quint64(std::lround(v * 127.0) + 128), 1);
            } else {
                const double full = double((qint64(1) << (s.bits - 1)) - 1);
                put(samples, quint64(std::llround(v * full)), bytes);
            }
        }
    QByteArray fmt;
    const int tag = s.extensible ? 0xFFFE : s.law ? s.law : s.floating ? 3 : 1;
    put(fmt, quint64(tag), 2);
    put(fmt, quint64(s.channels), 2);
    put(fmt, quint64(s.rate), 4);
    put(fmt, quint64(s.rate * s.channels * bytes), 4);
    put(fmt, quint64(s.channels * bytes), 2);
    put(fmt, quint64(s.bits), 2);
    if (s.extensible) {
        put(fmt, 22, 2);
        put(fmt, quint64(s.bits), 2);
        put(fmt, s.channels == 1 ? 4 : 3, 4);
        // KSDATAFORMAT_SUBTYPE_PCM, _IEEE_FLOAT, _ALAW or _MULAW
        put(fmt, s.law ? s.law : s.floating ? 3 : 1, 4);
        fmt.append(QByteArray::fromHex("00001000800000aa00389b71"));
    } else if (s.law) {
        put(fmt, 0, 2); // no extension
    }
    QByteArray body("WAVE");
    chunks(body, s.before);
    body.append("fmt ");
    put(body, quint64(fmt.size()), 4);
    body.append(fmt);
    chunks(body, s.between);
    body.append("data");
    put(body, quint64(samples.size()), 4);
    body.append(samples);
    QByteArray file("RIFF");
    put(file, quint64(body.size()), 4);
    return file + body;
}

std::optional<WavSamples> readFirstChannel(const QByteArray& file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    WavSamples out;
    int tag = 0;
    qsizetype dataAt = -1;
    qint64 dataSize = 0;
    for (qsizetype p = 12; p + 8 <= file.size();) {
        const QByteArray id = file.mid(p, 4);
        const qint64 size = leInt(file, p + 4, 4) & 0xFFFFFFFF;
        if (id == "fmt " && size >= 16) {
            tag = int(leInt(file, p + 8, 2) & 0xFFFF);
            out.channels = int(leInt(file, p + 10, 2));
            out.rate = int(leInt(file, p + 12, 4));
            out.bits = int(leInt(file, p + 22, 2));
            if (tag == 0xFFFE && size >= 40)
                tag = int(leInt(file, p + 8 + 24, 2));
        } else if (id == "data" && dataAt < 0 && size > 0) {
            dataAt = p + 8;
            dataSize = std::min<qint64>(size, file.size() - dataAt);
        }
        p += 8 + size + (size & 1);
    }
    constexpr int kPcm = 1, kFloat = 3, kALaw = 6, kMuLaw = 7;
    if (dataAt < 0 || out.channels <= 0 ||
        (tag != kPcm && tag != kFloat && tag != kALaw && tag != kMuLaw))
        return std::nullopt;
    out.floating = tag == 3;
    const int width = out.bits / 8;
    const qint64 frame = qint64(width) * out.channels;
    for (qint64 at = dataAt; at + frame <= dataAt + dataSize; at += frame) {
        double v = 0;
        if (tag == kALaw || tag == kMuLaw) {
            const quint8 code = quint8(file[at]);
            v = (tag == kALaw ? alaw(code) : mulaw(code)) / 32768.0;
        } else if (out.floating && width == 4) {
            const quint32 raw = quint32(leInt(file, at, 4));
            float x;
            std::memcpy(&x, &raw, 4);
            v = x;
        } else if (out.floating && width == 8) {
            const quint64 raw = quint64(leInt(file, at, 8));
            std::memcpy(&v, &raw, 8);
        } else if (width == 1) {
            v = (quint8(file[at]) - 128) / 128.0;
        } else {
            v = double(leInt(file, at, width)) / double(qint64(1) << (out.bits - 1));
        }
        out.first.push_back(v);
    }
    return out;
}

} // namespace velantro::test
