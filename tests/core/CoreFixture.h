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
class CoreFixture : public ::testing::Test, public zorbel::GameObserver {
protected:
    zorbel::GameState state;
    zorbel::HeadlessHost host;
    zorbel::GameRandom random{7};
    zorbel::RuleSettings rules;
    zorbel::GameContext ctx{state, host, random, rules, this};
    std::vector<zorbel::TurnPhase> handled;

    void OnPhaseHandled(zorbel::TurnPhase phase) override {
        if (handled.empty() || handled.back() != phase)
            handled.push_back(phase);
    }

    void Start(zorbel::Variant variant, int players, bool computers = false) {
        static const char* const kNames[] = {"", "Anna", "Bert", "Carl", "Dora"};
        state.variant = variant;
        state.playerCount = players;
        for (int p = 1; p <= 4; ++p) {
            state.players[p].name = kNames[p];
            state.players[p].isComputer = computers;
        }
        zorbel::StartGame(ctx);
    }

    // Puts the figures of a player on the given fields (figures without a field stay put).
    void Place(int player, std::initializer_list<int> fields) {
        int figure = 1;
        for (int field : fields)
            state.players[player].figures[figure++] = field;
    }

    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            host.Advance(10);
            zorbel::ActionTick(ctx);
        }
    }

    // Ticks until every handler that needs no input has run.
    void Settle() { Tick(8); }

    // What the dice dialog does for a roll of the given value.
    void Roll(int value) {
        ASSERT_TRUE(state.diceArmed);
        state.dice = value;
        state.diceArmed = false;
        zorbel::SetPhase(state, zorbel::TurnPhase::Rolled);
    }

    void ClickField(int field) {
        zorbel::BoardClick(ctx, zorbel::ClickSource::Window, state.board[field].x,
                           state.board[field].y);
    }

    // Ready for a move of the current player with the given roll, as the engine sets it up.
    void AwaitMoveWith(int value, zorbel::ClickMode mode) {
        state.dice = value;
        state.clickMode = mode;
        state.moveDone = false;
        state.phase = zorbel::TurnPhase::AwaitMove;
    }

    const std::string& LastPrompt() const {
        static const std::string kNone;
        return host.prompts.empty() ? kNone : host.prompts.back();
    }
};
