#pragma once

#include "game/core/GameHost.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zorbel::core {

// A host without windows for tests and the simulator. Its clock is virtual: a wait advances it
// at once, and so does every die face shown, so the dice animation ends after a fixed number of
// faces. With recording on it keeps what the game showed, played and sent.
class HeadlessHost : public GameHost {
public:
    struct Message {
        std::string text;
        std::string caption;
        MessageIcon icon;
        MessageButtons buttons;
    };
    struct Sent {
        int code;
        std::string text;
        bool toLeader;
    };

    explicit HeadlessHost(bool recording = true);

    // The action timer's 10 ms: advances the clock.
    void advance(std::int64_t milliseconds) { now_ += milliseconds; }
    void setAnswer(MessageAnswer answer) { answer_ = answer; }

    void showPrompt(const std::string& text) override;
    void playSound(int number) override;
    MessageAnswer showMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                              MessageButtons buttons) override;
    void openDiceDialog() override;
    void closeDiceDialog() override;
    void stopDiceFade() override;
    void showDieFace(int face) override;
    void showPlacingDialog(const PlacingNotice& notice) override;
    void refreshSeatPanels() override;
    void markCurrentSeat(int seat) override;
    void showFigureHop(int player, int figure, int hop, int boardX, int boardY) override;
    void showSidestep(int player, int figure, int sideX, int sideY) override;
    void showStepBack(int player, int figure, int sideX, int sideY) override;
    void sceneTick() override;
    void sendToAllRemote(int code) override;
    void sendTextToAllRemote(int code, const std::string& text) override;
    void sendToLeader(int code) override;
    void sendTextToLeader(int code, const std::string& text) override;
    void enterHighScore(const std::string& name, int points) override;
    void recordStatistics(int seat) override;
    void wait(int milliseconds) override;
    std::int64_t tickCount() override;

    // What the game did, kept only with recording on.
    std::vector<std::string> prompts;
    std::vector<int> sounds;
    std::vector<Message> messages;
    std::vector<PlacingNotice> placings;
    std::vector<Sent> sent;
    std::vector<std::pair<std::string, int>> highScores;
    std::vector<int> statistics;
    std::vector<int> dieFaces;
    // Always kept: counters and the last state of the dialogs.
    bool diceDialogOpen = false;
    int diceDialogOpenings = 0;
    int markedSeat = 0;
    int sidesteps = 0;
    // The hop percentage each figure was last shown with.
    std::array<std::array<int, kMaxFigures + 1>, kMaxPlayers + 1> hops{};
    int stepBacks = 0;

    // One die face per frame of a 25 Hz display.
    static constexpr int kDieFaceMilliseconds = 40;

private:
    void recordSend(int code, const std::string& text, bool toLeader);
    bool recording_;
    std::int64_t now_ = 0;
    MessageAnswer answer_ = MessageAnswer::Ok;
};

struct GameContext;

// Seats standard computer players "Computer 1" to "Computer <players>" for a game of the variant.
void seatComputers(GameState& state, Variant variant, int players);

// Runs the action timer (10 ms per tick) until the game is over or maxTicks ticks have run.
// Returns the ticks run.
long runUntilGameOver(GameContext& ctx, HeadlessHost& host, long maxTicks);

} // namespace zorbel::core
