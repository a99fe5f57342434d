/*
 * Keeps a list of entries, each holding data the library may still read, and erases an entry when
 * its matching report arrives or its connection closes. A send is entered through PendingSend
 * before its call and gets its id afterwards; a completion that arrives in between is noted in a
 * set and settled once the id is known.
 */
#include "LinkBuffers.h"

#include <algorithm>

namespace velantro {

namespace {
// Progress kinds of the library's reports.
constexpr qint64 kFirmwareProgress = 1;
constexpr qint64 kConversionFinished = 3;
} // namespace

LinkBuffers::PendingSend::PendingSend(LinkBuffers& buffers, quintptr handle, Held held)
    : m_buffers(buffers)
{
    // A list iterator stays valid while other entries come and go, so m_entry can be held across
    // the call.
    m_entry = m_buffers.m_entries.insert(m_buffers.m_entries.end(),
                                         Entry{handle, Until::sendComplete, {}, std::move(held)});
    ++m_buffers.m_sendsInCall;
}

LinkBuffers::PendingSend::~PendingSend()
{
    // Without an id nothing can complete it: the library did not take it.
    if (!m_done)
        sent(std::nullopt);
}

void LinkBuffers::PendingSend::sent(std::optional<qint64> messageId)
{
    if (m_done)
        return;
    m_done = true;
    const quintptr handle = m_entry->handle;
    // If the call returns 7 and {handle, 7} is already noted, the entry is freed now, as its
    // completion has already been reported.
    const bool completed = messageId && m_buffers.m_completedInCall.erase({handle, *messageId}) > 0;
    if (!messageId || *messageId < 0 || completed)
        m_buffers.release(m_entry);
    else
        m_entry->messageId = messageId;
    // With no send call running, leftover notes have no entry to settle. Clearing them keeps a
    // later message with a reused id from being freed early.
    if (--m_buffers.m_sendsInCall == 0)
        m_buffers.m_completedInCall.clear();
}

void LinkBuffers::sendCompleted(quintptr handle, qint64 messageId)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        // An entry whose call is still running has no id and cannot match, so its completion is
        // noted in the set below.
        return e.until == Until::sendComplete && e.handle == handle && e.messageId == messageId;
    });
    if (it != m_entries.end())
        release(it);
    else if (m_sendsInCall > 0)
        m_completedInCall.insert({handle, messageId});
}

void LinkBuffers::keepUntilUpdateEnds(quintptr handle, Held held)
{
    m_entries.push_back(Entry{handle, Until::updateEnd, {}, std::move(held)});
}

void LinkBuffers::keepUntilConverted(quintptr handle, Held held)
{
    m_entries.push_back(Entry{handle, Until::conversionEnd, {}, std::move(held)});
}

void LinkBuffers::progress(quintptr handle, qint64 kind, qint64 current, qint64 total)
{
    if (kind == kFirmwareProgress && current >= total) {
        // Drops every update text of the handle, while a finished conversion drops just one entry.
        std::erase_if(m_entries, [&](const Entry& e) {
            return e.until == Until::updateEnd && e.handle == handle;
        });
    } else if (kind == kConversionFinished) {
        const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
            return e.until == Until::conversionEnd && e.handle == handle;
        });
        if (it != m_entries.end())
            release(it);
    }
}

void LinkBuffers::connectionClosed(quintptr handle)
{
    // A send still in its call keeps its entry until the call has returned.
    std::erase_if(m_entries, [&](const Entry& e) {
        // For a send, having an id shows that its call has returned; update and conversion entries
        // never have one and go at once.
        return e.handle == handle && (e.until != Until::sendComplete || e.messageId);
    });
}

int LinkBuffers::heldCount(std::optional<quintptr> handle) const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return !handle || e.handle == *handle;
    }));
}

void LinkBuffers::release(std::list<Entry>::iterator entry)
{
    m_entries.erase(entry);
}

} // namespace velantro
