/*
 * Plays the joining copy's half of the game protocol: it connects to the leader, answers each
 * message of the join dialogue with the next request, and then feeds the rolls and moves it is
 * told of into the local session. gameStarted_ decides whether a message belongs to the dialogue
 * or to the game. The dialogue runs from a seat number over player count, names, variant and
 * pictures to a ready report, and kPlay then starts the session. Each answer triggers the next
 * question, so a message that fails its checks is dropped and the dialogue waits where it is.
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

namespace {

// Empty parts are kept, so "A,,B" gives three names and an empty text gives one empty name; the
// caller can thus compare the number of names with the number of seats. At the last part, comma is
// npos and substr cuts the oversized length down to what is left.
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

void NetGame::setOwnPlayer(std::string name, std::shared_ptr<const core::PlayerPicture> picture) {
    ownName_ = std::move(name);
    ownPicture_ = std::move(picture);
}

bool NetGame::join(const std::string& host, std::uint16_t port, const std::string& rejoinToken) {
    // Starting the network also shuts down a link still open from an earlier attempt and clears
    // its queues and game flags.
    startNetwork();
    // Has to come before connect, because the set applies to connections made afterwards.
    network_->setAcceptedCodes(kLeaderCodes);
    localSeat_ = 0;
    readySent_ = false;
    const bool back = isRejoinToken(rejoinToken);
    if (!network_->connect(host, port,
                           back ? textMessage(kRejoin, rejoinToken) : codeMessage(kJoin))) {
        // joinEnded is not called on this path; the caller learns of the failure from the return
        // value alone.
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

void NetGame::handleAsClient(const std::vector<std::uint8_t>& message) {
    // Byte 0 exists because handleMessage drops empty messages.
    const int code = message[0];
    if (gameStarted_)
        clientGameMessage(code, message);
    else
        clientJoinMessage(code, message);
}

// Ends a join that cannot succeed. network_ is null afterwards, so callers return at once.
// Destroying the link here is possible because handleWaitingMessages handles arrivals after
// deliverWaiting has returned, not from inside the link's handlers.
void NetGame::clientJoinOver(const std::string& line) {
    status(line);
    observer_.joinEnded();
    shutdownNetwork();
}

void NetGame::clientJoinMessage(int code, const std::vector<std::uint8_t>& message) {
    const int socket = network_->clientSocket();
    // The seat is coded in the message code itself: kSeated + 2 means seat 3. The picture codes
    // below work the same way.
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
        // A token is passed on only when it is well formed and this copy has been given a seat.
        if (const auto token = messageText(message);
            token && isRejoinToken(*token) && localSeat_ != 0)
            observer_.rejoinTokenGiven(*token);
        return;
    case kRejoined:
        clientRejoined(message);
        return;
    // The connection stays open, and kJoin starts the ordinary dialogue on it.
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
        // The count must include this copy's own seat: with seat 3, a count of 2 is refused.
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
        // The names must match the count received before. A comma inside a name would produce one
        // part too many, and the whole list would be dropped.
        const bool fits = int(names.size()) == state_.playerCount &&
                          std::all_of(names.begin(), names.end(), [](const std::string& name) {
                              return name.size() <= kMaxNameBytes;
                          });
        if (!fits)
            return;
        status("Spielerdaten wurden empfangen");
        // Every seat is marked remote first and the own one is cleared after the loop. Computer
        // seats, recognised by a '#' in the name, stay remote too, so joinSession gives them
        // remote_ and no computer plays them here.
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
        // The range is checked before the number is cast to the enumeration.
        const auto variant = text ? parseNumber(*text, 0, 3) : std::nullopt;
        if (!variant || state_.playerCount < 1)
            return;
        status("Spielart erhalten");
        session_.state().variant = static_cast<core::Variant>(*variant);
        status("Fehlende Spielerbilder anfordern");
        // Filled in locally, since askForPictures leaves out the own seat.
        session_.state().players[localSeat_].picture = ownPicture_;
        askForPictures();
        return;
    }
    case kPlay:
        // Play cannot begin before this copy has reported ready.
        if (!readySent_)
            return;
        // Set before the session starts, since onEvent ignores events while it is false.
        // joinSession likewise comes before start, so that the sync and the remote seats'
        // participants are in place when play begins.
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
    // Each seat counts once. With three players, the own picture and seat 2's sent twice would
    // make three, and the ready report would go out with seat 3's still missing.
    if (seat > state_.playerCount || pictureReceived_[seat] || picturesPresent_ < 1)
        return;
    status("Bild von Spieler " + std::to_string(seat) + " erhalten");
    const auto data = messagePicture(message);
    // A picture that does not decode leaves the seat without one; the game still starts.
    session_.state().players[seat].picture = data ? decodePicture(*data) : nullptr;
    pictureReceived_[seat] = true;
    ++picturesPresent_;
    reportReadyOnceAllPictures();
}

// Asks the leader for every other seat's picture; once all are here, this copy is ready.
void NetGame::askForPictures() {
    pictureReceived_.fill(false);
    // The own picture counts as present: seat 2 of 4 starts at one and asks for seats 1, 3 and 4.
    pictureReceived_[localSeat_] = true;
    picturesPresent_ = 1;
    for (int k = 1; k <= state_.playerCount; ++k) {
        if (k != localSeat_)
            sendCode(network_->clientSocket(), kAskSeatPicture + k - 1);
    }
    // With a single player nothing was asked for, so no arriving picture would trigger the report.
    reportReadyOnceAllPictures();
}

void NetGame::reportReadyOnceAllPictures() {
    // readySent_ keeps pictures that arrive later from causing a second report.
    if (picturesPresent_ == state_.playerCount && !readySent_) {
        readySent_ = true;
        sendCode(network_->clientSocket(), kAllPictures);
    }
}

void NetGame::clientGameMessage(int code, const std::vector<std::uint8_t>& message) {
    // Comes before the running check because the join dialogue forwards its aborts here, when no
    // game is running yet.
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
        // The message names no seat, so the roll is credited to the current player. The own seat
        // is excluded because its rolls are made on this copy. takeRoll holds the value if the die
        // is not armed yet.
        if (value && state_.currentPlayer != localSeat_)
            takeRoll(state_.currentPlayer, *value);
        return;
    }
    case kMoveReported: {
        const auto text = messageText(message);
        // One digit each for player and figure: "32" is figure 2 of player 3.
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
        // Pictures may also arrive during play and pass the same checks. seatsChanged follows even
        // when the picture was dropped.
        if (code >= kSeatPicture && code < kSeatPicture + core::kMaxPlayers) {
            clientSeatPicture(code - kSeatPicture + 1, message);
            observer_.seatsChanged();
        }
        return;
    }
}

// The game stops where it stands; the user may keep it as a saved game.
void NetGame::loseLeader() {
    // Comes first, while the position and the rejoin token are both still valid for the observer.
    observer_.leaderLost();
    observer_.rejoinTokenVoid();
    // The session stops before shutdownNetwork takes the sync and the remote seats' participants
    // away from it.
    session_.stop();
    observer_.gameAborted();
    shutdownNetwork();
    observer_.joinEnded();
}

} // namespace zorbel::net
