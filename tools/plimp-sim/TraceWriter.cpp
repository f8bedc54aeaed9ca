/*
 * Turns game events and the final standings into one JSON object per line. Each public call ends
 * up building its text in line_: event() opens the object, the field helpers append to it, and
 * flush() closes it and sends it to the stream. The game state is held by reference and must
 * outlive the writer.
 */
#include "tools/plimp-sim/TraceWriter.h"

namespace plimpsim {

TraceWriter::TraceWriter(std::ostream& out, const zorbel::core::GameState& state)
    : out_(out)
    , state_(state) {}

// Assigning rather than appending drops the previous line. The object stays open until flush(),
// and since "ev" is always first, each later field can start with a comma.
void TraceWriter::event(const char* name) {
    line_ = "{\"ev\":\"";
    line_ += name;
    line_ += '"';
}

void TraceWriter::writeField(const char* key, std::int64_t value) {
    line_ += ",\"";
    line_ += key;
    line_ += "\":";
    line_ += std::to_string(value);
}

// Integers are wrapped in std::int64_t at the calls because a plain int converts equally well to
// this overload and the integer one, which would be ambiguous.
void TraceWriter::writeField(const char* key, bool value) {
    line_ += ",\"";
    line_ += key;
    line_ += "\":";
    line_ += value ? "true" : "false";
}

// Calls member for seats 1 up to the player count, leaving out index 0. Three seats placed 2, 1
// and 3 give "places":[2,1,3].
template <typename Member> void TraceWriter::seatList(const char* key, Member member) {
    line_ += ",\"";
    line_ += key;
    line_ += "\":[";
    for (int p = 1; p <= state_.playerCount; ++p) {
        if (p > 1)
            line_ += ',';
        line_ += std::to_string(member(p));
    }
    line_ += ']';
}

void TraceWriter::flush() {
    line_ += "}\n";
    out_ << line_;
}

void TraceWriter::beginGame(int variant, int players, std::uint64_t seed, bool pusten,
                            bool threeRolls, bool strictRules) {
    event("game");
    writeField("variant", std::int64_t{variant});
    writeField("players", std::int64_t{players});
    // Written directly because a seed above the signed 64-bit maximum would turn negative in
    // writeField.
    line_ += ",\"seed\":" + std::to_string(seed);
    writeField("pusten", pusten);
    writeField("dreimal", threeRolls);
    writeField("streng", strictRules);
    flush();
}

// Reads the standings at the moment of the call, so it belongs after the last move and before the
// state is reused.
void TraceWriter::endGame() {
    event("end");
    seatList("places", [&](int p) { return state_.players[p].place; });
    seatList("points", [&](int p) { return state_.players[p].points; });
    seatList("captured", [&](int p) { return state_.timesCaptured[p]; });
    flush();
}

void TraceWriter::firstTurn(int player) {
    write(zorbel::core::event::TurnBegan{player});
}

// Overload resolution picks the write() for the event's type. Types without one of their own fall
// to the empty template in the class and leave no line, so a new event type stays untraced until
// it gets an overload.
void TraceWriter::onEvent(const zorbel::core::GameEvent& event) {
    std::visit([this](const auto& happened) { write(happened); }, event);
}

void TraceWriter::write(const zorbel::core::event::TurnBegan& turn) {
    event("turn");
    writeField("player", std::int64_t{turn.player});
    flush();
}

// Player 2 rolling a 6 at attempt 1 gives {"ev":"roll","player":2,"value":6,"attempt":1}.
void TraceWriter::write(const zorbel::core::event::Rolled& roll) {
    event("roll");
    writeField("player", std::int64_t{roll.player});
    writeField("value", std::int64_t{roll.value});
    writeField("attempt", std::int64_t{roll.attempt});
    flush();
}

void TraceWriter::write(const zorbel::core::event::Captured& capture) {
    event("capture");
    writeField("player", std::int64_t{capture.player});
    writeField("figure", std::int64_t{capture.figure});
    writeField("field", std::int64_t{capture.field});
    writeField("home", std::int64_t{capture.homeField});
    flush();
}

void TraceWriter::write(const zorbel::core::event::Moved& move) {
    event("move");
    writeField("player", std::int64_t{move.player});
    writeField("figure", std::int64_t{move.figure});
    writeField("from", std::int64_t{move.from});
    writeField("to", std::int64_t{move.to});
    flush();
}

void TraceWriter::write(const zorbel::core::event::Pusten& pusten) {
    event("pusten");
    writeField("player", std::int64_t{pusten.player});
    writeField("figure", std::int64_t{pusten.figure});
    writeField("victim", std::int64_t{pusten.victim});
    writeField("home", std::int64_t{pusten.homeField});
    flush();
}

void TraceWriter::write(const zorbel::core::event::NoMove& noMove) {
    event("nomove");
    writeField("player", std::int64_t{noMove.player});
    flush();
}

void TraceWriter::write(const zorbel::core::event::Finished& finish) {
    event("finish");
    writeField("player", std::int64_t{finish.player});
    writeField("place", std::int64_t{finish.place});
    writeField("points", std::int64_t{finish.points});
    flush();
}

} // namespace plimpsim
