#pragma once

#include "game/core/Figures.h"
#include "game/core/GameContext.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessHost.h"
#include "game/core/MoveRules.h"
#include "game/core/TurnEngine.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

// One game on a headless host: seats named "Anna", "Bert", "Carl", "Dora".
class CoreFixture : public ::testing::Test, public zorbel::core::GameObserver {
protected:
    zorbel::core::GameState state_;
    zorbel::core::HeadlessHost host_;
    zorbel::core::GameRandom random_{7};
    zorbel::core::RuleSettings rules_;
    zorbel::core::GameContext ctx_{state_, host_, random_, rules_, this};
    std::vector<zorbel::core::TurnPhase> handled_;

    void onPhaseHandled(zorbel::core::TurnPhase phase) override {
        if (handled_.empty() || handled_.back() != phase)
            handled_.push_back(phase);
    }

    void start(zorbel::core::Variant variant, int players, bool computers = false) {
        static const char* const kNames[] = {"", "Anna", "Bert", "Carl", "Dora"};
        state_.variant = variant;
        state_.playerCount = players;
        for (int p = 1; p <= 4; ++p) {
            state_.players[p].name = kNames[p];
            state_.players[p].isComputer = computers;
        }
        zorbel::core::startGame(ctx_);
    }

    // Puts the figures of a player on the given fields (figures without a field stay put).
    void place(int player, std::initializer_list<int> fields) {
        int figure = 1;
        for (int field : fields)
            state_.players[player].figures[figure++] = field;
    }

    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            host_.advance(10);
            zorbel::core::actionTick(ctx_);
        }
    }

    // Ticks until every handler that needs no input has run.
    void settle() { tick(8); }

    // What the dice dialog does for a roll of the given value.
    void roll(int value) {
        ASSERT_TRUE(state_.diceArmed);
        state_.dice = value;
        state_.diceArmed = false;
        zorbel::core::setPhase(state_, zorbel::core::TurnPhase::Rolled);
    }

    void clickField(int field) {
        zorbel::core::boardClick(ctx_, zorbel::core::ClickSource::Window, state_.board[field].x,
                                 state_.board[field].y);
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
        return host_.prompts.empty() ? kNone : host_.prompts.back();
    }
};
