#pragma once

#include <QString>

#include <memory>

namespace velantro {

class WindowContext;

// The pedal's report of a factory reset started on the pedal itself
// (wire::kFactoryResetProgress, int32 percent): at 0 the loading dialog opens; at 100 it closes
// and the pedal's lists, current preset (index, preset and modified flag) and
// settings are read again, one request after the other, each waiting for its
// own notice. One per connection; one reload at a
// time. A failed request or wait (nothing sent, no answer in time, device
// lost, connection dropped) ends the reload there.
class VXFactoryReset : public std::enable_shared_from_this<VXFactoryReset> {
public:
    // The loading text, itself the translation key.
    static inline const QString kLoadingText = QStringLiteral("恢复出厂设置");

    explicit VXFactoryReset(WindowContext& context) : m_context(context) {}

    void progress(qint64 percent);
    bool reloading() const { return m_reloading; }

private:
    void runStep(int step);

    WindowContext& m_context;
    bool m_reloading = false;
};

} // namespace velantro
