#pragma once

#include "game/net/Frames.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace zorbel::ui {

// A seat of a game led from the command line: "computer:NAME", "human:NAME" or "remote".
struct SeatOption {
    enum class Kind { Computer, Human, Remote };
    Kind kind = Kind::Human;
    QString name; // empty for a remote seat: the joining copy brings its name
};

// What the command line asks of plimp. Without options the program starts as always.
struct CommandLine {
    bool help = false;

    // --lead --variant V --seats S1,S2[,S3[,S4]] [--port P]
    bool lead = false;
    int variant = -1;
    std::vector<SeatOption> seats;
    std::uint16_t port = net::kGamePort; // 0 picks a free one

    // --join HOST[:PORT] --name NAME
    QString joinHost; // a host name, IPv4 or IPv6 address (without brackets); empty: no join
    std::uint16_t joinPort = net::kGamePort;
    QString name;

    bool autoplay = false;
    QString resultFile;
    bool quitAtEnd = false;

    // The program runs a game by itself: leads, joins or plays its seats.
    bool drivesGame() const { return lead || !joinHost.isEmpty(); }
};

// Parses the arguments after the program name. On a bad or missing option returns nothing and
// sets the error (one line, without the program name).
std::optional<CommandLine> parseCommandLine(const QStringList& args, QString& error);

QString commandLineUsage();

// Reads the program's arguments. Returns the status to end with at once (after the help text,
// or after a message for bad arguments), or nothing when the program should run.
std::optional<int> readCommandLine(int argc, char** argv, CommandLine& options);

} // namespace zorbel::ui
