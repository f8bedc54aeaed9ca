#pragma once

#include <cstdint>
#include <vector>

// Small building blocks for synthesising the game's sound effects: mono float signals at a
// fixed rate, oscillators, envelopes, filters and a reproducible noise source.
namespace soundgen {

inline constexpr int kSampleRate = 44100;

using Signal = std::vector<float>;

Signal silence(double seconds);
int frames(double seconds);

// Reproducible white noise in -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed)
        : state_(seed) {}
    float next();
    float uniform(float low, float high);

private:
    std::uint32_t state_;
};

// A tone whose frequency glides exponentially from `startHz` to `endHz`; `harmonics` adds
// overtones with falling weights (1: pure sine).
Signal tone(double seconds, double startHz, double endHz, int harmonics);
// A band-limited sawtooth (sum of harmonics below the Nyquist frequency).
Signal saw(double seconds, double hz, double vibratoHz = 0, double vibratoDepth = 0);
// A soft square wave (odd harmonics), for the buzzer.
Signal square(double seconds, double hz);
Signal whiteNoise(double seconds, Noise& noise);

// Envelopes, multiplied into the signal.
void attackDecay(Signal& signal, double attackSeconds, double decayPerSecond);
void attackRelease(Signal& signal, double attackSeconds, double releaseSeconds);

// Filters.
void lowPass(Signal& signal, double cutoffHz);
void highPass(Signal& signal, double cutoffHz);
// A resonant band pass whose centre glides exponentially from `startHz` to `endHz`.
void bandPass(Signal& signal, double startHz, double endHz, double q);

void scale(Signal& signal, float gain);
// Adds `part` into `into` starting at `atSeconds`, growing `into` when needed.
void mixAt(Signal& into, const Signal& part, double atSeconds, float gain = 1);
// Scales the peak to `headroomDb` decibels below full scale and fades the first and last
// milliseconds so that the sound starts and ends at rest.
void finish(Signal& signal, double headroomDb);

} // namespace soundgen
