/*
 * Prepares the state for play: it clears what an earlier game left, builds the board, places the
 * figures and sets the opening phase, or picks the phase in which a saved position resumes.
 * Shuffling swaps whole seat records including the figures' fields, so doing it after startGame
 * would leave seats with figures on another colour's home fields.
 */
#include "game/core/GameSetup.h"

#include "game/core/Figures.h"
#include "game/core/TurnEngine.h"

#include <utility>

namespace zorbel::core {

void startGame(GameContext& ctx) {
    GameState& state = ctx.state;
    for (PlayerSlot& slot : state.players) {
        slot.place = 0;
        slot.points = 0;
        slot.ackMove = false;
        slot.ackRoll = false;
        slot.ackReady = false;
        slot.ackTurn = false;
    }
    state.timesCaptured.fill(0);
    state.nextPlace = 1;
    state.currentPlayer = 1;
    state.running = true;
    // The board comes first, since the figures are then put on its home fields.
    buildBoard(state.board, state.variant);
    placeFiguresAtHome(state);

    state.dice = 0;
    state.rollAttempt = 0;
    state.clickMode = ClickMode::None;
    state.moveDone = false;
    state.diceArmed = false;
    state.countdown = 0;
    state.pustenFigure = 0;
    state.pustenVictim = 0;
    state.captureMade = false;
    state.moving = false;
    // Emptying the list lets moveCounter run on, as no entry still waits for an old count.
    state.stepBackCount = 0;
    state.finishAcks = 0;
    ctx.text.reserve(256);

    ctx.host.refreshSeatPanels();
    ctx.host.markCurrentSeat(1);
    if (state.netMode != NetMode::Leader)
        setPhase(state, TurnPhase::OfferRoll);
}

TurnPhase resumingPhase(const GameState& state) {
    const bool placingDue = state.current().place == 0 && allInGoal(state, state.currentPlayer);
    return placingDue ? TurnPhase::AfterMove : TurnPhase::OfferRoll;
}

void shuffleSeats(GameState& state, GameRandom& random) {
    const int count = state.playerCount;
    // With a single seat, the search below for a different j would never end.
    if (count < 2)
        return;
    for (int pass = 0; pass < 1000; ++pass) {
        for (int i = 1; i <= count; ++i) {
            int j = i;
            while (j == i)
                j = random.below(count) + 1;
            if (random.below(2) == 1)
                std::swap(state.players[i], state.players[j]);
        }
    }
}

} // namespace zorbel::core
