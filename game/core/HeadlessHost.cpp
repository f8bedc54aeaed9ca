#include "game/core/HeadlessHost.h"

#include "game/core/GameContext.h"
#include "game/core/Text.h"
#include "game/core/TurnEngine.h"

namespace zorbel {

HeadlessHost::HeadlessHost(bool recording)
    : recording_(recording) {}

void HeadlessHost::ShowPrompt(const std::string& text) {
    if (recording_)
        prompts.push_back(text);
}

void HeadlessHost::PlaySound(int number) {
    if (recording_)
        sounds.push_back(number);
}

MessageAnswer HeadlessHost::ShowMessage(const std::string& text, const std::string& caption,
                                        MessageIcon icon, MessageButtons buttons) {
    if (recording_)
        messages.push_back({text, caption, icon, buttons});
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return answer_ == MessageAnswer::Ok ? MessageAnswer::Yes : answer_;
}

void HeadlessHost::OpenDiceDialog() {
    diceDialogOpen = true;
    ++diceDialogOpenings;
}

void HeadlessHost::CloseDiceDialog() {
    diceDialogOpen = false;
}

void HeadlessHost::StopDiceFade() {}

void HeadlessHost::ShowDieFace(int face) {
    now_ += kDieFaceMilliseconds;
    if (recording_)
        dieFaces.push_back(face);
}

void HeadlessHost::ShowPlacingDialog(const PlacingNotice& notice) {
    if (recording_)
        placings.push_back(notice);
}

void HeadlessHost::RefreshSeatPanels() {}

void HeadlessHost::MarkCurrentSeat(int seat) {
    markedSeat = seat;
}

void HeadlessHost::ShowFigureHop(int player, int figure, int hop, int, int) {
    if (player >= 1 && player <= kMaxPlayers && figure >= 1 && figure <= kMaxFigures)
        hops[player][figure] = hop;
}

void HeadlessHost::ShowSidestep(int, int, int, int) {
    ++sidesteps;
}

void HeadlessHost::ShowStepBack(int, int, int, int) {
    ++stepBacks;
}

void HeadlessHost::SceneTick() {}

// Each send records itself: a subclass that forwards several of them must not see one
// message twice.
void HeadlessHost::SendToAllRemote(int code) {
    RecordSend(code, {}, false);
}

void HeadlessHost::SendTextToAllRemote(int code, const std::string& text) {
    RecordSend(code, text, false);
}

void HeadlessHost::SendToLeader(int code) {
    RecordSend(code, {}, true);
}

void HeadlessHost::SendTextToLeader(int code, const std::string& text) {
    RecordSend(code, text, true);
}

void HeadlessHost::RecordSend(int code, const std::string& text, bool toLeader) {
    if (recording_)
        sent.push_back({code, text, toLeader});
}

void HeadlessHost::EnterHighScore(const std::string& name, int points) {
    if (recording_)
        highScores.emplace_back(name, points);
}

void HeadlessHost::RecordStatistics(int seat) {
    if (recording_)
        statistics.push_back(seat);
}

void HeadlessHost::Wait(int milliseconds) {
    if (milliseconds > 0)
        now_ += milliseconds;
}

std::int64_t HeadlessHost::TickCount() {
    return now_;
}

void SeatComputers(GameState& state, Variant variant, int players) {
    state.variant = variant;
    state.playerCount = players;
    for (int p = 1; p <= players; ++p) {
        Compose(state.players[p].name, "Computer ", p);
        state.players[p].isComputer = true;
        state.players[p].strength = ComputerStrength::Normal;
    }
}

long RunUntilGameOver(GameContext& ctx, HeadlessHost& host, long maxTicks) {
    long ticks = 0;
    while (ctx.state.running && ticks < maxTicks) {
        host.Advance(10);
        ActionTick(ctx);
        ++ticks;
    }
    return ticks;
}

} // namespace zorbel
