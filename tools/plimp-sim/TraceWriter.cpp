#include "tools/plimp-sim/TraceWriter.h"

namespace plimpsim {

TraceWriter::TraceWriter(std::ostream& out, const zorbel::GameState& state)
    : out_(out)
    , state_(state) {}

void TraceWriter::Event(const char* name) {
    line_ = "{\"ev\":\"";
    line_ += name;
    line_ += '"';
}

void TraceWriter::Field(const char* key, std::int64_t value) {
    line_ += ",\"";
    line_ += key;
    line_ += "\":";
    line_ += std::to_string(value);
}

void TraceWriter::Field(const char* key, bool value) {
    line_ += ",\"";
    line_ += key;
    line_ += "\":";
    line_ += value ? "true" : "false";
}

template <typename Member> void TraceWriter::SeatList(const char* key, Member member) {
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

void TraceWriter::Flush() {
    line_ += "}\n";
    out_ << line_;
}

void TraceWriter::BeginGame(int variant, int players, std::uint64_t seed, bool pusten, bool dreimal,
                            bool streng) {
    Event("game");
    Field("variant", std::int64_t{variant});
    Field("players", std::int64_t{players});
    line_ += ",\"seed\":" + std::to_string(seed);
    Field("pusten", pusten);
    Field("dreimal", dreimal);
    Field("streng", streng);
    Flush();
}

void TraceWriter::EndGame() {
    Event("end");
    SeatList("places", [&](int p) { return state_.players[p].place; });
    SeatList("points", [&](int p) { return state_.players[p].points; });
    SeatList("captured", [&](int p) { return state_.timesCaptured[p]; });
    Flush();
}

void TraceWriter::OnTurn(int player) {
    Event("turn");
    Field("player", std::int64_t{player});
    Flush();
}

void TraceWriter::OnRoll(int player, int value, int attempt) {
    Event("roll");
    Field("player", std::int64_t{player});
    Field("value", std::int64_t{value});
    Field("attempt", std::int64_t{attempt});
    Flush();
}

void TraceWriter::OnCapture(int player, int figure, int field, int homeField) {
    Event("capture");
    Field("player", std::int64_t{player});
    Field("figure", std::int64_t{figure});
    Field("field", std::int64_t{field});
    Field("home", std::int64_t{homeField});
    Flush();
}

void TraceWriter::OnMove(int player, int figure, int from, int to) {
    Event("move");
    Field("player", std::int64_t{player});
    Field("figure", std::int64_t{figure});
    Field("from", std::int64_t{from});
    Field("to", std::int64_t{to});
    Flush();
}

void TraceWriter::OnPusten(int player, int figure, int victim, int homeField) {
    Event("pusten");
    Field("player", std::int64_t{player});
    Field("figure", std::int64_t{figure});
    Field("victim", std::int64_t{victim});
    Field("home", std::int64_t{homeField});
    Flush();
}

void TraceWriter::OnNoMove(int player) {
    Event("nomove");
    Field("player", std::int64_t{player});
    Flush();
}

void TraceWriter::OnFinish(int player, int place, int points) {
    Event("finish");
    Field("player", std::int64_t{player});
    Field("place", std::int64_t{place});
    Field("points", std::int64_t{points});
    Flush();
}

} // namespace plimpsim
