#include "game/net/NetworkSync.h"

#include "game/core/ProtocolCodes.h"

#include <algorithm>
#include <utility>

namespace zorbel::net {

using namespace core::code;
using core::SyncPoint;

NetworkSync::NetworkSync(const core::GameState& state, Messenger& messenger)
    : state_(state)
    , messenger_(messenger) {}

void NetworkSync::begin(bool leading, int localSeat) {
    leading_ = leading;
    localSeat_ = localSeat;
    flags_ = {};
    finishReports_ = 0;
    rollShownEverywhere_ = false;
    rollMade_ = false;
    held_.clear();
}

bool NetworkSync::allHave(Flag flag) const {
    if (!(flags_[0].*flag))
        return false;
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (!(flags_[p].*flag))
            return false;
    }
    return true;
}

void NetworkSync::setAll(Flag flag, bool value) {
    for (Flags& seat : flags_)
        seat.*flag = value;
}

void NetworkSync::setOwn(Flag flag) {
    flags_[0].*flag = true;
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (!state_.players[p].isRemote)
            flags_[p].*flag = true;
    }
}

int NetworkSync::ownSeatCount() const {
    int count = 0;
    for (int p = 1; p <= state_.playerCount; ++p)
        count += state_.players[p].isRemote ? 0 : 1;
    return count;
}

void NetworkSync::reach(SyncPoint point) {
    switch (point) {
    case SyncPoint::TurnStart:
        if (!leading_) {
            if (localSeat_ >= 1 && localSeat_ <= state_.playerCount && !flags_[localSeat_].turn) {
                flags_[localSeat_].turn = true;
                messenger_.toLeader(kTurnReached);
            }
        } else {
            // Whoever completes the point tells the others: a remote seat's report does it on
            // arrival, the leader's own seats do it here.
            const bool wasComplete = allHave(&Flags::turn);
            setOwn(&Flags::turn);
            if (!wasComplete && allHave(&Flags::turn))
                messenger_.toEveryRemoteSeat(kTurnReachedEverywhere);
        }
        return;
    case SyncPoint::RollShown:
        if (leading_)
            setOwn(&Flags::roll);
        else
            messenger_.toLeader(kRollShown);
        return;
    case SyncPoint::Ready:
        setAll(&Flags::move, false);
        if (!leading_) {
            messenger_.toLeader(kReady);
        } else {
            setOwn(&Flags::ready);
            if (allHave(&Flags::ready))
                messenger_.toEveryRemoteSeat(kReadyEverywhere);
        }
        return;
    case SyncPoint::MoveShown:
        if (!leading_) {
            Flags& current = flags_[state_.currentPlayer];
            if (!current.move) {
                current.move = true;
                messenger_.toLeader(kMoveShown);
            }
        } else {
            // Asked on every tick until the game goes on: the others are told once.
            const bool wasComplete = allHave(&Flags::move);
            setOwn(&Flags::move);
            if (!wasComplete && allHave(&Flags::move))
                messenger_.toEveryRemoteSeat(kMoveShownEverywhere);
        }
        return;
    case SyncPoint::FinishSeen:
        if (leading_)
            finishReports_ += ownSeatCount();
        else
            messenger_.toLeader(kFinishSeen);
        return;
    }
}

bool NetworkSync::everywhere(SyncPoint point) const {
    switch (point) {
    case SyncPoint::TurnStart:
        return allHave(&Flags::turn);
    case SyncPoint::RollShown:
        return leading_ ? allHave(&Flags::roll) : rollShownEverywhere_;
    case SyncPoint::Ready:
        for (int p = 1; p <= state_.playerCount; ++p) {
            if (p != state_.currentPlayer && !flags_[p].ready)
                return false;
        }
        return true;
    case SyncPoint::MoveShown:
        return allHave(&Flags::move);
    case SyncPoint::FinishSeen:
        return finishReports_ == state_.playerCount;
    }
    return false;
}

void NetworkSync::pass(SyncPoint point) {
    switch (point) {
    case SyncPoint::TurnStart:
        setAll(&Flags::turn, false);
        return;
    case SyncPoint::RollShown:
        if (leading_) {
            setAll(&Flags::roll, false);
            messenger_.toEveryRemoteSeat(kRollShownEverywhere);
        }
        rollShownEverywhere_ = false;
        rollMade_ = false;
        return;
    case SyncPoint::Ready:
        setAll(&Flags::ready, false);
        return;
    case SyncPoint::MoveShown:
        return;
    case SyncPoint::FinishSeen:
        finishReports_ = 0;
        if (leading_)
            messenger_.toEveryRemoteSeat(kFinishSeenEverywhere);
        return;
    }
}

void NetworkSync::reported(int seat, int code) {
    if (seat < 1 || seat > state_.playerCount)
        return;
    if (code == kRollShown) {
        // Only a roll that has been made can have been shown.
        if (rollMade_)
            flags_[seat].roll = true;
        return;
    }
    if (code == kFinishSeen) {
        finishReports_ = std::min(finishReports_ + 1, state_.playerCount);
        return;
    }
    struct Kind {
        int code;
        Flag flag;
        int allCode;
    };
    static constexpr Kind kKinds[] = {
        {kTurnReached, &Flags::turn, kTurnReachedEverywhere},
        {kReady, &Flags::ready, kReadyEverywhere},
        {kMoveShown, &Flags::move, kMoveShownEverywhere},
    };
    const auto kind = std::ranges::find(kKinds, code, &Kind::code);
    if (kind == std::end(kKinds))
        return;
    // The point stays complete until this copy's engine moves past it, but the others may
    // already be at the next one (when the turns of finished seats are passed over, say).
    if (allHave(kind->flag)) {
        const HeldReport report{seat, code};
        if (std::ranges::find(held_, report) == held_.end())
            held_.push_back(report);
        return;
    }
    // A repeated report changes nothing and is not answered again.
    if (flags_[seat].*kind->flag)
        return;
    flags_[seat].*kind->flag = true;
    if (allHave(kind->flag))
        messenger_.toEveryRemoteSeat(kind->allCode);
}

void NetworkSync::rollMade() {
    rollMade_ = true;
}

void NetworkSync::reachedEverywhere(int code) {
    switch (code) {
    case kTurnReachedEverywhere:
        setAll(&Flags::turn, true);
        return;
    case kRollShownEverywhere:
        rollShownEverywhere_ = true;
        return;
    case kReadyEverywhere:
        setAll(&Flags::ready, true);
        return;
    case kMoveShownEverywhere:
        setAll(&Flags::move, true);
        return;
    case kFinishSeenEverywhere:
        finishReports_ = state_.playerCount;
        return;
    default:
        return;
    }
}

bool NetworkSync::hasReached(int seat, SyncPoint point) const {
    if (seat < 0 || seat > core::kMaxPlayers)
        return false;
    const Flags& flags = flags_[seat];
    switch (point) {
    case SyncPoint::TurnStart:
        return flags.turn;
    case SyncPoint::RollShown:
        return flags.roll;
    case SyncPoint::Ready:
        return flags.ready;
    case SyncPoint::MoveShown:
        return flags.move;
    case SyncPoint::FinishSeen:
        return false;
    }
    return false;
}

void NetworkSync::takeHeldReports() {
    for (const HeldReport& report : std::exchange(held_, {}))
        reported(report.seat, report.code);
}

} // namespace zorbel::net
