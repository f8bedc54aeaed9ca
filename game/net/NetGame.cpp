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

namespace zorbel {
namespace {

// Codes of the joining exchange and the game's start and end; the turn engine's own codes
// are in core/NetSync.h.
enum Code : int {
    kJoin = 1,
    kRecorded = 2,
    kName = 3,
    kWaitForLeader = 6,
    kSendPicture = 12,
    kSeatPicture = 13, // 13..16: the picture of seat 1..4
    kSeated = 48,      // 48..51: seated as player 1..4
    kUnseated = 52,
    kStartedWithout = 53,
    kStarting = 54,
    kAskPlayerCount = 55,
    kPlayerCount = 56,
    kAskNames = 57,
    kNames = 58,
    kAllPictures = 59,
    kPlay = 60,
    kAbort = 64,
    kAlreadyRunning = 65,
    kWithdraw = 66,
    kAskVariant = 67,
    kVariant = 68,
    kOwnPicture = 69,
    kAskSeatPicture = 70, // 70..73: asks for the picture of seat 1..4
};

using CodeSet = Transport::CodeSet;

CodeSet Codes(std::initializer_list<int> codes, CodeSet set = {}) {
    for (int code : codes)
        set.set(static_cast<std::size_t>(code));
    return set;
}

CodeSet CodeRange(int first, int count, CodeSet set = {}) {
    for (int code = first; code < first + count; ++code)
        set.set(static_cast<std::size_t>(code));
    return set;
}

// What each kind of peer may send; everything else is dropped by the transport when it
// arrives. A connection that has not asked for a seat may only ask for one.
const CodeSet kStrangerCodes = Codes({kJoin});
const CodeSet kAskingCodes = Codes({kName, kOwnPicture, kWithdraw});
const CodeSet kSeatCodes = CodeRange(
    kAskSeatPicture, kMaxPlayers,
    Codes({kAskPlayerCount, kAskNames, kAskVariant, kAllPictures, kAbort, kMsgRoll, kMsgMove,
           kMsgMoveShown, kMsgRollShown, kMsgReady, kMsgTurnReached, kMsgFinishSeen},
          kAskingCodes));
const CodeSet kLeaderCodes =
    CodeRange(kSeated, kMaxPlayers,
              CodeRange(kSeatPicture, kMaxPlayers,
                        Codes({kRecorded, kSendPicture, kWaitForLeader, kUnseated, kAlreadyRunning,
                               kStartedWithout, kStarting, kPlayerCount, kNames, kVariant, kPlay,
                               kAbort, kMsgRoll, kMsgMove, kMsgAllTurnReached, kMsgAllRollShown,
                               kMsgAllReady, kMsgAllMoveShown, kMsgAllFinishSeen})));

// The acknowledgements a seat sends at each point of a turn: the flag it sets on the seat and
// the answer to everyone once every seat has it.
struct AcknowledgementKind {
    int code;
    AckFlag flag;
    int allCode;
};
constexpr AcknowledgementKind kAcknowledgements[] = {
    {kMsgTurnReached, &PlayerSlot::ackTurn, kMsgAllTurnReached},
    {kMsgReady, &PlayerSlot::ackReady, kMsgAllReady},
    {kMsgMoveShown, &PlayerSlot::ackMove, kMsgAllMoveShown},
};

std::vector<std::string> SplitNames(const std::string& text) {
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

NetGame::NetGame(GameContext& ctx, NetGameObserver& observer)
    : ctx_(ctx)
    , state_(ctx.state)
    , observer_(observer) {}

NetGame::~NetGame() {
    if (network_)
        network_->Shutdown();
}

bool NetGame::StartNetwork() {
    ShutdownNetwork();
    retired_.reset();
    network_ = std::make_unique<Transport>();
    network_->OnMessage = [this](const std::string& peer, int socket,
                                 const std::vector<std::uint8_t>& message) {
        HandleMessage(socket, peer, message);
    };
    network_->OnSent = [](int) {
    };
    network_->OnBox = [this](const std::string& text, const std::string& caption, bool error) {
        ctx_.host.ShowMessage(text, caption, error ? MessageIcon::Error : MessageIcon::None,
                              MessageButtons::Ok);
    };
    network_->OnClosed = [this](int socket) {
        HandleClosed(socket);
    };
    network_->OnWaiting = [this] {
        observer_.MessagesWaiting();
    };
    if (strangerTimeout_.count() > 0)
        network_->SetStrangerTimeout(strangerTimeout_);
    return true;
}

void NetGame::SetStrangerTimeout(std::chrono::milliseconds timeout) {
    strangerTimeout_ = timeout;
    if (network_)
        network_->SetStrangerTimeout(timeout);
}

void NetGame::HandleWaitingMessages() {
    if (handling_ || !network_)
        return;
    handling_ = true;
    network_->DeliverWaiting();
    handling_ = false;
    // A network shut down by one of its own messages is freed once that has returned.
    retired_.reset();
}

std::size_t NetGame::WaitingMessages() const {
    return network_ ? network_->Waiting() : 0;
}

void NetGame::ShutdownNetwork() {
    if (!network_)
        return;
    network_->Shutdown();
    retired_ = std::move(network_);
    leading_ = false;
    gameStarted_ = false;
    awaitingStart_ = false;
    heldRoll_ = {};
    heldAcknowledgements_.clear();
}

void NetGame::Status(const std::string& line) {
    observer_.JoinStatus(line);
}

// Leader ------------------------------------------------------------------------------------

bool NetGame::StartListening(std::uint16_t port) {
    StartNetwork();
    network_->SetAcceptedCodes(kStrangerCodes);
    if (!network_->StartServer(port)) {
        ShutdownNetwork();
        return false;
    }
    leading_ = true;
    requests_.clear();
    pending_.clear();
    dialogSeats_.fill(0);
    // A local game still running keeps its mode until the network game replaces it.
    if (!state_.running)
        state_.netMode = NetMode::Leader;
    observer_.RequestsChanged();
    return true;
}

void NetGame::StopListening() {
    if (!leading_)
        return;
    ShutdownNetwork();
    requests_.clear();
    pending_.clear();
    dialogSeats_.fill(0);
    if (state_.netMode == NetMode::Leader)
        state_.netMode = NetMode::Local;
    observer_.RequestsChanged();
}

bool NetGame::IsListening() const {
    return leading_;
}

std::uint16_t NetGame::ListeningPort() const {
    return leading_ ? network_->ListeningPort() : 0;
}

int NetGame::DialogSeatRequest(int seat) const {
    return seat >= 1 && seat <= kMaxPlayers ? dialogSeats_[seat] : 0;
}

bool NetGame::SeatRequest(int request, int seat) {
    const auto at = std::find(pending_.begin(), pending_.end(), request);
    if (!leading_ || seat < 1 || seat > kMaxPlayers || at == pending_.end())
        return false;
    ReleaseDialogSeat(seat);
    pending_.erase(at);
    dialogSeats_[seat] = request;
    network_->SendCode(requests_[request - 1].socket, kSeated + seat - 1);
    observer_.RequestsChanged();
    return true;
}

bool NetGame::RequestConnected(int request) const {
    return leading_ && request >= 1 && request <= int(requests_.size()) &&
           network_->IsConnected(requests_[request - 1].socket);
}

void NetGame::ReleaseDialogSeat(int seat) {
    const int request = DialogSeatRequest(seat);
    if (!leading_ || request == 0)
        return;
    dialogSeats_[seat] = 0;
    network_->SendCode(requests_[request - 1].socket, kUnseated);
}

void NetGame::SendStartNotices() {
    if (!leading_)
        return;
    state_.netMode = NetMode::Leader;
    for (int request : pending_)
        network_->SendCode(requests_[request - 1].socket, kStartedWithout);
    pending_.clear();
    // Players are numbered by packing the dialog's seats; a copy seated at a dialog seat
    // with an empty seat before it learns its real number before the start.
    for (int p = 1; p <= state_.playerCount; ++p) {
        const PlayerSlot& slot = state_.players[p];
        if (!slot.isRemote || slot.connection < 1 || slot.connection > int(requests_.size()))
            continue;
        const int socket = requests_[slot.connection - 1].socket;
        network_->SetAcceptedCodes(socket, kSeatCodes);
        if (dialogSeats_[p] != slot.connection)
            network_->SendCode(socket, kSeated + p - 1);
        network_->SendCode(socket, kStarting);
    }
    dialogSeats_.fill(0);
    picturesSent_ = {};
    awaitingStart_ = true;
    observer_.RequestsChanged();
}

void NetGame::BeginWhenReady() {
    if (!leading_)
        return;
    bool anyRemote = false;
    for (int p = 1; p <= state_.playerCount; ++p)
        anyRemote = anyRemote || state_.players[p].isRemote;
    if (anyRemote)
        return;
    // Nobody to wait for: the game is a local one.
    StartPlay();
    ShutdownNetwork();
    state_.netMode = NetMode::Local;
}

void NetGame::StartPlay() {
    awaitingStart_ = false;
    gameStarted_ = true;
    SendToAllRemote(kPlay);
    state_.currentPlayer = 1;
    ctx_.host.MarkCurrentSeat(1);
    state_.running = true;
    observer_.BoardRebuilt();
    state_.rollAttempt = 0;
    state_.clickMode = ClickMode::None;
    SetPhase(state_, TurnPhase::OfferRoll);
}

int NetGame::RequestOf(int socket) const {
    for (int n = static_cast<int>(requests_.size()); n >= 1; --n) {
        if (requests_[n - 1].socket == socket)
            return n;
    }
    return 0;
}

// A request whose copy is gone and that holds no seat makes room for a new one, so that copies
// that come and go cannot use up the table.
bool NetGame::RequestInUse(int request) const {
    if (network_->IsConnected(requests_[request - 1].socket) ||
        std::count(pending_.begin(), pending_.end(), request) > 0 ||
        std::count(dialogSeats_.begin(), dialogSeats_.end(), request) > 0)
        return true;
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (state_.players[p].isRemote && state_.players[p].connection == request)
            return true;
    }
    return false;
}

int NetGame::AddRequest(int socket, const std::string& peer) {
    int request = 0;
    if (int(requests_.size()) < kMaxRequests) {
        requests_.emplace_back();
        request = static_cast<int>(requests_.size());
    } else {
        for (int n = 1; n <= kMaxRequests && request == 0; ++n)
            request = RequestInUse(n) ? 0 : n;
    }
    if (request == 0 || !network_->Admit(socket, kAskingCodes))
        return 0;
    requests_[request - 1] = {peer.substr(0, kMaxNameBytes), socket, {}, {}};
    return request;
}

int NetGame::SenderSeat(int socket) const {
    const int request = RequestOf(socket);
    if (request == 0)
        return 0;
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (state_.players[p].isRemote && state_.players[p].connection == request)
            return p;
    }
    return 0;
}

// Joining copy -----------------------------------------------------------------------------

void NetGame::SetOwnPlayer(std::string name, std::shared_ptr<const PlayerPicture> picture) {
    ownName_ = std::move(name);
    ownPicture_ = std::move(picture);
}

bool NetGame::Join(const std::string& address, std::uint16_t port) {
    StartNetwork();
    network_->SetAcceptedCodes(kLeaderCodes);
    state_.netMode = NetMode::Client;
    readySent_ = false;
    if (!network_->Connect(address, port)) {
        ShutdownNetwork();
        state_.netMode = NetMode::Local;
        return false;
    }
    return true;
}

void NetGame::Withdraw() {
    if (!network_ || leading_)
        return;
    network_->SendCode(network_->ClientSocket(), kWithdraw);
    ShutdownNetwork();
    state_.netMode = NetMode::Local;
}

// Either side -------------------------------------------------------------------------------

void NetGame::Abort() {
    if (!network_)
        return;
    const bool joined = !leading_;
    if (leading_)
        SendToAllRemote(kAbort);
    else
        SendToLeader(kAbort);
    ShutdownNetwork();
    state_.netMode = NetMode::Local;
    if (joined)
        observer_.JoinEnded();
}

void NetGame::AfterTick() {
    if (heldRoll_.seat != 0 && state_.diceArmed) {
        const HeldRoll roll = heldRoll_;
        heldRoll_ = {};
        if (state_.running && roll.seat == state_.currentPlayer)
            ReceiveRoll(ctx_, roll.value);
    } else if (heldRoll_.seat != 0 && (!state_.running || heldRoll_.seat != state_.currentPlayer)) {
        heldRoll_ = {};
    }
    if (state_.running) {
        for (const HeldAcknowledgement& ack : std::exchange(heldAcknowledgements_, {}))
            LeaderAcknowledgement(ack.seat, ack.code);
    }
    if (!gameStarted_ || state_.running)
        return;
    ShutdownNetwork();
    state_.netMode = NetMode::Local;
}

void NetGame::SendToSeat(int seat, int code, const std::string* text) {
    const int request = state_.players[seat].connection;
    if (!network_ || request < 1 || request > int(requests_.size()))
        return;
    const int socket = requests_[request - 1].socket;
    if (text)
        network_->SendText(socket, code, *text);
    else
        network_->SendCode(socket, code);
}

void NetGame::SendToAllRemote(int code) {
    RelayToAllRemote(0, code, {});
}

void NetGame::SendTextToAllRemote(int code, const std::string& text) {
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (state_.players[p].isRemote)
            SendToSeat(p, code, &text);
    }
}

void NetGame::RelayToAllRemote(int fromSeat, int code, const std::string& text) {
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (p != fromSeat && state_.players[p].isRemote)
            SendToSeat(p, code, text.empty() ? nullptr : &text);
    }
}

void NetGame::SendToLeader(int code) {
    if (network_ && !leading_)
        network_->SendCode(network_->ClientSocket(), code);
}

void NetGame::SendTextToLeader(int code, const std::string& text) {
    if (network_ && !leading_)
        network_->SendText(network_->ClientSocket(), code, text);
}

void NetGame::SendPicture(int socket, int code, const PlayerPicture* picture) {
    ctx_.host.Wait(kPictureDelayMilliseconds);
    if (network_)
        network_->QueueMessage(socket, PictureMessage(code, EncodePicture(picture)));
}

// Messages ----------------------------------------------------------------------------------

void NetGame::HandleMessage(int socket, const std::string& peer,
                            const std::vector<std::uint8_t>& message) {
    if (message.empty() || !network_)
        return;

    if (leading_)
        HandleAsLeader(socket, peer, message);
    else if (socket == network_->ClientSocket())
        HandleAsClient(message);
}

// A joining copy that went away without a word leaves the request list and its dialog seat.
// In a game its seat stays: the game waits until the user aborts it.
void NetGame::HandleClosed(int socket) {
    const int request = leading_ ? RequestOf(socket) : 0;
    if (request == 0)
        return;
    const auto at = std::find(pending_.begin(), pending_.end(), request);
    if (at != pending_.end())
        pending_.erase(at);
    ForgetRequestSeats(request);
    observer_.RequestsChanged();
}

void NetGame::ForgetRequestSeats(int request) {
    for (int seat = 1; seat <= kMaxPlayers; ++seat) {
        if (dialogSeats_[seat] == request) {
            dialogSeats_[seat] = 0;
            observer_.DialogSeatReleased(seat, request);
        }
    }
}

void NetGame::HandleAsLeader(int socket, const std::string& peer,
                             const std::vector<std::uint8_t>& message) {
    const int code = message[0];
    switch (code) {
    case kJoin:
    case kName:
    case kOwnPicture:
    case kWithdraw:
        LeaderJoinMessage(socket, peer, code, message);
        return;
    default:
        break;
    }
    // Everything else comes only from the copy of a seat in play.
    const int seat = SenderSeat(socket);
    if (seat != 0)
        LeaderGameMessage(seat, code, message);
}

void NetGame::LeaderJoinMessage(int socket, const std::string& peer, int code,
                                const std::vector<std::uint8_t>& message) {
    const int request = RequestOf(socket);
    switch (code) {
    case kJoin:
        if (state_.running || awaitingStart_)
            network_->SendCode(socket, kAlreadyRunning);
        else if (request == 0 && AddRequest(socket, peer) != 0)
            network_->SendCode(socket, kRecorded);
        return;
    case kName: {
        const auto name = MessageText(message);
        const bool seated = std::count(dialogSeats_.begin(), dialogSeats_.end(), request) > 0;
        if (request == 0 || !name || name->size() > kMaxNameBytes || seated || state_.running ||
            awaitingStart_)
            return;
        requests_[request - 1].name = *name;
        if (std::count(pending_.begin(), pending_.end(), request) == 0 &&
            int(pending_.size()) < kMaxRequests)
            pending_.push_back(request);
        observer_.RequestsChanged();
        network_->SendCode(socket, kSendPicture);
        return;
    }
    case kOwnPicture:
        if (request != 0) {
            const auto data = MessagePicture(message);
            requests_[request - 1].picture = data ? DecodePicture(*data) : nullptr;
            observer_.RequestsChanged();
        }
        network_->SendCode(socket, kWaitForLeader);
        return;
    case kWithdraw: {
        if (request == 0)
            return;
        const auto at = std::find(pending_.begin(), pending_.end(), request);
        if (at != pending_.end())
            pending_.erase(at);
        else
            ForgetRequestSeats(request);
        observer_.RequestsChanged();
        return;
    }
    default:
        return;
    }
}

void NetGame::LeaderAcknowledgement(int seat, int code) {
    const auto kind = std::ranges::find(kAcknowledgements, code, &AcknowledgementKind::code);
    // The point stays complete until this copy's engine moves past it, but the others may
    // already be at the next one (when the turns of finished seats are passed over, say).
    if (AllSeatsHave(state_, kind->flag)) {
        const HeldAcknowledgement ack{seat, code};
        if (std::ranges::find(heldAcknowledgements_, ack) == heldAcknowledgements_.end())
            heldAcknowledgements_.push_back(ack);
        return;
    }
    // A repeated acknowledgement changes nothing and is not answered again.
    if (state_.players[seat].*kind->flag)
        return;
    state_.players[seat].*kind->flag = true;
    if (AllSeatsHave(state_, kind->flag))
        SendToAllRemote(kind->allCode);
}

void NetGame::LeaderGameMessage(int seat, int code, const std::vector<std::uint8_t>& message) {
    const bool setup = awaitingStart_;
    const bool playing = gameStarted_ && state_.running;
    if (code >= kAskSeatPicture && code < kAskSeatPicture + kMaxPlayers) {
        // Each picture once per copy: every one of them costs a wait here.
        const int asked = code - kAskSeatPicture + 1;
        if (setup && asked <= state_.playerCount && !picturesSent_[seat][asked]) {
            picturesSent_[seat][asked] = true;
            SendPicture(requests_[state_.players[seat].connection - 1].socket,
                        kSeatPicture + asked - 1, state_.players[asked].picture.get());
        }
        return;
    }
    switch (code) {
    case kAskPlayerCount:
        if (setup) {
            const std::string count = std::to_string(state_.playerCount);
            SendToSeat(seat, kPlayerCount, &count);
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
        SendToSeat(seat, kNames, &names);
        return;
    }
    case kAskVariant: {
        if (!setup)
            return;
        const std::string variant = std::to_string(static_cast<int>(state_.variant));
        SendToSeat(seat, kVariant, &variant);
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
        StartPlay();
        return;
    }
    case kAbort:
        ReceiveAbort(seat);
        return;
    default:
        break;
    }
    if (!playing)
        return;
    switch (code) {
    case kMsgRoll: {
        const auto text = MessageText(message);
        const auto value = text ? ParseNumber(*text, 1, 6) : std::nullopt;
        if (value && TakeRoll(seat, *value))
            RelayToAllRemote(seat, kMsgRoll, *text);
        return;
    }
    case kMsgMove: {
        const auto text = MessageText(message);
        if (!text || text->size() != 2 || seat != state_.currentPlayer)
            return;
        const auto player = ParseNumber(text->substr(0, 1), seat, seat);
        const auto figure = ParseNumber(text->substr(1, 1), 1, state_.board.figureCount);
        // A move the rules refuse goes no further; the others are not bothered with it.
        if (!player || !figure || !MoveAllowed(state_, *player, *figure))
            return;
        RelayToAllRemote(seat, kMsgMove, *text);
        ReplayMove(ctx_, *player, *figure);
        return;
    }
    case kMsgTurnReached:
    case kMsgReady:
    case kMsgMoveShown:
        LeaderAcknowledgement(seat, code);
        return;
    case kMsgRollShown:
        state_.players[seat].ackRoll = true;
        ConfirmRollIfAllShown(ctx_);
        return;
    case kMsgFinishSeen:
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
bool NetGame::TakeRoll(int seat, int value) {
    if (seat != state_.currentPlayer || heldRoll_.seat != 0)
        return false;
    if (state_.diceArmed)
        ReceiveRoll(ctx_, value);
    else if (state_.phase == TurnPhase::OfferRoll)
        heldRoll_ = {seat, value};
    else
        return false;
    return true;
}

void NetGame::StopAbortedGame() {
    state_.running = false;
    ctx_.host.CloseDiceDialog();
    ctx_.host.RefreshSeatPanels();
    observer_.GameAborted();
    ShutdownNetwork();
    state_.netMode = NetMode::Local;
}

void NetGame::ReceiveAbort(int seat) {
    RelayToAllRemote(seat, kAbort, {});
    StopAbortedGame();
    ctx_.host.ShowMessage("Spieler " + std::to_string(seat) + " hat das Spiel abgebrochen.",
                          "Hinweis", MessageIcon::Information, MessageButtons::Ok);
}

void NetGame::HandleAsClient(const std::vector<std::uint8_t>& message) {
    const int code = message[0];
    if (gameStarted_)
        ClientGameMessage(code, message);
    else
        ClientJoinMessage(code, message);
}

void NetGame::ClientJoinOver(const std::string& status) {
    Status(status);
    observer_.JoinEnded();
    ShutdownNetwork();
    state_.netMode = NetMode::Local;
}

void NetGame::ClientJoinMessage(int code, const std::vector<std::uint8_t>& message) {
    const int socket = network_->ClientSocket();
    if (code >= kSeated && code < kSeated + kMaxPlayers) {
        const int seat = code - kSeated + 1;
        Status("Der Spielleiter hat Ihnen die Spielernummer " + std::to_string(seat) + " gegeben.");
        PlayerSlot& slot = state_.players[seat];
        slot.name = ownName_;
        slot.isComputer = false;
        slot.isRemote = false;
        state_.localSeat = seat;
        return;
    }
    if (code >= kSeatPicture && code < kSeatPicture + kMaxPlayers) {
        ClientSeatPicture(code - kSeatPicture + 1, message);
        return;
    }
    switch (code) {
    case kRecorded:
        Status("Schicke meinen Namen...");
        network_->SendText(socket, kName, ownName_);
        return;
    case kSendPicture:
        Status("Ich soll mein Bild schicken");
        SendPicture(socket, kOwnPicture, ownPicture_.get());
        return;
    case kWaitForLeader:
        Status("Warten auf Spielleiter...");
        return;
    case kUnseated:
        Status("Der Spielleiter hat Sie aus der Spielerliste entfernt.");
        Status("Schicke Namen erneut...");
        network_->SendText(socket, kName, ownName_);
        return;
    case kAlreadyRunning:
        ClientJoinOver("Da läuft schon ein Spiel");
        return;
    case kStartedWithout:
        ClientJoinOver("Der Spielleiter hat das Spiel leider ohne Sie begonnen.");
        return;
    case kStarting:
        Status("Das Spiel beginnt gleich");
        Status("Fordere Anhzahl Spieler an...");
        network_->SendCode(socket, kAskPlayerCount);
        return;
    case kPlayerCount: {
        const auto text = MessageText(message);
        const auto count =
            text ? ParseNumber(*text, std::max(1, state_.localSeat), kMaxPlayers) : std::nullopt;
        if (!count || state_.localSeat < 1)
            return;
        state_.playerCount = *count;
        Status("Anzahl Spieler empfangen: " + *text);
        Status("Fordere Spielernamen an...");
        network_->SendCode(socket, kAskNames);
        return;
    }
    case kNames: {
        const auto text = MessageText(message);
        const auto names = text ? SplitNames(*text) : std::vector<std::string>{};
        const bool fits = int(names.size()) == state_.playerCount &&
                          std::all_of(names.begin(), names.end(), [](const std::string& name) {
                              return name.size() <= kMaxNameBytes;
                          });
        if (!fits)
            return;
        Status("Spielerdaten wurden empfangen");
        for (int p = 1; p <= state_.playerCount; ++p) {
            PlayerSlot& slot = state_.players[p];
            slot.name = names[p - 1];
            slot.isRemote = true;
            slot.isComputer = slot.name.find('#') != std::string::npos;
        }
        state_.players[state_.localSeat].isRemote = false;
        ctx_.host.RefreshSeatPanels();
        Status("Nach Spielart fragen");
        network_->SendCode(socket, kAskVariant);
        return;
    }
    case kVariant: {
        const auto text = MessageText(message);
        const auto variant = text ? ParseNumber(*text, 0, 3) : std::nullopt;
        if (!variant || state_.playerCount < 1)
            return;
        Status("Spielart erhalten");
        state_.variant = static_cast<Variant>(*variant);
        Status("Fehlende Spielerbilder anfordern");
        state_.players[state_.localSeat].picture = ownPicture_;
        pictureReceived_.fill(false);
        pictureReceived_[state_.localSeat] = true;
        picturesPresent_ = 1;
        for (int k = 1; k <= state_.playerCount; ++k) {
            if (k != state_.localSeat)
                network_->SendCode(socket, kAskSeatPicture + k - 1);
        }
        if (picturesPresent_ == state_.playerCount && !readySent_) {
            readySent_ = true;
            network_->SendCode(socket, kAllPictures);
        }
        return;
    }
    case kPlay:
        if (!readySent_)
            return;
        gameStarted_ = true;
        observer_.NetworkGameStarting();
        StartGame(ctx_);
        observer_.BoardRebuilt();
        return;
    case kAbort:
        ClientGameMessage(code, message);
        return;
    default:
        return;
    }
}

void NetGame::ClientSeatPicture(int seat, const std::vector<std::uint8_t>& message) {
    if (seat > state_.playerCount || pictureReceived_[seat] || picturesPresent_ < 1)
        return;
    Status("Bild von Spieler " + std::to_string(seat) + " erhalten");
    const auto data = MessagePicture(message);
    // A picture that does not decode leaves the seat without one; the game still starts.
    state_.players[seat].picture = data ? DecodePicture(*data) : nullptr;
    pictureReceived_[seat] = true;
    if (++picturesPresent_ == state_.playerCount && !readySent_) {
        readySent_ = true;
        network_->SendCode(network_->ClientSocket(), kAllPictures);
    }
}

void NetGame::ClientGameMessage(int code, const std::vector<std::uint8_t>& message) {
    if (code == kAbort) {
        ctx_.host.ShowMessage(
            "Der Spielleiter oder ein anderer Teilnehmer hat das Spiel abgebrochen.", "Hinweis",
            MessageIcon::Information, MessageButtons::Ok);
        observer_.JoinEnded();
        StopAbortedGame();
        return;
    }
    if (!state_.running)
        return;
    switch (code) {
    case kMsgRoll: {
        const auto text = MessageText(message);
        const auto value = text ? ParseNumber(*text, 1, 6) : std::nullopt;
        if (value && state_.currentPlayer != state_.localSeat)
            TakeRoll(state_.currentPlayer, *value);
        return;
    }
    case kMsgMove: {
        const auto text = MessageText(message);
        if (!text || text->size() != 2)
            return;
        const auto player = ParseNumber(text->substr(0, 1), 1, state_.playerCount);
        const auto figure = ParseNumber(text->substr(1, 1), 1, state_.board.figureCount);
        if (player && figure && *player != state_.localSeat)
            ReplayMove(ctx_, *player, *figure);
        return;
    }
    case kMsgAllTurnReached:
        SetAllSeats(state_, &PlayerSlot::ackTurn, true);
        return;
    case kMsgAllRollShown:
        StartRollDecision(ctx_);
        return;
    case kMsgAllReady:
        SetAllSeats(state_, &PlayerSlot::ackReady, true);
        return;
    case kMsgAllMoveShown:
        SetAllSeats(state_, &PlayerSlot::ackMove, true);
        return;
    case kMsgAllFinishSeen:
        state_.finishAcks = state_.playerCount;
        return;
    default:
        return;
    }
}

} // namespace zorbel
