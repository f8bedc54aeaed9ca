#pragma once

#include "game/core/GameEvent.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace plimpsim {

// Writes the events of a game as JSON lines, so that other tools can replay it.
class TraceWriter : public zorbel::core::EventObserver {
public:
    TraceWriter(std::ostream& out, const zorbel::core::GameState& state);

    void beginGame(int variant, int players, std::uint64_t seed, bool pusten, bool threeRolls,
                   bool strictRules);
    // The turn of the first player, which no event announces.
    void firstTurn(int player);
    void endGame();

    void onEvent(const zorbel::core::GameEvent& event) override;

private:
    void write(const zorbel::core::event::TurnBegan& turn);
    void write(const zorbel::core::event::Rolled& roll);
    void write(const zorbel::core::event::Captured& capture);
    void write(const zorbel::core::event::Moved& move);
    void write(const zorbel::core::event::Pusten& pusten);
    void write(const zorbel::core::event::NoMove& noMove);
    void write(const zorbel::core::event::Finished& finish);
    template <typename Other> void write(const Other&) {}

    void event(const char* name);
    // Two overloads, so that numbers and true/false each get their JSON form without quotes.
    void writeField(const char* key, std::int64_t value);
    void writeField(const char* key, bool value);
    template <typename Member> void seatList(const char* key, Member member);
    void flush();

    std::ostream& out_;
    // Held by reference like the stream: both must outlive the writer.
    const zorbel::core::GameState& state_;
    // The event being built; its storage is reused from one event to the next.
    std::string line_;
};

} // namespace plimpsim
