/*
 * Builds sounds as plain arrays of samples. The generators size a buffer through silence() and
 * fill it; envelopes and filters then change a signal in place, mixAt() layers one onto another,
 * and finish() sets the final level and the soft edges. Samples may exceed -1..1 along the way,
 * because only the peak scaling in finish() brings them back. The order of steps matters: an
 * envelope applied after a filter also shapes what the filter produced.
 */
#include "tools/sound-gen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double glide(double startHz, double endHz, double progress) {
    return startHz * std::pow(endHz / startHz, progress);
}

} // namespace

// Rounds to the nearest sample: 0.003 s is 132.3 and becomes 132.
int frames(double seconds) {
    return int(std::lround(seconds * kSampleRate));
}

Signal silence(double seconds) {
    return Signal(std::size_t(frames(seconds)), 0.0f);
}

// The seed must not be 0: shifts and xors of 0 stay 0, and every sample would be -1.
float Noise::next() {
    // xorshift32: fixed sequence on every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.0f - 1.0f;
}

// Shifts -1..1 to 0..1 and stretches it over the range, so a raw 0 lands midway between low and
// high.
float Noise::uniform(float low, float high) {
    return low + (next() + 1) / 2 * (high - low);
}

Signal tone(double seconds, double startHz, double endHz, int harmonics) {
    Signal signal = silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double hz = glide(startHz, endHz, double(i) / signal.size());
        double value = 0;
        // Overtones at or above half the sample rate are left out, since they would fold back as
        // false lower tones. Weights fall as 1, 1/4, 1/9.
        for (int h = 1; h <= harmonics && h * hz < kSampleRate / 2; ++h)
            value += std::sin(h * phase) / (h * h);
        signal[i] = float(value);
        // The phase is summed sample by sample, so a changing pitch bends the wave without jumps.
        phase += kTwoPi * hz / kSampleRate;
    }
    return signal;
}

Signal saw(double seconds, double hz, double vibratoHz, double vibratoDepth) {
    Signal signal = silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double t = double(i) / kSampleRate;
        // The pitch swings around hz by the depth: 0.004 means 0.4 percent either way. It must
        // stay above zero, or the harmonic loop below would not reach its limit.
        const double now = hz * (1 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t));
        double value = 0;
        for (int h = 1; h * now < kSampleRate / 2; ++h)
            value += std::sin(h * phase) / h;
        signal[i] = float(value * 0.6);
        phase += kTwoPi * now / kSampleRate;
    }
    return signal;
}

Signal square(double seconds, double hz) {
    Signal signal = silence(seconds);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double phase = kTwoPi * hz * double(i) / kSampleRate;
        double value = 0;
        // At 110 Hz the odd harmonics run up to 199 (21890 Hz); 201 would lie above 22050 Hz. hz
        // must be positive for the loop to end.
        for (int h = 1; h * hz < kSampleRate / 2; h += 2)
            value += std::sin(h * phase) / h;
        signal[i] = float(value);
    }
    return signal;
}

// Advances the caller's generator, so the order of draws decides what later calls get.
Signal whiteNoise(double seconds, Noise& noise) {
    Signal signal = silence(seconds);
    for (float& sample : signal)
        sample = noise.next();
    return signal;
}

void attackDecay(Signal& signal, double attackSeconds, double decayPerSecond) {
    // At least one frame, so that a very short attack does not divide by zero.
    const double attack = std::max(1, frames(attackSeconds));
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double t = double(i) / kSampleRate;
        // The decay runs from the first sample, not from the end of the attack. At a rate of 7 the
        // level falls to about 37 percent after 1/7 s.
        signal[i] *= float(std::min(1.0, i / attack) * std::exp(-decayPerSecond * t));
    }
}

void attackRelease(Signal& signal, double attackSeconds, double releaseSeconds) {
    const double attack = std::max(1, frames(attackSeconds));
    const double release = std::max(1, frames(releaseSeconds));
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double toEnd = double(signal.size() - i);
        // The smallest of the three gains wins, so in a signal shorter than attack plus release
        // the ramps meet below full level.
        signal[i] *= float(std::min({1.0, i / attack, toEnd / release}));
    }
}

// One-pole filter: each output moves a fraction alpha from the last output towards the input.
// Higher cutoffs give a larger alpha and follow faster.
void lowPass(Signal& signal, double cutoffHz) {
    const float alpha = float(1 - std::exp(-kTwoPi * cutoffHz / kSampleRate));
    float state = 0;
    for (float& sample : signal)
        sample = state += alpha * (sample - state);
}

void highPass(Signal& signal, double cutoffHz) {
    // A copy is needed because lowPass() overwrites its argument; what it keeps is then subtracted
    // from the original.
    Signal low = signal;
    lowPass(low, cutoffHz);
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] -= low[i];
}

void bandPass(Signal& signal, double startHz, double endHz, double q) {
    // State-variable filter, stable for the centre frequencies used here.
    double low = 0, band = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double hz = glide(startHz, endHz, double(i) / signal.size());
        const double f = 2 * std::sin(std::numbers::pi * hz / kSampleRate);
        // Uses low and band from the previous sample, while low below takes the new band. A larger
        // q damps the band less and makes the resonance sharper.
        const double high = signal[i] - low - band / q;
        band += f * high;
        low += f * band;
        signal[i] = float(band);
    }
}

void scale(Signal& signal, float gain) {
    for (float& sample : signal)
        sample *= gain;
}

void mixAt(Signal& into, const Signal& part, double atSeconds, float gain) {
    // atSeconds must not be negative, as the start is converted to an unsigned index.
    const std::size_t start = std::size_t(frames(atSeconds));
    if (into.size() < start + part.size())
        into.resize(start + part.size(), 0.0f);
    for (std::size_t i = 0; i < part.size(); ++i)
        into[start + i] += part[i] * gain;
}

void finish(Signal& signal, double headroomDb) {
    float peak = 0;
    for (float sample : signal)
        peak = std::max(peak, std::abs(sample));
    // A silent signal has no peak to divide by and stays as it is. With 6 dB of headroom the peak
    // becomes about 0.5.
    if (peak > 0)
        scale(signal, float(std::pow(10.0, -headroomDb / 20)) / peak);
    // Limited to half the length, so the two fades never overlap in a very short sound.
    const std::size_t fade = std::min(signal.size() / 2, std::size_t(frames(0.003)));
    for (std::size_t i = 0; i < fade; ++i) {
        const float gain = float(i) / fade;
        signal[i] *= gain;
        signal[signal.size() - 1 - i] *= gain;
    }
}

} // namespace soundgen
