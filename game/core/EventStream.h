#pragma once

#include "game/core/GameEvent.h"

#include <coroutine>
#include <type_traits>
#include <utility>
#include <vector>

namespace zorbel::core {

static_assert(std::is_trivially_copyable_v<GameEvent>, "events are handed on by the dozen");

// Where the rules of a session send what happens: to every observer, then to the player that
// shows it. A step that shows an event that takes time stops until the player says it has been
// shown.
class EventStream {
public:
    void addObserver(EventObserver& observer);
    void removeObserver(EventObserver& observer);
    // Without a player every event is over at once (a game on a virtual clock).
    void setPlayer(EventPlayer* player) { player_ = player; }

    // An event that takes no time.
    void tell(const GameEvent& event) { dispatch(event); }

    // An event that may take time; a step co_awaits it and goes on once it has been shown.
    struct [[nodiscard]] Showing {
        EventStream& stream;
        bool shown;
        bool await_ready() const noexcept { return shown; }
        void await_suspend(std::coroutine_handle<> step) noexcept { stream.waiting_ = step; }
        void await_resume() const noexcept {}
    };
    Showing show(const GameEvent& event) { return {*this, dispatch(event)}; }

    // The step that waits for its event to be shown; taken by the one who resumes it.
    std::coroutine_handle<> takeWaiting() { return std::exchange(waiting_, {}); }
    void forgetWaiting() { waiting_ = {}; }

private:
    bool dispatch(const GameEvent& event) {
        for (EventObserver* observer : observers_)
            observer->onEvent(event);
        return !player_ || player_->play(event);
    }

    std::vector<EventObserver*> observers_;
    EventPlayer* player_ = nullptr;
    std::coroutine_handle<> waiting_;
};

} // namespace zorbel::core
