#include "game/core/ProtocolCodes.h"
#include "game/net/AcceptedCodes.h"
#include "game/net/GameSnapshot.h"
#include "game/net/Messages.h"
#include "game/net/NetGame.h"
#include "game/net/RejoinToken.h"

#include <algorithm>

namespace zorbel::net {

using namespace core::code;

namespace {

// The number before the next blank (or the end) within [low, high]; the text goes on after
// the blank.
std::optional<int> takeNumber(std::string_view& text, int low, int high) {
    const std::size_t blank = std::min(text.find(' '), text.size());
    const auto number = parseNumber(text.substr(0, blank), low, high);
    text.remove_prefix(std::min(blank + 1, text.size()));
    return number;
}

} // namespace

// Before play begins there is nothing to come back to: the computer takes the seat at once.
void NetGame::seatLeft(int seat) {
    if (awayUntil_[seat] != 0 || toComputer_[seat])
        return;
    if (awaitingStart_ || seatTokens_[seat].empty()) {
        handOver(seat);
        return;
    }
    awayUntil_[seat] = tick_ + kAwayTicks;
    secondsTold_[seat] = kAwaySeconds;
    sync_.seatAbsent(seat);
    sendToKnowing(kSeatAway, std::to_string(seat) + " " + std::to_string(kAwaySeconds), seat);
    observer_.seatAway(seat, secondsTold_[seat]);
    // The others need not wait for the seat's copy to show the roll any more.
    session_.rollAcknowledged();
}

void NetGame::handSeatToComputer(int seat) {
    if (leading_ && seat >= 1 && seat <= state_.playerCount && awayUntil_[seat] != 0)
        handOver(seat);
}

// The seat is played here from now on; the other copies go on receiving its rolls and moves as
// this copy's.
void NetGame::handOver(int seat) {
    awayUntil_[seat] = 0;
    toComputer_[seat] = true;
    seatTokens_[seat].clear();
    session_.state().players[seat].isRemote = false;
    sync_.seatPlayedHere(seat);
    session_.setParticipant(seat, &standIn_);
    sendToKnowing(kSeatToComputer, std::to_string(seat));
    observer_.seatToComputer(seat);
    observer_.seatsChanged();
    session_.rollAcknowledged();
    if (awaitingStart_ && everyRemoteSeatReady())
        startPlay();
}

bool NetGame::everyRemoteSeatReady() const {
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (state_.players[p].isRemote && !seatReady_[p])
            return false;
    }
    return true;
}

int NetGame::secondsAway(int seat) const {
    return seat >= 1 && seat <= core::kMaxPlayers && awayUntil_[seat] != 0 ? secondsTold_[seat] : 0;
}

bool NetGame::seatPlayedByComputer(int seat) const {
    return seat >= 1 && seat <= core::kMaxPlayers && toComputer_[seat];
}

// Each copy counts down on its own clock; the leader hands the seat over when the time is up.
void NetGame::countDownAwaySeats() {
    for (int seat = 1; seat <= state_.playerCount; ++seat) {
        if (awayUntil_[seat] == 0)
            continue;
        const long left = std::max(0L, awayUntil_[seat] - tick_);
        const int seconds = static_cast<int>((left + kTicksPerSecond - 1) / kTicksPerSecond);
        if (seconds != secondsTold_[seat]) {
            secondsTold_[seat] = seconds;
            observer_.seatAway(seat, seconds);
        }
        if (left == 0 && leading_ && state_.running)
            handOver(seat);
    }
}

void NetGame::sendToKnowing(int code, const std::string& text, int exceptSeat) {
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (p != exceptSeat && state_.players[p].isRemote && !seatTokens_[p].empty())
            sendToSeat(p, code, &text);
    }
}

// A copy that lost its connection comes back with its token and is given its seat and the game
// as it stands here. The points every copy has reached stay reached for it; the rest it reports
// as it goes on from there.
void NetGame::leaderRejoin(int socket, const std::string& peer,
                           const std::vector<std::uint8_t>& message) {
    const auto token = messageText(message);
    int seat = 0;
    for (int p = 1; p <= state_.playerCount && token; ++p) {
        if (state_.players[p].isRemote && sameRejoinToken(*token, seatTokens_[p]))
            seat = p;
    }
    const int request = seat != 0 ? seatRequests_[seat] : 0;
    if (request == 0 || !gameStarted_ || !gameOn() || !network_->admit(socket, kSeatCodes)) {
        sendCode(socket, kRejoinRefused);
        // No second guess on this connection: it may only ask to join as a new one.
        network_->setAcceptedCodes(socket, kRefusedRejoinCodes);
        return;
    }
    // A connection not yet noticed as broken is replaced.
    JoinRequest& joined = requests_[request - 1];
    if (network_->isConnected(joined.socket))
        network_->close(joined.socket);
    sync_.seatAbsent(seat);
    joined.socket = socket;
    joined.address = peer.substr(0, kMaxNameBytes);
    awayUntil_[seat] = 0;
    rejoined_[seat] = true;
    picturesSent_[seat] = {};
    const int points = sync_.completePoints();
    sync_.seatBack(seat);
    sendText(socket, kRejoined,
             std::to_string(seat) + " " + std::to_string(points) + " " + encodeSnapshot(state_));
    sendToKnowing(kSeatBack, std::to_string(seat), seat);
    observer_.seatBack(seat);
    observer_.requestsChanged();
}

void NetGame::clientSeatNotice(int code, const std::vector<std::uint8_t>& message) {
    const auto text = messageText(message);
    std::string_view rest = text ? std::string_view(*text) : std::string_view{};
    // Before play begins the seats may not be known yet.
    const auto seat = takeNumber(rest, 1, core::kMaxPlayers);
    if (!seat || *seat == localSeat_)
        return;
    switch (code) {
    case kSeatAway: {
        const auto seconds = takeNumber(rest, 1, kAwaySeconds);
        if (!seconds || !rest.empty())
            return;
        awayUntil_[*seat] = tick_ + long(*seconds) * kTicksPerSecond;
        secondsTold_[*seat] = *seconds;
        observer_.seatAway(*seat, *seconds);
        return;
    }
    case kSeatBack:
        if (!rest.empty() || awayUntil_[*seat] == 0)
            return;
        awayUntil_[*seat] = 0;
        observer_.seatBack(*seat);
        return;
    case kSeatToComputer:
        if (!rest.empty() || toComputer_[*seat])
            return;
        awayUntil_[*seat] = 0;
        toComputer_[*seat] = true;
        observer_.seatToComputer(*seat);
        observer_.seatsChanged();
        return;
    default:
        return;
    }
}

// Back in a game: the leader's state, this copy's seat in it and the points every copy has
// reached. The pictures come as in a join.
void NetGame::clientRejoined(const std::vector<std::uint8_t>& message) {
    const auto text = messageText(message);
    std::string_view rest = text ? std::string_view(*text) : std::string_view{};
    const auto seat = takeNumber(rest, 1, core::kMaxPlayers);
    const auto points = takeNumber(rest, 0, (1 << 5) - 1);
    auto game = seat && points ? decodeSnapshot(std::string(rest)) : std::nullopt;
    if (!game || *seat > game->playerCount || !game->running)
        return;
    status("Zurück im Spiel als Spieler " + std::to_string(*seat) + ".");
    for (int p = 1; p <= game->playerCount; ++p)
        game->players[p].isRemote = p != *seat;
    game->players[*seat].picture = ownPicture_;
    session_.state() = std::move(*game);
    localSeat_ = *seat;
    readySent_ = true;
    gameStarted_ = true;
    observer_.networkGameStarting();
    joinSession();
    sync_.takeCompletePoints(*points);
    session_.takeOver();
    observer_.boardRebuilt();
    askForPictures();
}

} // namespace zorbel::net
