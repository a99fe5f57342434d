#pragma once

#include <QtGlobal>

#include <list>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace velantro {

// What the program hands the device link library that the library may go on
// using after the call has returned: a message's bytes until its send-complete,
// a firmware path until the update's last progress report, the texts of a
// clone conversion until its completion report. Each is kept here until then,
// or until the library has closed its connection, and freed at that point, so
// a library that works after returning never reads freed memory and nothing
// is kept for good. One per application (in the LinkHub, shared by all
// windows: a send-complete may reach another window's binding than the one
// that sent). UI thread only, like every call into the library.
class LinkBuffers {
public:
    using Held = std::shared_ptr<const void>;

private:
    enum class Until { sendComplete, updateEnd, conversionEnd };
    struct Entry {
        quintptr handle = 0;
        Until until = Until::sendComplete;
        std::optional<qint64> messageId; // unknown while the send call runs
        Held held;
    };

public:
    // A message about to be sent on `handle`: kept from before the call, as
    // the library may report it complete while the call runs. `sent` gives it
    // the id the call returned, or drops it when nothing went out.
    class PendingSend {
    public:
        PendingSend(LinkBuffers& buffers, quintptr handle, Held held);
        ~PendingSend();
        PendingSend(const PendingSend&) = delete;
        PendingSend& operator=(const PendingSend&) = delete;
        void sent(std::optional<qint64> messageId);

    private:
        LinkBuffers& m_buffers;
        std::list<Entry>::iterator m_entry;
        bool m_done = false;
    };

    LinkBuffers() = default;
    LinkBuffers(const LinkBuffers&) = delete;
    LinkBuffers& operator=(const LinkBuffers&) = delete;

    // The library's send-complete for `messageId` on `handle`.
    void sendCompleted(quintptr handle, qint64 messageId);
    // A firmware update or clone conversion that started on `handle`.
    void keepUntilUpdateEnds(quintptr handle, Held held);
    void keepUntilConverted(quintptr handle, Held held);
    // A progress report of `handle`: kind 1 at its total ends the update, kind
    // 3 the oldest conversion (the library converts in the order it is given).
    void progress(quintptr handle, qint64 kind, qint64 current, qint64 total);
    // The library has closed `handle`: it uses nothing of it any more.
    void connectionClosed(quintptr handle);

    // How much is kept for `handle` (every handle with 0): diagnostics and tests.
    int heldCount(std::optional<quintptr> handle = std::nullopt) const;

private:
    void release(std::list<Entry>::iterator entry);

    std::list<Entry> m_entries; // oldest first
    // Completions reported while their send call was still running.
    std::set<std::pair<quintptr, qint64>> m_completedInCall;
    int m_sendsInCall = 0;
};

} // namespace velantro
