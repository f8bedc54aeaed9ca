/*
 * Plays a seat through the session's own roll and click calls, passing itself as the one acting;
 * the figure is chosen by computerClickField.
 */
#include "game/core/ComputerParticipant.h"

#include "game/core/ComputerPlayer.h"
#include "game/core/GameSession.h"

namespace zorbel::core {

int ComputerParticipant::rollOffered(GameSession&, int) {
    return kThinkingTicks;
}

void ComputerParticipant::rollDue(GameSession& session, int) {
    session.roll(*this);
}

void ComputerParticipant::figureWanted(GameSession& session, int) {
    const GameState& state = session.state();
    const int field = computerClickField(state, session.rules());
    // Field 0 means there is nothing to click.
    if (state.board.isField(field))
        session.clickBoard(*this, state.board[field].x, state.board[field].y);
}

} // namespace zorbel::core
