#pragma once

#include "ImportTask.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace velantro {

class WindowContext;
struct CloneConversion;

// A batch of clone model files to convert and write into the pedal's user
// clone slots. Entry i of the three parallel lists: target slot, path, name.
// The device library converts each model into clone data (its progress is
// shown within the file's share of the bar); the first 8840 bytes go out in
// one 8872-byte write message. Create it with std::make_shared.
class CLONE_ImportTask : public ImportTask {
public:
    static constexpr int kCloneDataBytes = 8840;
    static constexpr int kNameBytes = 20;
    // The pedal reports names back in 17-byte fields with a terminating zero.
    static constexpr int kNameLimit = 16;

    CLONE_ImportTask(WindowContext& context, QList<int> locations, QStringList paths,
                     QStringList names);

    // Queues the batch; a batch without files does not start.
    void importCLONE();

    const QStringList& paths() const { return m_paths; }

    // Every ".nam" removed, then cut to 16 bytes of UTF-8 at a character boundary.
    static QString cloneName(const QString& fileName);
    // The write message of one file; the checksum adds the data bytes only.
    static VXPayload payload(int slot, const QString& name, const QByteArray& cloneData);

    // x: how far the current file's conversion is, 0 to 1.
    void updateTotalProgress(double x);

protected:
    void beginFile() override;
    void stopFile() override;

private:
    void converted(const CloneConversion& conversion);
    void conversionFailed(const QString& why);

    QStringList m_paths;
    std::shared_ptr<CloneConversion> m_conversion;
    QTimer m_guard;
};

} // namespace velantro
