// The files chosen in the user IR or clone import window, through the
// window's tests (extension, count, name characters, a regular file, size,
// readable), and for an
// accepted choice the transfer message each file's name goes into. A refused
// choice keeps no contents and names its reason; an accepted one holds only
// names of the right extension (a name without a dot is its own extension)
// and characters, at most the window's number of files, each an existing
// file (IR: with its contents, whole at these sizes), and every name makes a message of the
// pedal's exact size.
//
// Input: kind byte (bit 0: clone) | up to 24 entries, each: name length byte,
// name (UTF-8), flags byte (bit 0: no file, bit 1: a folder instead),
// content length byte, content.
#include "FuzzSupport.h"

#include "core/Task/CLONE_ImportTask.h"
#include "core/Task/IR_ImportTask.h"
#include "core/file_select/UserImportFiles.h"
#include "core/usb_tools/VXMessageManager.h"
#include "core/wav_path_util/WavReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace velantro;
using namespace velantro::file_select;

namespace {

constexpr int kMaxEntries = 24;

struct Entry {
    QString name;
    QByteArray content;
    bool exists = true;
    bool folder = false;
};

bool isRefusal(const QString& key, ImportKind kind)
{
    return key == kWrongFileType || key == kUnsupportedName || key == kUnreadableFile ||
           key == kNotAFile || key == kTooLarge || key == userImportRules(kind).tooManyKey;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    fuzz::Input in(data, size);
    const ImportKind kind = (in.byte() & 1) ? ImportKind::Clone : ImportKind::IR;
    QList<Entry> entries;
    while (in.remaining() > 0 && entries.size() < kMaxEntries) {
        Entry e;
        e.name = QString::fromUtf8(in.bytes(in.byte()));
        const std::uint8_t flags = in.byte();
        e.exists = !(flags & 1);
        e.folder = flags & 2;
        e.content = in.bytes(in.byte());
        entries.append(e);
    }

    // Each entry in a folder of its own, so that names may repeat.
    QTemporaryDir root;
    if (!root.isValid())
        fuzz::fail("no temporary folder");
    QStringList chosen;
    for (int i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const QString folder = root.filePath(QString::number(i));
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + e.name;
        chosen.append(e.name.isEmpty() ? QString() : path);
        // Only a plain name can be made; a name with a separator names a
        // file that does not exist.
        if (!e.exists || e.name.isEmpty() || e.name.contains(QLatin1Char('/')) ||
            e.name == QLatin1String(".") || e.name == QLatin1String(".."))
            continue;
        if (e.folder) {
            QDir().mkpath(path);
            continue;
        }
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(e.content);
    }

    const UserImportRules& rules = userImportRules(kind);
    const UserImportChoice choice = readUserImportChoice(kind, chosen);
    if (choice.paths.size() != choice.names.size())
        fuzz::fail("a name for each path");
    if (!choice.refusalKey.isEmpty()) {
        if (!isRefusal(choice.refusalKey, kind))
            fuzz::fail("an unknown refusal");
        if (!choice.datas.isEmpty() || choice.accepted())
            fuzz::fail("a refused choice keeps contents");
        if ((choice.refusalKey == kUnreadableFile || choice.refusalKey == kNotAFile ||
             choice.refusalKey == kTooLarge) &&
            !choice.names.contains(choice.refusalDetail))
            fuzz::fail("a refused file not named");
        return 0;
    }
    if (!checkFileLegality(choice.names, rules.extension) || choice.paths.size() > rules.maxFiles)
        fuzz::fail("a choice of the wrong kind or size accepted");
    for (int i = 0; i < choice.paths.size(); ++i) {
        const QString& name = choice.names[i];
        if (!isValidString(name) || !QFileInfo(choice.paths[i]).isFile())
            fuzz::fail("an accepted choice holds an unusable file");
        QFile file(choice.paths[i]);
        if (!file.open(QIODevice::ReadOnly))
            fuzz::fail("an accepted file does not read");
        if (kind == ImportKind::IR && choice.datas.value(i) != file.readAll())
            fuzz::fail("IR contents not as read");
    }
    if (kind == ImportKind::Clone && !choice.datas.isEmpty())
        fuzz::fail("clone contents kept");
    if (kind == ImportKind::IR && choice.datas.size() != choice.paths.size())
        fuzz::fail("IR contents missing");

    // The transfer message of each accepted name.
    for (int i = 0; i < choice.names.size(); ++i) {
        const int slot = i % rules.slotCount;
        const bool clone = kind == ImportKind::Clone;
        const QString name = clone ? CLONE_ImportTask::cloneName(choice.names[i])
                                   : IR_ImportTask::irName(choice.names[i]);
        if (name.toUtf8().size() >
            (clone ? CLONE_ImportTask::kNameLimit : IR_ImportTask::kNameLimit))
            fuzz::fail("a slot name longer than the pedal takes");
        const QByteArray body(clone ? CLONE_ImportTask::kCloneDataBytes : kIrDataBytes, '\x5A');
        const VXPayload payload = clone ? CLONE_ImportTask::payload(slot, name, body)
                                        : IR_ImportTask::payload(slot, name, body);
        const auto message = VXMessageManager::makeDataList(payload);
        const qsizetype wanted = clone ? 8872 : 4128;
        if (!message || message->size() != wanted)
            fuzz::fail("a transfer message of the wrong size");
    }
    return 0;
}
