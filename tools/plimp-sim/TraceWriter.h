/*
 * Declares a game observer that records what happens on the board as text. beginGame() and
 * endGame() are not observer callbacks, so the code that runs the games calls them itself around
 * each game.
 */
#pragma once

#include "game/core/GameContext.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace plimpsim {

// Writes the events of a game as JSON lines, so that other tools can replay it.
class TraceWriter : public zorbel::core::GameObserver {
public:
    TraceWriter(std::ostream& out, const zorbel::core::GameState& state);

    void beginGame(int variant, int players, std::uint64_t seed, bool pusten, bool threeRolls,
                   bool strictRules);
    void endGame();

    void onTurn(int player) override;
    void onRoll(int player, int value, int attempt) override;
    void onCapture(int player, int figure, int field, int homeField) override;
    void onMove(int player, int figure, int from, int to) override;
    void onPusten(int player, int figure, int victim, int homeField) override;
    void onNoMove(int player) override;
    void onFinish(int player, int place, int points) override;

private:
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
