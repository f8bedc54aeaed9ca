/*
 * Checks how a running game becomes a 1186-byte image, how that image is scrambled into a file,
 * and how it is read back, refused or resumed. Most cases start from the fixture's three-player
 * game, change the game or single bytes of its image, write the file and load it over a different
 * running game. A refused load must leave that other game as it was, and the message shown to the
 * player is checked along with it. The round-trip test instead plays whole games between computers
 * and loads the image of each new position.
 */
#include "game/store/SavedGame.h"

#include "game/core/Board.h"
#include "game/core/Figures.h"
#include "game/core/GameSession.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessPlayer.h"
#include "game/core/TurnEngine.h"
#include "game/store/Scrambling.h"
#include "tests/support/EventLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

using namespace zorbel::store;
using zorbel::core::GameState;
using zorbel::core::Variant;

namespace {

// Players are numbered from 1 while the names start at index 0, so names[0] goes to players[1].
GameState runningGame(Variant variant, std::vector<std::string> names) {
    GameState game;
    game.variant = variant;
    zorbel::core::buildBoard(game.board, variant);
    game.playerCount = static_cast<int>(names.size());
    for (int k = 1; k <= game.playerCount; ++k)
        game.players[k].name = names[k - 1];
    zorbel::core::placeFiguresAtHome(game);
    game.running = true;
    return game;
}

class SavedGameTest : public testing::Test {
protected:
    // The values are chosen to be told apart in the image: seat 2 is the computer, seat 3 is
    // remote, and 70000 points need more than 16 bits. 0x10005 does not fit the 16-bit capture
    // counter of the file, which keeps only the low half, 5.
    void SetUp() override {
        game_ = runningGame(Variant::Classic, {"Anna", "Bernd", "Carla"});
        game_.players[1].figures[1] = 49; // Anna's start field
        game_.players[1].figures[2] = 60; // Anna's innermost goal field
        game_.players[2].figures[3] = 30;
        game_.players[2].points = 3;
        game_.players[2].isComputer = true;
        game_.players[3].points = 70000;
        game_.players[3].isRemote = true;
        game_.timesCaptured = {0, 2, 0x10005, 0, 0};
        game_.currentPlayer = 2;
        game_.nextPlace = 1;
    }

    QString path(const char* name = "spiel.grs") const { return folder_.filePath(name); }

    // The QFile closes when the helper returns, so a load that follows sees all the bytes.
    void writeRaw(const QByteArray& bytes) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Takes the image by value, because scrambling works in place and the caller's copy has to
    // stay readable.
    void writeImage(SavedGameImage image) const {
        scrambleBytes(image);
        writeRaw(QByteArray(reinterpret_cast<const char*>(image.data()), image.size()));
    }

    // The game the player is running when a load is refused.
    static GameState otherGame() {
        // Variant, names, player count and points all differ from the fixture's game, so even a
        // partly applied load shows up in expectSameGame().
        GameState other = runningGame(Variant::Long5, {"Xaver", "Yvonne"});
        other.players[2].points = 11;
        return other;
    }

    // All the player's figures into the goal of the classic board, and the place.
    static void finish(GameState& game, int player, int place) {
        // Leaves nextPlace alone; loading works that out from the places themselves.
        intoGoal(game, player);
        game.players[player].place = place;
    }

    // Each player has four goal fields in a row after field 56: player 1 has 57 to 60, player 3
    // has 56 + 8 + 1 = 65 to 68.
    static void intoGoal(GameState& game, int player) {
        for (int j = 1; j <= 4; ++j)
            game.players[player].figures[j] = 56 + 4 * (player - 1) + j;
    }

    // Comparing images covers every stored value at once. The field count of the board and the
    // running flag are not in the image and need their own checks.
    static void expectSameGame(const GameState& actual, const GameState& expected) {
        EXPECT_EQ(makeSavedGameImage(actual), makeSavedGameImage(expected));
        EXPECT_EQ(actual.board.fieldCount, expected.board.fieldCount);
        EXPECT_EQ(actual.running, expected.running);
    }

    QTemporaryDir folder_;
    GameState game_;
};

// The offsets follow from the field sizes: a 6-byte tag, four names of 20 bytes from 6, four
// 32-bit points from 86, four computer flags from 102, 1024 zero bytes from 106, player count and
// variant at 1130 and 1131, four times five 16-bit figures from 1132, four places from 1172, the
// current player at 1176, four 16-bit capture counters from 1177 and the next place at 1185.
TEST_F(SavedGameTest, ImageLayoutIsByteExact) {
    game_.players[1].name = "Abcdefghijklmnopqrstu"; // 21 characters
    game_.players[3].name = "J\xc3\xbcrgen";         // UTF-8 in the game, Windows-1252 in files
    game_.players[1].place = 0;
    game_.players[3].place = 0;
    game_.nextPlace = 1;
    const SavedGameImage image = makeSavedGameImage(game_);
    const auto bytes = [&](std::size_t at, std::size_t size) {
        return QByteArray(reinterpret_cast<const char*>(&image[at]), size);
    };

    EXPECT_EQ(bytes(0, 6), "kowi12");
    // A name that fills its 20 bytes has no terminating zero; the 21st character is dropped.
    EXPECT_EQ(bytes(6, 20), "Abcdefghijklmnopqrst");
    EXPECT_EQ(bytes(26, 20), QByteArray("Bernd").leftJustified(20, '\0'));
    // The two UTF-8 bytes of the umlaut become the single byte 0xFC, so the padding is counted
    // after the conversion.
    EXPECT_EQ(bytes(46, 20), QByteArray("J\xfcrgen").leftJustified(20, '\0'));
    EXPECT_EQ(bytes(66, 20), QByteArray(20, '\0'));
    EXPECT_EQ(qFromLittleEndian<qint32>(&image[90]), 3);
    EXPECT_EQ(qFromLittleEndian<qint32>(&image[94]), 70000);
    EXPECT_EQ(bytes(102, 4), QByteArray("\0\1\0\0", 4));
    EXPECT_EQ(bytes(106, 1024), QByteArray(1024, '\0'));
    EXPECT_EQ(image[1130], 3);
    EXPECT_EQ(image[1131], 0);
    // Anna: 49, 60, then home fields 3 and 4; figure 5 unused in the classic game.
    EXPECT_EQ(bytes(1132, 10), QByteArray("\x31\0\x3c\0\x03\0\x04\0\0\0", 10));
    // Bernd's figures start 10 bytes after Anna's, and his third figure lies two 16-bit values
    // further on: 1146.
    EXPECT_EQ(qFromLittleEndian<quint16>(&image[1132 + 10 + 4]), 30);
    EXPECT_EQ(bytes(1162, 10), QByteArray(10, '\0')); // no fourth player
    EXPECT_EQ(image[1176], 2);
    // The counters of players 1 and 2; of 0x10005 only the 5 is left.
    EXPECT_EQ(bytes(1177, 8), QByteArray("\x02\0\x05\0\0\0\0\0", 8));
    EXPECT_EQ(image[1185], 1);
}

// This variant has three figures, so whatever the state holds for figures 4 and 5 must not reach
// the file.
TEST_F(SavedGameTest, QuickieLeavesFiguresFourAndFiveZero) {
    GameState quick = runningGame(Variant::Quick3, {"A", "B", "C", "D"});
    for (int k = 1; k <= 4; ++k) {
        quick.players[k].figures[4] = 77; // stale values from a larger variant
        quick.players[k].figures[5] = 78;
    }
    const SavedGameImage image = makeSavedGameImage(quick);
    EXPECT_EQ(image[1131], 3);
    for (int k = 1; k <= 4; ++k) {
        const std::size_t at = 1132 + 10 * (k - 1);
        EXPECT_NE(qFromLittleEndian<quint16>(&image[at]), 0);
        // One 32-bit read at offset 6 of the player's record covers figures 4 and 5 together.
        EXPECT_EQ(qFromLittleEndian<quint32>(&image[at + 6]), 0u) << k;
    }
}

TEST_F(SavedGameTest, WrittenFileIsScrambledAndLoadsBack) {
    game_.players[1].name = "Abcdefghijklmnopqrstu";
    finish(game_, 3, 1); // Carla: goal fields 65 to 68
    finish(game_, 1, 2); // Anna: goal fields 57 to 60
    game_.nextPlace = 9; // not trusted when loading
    const SavedGameResult saved = writeSavedGame(path(), game_);
    EXPECT_TRUE(saved.ok);
    EXPECT_EQ(saved.message, (StoreMessage{"Hinweis", "Spiel wurde gespeichert",
                                           StoreMessage::Icon::Information}));

    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray stored = file.readAll();
    // Has to be a fatal check: the copy below would run past the fixed-size image if the file were
    // longer.
    ASSERT_EQ(stored.size(), 1186);
    EXPECT_FALSE(stored.startsWith("kowi"));
    SavedGameImage image;
    std::copy(stored.begin(), stored.end(), image.begin());
    unscrambleBytes(image);
    EXPECT_EQ(image, makeSavedGameImage(game_));

    // Loading goes over a game of another variant and player count, so every value expected below
    // must really have been replaced.
    GameState loaded = otherGame();
    const SavedGameResult result = readSavedGame(path(), loaded);
    ASSERT_TRUE(result.ok) << result.message.text.toStdString();
    EXPECT_EQ(loaded.variant, Variant::Classic);
    EXPECT_EQ(loaded.board.fieldCount, 72);
    EXPECT_EQ(loaded.playerCount, 3);
    EXPECT_EQ(loaded.players[1].name, "Abcdefghijklmnopqrst");
    EXPECT_EQ(loaded.players[2].points, 3);
    EXPECT_EQ(loaded.players[3].points, 70000);
    EXPECT_TRUE(loaded.players[2].isComputer);
    EXPECT_FALSE(loaded.players[3].isComputer);
    EXPECT_FALSE(loaded.players[3].isRemote); // a network seat is played here now
    EXPECT_EQ(loaded.players[1].place, 2);
    EXPECT_EQ(loaded.players[3].place, 1);
    // Places 1 and 2 are taken, so the next is 3, whatever the 9 in the file says.
    EXPECT_EQ(loaded.nextPlace, 3);
    EXPECT_EQ(loaded.timesCaptured[2], 5);
    EXPECT_EQ(loaded.currentPlayer, 2);
    EXPECT_TRUE(loaded.running);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(loaded.players[k].figures, game_.players[k].figures) << k;

    EXPECT_EQ(result.message.caption, "Hinweis");
    EXPECT_EQ(result.message.text, "Spiel wurde geladen.\rTeilnehmner:\r"
                                   "Abcdefghijklmnopqrst\rBernd (Computer)\rCarla\r"
                                   "\r\rBernd ist nun am Zug");
}

// A game loaded while a network game runs is played on this computer alone: nothing of the
// network game's bookkeeping comes along.
TEST_F(SavedGameTest, LoadedGameCarriesNothingOfANetworkGame) {
    // The saved game has a remote seat itself, and the running one has nothing but remote seats.
    // The loop at the end goes over all slots, including those beyond the three loaded players.
    ASSERT_TRUE(writeSavedGame(path(), game_).ok);
    GameState joined = otherGame();
    for (zorbel::core::PlayerSlot& slot : joined.players)
        slot.isRemote = true;
    ASSERT_TRUE(readSavedGame(path(), joined).ok);
    for (const zorbel::core::PlayerSlot& slot : joined.players)
        EXPECT_FALSE(slot.isRemote);
}

// The strength has no byte in the image: both files are equal, and a load sets the seat to Normal
// even where the running game had Strong.
TEST_F(SavedGameTest, StrengthOfAComputerSeatLeavesTheFileAsItIs) {
    ASSERT_TRUE(writeSavedGame(path("normal.grs"), game_).ok);
    game_.players[2].strength = zorbel::core::ComputerStrength::Strong;
    ASSERT_TRUE(writeSavedGame(path("stark.grs"), game_).ok);
    QFile normal(path("normal.grs"));
    QFile strong(path("stark.grs"));
    ASSERT_TRUE(normal.open(QIODevice::ReadOnly));
    ASSERT_TRUE(strong.open(QIODevice::ReadOnly));
    EXPECT_EQ(strong.readAll(), normal.readAll());

    GameState loaded = otherGame();
    loaded.players[2].strength = zorbel::core::ComputerStrength::Strong;
    ASSERT_TRUE(readSavedGame(path("stark.grs"), loaded).ok);
    EXPECT_EQ(loaded.players[2].strength, zorbel::core::ComputerStrength::Normal);
}

TEST_F(SavedGameTest, WrongSizesAreRefusedWithTheSizeMessage) {
    const SavedGameImage image = makeSavedGameImage(game_);
    const QByteArray plain(reinterpret_cast<const char*>(image.data()), image.size());
    // One byte short, one byte long and empty. The bytes are not even scrambled, as the size alone
    // decides and the message names it.
    for (const QByteArray& bytes : {plain.left(1185), plain + '\0', QByteArray()}) {
        writeRaw(bytes);
        GameState running = otherGame();
        const SavedGameResult result = readSavedGame(path(), running);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message.caption, "Fehler");
        EXPECT_EQ(result.message.icon, StoreMessage::Icon::Error);
        EXPECT_EQ(result.message.text,
                  QStringLiteral("Die Spieldatei \"spiel.grs\" ist entweder\r"
                                 "defekt oder für diese Version nicht geeignet!\r\r"
                                 "Die Datei muß 1186 Bytes Länge aufweisen,\r"
                                 "hat aber %1 Bytes!")
                      .arg(bytes.size()));
        expectSameGame(running, otherGame());
    }
}

TEST_F(SavedGameTest, OtherVersionsAreRefusedWithTheTagMessage) {
    SavedGameImage image = makeSavedGameImage(game_);
    // Turns the tag "kowi12" into "kowi13"; the message then names version 1.3. The size is still
    // right, so the refusal comes from the tag.
    image[5] = '3';
    writeImage(image);
    GameState running = otherGame();
    const SavedGameResult result = readSavedGame(path(), running);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message.caption, "Fehler");
    EXPECT_EQ(result.message.text, QStringLiteral("Die Spieldatei \"spiel.grs\" ist nicht für "
                                                  "diese Version\rvon Zorbel gedacht.\r"
                                                  "Um das gespeicherte Spiel spielen zu können, "
                                                  "müssen Sie\rZorbel Version 1.3 besitzen!"));
    expectSameGame(running, otherGame());
}

TEST_F(SavedGameTest, ValuesOutOfRangeOrAgainstTheBoardAreRefused) {
    // The unchanged image has to load, otherwise the refusals below would prove nothing about the
    // one byte each case changes.
    writeImage(makeSavedGameImage(game_));
    GameState unchanged = otherGame();
    ASSERT_TRUE(readSavedGame(path(), unchanged).ok) << "the fixture's game itself loads";

    // One byte of the plain image to overwrite; it is scrambled only afterwards.
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
    };
    // The board has 72 fields, so 73 is the first beyond it. Field 30 is taken by Bernd's third
    // figure, 5 lies in his home and 61 in his goal. Offset 89 is the top byte of Anna's
    // little-endian points: 0x80 there sets the sign bit, and 0x7F gives 0x7F000000, about 2.1
    // thousand million. 0x10 one byte lower gives 0x100000, or 1048576, which is positive but
    // still refused.
    for (const Case& c : {
             Case{"variant 4", 1131, 4},
             Case{"variant 255", 1131, 255},
             Case{"no players", 1130, 0},
             Case{"five players", 1130, 5},
             Case{"current player 0", 1176, 0},
             Case{"current player beyond the players", 1176, 4},
             Case{"place beyond the players", 1172, 4},
             Case{"computer flag 2", 102, 2},
             Case{"figure on no field", 1132, 0},
             Case{"figure beyond the board", 1132, 73},
             Case{"figure on another figure", 1132, 30},
             Case{"figure in another colour's home", 1132, 5},
             Case{"figure in another colour's goal", 1132, 61},
             Case{"fifth figure in the classic game", 1132 + 8, 17},
             Case{"negative points", 89, 0x80},
             Case{"points near the 32-bit limit", 89, 0x7F},
             Case{"points beyond any game", 88, 0x10},
         }) {
        SCOPED_TRACE(c.what);
        SavedGameImage image = makeSavedGameImage(game_);
        image[c.offset] = c.value;
        writeImage(image);
        GameState running = otherGame();
        const SavedGameResult result = readSavedGame(path(), running);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message.caption, "Fehler");
        EXPECT_TRUE(result.message.text.startsWith(
            "Die Spieldatei \"spiel.grs\" ist defekt und kann nicht geladen werden:\r"))
            << result.message.text.toStdString();
        expectSameGame(running, otherGame());
    }
}

// Bernd is to move in the fixture's game and nobody has finished; each case turns it into a game
// whose places contradict the figures. Loaded, such a game cycles for ever or never ends.
TEST_F(SavedGameTest, PlacesThatContradictTheFiguresAreRefused) {
    // Here whole games are changed rather than bytes: each value is in range or nearly so, and
    // only the comparison of places with figures shows the contradiction.
    struct Case {
        const char* what;
        std::function<void(GameState&)> change;
        const char* reason;
    };
    // The seat to move matters: Carla with all figures in the goal and no place is refused, while
    // Bernd, whose turn it is, may be in just that state. With a place given twice, the later seat
    // is the one named. In the last case the places 3, 1 and 2 are valid in themselves, but nobody
    // is left to play.
    const Case cases[] = {
        {"a place without every figure in the goal", [](GameState& g) { g.players[1].place = 1; },
         "Spieler 1 hat den Platz 1, aber nicht alle Figuren im Ziel"},
        {"every figure in the goal but no place, and not to move",
         [](GameState& g) { intoGoal(g, 3); },
         "Spieler 3 hat alle Figuren im Ziel, aber keinen Platz"},
        {"a gap in the places (0, 0, 2)", [](GameState& g) { finish(g, 3, 2); },
         "der 1. Platz fehlt"},
        {"the same place twice",
         [](GameState& g) {
             finish(g, 1, 1);
             finish(g, 3, 1);
         },
         "Spieler 3 hat den ungültigen Platz 1"},
        {"a place beyond the players", [](GameState& g) { finish(g, 3, 4); },
         "Spieler 3 hat den ungültigen Platz 4"},
        {"everybody finished",
         [](GameState& g) {
             finish(g, 1, 3);
             finish(g, 2, 1);
             finish(g, 3, 2);
         },
         "alle Spieler sind schon im Ziel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes its own copy, so the contradictions do not add up.
        GameState contradicting = game_;
        c.change(contradicting);
        // Writing does not check the places, which is what lets these files come about here.
        ASSERT_TRUE(writeSavedGame(path(), contradicting).ok);
        GameState running = otherGame();
        const SavedGameResult result = readSavedGame(path(), running);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message.caption, "Fehler");
        EXPECT_EQ(result.message.text,
                  QStringLiteral("Die Spieldatei \"spiel.grs\" ist defekt und kann nicht geladen "
                                 "werden:\r%1.")
                      .arg(QString::fromUtf8(c.reason)));
        expectSameGame(running, otherGame());
    }
}

// Saved right after the move that brought Bernd's last figure into the goal, before the phase
// that gives him his place: the loaded game gives it first and then goes on or ends.
TEST_F(SavedGameTest, AGameSavedBeforeThePlacingGivesThePlaceFirst) {
    // Without the others Bernd is first and the game goes on; with places 1 and 2 already given he
    // gets the third, and the game is over.
    for (const bool othersFinished : {false, true}) {
        SCOPED_TRACE(othersFinished);
        GameState saved = game_;
        intoGoal(saved, 2);
        if (othersFinished) {
            finish(saved, 1, 2);
            finish(saved, 3, 1);
        }
        ASSERT_TRUE(writeSavedGame(path(), saved).ok);
        GameState loaded = otherGame();
        ASSERT_TRUE(readSavedGame(path(), loaded).ok);
        // All of the current player's figures in the goal and no place yet: that is how the moment
        // between move and placing is recognised, as the file holds no phase.
        ASSERT_EQ(zorbel::core::resumingPhase(loaded), zorbel::core::TurnPhase::AfterMove);

        // With computers in every seat the game can run to its end without input.
        for (int k = 1; k <= loaded.playerCount; ++k)
            loaded.players[k].isComputer = true;
        zorbel::core::GameRandom random(1);
        zorbel::core::GameSession session(random);
        zorbel::core::HeadlessPlayer clock;
        EventLog log;
        session.events().setPlayer(&clock);
        // The log has to be attached before resume(), so that it sees the finish which the first
        // tick brings.
        session.events().addObserver(log);
        session.state() = loaded;
        session.resume();
        tick(session, clock);
        const GameState& played = session.state();
        EXPECT_EQ(played.players[2].place, othersFinished ? 3 : 1);
        ASSERT_EQ(log.finishes.size(), 1u);
        EXPECT_EQ(played.players[log.finishes[0].player].name, "Bernd");
        // Bernd's stored 3 points grow by 4 for the first place and by 2 for the third.
        EXPECT_EQ(log.finishes[0].points, othersFinished ? 5 : 7);
        EXPECT_EQ(played.running, !othersFinished);
        if (!othersFinished) {
            EXPECT_LT(zorbel::core::runUntilGameOver(session, clock, 10'000'000), 10'000'000);
            EXPECT_FALSE(played.running);
        }
    }
    // The counterpart: with figures still outside the goal, the loaded turn begins with the offer
    // to roll.
    GameState notStarted = game_;
    EXPECT_EQ(zorbel::core::resumingPhase(notStarted), zorbel::core::TurnPhase::OfferRoll);
}

// Between two ticks of the action timer is where the player can save. Every position real games
// pass through loads back unchanged, through all the finishings, and goes on to the end.
TEST(SavedGameRoundTripTest, EveryMomentOfRealGamesLoadsBack) {
    for (int variant = 0; variant < 4; ++variant) {
        SCOPED_TRACE(variant);
        // A fixed seed for each variant, 40 to 43, makes a failing game repeatable.
        zorbel::core::GameRandom random(static_cast<std::uint64_t>(40 + variant));
        zorbel::core::GameSession session(random);
        zorbel::core::HeadlessPlayer clock;
        session.events().setPlayer(&clock);
        zorbel::core::RuleSettings rules;
        rules.animations = false;
        session.setRules(rules);
        // A reference, not a copy: it follows the session through every tick and also after the
        // late game is assigned to it below.
        const GameState& state = session.state();
        zorbel::core::seatComputers(session.state(), static_cast<Variant>(variant), 4);
        session.start();

        long ticks = 0;
        // All zeros equals no real image, since those begin with the tag, so the first position is
        // not skipped.
        SavedGameImage previous{};
        int placingsDue = 0; // saved after a player's last move into the goal, before the placing
        std::optional<GameState> lateGame; // two players finished, two still playing
        // The limit turns a game that never ends into a failed check after the loop instead of a
        // hang.
        while (state.running && ticks < 10'000'000) {
            tick(session, clock);
            ++ticks;
            const SavedGameImage image = makeSavedGameImage(state);
            // Ticks that change nothing stored are skipped, and so is the finished game, which a
            // load would refuse.
            if (!state.running || image == previous)
                continue;
            previous = image;
            // A new state each time, so nothing from an earlier load can hide a value that was not
            // restored.
            GameState loaded;
            const std::optional<QString> refusal = applySavedGameImage(image, loaded);
            ASSERT_FALSE(refusal) << refusal->toStdString() << " after " << ticks << " ticks";
            // Also covers the next place, which loading works out anew and which must agree with
            // the one the session counted.
            ASSERT_EQ(makeSavedGameImage(loaded), image);
            placingsDue +=
                zorbel::core::resumingPhase(loaded) == zorbel::core::TurnPhase::AfterMove ? 1 : 0;
            // The next place is 3 once two players have finished; only the first such position is
            // kept.
            if (!lateGame && state.nextPlace == 3)
                lateGame = loaded;
        }
        EXPECT_FALSE(state.running);
        // Each of the four players passes once through the moment between the last move and the
        // placing.
        EXPECT_EQ(placingsDue, 4);
        ASSERT_TRUE(lateGame);

        session.state() = *lateGame;
        session.resume();
        zorbel::core::runUntilGameOver(session, clock, 10'000'000);
        EXPECT_FALSE(state.running);
        // Four places given, two of them after the resume, leave the counter at 5.
        EXPECT_EQ(state.nextPlace, 5);
    }
}

TEST_F(SavedGameTest, FileErrorsAreReported) {
    GameState running = otherGame();
    const SavedGameResult missing = readSavedGame(path("fehlt.grs"), running);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.text.startsWith(
        "Die Spieldatei \"fehlt.grs\" konnte nicht gelesen werden.\r"));
    expectSameGame(running, otherGame());

    // The folders in this path do not exist and writing does not create them. The message names
    // just the file, without its folders.
    const SavedGameResult unwritable =
        writeSavedGame(folder_.filePath("kein/ordner/spiel.grs"), game_);
    EXPECT_FALSE(unwritable.ok);
    EXPECT_EQ(unwritable.message.caption, "Fehler");
    EXPECT_TRUE(unwritable.message.text.startsWith(
        "Die Spieldatei \"spiel.grs\" konnte nicht geschrieben werden.\r"));
}

TEST_F(SavedGameTest, SavingWithoutARunningGameIsRefused) {
    // An empty result means that saving may go ahead; otherwise it holds the message to show,
    // which is a notice and not an error.
    EXPECT_EQ(refuseSavingWithoutGame(game_), std::nullopt);
    game_.running = false;
    EXPECT_EQ(refuseSavingWithoutGame(game_),
              (StoreMessage{"Hinweis", "Es läuft kein Spiel - Speichern nicht möglich",
                            StoreMessage::Icon::Information}));
}

} // namespace
