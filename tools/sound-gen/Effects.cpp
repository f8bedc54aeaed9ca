#include "tools/sound-gen/Effects.h"

#include <cmath>

namespace soundgen {

namespace {

double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A soft wooden knock: a damped tone with a short noise transient.
Signal knock(double hz, double decay, Noise& noise) {
    Signal knock = tone(0.09, hz, hz * 0.97, 3);
    attackDecay(knock, 0.001, decay);
    Signal transient = whiteNoise(0.006, noise);
    bandPass(transient, hz * 2.5, hz * 2.5, 2);
    attackDecay(transient, 0.0005, 600);
    mixAt(knock, transient, 0, 0.5f);
    return knock;
}

// A bell-like ping: a sine with a slightly inharmonic partial.
Signal ping(double hz, double seconds) {
    Signal ping = tone(seconds, hz, hz, 1);
    Signal partial = tone(seconds, hz * 2.76, hz * 2.76, 1);
    attackDecay(partial, 0.002, 18);
    mixAt(ping, partial, 0, 0.25f);
    attackDecay(ping, 0.003, 7);
    return ping;
}

// A brass-like note: sawtooth through a low pass, with a little vibrato.
Signal brass(double hz, double seconds, double cutoffHz) {
    Signal note = saw(seconds, hz, 5.5, 0.004);
    lowPass(note, cutoffHz);
    lowPass(note, cutoffHz * 1.5);
    attackRelease(note, 0.02, std::min(0.12, seconds / 3));
    return note;
}

// Refused click: two soft descending "bonks".
Signal refusedClick() {
    Signal sound;
    for (int i = 0; i < 2; ++i) {
        Signal bonk = tone(0.13, note(-5 - 4 * i), note(-6 - 4 * i), 3);
        lowPass(bonk, 1500);
        attackDecay(bonk, 0.004, 22);
        mixAt(sound, bonk, 0.11 * i);
    }
    finish(sound, 9);
    return sound;
}

// No move possible: three falling notes, the last one drooping.
Signal noMove() {
    Signal sound;
    const int notes[] = {-14, -15, -16};
    for (int i = 0; i < 3; ++i) {
        const double length = i == 2 ? 0.5 : 0.2;
        Signal voice = saw(length, note(notes[i]), i == 2 ? 6 : 0, i == 2 ? 0.012 : 0);
        lowPass(voice, 900);
        lowPass(voice, 1300);
        attackRelease(voice, 0.015, i == 2 ? 0.3 : 0.05);
        mixAt(sound, voice, 0.2 * i);
    }
    finish(sound, 8);
    return sound;
}

// The placings: a short brass fanfare ending in a held major chord.
Signal won() {
    Signal sound;
    const int run[] = {3, 7, 10};
    for (int i = 0; i < 3; ++i)
        mixAt(sound, brass(note(run[i]), 0.16, 2600), 0.13 * i);
    for (int voice : {15, 10, 7, 3})
        mixAt(sound, brass(note(voice), 0.85, 3200), 0.39, voice == 15 ? 1.0f : 0.45f);
    Signal sparkle = ping(note(27), 0.8);
    mixAt(sound, sparkle, 0.39, 0.2f);
    finish(sound, 5);
    return sound;
}

// A figure comes out: a rising bloop and a ping; the variants differ in pitch.
Signal enterBoard(int variant) {
    const int pings[] = {15, 17, 19, 22};
    Signal bloop = tone(0.14, note(-9 + 2 * variant), note(5 + 2 * variant), 2);
    attackRelease(bloop, 0.005, 0.05);
    Signal sound;
    mixAt(sound, bloop, 0);
    mixAt(sound, ping(note(pings[variant]), 0.45), 0.12, 0.6f);
    finish(sound, 7);
    return sound;
}

// A capture: a whoosh of swept noise over a falling tone; the variants differ in sweep
// and weight.
Signal captured(int variant) {
    Noise noise(1000 + variant);
    Signal whoosh = whiteNoise(0.5, noise);
    bandPass(whoosh, 2800 - 500 * variant, 350 + 100 * variant, 3);
    attackRelease(whoosh, 0.12, 0.25);
    Signal fall = tone(0.42, note(3 - 3 * variant), note(-27 - 2 * variant), 2);
    attackRelease(fall, 0.02, 0.2);
    Signal sound;
    mixAt(sound, whoosh, 0, 1.0f);
    mixAt(sound, fall, 0.06, 0.22f);
    if (variant == 2) {
        Noise thudNoise(77);
        mixAt(sound, knock(110, 30, thudNoise), 0.42, 0.5f);
    }
    finish(sound, 6);
    return sound;
}

// Rolling the die: a quick clatter in the hand, then three bounces on the board.
Signal roll() {
    Noise noise(6);
    Signal sound;
    double at = 0;
    for (int hit = 0; hit < 18; ++hit) {
        Signal click = knock(noise.uniform(1900, 3400), 140, noise);
        highPass(click, 600);
        mixAt(sound, click, at, noise.uniform(0.35f, 0.6f));
        at += noise.uniform(0.008f, 0.022f);
    }
    const double bounces[] = {0.06, 0.09, 0.06};
    const float weights[] = {1.0f, 0.6f, 0.35f};
    for (int bounce = 0; bounce < 3; ++bounce) {
        at += bounces[bounce];
        mixAt(sound, knock(noise.uniform(750, 900), 45, noise), at, weights[bounce]);
    }
    finish(sound, 7);
    return sound;
}

// One step: a short, soft tick, heard many times in a row.
Signal step() {
    Noise noise(7);
    Signal sound = knock(1050, 70, noise);
    Signal body = tone(0.05, 190, 170, 1);
    attackDecay(body, 0.001, 90);
    mixAt(sound, body, 0, 0.5f);
    finish(sound, 12);
    return sound;
}

// The penalty: a buzzer of two slightly detuned square waves.
Signal buzzer() {
    Signal sound = square(0.55, 110);
    mixAt(sound, square(0.55, 113), 0, 0.8f);
    lowPass(sound, 1800);
    attackRelease(sound, 0.008, 0.05);
    finish(sound, 11);
    return sound;
}

// A passed-over figure slides aside and back: a soft glide up, and one down.
Signal slide(double fromHz, double toHz) {
    Noise noise(9);
    Signal glide = tone(0.16, fromHz, toHz, 2);
    attackRelease(glide, 0.02, 0.08);
    Signal brush = whiteNoise(0.16, noise);
    bandPass(brush, fromHz * 4, toHz * 4, 2);
    attackRelease(brush, 0.03, 0.08);
    mixAt(glide, brush, 0, 0.15f);
    finish(glide, 11);
    return glide;
}

} // namespace

std::vector<Effect> allEffects() {
    std::vector<Effect> effects = {
        {"fehler.wav", refusedClick()},
        {"gehtnicht.wav", noMove()},
        {"gewonnen.wav", won()},
        {"wuerfeln.wav", roll()},
        {"ziehen.wav", step()},
        {"buzzer.wav", buzzer()},
        {"rueckweg.wav", slide(520, 780)},
        {"rueckzurueck.wav", slide(780, 520)},
    };
    for (int variant = 0; variant < 4; ++variant)
        effects.push_back(
            {"rauskommen" + std::to_string(variant + 1) + ".wav", enterBoard(variant)});
    for (int variant = 0; variant < 3; ++variant)
        effects.push_back({"fliegraus" + std::to_string(variant + 1) + ".wav", captured(variant)});
    return effects;
}

} // namespace soundgen
