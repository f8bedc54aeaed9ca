/*
 * Settles what a completed move leads to: the Pusten penalty first, then the current player's
 * place and points if all figures are in the goal, then the end of the game or the next phase.
 * Both dialogs are filled from the one notice in the context, so each use has to set or clear the
 * picture. A finish in a network game waits in AwaitFinish; otherwise a running game goes on to
 * TurnEnd.
 */
#include "game/core/GameEnd.h"

#include "game/core/Figures.h"
#include "game/core/MoveRules.h"
#include "game/core/NetSync.h"
#include "game/core/Text.h"
#include "game/core/TurnEngine.h"

namespace zorbel::core {

namespace {

void finishPlayer(GameContext& ctx, int player) {
    GameState& state = ctx.state;
    PlayerSlot& slot = state.players[player];
    ctx.host.showPrompt(compose(ctx.text, "Du hast es geschafft, ", slot.name, "!"));

    PlacingNotice& notice = ctx.notice;
    compose(notice.firstLine, "Herzlichen Glückwunsch, ", slot.name);
    compose(notice.secondLine, "Sie belegen den ", state.nextPlace, ". Platz!");
    notice.picture = slot.picture;

    slot.place = state.nextPlace;
    // First place earns 5 - 1 = 4 points, fourth place 5 - 4 = 1, so nextPlace may be raised only
    // after this.
    slot.points += 5 - state.nextPlace;
    ctx.host.enterHighScore(slot.name, slot.points);
    ctx.host.refreshSeatPanels();
    ++state.nextPlace;
    ctx.host.recordStatistics(player);
    if (ctx.observer)
        ctx.observer->onFinish(player, slot.place, slot.points);
    ctx.host.showPlacingDialog(notice);
}

void endGame(GameContext& ctx) {
    ctx.host.showPrompt(compose(ctx.text, "Dieses Spiel ist beendet."));
    PlacingNotice& notice = ctx.notice;
    compose(notice.firstLine, "Das war´s, Freunde!");
    compose(notice.secondLine, "Dieses Spiel ist damit beendet.");
    notice.picture.reset();
    ctx.host.showPlacingDialog(notice);
    ctx.state.running = false;
    if (ctx.observer)
        ctx.observer->onGameOver();
}

} // namespace

void handleAfterMove(GameContext& ctx) {
    GameState& state = ctx.state;
    // Has to precede the goal test, because the penalty can send one of the player's figures home.
    if (ctx.rules.pusten)
        pustenCheck(ctx);

    const int player = state.currentPlayer;
    const bool finished = allInGoal(state, player);
    if (finished)
        finishPlayer(ctx, player);
    if (everyPlayerInGoal(state)) {
        endGame(ctx);
        return;
    }
    if (!state.running)
        return;
    if (!finished || state.netMode == NetMode::Local) {
        setPhase(state, TurnPhase::TurnEnd);
        return;
    }
    // A client reports to the leader; the leader adds its own local seats directly.
    if (state.netMode == NetMode::Client)
        ctx.host.sendToLeader(code::kFinishSeen);
    else
        state.finishAcks += localSeatCount(state);
    setPhase(state, TurnPhase::AwaitFinish);
}

} // namespace zorbel::core
