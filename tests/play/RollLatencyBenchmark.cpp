// How long a roll takes from one joining copy to the other, between real copies of plimp: a
// leader with a computer seat and two joining copies play a Dreier-Quickie over plain loopback,
// and once more through the jitter proxy. For every roll made at a joining copy: the time from
// the roll there until the die has come to rest on it at the other joining copy (and at the
// leader), taken from the copies' own lines on standard error. Of that time the die rolls for
// 440 ms on every copy. Goal: a median below 0.6 s on loopback.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/play_roll_latency_benchmark

#include "tests/play/RealCopies.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace play;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGameMilliseconds = 900000;
constexpr auto kReadPause = std::chrono::milliseconds(1);

double secondsNow() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// One copy's standard error, read as the copy writes it. Each line carries the copy's own time
// stamp; the smallest gap between reading a line here and its stamp, over all lines, is where
// the copy's clock stands against this process's clock.
class CopyLog {
public:
    struct Line {
        double seconds; // on the copy's clock
        QString text;
    };

    explicit CopyLog(QString path)
        : reader_([this, path = std::move(path)](std::stop_token stop) { read(stop, path); }) {}

    std::vector<Line> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // This process's clock minus the copy's, in seconds.
    double offset() const {
        std::lock_guard lock(mutex_);
        return offset_;
    }

private:
    void read(const std::stop_token& stop, const QString& path) {
        const QByteArray name = path.toLocal8Bit();
        int fd = -1;
        QByteArray pending;
        while (!stop.stop_requested()) {
            if (fd < 0)
                fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            char buffer[65536];
            const ssize_t n = fd < 0 ? 0 : ::read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                std::this_thread::sleep_for(kReadPause);
                continue;
            }
            const double now = secondsNow();
            pending.append(buffer, n);
            qsizetype end = 0;
            while ((end = pending.indexOf('\n')) >= 0) {
                take(QString::fromLocal8Bit(pending.left(end)), now);
                pending.remove(0, end + 1);
            }
        }
        if (fd >= 0)
            ::close(fd);
    }

    // "[  12.345] Status: ..."
    void take(const QString& line, double now) {
        const qsizetype close = line.indexOf(u']');
        bool ok = false;
        const double seconds = line.mid(1, close - 1).trimmed().toDouble(&ok);
        if (!line.startsWith(u'[') || close < 0 || !ok)
            return;
        std::lock_guard lock(mutex_);
        offset_ = std::min(offset_, now - seconds);
        lines_.push_back({seconds, line.mid(close + 2)});
    }

    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    double offset_ = std::numeric_limits<double>::infinity();
    std::jthread reader_;
};

struct Roll {
    int seat;
    int value;
    double at; // on this process's clock
};

// The rolls a copy's lines tell of: "Wurf: Spieler 2 (Anna) würfelt 4" for rolls made there,
// "Würfel: Spieler 2 (Anna) hat 4" for the die coming to rest on a roll.
std::vector<Roll> rolls(const CopyLog& log, const QRegularExpression& pattern) {
    std::vector<Roll> found;
    const double offset = log.offset();
    for (const CopyLog::Line& line : log.lines()) {
        const QRegularExpressionMatch match = pattern.match(line.text);
        if (match.hasMatch())
            found.push_back(
                {match.captured(1).toInt(), match.captured(2).toInt(), line.seconds + offset});
    }
    return found;
}

const QRegularExpression kMade(QStringLiteral("^Wurf: Spieler (\\d) \\(.*\\) würfelt (\\d)$"));
const QRegularExpression kShown(QStringLiteral("^Würfel: Spieler (\\d) \\(.*\\) hat (\\d)$"));

// From each roll made at one copy to the die showing it at another, in milliseconds; the n-th
// roll of a seat there is the n-th roll of that seat shown here. False when they disagree.
bool latencies(const CopyLog& from, const CopyLog& to, std::vector<double>& milliseconds) {
    const std::vector<Roll> made = rolls(from, kMade);
    std::vector<Roll> shown = rolls(to, kShown);
    if (made.empty())
        return false;
    std::erase_if(shown, [&](const Roll& roll) { return roll.seat != made.front().seat; });
    if (shown.size() < made.size())
        return false;
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (shown[i].value != made[i].value)
            return false;
        milliseconds.push_back((shown[i].at - made[i].at) * 1000);
    }
    return true;
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * double(values.size() - 1) + 0.5);
    return values[at];
}

void rollLatency(benchmark::State& run, bool throughProxy) {
    const QTemporaryDir folder;
    for (auto _ : run) {
        GameSetup setup;
        setup.name = throughProxy ? QStringLiteral("jitter") : QStringLiteral("loopback");
        setup.leaderSeats = QStringLiteral("computer:Robo,remote,remote");
        setup.joiners = {QStringLiteral("Anna"), QStringLiteral("Bert")};
        setup.throughProxy = throughProxy;
        setup.seed = 20260101;
        // Figures jump instead of hopping; the die rolls as always.
        setup.animations = false;
        RealGame game(setup, QDir(folder.path()));
        if (!game.start()) {
            run.SkipWithError(game.stop(QStringLiteral("the copies did not start"))
                                  .failure.toStdString()
                                  .c_str());
            return;
        }
        std::vector<std::unique_ptr<CopyLog>> logs;
        for (PlimpCopy* copy : game.copies())
            logs.push_back(std::make_unique<CopyLog>(copy->logPath()));
        const GameOutcome outcome = finishTogether({&game}, kGameMilliseconds).front();
        if (!outcome.agreed) {
            run.SkipWithError(outcome.failure.toStdString().c_str());
            return;
        }
        // The reader has taken the last lines once the copies have ended.
        std::this_thread::sleep_for(10 * kReadPause);
        const CopyLog& leader = *logs[0];
        const CopyLog& anna = *logs[1];
        const CopyLog& bert = *logs[2];
        std::vector<double> joinerToJoiner;
        std::vector<double> joinerToLeader;
        if (!latencies(anna, bert, joinerToJoiner) || !latencies(bert, anna, joinerToJoiner) ||
            !latencies(anna, leader, joinerToLeader) || !latencies(bert, leader, joinerToLeader)) {
            run.SkipWithError("the copies' roll lines do not match");
            return;
        }
        run.counters["rolls"] = double(joinerToJoiner.size());
        run.counters["median_ms"] = percentile(joinerToJoiner, 0.5);
        run.counters["p90_ms"] = percentile(joinerToJoiner, 0.9);
        run.counters["to_leader_median_ms"] = percentile(joinerToLeader, 0.5);
        run.counters["to_leader_p90_ms"] = percentile(joinerToLeader, 0.9);
        run.counters["game_s"] = outcome.seconds;
    }
}

} // namespace

BENCHMARK_CAPTURE(rollLatency, loopback, false)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(rollLatency, jitter_proxy, true)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
