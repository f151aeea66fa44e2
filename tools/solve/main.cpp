// tintrove-solve: solves generated levels or boards from a file, for checking that levels can be
// won and how hard they are.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/core/Random.h"
#include "engine/files/RegularFile.h"
#include "puzzle/progress/DataGame.h"
#include "puzzle/solver/EngineDraws.h"
#include "puzzle/solver/BoardFile.h"
#include "puzzle/solver/ShuffledBoards.h"
#include "puzzle/solver/Solver.h"

namespace {

// Shared by usage errors and unreadable board files. Boards that are unsolvable or given up on
// still end with exit code 0.
constexpr int EXIT_BAD_INPUT = 2;
constexpr double MIB = 1024.0 * 1024.0;
// Bounds that keep usage errors short and every value representable (the library's own
// "positive number" check prints the largest double, 309 digits); levels stop where the game's do.
constexpr int MAX_BOARDS = 1'000'000;
constexpr double MAX_SECONDS = 3600;
constexpr double MAX_MIB = 65536;
constexpr size_t MAX_BOARD_FILE_BYTES = size_t{64} << 20;

// Seeds once, before the loop, so the boards come from one continuing random sequence. Seeding
// inside the loop would restart that sequence for each board.
std::vector<std::vector<Tube>> GenerateBoards(int level, int count, uint64_t seed) {
    Engine::Random::Seed(seed);
    std::vector<std::vector<Tube>> boards;
    for (int i = 0; i < count; ++i) boards.push_back(GenerateLevel(level).ColorsData);
    return boards;
}

// Puts a space before each pour, giving " 0>3 2>1", so the caller can print it straight after a
// colon. Indices are printed as stored, without the + 1 that board numbers get.
std::string FormatPours(const std::vector<Solver::Pour>& pours) {
    std::ostringstream out;
    for (const Solver::Pour& pour : pours) out << ' ' << pour.From << '>' << pour.To;
    return out.str();
}

// Takes a copy because sorting reorders it. The list must not be empty, since mid - 1 would wrap
// around. {5, 1, 3} gives values[1] = 3 after sorting; {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The slowest board of a set and its states.
struct Worst {
    // Zeros remain when the set is empty.
    double Millis = 0;
    std::uint64_t States = 0;
};

// Solves the boards in order, printing a line for each and then a summary, and returns the slowest
// one so that main can compare two sets.
Worst Report(const std::vector<std::vector<Tube>>& boards, const Solver::Options& options) {
    Worst worst;
    // Indexed by the numeric value of the outcome. The summary reads 0 as solved, 1 as unsolvable
    // and 2 as gave up, so reordering or extending that enum means changing this array and the
    // summary too.
    int counts[3] = {};
    std::vector<double> millis;
    double peakMemory = 0;
    double totalPours = 0;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const Solver::Result result = Solver::Solve(boards[i], options);
        ++counts[static_cast<int>(result.Status)];
        millis.push_back(result.Seconds * 1000.0);
        // Slowest is judged by time alone, so States belongs to that board and need not be the
        // highest count. The strict comparison keeps the earlier board on a tie.
        if (millis.back() > worst.Millis) worst = {millis.back(), result.StatesExplored};
        // The highest figure of a single board, not a sum over the set.
        peakMemory = std::max(peakMemory, result.MemoryBytes / MIB);
        std::printf("board %zu: %s", i + 1, Solver::ToString(result.Status));
        if (result.Status == Solver::Outcome::Solved) {
            // Only solved boards add pours, which is why the average below divides by counts[0]
            // and not by the number of boards.
            totalPours += static_cast<double>(result.Pours.size());
            std::printf(", %zu %s", result.Pours.size(), result.Pours.size() == 1 ? "pour" : "pours");
        }
        std::printf(", %.3f ms, %llu states, %.2f MiB", millis.back(), static_cast<unsigned long long>(result.StatesExplored),
                    result.MemoryBytes / MIB);
        if (result.Status == Solver::Outcome::Solved) std::printf(":%s", FormatPours(result.Pours).c_str());
        std::printf("\n");
    }
    std::printf("solved %d, unsolvable %d, gave up %d\n", counts[0], counts[1], counts[2]);
    // Median and the dereferenced max_element both need at least one value.
    if (!millis.empty()) {
        std::printf("median %.3f ms, max %.3f ms, peak memory %.2f MiB", Median(millis),
                    *std::max_element(millis.begin(), millis.end()), peakMemory);
        if (counts[0] > 0) std::printf(", average %.2f pours", totalPours / counts[0]);
        std::printf("\n");
    }
    return worst;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Solves Tintrove boards: generated levels or boards read from a file."};
    // Optional, because 0 is a level the range check accepts and so cannot stand for "not given".
    std::optional<int> level;
    std::optional<int> shuffled;
    std::optional<int> compareLevel;
    std::string boardPath;
    int count = 1;
    uint64_t seed = 1;
    bool extraTube = false;
    bool fast = false;
    bool shortest = false;
    // Both limits start from the solver's own defaults, so leaving the options out keeps the
    // library's behaviour; memory is converted to MiB to match its option.
    double timeLimit = Solver::Options{}.TimeLimitSeconds;
    double memoryLimitMib = static_cast<double>(Solver::Options{}.MemoryLimitBytes) / MIB;

    CLI::Option* levelOption = app.add_option("--level", level, "Level number to generate boards for")->check(CLI::Range(0, DataGame::MAX_LEVEL));
    CLI::Option* boardOption =
        app.add_option("--board", boardPath, "File of boards, one JSON list of tubes a line")->check(CLI::ExistingFile);
    CLI::Option* shuffledOption =
        app.add_option("--shuffled", shuffled, "How many uniformly shuffled boards of 12 colours and 14 tubes to solve")
            ->check(CLI::Range(1, MAX_BOARDS));
    app.add_option("--compare-level", compareLevel,
                   "Then solve as many boards of this level (same seed) and print the worst shuffled board against their worst")
        ->check(CLI::Range(0, DataGame::MAX_LEVEL))
        ->needs(shuffledOption);
    // Together these two lines make the three board sources mutually exclusive.
    levelOption->excludes(boardOption);
    shuffledOption->excludes(levelOption)->excludes(boardOption);
    app.add_option("--count", count, "How many boards to generate")->check(CLI::Range(1, MAX_BOARDS))->needs(levelOption);
    CLI::Option* seedOption = app.add_option("--seed", seed, "Seed of the random source before generating or shuffling");
    app.add_flag("--extra-tube", extraTube, "Add one empty tube, as the in-game extra tube does");
    CLI::Option* fastOption = app.add_flag("--fast", fast, "Find any solution quickly (default)");
    app.add_flag("--shortest", shortest, "Find a solution with the fewest pours")->excludes(fastOption);
    app.add_option("--time-limit", timeLimit, "Seconds per board before giving up")->check(CLI::Range(0.001, MAX_SECONDS));
    app.add_option("--memory-limit", memoryLimitMib, "MiB per board before giving up")->check(CLI::Range(1.0, MAX_MIB));
    try {
        app.parse(argc, argv);
        // The option rules forbid combining sources but do not demand one, so that is checked
        // here, inside the try, to be reported like other parse errors.
        if (!level && !shuffled && boardPath.empty()) throw CLI::RequiredError("--level, --shuffled or --board");
        // The seed's default of 1 looks the same as a typed 1, so the option's count tells whether
        // it was given.
        if (seedOption->count() > 0 && !level && !shuffled) throw CLI::ValidationError("--seed", "needs --level or --shuffled");
    } catch (const CLI::ParseError& error) {
        // A help request also arrives as a ParseError; exit prints the text and returns 0 for it.
        // Every other code is folded into EXIT_BAD_INPUT.
        return app.exit(error) == 0 ? 0 : EXIT_BAD_INPUT;
    }

    std::vector<std::vector<Tube>> boards;
    if (level) {
        boards = GenerateBoards(*level, count, seed);
    } else if (shuffled) {
        boards = Solver::ShuffledBoards(*shuffled, seed);
    } else {
        std::string problem;
        // The size cap applies to the whole file, and an empty result leaves the reason in
        // problem.
        const auto text = Engine::ReadRegularFile(boardPath, MAX_BOARD_FILE_BYTES, problem);
        if (!text) {
            std::fprintf(stderr, "%s %s\n", boardPath.c_str(), problem.c_str());
            return EXIT_BAD_INPUT;
        }
        std::istringstream in(*text);
        Solver::BoardFile file = Solver::ReadBoards(in);
        if (!file.Error.empty()) {
            std::fprintf(stderr, "%s: %s\n", boardPath.c_str(), file.Error.c_str());
            return EXIT_BAD_INPUT;
        }
        boards = std::move(file.Boards);
    }

    Solver::Options options;
    // Fast is used whether or not --fast is given; only --shortest changes the mode.
    options.SearchMode = shortest ? Solver::Mode::Shortest : Solver::Mode::Fast;
    options.ExtraTube = extraTube;
    options.TimeLimitSeconds = timeLimit;
    // Converts MiB back to bytes, fractions included: 1.5 becomes 1,572,864.
    options.MemoryLimitBytes = static_cast<std::size_t>(memoryLimitMib * MIB);
    const Worst worst = Report(boards, options);
    if (compareLevel) {
        std::printf("level %d:\n", *compareLevel);
        // Dereferencing shuffled relies on --compare-level needing --shuffled. The same count,
        // seed and options are used for both sets, so the two worst cases come from equally many
        // boards.
        const Worst levelWorst = Report(GenerateBoards(*compareLevel, *shuffled, seed), options);
        // The ratio is shuffled time over level time: 50 ms against 20 ms prints 2.5x. The 1e-6
        // floor avoids dividing by zero when no time was measured.
        std::printf("worst shuffled %.3f ms, %llu states; worst at level %d %.3f ms, %llu states; ratio %.1fx\n", worst.Millis,
                    static_cast<unsigned long long>(worst.States), *compareLevel, levelWorst.Millis,
                    static_cast<unsigned long long>(levelWorst.States), worst.Millis / std::max(levelWorst.Millis, 1e-6));
    }
    return 0;
}
