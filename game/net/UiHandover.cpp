/*
 * Queues work on the event loop of the thread that created the object; each queued call checks a
 * shared cancelled flag before it runs.
 */
#include "game/net/UiHandover.h"

#include <QMetaObject>
#include <QObject>

namespace zorbel::net {

UiHandover::UiHandover()
    : context_(std::make_unique<QObject>()) {}

UiHandover::~UiHandover() {
    cancel();
}

void UiHandover::post(std::function<void()> work) {
    QMetaObject::invokeMethod(
        context_.get(),
        [shared = shared_, work = std::move(work)] {
            {
                std::lock_guard lock(shared->mutex);
                if (shared->cancelled)
                    return;
            }
            // Runs outside the lock, so the work may itself call cancel.
            work();
        },
        Qt::QueuedConnection);
}

void UiHandover::cancel() {
    std::lock_guard lock(shared_->mutex);
    shared_->cancelled = true;
}

} // namespace zorbel::net
