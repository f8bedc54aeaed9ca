// Upload and draw of the full scene at the default window size, on whatever OpenGL the X server
// offers (Mesa llvmpipe under xvfb-run). Goal: a median under 10 ms, a third of the frame timer.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/display_frame_benchmark

#include "game/display/BoardView.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <benchmark/benchmark.h>

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "display_frame_benchmark";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

void fullSceneFrame(benchmark::State& run) {
    application();
    zorbel::core::GameState state;
    zorbel::display::BoardView scene(state);
    scene.setTextureFolder(QStringLiteral(ZORBEL_PROGRAM_DIR));
    scene.resize(static_cast<int>(run.range(0)), static_cast<int>(run.range(1)));
    scene.setUpScene(zorbel::display::GradientColours{});
    scene.placeAllFigures();
    scene.grabFramebuffer(); // creates the context and uploads the textures
    scene.makeCurrent();
    QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
    int hop = 0;
    for (auto _ : run) {
        // A bobbing figure, as during the wait for a click: objects are uploaded every frame.
        scene.showFigureHop(1, 1, hop++ % 3, 100, 100);
        scene.renderFrame();
        gl->glFinish();
    }
    scene.doneCurrent();
}

} // namespace

BENCHMARK(fullSceneFrame)
    ->Args({680, 610})
    ->Args({1280, 1024})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
