#pragma once

#include <cstdint>
#include <vector>

namespace sfx {

constexpr int SAMPLE_RATE = 44100;

// Mono samples in [-1, 1] at SAMPLE_RATE.
using Signal = std::vector<float>;

int ToSamples(double seconds);
Signal MakeSilence(double seconds);

enum class Wave { SINE,
                  TRIANGLE };

// One enveloped oscillator note: linear attack, exponential decay, short release at the end.
struct Tone {
    double Start = 0.0;    // seconds into the signal
    double Duration = 0.1; // seconds until the note is cut
    double FreqStart = 440.0;
    double FreqEnd = 440.0; // exponential glide over Duration
    double Amplitude = 0.5;
    double Attack = 0.005;  // seconds
    double DecayTime = 0.1; // time constant of the exponential decay, seconds
    Wave Shape = Wave::SINE;
    double VibratoHz = 0.0;
    double VibratoDepth = 0.0; // fraction of the frequency
};

void AddTone(Signal& out, const Tone& tone);

// Deterministic white noise (xorshift32), so the generated files never change between runs.
class Noise {
public:
    explicit Noise(uint32_t seed);
    float Next(); // uniform in [-1, 1]
    double Uniform(double low, double high);

private:
    uint32_t _state;
};

// RBJ biquad filter.
class Biquad {
public:
    static Biquad LowPass(double cutoffHz, double q);
    static Biquad HighPass(double cutoffHz, double q);
    static Biquad BandPass(double centreHz, double q);
    float Process(float x);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
    double _b0, _b1, _b2, _a1, _a2;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// Schroeder reverb (parallel damped combs into series all-passes), mixed in place.
void AddReverb(Signal& signal, double wet, double roomScale);

void ApplyFades(Signal& signal, double fadeInSeconds, double fadeOutSeconds);
void NormalisePeak(Signal& signal, double peakDbfs);

struct Level {
    double PeakDbfs;
    double RmsDbfs;
};
Level Measure(const Signal& signal);

} // namespace sfx
