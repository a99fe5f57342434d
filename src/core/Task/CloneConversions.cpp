#include "CloneConversions.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/Console.h"
#include "core/common/WindowContext.h"
#include "core/usb_tools/DeviceManager.h"

#include <algorithm>

namespace velantro {

namespace {
constexpr std::int64_t kConversionProgress = 2;
constexpr std::int64_t kConversionFinished = 3;
} // namespace

CloneConversions::CloneConversions(WindowContext& context) : m_context(context)
{
    context.bus().on<VXMessageProcessEvent>(
        this, [this](const VXMessageProcessEvent& e) { progress(e.kind, e.current, e.total); });
    // The connection is closed by then: the library writes nothing more.
    connect(&context, &WindowContext::connectionStateDropped, this, [this] { m_running.clear(); });
}

CloneConversions& CloneConversions::of(WindowContext& context)
{
    return context.service<CloneConversions>();
}

std::shared_ptr<CloneConversion> CloneConversions::start(quintptr handle, const QString& inputWav,
                                                         const QString& outputWav,
                                                         const QString& modelFile)
{
    auto conversion = std::make_shared<CloneConversion>();
    // The buffer has its full size before its address is handed over; resizing it later would move
    // the bytes the library still writes to.
    conversion->output.assign(kOutputSize, 0);
    const std::optional<int> result = DeviceManager::sharedInstance(m_context).namConvertCloData(
        handle, inputWav, outputWav, modelFile, conversion->output.data(), &conversion->length);
    if (!result || *result <= 0) {
        consoleLine(
            QStringLiteral("[CLONE]the converter refused %1 (%2).")
                .arg(modelFile, result ? QString::number(*result) : QStringLiteral("missing")));
        return nullptr;
    }
    m_running.push_back(conversion);
    return conversion;
}

void CloneConversions::progress(std::int64_t kind, std::int64_t current, std::int64_t total)
{
    if (kind != kConversionProgress && kind != kConversionFinished)
        return;
    if (m_running.empty()) {
        consoleLine(QStringLiteral("[CLONE]a converter report for no conversion."));
        return;
    }
    // This copy keeps the conversion alive after pop_front() has removed the queue's own
    // reference.
    const std::shared_ptr<CloneConversion> conversion = m_running.front();
    // With current 30 and total 120 the fraction is 0.25; a current above the total is clamped to
    // 1.0.
    if (kind == kConversionProgress) {
        // A total of 0 says nothing about how far it got.
        if (total > 0 && conversion->onProgress)
            conversion->onProgress(std::clamp(double(current) / double(total), 0.0, 1.0));
        return;
    }
    m_running.pop_front();
    // The callback is taken out before it runs, so it cannot run twice, and the entry has already
    // left the queue if the callback starts another conversion.
    if (std::function<void(const CloneConversion&)> done =
            std::exchange(conversion->onFinished, {})) {
        conversion->onProgress = {};
        done(*conversion);
    }
}

} // namespace velantro
