#pragma once

namespace zorbel::core {

class GameSession;

// Who plays a seat: a person at this copy, the computer, or another copy over the network. The
// session tells the participant of the seat in turn what it waits for; the participant answers
// with the session's inputs (roll, clickBoard, ...), giving itself as the one who acts. Answers
// given while the session is busy are taken once it is done.
class Participant {
public:
    virtual ~Participant() = default;
    // The seat may roll. Returns how many action ticks it lets pass before it is asked with
    // rollDue.
    virtual int rollOffered(GameSession& /*session*/, int /*seat*/) { return 0; }
    // Asked on every action tick, once those ticks have passed, while the seat may roll.
    virtual void rollDue(GameSession& /*session*/, int /*seat*/) {}
    // The seat is to choose a figure, and every other copy is ready for it; asked on every
    // action tick until a figure has been chosen.
    virtual void figureWanted(GameSession& /*session*/, int /*seat*/) {}
};

// A person playing at this copy: the window gives the clicks on the die and the board.
class Person : public Participant {};

} // namespace zorbel::core
