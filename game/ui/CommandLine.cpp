/*
 * Turns the program's arguments into a CommandLine, or into an exit status with a message.
 * readCommandLine decodes argv and calls parseCommandLine, which walks the arguments once, lets
 * the small parsers above it judge each value, and at the end checks which options go together.
 * The first failure ends the parsing: its German text travels up through the shared error string,
 * which must be empty at the start because some checks take an empty error as success. The
 * caller's options are written only when the program is to run.
 */
#include "game/ui/CommandLine.h"

#include "game/net/LeaderAddress.h"

#include <cstdio>

namespace zorbel::ui {

namespace {

// As long as the dialogs' name fields allow.
constexpr int kMaxNameLength = 50;
constexpr int kMaxSeats = 4;

// The whole text has to be a number within both limits, which are themselves allowed: with 0 and
// 3, "3" gives 3, while "4" and "3x" give nothing.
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
    // Callers trim the name first, so a name of blanks arrives empty and is refused here.
    if (name.isEmpty())
        error = what + QStringLiteral(" braucht einen Namen");
    else if (name.size() > kMaxNameLength)
        error =
            what + QStringLiteral(" hat einen Namen mit mehr als %1 Zeichen").arg(kMaxNameLength);
    else if (name.contains(u','))
        error = what + QStringLiteral(" hat ein Komma im Namen");
    // This and checkCombination judge by the error alone, so a text left over from an earlier
    // check would refuse a good name.
    return error.isEmpty();
}

std::optional<SeatOption> parseSeat(const QString& text, QString& error) {
    if (text == QLatin1String("remote"))
        return SeatOption{SeatOption::Kind::Remote, {}};
    // The first colon splits, so "human:A:B" names the player "A:B". Without a colon the index is
    // -1 and left(-1) returns the whole text; the colon > 0 tests below keep a bare "computer"
    // from passing as a seat.
    const qsizetype colon = text.indexOf(u':');
    const QString kind = text.left(colon);
    SeatOption seat;
    if (colon > 0 && kind == QLatin1String("computer"))
        seat.kind = SeatOption::Kind::Computer;
    else if (colon > 0 && kind == QLatin1String("human"))
        seat.kind = SeatOption::Kind::Human;
    else {
        error = QStringLiteral("ein Platz ist computer:NAME, human:NAME oder remote, nicht \"%1\"")
                    .arg(text);
        return std::nullopt;
    }
    seat.name = text.mid(colon + 1).trimmed();
    if (!checkName(seat.name, QStringLiteral("Der Platz \"%1\"").arg(text), error))
        return std::nullopt;
    return seat;
}

bool parseSeats(const QString& text, std::vector<SeatOption>& seats, QString& error) {
    // split keeps empty parts, so "human:Ann,,remote" fails at its second seat, and an empty text
    // fails as one empty seat. Success therefore means at least one seat, which the tests for
    // empty seats elsewhere rely on.
    const QStringList parts = text.split(u',');
    if (parts.size() > kMaxSeats) {
        error = QStringLiteral("--seats nimmt höchstens %1 Plätze").arg(kMaxSeats);
        return false;
    }
    for (const QString& part : parts) {
        const auto seat = parseSeat(part.trimmed(), error);
        if (!seat)
            return false;
        seats.push_back(*seat);
    }
    return true;
}

bool parseLeader(const QString& text, CommandLine& options, QString& error) {
    std::string refusal;
    const auto leader = net::parseLeaderAddress(text.toStdString(), net::kGamePort, refusal);
    if (!leader) {
        error = QStringLiteral("--join: ") + QString::fromStdString(refusal);
        return false;
    }
    // Options are touched only after the address was accepted; a filled joinHost is what marks a
    // join from here on.
    options.joinHost = QString::fromStdString(leader->host);
    options.joinPort = leader->port;
    return true;
}

// What belongs together and what excludes each other.
bool checkCombination(const CommandLine& options, bool variantGiven, bool leaderOnly,
                      QString& error) {
    // The first rule broken gives the message, so --lead alone asks for --variant before --seats.
    // The two flags come from the parser because the values cannot tell: port holds its default
    // whether or not --port was given. --autoplay, --result and --quit-at-end are free to stand
    // with anything.
    const bool join = !options.joinHost.isEmpty();
    if (options.lead && join)
        error = QStringLiteral("--lead und --join schließen einander aus");
    else if (options.lead && !variantGiven)
        error = QStringLiteral("--lead braucht --variant");
    else if (options.lead && options.seats.empty())
        error = QStringLiteral("--lead braucht --seats");
    else if (!options.lead && leaderOnly)
        error = QStringLiteral("--variant, --seats und --port gehören zu --lead");
    else if (join && options.name.isEmpty())
        error = QStringLiteral("--join braucht --name");
    else if (!join && !options.name.isEmpty())
        error = QStringLiteral("--name gehört zu --join");
    return error.isEmpty();
}

} // namespace

QString commandLineUsage() {
    // The variant numbers and the four seats are written out in this text, so it has to change
    // together with the range for --variant and kMaxSeats.
    return QStringLiteral(
        "Aufruf: plimp [--lead --variant V --seats S1,S2[,S3[,S4]] [--port P]]\n"
        "              [--join HOST[:PORT] --name NAME]\n"
        "              [--autoplay] [--result DATEI] [--quit-at-end]\n"
        "Ohne Optionen startet das Spiel wie gewohnt. Mit ihnen leitet es von selbst ein\n"
        "Netzwerkspiel oder nimmt an einem teil und kann es ohne Maus zu Ende spielen.\n"
        "  --lead        ein Netzwerkspiel leiten: es beginnt, sobald jeder Netzwerkplatz\n"
        "                besetzt ist\n"
        "  --variant     0 Classic, 1 Ostrak 5, 2 Ostrak 4, 3 Dreier-Quickie\n"
        "  --seats       die Plätze 1 bis 4, jeder computer:NAME, human:NAME oder remote;\n"
        "                Kopien, die sich anmelden, nehmen die Netzwerkplätze in der\n"
        "                Reihenfolge ihrer Anfragen\n"
        "  --port        der Port, an dem der Spielleiter wartet (sonst 8888; 0 wählt einen\n"
        "                freien); der Spielleiter nennt ihn auf der Standardfehlerausgabe,\n"
        "                sobald er wartet\n"
        "  --join        beim Spielleiter unter diesem Namen oder dieser IPv4- oder\n"
        "                IPv6-Adresse um einen Platz bitten (sonst an Port 8888; eine\n"
        "                IPv6-Adresse mit Port steht in eckigen Klammern: [::1]:8888)\n"
        "  --name        der Name des Spielers für --join\n"
        "  --autoplay    der Computer spielt die Plätze dieser Kopie, die Menschen gehören,\n"
        "                und beantwortet jeden Dialog nach einer kurzen Pause\n"
        "  --result      am Ende des Spiels das Ergebnis als JSON schreiben: die Variante und\n"
        "                Name, Platz und Punkte jedes Platzes in der Reihenfolge der Plätze\n"
        "  --quit-at-end das Programm beenden, sobald das Spiel vorbei und das Ergebnis\n"
        "                geschrieben ist: Status 0, oder 1, wenn das Spiel abgebrochen wurde\n"
        "                oder die Anmeldung scheiterte\n"
        "Solange das Programm ein Spiel von selbst spielt, schreibt es seine Statuszeilen auf\n"
        "die Standardfehlerausgabe. Falsche Argumente beenden es mit Status 2.\n");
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
        // Takes the inline value or else the next argument, moving i past it so that the loop does
        // not read it as an option. "--port=" counts as a value that is empty; each option judges
        // that for itself.
        const auto value = [&] {
            if (inlineValue)
                text = *inlineValue;
            else if (i + 1 < args.size())
                text = args[++i];
            else
                return false;
            return true;
        };
        // A flag takes no value, so "--lead=1" is refused.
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
            // The -1 never reaches a caller: without a valid variant, ok is false and the parsing
            // ends below.
            options.variant = variant.value_or(-1);
            variantGiven = true;
            leaderOnly = true;
        } else if (name == QLatin1String("--seats")) {
            // parseSeats appends to the list, so a second --seats is refused instead of adding to
            // the first.
            if (!value() || !options.seats.empty()) {
                ok = false;
            } else if (!parseSeats(text, options.seats, error)) {
                // Returns at once, because the general message below would overwrite the more
                // exact one already set.
                return std::nullopt;
            }
            leaderOnly = true;
        } else if (name == QLatin1String("--port")) {
            const auto port = value() ? parseNumber(text, 0, 65535) : std::nullopt;
            ok = port.has_value();
            // The range checked above fits 16 bits, so the cast loses nothing.
            options.port = static_cast<std::uint16_t>(port.value_or(0));
            leaderOnly = true;
        } else if (name == QLatin1String("--join")) {
            if (!value())
                ok = false;
            else if (!parseLeader(text, options, error))
                return std::nullopt;
        } else if (name == QLatin1String("--name")) {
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
            // The loop goes on, so a bad option after --help still ends in an error; only the
            // check of combinations is skipped.
            options.help = true;
        } else {
            // No value has been taken on this path, so args[i] is still the option itself, shown
            // as typed with any "=value".
            error = QStringLiteral("unbekannte Option: ") + args[i];
            return std::nullopt;
        }
        if (!ok) {
            error = QStringLiteral("falscher oder fehlender Wert für ") + name;
            return std::nullopt;
        }
    }
    if (!options.help && !checkCombination(options, variantGiven, leaderOnly, error))
        return std::nullopt;
    return options;
}

std::optional<int> readCommandLine(int argc, char** argv, CommandLine& options) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString error;
    std::optional<CommandLine> parsed = parseCommandLine(args, error);
    if (!parsed) {
        const QString text =
            QStringLiteral("plimp: %1\nDie Optionen nennt 'plimp --help'.\n").arg(error);
        // The temporary byte array lives until the end of the full expression, so its pointer is
        // valid throughout the call.
        std::fputs(text.toLocal8Bit().constData(), stderr);
        return 2;
    }
    if (parsed->help) {
        // Help that was asked for is regular output with status 0; the complaint above goes to the
        // error output with status 2.
        std::fputs(commandLineUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    options = std::move(*parsed);
    return std::nullopt;
}

} // namespace zorbel::ui
