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
    sent_ = {};
    absent_ = {};
    rollMade_ = false;
    held_.clear();
}

bool NetworkSync::allHave(Flag flag) const {
    if (!(flags_[0].*flag))
        return false;
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (!absent_[p] && !(flags_[p].*flag))
            return false;
    }
    return true;
}

void NetworkSync::setAll(Flag flag, bool value) {
    for (Flags& seat : flags_)
        seat.*flag = value;
}

// Whoever completes a point tells the others: a remote seat's report does it on arrival, the
// leader's own seats do it here.
void NetworkSync::setOwn(const Point& point) {
    const bool wasComplete = allHave(point.flag);
    flags_[0].*point.flag = true;
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (!state_.players[p].isRemote)
            flags_[p].*point.flag = true;
    }
    tellIfCompleted(point, wasComplete);
}

void NetworkSync::tellIfCompleted(const Point& at, bool wasComplete) {
    if (at.toldOnCompletion && !wasComplete && allHave(at.flag))
        messenger_.toEveryRemoteSeat(at.allCode);
}

void NetworkSync::reach(SyncPoint point) {
    const Point& at = pointOf(point);
    if (point == SyncPoint::Ready) {
        setAll(&Flags::move, false);
        sent_.move = false;
    }
    if (leading_) {
        // Asked on every tick until the game goes on: the others are told once.
        setOwn(at);
        return;
    }
    if (localSeat_ < 1 || localSeat_ > state_.playerCount || sent_.*at.flag)
        return;
    sent_.*at.flag = true;
    messenger_.toLeader(at.reportCode);
}

bool NetworkSync::everywhere(SyncPoint point) const {
    if (point != SyncPoint::Ready)
        return allHave(pointOf(point).flag);
    // The seat in turn need not be ready for its own move.
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (p != state_.currentPlayer && !absent_[p] && !flags_[p].ready)
            return false;
    }
    return true;
}

void NetworkSync::pass(SyncPoint point) {
    const Point& at = pointOf(point);
    if (point == SyncPoint::MoveShown)
        return;
    setAll(at.flag, false);
    sent_.*at.flag = false;
    if (point == SyncPoint::RollShown)
        rollMade_ = false;
    if (leading_ && !at.toldOnCompletion)
        messenger_.toEveryRemoteSeat(at.allCode);
}

void NetworkSync::reported(int seat, int code) {
    const auto report = std::ranges::find(kPoints, code, &Point::reportCode);
    if (seat < 1 || seat > state_.playerCount || report == std::end(kPoints))
        return;
    const Point& at = *report;
    // Only a roll that has been made can have been shown; a finishing is counted once per seat.
    if (!at.toldOnCompletion) {
        if (code != kRollShown || rollMade_)
            flags_[seat].*at.flag = true;
        return;
    }
    // The point stays complete until this copy's engine moves past it, but the others may
    // already be at the next one (when the turns of finished seats are passed over, say).
    if (allHave(at.flag)) {
        const HeldReport held{seat, code};
        if (std::ranges::find(held_, held) == held_.end())
            held_.push_back(held);
        return;
    }
    // A repeated report changes nothing and is not answered again.
    if (flags_[seat].*at.flag)
        return;
    flags_[seat].*at.flag = true;
    tellIfCompleted(at, false);
}

void NetworkSync::rollMade() {
    rollMade_ = true;
}

void NetworkSync::reachedEverywhere(int code) {
    const auto point = std::ranges::find(kPoints, code, &Point::allCode);
    if (point != std::end(kPoints))
        setAll(point->flag, true);
}

bool NetworkSync::hasReached(int seat, SyncPoint point) const {
    if (seat < 0 || seat > core::kMaxPlayers)
        return false;
    const Flag flag = pointOf(point).flag;
    // A joining copy knows of its own seat what it has reported.
    return flags_[seat].*flag || (!leading_ && seat == localSeat_ && sent_.*flag);
}

void NetworkSync::takeHeldReports() {
    for (const HeldReport& report : std::exchange(held_, {}))
        reported(report.seat, report.code);
}

void NetworkSync::seatAbsent(int seat) {
    if (seat < 1 || seat > state_.playerCount || absent_[seat])
        return;
    std::array<bool, std::size(kPoints)> wasComplete{};
    for (std::size_t i = 0; i < std::size(kPoints); ++i)
        wasComplete[i] = allHave(kPoints[i].flag);
    absent_[seat] = true;
    for (std::size_t i = 0; i < std::size(kPoints); ++i)
        tellIfCompleted(kPoints[i], wasComplete[i]);
}

void NetworkSync::seatBack(int seat) {
    if (seat < 1 || seat > state_.playerCount || !absent_[seat])
        return;
    for (const Point& at : kPoints)
        flags_[seat].*at.flag = allHave(at.flag);
    absent_[seat] = false;
}

void NetworkSync::seatPlayedHere(int seat) {
    if (seat < 1 || seat > state_.playerCount)
        return;
    for (const Point& at : kPoints)
        flags_[seat].*at.flag = flags_[0].*at.flag;
    absent_[seat] = false;
}

int NetworkSync::completePoints() const {
    int points = 0;
    for (const Point& at : kPoints) {
        if (allHave(at.flag))
            points |= 1 << static_cast<int>(at.point);
    }
    return points;
}

void NetworkSync::takeCompletePoints(int points) {
    for (const Point& at : kPoints) {
        if (points & (1 << static_cast<int>(at.point))) {
            setAll(at.flag, true);
            sent_.*at.flag = true;
        }
    }
}

} // namespace zorbel::net
