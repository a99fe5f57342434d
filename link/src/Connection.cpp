/*
 * Runs one worker thread per connection and turns its results into integer lists posted to the
 * editor's port. Work enters through enqueue(), or through schedule() when it has a due time, and
 * run() takes it out one item at a time; the post functions then pass their lists to the shared
 * Posting object, whose mutex serialises them with install(). Send completions take another path:
 * addCompletion() notes the calling thread, and deliverCompletions() later calls back directly on
 * that same thread. After stop(), new work is refused and waiting work is dropped.
 */
#include "Connection.h"

#include <algorithm>

namespace vxlink {

namespace {
std::int64_t asInteger(const void* pointer)
{
    return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(pointer));
}
template <class F> std::int64_t functionAsInteger(F* function)
{
    return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(function));
}
} // namespace

// Replaces the interface under the mutex that post() holds during its call, so on return no post
// through the old one is still running. A null pointer, a wrong version or a missing post function
// also removes the interface installed before.
bool Posting::install(const VXPostingInterface* postingInterface)
{
    std::lock_guard lock(m_mutex);
    if (!postingInterface || postingInterface->version != VX_POSTING_INTERFACE_VERSION ||
        !postingInterface->post) {
        m_installed = false;
        m_interface = {};
        return false;
    }
    m_interface = *postingInterface;
    m_installed = true;
    return true;
}

void* Posting::context()
{
    std::lock_guard lock(m_mutex);
    return m_installed ? m_interface.context : nullptr;
}

bool Posting::post(std::int64_t port, const std::vector<std::int64_t>& values)
{
    std::lock_guard lock(m_mutex);
    // Port 0 counts as no port, so the list is dropped and the caller gets false.
    if (!m_installed || port == 0)
        return false;
    return m_interface.post(m_interface.context, port, values.data(),
                            static_cast<std::int32_t>(values.size())) != 0;
}

Connection::Connection(VXLinkHandle handle, Posting& posting, VXReceiveCallback receive,
                       VXStateCallback state, VXSendCompleteCallback sendComplete)
    : m_handle(handle), m_posting(posting), m_receive(receive), m_state(state),
      m_sendComplete(sendComplete)
{
    // Started last: every member is built by now.
    m_worker = std::thread([this] { run(); });
}

Connection::~Connection()
{
    stop();
}

bool Connection::enqueue(std::function<void()> work)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return false;
        m_queue.push_back(std::move(work));
    }
    m_wake.notify_one();
    return true;
}

bool Connection::schedule(Clock::time_point due, std::function<void()> post)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return false;
        // Due times never go backwards: if one item is due at 50 ms and the next asks for 30 ms,
        // the second also gets 50 ms. This keeps the answers in order and the earliest one at the
        // front, where run() looks.
        m_lastDue = std::max(due, m_lastDue);
        m_scheduled.emplace_back(m_lastDue, std::move(post));
    }
    m_wake.notify_one();
    return true;
}

void Connection::waitIdle()
{
    std::unique_lock lock(m_mutex);
    // An item leaves its queue before it runs, so empty queues alone do not mean idle; m_busy
    // covers that gap. Work on the worker must not wait here, as its own m_busy would hold it.
    m_idle.wait(
        lock, [this] { return m_stopping || (m_queue.empty() && m_scheduled.empty() && !m_busy); });
}

void Connection::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
        m_scheduled.clear();
    }
    m_wake.notify_all();
    m_idle.notify_all();
    std::call_once(m_joined, [this] {
        // A thread cannot join itself, so when the last step of stopping happens on the worker, it
        // is detached instead.
        if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id())
            m_worker.join();
        else if (m_worker.joinable())
            m_worker.detach();
    });
}

void Connection::run()
{
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(m_mutex);
            while (!m_stopping) {
                // A due item goes ahead of the queue, while one not yet due does not hold queued
                // work back.
                if (!m_scheduled.empty() && m_scheduled.front().first <= Clock::now()) {
                    work = std::move(m_scheduled.front().second);
                    m_scheduled.pop_front();
                    break;
                }
                if (!m_queue.empty()) {
                    work = std::move(m_queue.front());
                    m_queue.pop_front();
                    break;
                }
                if (m_scheduled.empty())
                    m_wake.wait(lock);
                else
                    m_wake.wait_until(lock, m_scheduled.front().first);
            }
            if (m_stopping)
                break;
            m_busy = true;
        }
        // Runs without the lock, so the work itself may call enqueue() or schedule().
        work();
        {
            std::lock_guard lock(m_mutex);
            m_busy = false;
        }
        m_idle.notify_all();
    }
    m_idle.notify_all();
}

bool Connection::postState(std::int32_t state)
{
    return m_posting.post(m_port.load(),
                          {VX_PORT_STATE, functionAsInteger(m_state), asInteger(m_handle), state});
}

bool Connection::postReply(std::uint32_t address, const std::vector<std::uint8_t>& bytes)
{
    // The bytes need only live for the post: the program copies them.
    return m_posting.post(m_port.load(),
                          {VX_PORT_RECEIVE, functionAsInteger(m_receive), asInteger(m_handle),
                           static_cast<std::int64_t>(address), asInteger(bytes.data()),
                           static_cast<std::int64_t>(bytes.size()), 0});
}

bool Connection::postProgress(std::int32_t kind, std::int32_t current, std::int32_t total)
{
    return m_posting.post(m_port.load(), {VX_PORT_PROGRESS, functionAsInteger(m_progress.load()),
                                          asInteger(m_handle), kind, current, total, 0});
}

bool Connection::postRaw(const std::vector<std::int64_t>& values)
{
    return m_posting.post(m_port.load(), values);
}

std::int32_t Connection::nextMessageId()
{
    std::lock_guard lock(m_completionMutex);
    const std::int32_t id = m_nextId;
    // Resumes at 1 after INT32_MAX, which avoids signed overflow and keeps clear of -1, the result
    // for nothing sent.
    m_nextId = m_nextId == INT32_MAX ? 1 : m_nextId + 1;
    return id;
}

void Connection::addCompletion(std::int32_t messageId)
{
    std::lock_guard lock(m_completionMutex);
    m_completions.push_back({std::this_thread::get_id(), messageId});
}

// Entries are removed before their callbacks run, so a nested call cannot report an id twice.
// Those of other threads stay until their own thread calls.
void Connection::deliverCompletions()
{
    std::vector<std::int32_t> due;
    {
        std::lock_guard lock(m_completionMutex);
        const auto self = std::this_thread::get_id();
        for (auto it = m_completions.begin(); it != m_completions.end();) {
            if (it->thread == self) {
                due.push_back(it->id);
                it = m_completions.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Outside the lock: the callback may call the library again.
    if (m_sendComplete) {
        for (std::int32_t id : due)
            m_sendComplete(m_handle, id, 0, 0);
    }
}

} // namespace vxlink
