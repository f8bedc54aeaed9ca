// Position analysis: plimp-sim plays a saved game on from its position. The files are written by
// the game's own writer; the program runs as the player runs it.
#include "game/core/Board.h"
#include "game/core/Figures.h"
#include "game/store/SavedGame.h"
#include "tools/plimp-sim/SimOptions.h"
#include "tools/plimp-sim/Simulation.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sstream>

using namespace plimpsim;
using zorbel::core::GameState;

namespace {

// Classic, three players: Anna has finished first, Bernd (to move) has just brought his last
// figure into the goal and waits for his place, Carla still plays.
zorbel::core::GameState lateGame() {
    zorbel::core::GameState game;
    game.variant = zorbel::core::Variant::Classic;
    zorbel::core::buildBoard(game.board, game.variant);
    game.playerCount = 3;
    const char* names[] = {"Anna", "Bernd", "Carla"};
    for (int k = 1; k <= 3; ++k)
        game.players[k].name = names[k - 1];
    zorbel::core::placeFiguresAtHome(game);
    // Must follow placeFiguresAtHome(), which would send these figures home again. Goals start
    // after 56 with four fields per colour: Anna gets 57 to 60, Bernd 61 to 64 (k = 2, j = 3 gives
    // 56 + 4 + 3 = 63).
    for (int k = 1; k <= 2; ++k) {
        for (int j = 1; j <= 4; ++j)
            game.players[k].figures[j] = 56 + 4 * (k - 1) + j;
    }
    // Only Anna gets a place. Bernd's stays 0 while nextPlace is 2, which is the open step that
    // play has to complete first.
    game.players[1].place = 1;
    game.players[1].points = 6;
    game.players[3].figures[1] = 30;
    game.currentPlayer = 2;
    game.nextPlace = 2;
    game.running = true;
    return game;
}

TEST(PlimpSimLoadTest, LoadOptionsTakeNoVariantSeatsOrTrace) {
    std::string error;
    // The seed is given after the file on purpose: games and seed remain allowed together with a
    // loaded position.
    const auto options =
        parseOptions({"--load", "spiel.grs", "--games", "20", "--seed", "4"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->loadFile, "spiel.grs");
    EXPECT_EQ(options->games, 20);
    // Covers a missing and an empty file name, then each option that clashes with a loaded file,
    // once placed before it. The first list names its type because the element type of the braces
    // is deduced from it; the others convert to it.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--load"},
                                                {"--load", ""},
                                                {"--load", "a.grs", "--variant", "0"},
                                                {"--players", "2", "--load", "a.grs"},
                                                {"--load", "a.grs", "--trace", "t.json"}}) {
        SCOPED_TRACE(bad.back());
        EXPECT_FALSE(parseOptions(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(PlimpSimLoadTest, GamesGoOnFromThePosition) {
    const zorbel::core::GameState position = lateGame();
    SimOptions options;
    options.games = 5;
    options.seed = 9;
    options.loadFile = "spiel.grs";
    // No trace is wanted, hence the null pointer. The position is passed as const, so the summary
    // below can still describe the state before play.
    const SimResult result = runSimulation(options, nullptr, &position);
    EXPECT_EQ(result.games, 5);
    EXPECT_EQ(result.unfinishedGames, 0);
    // Only Carla is still on her way, so the order is fixed whatever the dice show and exact sums
    // can be expected. Anna's stored first place counts as a win in each of the 5 games, and the
    // place sums are 5 * 1, 5 * 2 and 5 * 3.
    EXPECT_EQ(result.seats[1].wins, 5);
    EXPECT_EQ(result.seats[1].placeSum, 5);
    EXPECT_EQ(result.seats[2].placeSum, 10) << "Bernd's place is given first";
    EXPECT_EQ(result.seats[3].placeSum, 15);

    std::ostringstream summary;
    // Averages are place sums divided by games, for seat 2 thus 10 / 5 = 2.00. Anna's line is
    // marked because she had her place before play went on.
    printPositionSummary(summary, options, position, result);
    EXPECT_EQ(summary.str(),
              "position of spiel.grs: variant 0 (Classic-Variante), 3 players, Bernd to move\n"
              "games: 5, seed 9\n"
              "seat 1 (Anna): win share 100.00 %, average place 1.00 (finished already)\n"
              "seat 2 (Bernd): win share 0.00 %, average place 2.00\n"
              "seat 3 (Carla): win share 0.00 %, average place 3.00\n");
}

// Runs the built program as a process of its own and keeps what it left behind: exit code and both
// output streams. Files go into a temporary folder that belongs to the single test and is deleted
// with it.
class PlimpSimProgramTest : public testing::Test {
protected:
    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };

    Run plimpSim(const QStringList& arguments) {
        QProcess program;
        program.start(QStringLiteral(PLIMP_SIM), arguments);
        // Waits two minutes at most. On a timeout the test is marked as failed but still goes on
        // to collect the output.
        EXPECT_TRUE(program.waitForFinished(120000));
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
                QString::fromUtf8(program.readAllStandardError())};
    }

    // Only joins the names; the file need not exist, which the test with a missing file relies on.
    QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder_;
};

TEST_F(PlimpSimProgramTest, PlaysASavedGameOn) {
    // Carla on her way, Anna and Bernd still at home: a game anybody can win.
    zorbel::core::GameState early = lateGame();
    // Figures at home would contradict a place already given, so Anna's is taken back.
    for (int k = 1; k <= 2; ++k)
        early.players[k].place = 0;
    // Sends all figures home, Carla's too, which is why hers is put on 30 once more afterwards.
    zorbel::core::placeFiguresAtHome(early);
    early.players[3].figures[1] = 30;
    ASSERT_TRUE(zorbel::store::writeSavedGame(path("offen.grs"), early).ok);

    const Run run = plimpSim({"--load", path("offen.grs"), "--games", "60", "--seed", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // One line for the position, one for games and seed, and one for each of the three seats.
    ASSERT_EQ(lines.size(), 5) << run.out.toStdString();
    // Compares the end only, as the file lies in a temporary folder whose name changes from run to
    // run.
    EXPECT_TRUE(lines[0].endsWith("offen.grs: variant 0 (Classic-Variante), 3 players, "
                                  "Bernd to move"));
    EXPECT_EQ(lines[1], "games: 60, seed 3");
    double shares = 0;
    for (int seat = 1; seat <= 3; ++seat) {
        // Static, so the pattern is compiled once. Seat lines begin at index 2, hence 1 + seat
        // below.
        static const QRegularExpression kSeat(
            R"(^seat (\d) \((\w+)\): win share (\d+\.\d\d) %, average place ([1-3]\.\d\d)$)");
        const QRegularExpressionMatch match = kSeat.match(lines[1 + seat]);
        ASSERT_TRUE(match.hasMatch()) << lines[1 + seat].toStdString();
        EXPECT_EQ(match.captured(1).toInt(), seat);
        shares += match.captured(3).toDouble();
        EXPECT_GT(match.captured(3).toDouble(), 0) << "every seat wins some games";
    }
    // Each share is rounded to two decimals, so three of them can miss 100 by about 0.015, as
    // three times 33.33 does with 99.99.
    EXPECT_NEAR(shares, 100.0, 0.05);

    // The same seed plays the same games.
    EXPECT_EQ(plimpSim({"--load", path("offen.grs"), "--games", "60", "--seed", "3"}).out, run.out);
}

TEST_F(PlimpSimProgramTest, AFileTheGameRefusesIsRefusedWithItsMessage) {
    zorbel::core::GameState contradicting = lateGame();
    // The only change to a position that is otherwise playable: with Bernd to move, his missing
    // place is still to be given; with Carla to move, it has been passed over.
    contradicting.currentPlayer = 3; // Bernd's figures are all in the goal, but he has no place
    // The writer does not object to the contradiction; the reader does.
    ASSERT_TRUE(zorbel::store::writeSavedGame(path("kaputt.grs"), contradicting).ok);
    zorbel::core::GameState game;
    // The expected text comes from the reader itself, so the test holds whatever the wording is.
    const zorbel::store::SavedGameResult refusal =
        zorbel::store::readSavedGame(path("kaputt.grs"), game);
    ASSERT_FALSE(refusal.ok);

    const Run run = plimpSim({"--load", path("kaputt.grs"), "--games", "3"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    // The message separates its lines with carriage returns, which the program prints as newlines.
    EXPECT_EQ(run.err, "plimp-sim: " + QString(refusal.message.text).replace(u'\r', u'\n') + "\n");

    const Run missing = plimpSim({"--load", path("fehlt.grs")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith(
        "plimp-sim: Die Spieldatei \"fehlt.grs\" konnte nicht gelesen werden.\n"))
        << missing.err.toStdString();
}

} // namespace
