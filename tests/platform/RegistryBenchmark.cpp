// The registry file as a long-lived install leaves it: 40,000 values (some 350 KB). Parsing it
// and writing one value into it must stay linear in the file's size; argument 1 spreads the
// values over 40,000 keys, 0 keeps them under one key.
#include "platform/RegistryHive.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kValues = 40'000;

QByteArray largeHiveFile(bool keyPerValue) {
    QByteArray bytes = "; Zorbel registry: HKEY_CURRENT_USER\n\n[Software\\Viele]\n";
    for (int i = 0; i < kValues; ++i) {
        if (keyPerValue)
            bytes += "[Software\\Key" + QByteArray::number(i) + "]\n";
        bytes += "\"wert" + QByteArray::number(i) + "\"=\"" + QByteArray::number(i * 7) + "\"\n";
    }
    return bytes;
}

void parseLargeHive(benchmark::State& bench) {
    const QByteArray file = largeHiveFile(bench.range(0) != 0);
    for (auto _ : bench)
        benchmark::DoNotOptimize(platform::RegistryHive::fromBytes(file));
    bench.SetBytesProcessed(bench.iterations() * file.size());
}
BENCHMARK(parseLargeHive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void writeOneValueIntoLargeHive(benchmark::State& bench) {
    const QByteArray file = largeHiveFile(bench.range(0) != 0);
    int i = 0;
    for (auto _ : bench) {
        platform::RegistryHive hive = platform::RegistryHive::fromBytes(file);
        hive.setValue(QStringLiteral("Software\\Viele"), QStringLiteral("neu"),
                      QString::number(i++));
        benchmark::DoNotOptimize(hive.toBytes());
    }
}
BENCHMARK(writeOneValueIntoLargeHive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
