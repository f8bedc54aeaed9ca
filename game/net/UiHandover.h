#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace zorbel {

// Hands work from the network threads to the user-interface thread (the thread that created
// the object). Call waits until the work has run, like a blocking queued call, but Cancel
// releases every waiter at once: a thread that waits for the user-interface thread must not
// keep a shutdown (which joins it from that very thread) from finishing.
class UiHandover {
public:
    UiHandover();
    ~UiHandover();
    UiHandover(const UiHandover&) = delete;
    UiHandover& operator=(const UiHandover&) = delete;

    // Runs the work on the user-interface thread and waits for it. False when cancelled.
    bool Call(std::function<void()> work);
    // Runs the work on the user-interface thread later, without waiting.
    void Post(std::function<void()> work);
    // Work not yet run is dropped; waiting callers return.
    void Cancel();

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable finished;
        bool cancelled = false;
    };

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::unique_ptr<QObject> context_;
};

} // namespace zorbel
