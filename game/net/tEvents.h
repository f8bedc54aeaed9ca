#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace zorbel {

// The transport's auto-reset events. They share one lock so that a thread can wait for any of
// several; a wait clears the events it returns for. Stop wakes every waiter for good.
class tEvents {
public:
    enum Event : unsigned {
        NeueOutputNachricht = 1u << 0,      // an outgoing entry was added
        EmpfBestErhalten = 1u << 1,         // an acknowledgement arrived
        NeueNachrichtFertig = 1u << 2,      // an incoming message is complete
        OutputNachrichtGeschickt = 1u << 3, // kept for the full set; nothing waits for it
    };

    void Signal(unsigned events) {
        {
            std::lock_guard lock(mutex_);
            set_ |= events;
        }
        changed_.notify_all();
    }

    // Waits until one of the events is set or Stop was called; returns the events that woke
    // it (0 on stop) and clears them.
    unsigned WaitAny(unsigned events) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || (set_ & events) != 0; });
        const unsigned woke = set_ & events;
        set_ &= ~events;
        return woke;
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
    }

    bool Stopped() const {
        std::lock_guard lock(mutex_);
        return stopped_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    unsigned set_ = 0;
    bool stopped_ = false;
};

} // namespace zorbel
