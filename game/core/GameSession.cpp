/*
 * Runs one game as a chain of resumable steps. An input becomes a coroutine held in step_; when it
 * has to show something it suspends, and played() resumes it. Inputs that arrive during a step or
 * a tick's checks queue in waiting_, and settle() works them off in order once the step is done.
 * The roll is offered through rollFrom_ and rollTicksLeft_, which ticks count down until the
 * participant is asked to roll. Starting, resuming, taking over and stopping first drop the
 * running step together with the queue.
 */
#include "game/core/GameSession.h"

#include "game/core/Dice.h"
#include "game/core/Figures.h"
#include "game/core/GameSetup.h"
#include "game/core/MoveRules.h"
#include "game/core/TurnEngine.h"

namespace zorbel::core {

Participant& GameContext::participant(int seat) {
    return session.participant(seat);
}

GameSession::GameSession(GameRandom& random)
    : random_(random)
    , ctx_{state_, random_, rules_, events_, *this, &localSync_} {
    ctx_.text.reserve(256);
    // Reserved up to the cap that take() enforces, so queueing an input never reallocates.
    waiting_.reserve(kMaxWaitingInputs);
}

void GameSession::setSync(TurnSync* sync) {
    ctx_.sync = sync ? sync : &localSync_;
}

// A null participant restores the default for the seat. The roll is offered anew only if the seat
// in turn now resolves to someone other than rollFrom_; setting the same participant again does
// not restart its thinking time.
void GameSession::setParticipant(int seat, Participant* participant) {
    if (seat < 1 || seat > kMaxPlayers)
        return;
    participants_[seat] = participant;
    if (rollFrom_ && state_.diceArmed && seat == state_.currentPlayer &&
        rollFrom_ != &this->participant(seat))
        offerRoll();
}

// An explicitly set participant wins over the seat's computer mark. Seats outside 1..4 fall back
// to the person, so the arrays are never indexed out of range.
Participant& GameSession::participant(int seat) {
    if (seat < 1 || seat > kMaxPlayers)
        return person_;
    if (Participant* chosen = participants_[seat])
        return *chosen;
    if (state_.players[seat].isComputer)
        return computer_;
    return person_;
}

// --- Starting and stopping --------------------------------------------------------------------

void GameSession::start(bool beginNow) {
    abandonStep();
    for (PlayerSlot& slot : state_.players) {
        slot.place = 0;
        slot.points = 0;
    }
    state_.timesCaptured.fill(0);
    state_.nextPlace = 1;
    state_.currentPlayer = 1;
    state_.running = true;
    buildBoard(state_.board, state_.variant);
    placeFiguresAtHome(state_);

    state_.dice = 0;
    state_.rollAttempt = 0;
    state_.clickMode = ClickMode::None;
    state_.moveDone = false;
    state_.diceArmed = false;
    state_.pustenFigure = 0;
    state_.pustenVictim = 0;
    state_.captureMade = false;
    state_.moving = false;
    state_.stepBackCount = 0;
    state_.phase = TurnPhase::Idle;

    events_.tell(event::SeatsChanged{});
    events_.tell(event::CurrentSeat{1});
    // Without this the phase stays Idle and the dice unarmed, so the game rests until begin()
    // offers the first roll.
    if (beginNow)
        setPhase(state_, TurnPhase::OfferRoll);
}

void GameSession::begin() {
    state_.currentPlayer = 1;
    events_.tell(event::CurrentSeat{1});
    state_.running = true;
    state_.rollAttempt = 0;
    state_.clickMode = ClickMode::None;
    setPhase(state_, TurnPhase::OfferRoll);
}

void GameSession::resume() {
    abandonStep();
    setPhase(state_, resumingPhase(state_));
}

void GameSession::takeOver() {
    abandonStep();
    showTurnSituation(ctx_);
}

void GameSession::stop() {
    // Must be read before abandonStep(), which resets the step that busy() looks at.
    const bool underWay = busy();
    abandonStep();
    state_.running = false;
    // Some checks of a turn run without a game (a roll offered at the turn start): a stopped
    // game has nothing left for them.
    setPhase(state_, TurnPhase::Idle);
    if (underWay)
        events_.tell(event::GameStopped{});
}

// Besides destroying the step, this makes the event stream forget the suspended coroutine;
// otherwise a late played() would resume a handle that no longer exists.
void GameSession::abandonStep() {
    rollFrom_ = nullptr;
    rollTicksLeft_ = 0;
    step_.reset();
    events_.forgetWaiting();
    waiting_.clear();
    nextWaiting_ = 0;
}

// --- Inputs -----------------------------------------------------------------------------------

void GameSession::runPhases() {
    // step_ is not set yet while the checks run, so busy() would be false. The flag makes inputs
    // given from inside them, such as a computer's immediate roll, queue up instead of starting a
    // second step.
    inTick_ = true;
    Step rest = runPhaseChecks(ctx_);
    if (rest.done())
        askForRoll();
    inTick_ = false;
    // Checks that stopped to show something become the current step, and the roll is asked for
    // once they finish. Otherwise inputs queued during the tick are taken now.
    if (!rest.done())
        run(finishTick(std::move(rest)));
    else if (nextWaiting_ < waiting_.size())
        settle();
}

Step GameSession::finishTick(Step rest) {
    co_await rest;
    askForRoll();
}

void GameSession::offerRoll() {
    rollFrom_ = &participant(state_.currentPlayer);
    rollTicksLeft_ = rollFrom_->rollOffered(*this, state_.currentPlayer);
}

void GameSession::roll(Participant& by) {
    take({InputKind::Roll, &by, 0, 0});
}

void GameSession::rollReceived(Participant& by, int value) {
    take({InputKind::RollReceived, &by, value, 0});
}

void GameSession::clickBoard(Participant& by, int x, int y) {
    take({InputKind::Click, &by, x, y});
}

void GameSession::moveReceived(Participant& by, int player, int figure) {
    take({InputKind::MoveReceived, &by, player, figure});
}

void GameSession::rollAcknowledged() {
    take({InputKind::RollAcknowledged, nullptr, 0, 0});
}

bool GameSession::moveAllowed(int player, int figure) const {
    return core::moveAllowed(state_, player, figure);
}

// One participant can play several seats, so this only tells that the sender plays the seat in
// turn. The range check comes first because currentPlayer is used to look up the seat.
bool GameSession::fromSeatInTurn(const Participant* by) {
    return seatsInRange(state_) && by == &participant(state_.currentPlayer);
}

// An input is taken at once unless a step is under way; then it waits for its turn.
void GameSession::take(const Input& input) {
    if (busy() || inTick_) {
        // Inputs beyond 64 are dropped. Entries already taken still count until settle() empties
        // the whole queue.
        if (waiting_.size() < kMaxWaitingInputs)
            waiting_.push_back(input);
        return;
    }
    run(stepFor(input));
}

// The input is passed by value because the coroutine may outlive the caller's copy. Its conditions
// are checked when it is taken, not when it arrived, so a queued roll whose turn has passed has no
// effect.
Step GameSession::stepFor(Input input) {
    switch (input.kind) {
    case InputKind::Roll:
        if (fromSeatInTurn(input.by) && state_.diceArmed && state_.running)
            co_await rollHere(ctx_);
        break;
    case InputKind::RollReceived:
        if (fromSeatInTurn(input.by) && state_.running && input.first >= 1 && input.first <= 6)
            co_await showReceivedRoll(ctx_, input.first);
        break;
    case InputKind::Click:
        if (fromSeatInTurn(input.by))
            co_await boardClick(ctx_, input.first, input.second);
        break;
    case InputKind::MoveReceived:
        if (fromSeatInTurn(input.by) && moveAllowed(input.first, input.second))
            co_await makeMove(ctx_, input.first, input.second, false);
        break;
    case InputKind::RollAcknowledged:
        decideIfRollShownEverywhere(ctx_);
        break;
    }
}

// Does nothing if no coroutine is waiting. After resuming, the step has either finished or stopped
// at its next event, and settle() tells the two apart.
void GameSession::played() {
    if (const std::coroutine_handle<> waiting = events_.takeWaiting()) {
        waiting.resume();
        settle();
    }
}

void GameSession::run(Step step) {
    step_ = std::move(step);
    step_.start();
    settle();
}

// Once a step is over, the inputs that came meanwhile are taken in order, until one of them
// stops to show something or none is left.
void GameSession::settle() {
    while (step_.done()) {
        step_.reset();
        if (nextWaiting_ == waiting_.size()) {
            if (nextWaiting_ > 0) {
                waiting_.clear();
                nextWaiting_ = 0;
            }
            return;
        }
        // The index moves on instead of erasing the front. If the second of three inputs stops to
        // show something, nextWaiting_ is 2 and the third waits for a later settle().
        const Input next = waiting_[nextWaiting_++];
        step_ = stepFor(next);
        step_.start();
    }
}

} // namespace zorbel::core
