#pragma once

#include "game/core/GameState.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>

namespace zorbel::core {

// What a game session reports, in the order it happens. The game's state is up to date with each
// event when it comes: the seat panels, the dice window and the board are drawn from it. Texts
// and notices are valid only while the event is being handled. Events marked "takes time" stop
// the session until the host has shown them (EventPlayer); the others are over at once.
namespace event {

// The status line.
struct Prompt {
    std::string_view text;
};
// One of the game's sounds 1..10.
struct Sound {
    int number;
};
// The dice window opens for the seat that is to roll; it fades in unless told to stop.
struct DiceOffered {
    int seat;
};
struct DiceFadeStopped {};
struct DiceClosed {};

// Takes time: the die rolls, one face every kDieFaceMilliseconds, the last the value.
constexpr int kDieFaceMilliseconds = 40;
// Faces are shown until more than 400 ms have passed: the roll after eleven random ones.
constexpr int kDieFaces = 12;
struct DieRolling {
    int seat;
    int value;
    std::array<int, kDieFaces> faces;
};

// Takes time: nothing happens for a while.
struct Pause {
    int milliseconds;
};

// Takes time: a figure hops from one field onto the next in `frames` frames (0: it is put there
// at once). The other figures stand at rest on their fields meanwhile, but for those standing
// aside.
struct FigureHop {
    int player;
    int figure;
    int from;
    int to;
    int frames;
};
// Takes time: a figure steps aside in direction (sideX, sideY) while another passes, or back.
struct FigureAside {
    int player;
    int figure;
    int sideX;
    int sideY;
};
struct FigureBack {
    int player;
    int figure;
    int sideX;
    int sideY;
};

// A figure of the current player is to be chosen in the click mode; the figures it allows bob
// and carry an arrow until a figure starts moving.
struct FigureWanted {
    int player;
    ClickMode mode;
};

// Takes time: a click on the board was refused; the player reads why ("Hinweis", OK).
struct Refusal {
    std::string_view text;
};

// Names, points and marks of the seats changed.
struct SeatsChanged {};
// The seat whose turn it is.
struct CurrentSeat {
    int seat;
};

// The turn passed to a player.
struct TurnBegan {
    int player;
};
// A roll; `here` when it was made on this copy, not received from another.
struct Rolled {
    int player;
    int value;
    int attempt;
    bool here;
};
// A figure starts its move; `here` as for rolls.
struct MoveBegan {
    int player;
    int figure;
    bool here;
};
// A figure ended its move from one field to another.
struct Moved {
    int player;
    int figure;
    int from;
    int to;
};
// The figure on `field` is captured and goes home.
struct Captured {
    int player;
    int figure;
    int field;
    int homeField;
};
// The player's figure that could have captured the victim goes home.
struct Pusten {
    int player;
    int figure;
    int victim;
    int homeField;
};
// The player cannot move with the roll.
struct NoMove {
    int player;
};
// May take time: the player finished (high score and statistics are due).
struct Finished {
    int player;
    int place;
    int points;
};
// Takes time: the placing dialog, after a finishing and at the end of the game.
struct Placing {
    std::string_view firstLine;
    std::string_view secondLine;
    const PlayerPicture* picture; // none: no picture and no frame
};
struct GameOver {};
// The game stopped before its end (an abort); what was being shown is over.
struct GameStopped {};

} // namespace event

using GameEvent =
    std::variant<event::Prompt, event::Sound, event::DiceOffered, event::DiceFadeStopped,
                 event::DiceClosed, event::DieRolling, event::Pause, event::FigureHop,
                 event::FigureAside, event::FigureBack, event::FigureWanted, event::Refusal,
                 event::SeatsChanged, event::CurrentSeat, event::TurnBegan, event::Rolled,
                 event::MoveBegan, event::Moved, event::Captured, event::Pusten, event::NoMove,
                 event::Finished, event::Placing, event::GameOver, event::GameStopped>;

// Hears every event of a session as it happens (network, traces, tests).
class EventObserver {
public:
    virtual ~EventObserver() = default;
    virtual void onEvent(const GameEvent& event) = 0;
};

// Shows the events of a session (the main window). Returns true when the event is over already;
// false when it takes time: the host then calls GameSession::played once it has been shown. A
// host never calls the session from inside play.
class EventPlayer {
public:
    virtual ~EventPlayer() = default;
    virtual bool play(const GameEvent& event) = 0;
};

} // namespace zorbel::core
