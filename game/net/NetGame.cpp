#include "game/net/NetGame.h"

#include "game/core/Dice.h"
#include "game/core/GameSetup.h"
#include "game/core/MoveRules.h"
#include "game/core/NetSync.h"
#include "game/core/TurnEngine.h"
#include "game/net/Messages.h"
#include "game/net/PictureWire.h"
#include "game/net/Transport.h"

#include <algorithm>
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
const CodeSet kStrangerCodes = codes({kJoin});
const CodeSet kAskingCodes = codes({kName, kOwnPicture, kWithdraw});
const CodeSet kSeatCodes =
    codeRange(kAskSeatPicture, core::kMaxPlayers,
              codes({kAskPlayerCount, kAskNames, kAskVariant, kAllPictures, kAbort, kRollReported,
                     kMoveReported, kMoveShown, kRollShown, kReady, kTurnReached, kFinishSeen},
                    kAskingCodes));
const CodeSet kLeaderCodes = codeRange(
    kSeated, core::kMaxPlayers,
    codeRange(kSeatPicture, core::kMaxPlayers,
              codes({kRecorded, kSendPicture, kWaitForLeader, kUnseated, kAlreadyRunning,
                     kStartedWithout, kStarting, kPlayerCount, kNames, kVariant, kPlay, kAbort,
                     kRollReported, kMoveReported, kTurnReachedEverywhere, kRollShownEverywhere,
                     kReadyEverywhere, kMoveShownEverywhere, kFinishSeenEverywhere})));

// The acknowledgements a seat sends at each point of a turn: the flag it sets on the seat and
// the answer to everyone once every seat has it.
struct AcknowledgementKind {
    int code;
    core::AckFlag flag;
    int allCode;
};
constexpr AcknowledgementKind kAcknowledgements[] = {
    {kTurnReached, &core::PlayerSlot::ackTurn, kTurnReachedEverywhere},
    {kReady, &core::PlayerSlot::ackReady, kReadyEverywhere},
    {kMoveShown, &core::PlayerSlot::ackMove, kMoveShownEverywhere},
};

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

} // namespace

NetGame::NetGame(core::GameContext& ctx, NetGameObserver& observer, LinkFactory makeLink)
    : ctx_(ctx)
    , state_(ctx.state)
    , observer_(observer)
    , makeLink_(makeLink ? std::move(makeLink) : [] {
        return std::unique_ptr<MessageLink>(std::make_unique<Transport>());
    }) {}

NetGame::~NetGame() {
    if (network_)
        network_->shutdown();
}

bool NetGame::startNetwork() {
    shutdownNetwork();
    retired_.reset();
    network_ = makeLink_();
    network_->onMessage = [this](const std::string& peer, int socket,
                                 const std::vector<std::uint8_t>& message) {
        handleMessage(socket, peer, message);
    };
    network_->onBox = [this](const std::string& text, const std::string& caption, bool error) {
        ctx_.host.showMessage(text, caption,
                              error ? core::MessageIcon::Error : core::MessageIcon::None,
                              core::MessageButtons::Ok);
    };
    network_->onClosed = [this](int socket) {
        handleClosed(socket);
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

void NetGame::handleWaitingMessages() {
    if (handling_ || !network_)
        return;
    handling_ = true;
    network_->deliverWaiting();
    handling_ = false;
    // A network shut down by one of its own messages is freed once that has returned.
    retired_.reset();
}

std::size_t NetGame::waitingMessages() const {
    return network_ ? network_->waiting() : 0;
}

void NetGame::shutdownNetwork() {
    if (!network_)
        return;
    network_->shutdown();
    retired_ = std::move(network_);
    leading_ = false;
    gameStarted_ = false;
    awaitingStart_ = false;
    heldRoll_ = {};
    heldAcknowledgements_.clear();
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
    // A local game still running keeps its mode until the network game replaces it.
    if (!state_.running)
        state_.netMode = core::NetMode::Leader;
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
    if (state_.netMode == core::NetMode::Leader)
        state_.netMode = core::NetMode::Local;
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
    releaseDialogSeat(seat);
    pending_.erase(at);
    dialogSeats_[seat] = request;
    network_->sendCode(requests_[request - 1].socket, kSeated + seat - 1);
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
    network_->sendCode(requests_[request - 1].socket, kUnseated);
}

void NetGame::sendStartNotices() {
    if (!leading_)
        return;
    state_.netMode = core::NetMode::Leader;
    for (int request : pending_)
        network_->sendCode(requests_[request - 1].socket, kStartedWithout);
    pending_.clear();
    // Players are numbered by packing the dialog's seats; a copy seated at a dialog seat
    // with an empty seat before it learns its real number before the start.
    for (int p = 1; p <= state_.playerCount; ++p) {
        const core::PlayerSlot& slot = state_.players[p];
        if (!slot.isRemote || slot.connection < 1 || slot.connection > int(requests_.size()))
            continue;
        const int socket = requests_[slot.connection - 1].socket;
        network_->setAcceptedCodes(socket, kSeatCodes);
        if (dialogSeats_[p] != slot.connection)
            network_->sendCode(socket, kSeated + p - 1);
        network_->sendCode(socket, kStarting);
    }
    dialogSeats_.fill(0);
    picturesSent_ = {};
    awaitingStart_ = true;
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
    startPlay();
    shutdownNetwork();
    state_.netMode = core::NetMode::Local;
}

void NetGame::startPlay() {
    awaitingStart_ = false;
    gameStarted_ = true;
    sendToAllRemote(kPlay);
    state_.currentPlayer = 1;
    ctx_.host.markCurrentSeat(1);
    state_.running = true;
    observer_.boardRebuilt();
    state_.rollAttempt = 0;
    state_.clickMode = core::ClickMode::None;
    setPhase(state_, core::TurnPhase::OfferRoll);
}

int NetGame::requestOf(int socket) const {
    for (int n = static_cast<int>(requests_.size()); n >= 1; --n) {
        if (requests_[n - 1].socket == socket)
            return n;
    }
    return 0;
}

// A request whose copy is gone and that holds no seat makes room for a new one, so that copies
// that come and go cannot use up the table.
bool NetGame::requestInUse(int request) const {
    if (network_->isConnected(requests_[request - 1].socket) ||
        std::count(pending_.begin(), pending_.end(), request) > 0 ||
        std::count(dialogSeats_.begin(), dialogSeats_.end(), request) > 0)
        return true;
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (state_.players[p].isRemote && state_.players[p].connection == request)
            return true;
    }
    return false;
}

int NetGame::addRequest(int socket, const std::string& peer) {
    int request = 0;
    if (int(requests_.size()) < kMaxRequests) {
        requests_.emplace_back();
        request = static_cast<int>(requests_.size());
    } else {
        for (int n = 1; n <= kMaxRequests && request == 0; ++n)
            request = requestInUse(n) ? 0 : n;
    }
    if (request == 0 || !network_->admit(socket, kAskingCodes))
        return 0;
    requests_[request - 1] = {peer.substr(0, kMaxNameBytes), socket, {}, {}};
    return request;
}

int NetGame::senderSeat(int socket) const {
    const int request = requestOf(socket);
    if (request == 0)
        return 0;
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (state_.players[p].isRemote && state_.players[p].connection == request)
            return p;
    }
    return 0;
}

// Joining copy -----------------------------------------------------------------------------

void NetGame::setOwnPlayer(std::string name, std::shared_ptr<const core::PlayerPicture> picture) {
    ownName_ = std::move(name);
    ownPicture_ = std::move(picture);
}

bool NetGame::join(const std::string& address, std::uint16_t port) {
    startNetwork();
    network_->setAcceptedCodes(kLeaderCodes);
    state_.netMode = core::NetMode::Client;
    readySent_ = false;
    if (!network_->connect(address, port)) {
        shutdownNetwork();
        state_.netMode = core::NetMode::Local;
        return false;
    }
    return true;
}

void NetGame::withdraw() {
    if (!network_ || leading_)
        return;
    network_->sendCode(network_->clientSocket(), kWithdraw);
    shutdownNetwork();
    state_.netMode = core::NetMode::Local;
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
    shutdownNetwork();
    state_.netMode = core::NetMode::Local;
    if (joined)
        observer_.joinEnded();
}

void NetGame::afterTick() {
    if (heldRoll_.seat != 0 && state_.diceArmed) {
        const HeldRoll roll = heldRoll_;
        heldRoll_ = {};
        if (state_.running && roll.seat == state_.currentPlayer)
            receiveRoll(ctx_, roll.value);
    } else if (heldRoll_.seat != 0 && (!state_.running || heldRoll_.seat != state_.currentPlayer)) {
        heldRoll_ = {};
    }
    if (state_.running) {
        for (const HeldAcknowledgement& ack : std::exchange(heldAcknowledgements_, {}))
            leaderAcknowledgement(ack.seat, ack.code);
    }
    if (!gameStarted_ || state_.running)
        return;
    shutdownNetwork();
    state_.netMode = core::NetMode::Local;
}

void NetGame::sendToSeat(int seat, int code, const std::string* text) {
    const int request = state_.players[seat].connection;
    if (!network_ || request < 1 || request > int(requests_.size()))
        return;
    const int socket = requests_[request - 1].socket;
    if (text)
        network_->sendText(socket, code, *text);
    else
        network_->sendCode(socket, code);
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
        network_->sendCode(network_->clientSocket(), code);
}

void NetGame::sendTextToLeader(int code, const std::string& text) {
    if (network_ && !leading_)
        network_->sendText(network_->clientSocket(), code, text);
}

void NetGame::sendPicture(int socket, int code, const core::PlayerPicture* picture) {
    ctx_.host.wait(kPictureDelayMilliseconds);
    if (network_)
        network_->queueMessage(socket, pictureMessage(code, encodePicture(picture)));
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

// A joining copy that went away without a word leaves the request list and its dialog seat.
// In a game its seat stays: the game waits until the user aborts it.
void NetGame::handleClosed(int socket) {
    const int request = leading_ ? requestOf(socket) : 0;
    if (request == 0)
        return;
    const auto at = std::find(pending_.begin(), pending_.end(), request);
    if (at != pending_.end())
        pending_.erase(at);
    forgetRequestSeats(request);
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
        leaderJoinMessage(socket, peer, code, message);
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
            network_->sendCode(socket, kAlreadyRunning);
        else if (request == 0 && addRequest(socket, peer) != 0)
            network_->sendCode(socket, kRecorded);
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
        network_->sendCode(socket, kSendPicture);
        return;
    }
    case kOwnPicture:
        if (request != 0) {
            const auto data = messagePicture(message);
            requests_[request - 1].picture = data ? decodePicture(*data) : nullptr;
            observer_.requestsChanged();
        }
        network_->sendCode(socket, kWaitForLeader);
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

void NetGame::leaderAcknowledgement(int seat, int code) {
    const auto kind = std::ranges::find(kAcknowledgements, code, &AcknowledgementKind::code);
    // The point stays complete until this copy's engine moves past it, but the others may
    // already be at the next one (when the turns of finished seats are passed over, say).
    if (allSeatsHave(state_, kind->flag)) {
        const HeldAcknowledgement ack{seat, code};
        if (std::ranges::find(heldAcknowledgements_, ack) == heldAcknowledgements_.end())
            heldAcknowledgements_.push_back(ack);
        return;
    }
    // A repeated acknowledgement changes nothing and is not answered again.
    if (state_.players[seat].*kind->flag)
        return;
    state_.players[seat].*kind->flag = true;
    if (allSeatsHave(state_, kind->flag))
        sendToAllRemote(kind->allCode);
}

void NetGame::leaderGameMessage(int seat, int code, const std::vector<std::uint8_t>& message) {
    const bool setup = awaitingStart_;
    const bool playing = gameStarted_ && state_.running;
    if (code >= kAskSeatPicture && code < kAskSeatPicture + core::kMaxPlayers) {
        // Each picture once per copy: every one of them costs a wait here.
        const int asked = code - kAskSeatPicture + 1;
        if (setup && asked <= state_.playerCount && !picturesSent_[seat][asked]) {
            picturesSent_[seat][asked] = true;
            sendPicture(requests_[state_.players[seat].connection - 1].socket,
                        kSeatPicture + asked - 1, state_.players[asked].picture.get());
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
        state_.players[seat].ackStart = true;
        for (int p = 1; p <= state_.playerCount; ++p) {
            if (state_.players[p].isRemote && !state_.players[p].ackStart)
                return;
        }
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
        if (value && takeRoll(seat, *value))
            relayToAllRemote(seat, kRollReported, *text);
        return;
    }
    case kMoveReported: {
        const auto text = messageText(message);
        if (!text || text->size() != 2 || seat != state_.currentPlayer)
            return;
        const auto player = parseNumber(text->substr(0, 1), seat, seat);
        const auto figure = parseNumber(text->substr(1, 1), 1, state_.board.figureCount);
        // A move the rules refuse goes no further; the others are not bothered with it.
        if (!player || !figure || !moveAllowed(state_, *player, *figure))
            return;
        relayToAllRemote(seat, kMoveReported, *text);
        replayMove(ctx_, *player, *figure);
        return;
    }
    case kTurnReached:
    case kReady:
    case kMoveShown:
        leaderAcknowledgement(seat, code);
        return;
    case kRollShown:
        state_.players[seat].ackRoll = true;
        confirmRollIfAllShown(ctx_);
        return;
    case kFinishSeen:
        state_.finishAcks = std::min(state_.finishAcks + 1, state_.playerCount);
        return;
    default:
        return;
    }
}

// A roll counts from the moment this copy's engine offers it. A copy told to go on at a turn
// start may roll before this copy's engine has armed its die (it still waits in the turn
// start, with the go-ahead already received); such a roll waits here until the die is armed.
// False when the roll does not fit the turn.
bool NetGame::takeRoll(int seat, int value) {
    if (seat != state_.currentPlayer || heldRoll_.seat != 0)
        return false;
    if (state_.diceArmed)
        receiveRoll(ctx_, value);
    else if (state_.phase == core::TurnPhase::OfferRoll)
        heldRoll_ = {seat, value};
    else
        return false;
    return true;
}

void NetGame::stopAbortedGame() {
    state_.running = false;
    ctx_.host.closeDiceDialog();
    ctx_.host.refreshSeatPanels();
    observer_.gameAborted();
    shutdownNetwork();
    state_.netMode = core::NetMode::Local;
}

void NetGame::receiveAbort(int seat) {
    relayToAllRemote(seat, kAbort, {});
    stopAbortedGame();
    ctx_.host.showMessage("Spieler " + std::to_string(seat) + " hat das Spiel abgebrochen.",
                          "Hinweis", core::MessageIcon::Information, core::MessageButtons::Ok);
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
    state_.netMode = core::NetMode::Local;
}

void NetGame::clientJoinMessage(int code, const std::vector<std::uint8_t>& message) {
    const int socket = network_->clientSocket();
    if (code >= kSeated && code < kSeated + core::kMaxPlayers) {
        const int seat = code - kSeated + 1;
        status("Der Spielleiter hat Ihnen die Spielernummer " + std::to_string(seat) + " gegeben.");
        core::PlayerSlot& slot = state_.players[seat];
        slot.name = ownName_;
        slot.isComputer = false;
        slot.isRemote = false;
        state_.localSeat = seat;
        return;
    }
    if (code >= kSeatPicture && code < kSeatPicture + core::kMaxPlayers) {
        clientSeatPicture(code - kSeatPicture + 1, message);
        return;
    }
    switch (code) {
    case kRecorded:
        status("Schicke meinen Namen...");
        network_->sendText(socket, kName, ownName_);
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
        network_->sendText(socket, kName, ownName_);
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
        network_->sendCode(socket, kAskPlayerCount);
        return;
    case kPlayerCount: {
        const auto text = messageText(message);
        const auto count =
            text ? parseNumber(*text, std::max(1, state_.localSeat), core::kMaxPlayers)
                 : std::nullopt;
        if (!count || state_.localSeat < 1)
            return;
        state_.playerCount = *count;
        status("Anzahl Spieler empfangen: " + *text);
        status("Fordere Spielernamen an...");
        network_->sendCode(socket, kAskNames);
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
            core::PlayerSlot& slot = state_.players[p];
            slot.name = names[p - 1];
            slot.isRemote = true;
            slot.isComputer = slot.name.find('#') != std::string::npos;
        }
        state_.players[state_.localSeat].isRemote = false;
        ctx_.host.refreshSeatPanels();
        status("Nach Spielart fragen");
        network_->sendCode(socket, kAskVariant);
        return;
    }
    case kVariant: {
        const auto text = messageText(message);
        const auto variant = text ? parseNumber(*text, 0, 3) : std::nullopt;
        if (!variant || state_.playerCount < 1)
            return;
        status("Spielart erhalten");
        state_.variant = static_cast<core::Variant>(*variant);
        status("Fehlende Spielerbilder anfordern");
        state_.players[state_.localSeat].picture = ownPicture_;
        pictureReceived_.fill(false);
        pictureReceived_[state_.localSeat] = true;
        picturesPresent_ = 1;
        for (int k = 1; k <= state_.playerCount; ++k) {
            if (k != state_.localSeat)
                network_->sendCode(socket, kAskSeatPicture + k - 1);
        }
        if (picturesPresent_ == state_.playerCount && !readySent_) {
            readySent_ = true;
            network_->sendCode(socket, kAllPictures);
        }
        return;
    }
    case kPlay:
        if (!readySent_)
            return;
        gameStarted_ = true;
        observer_.networkGameStarting();
        startGame(ctx_);
        observer_.boardRebuilt();
        return;
    case kAbort:
        clientGameMessage(code, message);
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
    state_.players[seat].picture = data ? decodePicture(*data) : nullptr;
    pictureReceived_[seat] = true;
    if (++picturesPresent_ == state_.playerCount && !readySent_) {
        readySent_ = true;
        network_->sendCode(network_->clientSocket(), kAllPictures);
    }
}

void NetGame::clientGameMessage(int code, const std::vector<std::uint8_t>& message) {
    if (code == kAbort) {
        ctx_.host.showMessage(
            "Der Spielleiter oder ein anderer Teilnehmer hat das Spiel abgebrochen.", "Hinweis",
            core::MessageIcon::Information, core::MessageButtons::Ok);
        observer_.joinEnded();
        stopAbortedGame();
        return;
    }
    if (!state_.running)
        return;
    switch (code) {
    case kRollReported: {
        const auto text = messageText(message);
        const auto value = text ? parseNumber(*text, 1, 6) : std::nullopt;
        if (value && state_.currentPlayer != state_.localSeat)
            takeRoll(state_.currentPlayer, *value);
        return;
    }
    case kMoveReported: {
        const auto text = messageText(message);
        if (!text || text->size() != 2)
            return;
        const auto player = parseNumber(text->substr(0, 1), 1, state_.playerCount);
        const auto figure = parseNumber(text->substr(1, 1), 1, state_.board.figureCount);
        if (player && figure && *player != state_.localSeat)
            replayMove(ctx_, *player, *figure);
        return;
    }
    case kTurnReachedEverywhere:
        setAllSeats(state_, &core::PlayerSlot::ackTurn, true);
        return;
    case kRollShownEverywhere:
        startRollDecision(ctx_);
        return;
    case kReadyEverywhere:
        setAllSeats(state_, &core::PlayerSlot::ackReady, true);
        return;
    case kMoveShownEverywhere:
        setAllSeats(state_, &core::PlayerSlot::ackMove, true);
        return;
    case kFinishSeenEverywhere:
        state_.finishAcks = state_.playerCount;
        return;
    default:
        return;
    }
}

} // namespace zorbel::net
