// The mixer's work for one device block with all sixteen sounds playing, each needing a
// rate conversion: it must stay far below the block's 11.6 ms.

#include "tests/sound/WaveBytes.h"
#include "game/sound/Voice.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace zorbel::test {
namespace {

void MixSixteenVoices(benchmark::State& state) {
    constexpr int DeviceRate = 44100;
    constexpr int BlockFrames = 512;
    std::vector<std::unique_ptr<Voice>> voices;
    for (int i = 0; i < 16; ++i) {
        const WaveFormatEx format = PcmFormat(1 + i % 2, i < 8 ? 16 : 8, 22050 + 1000 * i);
        voices.push_back(std::make_unique<Voice>(format, 64000, DeviceRate));
        for (std::size_t b = 0; b < voices.back()->Bytes().size(); ++b)
            voices.back()->Bytes()[b] = std::uint8_t(b * 7);
        voices.back()->SetGains(0.5f, 0.5f);
        voices.back()->Play(true);
    }
    std::vector<float> mix(2 * BlockFrames);
    for (auto _ : state) {
        std::fill(mix.begin(), mix.end(), 0.0f);
        for (auto& voice : voices)
            voice->MixInto(mix.data(), BlockFrames);
        benchmark::DoNotOptimize(mix.data());
    }
    state.SetItemsProcessed(state.iterations() * BlockFrames);
}
BENCHMARK(MixSixteenVoices);

} // namespace
} // namespace zorbel::test
