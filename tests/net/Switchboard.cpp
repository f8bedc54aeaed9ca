/*
 * Passes messages between links by putting them straight into the receiving link's inbox. A leader
 * registers its port on the board, a joining link looks that port up, and each then keeps its own
 * record of the connection with a pointer to the other end. Sending checks the sender's record,
 * reports to the log and lets the receiver filter by code; handlers run later, when the receiver
 * drains its inbox. Closing marks both records closed but keeps them, so messages queued earlier
 * can still be matched to their peer.
 */
#include "tests/net/Switchboard.h"

#include <algorithm>

namespace zorbel::testing {

class Switchboard::Link : public net::MessageLink {
public:
    Link(Switchboard& board, std::string address)
        : board_(board)
        , address_(std::move(address)) {}
    ~Link() override { shutdown(); }

    void setAcceptedCodes(const CodeSet& codes) override { defaultCodes_ = codes; }
    void setAcceptedCodes(int socket, const CodeSet& codes) override {
        if (Connection* connection = find(socket))
            connection->codes = codes;
    }
    bool admit(int socket, const CodeSet& codes) override {
        Connection* connection = find(socket);
        if (!connection || !connection->open)
            return false;
        connection->codes = codes;
        return true;
    }
    void setStrangerTimeout(std::chrono::milliseconds) override {}

    bool startServer(std::uint16_t port) override {
        // Nothing picks a free port here: 0 stands for the game's port.
        port_ = port == 0 ? net::kGamePort : port;
        board_.listen(port_, this);
        return true;
    }
    std::uint16_t listeningPort() const override { return port_; }

    bool connect(const std::string&, std::uint16_t port,
                 std::vector<std::uint8_t> first) override {
        // Only the port selects the leader; the host text is ignored.
        Link* leader = board_.leaderAt(port);
        if (!leader) {
            if (onBox)
                onBox("Niemand hört auf diesem Anschluss.", "Verbindungsfehler", true);
            return false;
        }
        clientSocket_ = open(*leader);
        queueMessage(clientSocket_, std::move(first));
        return true;
    }
    int clientSocket() const override { return clientSocket_; }

    bool queueMessage(int socket, std::vector<std::uint8_t> bytes) override {
        Connection* connection = find(socket);
        if (!connection || !connection->open || bytes.empty())
            return false;
        // Logged before the receiver's code filter, so a message it drops still appears in the
        // log.
        if (board_.onSent)
            board_.onSent({address_, connection->peerAddress, bytes});
        connection->peer->arrive(connection->peerSocket, std::move(bytes));
        return true;
    }

    bool isConnected(int socket) override {
        const Connection* connection = find(socket);
        return connection && connection->open;
    }
    void close(int socket) override {
        Connection* connection = find(socket);
        if (!connection || !connection->open)
            return;
        close(*connection);
        // The closing side gets its own notice through the inbox, behind messages already waiting,
        // so onClosed runs in deliverWaiting and not inside this call.
        inbox_.push_back({socket, {}, true});
    }

    std::size_t deliverWaiting() override {
        // A handler that calls back into here gets 0; the outer loop takes whatever arrived
        // meanwhile, which keeps handlers from nesting.
        if (delivering_)
            return 0;
        delivering_ = true;
        std::size_t delivered = 0;
        while (!inbox_.empty() && !shutDown_) {
            const Delivery delivery = std::move(inbox_.front());
            inbox_.pop_front();
            ++delivered;
            if (delivery.closed) {
                if (onClosed)
                    onClosed(delivery.socket);
            } else if (onMessage) {
                onMessage(find(delivery.socket)->peerAddress, delivery.socket, delivery.bytes);
            }
        }
        delivering_ = false;
        return delivered;
    }
    std::size_t waiting() override { return inbox_.size(); }

    void shutdown() override {
        if (shutDown_)
            return;
        // Set before the connections close: a running deliverWaiting stops at its next check, and
        // a second call, such as the destructor's, does nothing.
        shutDown_ = true;
        for (Connection& connection : connections_)
            close(connection);
        inbox_.clear();
        board_.forget(this);
    }

private:
    struct Connection {
        int socket = 0;
        // Followed only while open is true; closing clears open on both ends, so a link that has
        // gone is not reached through it.
        Link* peer = nullptr;
        int peerSocket = 0;
        std::string peerAddress;
        bool open = true;
        CodeSet codes;
    };
    struct Delivery {
        int socket = 0;
        std::vector<std::uint8_t> bytes;
        bool closed = false;
    };

    Connection* find(int socket) {
        const auto at = std::ranges::find(connections_, socket, &Connection::socket);
        return at == connections_.end() ? nullptr : &*at;
    }

    // Both ends of a new connection; returns this side's socket.
    int open(Link& leader) {
        // Each link numbers its own sockets from 1, so the two ends can differ: when a fresh link
        // becomes a leader's second peer, mine is 1 and theirs is 2.
        const int mine = nextSocket_++;
        const int theirs = leader.nextSocket_++;
        connections_.push_back({mine, &leader, theirs, leader.address_, true, ~CodeSet{}});
        leader.connections_.push_back({theirs, this, mine, address_, true, leader.defaultCodes_});
        return mine;
    }

    void arrive(int socket, std::vector<std::uint8_t> bytes) {
        const Connection* connection = find(socket);
        // The filter applies on arrival, so a later change of codes leaves waiting messages alone.
        // Reading bytes[0] relies on queueMessage refusing empty messages.
        if (shutDown_ || !connection || !connection->open || !connection->codes.test(bytes[0]))
            return;
        inbox_.push_back({socket, std::move(bytes), false});
    }

    void close(Connection& connection) {
        if (!connection.open)
            return;
        connection.open = false;
        if (Connection* other = connection.peer->find(connection.peerSocket);
            other && other->open) {
            other->open = false;
            if (!connection.peer->shutDown_)
                connection.peer->inbox_.push_back({connection.peerSocket, {}, true});
        }
    }

    Switchboard& board_;
    std::string address_;
    std::vector<Connection> connections_;
    std::deque<Delivery> inbox_;
    CodeSet defaultCodes_ = ~CodeSet{};
    std::uint16_t port_ = 0;
    int clientSocket_ = 0;
    int nextSocket_ = 1;
    bool delivering_ = false;
    bool shutDown_ = false;
};

// The link keeps a reference to this board and uses it when destroyed, so the board must outlive
// it.
std::unique_ptr<net::MessageLink> Switchboard::makeLink(const std::string& address) {
    return std::make_unique<Link>(*this, address);
}

Switchboard::Link* Switchboard::leaderAt(std::uint16_t port) const {
    const auto at = leaders_.find(port);
    return at == leaders_.end() ? nullptr : at->second;
}

void Switchboard::listen(std::uint16_t port, Link* link) {
    leaders_[port] = link;
}

void Switchboard::forget(Link* link) {
    std::erase_if(leaders_, [link](const auto& entry) { return entry.second == link; });
}

} // namespace zorbel::testing
