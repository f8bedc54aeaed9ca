// play-soak: plays whole games between real copies, K at a time, and reports how many finished,
// how long each took and whether every copy agreed. Not a test: scripts/soak runs it.

#include "tests/play/RealCopies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Only a safety net: a game that stands still fails long before, when no copy writes a line.
constexpr int kGameMilliseconds = 30 * 60 * 1000;

void print(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    int games = 50;
    int together = 1;
    bool animations = true;
    QString other;
    QDir root(QDir::temp().filePath(QStringLiteral("zorbel-soak")));
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--games"))
            games = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--together"))
            together = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--folder"))
            root.setPath(args[i + 1]);
        else if (args[i] == QLatin1String("--other"))
            other = QFileInfo(args[i + 1]).absoluteFilePath();
        else if (args[i] == QLatin1String("--animations") &&
                 (args[i + 1] == QLatin1String("yes") || args[i + 1] == QLatin1String("no")))
            animations = args[i + 1] == QLatin1String("yes");
        else
            games = 0;
    }
    if (args.size() % 2 != 0 || games < 1 || together < 1 ||
        (!other.isEmpty() && !QFileInfo(other).isExecutable())) {
        std::fputs("usage: play-soak [--games N] [--together N] [--animations yes|no] "
                   "[--folder DIR] [--other PLIMP]\n",
                   stderr);
        return 2;
    }
    root.mkpath(QStringLiteral("."));

    // Game g plays setup g mod 4 of the standard ones, with seeds of its own. As soon as one
    // game ends the next one starts, so that K games are always under way.
    std::vector<std::unique_ptr<play::RealGame>> running;
    int next = 1;
    std::vector<double> seconds;
    int finished = 0;
    int disagreements = 0;
    for (;;) {
        while (next <= games && int(running.size()) < together) {
            play::GameSetup setup =
                play::standardSetups(std::uint64_t(next))[std::size_t(next - 1) % 4];
            setup.name = QStringLiteral("game-%1-").arg(next) + setup.name;
            setup.animations = animations;
            // Another build leads the first four games (every setup once), joins in the next
            // four, and so on.
            setup.otherProgram = other;
            setup.otherLeads = (next - 1) / 4 % 2 == 0;
            if (!other.isEmpty())
                setup.name += setup.otherLeads ? QStringLiteral("-other-leads")
                                               : QStringLiteral("-other-joins");
            // Every fifth game a joining copy is killed and started again. An older build
            // cannot come back into a game, so not in games between two builds.
            if (next % 5 == 0 && other.isEmpty()) {
                setup.mishap = play::GameSetup::Mishap::JoinerRestarted;
                setup.name += QStringLiteral("-joiner-restarted");
            }
            ++next;
            running.push_back(std::make_unique<play::RealGame>(setup, root));
            running.back()->start();
        }
        if (running.empty())
            break;
        std::size_t over = 0;
        std::optional<play::GameOutcome> outcome;
        play::pumpUntil(
            [&] {
                for (over = 0; over < running.size(); ++over) {
                    play::RealGame& game = *running[over];
                    outcome = game.check();
                    if (!outcome && game.elapsedMilliseconds() > kGameMilliseconds)
                        outcome = game.stop(QStringLiteral("the game did not end within "
                                                           "%1 s")
                                                .arg(kGameMilliseconds / 1000));
                    if (outcome)
                        return true;
                }
                return false;
            },
            kGameMilliseconds * 2);
        if (!outcome)
            continue;
        const QString name = running[over]->setup().name;
        running.erase(running.begin() + std::ptrdiff_t(over));
        seconds.push_back(outcome->seconds);
        if (outcome->agreed) {
            ++finished;
            print(QStringLiteral("%1: %2 s\n").arg(name).arg(outcome->seconds, 0, 'f', 1));
        } else {
            disagreements += outcome->failure.contains(QLatin1String("disagrees")) ? 1 : 0;
            print(QStringLiteral("%1 FAILED after %2 s\n%3")
                      .arg(name)
                      .arg(outcome->seconds, 0, 'f', 1)
                      .arg(outcome->failure));
        }
    }
    std::sort(seconds.begin(), seconds.end());
    double total = 0;
    for (double s : seconds)
        total += s;
    print(QStringLiteral("finished %1 of %2 games, %3 disagreements; seconds per game: mean %4, "
                         "median %5, slowest %6\n")
              .arg(finished)
              .arg(games)
              .arg(disagreements)
              .arg(total / double(seconds.size()), 0, 'f', 1)
              .arg(seconds[seconds.size() / 2], 0, 'f', 1)
              .arg(seconds.back(), 0, 'f', 1));
    return finished == games ? 0 : 1;
}
