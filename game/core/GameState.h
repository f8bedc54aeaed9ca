#pragma once

#include "game/core/Board.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zorbel::core {

constexpr int kMaxPlayers = 4;

// A seat's picture: 32-bit ARGB pixels, row by row (normally 100 x 100).
struct PlayerPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// How a computer seat plays: the standard rule, or the strong player's look-ahead.
enum class ComputerStrength : std::uint8_t { Normal, Strong };

// One seat. Copied and swapped as a whole when seats are shuffled.
struct PlayerSlot {
    // Field of each figure 1..5 (index 0 unused); only the first figureCount are in use.
    std::array<std::int32_t, kMaxFigures + 1> figures{};
    std::string name;
    std::int32_t place = 0;  // 0 while playing, else the finishing place
    std::int32_t points = 0; // captures, Pusten credits and place points
    bool isComputer = false;
    ComputerStrength strength = ComputerStrength::Normal; // only for a computer seat
    bool isRemote = false;                                // played on another copy
    std::shared_ptr<const PlayerPicture> picture;         // may be empty
};

enum class TurnPhase : std::int32_t {
    Idle = 0,
    OfferRoll = 1,
    NextPlayer = 2,
    ThreeRolls = 3,
    StartOccupied = 4,
    StartFree = 5,
    TurnEnd = 6,
    ChooseFigure = 7,
    ClearStart = 8,
    Enter = 9,
    AwaitMove = 10,
    AfterMove = 11,
    Retry = 12,
    Rolled = 14,
    AwaitFinish = 15,
};

// What the awaited board click must select.
enum class ClickMode : std::int32_t {
    None = 2,
    Enter = 8,
    Move = 9,
    ClearStart = 10,
    Done = 11,
};

// A figure moved aside by a passing figure, waiting to step back.
struct PendingStepBack {
    std::int32_t player = 0;
    std::int32_t figure = 0;
    std::int32_t atMove = 0; // moveCounter value at which it steps back
    std::int32_t sideX = 0;
    std::int32_t sideY = 0;
};

// The record of one game. Plain data: the game functions take it by reference.
struct GameState {
    Variant variant = Variant::Classic;
    std::int32_t playerCount = 0;
    std::int32_t currentPlayer = 1;
    // Seats 1..4; slot 0 is unused.
    std::array<PlayerSlot, kMaxPlayers + 1> players{};
    Board board; // fieldCount, figureCount, fields, ...
    std::int32_t nextPlace = 1;
    std::array<std::int32_t, kMaxPlayers + 1> timesCaptured{};
    std::int32_t dice = 0;

    // Turn engine.
    TurnPhase phase = TurnPhase::Idle;
    TurnPhase phaseAfterMove = TurnPhase::Idle;
    ClickMode clickMode = ClickMode::None;
    bool moveDone = false;
    bool running = false;
    bool diceArmed = false;
    std::int32_t rollAttempt = 0;

    // Moves.
    std::int32_t pustenFigure = 0;
    std::int32_t pustenVictim = 0;
    bool captureMade = false;
    std::int32_t moveCounter = 0;
    bool moving = false; // a figure stepped since the last roll; hides the selection arrows
    std::array<PendingStepBack, kMaxPlayers * kMaxFigures> stepBacks{};
    std::int32_t stepBackCount = 0;

    PlayerSlot& current() { return players[currentPlayer]; }
    const PlayerSlot& current() const { return players[currentPlayer]; }
};

} // namespace zorbel::core
