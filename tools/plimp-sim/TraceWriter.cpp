/*
 * Turns the callbacks of a game into text, one JSON object per line. Each callback takes the same
 * path: event() starts a fresh text in line_, writeField() and seatList() append to it, and
 * flush() closes the object and hands it to the stream. All of them share line_, so one event has
 * to be flushed before the next one begins. The callbacks write their own arguments, while
 * endGame() reads its lists from the referenced game state.
 */
#include "tools/plimp-sim/TraceWriter.h"

namespace plimpsim {

TraceWriter::TraceWriter(std::ostream& out, const zorbel::core::GameState& state)
    : out_(out)
    , state_(state) {}

void TraceWriter::event(const char* name) {
    line_ = "{\"ev\":\"";
    line_ += name;
    line_ += '"';
}

// Callers spell out std::int64_t because a plain int converts equally well to this overload and to
// the bool one, which would make the call ambiguous.
void TraceWriter::writeField(const char* key, std::int64_t value) {
    line_ += ",\"";
    line_ += key;
    line_ += "\":";
    line_ += std::to_string(value);
}

void TraceWriter::writeField(const char* key, bool value) {
    line_ += ",\"";
    line_ += key;
    line_ += "\":";
    line_ += value ? "true" : "false";
}

// Seats count from 1 but the JSON array starts at 0: with three players on 5, 0 and 2 points the
// list is [5,0,2].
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

// Only passes the line to the stream; the text may stay in the stream's buffer until its owner
// flushes or closes it.
void TraceWriter::flush() {
    line_ += "}\n";
    out_ << line_;
}

void TraceWriter::beginGame(int variant, int players, std::uint64_t seed, bool pusten,
                            bool threeRolls, bool strictRules) {
    event("game");
    writeField("variant", std::int64_t{variant});
    writeField("players", std::int64_t{players});
    // Bypasses writeField() because the seed uses all 64 bits unsigned, and values above the
    // int64_t maximum would not fit its parameter.
    line_ += ",\"seed\":" + std::to_string(seed);
    writeField("pusten", pusten);
    writeField("dreimal", threeRolls);
    writeField("streng", strictRules);
    flush();
}

// Reads the state at the moment of the call, so it has to run before the state is reset for
// another game.
void TraceWriter::endGame() {
    event("end");
    seatList("places", [&](int p) { return state_.players[p].place; });
    seatList("points", [&](int p) { return state_.players[p].points; });
    seatList("captured", [&](int p) { return state_.timesCaptured[p]; });
    flush();
}

void TraceWriter::onTurn(int player) {
    event("turn");
    writeField("player", std::int64_t{player});
    flush();
}

// onRoll(2, 6, 1) writes {"ev":"roll","player":2,"value":6,"attempt":1}.
void TraceWriter::onRoll(int player, int value, int attempt) {
    event("roll");
    writeField("player", std::int64_t{player});
    writeField("value", std::int64_t{value});
    writeField("attempt", std::int64_t{attempt});
    flush();
}

void TraceWriter::onCapture(int player, int figure, int field, int homeField) {
    event("capture");
    writeField("player", std::int64_t{player});
    writeField("figure", std::int64_t{figure});
    writeField("field", std::int64_t{field});
    writeField("home", std::int64_t{homeField});
    flush();
}

void TraceWriter::onMove(int player, int figure, int from, int to) {
    event("move");
    writeField("player", std::int64_t{player});
    writeField("figure", std::int64_t{figure});
    writeField("from", std::int64_t{from});
    writeField("to", std::int64_t{to});
    flush();
}

void TraceWriter::onPusten(int player, int figure, int victim, int homeField) {
    event("pusten");
    writeField("player", std::int64_t{player});
    writeField("figure", std::int64_t{figure});
    writeField("victim", std::int64_t{victim});
    writeField("home", std::int64_t{homeField});
    flush();
}

void TraceWriter::onNoMove(int player) {
    event("nomove");
    writeField("player", std::int64_t{player});
    flush();
}

void TraceWriter::onFinish(int player, int place, int points) {
    event("finish");
    writeField("player", std::int64_t{player});
    writeField("place", std::int64_t{place});
    writeField("points", std::int64_t{points});
    flush();
}

} // namespace plimpsim
