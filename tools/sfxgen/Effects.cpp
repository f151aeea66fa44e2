/*
 * Renders the game's sounds from code and lists them by WAV file name. Each maker starts from
 * silence of the final length and layers tones and sometimes filtered noise onto it; the longer
 * sounds finish with reverb, which has to follow the mixing because it processes only what is
 * already in the buffer. Nothing lengthens the buffer, so the chosen length also cuts tails. Noise
 * seeds are fixed inside the makers, so a sound comes out the same on every call.
 */
#include "tools/sfxgen/Effects.h"

#include <cmath>
#include <numbers>

namespace sfx {
namespace {

// Soft tap: a fast-falling mid tone over a tiny band-passed noise tick.
Signal MakeClick() {
    Signal s = MakeSilence(0.06);
    AddTone(s, {.Duration = 0.06, .FreqStart = 1500, .FreqEnd = 700, .Amplitude = 0.6, .Attack = 0.001, .DecayTime = 0.009});
    AddTone(s, {.Duration = 0.06, .FreqStart = 420, .FreqEnd = 300, .Amplitude = 0.35, .Attack = 0.001, .DecayTime = 0.012});
    Noise noise(11);
    Biquad band = Biquad::BandPass(3200, 1.2);
    const int tick = ToSamples(0.004);
    // 176 samples of noise, fading in a straight line to nearly nothing so the tick does not end
    // in a step.
    for (int i = 0; i < tick; ++i) s[i] += 0.5f * band.Process(noise.Next()) * (1.0f - static_cast<float>(i) / tick);
    return s;
}

// Lifting a tube: a bright upward glide with an octave shimmer.
Signal MakeCorrect() {
    Signal s = MakeSilence(0.15);
    AddTone(s, {.Duration = 0.15, .FreqStart = 700, .FreqEnd = 1250, .Amplitude = 0.5, .Attack = 0.004, .DecayTime = 0.05});
    // Both ends are double those of the first tone, so the octave holds through the whole glide.
    AddTone(s, {.Duration = 0.15, .FreqStart = 1400, .FreqEnd = 2500, .Amplitude = 0.15, .Attack = 0.004, .DecayTime = 0.035});
    AddTone(s, {.Duration = 0.15, .FreqStart = 700, .FreqEnd = 1250, .Amplitude = 0.12, .Attack = 0.004, .DecayTime = 0.04, .Shape = Wave::TRIANGLE});
    return s;
}

// Putting a tube back: the same gesture, lower, softer and falling.
Signal MakeIncorrect() {
    Signal s = MakeSilence(0.15);
    AddTone(s, {.Duration = 0.15, .FreqStart = 560, .FreqEnd = 330, .Amplitude = 0.55, .Attack = 0.006, .DecayTime = 0.055});
    AddTone(s, {.Duration = 0.15, .FreqStart = 560, .FreqEnd = 330, .Amplitude = 0.15, .Attack = 0.006, .DecayTime = 0.045, .Shape = Wave::TRIANGLE});
    return s;
}

// Pouring: a low rushing bed with a steady stream of rising bubble "gloops".
Signal MakeWater() {
    constexpr double LENGTH = 3.0;
    Signal s = MakeSilence(LENGTH);
    Noise noise(2024);
    // Kept outside the loop because the filters remember earlier samples; chained, they leave
    // roughly 120 to 900 Hz.
    Biquad low = Biquad::LowPass(900, 0.7);
    Biquad high = Biquad::HighPass(120, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double swell = 0.8 + 0.2 * std::sin(2.0 * std::numbers::pi * 1.3 * t);
        s[i] += static_cast<float>(0.16 * swell * high.Process(low.Process(noise.Next())));
    }
    // A bubble rises in pitch as it shrinks towards the surface.
    for (double t = 0.0; t < LENGTH - 0.05;) {
        // Continues the noise sequence the bed has used, so changing LENGTH or the order of draws
        // changes the bubbles.
        const double freq = noise.Uniform(260, 900);
        const double size = noise.Uniform(0.5, 1.0);
        AddTone(s, {.Start = t, .Duration = 0.07, .FreqStart = freq, .FreqEnd = freq * noise.Uniform(1.5, 2.2), .Amplitude = 0.35 * size, .Attack = 0.003, .DecayTime = 0.022});
        // Gaps average about 0.06 s against 0.07 s notes, so neighbours often overlap.
        t += noise.Uniform(0.035, 0.09);
    }
    AddReverb(s, 0.18, 0.8);
    return s;
}

// Chime: bell-like partials, the upper ones dying faster, in a small room.
Signal MakeTing() {
    Signal s = MakeSilence(0.8);
    constexpr double BASE = 1318.5; // E6
    struct Partial {
        double Ratio, Amplitude, Decay;
    };
    // Ratios off the whole numbers give the bell colour. The amplitudes add up to 0.97, so the dry
    // mix stays within 1.
    static constexpr Partial PARTIALS[] = {{1.0, 0.5, 0.32}, {2.0, 0.22, 0.18}, {2.76, 0.14, 0.11}, {4.07, 0.07, 0.07}, {5.4, 0.04, 0.05}};
    for (const Partial& p : PARTIALS) {
        AddTone(s, {.Duration = 0.8, .FreqStart = BASE * p.Ratio, .FreqEnd = BASE * p.Ratio, .Amplitude = p.Amplitude, .Attack = 0.002, .DecayTime = p.Decay});
    }
    AddReverb(s, 0.25, 1.0);
    return s;
}

// Fanfare: a rising C-major arpeggio that lands on a bright held chord.
Signal MakeTada() {
    constexpr double LENGTH = 1.4;
    Signal s = MakeSilence(LENGTH);
    static constexpr double ARPEGGIO[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) {
        const double f = ARPEGGIO[i];
        // Notes start 0.085 s apart but last 0.2 s, so they overlap; a fifth step would fall at
        // 0.34 s, where the chord starts.
        AddTone(s, {.Start = 0.085 * i, .Duration = 0.2, .FreqStart = f, .FreqEnd = f, .Amplitude = 0.3, .Attack = 0.006, .DecayTime = 0.12, .Shape = Wave::TRIANGLE});
        AddTone(s, {.Start = 0.085 * i, .Duration = 0.2, .FreqStart = 2 * f, .FreqEnd = 2 * f, .Amplitude = 0.08, .Attack = 0.004, .DecayTime = 0.06});
    }
    static constexpr double CHORD[] = {523.25, 659.25, 783.99, 1046.5, 1318.5};
    constexpr double CHORD_START = 0.34;
    for (double f : CHORD) {
        const Tone body{.Start = CHORD_START, .Duration = LENGTH - CHORD_START, .FreqStart = f, .FreqEnd = f, .Amplitude = 0.16, .Attack = 0.012, .DecayTime = 0.42, .Shape = Wave::TRIANGLE, .VibratoHz = 5.5, .VibratoDepth = 0.004};
        AddTone(s, body);
        // Copying the body keeps start, length and vibrato equal, so the octave above wavers in
        // step with it.
        Tone sheen = body;
        sheen.FreqStart = sheen.FreqEnd = 2 * f;
        sheen.Amplitude = 0.05;
        sheen.Shape = Wave::SINE;
        sheen.DecayTime = 0.25;
        AddTone(s, sheen);
    }
    AddReverb(s, 0.22, 1.1);
    return s;
}

// Coins flying: a cloud of tiny high pings that thins out, over a soft upward sweep.
Signal MakeCoinFly() {
    constexpr double LENGTH = 0.7;
    Signal s = MakeSilence(LENGTH);
    AddTone(s, {.Duration = 0.5, .FreqStart = 1800, .FreqEnd = 3600, .Amplitude = 0.08, .Attack = 0.05, .DecayTime = 0.2});
    Noise noise(77);
    // Stopping 0.1 s early leaves room for the last 0.09 s ping and keeps fade above 0.14, so the
    // division below stays bounded.
    for (double t = 0.0; t < LENGTH - 0.1;) {
        const double f = noise.Uniform(2600, 5200);
        const double fade = 1.0 - t / LENGTH;
        AddTone(s, {.Start = t, .Duration = 0.09, .FreqStart = f, .FreqEnd = f, .Amplitude = 0.22 * fade, .Attack = 0.002, .DecayTime = 0.025});
        // Gaps widen as fade falls: halfway through they are doubled, to between 0.024 and 0.07 s.
        t += noise.Uniform(0.012, 0.035) / fade;
    }
    AddReverb(s, 0.3, 0.7);
    return s;
}

// Single coin tick: two quick metallic pings a fourth apart.
Signal MakeCoinsBonus() {
    Signal s = MakeSilence(0.12);
    AddTone(s, {.Duration = 0.05, .FreqStart = 1975.5, .FreqEnd = 1975.5, .Amplitude = 0.4, .Attack = 0.001, .DecayTime = 0.02});
    // Starts before the first ping ends at 0.05 s, and fills the buffer to its end at 0.12 s.
    AddTone(s, {.Start = 0.035, .Duration = 0.085, .FreqStart = 2637.0, .FreqEnd = 2637.0, .Amplitude = 0.45, .Attack = 0.0015, .DecayTime = 0.03});
    AddTone(s, {.Start = 0.035, .Duration = 0.085, .FreqStart = 2637.0 * 2.76, .FreqEnd = 2637.0 * 2.76, .Amplitude = 0.08, .Attack = 0.001, .DecayTime = 0.012});
    return s;
}

} // namespace

const std::vector<Effect>& AllEffects() {
    // Built once, on the first call; it holds the makers, not rendered sound, so each call of a
    // maker renders anew.
    static const std::vector<Effect> EFFECTS = {
        {"click_button.wav", MakeClick},
        {"correct.wav", MakeCorrect},
        {"incorrect.wav", MakeIncorrect},
        {"water.wav", MakeWater},
        {"ting.wav", MakeTing},
        {"tada.wav", MakeTada},
        {"coin_fly.wav", MakeCoinFly},
        {"coins_bonus.wav", MakeCoinsBonus},
    };
    return EFFECTS;
}

} // namespace sfx
