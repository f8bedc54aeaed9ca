#pragma once

#include "game/core/GameHost.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zorbel {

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
    void Advance(std::int64_t milliseconds) { now_ += milliseconds; }
    void SetAnswer(MessageAnswer answer) { answer_ = answer; }

    void ShowPrompt(const std::string& text) override;
    void PlaySound(int number) override;
    MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                              MessageButtons buttons) override;
    void OpenDiceDialog() override;
    void CloseDiceDialog() override;
    void StopDiceFade() override;
    void ShowDieFace(int face) override;
    void ShowPlacingDialog(const PlacingNotice& notice) override;
    void RefreshSeatPanels() override;
    void MarkCurrentSeat(int seat) override;
    void ShowFigureHop(int player, int figure, int hop, int boardX, int boardY) override;
    void ShowSidestep(int player, int figure, int sideX, int sideY) override;
    void ShowStepBack(int player, int figure, int sideX, int sideY) override;
    void SceneTick() override;
    void SendToAllRemote(int code) override;
    void SendTextToAllRemote(int code, const std::string& text) override;
    void SendToLeader(int code) override;
    void SendTextToLeader(int code, const std::string& text) override;
    void EnterHighScore(const std::string& name, int points) override;
    void RecordStatistics(int seat) override;
    void Wait(int milliseconds) override;
    std::int64_t TickCount() override;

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
    void RecordSend(int code, const std::string& text, bool toLeader);
    bool recording_;
    std::int64_t now_ = 0;
    MessageAnswer answer_ = MessageAnswer::Ok;
};

struct GameContext;

// Seats standard computer players "Computer 1" to "Computer <players>" for a game of the variant.
void SeatComputers(GameState& state, Variant variant, int players);

// Runs the action timer (10 ms per tick) until the game is over or maxTicks ticks have run.
// Returns the ticks run.
long RunUntilGameOver(GameContext& ctx, HeadlessHost& host, long maxTicks);

} // namespace zorbel
