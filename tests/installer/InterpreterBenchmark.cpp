#include "tests/installer/ScriptHarness.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const char* const kCountingLoop = "void main() { int i; int s;\n"
                                 "  for (i = 0; i < 1000000; i++) { s += i % 7; }\n"
                                 "  messageBox(inttostr(s)); }";

// The loop inside this process: parse, check and run.
void interpretedLoop(benchmark::State& state) {
    for (auto _ : state) {
        const ScriptRun run = runScript(kCountingLoop);
        if (run.output() != "2999997")
            state.SkipWithError("wrong sum");
    }
}
BENCHMARK(interpretedLoop)->Unit(benchmark::kMillisecond);

// Start-up of a script with many small functions, each calling the one before: tokenize, parse,
// bind the calls and check them. The binding grows linearly with the number of functions; at the
// larger sizes fresh memory for the token list costs more than the work itself.
void checkManyFunctions(benchmark::State& state) {
    const int count = int(state.range(0));
    std::string source = "int f0() { return 0; }\n";
    for (int i = 1; i < count; ++i)
        source += "int f" + std::to_string(i) + "() { return f" + std::to_string(i - 1) + "(); }\n";
    source += "void main() { }";
    for (auto _ : state) {
        if (!runScript(source).started)
            state.SkipWithError("check failed");
    }
}
BENCHMARK(checkManyFunctions)
    ->RangeMultiplier(2)
    ->Range(10000, 80000)
    ->Unit(benchmark::kMillisecond);

// The same loop the way an author runs it: "kospack run" as its own process, start-up included.
void kospackRunLoop(benchmark::State& state) {
    QTemporaryDir folder;
    const QString script = folder.filePath("schleife.kos");
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    file.write(kCountingLoop);
    file.close();
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral(KOSPACK_PROGRAM), {"run", script});
        process.waitForFinished();
        if (process.readAllStandardOutput() != "2999997\n")
            state.SkipWithError("kospack failed");
    }
}
BENCHMARK(kospackRunLoop)->Unit(benchmark::kMillisecond);

} // namespace
