// The IR reader on files the tests write byte by byte: the header, the
// chunk walk, the widening of the samples, and when a file is converted.
#include "core/wav_path_util/WavReader.h"
#include "support/WavFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velantro;
using velantro::test::makeWav;
using velantro::test::WavSpec;

namespace {

// A canonical 24-bit mono 44100 Hz file whose data chunk holds `data`.
QByteArray pedalFile(const QByteArray& data, int fmtSize = 16, int extension = 0,
                     const QByteArray& between = {})
{
    // An empty wave file supplies the header fields. The fmt chunk is then rebuilt, so that its
    // size and its extension size can be set independently of each other.
    QByteArray f = makeWav(WavSpec{.frames = 0});
    f.truncate(20); // RIFF header and the fmt chunk id
    // The low byte of the little-endian chunk size, which is enough for the sizes up to 40 used
    // here.
    f[16] = char(fmtSize);
    f.append(makeWav(WavSpec{.frames = 0}).mid(20, 16));
    // A longer fmt body has a two-byte extension size, then zeros up to fmtSize: 40 gives 22 of
    // them. The extension size is written as given, even when it does not match what follows.
    if (fmtSize >= 17) {
        f.append(char(extension & 0xFF));
        f.append(char(extension >> 8));
        f.append(QByteArray(fmtSize - 18, '\0'));
    } else if (fmtSize < 16) {
        // A size under 16 cuts the fmt body short: 14 loses the two bytes of the sample width.
        f.truncate(20 + fmtSize);
    }
    f.append(between);
    f.append("data");
    const quint32 n = quint32(data.size());
    for (int i = 0; i < 4; ++i)
        f.append(char((n >> (8 * i)) & 0xFF));
    f.append(data);
    return f;
}

// The step of 7 shares no factor with 256, so the first 256 bytes are all different and a read at
// a wrong offset shows. Values on both sides of 0x80 bring in negative samples as well.
QByteArray ramp(int bytes)
{
    QByteArray b;
    for (int i = 0; i < bytes; ++i)
        b.append(char(i * 7 + 1));
    return b;
}

// No pad byte follows an odd size; a caller that needs one adds it.
QByteArray chunk(const QByteArray& id, int size)
{
    QByteArray c = id;
    for (int i = 0; i < 4; ++i)
        c.append(char((size >> (8 * i)) & 0xFF));
    return c + QByteArray(size, 'j');
}

} // namespace

TEST(WavReader, HeaderNeedsThirtySevenBytes)
{
    const QByteArray file = pedalFile(ramp(30));
    // 36 bytes end exactly with the fmt body: 12 for the RIFF header, 8 for the chunk header and
    // 16 for the body. The reader wants one more.
    EXPECT_FALSE(getFileWavHdr(file.left(36)));
    const std::optional<Wav_hdr> h = getFileWavHdr(file.left(37));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->riffTag, (std::array<quint8, 4>{'R', 'I', 'F', 'F'}));
    EXPECT_EQ(h->fmtSize, 16u);
    EXPECT_EQ(h->sampleRate, 44100u);
    EXPECT_EQ(h->bitsPerSample, 24);
    EXPECT_EQ(h->channels, 1);
    // 37 bytes pass the header and fail the walk: the first chunk header lies beyond.
    EXPECT_TRUE(irSampleList(file.left(37)).isEmpty());
}

TEST(WavReader, SampleListLengthsAndWidening)
{
    struct Case {
        const char* what;
        int dataBytes;
        qsizetype length;
        qsizetype zeros; // trailing zero bytes
    };
    // With n the data bytes, at most 4096, the list has 4 bytes for each started group of 3, then
    // 4096 - n zeros. 300 bytes make 100 groups, so 400 + 3796. 6000 bytes count as 4096, which
    // starts 1366 groups, so 5464 and no zeros.
    const Case cases[] = {
        {"1024 mono samples", 3072, 5120, 1024},
        {"100 samples", 300, 400 + 3796, 3796},
        {"2000 samples: the first 1366 groups", 6000, 5464, 0},
        {"one byte: one group reaching past it", 1, 4 + 4095, 4095},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The group that reaches past n takes its bytes from what follows.
        const QByteArray data = ramp(c.dataBytes) + QByteArray(2, '\x11');
        // The two 0x11 bytes lie behind the data chunk, outside its stated size. With one data
        // byte the only group is therefore 01 11 11.
        const QByteArray list =
            irSampleList(pedalFile(data.left(c.dataBytes)) + data.mid(c.dataBytes));
        ASSERT_EQ(list.size(), c.length);
        EXPECT_EQ(list.right(c.zeros), QByteArray(c.zeros, '\0'));
        const qsizetype n = std::min(c.dataBytes, 4096);
        for (qsizetype g = 0; g * 3 < n; ++g) {
            ASSERT_EQ(list.mid(g * 4, 3), data.mid(g * 3, 3)) << "group " << g;
            // The fourth byte repeats the sign bit of the third, which turns a little-endian
            // 24-bit sample into the same value in 32 bits.
            ASSERT_EQ(quint8(list[g * 4 + 3]), quint8(data[g * 3 + 2]) >= 0x80 ? 0xFF : 0x00);
        }
    }
    struct Sample {
        const char *in, *out;
    };
    for (const Sample& s : {Sample{"000080", "000080ff"}, Sample{"ffff7f", "ffff7f00"},
                            Sample{"010000", "01000000"}}) {
        const QByteArray in = QByteArray::fromHex(s.in), out = QByteArray::fromHex(s.out);
        EXPECT_EQ(irSampleList(pedalFile(in)).left(4), out) << s.in;
    }
}

TEST(WavReader, WhereTheChunkWalkStartsAndWhatItPassesOver)
{
    const QByteArray data = ramp(300);
    struct Case {
        const char* what;
        QByteArray file;
        bool usable;
    };
    const Case cases[] = {
        {"fmt 16: walk from 36", pedalFile(data, 16), true},
        {"fmt 18, extension 0: from 38", pedalFile(data, 18, 0), true},
        {"fmt 40, extension 22: from 60", pedalFile(data, 40, 22), true},
        {"fmt 14", pedalFile(data, 14), false},
        {"LIST of 26 bytes", pedalFile(data, 16, 0, chunk("LIST", 26)), true},
        {"25-byte chunk and its pad byte", pedalFile(data, 16, 0, chunk("junk", 25) + 'p'), true},
        {"empty data chunk passed over", pedalFile(data, 16, 0, chunk("data", 0)), true},
        {"an extension size pointing past the end", pedalFile(data, 18, 4000), false},
        {"a file ending inside the extension size", pedalFile(data, 18, 0).left(37), false},
        {"a chunk larger than the file",
         pedalFile(data, 16, 0, chunk("LIST", 4).left(4) + "\xff\xff\xff\x7f"), false},
        {"no data chunk", pedalFile(data).left(36) + chunk("LIST", 10), false},
        {"data chunk larger than the file", pedalFile(data).chopped(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString why;
        const QByteArray list = irSampleList(c.file, &why);
        EXPECT_EQ(!list.isEmpty(), c.usable) << why.toStdString();
        if (c.usable) {
            EXPECT_EQ(list.left(3), data.left(3));
        }
    }
}

TEST(WavReader, TagsMustBeExact)
{
    const QByteArray good = pedalFile(ramp(30));
    for (const QByteArray& riff : {QByteArray("FIRR"), QByteArray("RIFX"), QByteArray("riff")}) {
        QByteArray f = good;
        f.replace(0, 4, riff);
        EXPECT_TRUE(irSampleList(f).isEmpty()) << riff.constData();
        EXPECT_FALSE(inspectWav(f)) << riff.constData();
    }
    QByteArray f = good;
    f.replace(8, 4, "WAEV");
    EXPECT_TRUE(irSampleList(f).isEmpty());
}

TEST(WavReader, WhatIsSentAsItIsAndWhatIsConverted)
{
    struct Case {
        const char* what;
        WavSpec spec;
        bool asItIs;
    };
    const Case cases[] = {
        {"24-bit mono 44100", {}, true},
        {"24-bit mono 44100, extensible", {.extensible = true}, true},
        {"24-bit stereo 44100: never interleaved", {.channels = 2}, false},
        {"16-bit", {.bits = 16}, false},
        {"48000 Hz", {.rate = 48000}, false},
        {"JUNK before fmt", {.before = {{"JUNK", 28}}}, false},
        {"float", {.bits = 32, .floating = true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Even the files that need converting must be readable; being readable and being in the
        // pedal's form are separate questions.
        const std::optional<WavLayout> layout = inspectWav(makeWav(c.spec));
        ASSERT_TRUE(layout);
        EXPECT_EQ(isPedalForm(*layout), c.asItIs);
    }
}

// What lies after the samples: audio tools play such files, so they are read;
// only a file that cannot give its samples is refused.
TEST(WavReader, WhatFollowsTheSamplesIsNoReasonToRefuse)
{
    const QByteArray plain = makeWav(WavSpec{.bits = 16, .channels = 2, .frames = 500});
    const auto withRiffSize = [](QByteArray f, qint64 size) {
        for (int i = 0; i < 4; ++i)
            f[4 + i] = char((size >> (8 * i)) & 0xFF);
        return f;
    };
    const QByteArray chunks = chunk("cue ", 28) + chunk("LIST", 38) + chunk("bext", 602);
    const QByteArray tagged = withRiffSize(plain + chunks, plain.size() + chunks.size() - 8);
    struct Case {
        const char* what;
        QByteArray file;
        bool usable;
    };
    const Case cases[] = {
        {"cue, LIST, bext and two spare bytes", tagged + QByteArray(2, '\0'), true},
        {"the same, the spare bytes counted in the RIFF size",
         withRiffSize(tagged + QByteArray(2, '\0'), tagged.size() - 6), true},
        {"a chunk header cut short at the end", plain + QByteArray("LIS"), true},
        {"a chunk cut short at the end", plain + chunk("LIST", 40).left(20), true},
        {"leftovers past the RIFF size that read as a huge chunk",
         plain + QByteArray("JUNK\xff\xff\xff\x7f", 8), true},
        {"a RIFF size never filled in", withRiffSize(plain, 0), true},
        {"a RIFF size that ends before the samples", withRiffSize(plain, 20), true},
        {"a chunk cut short before any samples",
         makeWav(WavSpec{.bits = 16, .frames = 0}) + chunk("LIST", 40).left(20), false},
        {"a data chunk larger than the file", plain.chopped(1), false},
        {"spare bytes and no samples", makeWav(WavSpec{.bits = 16, .frames = 0}) + "xy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString why;
        const std::optional<WavLayout> layout = inspectWav(c.file, &why);
        EXPECT_EQ(bool(layout), c.usable) << why.toStdString();
        if (layout) {
            EXPECT_EQ(layout->channels, 2);
            EXPECT_EQ(layout->dataSize, 2000);
        }
    }
}

TEST(WavReader, DropsWhatLiesBeforeTheFmtChunk)
{
    const QByteArray plain = makeWav(WavSpec{});
    const QByteArray junk = makeWav(WavSpec{.before = {{"JUNK", 28}}});
    // Makes sure the two files differ, or the next check would prove nothing.
    EXPECT_NE(junk, plain);
    EXPECT_EQ(dropChunksBeforeFmt(junk).mid(12), plain.mid(12));
    EXPECT_EQ(dropChunksBeforeFmt(plain), plain);
}

// Each test gets its own temporary directory, removed with its files when the test ends.
class ReadIrFile : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // f is closed on return, which flushes the bytes before the caller can use the path.
        return f.fileName();
    }
    QTemporaryDir dir;
};

TEST_F(ReadIrFile, ConvertsOnlyWhatIsNotInThePedalsFormAndChecksTheCopy)
{
    const QByteArray pedal = makeWav(WavSpec{.frames = 2000});
    const QByteArray stereo = makeWav(WavSpec{.channels = 2, .frames = 2000});
    int calls = 0;
    // These two steer the converter, which holds them by reference: setting them between reads
    // changes what the next conversion delivers.
    QString copyPath;
    QByteArray copyBytes;
    const WavConverter converter = [&](const QString&) -> std::optional<QString> {
        ++calls;
        if (copyPath.isEmpty())
            return QString();
        // Written afresh on each call, since the reader deletes the copy after use.
        QFile f(copyPath);
        f.open(QIODevice::WriteOnly);
        f.write(copyBytes);
        return copyPath;
    };

    IrFileRead r = readIrFile(pedal, write("p.wav", pedal), converter);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(r.samples.size(), 5464);
    EXPECT_FALSE(r.converted);

    // No copy: unusable.
    r = readIrFile(stereo, write("s.wav", stereo), converter);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(r.samples.isEmpty());

    // A copy with a JUNK chunk is read without it, and deleted afterwards.
    copyPath = dir.filePath("copy.wav");
    copyBytes = makeWav(WavSpec{.frames = 2000, .before = {{"JUNK", 10}}});
    r = readIrFile(stereo, write("s.wav", stereo), converter);
    EXPECT_TRUE(r.converted);
    EXPECT_EQ(r.samples, irSampleList(pedal));
    EXPECT_EQ(r.fileBytes.mid(12), pedal.mid(12));
    EXPECT_FALSE(QFile::exists(copyPath));

    // A copy still not in the pedal's form, or broken, is refused.
    for (const QByteArray& bad :
         {stereo, makeWav(WavSpec{.bits = 16}), QByteArray("RIFF"), QByteArray()}) {
        copyBytes = bad;
        r = readIrFile(stereo, write("s.wav", stereo), converter);
        EXPECT_TRUE(r.samples.isEmpty()) << bad.left(16).toHex().constData();
    }

    // A converter that names the user's own file never gets it deleted.
    const QString source = write("mine.wav", stereo);
    copyPath = source;
    copyBytes = stereo;
    // The result does not matter here. The converter returns the source path itself with stereo
    // content, so the copy is refused, and the removal of copies must still pass this file over.
    readIrFile(stereo, source, converter);
    EXPECT_TRUE(QFile::exists(source));
}

TEST_F(ReadIrFile, BrokenFilesAreNeverConverted)
{
    int calls = 0;
    const WavConverter converter = [&](const QString&) -> std::optional<QString> {
        ++calls;
        return QString();
    };
    // An intact 16-bit file would need converting, so a count of zero at the end shows that broken
    // input is refused before the converter is asked.
    const QByteArray good = makeWav(WavSpec{.bits = 16, .frames = 100});
    QByteArray zeroChannels = good;
    // The low byte of the channel count.
    zeroChannels[22] = 0;
    const QByteArray cases[] = {
        QByteArray(),
        good.left(36),
        good.left(good.size() - 2), // data chunk beyond the file
        makeWav(WavSpec{.bits = 16, .frames = 0}),
        zeroChannels,
        QByteArray("this is no sound file, it is text, long enough for a header"),
    };
    for (const QByteArray& bytes : cases) {
        const IrFileRead r = readIrFile(bytes, write("b.wav", bytes), converter);
        EXPECT_TRUE(r.samples.isEmpty()) << bytes.left(16).toHex().constData();
        EXPECT_FALSE(r.error.isEmpty());
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(ReadIrFile, ALongFileIsConvertedFromItsStartOnly)
{
    struct Case {
        const char* what;
        WavSpec spec;
        // Whether the converter is handed a shorter file in place of the original path. That start
        // must still cover 1024 samples at 44100 Hz, which is 2229 frames at 96000 Hz.
        bool cut;
    };
    const Case cases[] = {
        {"short: the file itself", {.bits = 16, .frames = 2000}, false},
        {"3 s at 96 kHz stereo", {.rate = 96000, .channels = 2, .frames = 288000}, true},
        {"float with chunks after the data",
         {.bits = 32, .frames = 100000, .floating = true, .before = {{"JUNK", 10}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = makeWav(c.spec) + chunk("LIST", 6);
        const QString path = write("long.wav", bytes);
        QString given;
        QByteArray givenBytes;
        // The bytes are read during the call, because a shortened file is gone once readIrFile
        // returns.
        const WavConverter converter = [&](const QString& p) -> std::optional<QString> {
            given = p;
            QFile f(p);
            f.open(QIODevice::ReadOnly);
            givenBytes = f.readAll();
            return QString();
        };
        readIrFile(bytes, path, converter);
        EXPECT_EQ(given != path, c.cut);
        const std::optional<WavLayout> whole = inspectWav(bytes);
        const std::optional<WavLayout> start = inspectWav(givenBytes);
        ASSERT_TRUE(whole && start);
        EXPECT_EQ(start->sampleRate, whole->sampleRate);
        EXPECT_EQ(start->channels, whole->channels);
        // The cut has to fall between frames; a split one would leave a partial sample at the end.
        EXPECT_EQ(start->dataSize % whole->blockAlign, 0);
        EXPECT_EQ(givenBytes.mid(start->dataOffset, start->dataSize),
                  bytes.mid(whole->dataOffset, start->dataSize));
        // Enough for 1024 samples at 44100 Hz.
        EXPECT_GE(start->dataSize / whole->blockAlign, 1024 * qint64(whole->sampleRate) / 44100);
        if (c.cut) {
            EXPECT_LT(givenBytes.size(), bytes.size());
            EXPECT_FALSE(QFile::exists(given)) << "the start's file is removed";
        }
    }
}
