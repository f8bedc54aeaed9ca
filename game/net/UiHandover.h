#pragma once

#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace zorbel::net {

// Hands work from the network threads to the user-interface thread (the thread that created
// the object), without waiting for it. Cancel drops whatever has not run yet: after a shutdown
// nothing of the network runs any more.
class UiHandover {
public:
    UiHandover();
    ~UiHandover();
    UiHandover(const UiHandover&) = delete;
    UiHandover& operator=(const UiHandover&) = delete;

    // Runs the work on the user-interface thread later.
    void post(std::function<void()> work);
    void cancel();

private:
    struct Shared {
        std::mutex mutex;
        bool cancelled = false;
    };

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::unique_ptr<QObject> context_;
};

} // namespace zorbel::net
