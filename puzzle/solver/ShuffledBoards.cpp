/*
 * Deals random boards by shuffling one flat list of layers and cutting it into tubes. The
 * generator is seeded once per call, so each board continues the sequence of the one before.
 */
#include "puzzle/solver/ShuffledBoards.h"

#include <utility>

#include "engine/core/Random.h"

namespace Solver {

namespace {
constexpr int COLOURS = 12;
constexpr int EMPTY_TUBES = 2;
} // namespace

std::vector<std::vector<Tube>> ShuffledBoards(int count, uint64_t seed) {
    Engine::Random::Seed(seed);
    std::vector<std::vector<Tube>> boards;
    for (int b = 0; b < count; ++b) {
        std::vector<int32_t> layers;
        for (int colour = 0; colour < COLOURS; ++colour) layers.insert(layers.end(), TubeRules::CAPACITY, colour);
        // Fisher-Yates from the top down: i may swap with itself, and Range must exclude i + 1,
        // which starts past the end.
        for (int i = static_cast<int>(layers.size()) - 1; i > 0; --i) std::swap(layers[i], layers[Engine::Random::Range(0, i + 1)]);
        std::vector<Tube> board(COLOURS + EMPTY_TUBES, Tube{TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY, TubeRules::EMPTY});
        for (std::size_t i = 0; i < layers.size(); ++i) board[i / TubeRules::CAPACITY][i % TubeRules::CAPACITY] = layers[i];
        boards.push_back(std::move(board));
    }
    return boards;
}

} // namespace Solver
