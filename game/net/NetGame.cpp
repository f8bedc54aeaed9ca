#include "game/net/NetGame.h"

#include "game/core/Figures.h"
#include "game/core/ProtocolCodes.h"
#include "game/net/Messages.h"
#include "game/net/PictureWire.h"
#include "game/net/Transport.h"

#include <utility>

namespace zorbel::net {

using namespace core::code;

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

// Remembered as well as passed on, so that networks started later get it too.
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
    // Seats count from 1, so 0 leaves nobody out.
    relayToAllRemote(0, code, {});
}

// Unlike relayToAllRemote, sends a text message even when the text is empty.
void NetGame::sendTextToAllRemote(int code, const std::string& text) {
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (state_.players[p].isRemote)
            sendToSeat(p, code, &text);
    }
}

// Passes a message on to everyone but the seat it came from, which has already acted on it. An
// empty text means a bare code.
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

void NetGame::handleMessage(int socket, const std::string& peer,
                            const std::vector<std::uint8_t>& message) {
    // An empty message has no code byte to read. The network can be gone when an earlier message
    // has just ended it.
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

} // namespace zorbel::net
