#pragma once

#include "game/core/Participant.h"

namespace zorbel::core {

// The computer at a seat, standard or strong as the seat says: it rolls a while after the die is
// offered and clicks its figure as soon as everyone is ready.
class ComputerParticipant : public Participant {
public:
    // About 300 ms with the 10 ms action tick.
    static constexpr int kThinkingTicks = 30;

    int rollOffered(GameSession& session, int seat) override;
    void rollDue(GameSession& session, int seat) override;
    void figureWanted(GameSession& session, int seat) override;
};

} // namespace zorbel::core
