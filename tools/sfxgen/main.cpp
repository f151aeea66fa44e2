// sfxgen OUTPUT_DIR — writes the game's sound effects as 16-bit mono WAV files.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/sfxgen/Dsp.h"
#include "tools/sfxgen/Effects.h"
#include "tools/sfxgen/WavWriter.h"

namespace {

// As a linear amplitude, -1 dBFS is 10^(-1/20), about 0.891 of full scale.
constexpr double PEAK_DBFS = -1.0;
constexpr double FADE_IN_SECONDS = 0.002;
constexpr double FADE_OUT_SECONDS = 0.01;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code error;
    // The error_code overload reports failure without throwing, and a directory that already
    // exists is not an error.
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", outDir.c_str(), error.message().c_str());
        return 1;
    }
    for (const sfx::Effect& effect : sfx::AllEffects()) {
        sfx::Signal signal = effect.Make();
        // Both steps change the signal in place. Fading comes first because it can lower a peak
        // near either end; normalising before it could leave the result under PEAK_DBFS.
        sfx::ApplyFades(signal, FADE_IN_SECONDS, FADE_OUT_SECONDS);
        sfx::NormalisePeak(signal, PEAK_DBFS);
        const std::filesystem::path path = outDir / effect.FileName;
        // The first failure ends the run, and files written for earlier effects stay in the
        // folder.
        if (!sfx::WriteWav(path, signal)) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
            return 1;
        }
        // Measured after fading and normalising, so the printed levels describe the processed
        // signal, not the raw output of Make.
        const sfx::Level level = sfx::Measure(signal);
        std::printf("%-16s %6.3f s  peak %6.2f dBFS  rms %6.2f dBFS  %7ju bytes\n", effect.FileName.c_str(),
                    static_cast<double>(signal.size()) / sfx::SAMPLE_RATE, level.PeakDbfs, level.RmsDbfs,
                    static_cast<uintmax_t>(std::filesystem::file_size(path)));
    }
    return 0;
}
