#pragma once

#include "game/core/GameState.h"
#include "game/core/ProtocolCodes.h"
#include "game/core/TurnSync.h"

#include <array>
#include <vector>

namespace zorbel::net {

// How the copies of a network game keep pace: at each point of a turn every copy says it has
// arrived, the joining copies to the leader, and the leader tells them all once every copy has.
// Each seat has a flag per point; slot 0 stands for this copy itself, so that the leader, too,
// waits until its own engine got there (also when it plays no seat of its own).
class NetworkSync : public core::TurnSync {
public:
    // Sends this copy's part of the exchange.
    class Messenger {
    public:
        virtual ~Messenger() = default;
        virtual void toLeader(int code) = 0;
        virtual void toEveryRemoteSeat(int code) = 0;
    };

    NetworkSync(const core::GameState& state, Messenger& messenger);

    // A network game starts: this copy leads it, or plays the seat localSeat of it.
    void begin(bool leading, int localSeat);

    bool networked() const override { return true; }
    void reach(core::SyncPoint point) override;
    bool everywhere(core::SyncPoint point) const override;
    void pass(core::SyncPoint point) override;

    // Leader: the turn's roll has been made, here or on the copy of the seat in turn.
    void rollMade();
    // Leader: the copy of a seat reports a point (78, 76, 62, 74 or 81).
    void reported(int seat, int code);
    // Joining copy: the leader says that every copy has reached a point (79, 77, 63, 75, 80).
    void reachedEverywhere(int code);
    // Leader, after each tick: reports that came for the next point of their kind while this
    // copy's engine had not yet moved past the last one count now.
    void takeHeldReports();

    // Whether the copy of a seat (0: this copy) is known to be at the point now.
    bool hasReached(int seat, core::SyncPoint point) const;

    // Leader: the copy of a seat is gone. Until it comes back or this copy plays the seat, no
    // point waits for it; the others are told of a point that is complete without it.
    void seatAbsent(int seat);
    // Leader: the seat's copy is back. The points complete now stay complete; for the others
    // the seat reports anew.
    void seatBack(int seat);
    // Leader: the seat is played on this copy from now on, as far on as this copy is.
    void seatPlayedHere(int seat);
    // Leader: the points every copy has reached now, as bits (1 << SyncPoint), for a copy that
    // comes back.
    int completePoints() const;
    // Joining copy back in a game: every copy has reached these points (completePoints).
    void takeCompletePoints(int points);

private:
    struct Flags {
        bool turn = false;
        bool roll = false;
        bool ready = false;
        bool move = false;
        bool finish = false;
    };
    using Flag = bool Flags::*;
    // A point's flag, what a joining copy reports there, and the code that tells every copy it
    // is complete: sent when a report or the leader's own arrival completes it (the roll and the
    // finishing are told when passed).
    struct Point {
        core::SyncPoint point;
        Flag flag;
        int reportCode;
        int allCode;
        bool toldOnCompletion;
    };
    // In the order of SyncPoint.
    static constexpr Point kPoints[] = {
        {core::SyncPoint::TurnStart, &Flags::turn, core::code::kTurnReached,
         core::code::kTurnReachedEverywhere, true},
        {core::SyncPoint::RollShown, &Flags::roll, core::code::kRollShown,
         core::code::kRollShownEverywhere, false},
        {core::SyncPoint::Ready, &Flags::ready, core::code::kReady, core::code::kReadyEverywhere,
         true},
        {core::SyncPoint::MoveShown, &Flags::move, core::code::kMoveShown,
         core::code::kMoveShownEverywhere, true},
        {core::SyncPoint::FinishSeen, &Flags::finish, core::code::kFinishSeen,
         core::code::kFinishSeenEverywhere, false},
    };
    static const Point& pointOf(core::SyncPoint point) { return kPoints[static_cast<int>(point)]; }
    struct HeldReport {
        int seat;
        int code;
        bool operator==(const HeldReport&) const = default;
    };

    bool allHave(Flag flag) const;
    // Tells every copy that the point is complete, if it has just become so.
    void tellIfCompleted(const Point& at, bool wasComplete);
    void setAll(Flag flag, bool value);
    // Leader: the seats this copy plays, and the copy itself, are at the point.
    void setOwn(const Point& point);

    const core::GameState& state_;
    Messenger& messenger_;
    bool leading_ = false;
    int localSeat_ = 0;
    std::array<Flags, core::kMaxPlayers + 1> flags_{};
    // Joining copy: the points it has reported and not yet passed.
    Flags sent_;
    std::array<bool, core::kMaxPlayers + 1> absent_{};
    bool rollMade_ = false;
    std::vector<HeldReport> held_;
};

} // namespace zorbel::net
