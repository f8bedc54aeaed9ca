#include "tools/sound-gen/Effects.h"

#include <cmath>

namespace soundgen {

namespace {

double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A soft wooden knock: a damped tone with a short noise transient.
Signal Knock(double hz, double decay, Noise& noise) {
    Signal knock = Tone(0.09, hz, hz * 0.97, 3);
    AttackDecay(knock, 0.001, decay);
    Signal transient = WhiteNoise(0.006, noise);
    BandPass(transient, hz * 2.5, hz * 2.5, 2);
    AttackDecay(transient, 0.0005, 600);
    MixAt(knock, transient, 0, 0.5f);
    return knock;
}

// A bell-like ping: a sine with a slightly inharmonic partial.
Signal Ping(double hz, double seconds) {
    Signal ping = Tone(seconds, hz, hz, 1);
    Signal partial = Tone(seconds, hz * 2.76, hz * 2.76, 1);
    AttackDecay(partial, 0.002, 18);
    MixAt(ping, partial, 0, 0.25f);
    AttackDecay(ping, 0.003, 7);
    return ping;
}

// A brass-like note: sawtooth through a low pass, with a little vibrato.
Signal Brass(double hz, double seconds, double cutoffHz) {
    Signal note = Saw(seconds, hz, 5.5, 0.004);
    LowPass(note, cutoffHz);
    LowPass(note, cutoffHz * 1.5);
    AttackRelease(note, 0.02, std::min(0.12, seconds / 3));
    return note;
}

// Refused click: two soft descending "bonks".
Signal Fehler() {
    Signal sound;
    for (int i = 0; i < 2; ++i) {
        Signal bonk = Tone(0.13, Note(-5 - 4 * i), Note(-6 - 4 * i), 3);
        LowPass(bonk, 1500);
        AttackDecay(bonk, 0.004, 22);
        MixAt(sound, bonk, 0.11 * i);
    }
    Finish(sound, 9);
    return sound;
}

// No move possible: three falling notes, the last one drooping.
Signal GehtNicht() {
    Signal sound;
    const int notes[] = {-14, -15, -16};
    for (int i = 0; i < 3; ++i) {
        const double length = i == 2 ? 0.5 : 0.2;
        Signal note = Saw(length, Note(notes[i]), i == 2 ? 6 : 0, i == 2 ? 0.012 : 0);
        LowPass(note, 900);
        LowPass(note, 1300);
        AttackRelease(note, 0.015, i == 2 ? 0.3 : 0.05);
        MixAt(sound, note, 0.2 * i);
    }
    Finish(sound, 8);
    return sound;
}

// The placings: a short brass fanfare ending in a held major chord.
Signal Gewonnen() {
    Signal sound;
    const int run[] = {3, 7, 10};
    for (int i = 0; i < 3; ++i)
        MixAt(sound, Brass(Note(run[i]), 0.16, 2600), 0.13 * i);
    for (int voice : {15, 10, 7, 3})
        MixAt(sound, Brass(Note(voice), 0.85, 3200), 0.39, voice == 15 ? 1.0f : 0.45f);
    Signal sparkle = Ping(Note(27), 0.8);
    MixAt(sound, sparkle, 0.39, 0.2f);
    Finish(sound, 5);
    return sound;
}

// A figure comes out: a rising bloop and a ping; the variants differ in pitch.
Signal Rauskommen(int variant) {
    const int pings[] = {15, 17, 19, 22};
    Signal bloop = Tone(0.14, Note(-9 + 2 * variant), Note(5 + 2 * variant), 2);
    AttackRelease(bloop, 0.005, 0.05);
    Signal sound;
    MixAt(sound, bloop, 0);
    MixAt(sound, Ping(Note(pings[variant]), 0.45), 0.12, 0.6f);
    Finish(sound, 7);
    return sound;
}

// A capture: a whoosh of swept noise over a falling tone; the variants differ in sweep
// and weight.
Signal FliegRaus(int variant) {
    Noise noise(1000 + variant);
    Signal whoosh = WhiteNoise(0.5, noise);
    BandPass(whoosh, 2800 - 500 * variant, 350 + 100 * variant, 3);
    AttackRelease(whoosh, 0.12, 0.25);
    Signal fall = Tone(0.42, Note(3 - 3 * variant), Note(-27 - 2 * variant), 2);
    AttackRelease(fall, 0.02, 0.2);
    Signal sound;
    MixAt(sound, whoosh, 0, 1.0f);
    MixAt(sound, fall, 0.06, 0.22f);
    if (variant == 2) {
        Noise thudNoise(77);
        MixAt(sound, Knock(110, 30, thudNoise), 0.42, 0.5f);
    }
    Finish(sound, 6);
    return sound;
}

// Rolling the die: a quick clatter in the hand, then three bounces on the board.
Signal Wuerfeln() {
    Noise noise(6);
    Signal sound;
    double at = 0;
    for (int hit = 0; hit < 18; ++hit) {
        Signal click = Knock(noise.Uniform(1900, 3400), 140, noise);
        HighPass(click, 600);
        MixAt(sound, click, at, noise.Uniform(0.35f, 0.6f));
        at += noise.Uniform(0.008f, 0.022f);
    }
    const double bounces[] = {0.06, 0.09, 0.06};
    const float weights[] = {1.0f, 0.6f, 0.35f};
    for (int bounce = 0; bounce < 3; ++bounce) {
        at += bounces[bounce];
        MixAt(sound, Knock(noise.Uniform(750, 900), 45, noise), at, weights[bounce]);
    }
    Finish(sound, 7);
    return sound;
}

// One step: a short, soft tick, heard many times in a row.
Signal Ziehen() {
    Noise noise(7);
    Signal sound = Knock(1050, 70, noise);
    Signal body = Tone(0.05, 190, 170, 1);
    AttackDecay(body, 0.001, 90);
    MixAt(sound, body, 0, 0.5f);
    Finish(sound, 12);
    return sound;
}

// The penalty: a buzzer of two slightly detuned square waves.
Signal Buzzer() {
    Signal sound = Square(0.55, 110);
    MixAt(sound, Square(0.55, 113), 0, 0.8f);
    LowPass(sound, 1800);
    AttackRelease(sound, 0.008, 0.05);
    Finish(sound, 11);
    return sound;
}

// A passed-over figure slides aside and back: a soft glide up, and one down.
Signal Slide(double fromHz, double toHz) {
    Noise noise(9);
    Signal glide = Tone(0.16, fromHz, toHz, 2);
    AttackRelease(glide, 0.02, 0.08);
    Signal brush = WhiteNoise(0.16, noise);
    BandPass(brush, fromHz * 4, toHz * 4, 2);
    AttackRelease(brush, 0.03, 0.08);
    MixAt(glide, brush, 0, 0.15f);
    Finish(glide, 11);
    return glide;
}

} // namespace

std::vector<Effect> AllEffects() {
    std::vector<Effect> effects = {
        {"fehler.wav", Fehler()},          {"gehtnicht.wav", GehtNicht()},
        {"gewonnen.wav", Gewonnen()},      {"wuerfeln.wav", Wuerfeln()},
        {"ziehen.wav", Ziehen()},          {"buzzer.wav", Buzzer()},
        {"rueckweg.wav", Slide(520, 780)}, {"rueckzurueck.wav", Slide(780, 520)},
    };
    for (int variant = 0; variant < 4; ++variant)
        effects.push_back(
            {"rauskommen" + std::to_string(variant + 1) + ".wav", Rauskommen(variant)});
    for (int variant = 0; variant < 3; ++variant)
        effects.push_back({"fliegraus" + std::to_string(variant + 1) + ".wav", FliegRaus(variant)});
    return effects;
}

} // namespace soundgen
