#pragma once

#include "game/core/ProtocolCodes.h"
#include "tests/net/NetGameFixture.h"
#include "tests/net/Switchboard.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zorbel::testing {

inline std::string hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

inline std::string fnv(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    std::ostringstream text;
    text << std::hex << hash;
    return text.str();
}

// Copies of the game connected in memory, every copy reading its messages and ticking in a fixed
// order on its own virtual clock, so that each run sends the same bytes.
class WireGame {
public:
    WireGame() {
        board_.onSent = [this](const zorbel::testing::Switchboard::Sent& sent) {
            // Pictures are long: their size and a digest of their bytes stand for them. A
            // rejoin token is random.
            const std::string bytes =
                sent.bytes[0] == core::code::kRejoinToken
                    ? "rejoin token " + std::to_string(sent.bytes.size())
                : sent.bytes.size() <= 64
                    ? hex(sent.bytes)
                    : "picture " + std::to_string(sent.bytes.size()) + " " + fnv(sent.bytes);
            sentBy[sent.from].push_back("-> " + sent.to + " " + bytes);
        };
    }

    Copy& add(const std::string& name, std::uint64_t seed) {
        names_.push_back(name);
        copies_.push_back(
            std::make_unique<Copy>(seed, [this, name] { return board_.makeLink(name); }));
        return *copies_.back();
    }

    // A held copy neither reads nor ticks: a program that lags behind.
    void hold(const std::string& name, bool held) {
        if (held)
            held_.insert(name);
        else
            held_.erase(name);
    }

    // The copy ends as a killed program does: its connections close.
    void remove(const std::string& name) {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == name) {
                names_.erase(names_.begin() + static_cast<long>(i));
                copies_.erase(copies_.begin() + static_cast<long>(i));
                return;
            }
        }
    }

    Copy& copy(const std::string& name) {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name)
                return *copies_[i];
        throw std::logic_error("no copy " + name);
    }

    // Every copy reads and ticks once, in the order they were added, until the condition holds.
    template <typename Condition> bool runUntil(Condition condition, long maxRounds = 2'000'000) {
        for (long round = 0; round < maxRounds; ++round) {
            if (condition())
                return true;
            for (std::size_t i = 0; i < copies_.size(); ++i) {
                if (!held_.contains(names_[i]))
                    copies_[i]->step();
            }
        }
        return condition();
    }
    void runRounds(long rounds) {
        runUntil([] { return false; }, rounds);
    }

    void join(Copy& joiner, const std::string& name, std::uint32_t colour) {
        joiner.net.setOwnPlayer(name, testPicture(colour));
        ASSERT_TRUE(joiner.net.join("leader", net::kGamePort));
        ASSERT_TRUE(runUntil([&] { return joiner.saidStatus("Warten auf Spielleiter..."); }));
    }

    // The joining copies ask for a seat and are seated at the given dialog seats.
    void joinAndSeat(Copy& leader, const std::vector<std::pair<Copy*, int>>& joiners) {
        ASSERT_TRUE(leader.net.startListening(net::kGamePort));
        static const char* const kNames[] = {"Anna", "Bert", "Carla"};
        static const std::uint32_t kColours[] = {0xFF0000, 0x00FF00, 0x0000FF};
        for (std::size_t i = 0; i < joiners.size(); ++i)
            join(*joiners[i].first, kNames[i], kColours[i]);
        for (std::size_t i = 0; i < joiners.size(); ++i)
            ASSERT_TRUE(leader.net.seatRequest(leader.requestNamed(kNames[i]), joiners[i].second));
        ASSERT_TRUE(runUntil([&] {
            return std::ranges::all_of(joiners, [](const auto& joiner) {
                return joiner.first->net.localSeat() == joiner.second;
            });
        }));
    }

    // The leader's new-game command: its own computer seat first (unless none), then the
    // joining copies in order.
    void start(Copy& leader, core::Variant variant, const std::vector<std::string>& remote,
               std::optional<core::ComputerStrength> own) {
        core::GameState& state = leader.state;
        net::NetGame::SeatRequests seatRequests{};
        const int first = own ? 2 : 1;
        state.playerCount = first - 1 + static_cast<int>(remote.size());
        if (own) {
            state.players[1] = core::PlayerSlot{};
            state.players[1].name = "Robo";
            state.players[1].isComputer = true;
            state.players[1].strength = *own;
            state.players[1].picture = testPicture(0x3060C0);
        }
        for (std::size_t i = 0; i < remote.size(); ++i) {
            core::PlayerSlot& slot = state.players[first + static_cast<int>(i)];
            const int asked = leader.requestNamed(remote[i]);
            slot = core::PlayerSlot{};
            slot.name = remote[i];
            slot.isRemote = true;
            seatRequests[first + static_cast<int>(i)] = asked;
            slot.picture = leader.net.requests()[asked - 1].picture;
        }
        state.variant = variant;
        leader.net.sendStartNotices(seatRequests);
        leader.session.start(false);
        leader.net.beginWhenReady();
    }

    bool everyGameOver() const {
        return std::ranges::none_of(copies_, [](const auto& each) {
            return each->state.running || each->net.waitingMessages() > 0;
        });
    }

    // What each copy sent, copy by copy in the order they were added.
    std::vector<std::string> transcript() const {
        std::vector<std::string> lines;
        for (const std::string& name : names_) {
            lines.push_back("== " + name);
            const auto at = sentBy.find(name);
            if (at != sentBy.end())
                lines.insert(lines.end(), at->second.begin(), at->second.end());
        }
        return lines;
    }

    std::map<std::string, std::vector<std::string>> sentBy;

private:
    zorbel::testing::Switchboard board_;
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<Copy>> copies_;
    std::set<std::string> held_;
};

inline void expectSameResults(WireGame& game, const std::vector<std::string>& names) {
    const core::GameState& lead = game.copy(names[0]).state;
    for (std::size_t i = 1; i < names.size(); ++i) {
        const core::GameState& other = game.copy(names[i]).state;
        for (int p = 1; p <= lead.playerCount; ++p) {
            EXPECT_EQ(other.players[p].figures, lead.players[p].figures) << names[i];
            EXPECT_EQ(other.players[p].place, lead.players[p].place) << names[i];
            EXPECT_EQ(other.players[p].points, lead.players[p].points) << names[i];
        }
    }
}

} // namespace zorbel::testing
