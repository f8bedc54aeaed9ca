#include "game/core/GameEnd.h"

#include "game/core/Figures.h"
#include "game/core/MoveRules.h"
#include "game/core/NetSync.h"
#include "game/core/Text.h"
#include "game/core/TurnEngine.h"

namespace zorbel {
namespace {

void FinishPlayer(GameContext& ctx, int player) {
    GameState& state = ctx.state;
    PlayerSlot& slot = state.players[player];
    ctx.host.ShowPrompt(Compose(ctx.text, "Du hast es geschafft, ", slot.name, "!"));

    PlacingNotice& notice = ctx.notice;
    Compose(notice.firstLine, "Herzlichen Glückwunsch, ", slot.name);
    Compose(notice.secondLine, "Sie belegen den ", state.nextPlace, ". Platz!");
    notice.picture = slot.picture;

    slot.place = state.nextPlace;
    slot.points += 5 - state.nextPlace;
    ctx.host.EnterHighScore(slot.name, slot.points);
    ctx.host.RefreshSeatPanels();
    ++state.nextPlace;
    ctx.host.RecordStatistics(player);
    if (ctx.observer)
        ctx.observer->OnFinish(player, slot.place, slot.points);
    ctx.host.ShowPlacingDialog(notice);
}

void EndGame(GameContext& ctx) {
    ctx.host.ShowPrompt(Compose(ctx.text, "Dieses Spiel ist beendet."));
    PlacingNotice& notice = ctx.notice;
    Compose(notice.firstLine, "Das war´s, Freunde!");
    Compose(notice.secondLine, "Dieses Spiel ist damit beendet.");
    notice.picture.reset();
    ctx.host.ShowPlacingDialog(notice);
    ctx.state.running = false;
    if (ctx.observer)
        ctx.observer->OnGameOver();
}

} // namespace

void HandleAfterMove(GameContext& ctx) {
    GameState& state = ctx.state;
    if (ctx.rules.pusten)
        PustenCheck(ctx);

    const int player = state.currentPlayer;
    const bool finished = AllInGoal(state, player);
    if (finished)
        FinishPlayer(ctx, player);
    if (EveryPlayerInGoal(state)) {
        EndGame(ctx);
        return;
    }
    if (!state.running)
        return;
    if (!finished || state.netMode == NetMode::Local) {
        SetPhase(state, TurnPhase::TurnEnd);
        return;
    }
    if (state.netMode == NetMode::Client)
        ctx.host.SendToLeader(kMsgFinishSeen);
    else
        state.finishAcks += LocalSeatCount(state);
    SetPhase(state, TurnPhase::AwaitFinish);
}

} // namespace zorbel
