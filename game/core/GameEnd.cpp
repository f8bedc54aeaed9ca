/*
 * Settles what follows a move: the Pusten penalty if one is due, then place and points for a
 * player whose figures are all in the goal, then the end of the game or the next turn phase.
 * handleAfterMove settles the plain case directly and starts the coroutine chain only for a
 * penalty or a finish. When the game goes on, the phase is set last, after the awaited events were
 * shown.
 */
#include "game/core/GameEnd.h"

#include "game/core/Figures.h"
#include "game/core/MoveRules.h"
#include "game/core/Text.h"
#include "game/core/TurnEngine.h"

namespace zorbel::core {

namespace {

Step finishPlayer(GameContext& ctx, int player) {
    GameState& state = ctx.state;
    PlayerSlot& slot = state.players[player];
    ctx.events.tell(event::Prompt{compose(ctx.text, "Du hast es geschafft, ", slot.name, "!")});
    compose(ctx.firstLine, "Herzlichen Glückwunsch, ", slot.name);
    compose(ctx.secondLine, "Sie belegen den ", state.nextPlace, ". Platz!");

    slot.place = state.nextPlace;
    // Points fall with the place: the first gets 5 - 1 = 4, the fourth 5 - 4 = 1. nextPlace may be
    // raised only after this.
    slot.points += 5 - state.nextPlace;
    ctx.events.tell(event::SeatsChanged{});
    ++state.nextPlace;
    co_await ctx.events.show(event::Finished{player, slot.place, slot.points});
    co_await ctx.events.show(event::Placing{ctx.firstLine, ctx.secondLine, slot.picture.get()});
}

Step endGame(GameContext& ctx) {
    ctx.events.tell(event::Prompt{compose(ctx.text, "Dieses Spiel ist beendet.")});
    compose(ctx.firstLine, "Das war´s, Freunde!");
    compose(ctx.secondLine, "Dieses Spiel ist damit beendet.");
    co_await ctx.events.show(event::Placing{ctx.firstLine, ctx.secondLine, nullptr});
    // Cleared before GameOver goes out, so whoever handles that event already finds the game
    // stopped.
    ctx.state.running = false;
    ctx.events.tell(event::GameOver{});
}

// The after-move phase when something is to be shown: the Pusten penalty or a finishing.
Step showAfterMove(GameContext& ctx) {
    GameState& state = ctx.state;
    if (ctx.rules.pusten)
        co_await pustenCheck(ctx);

    const int player = state.currentPlayer;
    const bool finished = allInGoal(state, player);
    if (finished)
        co_await finishPlayer(ctx, player);
    if (everyPlayerInGoal(state)) {
        co_await endGame(ctx);
        co_return;
    }
    if (!state.running)
        co_return;
    // A finish in a network game parks the turn in AwaitFinish instead of ending it here.
    if (!finished || !ctx.sync->networked()) {
        setPhase(state, TurnPhase::TurnEnd);
        co_return;
    }
    ctx.sync->reach(SyncPoint::FinishSeen);
    setPhase(state, TurnPhase::AwaitFinish);
}

} // namespace

Step handleAfterMove(GameContext& ctx) {
    GameState& state = ctx.state;
    if ((ctx.rules.pusten && pustenDue(state)) || allInGoal(state, state.currentPlayer))
        return showAfterMove(ctx);
    // Most moves: nobody finished, nobody is sent home.
    if (state.running)
        setPhase(state, TurnPhase::TurnEnd);
    return {};
}

} // namespace zorbel::core
