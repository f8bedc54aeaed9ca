/*
 * Stands in for windows, network and clock by recording calls and counting virtual milliseconds,
 * so a game runs without real delays. Time moves in three ways: through advance, through wait and
 * through each die face shown. Modal calls return at once, which lets runUntilGameOver drive a
 * whole game in one loop. The recorded lists grow only with recording on, while the counters and
 * dialog states are kept regardless.
 */
#include "game/core/HeadlessHost.h"

#include "game/core/GameContext.h"
#include "game/core/Text.h"
#include "game/core/TurnEngine.h"

namespace zorbel::core {

HeadlessHost::HeadlessHost(bool recording)
    : recording_(recording) {}

void HeadlessHost::showPrompt(const std::string& text) {
    if (recording_)
        prompts.push_back(text);
}

void HeadlessHost::playSound(int number) {
    if (recording_)
        sounds.push_back(number);
}

MessageAnswer HeadlessHost::showMessage(const std::string& text, const std::string& caption,
                                        MessageIcon icon, MessageButtons buttons) {
    if (recording_)
        messages.push_back({text, caption, icon, buttons});
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    // Ok cannot answer a yes/no question, so the default answer counts as Yes here; a preset Yes
    // or No is returned unchanged.
    return answer_ == MessageAnswer::Ok ? MessageAnswer::Yes : answer_;
}

void HeadlessHost::openDiceDialog() {
    diceDialogOpen = true;
    ++diceDialogOpenings;
}

void HeadlessHost::closeDiceDialog() {
    diceDialogOpen = false;
}

void HeadlessHost::stopDiceFade() {}

void HeadlessHost::showDieFace(int face) {
    // The clock moves even without recording, so a loop that shows faces until a time has passed
    // comes to an end.
    now_ += kDieFaceMilliseconds;
    if (recording_)
        dieFaces.push_back(face);
}

void HeadlessHost::showPlacingDialog(const PlacingNotice& notice) {
    if (recording_)
        placings.push_back(notice);
}

void HeadlessHost::refreshSeatPanels() {}

void HeadlessHost::markCurrentSeat(int seat) {
    markedSeat = seat;
}

void HeadlessHost::showFigureHop(int player, int figure, int hop, int, int) {
    // The bounds keep the indices inside hops; calls outside them are ignored.
    if (player >= 1 && player <= kMaxPlayers && figure >= 1 && figure <= kMaxFigures)
        hops[player][figure] = hop;
}

void HeadlessHost::showSidestep(int, int, int, int) {
    ++sidesteps;
}

void HeadlessHost::showStepBack(int, int, int, int) {
    ++stepBacks;
}

void HeadlessHost::sceneTick() {}

// Each send records itself: a subclass that forwards several of them must not see one
// message twice.
void HeadlessHost::sendToAllRemote(int code) {
    recordSend(code, {}, false);
}

void HeadlessHost::sendTextToAllRemote(int code, const std::string& text) {
    recordSend(code, text, false);
}

void HeadlessHost::sendToLeader(int code) {
    recordSend(code, {}, true);
}

void HeadlessHost::sendTextToLeader(int code, const std::string& text) {
    recordSend(code, text, true);
}

void HeadlessHost::recordSend(int code, const std::string& text, bool toLeader) {
    if (recording_)
        sent.push_back({code, text, toLeader});
}

void HeadlessHost::enterHighScore(const std::string& name, int points) {
    if (recording_)
        highScores.emplace_back(name, points);
}

void HeadlessHost::recordStatistics(int seat) {
    if (recording_)
        statistics.push_back(seat);
}

void HeadlessHost::wait(int milliseconds) {
    // Zero and negative waits are ignored, so a wait cannot turn the clock back.
    if (milliseconds > 0)
        now_ += milliseconds;
}

std::int64_t HeadlessHost::tickCount() {
    return now_;
}

// Changes seats 1 to players only and leaves the slots above untouched; startGame still has to run
// afterwards.
void seatComputers(GameState& state, Variant variant, int players) {
    state.variant = variant;
    state.playerCount = players;
    for (int p = 1; p <= players; ++p) {
        compose(state.players[p].name, "Computer ", p);
        state.players[p].isComputer = true;
        state.players[p].strength = ComputerStrength::Normal;
    }
}

// The host has to be the one in ctx, otherwise the advanced clock is not the one the game reads. A
// result equal to maxTicks does not by itself tell whether the game ended; ctx.state.running does.
long runUntilGameOver(GameContext& ctx, HeadlessHost& host, long maxTicks) {
    long ticks = 0;
    while (ctx.state.running && ticks < maxTicks) {
        host.advance(10);
        actionTick(ctx);
        ++ticks;
    }
    return ticks;
}

} // namespace zorbel::core
