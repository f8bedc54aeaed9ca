#pragma once

#include "game/core/GameContext.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace plimpsim {

// Writes the events of a game as JSON lines, so that other tools can replay it.
class TraceWriter : public zorbel::GameObserver {
public:
    TraceWriter(std::ostream& out, const zorbel::GameState& state);

    void BeginGame(int variant, int players, std::uint64_t seed, bool pusten, bool dreimal,
                   bool streng);
    void EndGame();

    void OnTurn(int player) override;
    void OnRoll(int player, int value, int attempt) override;
    void OnCapture(int player, int figure, int field, int homeField) override;
    void OnMove(int player, int figure, int from, int to) override;
    void OnPusten(int player, int figure, int victim, int homeField) override;
    void OnNoMove(int player) override;
    void OnFinish(int player, int place, int points) override;

private:
    void Event(const char* name);
    void Field(const char* key, std::int64_t value);
    void Field(const char* key, bool value);
    template <typename Member> void SeatList(const char* key, Member member);
    void Flush();

    std::ostream& out_;
    const zorbel::GameState& state_;
    std::string line_;
};

} // namespace plimpsim
