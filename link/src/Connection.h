#pragma once

#include "velantro_link.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vxlink {

class Posting;

// One open connection: its callbacks, its receive port and a worker thread on
// which the pedal runs and from which every state, reply and progress report
// is posted, in order.
class Connection {
public:
    Connection(VXLinkHandle handle, Posting& posting, VXReceiveCallback receive,
               VXStateCallback state, VXSendCompleteCallback sendComplete);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    VXLinkHandle handle() const { return m_handle; }
    void setPort(std::int64_t port) { m_port.store(port); }
    void setProgress(VXProgressCallback progress) { m_progress.store(progress); }

    using Clock = std::chrono::steady_clock;

    // Runs `work` on the worker thread after everything queued before it.
    // False once the connection is stopping.
    bool enqueue(std::function<void()> work);
    // Runs `post` on the worker thread at `due`, and after every post
    // scheduled before it (a later one never overtakes an earlier one, as on
    // a wire). Due posts run before queued work. False once stopping.
    bool schedule(Clock::time_point due, std::function<void()> post);
    // Blocks until the worker has run everything queued and scheduled so far.
    void waitIdle();
    // Stops the worker and joins it; later calls do nothing.
    void stop();

    // Posts from the worker thread (or any thread): false when not delivered.
    bool postState(std::int32_t state);
    bool postReply(std::uint32_t address, const std::vector<std::uint8_t>& bytes);
    bool postProgress(std::int32_t kind, std::int32_t current, std::int32_t total);
    bool postRaw(const std::vector<std::int64_t>& values);

    // A send-complete report waits for the sender's thread to call the library
    // again; the sender has then stored the message id.
    std::int32_t nextMessageId();
    void addCompletion(std::int32_t messageId);
    void deliverCompletions();

    std::atomic<std::int32_t> messagesReceived{0};
    // The pedal restarted under this connection: it stays unusable.
    std::atomic<bool> dropped{false};

private:
    void run();

    VXLinkHandle m_handle;
    Posting& m_posting;
    VXReceiveCallback m_receive;
    VXStateCallback m_state;
    VXSendCompleteCallback m_sendComplete;
    std::atomic<std::int64_t> m_port{0};
    std::atomic<VXProgressCallback> m_progress{nullptr};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_queue;
    std::deque<std::pair<Clock::time_point, std::function<void()>>> m_scheduled;
    Clock::time_point m_lastDue{};
    bool m_stopping = false;
    bool m_busy = false;
    std::once_flag m_joined;
    std::thread m_worker;

    std::mutex m_completionMutex;
    struct Completion {
        std::thread::id thread;
        std::int32_t id;
    };
    std::vector<Completion> m_completions;
    std::int32_t m_nextId = 1;
};

// The installed posting interface; a post and an (un)install never overlap.
class Posting {
public:
    bool install(const VXPostingInterface* postingInterface);
    void* context();
    bool post(std::int64_t port, const std::vector<std::int64_t>& values);

private:
    std::mutex m_mutex;
    bool m_installed = false;
    VXPostingInterface m_interface{};
};

} // namespace vxlink
