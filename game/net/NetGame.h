#pragma once

#include "game/core/ComputerParticipant.h"
#include "game/core/GameEvent.h"
#include "game/core/GameSession.h"
#include "game/core/Message.h"
#include "game/core/Participant.h"
#include "game/net/Frames.h"
#include "game/net/MessageLink.h"
#include "game/net/NetworkSync.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zorbel::net {

// What the game protocol tells the user interface. Every call comes on the user-interface
// thread, from a message handler or from one of NetGame's own operations.
class NetGameObserver {
public:
    virtual ~NetGameObserver() = default;
    // Joining copy: a line for the join dialog's status list.
    virtual void joinStatus(const std::string& /*line*/) {}
    // Joining copy: the join is over (refused, started without us, aborted); "Anfrage senden"
    // may be used again.
    virtual void joinEnded() {}
    // Joining copy: the game starts; the join dialog closes.
    virtual void networkGameStarting() {}
    // Leader: the request list changed.
    virtual void requestsChanged() {}
    // Leader: a withdrawn request freed the dialog seat it held.
    virtual void dialogSeatReleased(int /*seat*/, int /*request*/) {}
    // Joining copy: the names of the seats arrived.
    virtual void seatsChanged() {}
    // The board was rebuilt or a game started: redraw the flat board and the 3D view.
    virtual void boardRebuilt() {}
    // A network game was aborted by another copy; repaint.
    virtual void gameAborted() {}
    // Something the user must read: a transport error, or why the game ended. Shown without
    // stopping anything.
    virtual void notice(const std::string& /*text*/, const std::string& /*caption*/,
                        core::MessageIcon /*icon*/) {}
    // The copy of a seat has lost its connection: the leader keeps the seat for it secondsLeft
    // seconds longer (told again as they count down). Then seatBack or seatToComputer.
    virtual void seatAway(int /*seat*/, int /*secondsLeft*/) {}
    virtual void seatBack(int /*seat*/) {}
    // The computer plays the seat from now on.
    virtual void seatToComputer(int /*seat*/) {}
    // Joining copy: what it needs to come back into this game should its connection break. Of
    // no more use after rejoinTokenVoid.
    virtual void rejoinTokenGiven(const std::string& /*token*/) {}
    virtual void rejoinTokenVoid() {}
    // Joining copy: the connection to the leader broke during the game. Called while the state
    // still stands where the game was; the game stops afterwards.
    virtual void leaderLost() {}
    // Messages have arrived. The observer calls NetGame::handleWaitingMessages soon, from its
    // event loop, never from inside one of NetGame's calls.
    virtual void messagesWaiting() = 0;
};

// A joining copy as the leader knows it.
struct JoinRequest {
    std::string address; // the peer's address text
    int socket = 0;      // its connection: the one way a request is recognised
    std::string name;
    std::shared_ptr<const core::PlayerPicture> picture;
    // It has sent its name and picture, or was seated: its connection is no longer timed out.
    bool admitted = false;
    std::uint64_t asked = 0;  // when it asked, in the order of all requests
    bool knowsRejoin = false; // the copy can come back into a game it lost
};

// The game protocol between a leader and its joining copies, for one game session: it turns the
// session's events into messages and the messages that arrive into the session's inputs, and it
// keeps the copies in pace (NetworkSync). Seats played on other copies are played here by a
// participant that answers with what their copies report. All calls belong on the
// user-interface thread.
class NetGame : private core::EventObserver, private NetworkSync::Messenger {
public:
    static constexpr int kMaxRequests = 10;
    static constexpr std::size_t kMaxNameBytes = 255;
    // Every picture waits this long before it goes out, and what is sent after it waits behind.
    static constexpr int kPictureDelayTicks = 30; // 300 ms of 10 ms action ticks
    // How long the leader keeps the seat of a copy that lost its connection.
    static constexpr int kAwayTicks = 6000; // 60 s
    static constexpr int kTicksPerSecond = 100;
    static constexpr int kAwaySeconds = kAwayTicks / kTicksPerSecond;

    // Makes the link of each network session; TCP (Transport) unless tests give another.
    using LinkFactory = std::function<std::unique_ptr<MessageLink>()>;

    NetGame(core::GameSession& session, NetGameObserver& observer, LinkFactory makeLink = {});
    ~NetGame();
    NetGame(const NetGame&) = delete;
    NetGame& operator=(const NetGame&) = delete;

    // Leader, new-game dialog. The network layout listens; the local layout stops listening.
    bool startListening(std::uint16_t port = kGamePort);
    void stopListening();
    bool isListening() const;
    std::uint16_t listeningPort() const;
    // Join requests numbered from 1 (request n is Requests()[n - 1]) and those waiting.
    const std::vector<JoinRequest>& requests() const { return requests_; }
    const std::vector<int>& pending() const { return pending_; }
    int dialogSeatRequest(int seat) const;
    // Seats a pending request at a dialog seat (1..4); a network player seated there before
    // is taken off first. False when the request is not pending.
    bool seatRequest(int request, int seat);
    // Takes the network player off a dialog seat (message 52).
    void releaseDialogSeat(int seat);
    // The copy behind a join request is still connected to this leader.
    bool requestConnected(int request) const;

    // Leader, the new-game command with the seats filled in and, for each remote seat, the join
    // request it was given to (index 1..4): before the session starts, tells the waiting copies
    // that the game starts without them and the seated ones that it starts, each with its player
    // number.
    using SeatRequests = std::array<int, core::kMaxPlayers + 1>;
    void sendStartNotices(const SeatRequests& seatRequests);
    // After the session started: play begins once every remote seat has reported ready, at once
    // when there is none (the game is then a local one).
    void beginWhenReady();
    // This copy leads network play (it listens, or leads a network game); a new game then waits
    // for its copies.
    bool leading() const { return leading_; }
    // A network game is being played, led or joined.
    bool playing() const { return gameStarted_; }
    // Joining copy: the seat it plays.
    int localSeat() const { return localSeat_; }
    // How far the copies of the network game are.
    const NetworkSync& sync() const { return sync_; }

    // Leader: the computer takes the seat of a copy that is away, without waiting for it.
    void handSeatToComputer(int seat);
    // Seconds the leader still waits for the copy of a seat that is away; 0 when it is not.
    int secondsAway(int seat) const;
    // The computer plays the seat since its copy went away.
    bool seatPlayedByComputer(int seat) const;

    // Joining copy, join dialog. Joining starts connecting to the leader (a host name, an IPv4
    // or IPv6 address) in the background: when that fails, or the connection ends before the
    // game begins, the join is over (joinEnded). False when it cannot even start. With the token
    // the leader gave it, a copy comes back into the game it lost; a token the leader refuses
    // makes it ask as a new one.
    void setOwnPlayer(std::string name, std::shared_ptr<const core::PlayerPicture> picture);
    bool join(const std::string& host, std::uint16_t port = kGamePort,
              const std::string& rejoinToken = {});
    void withdraw();

    // Either side: the user ends network play (a game or a join under way); the others are
    // told.
    void abort();
    // To be called after each action tick: a roll that arrived before this copy's engine had
    // offered it is taken now, pictures due go out, and a network game that has ended returns
    // to a local game and closes its connections.
    void afterTick();

    // Handles the messages that have arrived, in the order they arrived, until the session has
    // something to show: the rest waits for the next call (see messagesWaiting).
    void handleWaitingMessages();
    // Messages and transport notices that wait to be handled.
    std::size_t waitingMessages() const;
    // For tests: how long a connection may stay open without asking for a seat.
    void setStrangerTimeout(std::chrono::milliseconds timeout);

    // Joining copy: a message to the leader. Public so that tests can speak the protocol.
    void sendToLeader(int code);
    void sendTextToLeader(int code, const std::string& text);
    // Leader: the seat in play of the copy behind a connection; 0 when there is none.
    int senderSeat(int socket) const;

    // A complete message from a connection, as the transport hands it over. Public so that
    // tests can speak the protocol without sockets.
    void handleMessage(int socket, const std::string& peer,
                       const std::vector<std::uint8_t>& message);

private:
    // What arrived, kept in order until the session can take it.
    struct Arrival {
        int socket = 0;
        std::string peer;
        std::vector<std::uint8_t> message; // empty: the connection closed
    };
    // A message held back: a picture until its delay is over, and whatever follows it.
    struct Outgoing {
        int socket;
        std::vector<std::uint8_t> bytes;
        long dueTick;
    };

    void onEvent(const core::GameEvent& event) override;
    void toLeader(int code) override;
    void toEveryRemoteSeat(int code) override;

    // Either side (NetGame.cpp).
    void handleArrival(const Arrival& arrival);
    void handleClosed(int socket);
    bool startNetwork();
    void shutdownNetwork();
    // The network game's seats of other copies are played by remote_, and the session keeps
    // pace with them.
    void joinSession();
    void leaveSession();
    void status(const std::string& line);
    void send(int socket, std::vector<std::uint8_t> bytes, long delayTicks = 0);
    void sendCode(int socket, int code);
    void sendText(int socket, int code, const std::string& text);
    void sendPicture(int socket, int code, const core::PlayerPicture* picture);
    void sendToSeat(int seat, int code, const std::string* text);
    void sendToAllRemote(int code);
    void sendTextToAllRemote(int code, const std::string& text);
    void relayToAllRemote(int fromSeat, int code, const std::string& text);
    void flushOutgoing(bool all);
    void announce(int code, const std::string& text);
    bool rollFits(int seat) const;
    void takeRoll(int seat, int value);
    void stopAbortedGame();
    // A game is played whose end nothing can stop any more: a connection closing now is the
    // game's end and no loss.
    bool gameOn() const;

    // Leader (NetGameLeader.cpp).
    void handleAsLeader(int socket, const std::string& peer,
                        const std::vector<std::uint8_t>& message);
    void leaderJoinMessage(int socket, const std::string& peer, int code,
                           const std::vector<std::uint8_t>& message);
    void leaderGameMessage(int seat, int code, const std::vector<std::uint8_t>& message);
    int requestOf(int socket) const;
    int seatOfRequest(int request) const;
    int addRequest(int socket, const std::string& peer);
    int freeRequest();
    void dropRequest(int request);
    bool admitRequest(int request);
    bool isPending(int request) const;
    bool requestSeated(int request) const;
    bool requestInUse(int request) const;
    void forgetRequestSeats(int request);
    void startPlay();
    void receiveAbort(int seat);

    // Joining copy (NetGameClient.cpp).
    void handleAsClient(const std::vector<std::uint8_t>& message);
    void clientJoinMessage(int code, const std::vector<std::uint8_t>& message);
    void clientGameMessage(int code, const std::vector<std::uint8_t>& message);
    void clientSeatPicture(int seat, const std::vector<std::uint8_t>& message);
    void askForPictures();
    void reportReadyOnceAllPictures();
    void clientJoinOver(const std::string& line);
    void loseLeader();

    // Seats whose copies went away, and copies that come back (NetGameSeats.cpp).
    void seatLeft(int seat);
    void handOver(int seat);
    bool everyRemoteSeatReady() const;
    void countDownAwaySeats();
    void sendToKnowing(int code, const std::string& text, int exceptSeat = 0);
    void leaderRejoin(int socket, const std::string& peer,
                      const std::vector<std::uint8_t>& message);
    void clientRejoined(const std::vector<std::uint8_t>& message);
    void clientSeatNotice(int code, const std::vector<std::uint8_t>& message);

    core::GameSession& session_;
    const core::GameState& state_;
    NetGameObserver& observer_;
    LinkFactory makeLink_;
    std::unique_ptr<MessageLink> network_;
    std::deque<Arrival> arrivals_;
    std::deque<Outgoing> outgoing_;
    long tick_ = 0;
    bool handling_ = false;
    NetworkSync sync_;
    core::Participant remote_;

    // Leader.
    bool leading_ = false;
    std::vector<JoinRequest> requests_;
    std::uint64_t asked_ = 0;
    std::vector<int> pending_;
    std::array<int, core::kMaxPlayers + 1> dialogSeats_{};
    // The join request behind each remote seat in play.
    SeatRequests seatRequests_{};
    std::array<bool, core::kMaxPlayers + 1> seatReady_{};
    bool awaitingStart_ = false;
    // Which seat's copy has been sent which seat's picture.
    std::array<std::array<bool, core::kMaxPlayers + 1>, core::kMaxPlayers + 1> picturesSent_{};
    // A roll of the current seat that came before this copy's engine offered the roll.
    struct HeldRoll {
        int seat = 0;
        int value = 0;
    } heldRoll_;
    std::chrono::milliseconds strangerTimeout_{0};
    // What a seat's copy needs to come back (empty for a copy that cannot), and which seats
    // came back and may ask for the pictures again.
    std::array<std::string, core::kMaxPlayers + 1> seatTokens_{};
    std::array<bool, core::kMaxPlayers + 1> rejoined_{};
    core::ComputerParticipant standIn_;

    // Either side: until which tick the seat waits for its copy (0: it does not), the seconds
    // last told, and the seats the computer took over.
    std::array<long, core::kMaxPlayers + 1> awayUntil_{};
    std::array<int, core::kMaxPlayers + 1> secondsTold_{};
    std::array<bool, core::kMaxPlayers + 1> toComputer_{};

    // Joining copy.
    int localSeat_ = 0;
    std::string ownName_;
    std::shared_ptr<const core::PlayerPicture> ownPicture_;
    int picturesPresent_ = 0;
    std::array<bool, core::kMaxPlayers + 1> pictureReceived_{};
    bool readySent_ = false;
    bool gameStarted_ = false; // either side: the network game is being played
};

} // namespace zorbel::net
