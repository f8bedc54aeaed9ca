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

class RecordingHost : public HeadlessHost {
public:
    std::vector<std::string> lines;

    void ShowPrompt(const std::string& text) override { Log("prompt " + text); }
    void PlaySound(int number) override { Log("sound", number); }
    MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                              MessageButtons buttons) override {
        Log("message " + caption + " | " + text + " | " + std::to_string(int(icon)) + " " +
            std::to_string(int(buttons)));
        return HeadlessHost::ShowMessage(text, caption, icon, buttons);
    }
    void OpenDiceDialog() override { Log("dice-open"); }
    void CloseDiceDialog() override { Log("dice-close"); }
    void StopDiceFade() override { Log("dice-fade-stop"); }
    void ShowDieFace(int face) override {
        Log("face", face);
        HeadlessHost::ShowDieFace(face);
    }
    void ShowPlacingDialog(const PlacingNotice& notice) override {
        Log("placing " + notice.firstLine + " | " + notice.secondLine);
    }
    void RefreshSeatPanels() override { Log("seats"); }
    void MarkCurrentSeat(int seat) override { Log("mark", seat); }
    // Figures shown in one go share a line: "hop P.F=h:x,y h:x,y | Q.G=h:x,y ...", where a
    // figure's number is written when it changes and "|" is a redraw.
    void ShowFigureHop(int player, int figure, int hop, int boardX, int boardY) override {
        std::string frame =
            std::to_string(hop) + ":" + std::to_string(boardX) + "," + std::to_string(boardY);
        const bool sameFigure = player == hopPlayer_ && figure == hopFigure_;
        if (!sameFigure)
            frame = std::to_string(player) + "." + std::to_string(figure) + "=" + frame;
        if (ContinuesHopLine())
            lines.back() += " " + frame;
        else
            lines.push_back(Stamp() + "hop " + frame);
        hopPlayer_ = player;
        hopFigure_ = figure;
    }
    void ShowSidestep(int player, int figure, int sideX, int sideY) override {
        Log("sidestep", player, figure, sideX, sideY);
    }
    void ShowStepBack(int player, int figure, int sideX, int sideY) override {
        Log("stepback", player, figure, sideX, sideY);
    }
    void SceneTick() override {
        if (ContinuesHopLine())
            lines.back() += " |";
        else
            Log("frame");
    }
    void SendToAllRemote(int code) override { Log("send-all", code); }
    void SendTextToAllRemote(int code, const std::string& text) override {
        Log("send-all " + std::to_string(code) + " " + text);
    }
    void SendToLeader(int code) override { Log("send-leader", code); }
    void SendTextToLeader(int code, const std::string& text) override {
        Log("send-leader " + std::to_string(code) + " " + text);
    }
    void EnterHighScore(const std::string& name, int points) override {
        Log("highscore " + name + " " + std::to_string(points));
    }
    void RecordStatistics(int seat) override { Log("statistics", seat); }
    void Wait(int milliseconds) override {
        Log("wait", milliseconds);
        HeadlessHost::Wait(milliseconds);
    }

private:
    std::string Stamp() { return std::to_string(TickCount()) + " "; }

    bool ContinuesHopLine() {
        if (lines.empty() || !lines.back().starts_with(Stamp() + "hop ")) {
            hopPlayer_ = hopFigure_ = 0;
            return false;
        }
        return true;
    }

    template <typename... Numbers> void Log(const std::string& what, Numbers... numbers) {
        std::string line = Stamp() + what;
        ((line += " " + std::to_string(numbers)), ...);
        lines.push_back(std::move(line));
    }

    int hopPlayer_ = 0;
    int hopFigure_ = 0;
};

struct TranscriptCase {
    const char* name;
    Variant variant;
    int players;
    std::uint64_t seed;
    RuleSettings rules;
};

RuleSettings AllRules() {
    return {};
}

RuleSettings NoRules() {
    RuleSettings rules;
    rules.pusten = false;
    rules.threeRolls = false;
    rules.strict = false;
    rules.animations = false;
    rules.blinkMode = 0;
    return rules;
}

std::vector<std::string> Play(const TranscriptCase& game) {
    GameState state;
    RecordingHost host;
    GameRandom random(game.seed);
    GameContext ctx{state, host, random, game.rules};
    SeatComputers(state, game.variant, game.players);
    StartGame(ctx);
    RunUntilGameOver(ctx, host, 20'000'000);
    EXPECT_FALSE(state.running);
    return host.lines;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class TranscriptTest : public ::testing::TestWithParam<TranscriptCase> {};

// FNV-1a over the lines, each ended by a line feed.
std::string Digest(const std::vector<std::string>& lines) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const auto& line : lines)
        for (const char c : line + "\n")
            hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
    std::ostringstream text;
    text << lines.size() << " " << std::hex << hash;
    return text.str();
}

// The long games are pinned by line count and digest, the short ones line by line.
std::string ExpectedDigest(const std::string& name) {
    for (const auto& line : ReadLines(std::filesystem::path(ZORBEL_TRANSCRIPTS) / "digests.txt"))
        if (line.starts_with(name + " "))
            return line.substr(name.size() + 1);
    return {};
}

TEST_P(TranscriptTest, GameMatchesItsTranscript) {
    const std::string name = GetParam().name;
    const auto actual = Play(GetParam());

    // The actual transcript lies beside the test for a diff against the golden one.
    std::ofstream out(name + ".actual.txt");
    for (const auto& line : actual)
        out << line << '\n';

    const std::filesystem::path golden =
        std::filesystem::path(ZORBEL_TRANSCRIPTS) / (name + ".txt");
    if (!std::filesystem::exists(golden)) {
        EXPECT_EQ(Digest(actual), ExpectedDigest(name));
        return;
    }
    const auto expected = ReadLines(golden);
    ASSERT_FALSE(expected.empty()) << "no transcript at " << golden;
    const std::size_t common = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i)
        ASSERT_EQ(actual[i], expected[i]) << "first difference at line " << i + 1;
    EXPECT_EQ(actual.size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Games, TranscriptTest,
    ::testing::Values(TranscriptCase{"classic-4", Variant::Classic, 4, 11, AllRules()},
                      TranscriptCase{"ostrak5-3", Variant::Long5, 3, 12, AllRules()},
                      TranscriptCase{"ostrak4-4", Variant::Long4, 4, 13, AllRules()},
                      TranscriptCase{"quickie-2", Variant::Quick3, 2, 14, AllRules()},
                      TranscriptCase{"classic-2-plain", Variant::Classic, 2, 15, NoRules()},
                      TranscriptCase{"quickie-4-plain", Variant::Quick3, 4, 16, NoRules()}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
