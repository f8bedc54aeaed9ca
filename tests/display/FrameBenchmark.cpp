// One frame of the 3D view as the game shows it while a player is asked to choose a figure: the
// four figures at home bob and their arrows move; drawn, copied into the view's window and
// finished, on whatever OpenGL the X server offers (Mesa llvmpipe under xvfb-run). A full
// redraw draws the whole scene each frame, a cached frame only what moves on top of the still
// scene. Goal: a cached frame at 1280x1024 under 4 ms of CPU.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/display_frame_benchmark

#include "game/core/Figures.h"
#include "game/display/BoardView.h"
#include "tests/display/GameStates.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// The figures hop between their two heights about every 400 ms, 13 frames.
constexpr int kFramesPerHop = 13;

QApplication& application() {
    static int argc = 1;
    static char name[] = "display_frame_benchmark";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

void bobbingFrames(benchmark::State& run) {
    application();
    zorbel::core::GameState state;
    zorbel::display::BoardView scene(state);
    scene.setTextureFolder(QStringLiteral(ZORBEL_PROGRAM_DIR));
    scene.resize(static_cast<int>(run.range(1)), static_cast<int>(run.range(2)));
    scene.setUpScene(zorbel::display::GradientColours{});
    scene.placeAllFigures();
    zorbel::awaitEntryOfTwoPlayerGame(state, 1);
    scene.setFrameCache(run.range(0) != 0);
    scene.show();
    if (!QTest::qWaitForWindowExposed(&scene)) {
        run.SkipWithError("the view was not shown");
        return;
    }
    int frame = 0;
    for (auto _ : run) {
        for (int tick = 0; tick < 3; ++tick) {
            scene.advanceArrowPhase();
        }
        const int hop = frame++ / kFramesPerHop % 2 + 1;
        for (int figure = 1; figure <= state.board.figureCount; ++figure) {
            const zorbel::core::BoardField& home = state.board[state.players[1].figures[figure]];
            scene.showFigureHop(1, figure, hop, home.x, home.y);
        }
        scene.tick();
        QOpenGLContext::currentContext()->functions()->glFinish();
    }
    run.counters["still_scenes_drawn"] = scene.stillFrameCount();
}

} // namespace

// cached 0: a full redraw; 1: the still scene copied and what moves drawn on top.
BENCHMARK(bobbingFrames)
    ->ArgNames({"cached", "width", "height"})
    ->Args({0, 680, 610})
    ->Args({0, 1280, 1024})
    ->Args({1, 680, 610})
    ->Args({1, 1280, 1024})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
