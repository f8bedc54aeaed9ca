#pragma once

#include "game/core/Figures.h"
#include "game/core/GameSession.h"
#include "game/core/HeadlessPlayer.h"
#include "game/core/MoveRules.h"
#include "game/core/TurnEngine.h"
#include "tests/support/EventLog.h"

#include <array>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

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
