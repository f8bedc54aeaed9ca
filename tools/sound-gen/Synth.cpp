#include "tools/sound-gen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

double Glide(double startHz, double endHz, double progress) {
    return startHz * std::pow(endHz / startHz, progress);
}

} // namespace

int Frames(double seconds) {
    return int(std::lround(seconds * SampleRate));
}

Signal Silence(double seconds) {
    return Signal(std::size_t(Frames(seconds)), 0.0f);
}

float Noise::Next() {
    // xorshift32: fixed sequence on every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.0f - 1.0f;
}

float Noise::Uniform(float low, float high) {
    return low + (Next() + 1) / 2 * (high - low);
}

Signal Tone(double seconds, double startHz, double endHz, int harmonics) {
    Signal signal = Silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double hz = Glide(startHz, endHz, double(i) / signal.size());
        double value = 0;
        for (int h = 1; h <= harmonics && h * hz < SampleRate / 2; ++h)
            value += std::sin(h * phase) / (h * h);
        signal[i] = float(value);
        phase += TwoPi * hz / SampleRate;
    }
    return signal;
}

Signal Saw(double seconds, double hz, double vibratoHz, double vibratoDepth) {
    Signal signal = Silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double t = double(i) / SampleRate;
        const double now = hz * (1 + vibratoDepth * std::sin(TwoPi * vibratoHz * t));
        double value = 0;
        for (int h = 1; h * now < SampleRate / 2; ++h)
            value += std::sin(h * phase) / h;
        signal[i] = float(value * 0.6);
        phase += TwoPi * now / SampleRate;
    }
    return signal;
}

Signal Square(double seconds, double hz) {
    Signal signal = Silence(seconds);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double phase = TwoPi * hz * double(i) / SampleRate;
        double value = 0;
        for (int h = 1; h * hz < SampleRate / 2; h += 2)
            value += std::sin(h * phase) / h;
        signal[i] = float(value);
    }
    return signal;
}

Signal WhiteNoise(double seconds, Noise& noise) {
    Signal signal = Silence(seconds);
    for (float& sample : signal)
        sample = noise.Next();
    return signal;
}

void AttackDecay(Signal& signal, double attackSeconds, double decayPerSecond) {
    const double attack = std::max(1, Frames(attackSeconds));
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double t = double(i) / SampleRate;
        signal[i] *= float(std::min(1.0, i / attack) * std::exp(-decayPerSecond * t));
    }
}

void AttackRelease(Signal& signal, double attackSeconds, double releaseSeconds) {
    const double attack = std::max(1, Frames(attackSeconds));
    const double release = std::max(1, Frames(releaseSeconds));
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double toEnd = double(signal.size() - i);
        signal[i] *= float(std::min({1.0, i / attack, toEnd / release}));
    }
}

void LowPass(Signal& signal, double cutoffHz) {
    const float alpha = float(1 - std::exp(-TwoPi * cutoffHz / SampleRate));
    float state = 0;
    for (float& sample : signal)
        sample = state += alpha * (sample - state);
}

void HighPass(Signal& signal, double cutoffHz) {
    Signal low = signal;
    LowPass(low, cutoffHz);
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] -= low[i];
}

void BandPass(Signal& signal, double startHz, double endHz, double q) {
    // State-variable filter, stable for the centre frequencies used here.
    double low = 0, band = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double hz = Glide(startHz, endHz, double(i) / signal.size());
        const double f = 2 * std::sin(std::numbers::pi * hz / SampleRate);
        const double high = signal[i] - low - band / q;
        band += f * high;
        low += f * band;
        signal[i] = float(band);
    }
}

void Scale(Signal& signal, float gain) {
    for (float& sample : signal)
        sample *= gain;
}

void MixAt(Signal& into, const Signal& part, double atSeconds, float gain) {
    const std::size_t start = std::size_t(Frames(atSeconds));
    if (into.size() < start + part.size())
        into.resize(start + part.size(), 0.0f);
    for (std::size_t i = 0; i < part.size(); ++i)
        into[start + i] += part[i] * gain;
}

void Finish(Signal& signal, double headroomDb) {
    float peak = 0;
    for (float sample : signal)
        peak = std::max(peak, std::abs(sample));
    if (peak > 0)
        Scale(signal, float(std::pow(10.0, -headroomDb / 20)) / peak);
    const std::size_t fade = std::min(signal.size() / 2, std::size_t(Frames(0.003)));
    for (std::size_t i = 0; i < fade; ++i) {
        const float gain = float(i) / fade;
        signal[i] *= gain;
        signal[signal.size() - 1 - i] *= gain;
    }
}

} // namespace soundgen
