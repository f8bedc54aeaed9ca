// The mixer's work for one device block with all sixteen sounds playing, each needing a
// rate conversion: it must stay far below the block's 11.6 ms.

#include "tests/sound/WaveBytes.h"
#include "game/sound/Voice.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace zorbel::test {
namespace {

void mixSixteenVoices(benchmark::State& state) {
    constexpr int kDeviceRate = 44100;
    constexpr int kBlockFrames = 512;
    std::vector<std::unique_ptr<Voice>> voices;
    for (int i = 0; i < 16; ++i) {
        const WaveFormatEx format = pcmFormat(1 + i % 2, i < 8 ? 16 : 8, 22050 + 1000 * i);
        voices.push_back(std::make_unique<Voice>(format, 64000, kDeviceRate));
        for (std::size_t b = 0; b < voices.back()->bytes().size(); ++b)
            voices.back()->bytes()[b] = std::uint8_t(b * 7);
        voices.back()->setGains(0.5f, 0.5f);
        voices.back()->play(true);
    }
    std::vector<float> mix(2 * kBlockFrames);
    for (auto _ : state) {
        std::fill(mix.begin(), mix.end(), 0.0f);
        for (auto& voice : voices)
            voice->mixInto(mix.data(), kBlockFrames);
        benchmark::DoNotOptimize(mix.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlockFrames);
}
BENCHMARK(mixSixteenVoices);

} // namespace
} // namespace zorbel::test
