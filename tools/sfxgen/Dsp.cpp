/*
 * Synthesises notes and noise, filters them and finishes a buffer of samples. AddTone mixes into
 * what the buffer already holds, so sounds are layered by repeated calls on one signal. The
 * filters and the noise source handle one sample per call and carry state to the next, so samples
 * must arrive in order and each stream needs its own filter. Reverb, fades and normalising rewrite
 * the whole signal in place and keep its length; they belong after the mixing.
 */
#include "tools/sfxgen/Dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {
namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double RELEASE_SECONDS = 0.006;

// Phase counts cycles, not radians. The triangle runs from -1 at 0 through 0 at a quarter to 1 at
// a half, then back.
double Oscillate(Wave shape, double phase) {
    if (shape == Wave::SINE) return std::sin(TWO_PI * phase);
    const double p = phase - std::floor(phase);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double ToDb(double amplitude) { return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -120.0; }

// Feedback comb with a one-pole low-pass in the loop, so the tail darkens like a room.
class DampedComb {
public:
    DampedComb(int delay, double feedback, double damping)
        : _buffer(delay, 0.0f), _feedback(feedback), _damping(damping) {}
    float Process(float x) {
        // Read before the slot is overwritten: it holds what went in one full delay ago.
        const float y = _buffer[_index];
        _store = static_cast<float>(y * (1.0 - _damping) + _store * _damping);
        _buffer[_index] = static_cast<float>(x + _store * _feedback);
        _index = (_index + 1) % _buffer.size();
        return y;
    }

private:
    std::vector<float> _buffer;
    double _feedback, _damping;
    float _store = 0.0f;
    size_t _index = 0;
};

class AllPass {
public:
    explicit AllPass(int delay) : _buffer(delay, 0.0f) {}
    float Process(float x) {
        const float delayed = _buffer[_index];
        // Passes all frequencies equally loud and only smears them in time: an impulse of 1 gives
        // -0.5 at once, then 0.75 and 0.375 a delay apart.
        const float y = delayed - GAIN * x;
        _buffer[_index] = x + GAIN * y;
        _index = (_index + 1) % _buffer.size();
        return y;
    }

private:
    static constexpr float GAIN = 0.5f;
    std::vector<float> _buffer;
    size_t _index = 0;
};

} // namespace

int ToSamples(double seconds) { return static_cast<int>(std::lround(seconds * SAMPLE_RATE)); }

Signal MakeSilence(double seconds) { return Signal(static_cast<size_t>(ToSamples(seconds)), 0.0f); }

void AddTone(Signal& out, const Tone& tone) {
    const int first = ToSamples(tone.Start);
    const int count = ToSamples(tone.Duration);
    // A note shorter than the release fades over its whole length; with a count of 0 the loop
    // never runs, so nothing divides by it.
    const int release = std::min(ToSamples(RELEASE_SECONDS), count);
    const double glide = std::log(tone.FreqEnd / tone.FreqStart);
    double phase = 0.0;
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // Equal ratios in equal times: 1500 to 700 Hz passes about 1025 Hz halfway, not 1100. Both
        // frequencies must be above zero.
        double freq = tone.FreqStart * std::exp(glide * t / tone.Duration);
        freq *= 1.0 + tone.VibratoDepth * std::sin(TWO_PI * tone.VibratoHz * t);
        // Summing the phase keeps the wave unbroken while the frequency moves.
        phase += freq / SAMPLE_RATE;
        // An Attack of 0 skips the division and starts at full level.
        double env = t < tone.Attack ? t / tone.Attack : std::exp(-(t - tone.Attack) / tone.DecayTime);
        if (i >= count - release) env *= static_cast<double>(count - i) / release;
        out[first + i] += static_cast<float>(tone.Amplitude * env * Oscillate(tone.Shape, phase));
    }
}

// Xorshift never leaves a state of 0, so that seed is replaced.
Noise::Noise(uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}

float Noise::Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state / 2147483647.5 - 1.0);
}

double Noise::Uniform(double low, double high) { return low + (high - low) * (Next() + 1.0) * 0.5; }

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : _b0(b0 / a0), _b1(b1 / a0), _b2(b2 / a0), _a1(a1 / a0), _a2(a2 / a0) {}

Biquad Biquad::LowPass(double cutoffHz, double q) {
    const double w = TWO_PI * cutoffHz / SAMPLE_RATE;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    // The b terms and the a terms both sum to 2 - 2c, so a constant input passes at gain 1.
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighPass(double cutoffHz, double q) {
    const double w = TWO_PI * cutoffHz / SAMPLE_RATE;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::BandPass(double centreHz, double q) {
    const double w = TWO_PI * centreHz / SAMPLE_RATE;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float x) {
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return static_cast<float>(y);
}

void AddReverb(Signal& signal, double wet, double roomScale) {
    static constexpr int COMB_DELAYS[] = {1557, 1617, 1491, 1422};
    static constexpr int ALLPASS_DELAYS[] = {225, 556};
    std::vector<DampedComb> combs;
    // Scaled delays are truncated (1557 at 0.8 gives 1245) and must stay at least 1, since the
    // combs index modulo their length.
    for (int delay : COMB_DELAYS) combs.emplace_back(static_cast<int>(delay * roomScale), 0.78, 0.3);
    std::vector<AllPass> allPasses;
    for (int delay : ALLPASS_DELAYS) allPasses.emplace_back(delay);
    for (float& sample : signal) {
        float sum = 0.0f;
        for (auto& comb : combs) sum += comb.Process(sample);
        float y = sum * 0.25f;
        for (auto& allPass : allPasses) y = allPass.Process(y);
        sample = static_cast<float>(sample * (1.0 - wet) + y * wet);
    }
}

void ApplyFades(Signal& signal, double fadeInSeconds, double fadeOutSeconds) {
    const int n = static_cast<int>(signal.size());
    const int in = std::min(ToSamples(fadeInSeconds), n);
    const int out = std::min(ToSamples(fadeOutSeconds), n);
    for (int i = 0; i < in; ++i) signal[i] *= static_cast<float>(i) / in;
    // Counts back from the end, so the very last sample becomes 0.
    for (int i = 0; i < out; ++i) signal[n - 1 - i] *= static_cast<float>(i) / out;
}

void NormalisePeak(Signal& signal, double peakDbfs) {
    float peak = 0.0f;
    for (float s : signal) peak = std::max(peak, std::fabs(s));
    if (peak <= 0.0f) return;
    // A peak of 0.5 with a target of -1 dBFS gives a gain of about 1.78.
    const float gain = static_cast<float>(std::pow(10.0, peakDbfs / 20.0) / peak);
    for (float& s : signal) s *= gain;
}

Level Measure(const Signal& signal) {
    double peak = 0.0;
    double sumSquares = 0.0;
    for (float s : signal) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
        sumSquares += static_cast<double>(s) * s;
    }
    const double rms = signal.empty() ? 0.0 : std::sqrt(sumSquares / signal.size());
    return {ToDb(peak), ToDb(rms)};
}

} // namespace sfx
