#pragma once

#include "game/core/Figures.h"
#include "game/core/GameSession.h"
#include "game/core/HeadlessPlayer.h"
#include "game/core/MoveRules.h"
#include "game/core/TurnEngine.h"

#include <array>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// Keeps what a session shows, as plain values a test can look at.
class EventLog : public zorbel::core::EventObserver {
public:
    struct Placing {
        std::string firstLine;
        std::string secondLine;
        const zorbel::core::PlayerPicture* picture;
    };
    struct Finish {
        int player;
        int place;
        int points;
    };

    std::vector<std::string> prompts;
    std::vector<int> sounds;
    std::vector<std::string> refusals;
    std::vector<Placing> placings;
    std::vector<Finish> finishes;
    std::vector<int> dieFaces;
    std::vector<zorbel::core::event::FigureHop> hops;
    std::vector<zorbel::core::event::Rolled> rolls;
    std::vector<zorbel::core::event::MoveBegan> moves;
    bool diceOpen = false;
    int diceOpenings = 0;
    int markedSeat = 0;
    int sidesteps = 0;
    int stepBacks = 0;
    int figuresWanted = 0;
    int stops = 0;

    void onEvent(const zorbel::core::GameEvent& event) override {
        std::visit([this](const auto& happened) { take(happened); }, event);
    }

private:
    void take(const zorbel::core::event::Prompt& e) { prompts.emplace_back(e.text); }
    void take(const zorbel::core::event::Sound& e) { sounds.push_back(e.number); }
    void take(const zorbel::core::event::Refusal& e) { refusals.emplace_back(e.text); }
    void take(const zorbel::core::event::Placing& e) {
        placings.push_back({std::string(e.firstLine), std::string(e.secondLine), e.picture});
    }
    void take(const zorbel::core::event::Finished& e) {
        finishes.push_back({e.player, e.place, e.points});
    }
    void take(const zorbel::core::event::DieRolling& e) {
        dieFaces.insert(dieFaces.end(), e.faces.begin(), e.faces.end());
    }
    void take(const zorbel::core::event::FigureHop& e) { hops.push_back(e); }
    void take(const zorbel::core::event::Rolled& e) { rolls.push_back(e); }
    void take(const zorbel::core::event::MoveBegan& e) { moves.push_back(e); }
    void take(const zorbel::core::event::DiceOffered&) {
        diceOpen = true;
        ++diceOpenings;
    }
    void take(const zorbel::core::event::DiceClosed&) { diceOpen = false; }
    void take(const zorbel::core::event::CurrentSeat& e) { markedSeat = e.seat; }
    void take(const zorbel::core::event::FigureAside&) { ++sidesteps; }
    void take(const zorbel::core::event::FigureBack&) { ++stepBacks; }
    void take(const zorbel::core::event::FigureWanted&) { ++figuresWanted; }
    void take(const zorbel::core::event::GameStopped&) { ++stops; }
    template <typename Other> void take(const Other&) {}
};

// A stand-in for other copies: it records which sync points the rules reach and pass, and
// says "everywhere" only for the points a test lets through.
class ScriptedSync : public zorbel::core::TurnSync {
public:
    bool networked() const override { return true; }
    void reach(zorbel::core::SyncPoint point) override { reached.push_back(point); }
    bool everywhere(zorbel::core::SyncPoint point) const override {
        return everywhereAt.contains(point) && everywhereAt.at(point);
    }
    void pass(zorbel::core::SyncPoint point) override { passed.push_back(point); }

    std::map<zorbel::core::SyncPoint, bool> everywhereAt;
    std::vector<zorbel::core::SyncPoint> reached;
    std::vector<zorbel::core::SyncPoint> passed;
};

// One game on a virtual clock: seats named "Anna", "Bert", "Carl", "Dora", played by the person
// at this copy unless they are computer seats.
class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() {
        session_.events().setPlayer(&clock_);
        session_.events().addObserver(log_);
    }

    zorbel::core::GameRandom random_{7};
    zorbel::core::GameSession session_{random_};
    zorbel::core::GameState& state_ = session_.state();
    zorbel::core::HeadlessPlayer clock_;
    EventLog log_;

    void start(zorbel::core::Variant variant, int players, bool computers = false,
               bool beginNow = true) {
        static const char* const kNames[] = {"", "Anna", "Bert", "Carl", "Dora"};
        state_.variant = variant;
        state_.playerCount = players;
        for (int p = 1; p <= 4; ++p) {
            state_.players[p].name = kNames[p];
            state_.players[p].isComputer = computers;
        }
        session_.start(beginNow);
    }

    void setRules(void (*change)(zorbel::core::RuleSettings&)) {
        zorbel::core::RuleSettings rules = session_.rules();
        change(rules);
        session_.setRules(rules);
    }

    // Puts the figures of a player on the given fields (figures without a field stay put).
    void place(int player, std::initializer_list<int> fields) {
        int figure = 1;
        for (int field : fields)
            state_.players[player].figures[figure++] = field;
    }

    void tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            zorbel::core::tick(session_, clock_);
    }

    // Ticks until every handler that needs no input has run.
    void settle() { tick(8); }

    // A roll of the given value, as if the die had shown it.
    void roll(int value) {
        ASSERT_TRUE(state_.diceArmed);
        state_.dice = value;
        state_.diceArmed = false;
        zorbel::core::setPhase(state_, zorbel::core::TurnPhase::Rolled);
    }

    // The person at this copy clicks the field.
    void clickField(int field) {
        session_.clickBoard(session_.person(), state_.board[field].x, state_.board[field].y);
    }

    // Ready for a move of the current player with the given roll, as the engine sets it up.
    void awaitMoveWith(int value, zorbel::core::ClickMode mode) {
        state_.dice = value;
        state_.clickMode = mode;
        state_.moveDone = false;
        state_.phase = zorbel::core::TurnPhase::AwaitMove;
    }

    const std::string& lastPrompt() const {
        static const std::string kNone;
        return log_.prompts.empty() ? kNone : log_.prompts.back();
    }
};
