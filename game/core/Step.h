#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace zorbel::core {

// Frames of steps come from here: a game runs thousands of steps a second, and after the first
// few no step allocates.
void* allocateStepFrame(std::size_t size);
void freeStepFrame(void* frame, std::size_t size) noexcept;

// A piece of the game's logic that may have to let something be shown before it goes on: a
// pause, a rolling die, a hopping figure. It stops there (co_await) and goes on when the host
// says that it has been shown; nothing waits meanwhile, the caller gets control back at once.
// A step starts when it is awaited by another step, or when the session starts it.
class [[nodiscard]] Step {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        // The step that awaits this one, resumed at its end.
        std::coroutine_handle<> awaiting;

        Step get_return_object() { return Step(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ResumeAwaiting {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle done) noexcept {
                    const std::coroutine_handle<> next = done.promise().awaiting;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ResumeAwaiting{};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
        static void* operator new(std::size_t size) { return allocateStepFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            freeStepFrame(frame, size);
        }
    };

    Step() = default;
    Step(Step&& other) noexcept
        : handle_(std::exchange(other.handle_, {})) {}
    Step& operator=(Step&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step() { reset(); }

    // Awaited by another step: runs until it stops or ends; the awaiting step goes on at its end.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().awaiting = awaiting;
        return handle_;
    }
    void await_resume() const noexcept {}

    // Runs the step until it stops or ends.
    void start() { handle_.resume(); }
    bool done() const { return !handle_ || handle_.done(); }
    // Ends the step where it stands, with every step it awaits.
    void reset() noexcept {
        if (handle_)
            std::exchange(handle_, {}).destroy();
    }

private:
    explicit Step(Handle handle)
        : handle_(handle) {}

    Handle handle_;
};

} // namespace zorbel::core
