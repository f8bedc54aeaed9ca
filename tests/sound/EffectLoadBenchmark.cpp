// Every play reads its file anew and decodes it on the user-interface thread, so this is what
// one play costs the game between two frames.

#include "tests/sound/WaveBytes.h"
#include "game/sound/EffectChunk.h"
#include "game/sound/EffectFiles.h"
#include "game/sound/MixerDevice.h"
#include "game/sound/WaveReader.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace zorbel::sound::test {
namespace {

std::unique_ptr<MixerDevice> openDummyMixer() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return MixerDevice::open();
}

void loadEffects(benchmark::State& state, const std::vector<std::filesystem::path>& files) {
    const auto device = openDummyMixer();
    if (!device) {
        state.SkipWithError("no mixer");
        return;
    }
    for (auto _ : state) {
        for (const auto& file : files) {
            WaveReader wave = WaveReader::openFile(file);
            std::optional<EffectChunk> chunk = EffectChunk::load(wave);
            benchmark::DoNotOptimize(chunk);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(files.size()));
}

// The game's fifteen effect files, 44.1 kHz like the mixer.
void loadGameEffects(benchmark::State& state) {
    std::vector<std::filesystem::path> files;
    for (int number = 1; number <= 10; ++number) {
        for (std::string_view file : effectFiles(number))
            files.push_back(std::filesystem::path(ZORBEL_PROGRAM_DIR) / file);
    }
    loadEffects(state, files);
}
BENCHMARK(loadGameEffects);

// A replaced effect of 1.5 s at 22.05 kHz stereo, which the mixer must resample.
void loadResampledEffect(benchmark::State& state) {
    constexpr int kFrames = 33075;
    Bytes samples(std::size_t(kFrames) * 4);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::uint8_t(i * 7);
    const auto file = std::filesystem::temp_directory_path() / "zorbel-resampled-effect.wav";
    writeFile(file, pcmWave(pcmFormat(2, 16, 22050), samples));
    loadEffects(state, {file});
    std::filesystem::remove(file);
}
BENCHMARK(loadResampledEffect);

} // namespace
} // namespace zorbel::sound::test
