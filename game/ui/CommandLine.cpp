/*
 * Turns the program's arguments into a CommandLine, or into a one-line message at the first
 * mistake. readCommandLine converts the raw arguments, hands them to parseCommandLine and decides
 * between running, printing the help and ending with an error status. parseCommandLine walks the
 * options once from left to right, with helpers for seats, the leader's address and number ranges.
 * Options are judged together only after that walk, so their order on the line does not matter.
 * The error text is shared by the helpers and must be empty at the start, because two of them take
 * an empty text to mean success.
 */
#include "game/ui/CommandLine.h"

#include <arpa/inet.h>
#include <cstdio>

namespace zorbel::ui {

namespace {

// As long as the dialogs' name fields allow.
constexpr int kMaxNameLength = 50;
constexpr int kMaxSeats = 4;

// toInt takes the whole text or nothing, so "80x" and an empty text fail through ok instead of
// counting as 0. Both bounds belong to the allowed range.
std::optional<int> parseNumber(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

// A player's name as the dialogs would take it: trimmed, not empty, no comma (the seat list
// and the game protocol both split names at commas).
bool checkName(const QString& name, const QString& what, QString& error) {
    // Only the first fault found is reported. The result is read from error itself, so a text left
    // there by an earlier check would refuse a good name.
    if (name.isEmpty())
        error = what + QStringLiteral(" needs a name");
    else if (name.size() > kMaxNameLength)
        error = what + QStringLiteral(" has a name longer than %1 characters").arg(kMaxNameLength);
    else if (name.contains(u','))
        error = what + QStringLiteral(" has a comma in its name");
    return error.isEmpty();
}

std::optional<SeatOption> parseSeat(const QString& text, QString& error) {
    if (text == QLatin1String("remote"))
        return SeatOption{SeatOption::Kind::Remote, {}};
    // Without a colon indexOf gives -1 and left(-1) returns the whole text, so the tests for colon
    // > 0 are what keeps a bare "human" from passing as a seat. Only the first colon splits:
    // "human:A:B" is a human named "A:B".
    const qsizetype colon = text.indexOf(u':');
    const QString kind = text.left(colon);
    SeatOption seat;
    if (colon > 0 && kind == QLatin1String("computer"))
        seat.kind = SeatOption::Kind::Computer;
    else if (colon > 0 && kind == QLatin1String("human"))
        seat.kind = SeatOption::Kind::Human;
    else {
        error =
            QStringLiteral("a seat is computer:NAME, human:NAME or remote, not \"%1\"").arg(text);
        return std::nullopt;
    }
    // "human: Eva " gives the name "Eva", while "human:" leaves an empty name that checkName
    // refuses.
    seat.name = text.mid(colon + 1).trimmed();
    if (!checkName(seat.name, QStringLiteral("seat \"%1\"").arg(text), error))
        return std::nullopt;
    return seat;
}

bool parseSeats(const QString& text, std::vector<SeatOption>& seats, QString& error) {
    // split keeps empty parts, so "remote," has two parts and the empty second one fails in
    // parseSeat. An empty text fails the same way, which means that a successful call has added at
    // least one seat.
    const QStringList parts = text.split(u',');
    if (parts.size() > kMaxSeats) {
        error = QStringLiteral("--seats takes at most %1 seats").arg(kMaxSeats);
        return false;
    }
    for (const QString& part : parts) {
        const auto seat = parseSeat(part.trimmed(), error);
        if (!seat)
            return false;
        // Seats are added as they are read. After a failure in a later part the earlier ones stay
        // in the list, so the caller has to give up the whole result.
        seats.push_back(*seat);
    }
    return true;
}

bool parseLeader(const QString& text, CommandLine& options, QString& error) {
    // "HOST:9000" splits into "HOST" and port 9000. Without a colon joinPort keeps its default,
    // and "HOST:" is refused because its port text is empty. Port 0 is out of range here, unlike
    // for --port, since a copy that joins has to name a real port.
    const qsizetype colon = text.lastIndexOf(u':');
    const QString host = colon < 0 ? text : text.left(colon);
    if (colon >= 0) {
        const auto port = parseNumber(text.mid(colon + 1), 1, 65535);
        if (!port) {
            error = QStringLiteral("--join: \"%1\" is no port").arg(text.mid(colon + 1));
            return false;
        }
        options.joinPort = static_cast<std::uint16_t>(*port);
    }
    in_addr address{};
    // inet_pton returns 1 only for a dotted IPv4 address, so a host name is refused here and no
    // name lookup takes place. The binary address serves the check alone; the text is what is
    // kept.
    if (::inet_pton(AF_INET, host.toLatin1().constData(), &address) != 1) {
        error = QStringLiteral("--join needs the leader's IPv4 address, like 192.168.0.5, "
                               "not \"%1\"")
                    .arg(host);
        return false;
    }
    // A joinHost that is not empty is also the mark that a join was asked for. An empty host
    // cannot get this far, because inet_pton refuses it.
    options.joinHost = host;
    return true;
}

// What belongs together and what excludes each other.
bool checkCombination(const CommandLine& options, bool variantGiven, bool leaderOnly,
                      QString& error) {
    // The tests run in order and the first that applies gives the message. Empty seats can stand
    // for "--seats was not given" because parseSeats never succeeds with an empty list; the
    // variant needs its own flag, and leaderOnly also catches a --port that merely repeats the
    // default.
    const bool join = !options.joinHost.isEmpty();
    if (options.lead && join)
        error = QStringLiteral("--lead and --join exclude each other");
    else if (options.lead && !variantGiven)
        error = QStringLiteral("--lead needs --variant");
    else if (options.lead && options.seats.empty())
        error = QStringLiteral("--lead needs --seats");
    else if (!options.lead && leaderOnly)
        error = QStringLiteral("--variant, --seats and --port belong to --lead");
    else if (join && options.name.isEmpty())
        error = QStringLiteral("--join needs --name");
    else if (!join && !options.name.isEmpty())
        error = QStringLiteral("--name belongs to --join");
    return error.isEmpty();
}

} // namespace

QString commandLineUsage() {
    return QStringLiteral(
        "usage: plimp [--lead --variant V --seats S1,S2[,S3[,S4]] [--port P]]\n"
        "             [--join HOST[:PORT] --name NAME]\n"
        "             [--autoplay] [--result FILE] [--quit-at-end]\n"
        "Without options the game starts as usual. With them it leads or joins a network\n"
        "game by itself, and can play it to the end without a mouse.\n"
        "  --lead        lead a network game: it starts once every remote seat is taken\n"
        "  --variant     0 Classic, 1 Ostrak 5, 2 Ostrak 4, 3 Dreier-Quickie\n"
        "  --seats       seats 1 to 4, each computer:NAME, human:NAME or remote; joining\n"
        "                copies take the remote seats in the order they ask\n"
        "  --port        the port the leader listens on (default 8888; 0 picks a free one);\n"
        "                the leader names it on standard error once it listens\n"
        "  --join        ask the leader at this IPv4 address for a seat (port 8888 by default)\n"
        "  --name        the player's name for --join\n"
        "  --autoplay    the computer plays this copy's human seats, through the dice dialog\n"
        "                and the board like a person, and answers every dialog after a pause\n"
        "  --result      at the end of the game write the result as JSON: the variant, and\n"
        "                name, place and points of every seat in seat order\n"
        "  --quit-at-end end the program once the game is over and the result written:\n"
        "                status 0, or 1 when the game was aborted or the join failed\n"
        "Status lines go to standard error while the program runs a game by itself.\n"
        "Bad arguments end the program with status 2.\n");
}

std::optional<CommandLine> parseCommandLine(const QStringList& args, QString& error) {
    CommandLine options;
    bool variantGiven = false;
    bool leaderOnly = false; // an option that only a leader takes
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString name = args[i];
        std::optional<QString> inlineValue;
        // "--port=9000" becomes the name "--port" and the value "9000". Only the first equals sign
        // splits, so "--result=a=b" keeps "a=b" as its value.
        if (const qsizetype equals = name.indexOf(u'=');
            name.startsWith(QLatin1String("--")) && equals > 0) {
            inlineValue = name.mid(equals + 1);
            name.truncate(equals);
        }
        QString text;
        // Prefers the value behind the equals sign and otherwise takes the next argument, whatever
        // it looks like. It moves i on, so that the loop does not read the value again as an
        // option; call it only once for an option.
        const auto value = [&] {
            if (inlineValue)
                text = *inlineValue;
            else if (i + 1 < args.size())
                text = args[++i];
            else
                return false;
            return true;
        };
        // A flag takes no value: "--lead=1" sets the target but returns false, and the parse then
        // fails as a whole.
        const auto flag = [&](bool& target) {
            target = true;
            return !inlineValue;
        };

        bool ok = true;
        if (name == QLatin1String("--lead")) {
            ok = flag(options.lead);
        } else if (name == QLatin1String("--variant")) {
            const auto variant = value() ? parseNumber(text, 0, 3) : std::nullopt;
            ok = variant.has_value();
            // The -1 stands in only when the number was bad, and then the check after the chain
            // drops the options anyway.
            options.variant = variant.value_or(-1);
            variantGiven = true;
            leaderOnly = true;
        } else if (name == QLatin1String("--seats")) {
            // parseSeats appends to the list, so a second --seats would add to the first one; it
            // is refused instead.
            if (!value() || !options.seats.empty()) {
                ok = false;
            } else if (!parseSeats(text, options.seats, error)) {
                // Returns at once because error already says what is wrong with the seats; going
                // on with ok == false would replace it with the general text below.
                return std::nullopt;
            }
            leaderOnly = true;
        } else if (name == QLatin1String("--port")) {
            const auto port = value() ? parseNumber(text, 0, 65535) : std::nullopt;
            ok = port.has_value();
            options.port = static_cast<std::uint16_t>(port.value_or(0));
            leaderOnly = true;
        } else if (name == QLatin1String("--join")) {
            if (!value())
                ok = false;
            else if (!parseLeader(text, options, error))
                return std::nullopt;
        } else if (name == QLatin1String("--name")) {
            // A missing value leaves text empty, and checkName is then skipped so that the message
            // speaks of the missing value.
            ok = value();
            options.name = text.trimmed();
            if (ok && !checkName(options.name, QStringLiteral("--name"), error))
                return std::nullopt;
        } else if (name == QLatin1String("--autoplay")) {
            ok = flag(options.autoplay);
        } else if (name == QLatin1String("--result")) {
            ok = value() && !text.isEmpty();
            options.resultFile = text;
        } else if (name == QLatin1String("--quit-at-end")) {
            ok = flag(options.quitAtEnd);
        } else if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            // The loop goes on after --help, so an unknown option behind it still ends in an
            // error.
            options.help = true;
        } else {
            // No value was taken on this path, so args[i] is still the option itself, shown with
            // any "=value" the user typed.
            error = QStringLiteral("unknown option: ") + args[i];
            return std::nullopt;
        }
        if (!ok) {
            error = QStringLiteral("bad or missing value for ") + name;
            return std::nullopt;
        }
    }
    // A request for help is answered even if the other options do not fit together.
    if (!options.help && !checkCombination(options, variantGiven, leaderOnly, error))
        return std::nullopt;
    return options;
}

std::optional<int> readCommandLine(int argc, char** argv, CommandLine& options) {
    QStringList args;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString error;
    std::optional<CommandLine> parsed = parseCommandLine(args, error);
    if (!parsed) {
        const QString text =
            QStringLiteral("plimp: %1\nTry 'plimp --help' for the options.\n").arg(error);
        std::fputs(text.toLocal8Bit().constData(), stderr);
        return 2;
    }
    if (parsed->help) {
        std::fputs(commandLineUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    // The caller's options change only when the program is to run; after help or an error they
    // stay as they were.
    options = std::move(*parsed);
    return std::nullopt;
}

} // namespace zorbel::ui
