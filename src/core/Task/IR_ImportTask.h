#pragma once

#include "ImportTask.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace velantro {

class WindowContext;

// A batch of user IR files to write into the pedal's user IR slots. Entry i
// of the four parallel lists is one file: target slot, path, bytes, name.
// Each file goes out as one 4128-byte write message (slot, 0, checksum, name,
// the first 4096 bytes of its IR sample list). Create it with std::make_shared.
class IR_ImportTask : public ImportTask {
public:
    static constexpr int kNameBytes = 20;
    // The pedal reports names back in 17-byte fields with a terminating zero.
    static constexpr int kNameLimit = 16;

    IR_ImportTask(WindowContext& context, QList<int> locations, QStringList paths,
                  QList<QByteArray> datas, QStringList names);

    // Queues the batch (it starts at once when nothing else runs). A batch
    // without files does not start.
    void importIR();

    const QStringList& paths() const { return m_paths; }
    const QList<QByteArray>& datas() const { return m_datas; }

    // The IR name of a file name: every ".wav" removed, then cut to 16 bytes
    // of UTF-8 at a character boundary.
    static QString irName(const QString& fileName);
    // The sum of every byte of the sample list, of the name's UTF-8 bytes and
    // of the slot's four little-endian bytes, as the pedal checks it.
    static qint64 checkSum(const QByteArray& sampleList, const QString& name, int slot);
    // The write message of one file.
    static VXPayload payload(int slot, const QString& name, const QByteArray& sampleList);

    // The IR sample list of the current file (converted through the device
    // library when needed, the converted copy then replacing the file's bytes);
    // empty when the file is unusable.
    QByteArray getWavData();

protected:
    void beginFile() override;

private:
    QStringList m_paths;
    QList<QByteArray> m_datas;
};

// Appends `task` to the window's queue and feeds it the start input when
// adding it dropped nothing (it waits behind a running task otherwise).
void startImportTask(WindowContext& context, std::shared_ptr<VXTask> task);

} // namespace velantro
