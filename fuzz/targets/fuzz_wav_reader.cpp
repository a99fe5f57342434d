// The IR reader over any bytes as a WAV file: the chunk walk, the widening
// into the pedal's sample list and the cut start for the converter never
// read outside the bytes, and what they give holds together.
//
// Input: the file's bytes.
#include "FuzzSupport.h"

#include "wav_path_util/WavReader.h"

using namespace velantro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)getFileWavHdr(bytes);
    const QByteArray list = irSampleList(bytes);
    if (!list.isEmpty() && (list.size() < kIrDataBytes + 1 || list.size() > 5464))
        fuzz::fail("a sample list of an impossible length");
    (void)dropChunksBeforeFmt(bytes);
    const std::optional<WavLayout> layout = inspectWav(bytes);
    if (!layout)
        return 0;
    if (layout->dataOffset + layout->dataSize > bytes.size() || layout->dataSize <= 0)
        fuzz::fail("a data chunk outside the file");
    const QByteArray prefix = conversionPrefix(bytes, *layout);
    if (prefix.size() > bytes.size())
        fuzz::fail("the start is longer than the file");
    if (prefix.size() < bytes.size()) {
        const std::optional<WavLayout> start = inspectWav(prefix);
        if (!start || start->channels != layout->channels ||
            start->sampleRate != layout->sampleRate || start->dataSize >= layout->dataSize)
            fuzz::fail("the start of a file is no WAV file of the same kind");
    }
    return 0;
}
