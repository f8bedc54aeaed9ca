// play-soak: plays whole games between real copies, one after the other, and reports how many
// finished, how long each took and whether every copy agreed. Not a test: scripts/soak runs it.

#include "RealCopies.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>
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
    QDir root(QDir::temp().filePath(QStringLiteral("zorbel-soak")));
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--games"))
            games = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--together"))
            together = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--folder"))
            root.setPath(args[i + 1]);
        else if (args[i] == QLatin1String("--animations") &&
                 (args[i + 1] == QLatin1String("yes") || args[i + 1] == QLatin1String("no")))
            animations = args[i + 1] == QLatin1String("yes");
        else
            games = 0;
    }
    if (args.size() % 2 != 0 || games < 1 || together < 1) {
        std::fputs("usage: play-soak [--games N] [--together N] [--animations yes|no] "
                   "[--folder DIR]\n",
                   stderr);
        return 2;
    }
    root.mkpath(QStringLiteral("."));

    // Game g plays setup g mod 4 of the standard ones, with seeds of its own.
    std::vector<double> seconds;
    int finished = 0;
    int disagreements = 0;
    for (int first = 1; first <= games; first += together) {
        std::vector<play::GameSetup> batch;
        for (int game = first; game < first + together && game <= games; ++game) {
            play::GameSetup setup =
                play::standardSetups(std::uint64_t(game))[std::size_t(game - 1) % 4];
            setup.name = QStringLiteral("game-%1-").arg(game) + setup.name;
            setup.animations = animations;
            batch.push_back(setup);
        }
        const std::vector<play::GameOutcome> outcomes =
            play::playTogether(batch, root, kGameMilliseconds);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const play::GameOutcome& outcome = outcomes[i];
            seconds.push_back(outcome.seconds);
            if (outcome.agreed) {
                ++finished;
                print(QStringLiteral("%1: %2 s\n")
                          .arg(batch[i].name)
                          .arg(outcome.seconds, 0, 'f', 1));
            } else {
                disagreements += outcome.failure.contains(QLatin1String("disagrees")) ? 1 : 0;
                print(QStringLiteral("%1 FAILED after %2 s\n%3")
                          .arg(batch[i].name)
                          .arg(outcome.seconds, 0, 'f', 1)
                          .arg(outcome.failure));
            }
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
