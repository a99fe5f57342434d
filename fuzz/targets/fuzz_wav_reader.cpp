// The IR reader over any bytes as a WAV file: the chunk walk, the widening
// into the pedal's sample list and the cut start for the converter never
// read outside the bytes, and what they give holds together. Then the whole
// read of a user's file as the IR import does it, with the device library's
// converter for files not in the pedal's form: a list of the pedal's length
// or a reason, a converted copy only in the pedal's form, and no working
// file left behind.
//
// Input: the file's bytes.
#include "FuzzSupport.h"

#include "core/common/WindowContext.h"
#include "core/usb_tools/DeviceManager.h"
#include "core/wav_path_util/WavReader.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

using namespace velantro;

namespace {

bool possibleListLength(qsizetype size)
{
    return size >= kIrDataBytes + 1 && size <= 5464;
}

// The reader and the converter put their working files in the temporary
// folder: one of this process's own, which must be empty after each read.
QDir& workFolder()
{
    static QTemporaryDir folder;
    static QDir dir = [] {
        if (!folder.isValid())
            fuzz::fail("no temporary folder");
        qputenv("TMPDIR", folder.path().toLocal8Bit());
        return QDir(folder.path());
    }();
    return dir;
}

void readAsImport(const QByteArray& bytes)
{
    static WindowContext context;
    QDir& folder = workFolder();
    const fuzz::MemoryFile file(bytes);
    DeviceManager& library = DeviceManager::sharedInstance(context);
    const IrFileRead read = readIrFile(
        bytes, file.path(), [&library](const QString& path) { return library.getNormalWav(path); });
    if (!folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        fuzz::fail("a working file left behind");
    if (read.samples.isEmpty()) {
        if (read.error.isEmpty())
            fuzz::fail("an unusable file without a reason");
        return;
    }
    if (!possibleListLength(read.samples.size()))
        fuzz::fail("an imported sample list of an impossible length");
    const std::optional<WavLayout> sent = inspectWav(read.fileBytes);
    if (!sent || (read.converted && !isPedalForm(*sent)))
        fuzz::fail("samples read from a copy not in the pedal's form");
    if (!read.converted && read.fileBytes != bytes)
        fuzz::fail("an unconverted file's bytes changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    fuzz::ensureLinkLibrary();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)getFileWavHdr(bytes);
    const QByteArray list = irSampleList(bytes);
    if (!list.isEmpty() && !possibleListLength(list.size()))
        fuzz::fail("a sample list of an impossible length");
    (void)dropChunksBeforeFmt(bytes);
    const std::optional<WavLayout> layout = inspectWav(bytes);
    if (layout) {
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
    }
    readAsImport(bytes);
    return 0;
}
