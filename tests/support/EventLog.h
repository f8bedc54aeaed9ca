/*
 * Receives the events of a game session and sorts them into lists, counters and last-seen values.
 * onEvent() unpacks the variant and overload resolution picks the take() for the type inside, with
 * a template taking the types that are not recorded. Nothing is ever cleared, so the values cover
 * the whole life of the log.
 */
#pragma once

#include "game/core/GameEvent.h"

#include <string>
#include <vector>

// Keeps what a session shows, as plain values a test can look at.
class EventLog : public zorbel::core::EventObserver {
public:
    // The two lines are copies, but the picture is only pointed to and still belongs to others.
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
    // The faces of all rolls in one row, with no mark where one roll ends.
    std::vector<int> dieFaces;
    std::vector<zorbel::core::event::FigureHop> hops;
    std::vector<zorbel::core::event::Rolled> rolls;
    std::vector<zorbel::core::event::MoveBegan> moves;
    // Whether the dice are on offer now; diceOpenings counts every offer and does not go down when
    // they close.
    bool diceOpen = false;
    int diceOpenings = 0;
    int markedSeat = 0;
    int sidesteps = 0;
    int stepBacks = 0;
    int figuresWanted = 0;
    int stops = 0;

    void onEvent(const zorbel::core::GameEvent& event) override {
        // The generic lambda is compiled for every event type, so each needs a matching take().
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
    // An exact non-template overload wins over this one. A new event type therefore compiles and
    // is ignored until it gets its own take().
    template <typename Other> void take(const Other&) {}
};
