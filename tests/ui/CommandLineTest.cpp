/*
 * Checks how program arguments become options or a German error message, and how a finished game
 * becomes a JSON result. The option tests hand an argument list to the parser and look at the
 * returned options, or at the error text when nothing is returned. The result tests share one
 * made-up game of three seats, and compare the parsed JSON and the written file with it.
 */
#include "game/ui/CommandLine.h"

#include "game/ui/GameResult.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Splits at blanks and drops empty parts, so no argument made here can be empty or hold a blank.
// An empty line becomes an empty argument list.
std::optional<zorbel::ui::CommandLine> parse(const QString& line, QString& error) {
    return zorbel::ui::parseCommandLine(line.split(u' ', Qt::SkipEmptyParts), error);
}

TEST(CommandLineTest, ReadsTheLeadersGame) {
    QString error;
    const auto options =
        parse(QStringLiteral("--lead --variant 3 --seats computer:Robo,human:Lea,remote --port 0 "
                             "--autoplay --result r.json --quit-at-end"),
              error);
    // An ASSERT, because the lines below dereference the optional, which must not be done when it
    // is empty.
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_TRUE(options->lead);
    EXPECT_TRUE(options->drivesGame());
    EXPECT_EQ(options->variant, 3);
    ASSERT_EQ(options->seats.size(), 3u);
    EXPECT_EQ(options->seats[0].kind, zorbel::ui::SeatOption::Kind::Computer);
    EXPECT_EQ(options->seats[0].name, QStringLiteral("Robo"));
    EXPECT_EQ(options->seats[1].kind, zorbel::ui::SeatOption::Kind::Human);
    EXPECT_EQ(options->seats[1].name, QStringLiteral("Lea"));
    EXPECT_EQ(options->seats[2].kind, zorbel::ui::SeatOption::Kind::Remote);
    // Port 0 is accepted for the leader, whereas a joining copy is refused with it, as the table
    // of bad arguments shows.
    EXPECT_EQ(options->port, 0);
    EXPECT_TRUE(options->autoplay);
    EXPECT_EQ(options->resultFile, QStringLiteral("r.json"));
    EXPECT_TRUE(options->quitAtEnd);
}

// A value may follow its option as the next argument or after an equals sign. Without a port in
// the address the joining copy gets 8888.
TEST(CommandLineTest, ReadsTheJoiningCopyWithAndWithoutPort) {
    QString error;
    const auto plain = parse(QStringLiteral("--join 127.0.0.1 --name Anna"), error);
    ASSERT_TRUE(plain) << error.toStdString();
    EXPECT_EQ(plain->joinHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(plain->joinPort, 8888);
    EXPECT_EQ(plain->name, QStringLiteral("Anna"));
    EXPECT_FALSE(plain->lead);

    const auto withPort = parse(QStringLiteral("--join=10.0.0.2:9000 --name=Bert"), error);
    ASSERT_TRUE(withPort) << error.toStdString();
    EXPECT_EQ(withPort->joinHost, QStringLiteral("10.0.0.2"));
    EXPECT_EQ(withPort->joinPort, 9000);
}

// The colons of an IPv6 address must not be taken for the start of a port. "::1" is therefore a
// host with the default port, while "[::1]:9000" gives the host "::1", without its brackets, and
// port 9000.
TEST(CommandLineTest, JoinsByHostNameAndByIpv6Address) {
    const struct {
        const char* leader;
        const char* host;
        int port;
    } cases[] = {
        {"localhost", "localhost", 8888},
        {"::1", "::1", 8888},
        {"[::1]:9000", "::1", 9000},
        {"host.example:8888", "host.example", 8888},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leader);
        QString error;
        const auto options =
            zorbel::ui::parseCommandLine({"--join", c.leader, "--name", "Anna"}, error);
        ASSERT_TRUE(options) << error.toStdString();
        EXPECT_EQ(options->joinHost, QString::fromLatin1(c.host));
        EXPECT_EQ(options->joinPort, c.port);
    }
}

TEST(CommandLineTest, WithoutOptionsTheProgramStartsAsAlways) {
    QString error;
    const auto options = parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->drivesGame());
    EXPECT_FALSE(options->autoplay);
    // Help is a flag on valid options, not an error, so the result can be dereferenced.
    EXPECT_TRUE(parse(QStringLiteral("--help"), error)->help);
    EXPECT_TRUE(zorbel::ui::commandLineUsage().startsWith(QStringLiteral("Aufruf: plimp ")));
    // Ties the usage text to the parser: an option renamed or dropped in the text is noticed here.
    // A new option has to be added to this list by hand.
    for (const char* option : {"--lead", "--variant", "--seats", "--port", "--join", "--name",
                               "--autoplay", "--result", "--quit-at-end"})
        EXPECT_TRUE(zorbel::ui::commandLineUsage().contains(QLatin1String(option))) << option;
}

// The messages are fragments that must occur in the error, so the wording around them may change.
// They cover missing partner options, values out of range, options that exclude each other,
// malformed addresses, a switch given a value and an option given none.
TEST(CommandLineTest, RefusesBadArgumentsWithAClearMessage) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"--lead --seats remote", "--lead braucht --variant"},
        {"--lead --variant 3", "--lead braucht --seats"},
        {"--lead --variant 4 --seats remote", "falscher oder fehlender Wert für --variant"},
        {"--lead --variant 3 --seats robot:Rex",
         "ein Platz ist computer:NAME, human:NAME oder remote"},
        {"--lead --variant 3 --seats human:", "braucht einen Namen"},
        {"--lead --variant 3 --seats remote,remote,remote,remote,remote", "höchstens 4 Plätze"},
        {"--lead --variant 3 --seats remote --port 70000",
         "falscher oder fehlender Wert für --port"},
        {"--lead --variant 3 --seats remote --join 127.0.0.1 --name A", "schließen einander aus"},
        {"--join [::1 --name Anna",
         "--join: \"[::1\" ist keine gültige Adresse: die eckige Klammer wird nicht geschlossen"},
        {"--join 127.0.0.1:0 --name Anna",
         "--join: \"127.0.0.1:0\" ist keine gültige Adresse: \"0\" ist kein Port von 1 bis 65535"},
        {"--join 127.0.0.1", "--join braucht --name"},
        {"--name Anna", "--name gehört zu --join"},
        {"--port 9000", "gehören zu --lead"},
        {"--autoplay=yes", "falscher oder fehlender Wert für --autoplay"},
        {"--result", "falscher oder fehlender Wert für --result"},
        {"--frobnicate", "unbekannte Option: --frobnicate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Fresh for each case, so that the message of an earlier one cannot satisfy the check.
        QString error;
        EXPECT_FALSE(parse(QString::fromLatin1(c.line), error));
        // The expected texts hold umlauts and need decoding as UTF-8; the command lines are plain
        // ASCII, for which Latin-1 will do.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }
    // A name longer than the dialogs take, or with a comma that would split it.
    QString error;
    // 51 characters is the first length beyond the limit of 50. Here and below the whole message
    // is compared, not a part of it.
    EXPECT_FALSE(
        zorbel::ui::parseCommandLine({"--join", "127.0.0.1", "--name", QString(51, u'x')}, error));
    EXPECT_EQ(error, QStringLiteral("--name hat einen Namen mit mehr als 50 Zeichen"));
    error.clear();
    EXPECT_FALSE(zorbel::ui::parseCommandLine({"--join", "127.0.0.1", "--name", "A,B"}, error));
    EXPECT_EQ(error, QStringLiteral("--name hat ein Komma im Namen"));
}

// Seats count from 1 and the arrays from 0, hence the index minus one. Seat 1, Robo, comes second
// with 5 points and seat 2, Anna, first with 6, so place order and seat order differ, and a result
// sorted by place would be noticed.
zorbel::core::GameState finishedGame() {
    zorbel::core::GameState state;
    state.variant = zorbel::core::Variant::Quick3;
    state.playerCount = 3;
    const char* names[] = {"Robo", "Anna", "Bert"};
    const int places[] = {2, 1, 3};
    const int points[] = {5, 6, 2};
    for (int seat = 1; seat <= 3; ++seat) {
        state.players[seat].name = names[seat - 1];
        state.players[seat].place = places[seat - 1];
        state.players[seat].points = points[seat - 1];
    }
    return state;
}

TEST(GameResultTest, NamesEverySeatInSeatOrder) {
    zorbel::core::GameState state = finishedGame();
    ASSERT_TRUE(zorbel::ui::gameFinished(state));
    const QJsonObject result = QJsonDocument::fromJson(zorbel::ui::gameResultJson(state)).object();
    EXPECT_EQ(result.value(QStringLiteral("variant")).toInt(), 3);
    const QJsonArray seats = result.value(QStringLiteral("seats")).toArray();
    // The JSON array counts from 0 but its "seat" values from 1, so the entry at index 2 must say
    // seat 3.
    ASSERT_EQ(seats.size(), 3);
    EXPECT_EQ(seats[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Robo"));
    EXPECT_EQ(seats[0].toObject().value(QStringLiteral("place")).toInt(), 2);
    EXPECT_EQ(seats[1].toObject().value(QStringLiteral("points")).toInt(), 6);
    EXPECT_EQ(seats[2].toObject().value(QStringLiteral("seat")).toInt(), 3);

    // A game still running or aborted before everyone finished has no result.
    state.running = true;
    EXPECT_FALSE(zorbel::ui::gameFinished(state));
    // Running is switched off again so that the next check depends on the missing place alone:
    // place 0 stands for a seat that has not finished.
    state.running = false;
    state.players[3].place = 0;
    EXPECT_FALSE(zorbel::ui::gameFinished(state));
}

TEST(GameResultTest, WritesTheFileWholeOrReportsWhy) {
    QTemporaryDir folder;
    const zorbel::core::GameState state = finishedGame();
    QString error;
    const QString path = folder.filePath(QStringLiteral("result.json"));
    ASSERT_TRUE(zorbel::ui::writeGameResult(path, state, error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must hold exactly the bytes that gameResultJson returns, with nothing added.
    EXPECT_EQ(file.readAll(), zorbel::ui::gameResultJson(state));

    // A missing parent folder counts as a failure with a reason given; the writer is not expected
    // to create it.
    EXPECT_FALSE(zorbel::ui::writeGameResult(
        folder.filePath(QStringLiteral("no/such/folder/r.json")), state, error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
