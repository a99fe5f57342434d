#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace velantro {

class WindowContext;

// One clone conversion by the device library. The library fills `output`
// and `length` on its own thread after the call returns, so both live here
// until it has reported the conversion finished, or its connection is closed.
struct CloneConversion {
    std::vector<std::uint8_t> output;
    std::uint64_t length = 0;
    // Set by whoever waits for it; cleared when it stops waiting.
    std::function<void(double fraction)> onProgress;
    std::function<void(const CloneConversion&)> onFinished;
};

// The window's conversions in the order the library was given them. The
// library works through them in that order, so its progress (kind 2) and
// finished (kind 3) reports belong to the oldest one not finished yet. A
// conversion that never reports holds the later reports of its connection
// back: they are then taken for it (and ignored, its owner having given up)
// and the later conversions end by their guards; nothing is ever sent with
// another file's data.
class CloneConversions : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t kOutputSize = 50000;

    explicit CloneConversions(WindowContext& context);
    static CloneConversions& of(WindowContext& context);

    // Starts converting `modelFile`; null when the library refused (a result
    // that is not positive) or is missing.
    std::shared_ptr<CloneConversion> start(quintptr handle, const QString& inputWav,
                                           const QString& outputWav, const QString& modelFile);
    std::size_t running() const { return m_running.size(); }

private:
    void progress(std::int64_t kind, std::int64_t current, std::int64_t total);

    WindowContext& m_context;
    std::deque<std::shared_ptr<CloneConversion>> m_running;
};

} // namespace velantro
