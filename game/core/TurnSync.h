#pragma once

namespace zorbel::core {

// The points of a turn at which, in a network game, every copy must have arrived before the
// game goes on there.
enum class SyncPoint {
    TurnStart,  // the turn's roll may be offered
    RollShown,  // the roll has been shown; what it allows may be decided
    Ready,      // the figure click may come
    MoveShown,  // the move has been shown
    FinishSeen, // a finishing has been shown
};

// How copies keep pace with each other. A game on one copy has nobody to wait for: LocalSync.
// The network layer's sync sends what each point needs and hears the others' answers.
class TurnSync {
public:
    virtual ~TurnSync() = default;
    // Whether other copies play along: then their acknowledgement of a roll, not the next
    // tick, starts the decision on it, and a finishing waits until every copy has seen it.
    virtual bool networked() const = 0;
    // This copy has reached the point.
    virtual void reach(SyncPoint point) = 0;
    // Every copy has reached it (for Ready: every copy but the one of the seat to move).
    virtual bool everywhere(SyncPoint point) const = 0;
    // The game moves past the point; the next one of its kind starts afresh.
    virtual void pass(SyncPoint point) = 0;
};

class LocalSync : public TurnSync {
public:
    bool networked() const override { return false; }
    void reach(SyncPoint) override {}
    bool everywhere(SyncPoint) const override { return true; }
    void pass(SyncPoint) override {}
};

} // namespace zorbel::core
