// Whole games compared line by line with transcripts recorded from an earlier build: every
// event of the session (prompt, sound, die face, hop frame, pause, placing...), in order and with
// the virtual time it happened at. A change of structure must leave them as they are.

#include "game/core/Figures.h"
#include "game/core/GameSession.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessPlayer.h"
#include "game/core/HopPath.h"
#include "tests/support/GoldenLines.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace zorbel;
using namespace zorbel::core;

namespace {

// Writes each event as a line, stamped with the player's clock. A hop is written as the board
// shows it: every other figure at rest (but those standing aside), then the hopping figure's
// frames, "|" after each drawn one.
class Recorder : public EventObserver {
public:
    // Both references must outlive the recorder, which reads the positions and the time again at
    // each event.
    Recorder(const GameSession& session, const HeadlessPlayer& clock)
        : session_(session)
        , clock_(clock) {}

    std::vector<std::string> lines;

    // The event's type picks the matching write overload below. A new event type without an
    // overload stops the build, so it cannot slip out of the transcripts unnoticed.
    void onEvent(const GameEvent& event) override {
        std::visit([this](const auto& happened) { write(happened); }, event);
    }

private:
    void write(const event::Prompt& e) { log("prompt " + std::string(e.text)); }
    void write(const event::Sound& e) { log("sound", e.number); }
    void write(const event::DiceOffered& e) { log("dice-open", e.seat); }
    void write(const event::DiceFadeStopped&) { log("dice-fade-stop"); }
    void write(const event::DiceClosed&) { log("dice-close"); }
    // One event carries the whole series of faces, so the times are worked out here: the face at
    // index 2 is stamped two face durations after now. The lines bypass log, which stamps the
    // current time.
    void write(const event::DieRolling& e) {
        for (std::size_t i = 0; i < e.faces.size(); ++i)
            lines.push_back(std::to_string(clock_.now() + static_cast<std::int64_t>(i) *
                                                              event::kDieFaceMilliseconds) +
                            " face " + std::to_string(e.faces[i]));
    }
    void write(const event::Pause& e) { log("wait", e.milliseconds); }
    void write(const event::FigureHop& e) {
        const GameState& state = session_.state();
        std::string line = stamp() + "hop";
        for (int p = 1; p <= state.playerCount; ++p) {
            for (int f = 1; f <= state.board.figureCount; ++f) {
                // The positions come from the live state when the event arrives. The hopping
                // figure is left out because its frames follow at the end of the line.
                const int field = state.players[p].figures[f];
                if ((p == e.player && f == e.figure) || !state.board.isField(field) ||
                    standsAside(p, f))
                    continue;
                line += " " + figure(p, f) + "=0:" + point(state.board[field]);
            }
        }
        const BoardField& target = state.board[e.to];
        line += " " + figure(e.player, e.figure) + "=";
        // No frames means the figure appears on its target at once, written as a single point.
        if (e.frames == 0) {
            lines.push_back(line + "0:" + point(target));
            return;
        }
        // Without a valid origin the path starts on the target, so the figure stays in place and
        // the board is not read outside its fields.
        const BoardField& source = state.board[state.board.isField(e.from) ? e.from : e.to];
        HopPath path(source.x, source.y, target.x, target.y, e.frames);
        // The path object moves on with each call to next, so the frames must be taken once and in
        // order. A bar follows each second frame: five frames get bars after the second and the
        // fourth, and the last has none.
        for (int i = 1; i <= e.frames; ++i) {
            const HopFrame frame = path.next();
            line += (i > 1 ? " " : "") + std::to_string(frame.percent) + ":" +
                    std::to_string(frame.x) + "," + std::to_string(frame.y);
            if (i % 2 == 0)
                line += " |";
        }
        lines.push_back(line);
    }
    void write(const event::FigureAside& e) {
        // From here until the matching FigureBack event, hop lines leave this figure out.
        aside_.push_back({e.player, e.figure});
        log("sidestep", e.player, e.figure, e.sideX, e.sideY);
    }
    void write(const event::FigureBack& e) {
        std::erase(aside_, std::pair{e.player, e.figure});
        log("stepback", e.player, e.figure, e.sideX, e.sideY);
    }
    // The mode is written as its number, so reordering the ClickMode values would change the
    // transcripts.
    void write(const event::FigureWanted& e) { log("wanted", e.player, int(e.mode)); }
    void write(const event::Refusal& e) { log("refusal " + std::string(e.text)); }
    void write(const event::SeatsChanged&) { log("seats"); }
    void write(const event::CurrentSeat& e) { log("mark", e.seat); }
    void write(const event::TurnBegan& e) { log("turn", e.player); }
    void write(const event::Rolled& e) { log("rolled", e.player, e.value, e.attempt, e.here); }
    void write(const event::MoveBegan& e) { log("move", e.player, e.figure, e.here); }
    void write(const event::Moved& e) { log("moved", e.player, e.figure, e.from, e.to); }
    void write(const event::Captured& e) {
        log("captured", e.player, e.figure, e.field, e.homeField);
    }
    void write(const event::Pusten& e) { log("pusten", e.player, e.figure, e.victim, e.homeField); }
    void write(const event::NoMove& e) { log("nomove", e.player); }
    void write(const event::Finished& e) { log("finished", e.player, e.place, e.points); }
    void write(const event::Placing& e) {
        log("placing " + std::string(e.firstLine) + " | " + std::string(e.secondLine));
    }
    void write(const event::GameOver&) { log("game-over"); }
    void write(const event::GameStopped&) { log("game-stopped"); }

    bool standsAside(int player, int figure) const {
        return std::ranges::count(aside_, std::pair{player, figure}) > 0;
    }
    // Player 2, figure 1 is written as 2.1.
    static std::string figure(int player, int figure) {
        return std::to_string(player) + "." + std::to_string(figure);
    }
    static std::string point(const BoardField& field) {
        return std::to_string(field.x) + "," + std::to_string(field.y);
    }
    std::string stamp() const { return std::to_string(clock_.now()) + " "; }
    // Appends the numbers from left to right, each after a space. At time 1200 a sound with number
    // 5 becomes "1200 sound 5"; without numbers the line ends after the word.
    template <typename... Numbers> void log(const std::string& what, Numbers... numbers) {
        std::string line = stamp() + what;
        ((line += " " + std::to_string(numbers)), ...);
        lines.push_back(std::move(line));
    }

    const GameSession& session_;
    const HeadlessPlayer& clock_;
    // Pairs of player and figure that are standing aside at the moment.
    std::vector<std::pair<int, int>> aside_;
};

// The name also selects the recorded transcript or digest, so renaming a case separates it from
// its recording. The seed fixes the random numbers.
struct TranscriptCase {
    const char* name;
    Variant variant;
    int players;
    std::uint64_t seed;
    RuleSettings rules;
};

// Takes the defaults of RuleSettings, so changing a default can alter the games recorded with
// them.
RuleSettings allRules() {
    return {};
}

RuleSettings noRules() {
    RuleSettings rules;
    rules.pusten = false;
    rules.threeRolls = false;
    rules.strict = false;
    rules.animations = false;
    rules.blinkMode = 0;
    return rules;
}

std::vector<std::string> play(const TranscriptCase& game) {
    GameRandom random(game.seed);
    GameSession session(random);
    HeadlessPlayer player;
    // Declared after the session and the player because it refers to both. It has to be registered
    // before the start, or the first events would be missing from the lines.
    Recorder recorder(session, player);
    session.setRules(game.rules);
    session.events().setPlayer(&player);
    session.events().addObserver(recorder);
    seatComputers(session.state(), game.variant, game.players);
    session.start();
    runUntilGameOver(session, player, 20'000'000);
    EXPECT_FALSE(session.state().running);
    return recorder.lines;
}

class TranscriptTest : public ::testing::TestWithParam<TranscriptCase> {};

// FNV-1a over the lines, each ended by a line feed.
std::string digest(const std::vector<std::string>& lines) {
    std::uint64_t hash = 14695981039346656037ull;
    // The cast to an unsigned byte matters for the umlauts in the texts: a negative char would be
    // sign-extended and change the upper bits of the hash. FNV-1a also needs the XOR before the
    // multiplication.
    for (const auto& line : lines)
        for (const char c : line + "\n")
            hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
    std::ostringstream text;
    // The count is written before the stream switches to hexadecimal, which stays in force: 300
    // lines must appear as 300, not as 12c.
    text << lines.size() << " " << std::hex << hash;
    return text.str();
}

// The long games are pinned by line count and digest, the short ones line by line.
std::string expectedDigest(const std::string& name) {
    // The space after the name keeps a short name from matching a longer one: "quickie-4 " does
    // not match an entry for quickie-4-plain. What follows the space is the digest. A name without
    // an entry gives an empty text, which equals no digest, so the test fails.
    for (const auto& line : readLines(std::filesystem::path(ZORBEL_TRANSCRIPTS) / "digests.txt"))
        if (line.starts_with(name + " "))
            return line.substr(name.size() + 1);
    return {};
}

TEST_P(TranscriptTest, GameMatchesItsTranscript) {
    const std::string name = GetParam().name;
    const auto actual = play(GetParam());
    const std::filesystem::path golden =
        std::filesystem::path(ZORBEL_TRANSCRIPTS) / (name + ".txt");
    // The presence of a transcript file decides how the game is compared. Adding one for a long
    // game switches it from the digest to the line-by-line comparison, which shows where the games
    // part.
    if (std::filesystem::exists(golden))
        expectGoldenLines(golden, name, actual);
    else
        EXPECT_EQ(digest(actual), expectedDigest(name));
}

INSTANTIATE_TEST_SUITE_P(
    Games, TranscriptTest,
    ::testing::Values(TranscriptCase{"classic-4", Variant::Classic, 4, 11, allRules()},
                      TranscriptCase{"ostrak5-3", Variant::Long5, 3, 12, allRules()},
                      TranscriptCase{"ostrak4-4", Variant::Long4, 4, 13, allRules()},
                      TranscriptCase{"quickie-2", Variant::Quick3, 2, 14, allRules()},
                      TranscriptCase{"classic-2-plain", Variant::Classic, 2, 15, noRules()},
                      TranscriptCase{"quickie-4-plain", Variant::Quick3, 4, 16, noRules()}),
    [](const auto& info) {
        // GoogleTest allows letters, digits and underscores in these names, so the hyphens are
        // replaced. This changes a copy; the case keeps its hyphens for finding its files.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
