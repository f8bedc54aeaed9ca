/*
 * Takes the leader's side of a network game, from the first connection to the messages of play. A
 * message is traced from its socket to a request and from there to a seat. A request number is a
 * position in requests_ counted from 1, so 0 can mean "none" throughout. A waiting request is
 * listed in pending_, seatRequest() moves it to dialogSeats_, and sendStartNotices() turns it into
 * a player's entry in seatRequests_. After that the copies fetch names and pictures, and
 * startPlay() begins the game once the remote seats are ready.
 */
#include "game/core/ProtocolCodes.h"
#include "game/net/AcceptedCodes.h"
#include "game/net/Messages.h"
#include "game/net/NetGame.h"
#include "game/net/PictureWire.h"
#include "game/net/RejoinToken.h"

#include <algorithm>

namespace zorbel::net {

using namespace core::code;

bool NetGame::startListening(std::uint16_t port) {
    startNetwork();
    // Set before the server opens its port, so that a copy connecting at once already meets the
    // narrow list for strangers.
    network_->setAcceptedCodes(kStrangerCodes);
    if (!network_->startServer(port)) {
        shutdownNetwork();
        return false;
    }
    leading_ = true;
    requests_.clear();
    pending_.clear();
    dialogSeats_.fill(0);
    observer_.requestsChanged();
    return true;
}

void NetGame::stopListening() {
    if (!leading_)
        return;
    shutdownNetwork();
    requests_.clear();
    pending_.clear();
    dialogSeats_.fill(0);
    observer_.requestsChanged();
}

bool NetGame::isListening() const {
    return leading_;
}

std::uint16_t NetGame::listeningPort() const {
    return leading_ ? network_->listeningPort() : 0;
}

// Returns 0 both for an empty seat and for a number outside 1 to kMaxPlayers, so callers need no
// range check of their own.
int NetGame::dialogSeatRequest(int seat) const {
    return seat >= 1 && seat <= core::kMaxPlayers ? dialogSeats_[seat] : 0;
}

// Moves a waiting request to a dialog seat. It refuses a request that is not in pending_, which
// also keeps one request from being given two seats. If admitRequest() fails it has already taken
// the request out of pending_, so the iterator found above must not be used after that.
bool NetGame::seatRequest(int request, int seat) {
    const auto at = std::find(pending_.begin(), pending_.end(), request);
    if (!leading_ || seat < 1 || seat > core::kMaxPlayers || at == pending_.end())
        return false;
    // The leader chose it: it keeps its connection whatever it has sent.
    if (!admitRequest(request))
        return false;
    // Whoever sat here before is told so and is not put back in pending_. Being unseated, it can
    // be listed again by sending kName.
    releaseDialogSeat(seat);
    pending_.erase(at);
    dialogSeats_[seat] = request;
    // The seat is part of the code itself: seat 3 is sent as kSeated + 2.
    sendCode(requests_[request - 1].socket, kSeated + seat - 1);
    observer_.requestsChanged();
    return true;
}

bool NetGame::requestConnected(int request) const {
    return leading_ && request >= 1 && request <= int(requests_.size()) &&
           network_->isConnected(requests_[request - 1].socket);
}

void NetGame::releaseDialogSeat(int seat) {
    const int request = dialogSeatRequest(seat);
    if (!leading_ || request == 0)
        return;
    dialogSeats_[seat] = 0;
    sendCode(requests_[request - 1].socket, kUnseated);
}

// Turns the dialog's seating into the seats of the game. The argument is indexed by player number
// and holds request numbers; local players and numbers outside requests_ are passed over.
void NetGame::sendStartNotices(const SeatRequests& seatRequests) {
    if (!leading_)
        return;
    seatRequests_ = {};
    seatReady_ = {};
    for (int request : pending_)
        sendCode(requests_[request - 1].socket, kStartedWithout);
    pending_.clear();
    // Players are numbered by packing the dialog's seats; a copy seated at a dialog seat
    // with an empty seat before it learns its real number before the start.
    for (int p = 1; p <= state_.playerCount; ++p) {
        const int request = seatRequests[p];
        if (!state_.players[p].isRemote || request < 1 || request > int(requests_.size()))
            continue;
        seatRequests_[p] = request;
        JoinRequest& seated = requests_[request - 1];
        const int socket = seated.socket;
        seated.admitted = network_->admit(socket, kSeatCodes);
        // With dialog seats 1 and 3 taken and 2 empty, the copy from seat 3 becomes player 2.
        // dialogSeats_[2] is 0 and not its request, so it is sent kSeated + 1.
        if (dialogSeats_[p] != request)
            sendCode(socket, kSeated + p - 1);
        sendCode(socket, kStarting);
        // A copy that has not announced kKnowsRejoin gets no token. Its empty token later makes
        // seatLeft() hand the seat over at once and sendToKnowing() skip it.
        if (seated.knowsRejoin) {
            seatTokens_[p] = newRejoinToken();
            sendText(socket, kRejoinToken, seatTokens_[p]);
        }
    }
    // Cleared only after the loop, which still compares against the dialog's seating. From here on
    // requestSeated() finds these requests through seatRequests_.
    dialogSeats_.fill(0);
    picturesSent_ = {};
    awaitingStart_ = true;
    joinSession();
    observer_.requestsChanged();
}

// With a remote player in the game this does nothing: play then begins in startPlay(), reached
// from the last kAllPictures or from handOver().
void NetGame::beginWhenReady() {
    if (!leading_)
        return;
    bool anyRemote = false;
    for (int p = 1; p <= state_.playerCount; ++p)
        anyRemote = anyRemote || state_.players[p].isRemote;
    if (anyRemote)
        return;
    // Nobody to wait for: the game is a local one.
    shutdownNetwork();
    session_.begin();
    observer_.boardRebuilt();
}

void NetGame::startPlay() {
    awaitingStart_ = false;
    gameStarted_ = true;
    // Sent before the session begins, so that whatever the session sends as it starts follows
    // kPlay.
    sendToAllRemote(kPlay);
    session_.begin();
    observer_.boardRebuilt();
}

// Searches from the highest number down, so if two entries hold the same socket number the higher
// request wins. Returns 0 for a socket that has not asked to join.
int NetGame::requestOf(int socket) const {
    for (int n = static_cast<int>(requests_.size()); n >= 1; --n) {
        if (requests_[n - 1].socket == socket)
            return n;
    }
    return 0;
}

bool NetGame::isPending(int request) const {
    return std::count(pending_.begin(), pending_.end(), request) > 0;
}

bool NetGame::requestSeated(int request) const {
    return std::count(dialogSeats_.begin(), dialogSeats_.end(), request) > 0 ||
           seatOfRequest(request) != 0;
}

// A request whose copy is gone and that holds no seat makes room for a new one, so that copies
// that come and go cannot use up the table.
bool NetGame::requestInUse(int request) const {
    return network_->isConnected(requests_[request - 1].socket) || isPending(request) ||
           requestSeated(request);
}

// A copy that has asked and then keeps silent is timed out as a stranger. Until then it holds a
// request that a new copy may take: with the table full, the oldest request that has neither
// sent its name and picture nor been seated is ended for a newcomer. So silent copies can never
// keep the others out.
int NetGame::freeRequest() {
    if (int(requests_.size()) < kMaxRequests) {
        requests_.emplace_back();
        return static_cast<int>(requests_.size());
    }
    int oldest = 0;
    for (int n = 1; n <= kMaxRequests; ++n) {
        const JoinRequest& candidate = requests_[n - 1];
        // A free entry anywhere in the table is taken before anyone is ended, because the oldest
        // candidate is dropped only after the loop.
        if (!requestInUse(n))
            return n;
        // Lower values of asked are older: among candidates with 4, 2 and 7 the one with 2 is
        // chosen.
        if (!candidate.admitted && !requestSeated(n) &&
            (oldest == 0 || candidate.asked < requests_[oldest - 1].asked))
            oldest = n;
    }
    if (oldest != 0)
        dropRequest(oldest);
    // Still 0 if all requests are admitted or seated; addRequest() then fails and the newcomer is
    // not sent kRecorded.
    return oldest;
}

// The entry itself stays in requests_. Erasing it would shift the later ones and make the request
// numbers kept in pending_ and the seat tables point to the wrong copies.
void NetGame::dropRequest(int request) {
    network_->close(requests_[request - 1].socket);
    const auto at = std::find(pending_.begin(), pending_.end(), request);
    if (at != pending_.end()) {
        pending_.erase(at);
        observer_.requestsChanged();
    }
}

// Can be called again for a request already admitted. On failure the request is dropped, which
// changes pending_.
bool NetGame::admitRequest(int request) {
    JoinRequest& joining = requests_[request - 1];
    if (joining.admitted)
        return true;
    joining.admitted = network_->admit(joining.socket, kAskingCodes);
    if (!joining.admitted)
        dropRequest(request);
    return joining.admitted;
}

int NetGame::addRequest(int socket, const std::string& peer) {
    const int request = freeRequest();
    if (request == 0)
        return 0;
    network_->setAcceptedCodes(socket, kAskingCodes);
    // The whole entry is replaced, so nothing of a former holder's name or picture passes to the
    // new copy. The rising counter gives freeRequest() its order of age.
    requests_[request - 1] = {peer.substr(0, kMaxNameBytes), socket, {}, {}, false, ++asked_};
    return request;
}

int NetGame::senderSeat(int socket) const {
    const int request = requestOf(socket);
    return request != 0 ? seatOfRequest(request) : 0;
}

int NetGame::seatOfRequest(int request) const {
    for (int p = 1; p <= state_.playerCount; ++p) {
        // isRemote is part of the match: seatRequests_ keeps its number when a seat is handed to
        // the computer, and the copy that held it must no longer speak for it.
        if (state_.players[p].isRemote && seatRequests_[p] == request)
            return p;
    }
    return 0;
}

// Used when the copy itself withdraws: unlike releaseDialogSeat() it sends the copy nothing and
// tells the observer instead.
void NetGame::forgetRequestSeats(int request) {
    for (int seat = 1; seat <= core::kMaxPlayers; ++seat) {
        if (dialogSeats_[seat] == request) {
            dialogSeats_[seat] = 0;
            observer_.dialogSeatReleased(seat, request);
        }
    }
}

void NetGame::handleAsLeader(int socket, const std::string& peer,
                             const std::vector<std::uint8_t>& message) {
    // The message must hold at least one byte, its code.
    const int code = message[0];
    switch (code) {
    case kJoin:
    case kName:
    case kOwnPicture:
    case kWithdraw:
    case kKnowsRejoin:
        leaderJoinMessage(socket, peer, code, message);
        return;
    case kRejoin:
        // A connection that has asked to join cannot also claim a seat. If the claim succeeds,
        // leaderRejoin() writes this socket into the seat's old request, and requestOf() finds it
        // from then on.
        if (requestOf(socket) == 0)
            leaderRejoin(socket, peer, message);
        return;
    default:
        break;
    }
    // Everything else comes only from the copy of a seat in play.
    const int seat = senderSeat(socket);
    if (seat != 0)
        leaderGameMessage(seat, code, message);
}

void NetGame::leaderJoinMessage(int socket, const std::string& peer, int code,
                                const std::vector<std::uint8_t>& message) {
    const int request = requestOf(socket);
    switch (code) {
    case kJoin:
        if (state_.running || awaitingStart_)
            sendCode(socket, kAlreadyRunning);
        else if (request == 0 && addRequest(socket, peer) != 0)
            sendCode(socket, kRecorded);
        return;
    case kName: {
        const auto name = messageText(message);
        // For request 0 this also counts empty seats, which hold 0 too; the condition below turns
        // request 0 away in any case.
        const bool seated = std::count(dialogSeats_.begin(), dialogSeats_.end(), request) > 0;
        if (request == 0 || !name || name->size() > kMaxNameBytes || seated || state_.running ||
            awaitingStart_)
            return;
        requests_[request - 1].name = *name;
        // A repeated kName changes the name but adds no second entry. seatRequest() erases just
        // one, so a duplicate would leave a seated copy still waiting.
        if (!isPending(request) && int(pending_.size()) < kMaxRequests)
            pending_.push_back(request);
        observer_.requestsChanged();
        sendCode(socket, kSendPicture);
        return;
    }
    case kOwnPicture:
        if (request != 0) {
            const auto data = messagePicture(message);
            // A picture that cannot be read leaves the request without one but does not stop it
            // from waiting for a seat.
            requests_[request - 1].picture = data ? decodePicture(*data) : nullptr;
            observer_.requestsChanged();
            // With name and picture the copy waits for a seat: it is no stranger any more.
            if (isPending(request) && !admitRequest(request))
                return;
        }
        sendCode(socket, kWaitForLeader);
        return;
    case kKnowsRejoin:
        if (request != 0)
            requests_[request - 1].knowsRejoin = true;
        return;
    case kWithdraw: {
        if (request == 0)
            return;
        // A request is either waiting or seated, never both. Once the game is being set up both
        // tables have been cleared, so a withdrawal then frees no seat.
        const auto at = std::find(pending_.begin(), pending_.end(), request);
        if (at != pending_.end())
            pending_.erase(at);
        else
            forgetRequestSeats(request);
        observer_.requestsChanged();
        return;
    }
    default:
        return;
    }
}

// Answers questions during setup and takes reports during play; a message that comes in the wrong
// phase is dropped without a reply.
void NetGame::leaderGameMessage(int seat, int code, const std::vector<std::uint8_t>& message) {
    const bool setup = awaitingStart_;
    const bool playing = gameStarted_ && state_.running;
    if (code >= kAskSeatPicture && code < kAskSeatPicture + core::kMaxPlayers) {
        // Each picture once per copy: every one of them costs a wait here.
        const int asked = code - kAskSeatPicture + 1;
        // A copy that has rejoined may ask during play as well, and leaderRejoin() clears its row
        // of picturesSent_ so that it can fetch them all again.
        if ((setup || rejoined_[seat]) && asked <= state_.playerCount &&
            !picturesSent_[seat][asked]) {
            picturesSent_[seat][asked] = true;
            sendPicture(requests_[seatRequests_[seat] - 1].socket, kSeatPicture + asked - 1,
                        state_.players[asked].picture.get());
        }
        return;
    }
    switch (code) {
    case kAskPlayerCount:
        if (setup) {
            const std::string count = std::to_string(state_.playerCount);
            sendToSeat(seat, kPlayerCount, &count);
        }
        return;
    case kAskNames: {
        if (!setup)
            return;
        // A comma inside a name would split it on the other side.
        std::string names;
        for (int p = 1; p <= state_.playerCount; ++p) {
            std::string name = state_.players[p].name;
            // The names "Ann,B" and "Cid" are sent as "Ann;B,Cid", which splits into two again.
            std::replace(name.begin(), name.end(), ',', ';');
            names += (p > 1 ? "," : "") + name;
        }
        sendToSeat(seat, kNames, &names);
        return;
    }
    case kAskVariant: {
        if (!setup)
            return;
        const std::string variant = std::to_string(static_cast<int>(state_.variant));
        sendToSeat(seat, kVariant, &variant);
        return;
    }
    case kAllPictures: {
        if (!setup)
            return;
        seatReady_[seat] = true;
        if (everyRemoteSeatReady())
            startPlay();
        return;
    }
    // Handled before the check for play below, so a player can also abort during setup.
    case kAbort:
        receiveAbort(seat);
        return;
    default:
        break;
    }
    if (!playing)
        return;
    switch (code) {
    case kRollReported: {
        const auto text = messageText(message);
        const auto value = text ? parseNumber(*text, 1, 6) : std::nullopt;
        // Passed on before this copy starts showing it: the others need not wait for that.
        if (!value || !rollFits(seat))
            return;
        relayToAllRemote(seat, kRollReported, *text);
        takeRoll(seat, *value);
        return;
    }
    case kMoveReported: {
        const auto text = messageText(message);
        if (!text || text->size() != 2 || seat != state_.currentPlayer)
            return;
        // The text is the player's digit and then the figure's: "23" from seat 2 is its figure 3,
        // while "32" from seat 2 is refused because a seat may move only for itself.
        const auto player = parseNumber(text->substr(0, 1), seat, seat);
        const auto figure = parseNumber(text->substr(1, 1), 1, state_.board.figureCount);
        // A move the rules refuse goes no further; the others are not bothered with it.
        if (!player || !figure || !session_.moveAllowed(*player, *figure))
            return;
        relayToAllRemote(seat, kMoveReported, *text);
        session_.moveReceived(remote_, *player, *figure);
        return;
    }
    case kTurnReached:
    case kReady:
    case kMoveShown:
    case kFinishSeen:
        sync_.reported(seat, code);
        return;
    case kRollShown:
        // The report is counted before the session is told, so that the session finds it if it
        // asks whether the roll has been shown everywhere.
        sync_.reported(seat, code);
        session_.rollAcknowledged();
        return;
    default:
        return;
    }
}

// One player's abort ends the game for all: it is passed on before this copy stops its own game,
// and the notice here names the seat.
void NetGame::receiveAbort(int seat) {
    relayToAllRemote(seat, kAbort, {});
    stopAbortedGame();
    observer_.notice("Spieler " + std::to_string(seat) + " hat das Spiel abgebrochen.", "Hinweis",
                     core::MessageIcon::Information);
}

} // namespace zorbel::net
