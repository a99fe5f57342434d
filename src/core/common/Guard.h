#pragma once

#include <QDebug>
#include <QString>

#include <exception>
#include <utility>

namespace velantro {

// Runs one unit of event-loop work (a timer, a queued call, a bus delivery, a
// port message) so that nothing thrown inside it ever crosses the event loop:
// the failure is logged with the place it happened and the loop goes on.
template <class F> bool guarded(const char* where, F&& work) noexcept
{
    try {
        std::forward<F>(work)();
        return true;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("[guard] %1 failed: %2")
                                    .arg(QString::fromUtf8(where), QString::fromUtf8(e.what()));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[guard] %1 failed with an unknown error")
                                    .arg(QString::fromUtf8(where));
    }
    return false;
}

} // namespace velantro
