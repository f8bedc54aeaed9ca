#pragma once

#include "game/core/ComputerParticipant.h"
#include "game/core/EventStream.h"
#include "game/core/GameContext.h"
#include "game/core/GameState.h"
#include "game/core/Participant.h"
#include "game/core/Random.h"
#include "game/core/RuleSettings.h"
#include "game/core/Step.h"
#include "game/core/TurnEngine.h"
#include "game/core/TurnSync.h"

#include <array>
#include <cstddef>
#include <vector>

namespace zorbel::core {

// One game: its state and rules, driven from outside. Inputs go in (an action tick, a roll, a
// click on the board, a roll or a move made on another copy, an event shown), and events come
// out through events(), in order. Nothing here waits: where something must be shown before the
// game goes on (a pause, a rolling die, a hopping figure, a dialog), the session stops until
// the host reports with played() that it has been. Inputs that come meanwhile wait and are taken
// in order once it is done; action ticks that come meanwhile are dropped.
class GameSession {
public:
    explicit GameSession(GameRandom& random);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The state is the session's. It is changed from outside only to set up a game (seats,
    // variant) before start() or resume().
    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    const RuleSettings& rules() const { return rules_; }
    void setRules(const RuleSettings& rules) { rules_ = rules; }
    EventStream& events() { return events_; }

    // How this copy keeps pace with others; a local game by default.
    void setSync(TurnSync* sync);
    TurnSync& sync() { return *ctx_.sync; }

    // Who plays a seat. Unless set, the computer plays computer seats and person() the others. A
    // seat that changes hands while its roll is offered is offered the roll anew.
    void setParticipant(int seat, Participant* participant);
    Participant& participant(int seat);
    Person& person() { return person_; }

    // A new game with the seats 1..playerCount and the variant filled in: resets places, points
    // and captures, builds the board, puts every figure at home and makes seat 1 current. Play
    // begins at once, or with begin() when other copies must get ready first.
    void start(bool beginNow = true);
    void begin();
    // The state set up from a saved position goes on where it was saved.
    void resume();
    // The state another copy sent goes on here where that copy stands: the turn is shown as it
    // is, and the seat in turn is asked again.
    void takeOver();
    // Ends the game before its end (an abort): what is under way stops where it stands.
    void stop();

    // The rules offer the roll to the seat in turn.
    void offerRoll();

    // Inputs.
    // 10 ms have passed.
    void tick() {
        if (busy())
            return;
        // Most ticks only let the computer think on before it rolls.
        if (rollTicksLeft_ > 0 && state_.phase == TurnPhase::Idle)
            --rollTicksLeft_;
        else if (tickHasWork(state_))
            runPhases();
        else
            askForRoll();
    }
    // A roll on this copy, by the participant of the seat in turn.
    void roll(Participant& by);
    // A roll made on another copy (1..6).
    void rollReceived(Participant& by, int value);
    // A click at a point of the board (board coordinates), by the participant of the seat in
    // turn; refused clicks are explained to the player.
    void clickBoard(Participant& by, int x, int y);
    // A move made on another copy; one the rules do not allow now is dropped without a word.
    void moveReceived(Participant& by, int player, int figure);
    // Network: more copies have shown the roll; once every one has, what it allows is decided.
    void rollAcknowledged();
    // The host has shown the event the session waits for.
    void played();

    // An event is being shown; inputs wait.
    bool busy() const { return !step_.done(); }
    // The figure the current player may move now, as another copy's move must be.
    bool moveAllowed(int player, int figure) const;

private:
    enum class InputKind { Roll, RollReceived, Click, MoveReceived, RollAcknowledged };
    struct Input {
        InputKind kind;
        Participant* by;
        int first;
        int second;
    };
    static constexpr std::size_t kMaxWaitingInputs = 64;

    void abandonStep();
    void take(const Input& input);
    Step stepFor(Input input);
    void run(Step step);
    void settle();
    // While the die is offered, every tick lets its seat think on (the computer) or roll.
    void askForRoll() {
        if (!rollFrom_ || !state_.diceArmed || !state_.running)
            return;
        if (rollTicksLeft_ > 0)
            --rollTicksLeft_;
        else
            rollFrom_->rollDue(*this, state_.currentPlayer);
    }
    void runPhases();
    Step finishTick(Step rest);
    bool fromSeatInTurn(const Participant* by);

    GameRandom& random_;
    GameState state_;
    RuleSettings rules_;
    EventStream events_;
    LocalSync localSync_;
    GameContext ctx_;
    ComputerParticipant computer_;
    Person person_;
    std::array<Participant*, kMaxPlayers + 1> participants_{};
    Participant* rollFrom_ = nullptr;
    int rollTicksLeft_ = 0;
    // Inputs given while a tick's checks run wait for its end.
    bool inTick_ = false;
    Step step_;
    std::vector<Input> waiting_;
    std::size_t nextWaiting_ = 0;
};

} // namespace zorbel::core
