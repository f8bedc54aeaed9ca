#include "widgets/CompletionList.h"

#include <benchmark/benchmark.h>

namespace {

widgets::CompletionList fullList() {
    QStringList names;
    for (int i = 0; i < widgets::CompletionList::kMaxCount; ++i)
        names << QStringLiteral("Spieler %1").arg(i * 7919 % widgets::CompletionList::kMaxCount);
    widgets::CompletionList list;
    list.addAll(names);
    return list;
}

// Filling the list as the new-game dialog does at every opening.
void fillFullList(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(fullList().count());
}
BENCHMARK(fillFullList);

// One search per typed letter.
void searchFullList(benchmark::State& state) {
    const widgets::CompletionList list = fullList();
    const QString prefix = QStringLiteral("spieler 1234");
    for (auto _ : state)
        benchmark::DoNotOptimize(list.find(prefix));
}
BENCHMARK(searchFullList);

} // namespace
