// Whole games compared line by line with transcripts recorded from an earlier build: every
// prompt, sound, die face, hop frame, pause, message, placing and network send, in order and
// with the virtual time it happened at. A change of structure must leave them as they are.

#include "game/core/GameContext.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessHost.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace zorbel;

namespace {

// Turns the overridden calls into lines stamped with the virtual time, except that hops of the
// same moment are gathered in one. Message, die face and wait also go on to HeadlessHost; the
// others end here.
class RecordingHost : public zorbel::core::HeadlessHost {
public:
    std::vector<std::string> lines;

    void showPrompt(const std::string& text) override { log("prompt " + text); }
    void playSound(int number) override { log("sound", number); }
    zorbel::core::MessageAnswer showMessage(const std::string& text, const std::string& caption,
                                            zorbel::core::MessageIcon icon,
                                            zorbel::core::MessageButtons buttons) override {
        // Icon and buttons appear as numbers, so reordering those enums changes the transcripts.
        log("message " + caption + " | " + text + " | " + std::to_string(int(icon)) + " " +
            std::to_string(int(buttons)));
        return HeadlessHost::showMessage(text, caption, icon, buttons);
    }
    void openDiceDialog() override { log("dice-open"); }
    void closeDiceDialog() override { log("dice-close"); }
    void stopDiceFade() override { log("dice-fade-stop"); }
    void showDieFace(int face) override {
        log("face", face);
        HeadlessHost::showDieFace(face);
    }
    void showPlacingDialog(const zorbel::core::PlacingNotice& notice) override {
        log("placing " + notice.firstLine + " | " + notice.secondLine);
    }
    void refreshSeatPanels() override { log("seats"); }
    void markCurrentSeat(int seat) override { log("mark", seat); }
    // Figures shown in one go share a line: "hop P.F=h:x,y h:x,y | Q.G=h:x,y ...", where a
    // figure's number is written when it changes and "|" is a redraw.
    void showFigureHop(int player, int figure, int hop, int boardX, int boardY) override {
        // Hop 2 of figure 3 of player 1 at 40,50 gives "2:40,50", or "1.3=2:40,50" when another
        // figure was shown before it.
        std::string frame =
            std::to_string(hop) + ":" + std::to_string(boardX) + "," + std::to_string(boardY);
        const bool sameFigure = player == hopPlayer_ && figure == hopFigure_;
        if (!sameFigure)
            frame = std::to_string(player) + "." + std::to_string(figure) + "=" + frame;
        if (continuesHopLine())
            lines.back() += " " + frame;
        else
            lines.push_back(stamp() + "hop " + frame);
        hopPlayer_ = player;
        hopFigure_ = figure;
    }
    void showSidestep(int player, int figure, int sideX, int sideY) override {
        log("sidestep", player, figure, sideX, sideY);
    }
    void showStepBack(int player, int figure, int sideX, int sideY) override {
        log("stepback", player, figure, sideX, sideY);
    }
    void sceneTick() override {
        // A redraw amid hops becomes a bar in their line; any other gets a line of its own.
        if (continuesHopLine())
            lines.back() += " |";
        else
            log("frame");
    }
    void sendToAllRemote(int code) override { log("send-all", code); }
    void sendTextToAllRemote(int code, const std::string& text) override {
        log("send-all " + std::to_string(code) + " " + text);
    }
    void sendToLeader(int code) override { log("send-leader", code); }
    void sendTextToLeader(int code, const std::string& text) override {
        log("send-leader " + std::to_string(code) + " " + text);
    }
    void enterHighScore(const std::string& name, int points) override {
        log("highscore " + name + " " + std::to_string(points));
    }
    void recordStatistics(int seat) override { log("statistics", seat); }
    void wait(int milliseconds) override {
        // Logged before the base class handles it, so the stamp is the moment the pause begins.
        log("wait", milliseconds);
        HeadlessHost::wait(milliseconds);
    }

private:
    std::string stamp() { return std::to_string(tickCount()) + " "; }

    // A hop line stays open while it is the last one and the clock stands still: a line begun at
    // 120 is closed once the stamp reads 130. Answering false also forgets the last figure, so the
    // call is more than a question.
    bool continuesHopLine() {
        if (lines.empty() || !lines.back().starts_with(stamp() + "hop ")) {
            hopPlayer_ = hopFigure_ = 0;
            return false;
        }
        return true;
    }

    // Appends each number after a space: log("sidestep", 1, 2, 30, 40) at time 120 gives "120
    // sidestep 1 2 30 40".
    template <typename... Numbers> void log(const std::string& what, Numbers... numbers) {
        std::string line = stamp() + what;
        ((line += " " + std::to_string(numbers)), ...);
        lines.push_back(std::move(line));
    }

    // 0 stands for no figure, as seats and figures count from 1.
    int hopPlayer_ = 0;
    int hopFigure_ = 0;
};

// Holds what decides a game; name also finds its transcript file or digest entry.
struct TranscriptCase {
    const char* name;
    zorbel::core::Variant variant;
    int players;
    std::uint64_t seed;
    zorbel::core::RuleSettings rules;
};

// The defaults of RuleSettings, so changing one can change the games played with them.
zorbel::core::RuleSettings allRules() {
    return {};
}

zorbel::core::RuleSettings noRules() {
    zorbel::core::RuleSettings rules;
    rules.pusten = false;
    rules.threeRolls = false;
    rules.strict = false;
    rules.animations = false;
    rules.blinkMode = 0;
    return rules;
}

std::vector<std::string> play(const TranscriptCase& game) {
    zorbel::core::GameState state;
    RecordingHost host;
    zorbel::core::GameRandom random(game.seed);
    zorbel::core::GameContext ctx{state, host, random, game.rules};
    seatComputers(state, game.variant, game.players);
    startGame(ctx);
    runUntilGameOver(ctx, host, 20'000'000);
    // A failure here is noted but the lines still go back, so the comparison shows how far the
    // game got.
    EXPECT_FALSE(state.running);
    return host.lines;
}

// A file that cannot be opened gives no lines rather than an error.
std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class TranscriptTest : public ::testing::TestWithParam<TranscriptCase> {};

// FNV-1a over the lines, each ended by a line feed.
std::string digest(const std::vector<std::string>& lines) {
    std::uint64_t hash = 14695981039346656037ull;
    // The cast keeps bytes from 128 up, as in "ü", from being sign-extended into the upper bits
    // where char is signed; the product wraps modulo 2^64, as the hash expects.
    for (const auto& line : lines)
        for (const char c : line + "\n")
            hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
    std::ostringstream text;
    // The count goes out first because std::hex would apply to it too.
    text << lines.size() << " " << std::hex << hash;
    return text.str();
}

// The long games are pinned by line count and digest, the short ones line by line.
std::string expectedDigest(const std::string& name) {
    // The space after the name stops classic-4 from matching a longer name that begins the same.
    // An unlisted name gives an empty string, which no digest equals, so its test fails.
    for (const auto& line : readLines(std::filesystem::path(ZORBEL_TRANSCRIPTS) / "digests.txt"))
        if (line.starts_with(name + " "))
            return line.substr(name.size() + 1);
    return {};
}

TEST_P(TranscriptTest, GameMatchesItsTranscript) {
    const std::string name = GetParam().name;
    const auto actual = play(GetParam());

    // The actual transcript lies beside the test for a diff against the golden one.
    std::ofstream out(name + ".actual.txt");
    // Written before any comparison, because a failed ASSERT leaves the test at once.
    for (const auto& line : actual)
        out << line << '\n';

    const std::filesystem::path golden =
        std::filesystem::path(ZORBEL_TRANSCRIPTS) / (name + ".txt");
    if (!std::filesystem::exists(golden)) {
        EXPECT_EQ(digest(actual), expectedDigest(name));
        return;
    }
    const auto expected = readLines(golden);
    ASSERT_FALSE(expected.empty()) << "no transcript at " << golden;
    // The shared part is compared first so that the first differing line is named. If 100 lines
    // meet 90 and those agree, only the size check fails.
    const std::size_t common = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i)
        ASSERT_EQ(actual[i], expected[i]) << "first difference at line " << i + 1;
    EXPECT_EQ(actual.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Games, TranscriptTest,
    ::testing::Values(
        TranscriptCase{"classic-4", zorbel::core::Variant::Classic, 4, 11, allRules()},
        TranscriptCase{"ostrak5-3", zorbel::core::Variant::Long5, 3, 12, allRules()},
        TranscriptCase{"ostrak4-4", zorbel::core::Variant::Long4, 4, 13, allRules()},
        TranscriptCase{"quickie-2", zorbel::core::Variant::Quick3, 2, 14, allRules()},
        TranscriptCase{"classic-2-plain", zorbel::core::Variant::Classic, 2, 15, noRules()},
        TranscriptCase{"quickie-4-plain", zorbel::core::Variant::Quick3, 4, 16, noRules()}),
    [](const auto& info) {
        // GoogleTest allows no dashes in a parameter name; the files keep them, so classic-4 runs
        // as classic_4 but looks for classic-4.txt.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
