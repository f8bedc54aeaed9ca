// What the game costs while nothing moves, and how often it draws while something does:
// - the real program, plimp in its own process, on its welcome screen: its CPU time from /proc,
//   and the time it takes to end on SIGTERM;
// - the main window in this process with its real timers, on the welcome screen, while a
//   player is asked to roll, while figures bob for a click and while a figure hops: this
//   process's CPU time and the frames of the 3D view.
// core_percent is CPU time over wall time (100 = one core). Goals: below 2 while nothing moves;
// while figures bob or hop, the frame timer's rate of about 33 frames per second.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/ui_idle_benchmark

#include "game/core/Figures.h"
#include "game/display/BoardView.h"
#include "game/ui/BoardAnimation.h"
#include "game/ui/MainWindow.h"
#include "tests/support/ProcessTimes.h"
#include "tests/ui/UiTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kMeasuredMilliseconds = 5000;
constexpr int kSettleMilliseconds = 3000;

double ownCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The program's own event loop, nothing of the benchmark's in it (QTest::qWait would wake up
// every 10 ms itself).
void runEventLoop(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop for the measured time; reports the share of a core and the frame rate.
void measureWindow(benchmark::State& run, zorbel::ui::MainWindow& window) {
    runEventLoop(kSettleMilliseconds);
    for (auto _ : run) {
        const int frames = window.scene()->frameCount();
        const double cpu = ownCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        runEventLoop(kMeasuredMilliseconds);
        const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
        run.counters["core_percent"] = 100.0 * (ownCpuSeconds() - cpu) / seconds;
        run.counters["frames_per_second"] = (window.scene()->frameCount() - frames) / seconds;
    }
}

// The window as the program makes it: real clock, random seed, all timers running.
std::unique_ptr<zorbel::ui::MainWindow> programWindow() {
    auto window = std::make_unique<zorbel::ui::MainWindow>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        std::fprintf(stderr, "the main window was not shown\n");
    return window;
}

void welcomeScreen(benchmark::State& run) {
    auto window = programWindow();
    measureWindow(run, *window);
}

void waitingForARoll(benchmark::State& run) {
    auto window = programWindow();
    {
        uitest::Robot robot;
        uitest::startGame(*window, robot, {"Anna", "Bert"}, {false, false});
    }
    if (!QTest::qWaitFor([&] { return window->state().diceArmed; }, 10000))
        run.SkipWithError("no roll offered");
    measureWindow(run, *window);
}

void figuresBobbingForAClick(benchmark::State& run) {
    auto window = programWindow();
    {
        uitest::Robot robot;
        uitest::startGame(*window, robot, {"Anna", "Bert"}, {false, false});
        const bool asked = QTest::qWaitFor(
            [&] {
                if (window->state().phase == zorbel::core::TurnPhase::AwaitMove)
                    return true;
                if (window->state().diceArmed)
                    window->rollClick();
                return false;
            },
            60000);
        if (!asked)
            run.SkipWithError("no figure asked for");
    }
    measureWindow(run, *window);
}

// Figures hopping field after field on the program's view, as the window shows a move: the
// frames it draws per second while they hop (the goal: the frame timer's 33).
void figuresHopping(benchmark::State& run) {
    auto window = programWindow();
    zorbel::display::BoardView* scene = window->scene();
    zorbel::core::GameState state;
    state.variant = zorbel::core::Variant::Classic;
    state.playerCount = 4;
    buildBoard(state.board, state.variant);
    placeFiguresAtHome(state);
    zorbel::ui::BoardAnimation animation(*scene, state);
    runEventLoop(kSettleMilliseconds);
    for (auto _ : run) {
        const int frames = scene->frameCount();
        QElapsedTimer wall;
        wall.start();
        int field = 49;
        while (wall.elapsed() < kMeasuredMilliseconds) {
            bool done = false;
            const int next = state.board[field].next[1];
            animation.hop({1, 1, field, next, 20}, [&] { done = true; });
            while (!done)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            field = next;
        }
        const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
        run.counters["frames_per_second"] = (scene->frameCount() - frames) / seconds;
    }
}

void plimpProcessWelcomeScreen(benchmark::State& run) {
    QProcess plimp;
    plimp.start(QStringLiteral(ZORBEL_PLIMP), {});
    if (!plimp.waitForStarted()) {
        run.SkipWithError("plimp did not start");
        return;
    }
    runEventLoop(2 * kSettleMilliseconds);
    for (auto _ : run) {
        const double cpu = cpuSecondsOf(plimp.processId());
        QElapsedTimer wall;
        wall.start();
        runEventLoop(kMeasuredMilliseconds);
        const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
        run.counters["core_percent"] = 100.0 * (cpuSecondsOf(plimp.processId()) - cpu) / seconds;
    }
    // SIGTERM ends it like closing its window; how long that takes is reported too.
    QElapsedTimer ending;
    ending.start();
    plimp.terminate();
    if (!plimp.waitForFinished(10000) || plimp.exitCode() != 0)
        run.SkipWithError("plimp did not end properly on SIGTERM");
    run.counters["ms_from_sigterm_to_exit"] = static_cast<double>(ending.elapsed());
}

} // namespace

BENCHMARK(plimpProcessWelcomeScreen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(welcomeScreen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(waitingForARoll)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(figuresBobbingForAClick)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(figuresHopping)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The application lives on main's stack: Qt must not be torn down by the exit handlers.
int main(int argc, char** argv) {
    // Settings, saved games and sound stay away from the user's own.
    const QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
