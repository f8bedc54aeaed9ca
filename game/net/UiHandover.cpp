#include "net/UiHandover.h"

#include <QMetaObject>
#include <QObject>

namespace zorbel {

UiHandover::UiHandover()
    : context_(std::make_unique<QObject>()) {}

UiHandover::~UiHandover() {
    Cancel();
}

bool UiHandover::Call(std::function<void()> work) {
    auto done = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        context_.get(),
        [shared = shared_, done, work = std::move(work)] {
            {
                std::lock_guard lock(shared->mutex);
                if (shared->cancelled)
                    return;
            }
            work();
            {
                std::lock_guard lock(shared->mutex);
                *done = true;
            }
            shared->finished.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(shared_->mutex);
    shared_->finished.wait(lock, [&] { return *done || shared_->cancelled; });
    return *done;
}

void UiHandover::Post(std::function<void()> work) {
    QMetaObject::invokeMethod(
        context_.get(),
        [shared = shared_, work = std::move(work)] {
            {
                std::lock_guard lock(shared->mutex);
                if (shared->cancelled)
                    return;
            }
            work();
        },
        Qt::QueuedConnection);
}

void UiHandover::Cancel() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->cancelled = true;
    }
    shared_->finished.notify_all();
}

} // namespace zorbel
