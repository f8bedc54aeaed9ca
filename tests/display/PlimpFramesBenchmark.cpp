// The real program, plimp in its own process, on the benchmark's X server (Mesa llvmpipe under
// xvfb-run, no window manager):
// - the welcome screen: milliseconds from launch to the first frame of the board, and the
//   resident memory once it stands still;
// - a game of a human and a computer seat, the human asked to choose a figure and nobody
//   clicking: plimp's CPU share of one core (100 = one core), at the default window size and at
//   1280x1024. Goal: below 15 at 1280x1024.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/display_plimp_frames_benchmark

#include "tests/display/PlimpProcess.h"
#include "tests/display/XWindows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <optional>

namespace {

constexpr int kMeasuredMilliseconds = 5000;
constexpr int kSettleMilliseconds = 3000;
// The main window rebuilds its view for a new size only this long after it was first shown.
constexpr int kRebuildDelay = 3000;
constexpr int kPlayTimeout = 120000;
constexpr int kFirstFrameTimeout = 30000;
constexpr QPoint kDieCentre{440, 82};
const QString kHuman = QStringLiteral("Anna");

void runEventLoop(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()>& done, int timeout, int step = 10) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeout) {
            return false;
        }
        runEventLoop(step);
    }
    return true;
}

std::optional<XWindows::Window> mainWindowOf(const XWindows& x, const PlimpProcess& plimp) {
    const auto windows = x.shownWindowsOf(plimp.pid());
    if (windows.empty()) {
        return std::nullopt;
    }
    return windows.front();
}

std::optional<XWindows::Window> diceWindowOf(const XWindows& x, const PlimpProcess& plimp) {
    for (const XWindows::Window& window : x.shownWindowsOf(plimp.pid())) {
        if (window.title.startsWith(QStringLiteral("Würfeln"))) {
            return window;
        }
    }
    return std::nullopt;
}

// The prompts that ask the human seat for a roll or for a figure.
bool rollWanted(const QString& status) {
    return status.startsWith(kHuman + QStringLiteral(" darf")) &&
           status.contains(QStringLiteral("würfeln"));
}

bool figureWanted(const QString& status) {
    return status.endsWith(QStringLiteral(", ") + kHuman + QStringLiteral("!")) &&
           (status.startsWith(QStringLiteral("Du musst eine neue Figur setzen")) ||
            status.startsWith(QStringLiteral("Du darfst jetzt")) ||
            status.startsWith(QStringLiteral("Räume das Startfeld")));
}

// The middle of the main window lies on the board. The first frame is the first look at it that
// shows what it shows once everything stands still.
void plimpWelcomeScreen(benchmark::State& run) {
    for (auto _ : run) {
        PlimpProcess plimp(QStringLiteral(ZORBEL_PLIMP), {});
        XWindows x;
        std::vector<std::pair<qint64, QByteArray>> looks;
        QElapsedTimer settled;
        waitFor(
            [&] {
                const auto window = mainWindowOf(x, plimp);
                if (!window) {
                    return plimp.millisecondsSinceLaunch() > kFirstFrameTimeout;
                }
                const QRect middle(window->geometry.width() / 2 - 24,
                                   window->geometry.height() / 2 - 24, 48, 48);
                looks.emplace_back(plimp.millisecondsSinceLaunch(), x.pixels(window->id, middle));
                if (!settled.isValid()) {
                    settled.start();
                }
                return settled.elapsed() > kSettleMilliseconds;
            },
            kFirstFrameTimeout + kSettleMilliseconds, 2);
        if (looks.empty() || looks.back().second.isEmpty()) {
            run.SkipWithError("plimp showed no window");
            return;
        }
        const auto first = std::find_if(looks.begin(), looks.end(), [&](const auto& look) {
            return look.second == looks.back().second;
        });
        run.counters["ms_to_first_frame"] = static_cast<double>(first->first);
        run.counters["rss_mib"] = plimp.residentMebibytes();
    }
}

// Rolls for the human seat until it has to choose a figure; the computer seat plays meanwhile.
bool playUntilAFigureIsWanted(const XWindows& x, const PlimpProcess& plimp) {
    return waitFor(
        [&] {
            if (figureWanted(plimp.lastStatus())) {
                return true;
            }
            if (rollWanted(plimp.lastStatus())) {
                if (const auto dice = diceWindowOf(x, plimp)) {
                    x.click(dice->id, kDieCentre);
                }
            }
            return !plimp.running();
        },
        kPlayTimeout, 300);
}

void plimpWaitingForAClick(benchmark::State& run) {
    const QSize size(static_cast<int>(run.range(0)), static_cast<int>(run.range(1)));
    for (auto _ : run) {
        PlimpProcess plimp(QStringLiteral(ZORBEL_PLIMP),
                           {QStringLiteral("--lead"), QStringLiteral("--variant"),
                            QStringLiteral("0"), QStringLiteral("--seats"),
                            QStringLiteral("human:%1,computer:Bert").arg(kHuman)});
        XWindows x;
        runEventLoop(kRebuildDelay + 500);
        auto window = mainWindowOf(x, plimp);
        if (!window) {
            run.SkipWithError("plimp showed no window");
            return;
        }
        if (!size.isEmpty()) {
            x.resize(window->id, size);
            waitFor([&] { return mainWindowOf(x, plimp)->geometry.size() == size; }, 5000);
            window = mainWindowOf(x, plimp);
        }
        if (!playUntilAFigureIsWanted(x, plimp)) {
            run.SkipWithError("the human seat was never asked for a figure");
            return;
        }
        runEventLoop(1000);
        const double cpu = plimp.cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        runEventLoop(kMeasuredMilliseconds);
        const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
        if (!figureWanted(plimp.lastStatus())) {
            run.SkipWithError("the wait for a figure ended while it was measured");
            return;
        }
        run.counters["core_percent"] = 100.0 * (plimp.cpuSeconds() - cpu) / seconds;
        run.counters["window_width"] = window->geometry.width();
        run.counters["window_height"] = window->geometry.height();
    }
}

} // namespace

BENCHMARK(plimpWelcomeScreen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
// 0 x 0: the window keeps the size the program gives it.
BENCHMARK(plimpWaitingForAClick)
    ->Args({0, 0})
    ->Args({1280, 1024})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// The application lives on main's stack: Qt must not be torn down by the exit handlers.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
