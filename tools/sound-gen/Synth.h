#pragma once

#include <cstdint>
#include <vector>

// Small building blocks for synthesising the game's sound effects: mono float signals at a
// fixed rate, oscillators, envelopes, filters and a reproducible noise source.
namespace soundgen {

inline constexpr int SampleRate = 44100;

using Signal = std::vector<float>;

Signal Silence(double seconds);
int Frames(double seconds);

// Reproducible white noise in -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed)
        : state_(seed) {}
    float Next();
    float Uniform(float low, float high);

private:
    std::uint32_t state_;
};

// A tone whose frequency glides exponentially from `startHz` to `endHz`; `harmonics` adds
// overtones with falling weights (1: pure sine).
Signal Tone(double seconds, double startHz, double endHz, int harmonics);
// A band-limited sawtooth (sum of harmonics below the Nyquist frequency).
Signal Saw(double seconds, double hz, double vibratoHz = 0, double vibratoDepth = 0);
// A soft square wave (odd harmonics), for the buzzer.
Signal Square(double seconds, double hz);
Signal WhiteNoise(double seconds, Noise& noise);

// Envelopes, multiplied into the signal.
void AttackDecay(Signal& signal, double attackSeconds, double decayPerSecond);
void AttackRelease(Signal& signal, double attackSeconds, double releaseSeconds);

// Filters.
void LowPass(Signal& signal, double cutoffHz);
void HighPass(Signal& signal, double cutoffHz);
// A resonant band pass whose centre glides exponentially from `startHz` to `endHz`.
void BandPass(Signal& signal, double startHz, double endHz, double q);

void Scale(Signal& signal, float gain);
// Adds `part` into `into` starting at `atSeconds`, growing `into` when needed.
void MixAt(Signal& into, const Signal& part, double atSeconds, float gain = 1);
// Scales the peak to `headroomDb` decibels below full scale and fades the first and last
// milliseconds so that the sound starts and ends at rest.
void Finish(Signal& signal, double headroomDb);

} // namespace soundgen
