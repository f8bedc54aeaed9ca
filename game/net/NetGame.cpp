#include "game/net/NetGame.h"

#include "game/core/Figures.h"
#include "game/core/ProtocolCodes.h"
#include "game/net/GameSnapshot.h"
#include "game/net/Messages.h"
#include "game/net/PictureWire.h"
#include "game/net/Transport.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

namespace zorbel::net {

using namespace core::code;

namespace {

using CodeSet = MessageLink::CodeSet;

CodeSet codes(std::initializer_list<int> codes, CodeSet set = {}) {
    for (int code : codes)
        set.set(static_cast<std::size_t>(code));
    return set;
}

CodeSet codeRange(int first, int count, CodeSet set = {}) {
    for (int code = first; code < first + count; ++code)
        set.set(static_cast<std::size_t>(code));
    return set;
}

// What each kind of peer may send; everything else is dropped by the transport when it
// arrives. A connection that has not asked for a seat may only ask for one.
const CodeSet kStrangerCodes = codes({kJoin, kRejoin});
const CodeSet kAskingCodes = codes({kName, kOwnPicture, kWithdraw, kKnowsRejoin});
const CodeSet kSeatCodes =
    codeRange(kAskSeatPicture, core::kMaxPlayers,
              codes({kAskPlayerCount, kAskNames, kAskVariant, kAllPictures, kAbort, kRollReported,
                     kMoveReported, kMoveShown, kRollShown, kReady, kTurnReached, kFinishSeen},
                    kAskingCodes));
const CodeSet kLeaderCodes = codeRange(kSeated, core::kMaxPlayers,
                                       codeRange(kSeatPicture, core::kMaxPlayers,
                                                 codes({kRecorded,
                                                        kSendPicture,
                                                        kWaitForLeader,
                                                        kUnseated,
                                                        kAlreadyRunning,
                                                        kStartedWithout,
                                                        kStarting,
                                                        kPlayerCount,
                                                        kNames,
                                                        kVariant,
                                                        kPlay,
                                                        kAbort,
                                                        kRollReported,
                                                        kMoveReported,
                                                        kTurnReachedEverywhere,
                                                        kRollShownEverywhere,
                                                        kReadyEverywhere,
                                                        kMoveShownEverywhere,
                                                        kFinishSeenEverywhere,
                                                        kRejoinToken,
                                                        kRejoined,
                                                        kRejoinRefused,
                                                        kSeatAway,
                                                        kSeatBack,
                                                        kSeatToComputer})));

std::vector<std::string> splitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        names.push_back(text.substr(from, comma - from));
        if (comma == std::string::npos)
            return names;
        from = comma + 1;
    }
}

// A secret for a seat's copy: 128 bits from the system's random source, as hex digits.
std::string newToken() {
    std::array<quint32, 4> bits{};
    QRandomGenerator::system()->fillRange(bits.data(), bits.size());
    std::string token;
    for (quint32 word : bits) {
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", word);
        token += digits;
    }
    return token;
}

bool isToken(const std::string& text) {
    return text.size() == NetGame::kTokenHexDigits &&
           std::ranges::all_of(
               text, [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

// Compares every character, so that the time taken says nothing about where a guess went wrong.
bool sameToken(const std::string& a, const std::string& b) {
    if (a.size() != b.size() || a.empty())
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// The number before the next blank (or the end) within [low, high]; the text goes on after
// the blank.
std::optional<int> takeNumber(std::string_view& text, int low, int high) {
    const std::size_t blank = std::min(text.find(' '), text.size());
    const auto number = parseNumber(text.substr(0, blank), low, high);
    text.remove_prefix(std::min(blank + 1, text.size()));
    return number;
}

} // namespace

NetGame::NetGame(core::GameSession& session, NetGameObserver& observer, LinkFactory makeLink)
    : session_(session)
    , state_(session.state())
    , observer_(observer)
    , makeLink_(makeLink
                    ? std::move(makeLink)
                    : [] { return std::unique_ptr<MessageLink>(std::make_unique<Transport>()); })
    , sync_(session.state(), *this) {
    session_.events().addObserver(*this);
}

NetGame::~NetGame() {
    session_.events().removeObserver(*this);
    leaveSession();
    if (network_)
        network_->shutdown();
}

bool NetGame::startNetwork() {
    shutdownNetwork();
    network_ = makeLink_();
    network_->onMessage = [this](const std::string& peer, int socket,
                                 const std::vector<std::uint8_t>& message) {
        arrivals_.push_back({socket, peer, message});
    };
    network_->onBox = [this](const std::string& text, const std::string& caption, bool error) {
        observer_.notice(text, caption, error ? core::MessageIcon::Error : core::MessageIcon::None);
    };
    network_->onClosed = [this](int socket) {
        arrivals_.push_back({socket, {}, {}});
    };
    network_->onWaiting = [this] {
        observer_.messagesWaiting();
    };
    if (strangerTimeout_.count() > 0)
        network_->setStrangerTimeout(strangerTimeout_);
    return true;
}

void NetGame::setStrangerTimeout(std::chrono::milliseconds timeout) {
    strangerTimeout_ = timeout;
    if (network_)
        network_->setStrangerTimeout(timeout);
}

// What arrived is taken a few at a time from the link, so that a peer's budget there still
// holds while the session is busy showing something.
void NetGame::handleWaitingMessages() {
    if (handling_)
        return;
    handling_ = true;
    while (network_ && !session_.busy()) {
        if (arrivals_.empty() && network_->deliverWaiting() == 0)
            break;
        if (arrivals_.empty())
            continue;
        const Arrival arrival = std::move(arrivals_.front());
        arrivals_.pop_front();
        handleArrival(arrival);
    }
    handling_ = false;
}

std::size_t NetGame::waitingMessages() const {
    return network_ ? arrivals_.size() + network_->waiting() : 0;
}

void NetGame::handleArrival(const Arrival& arrival) {
    if (arrival.message.empty())
        handleClosed(arrival.socket);
    else
        handleMessage(arrival.socket, arrival.peer, arrival.message);
}

void NetGame::shutdownNetwork() {
    if (!network_)
        return;
    network_->shutdown();
    network_.reset();
    arrivals_.clear();
    outgoing_.clear();
    leaveSession();
    leading_ = false;
    gameStarted_ = false;
    awaitingStart_ = false;
    heldRoll_ = {};
    seatTokens_ = {};
    rejoined_ = {};
    awayUntil_ = {};
    secondsTold_ = {};
    toComputer_ = {};
}

void NetGame::joinSession() {
    sync_.begin(leading_, localSeat_);
    session_.setSync(&sync_);
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (state_.players[p].isRemote)
            session_.setParticipant(p, &remote_);
    }
}

void NetGame::leaveSession() {
    if (&session_.sync() == &sync_)
        session_.setSync(nullptr);
    for (int p = 1; p <= core::kMaxPlayers; ++p) {
        if (&session_.participant(p) == &remote_ || &session_.participant(p) == &standIn_)
            session_.setParticipant(p, nullptr);
    }
}

void NetGame::status(const std::string& line) {
    observer_.joinStatus(line);
}

// Leader ------------------------------------------------------------------------------------

bool NetGame::startListening(std::uint16_t port) {
    startNetwork();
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

int NetGame::dialogSeatRequest(int seat) const {
    return seat >= 1 && seat <= core::kMaxPlayers ? dialogSeats_[seat] : 0;
}

bool NetGame::seatRequest(int request, int seat) {
    const auto at = std::find(pending_.begin(), pending_.end(), request);
    if (!leading_ || seat < 1 || seat > core::kMaxPlayers || at == pending_.end())
        return false;
    // The leader chose it: it keeps its connection whatever it has sent.
    if (!admitRequest(request))
        return false;
    releaseDialogSeat(seat);
    pending_.erase(at);
    dialogSeats_[seat] = request;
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
        if (dialogSeats_[p] != request)
            sendCode(socket, kSeated + p - 1);
        sendCode(socket, kStarting);
        if (requests_[request - 1].knowsRejoin) {
            seatTokens_[p] = newToken();
            sendText(socket, kRejoinToken, seatTokens_[p]);
        }
    }
    dialogSeats_.fill(0);
    picturesSent_ = {};
    awaitingStart_ = true;
    joinSession();
    observer_.requestsChanged();
}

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
    sendToAllRemote(kPlay);
    session_.begin();
    observer_.boardRebuilt();
}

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
    if (std::count(dialogSeats_.begin(), dialogSeats_.end(), request) > 0)
        return true;
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (state_.players[p].isRemote && seatRequests_[p] == request)
            return true;
    }
    return false;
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
        if (!requestInUse(n))
            return n;
        if (!candidate.admitted && !requestSeated(n) &&
            (oldest == 0 || candidate.asked < requests_[oldest - 1].asked))
            oldest = n;
    }
    if (oldest != 0)
        dropRequest(oldest);
    return oldest;
}

void NetGame::dropRequest(int request) {
    network_->close(requests_[request - 1].socket);
    const auto at = std::find(pending_.begin(), pending_.end(), request);
    if (at != pending_.end()) {
        pending_.erase(at);
        observer_.requestsChanged();
    }
}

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
    requests_[request - 1] = {peer.substr(0, kMaxNameBytes), socket, {}, {}, false, ++asked_};
    return request;
}

int NetGame::senderSeat(int socket) const {
    const int request = requestOf(socket);
    if (request == 0)
        return 0;
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (state_.players[p].isRemote && seatRequests_[p] == request)
            return p;
    }
    return 0;
}

// Joining copy -----------------------------------------------------------------------------

void NetGame::setOwnPlayer(std::string name, std::shared_ptr<const core::PlayerPicture> picture) {
    ownName_ = std::move(name);
    ownPicture_ = std::move(picture);
}

bool NetGame::join(const std::string& host, std::uint16_t port, const std::string& rejoinToken) {
    startNetwork();
    network_->setAcceptedCodes(kLeaderCodes);
    localSeat_ = 0;
    readySent_ = false;
    const bool back = isToken(rejoinToken);
    if (!network_->connect(host, port,
                           back ? textMessage(kRejoin, rejoinToken) : codeMessage(kJoin))) {
        shutdownNetwork();
        return false;
    }
    if (back)
        status("Zurück ins laufende Spiel...");
    return true;
}

void NetGame::withdraw() {
    if (!network_ || leading_)
        return;
    sendCode(network_->clientSocket(), kWithdraw);
    shutdownNetwork();
}

// Either side -------------------------------------------------------------------------------

void NetGame::abort() {
    if (!network_)
        return;
    const bool joined = !leading_;
    if (leading_)
        sendToAllRemote(kAbort);
    else
        sendToLeader(kAbort);
    // The abort notice goes out before the connections close.
    flushOutgoing(true);
    shutdownNetwork();
    if (joined) {
        observer_.rejoinTokenVoid();
        observer_.joinEnded();
    }
}

void NetGame::afterTick() {
    ++tick_;
    flushOutgoing(false);
    if (heldRoll_.seat != 0 && state_.diceArmed) {
        const HeldRoll roll = heldRoll_;
        heldRoll_ = {};
        if (state_.running && roll.seat == state_.currentPlayer)
            session_.rollReceived(remote_, roll.value);
    } else if (heldRoll_.seat != 0 && (!state_.running || heldRoll_.seat != state_.currentPlayer)) {
        heldRoll_ = {};
    }
    if (state_.running && leading_)
        sync_.takeHeldReports();
    countDownAwaySeats();
    if (!gameStarted_ || state_.running)
        return;
    if (!leading_)
        observer_.rejoinTokenVoid();
    shutdownNetwork();
}

void NetGame::send(int socket, std::vector<std::uint8_t> bytes, long delayTicks) {
    if (!network_)
        return;
    if (outgoing_.empty() && delayTicks == 0) {
        network_->queueMessage(socket, std::move(bytes));
        return;
    }
    outgoing_.push_back({socket, std::move(bytes), tick_ + delayTicks});
}

void NetGame::sendCode(int socket, int code) {
    send(socket, codeMessage(code));
}

void NetGame::sendText(int socket, int code, const std::string& text) {
    send(socket, textMessage(code, text));
}

// What is due goes out in the order it was sent; `all` sends what waits at once.
void NetGame::flushOutgoing(bool all) {
    while (network_ && !outgoing_.empty() && (all || outgoing_.front().dueTick <= tick_)) {
        network_->queueMessage(outgoing_.front().socket, std::move(outgoing_.front().bytes));
        outgoing_.pop_front();
    }
}

void NetGame::sendToSeat(int seat, int code, const std::string* text) {
    const int request = seatRequests_[seat];
    if (!network_ || request < 1 || request > int(requests_.size()))
        return;
    const int socket = requests_[request - 1].socket;
    if (text)
        sendText(socket, code, *text);
    else
        sendCode(socket, code);
}

void NetGame::sendToAllRemote(int code) {
    relayToAllRemote(0, code, {});
}

void NetGame::sendTextToAllRemote(int code, const std::string& text) {
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (state_.players[p].isRemote)
            sendToSeat(p, code, &text);
    }
}

void NetGame::relayToAllRemote(int fromSeat, int code, const std::string& text) {
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (p != fromSeat && state_.players[p].isRemote)
            sendToSeat(p, code, text.empty() ? nullptr : &text);
    }
}

void NetGame::sendToLeader(int code) {
    if (network_ && !leading_)
        sendCode(network_->clientSocket(), code);
}

void NetGame::sendTextToLeader(int code, const std::string& text) {
    if (network_ && !leading_)
        sendText(network_->clientSocket(), code, text);
}

void NetGame::sendPicture(int socket, int code, const core::PlayerPicture* picture) {
    send(socket, pictureMessage(code, encodePicture(picture)), kPictureDelayTicks);
}

void NetGame::toLeader(int code) {
    sendToLeader(code);
}

void NetGame::toEveryRemoteSeat(int code) {
    sendToAllRemote(code);
}

// A roll or a move made on this copy is told to the others; the leader also knows from here that
// the turn's roll exists.
void NetGame::onEvent(const core::GameEvent& event) {
    if (!gameStarted_)
        return;
    if (const auto* roll = std::get_if<core::event::Rolled>(&event)) {
        if (leading_)
            sync_.rollMade();
        if (roll->here)
            announce(kRollReported, std::to_string(roll->value));
    }
    if (const auto* move = std::get_if<core::event::MoveBegan>(&event); move && move->here)
        announce(kMoveReported, std::to_string(move->player) + std::to_string(move->figure));
}

void NetGame::announce(int code, const std::string& text) {
    if (leading_)
        sendTextToAllRemote(code, text);
    else
        sendTextToLeader(code, text);
}

// Messages ----------------------------------------------------------------------------------

void NetGame::handleMessage(int socket, const std::string& peer,
                            const std::vector<std::uint8_t>& message) {
    if (message.empty() || !network_)
        return;

    if (leading_)
        handleAsLeader(socket, peer, message);
    else if (socket == network_->clientSocket())
        handleAsClient(message);
}

// A joining copy that went away without a word leaves the request list and its dialog seat. In
// a game its seat waits for it to come back; a joining copy that loses its leader says so.
void NetGame::handleClosed(int socket) {
    if (!leading_) {
        if (socket != network_->clientSocket())
            return;
        // The leader could not be reached, the connection ended before the game began, or the
        // leader is gone from a game under way.
        if (!gameStarted_)
            clientJoinOver("Keine Verbindung zum Spielleiter");
        else if (gameOn())
            loseLeader();
        return;
    }
    const int request = requestOf(socket);
    if (request == 0)
        return;
    const auto at = std::find(pending_.begin(), pending_.end(), request);
    if (at != pending_.end())
        pending_.erase(at);
    forgetRequestSeats(request);
    observer_.requestsChanged();
    const int seat = seatOfRequest(request);
    if (seat != 0 && (awaitingStart_ || (gameStarted_ && gameOn())))
        seatLeft(seat);
}

bool NetGame::gameOn() const {
    return state_.running && !core::everyPlayerInGoal(state_);
}

int NetGame::seatOfRequest(int request) const {
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (state_.players[p].isRemote && seatRequests_[p] == request)
            return p;
    }
    return 0;
}

// Seats that go away ----------------------------------------------------------------------

// Before play begins there is nothing to come back to: the computer takes the seat at once.
void NetGame::seatLeft(int seat) {
    if (awayUntil_[seat] != 0 || toComputer_[seat])
        return;
    if (awaitingStart_ || seatTokens_[seat].empty()) {
        handOver(seat);
        return;
    }
    awayUntil_[seat] = tick_ + kAwayTicks;
    secondsTold_[seat] = kAwayTicks / kTicksPerSecond;
    sync_.seatAbsent(seat);
    sendToKnowing(kSeatAway,
                  std::to_string(seat) + " " + std::to_string(kAwayTicks / kTicksPerSecond), seat);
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
        if (state_.players[p].isRemote && sameToken(*token, seatTokens_[p]))
            seat = p;
    }
    const int request = seat != 0 ? seatRequests_[seat] : 0;
    if (request == 0 || !gameStarted_ || !gameOn() || !network_->admit(socket, kSeatCodes)) {
        sendCode(socket, kRejoinRefused);
        // No second guess on this connection: it may only ask to join as a new one.
        network_->setAcceptedCodes(socket, codes({kJoin}));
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
        const bool seated = std::count(dialogSeats_.begin(), dialogSeats_.end(), request) > 0;
        if (request == 0 || !name || name->size() > kMaxNameBytes || seated || state_.running ||
            awaitingStart_)
            return;
        requests_[request - 1].name = *name;
        if (std::count(pending_.begin(), pending_.end(), request) == 0 &&
            int(pending_.size()) < kMaxRequests)
            pending_.push_back(request);
        observer_.requestsChanged();
        sendCode(socket, kSendPicture);
        return;
    }
    case kOwnPicture:
        if (request != 0) {
            const auto data = messagePicture(message);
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

void NetGame::leaderGameMessage(int seat, int code, const std::vector<std::uint8_t>& message) {
    const bool setup = awaitingStart_;
    const bool playing = gameStarted_ && state_.running;
    if (code >= kAskSeatPicture && code < kAskSeatPicture + core::kMaxPlayers) {
        // Each picture once per copy: every one of them costs a wait here.
        const int asked = code - kAskSeatPicture + 1;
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
        sync_.reported(seat, code);
        session_.rollAcknowledged();
        return;
    default:
        return;
    }
}

// A roll counts from the moment this copy's engine offers it. A copy told to go on at a turn
// start may roll before this copy's engine has armed its die (it still waits in the turn
// start, with the go-ahead already received); such a roll waits here until the die is armed.
bool NetGame::rollFits(int seat) const {
    return seat == state_.currentPlayer && heldRoll_.seat == 0 &&
           (state_.diceArmed || state_.phase == core::TurnPhase::OfferRoll);
}

// A roll that does not fit the turn is dropped.
void NetGame::takeRoll(int seat, int value) {
    if (!rollFits(seat))
        return;
    if (state_.diceArmed)
        session_.rollReceived(remote_, value);
    else
        heldRoll_ = {seat, value};
    if (leading_)
        sync_.rollMade();
}

void NetGame::stopAbortedGame() {
    session_.stop();
    observer_.gameAborted();
    flushOutgoing(true);
    shutdownNetwork();
}

void NetGame::receiveAbort(int seat) {
    relayToAllRemote(seat, kAbort, {});
    stopAbortedGame();
    observer_.notice("Spieler " + std::to_string(seat) + " hat das Spiel abgebrochen.", "Hinweis",
                     core::MessageIcon::Information);
}

void NetGame::handleAsClient(const std::vector<std::uint8_t>& message) {
    const int code = message[0];
    if (gameStarted_)
        clientGameMessage(code, message);
    else
        clientJoinMessage(code, message);
}

void NetGame::clientJoinOver(const std::string& line) {
    status(line);
    observer_.joinEnded();
    shutdownNetwork();
}

void NetGame::clientJoinMessage(int code, const std::vector<std::uint8_t>& message) {
    const int socket = network_->clientSocket();
    if (code >= kSeated && code < kSeated + core::kMaxPlayers) {
        const int seat = code - kSeated + 1;
        status("Der Spielleiter hat Ihnen die Spielernummer " + std::to_string(seat) + " gegeben.");
        core::PlayerSlot& slot = session_.state().players[seat];
        slot.name = ownName_;
        slot.isComputer = false;
        slot.isRemote = false;
        localSeat_ = seat;
        return;
    }
    if (code >= kSeatPicture && code < kSeatPicture + core::kMaxPlayers) {
        clientSeatPicture(code - kSeatPicture + 1, message);
        return;
    }
    switch (code) {
    case kRecorded:
        status("Schicke meinen Namen...");
        sendCode(socket, kKnowsRejoin);
        sendText(socket, kName, ownName_);
        return;
    case kRejoinToken:
        if (const auto token = messageText(message); token && isToken(*token) && localSeat_ != 0)
            observer_.rejoinTokenGiven(*token);
        return;
    case kRejoined:
        clientRejoined(message);
        return;
    case kRejoinRefused:
        status("Der Platz im laufenden Spiel ist nicht mehr frei.");
        observer_.rejoinTokenVoid();
        sendCode(socket, kJoin);
        return;
    case kSendPicture:
        status("Ich soll mein Bild schicken");
        sendPicture(socket, kOwnPicture, ownPicture_.get());
        return;
    case kWaitForLeader:
        status("Warten auf Spielleiter...");
        return;
    case kUnseated:
        status("Der Spielleiter hat Sie aus der Spielerliste entfernt.");
        status("Schicke Namen erneut...");
        sendText(socket, kName, ownName_);
        return;
    case kAlreadyRunning:
        clientJoinOver("Da läuft schon ein Spiel");
        return;
    case kStartedWithout:
        clientJoinOver("Der Spielleiter hat das Spiel leider ohne Sie begonnen.");
        return;
    case kStarting:
        status("Das Spiel beginnt gleich");
        status("Fordere Anhzahl Spieler an...");
        sendCode(socket, kAskPlayerCount);
        return;
    case kPlayerCount: {
        const auto text = messageText(message);
        const auto count =
            text ? parseNumber(*text, std::max(1, localSeat_), core::kMaxPlayers) : std::nullopt;
        if (!count || localSeat_ < 1)
            return;
        session_.state().playerCount = *count;
        status("Anzahl Spieler empfangen: " + *text);
        status("Fordere Spielernamen an...");
        sendCode(socket, kAskNames);
        return;
    }
    case kNames: {
        const auto text = messageText(message);
        const auto names = text ? splitNames(*text) : std::vector<std::string>{};
        const bool fits = int(names.size()) == state_.playerCount &&
                          std::all_of(names.begin(), names.end(), [](const std::string& name) {
                              return name.size() <= kMaxNameBytes;
                          });
        if (!fits)
            return;
        status("Spielerdaten wurden empfangen");
        for (int p = 1; p <= state_.playerCount; ++p) {
            core::PlayerSlot& slot = session_.state().players[p];
            slot.name = names[p - 1];
            slot.isRemote = true;
            slot.isComputer = slot.name.find('#') != std::string::npos;
        }
        session_.state().players[localSeat_].isRemote = false;
        observer_.seatsChanged();
        status("Nach Spielart fragen");
        sendCode(socket, kAskVariant);
        return;
    }
    case kVariant: {
        const auto text = messageText(message);
        const auto variant = text ? parseNumber(*text, 0, 3) : std::nullopt;
        if (!variant || state_.playerCount < 1)
            return;
        status("Spielart erhalten");
        session_.state().variant = static_cast<core::Variant>(*variant);
        status("Fehlende Spielerbilder anfordern");
        session_.state().players[localSeat_].picture = ownPicture_;
        pictureReceived_.fill(false);
        pictureReceived_[localSeat_] = true;
        picturesPresent_ = 1;
        for (int k = 1; k <= state_.playerCount; ++k) {
            if (k != localSeat_)
                sendCode(socket, kAskSeatPicture + k - 1);
        }
        if (picturesPresent_ == state_.playerCount && !readySent_) {
            readySent_ = true;
            sendCode(socket, kAllPictures);
        }
        return;
    }
    case kPlay:
        if (!readySent_)
            return;
        gameStarted_ = true;
        observer_.networkGameStarting();
        joinSession();
        session_.start();
        observer_.boardRebuilt();
        return;
    case kAbort:
        clientGameMessage(code, message);
        return;
    case kSeatToComputer:
        clientSeatNotice(code, message);
        return;
    default:
        return;
    }
}

void NetGame::clientSeatPicture(int seat, const std::vector<std::uint8_t>& message) {
    if (seat > state_.playerCount || pictureReceived_[seat] || picturesPresent_ < 1)
        return;
    status("Bild von Spieler " + std::to_string(seat) + " erhalten");
    const auto data = messagePicture(message);
    // A picture that does not decode leaves the seat without one; the game still starts.
    session_.state().players[seat].picture = data ? decodePicture(*data) : nullptr;
    pictureReceived_[seat] = true;
    if (++picturesPresent_ == state_.playerCount && !readySent_) {
        readySent_ = true;
        sendCode(network_->clientSocket(), kAllPictures);
    }
}

void NetGame::clientGameMessage(int code, const std::vector<std::uint8_t>& message) {
    if (code == kAbort) {
        observer_.joinEnded();
        observer_.rejoinTokenVoid();
        stopAbortedGame();
        observer_.notice("Der Spielleiter oder ein anderer Teilnehmer hat das Spiel abgebrochen.",
                         "Hinweis", core::MessageIcon::Information);
        return;
    }
    if (!state_.running)
        return;
    switch (code) {
    case kRollReported: {
        const auto text = messageText(message);
        const auto value = text ? parseNumber(*text, 1, 6) : std::nullopt;
        if (value && state_.currentPlayer != localSeat_)
            takeRoll(state_.currentPlayer, *value);
        return;
    }
    case kMoveReported: {
        const auto text = messageText(message);
        if (!text || text->size() != 2)
            return;
        const auto player = parseNumber(text->substr(0, 1), 1, state_.playerCount);
        const auto figure = parseNumber(text->substr(1, 1), 1, state_.board.figureCount);
        if (player && figure && *player != localSeat_)
            session_.moveReceived(remote_, *player, *figure);
        return;
    }
    case kTurnReachedEverywhere:
    case kReadyEverywhere:
    case kMoveShownEverywhere:
    case kFinishSeenEverywhere:
        sync_.reachedEverywhere(code);
        return;
    case kRollShownEverywhere:
        sync_.reachedEverywhere(code);
        session_.rollAcknowledged();
        return;
    case kSeatAway:
    case kSeatBack:
    case kSeatToComputer:
        clientSeatNotice(code, message);
        return;
    default:
        if (code >= kSeatPicture && code < kSeatPicture + core::kMaxPlayers) {
            clientSeatPicture(code - kSeatPicture + 1, message);
            observer_.seatsChanged();
        }
        return;
    }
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
        const auto seconds = takeNumber(rest, 1, kAwayTicks / kTicksPerSecond);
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
    pictureReceived_.fill(false);
    pictureReceived_[localSeat_] = true;
    picturesPresent_ = 1;
    for (int k = 1; k <= state_.playerCount; ++k) {
        if (k != localSeat_)
            sendCode(network_->clientSocket(), kAskSeatPicture + k - 1);
    }
}

// The game stops where it stands; the user may keep it as a saved game.
void NetGame::loseLeader() {
    observer_.leaderLost();
    observer_.rejoinTokenVoid();
    session_.stop();
    observer_.gameAborted();
    shutdownNetwork();
    observer_.joinEnded();
}

} // namespace zorbel::net
