/*
 * Reads boards line by line and stops at the first bad line, leaving the boards before it in the
 * result beside the error. Each line passes through the JSON parser, then the shape checks in
 * ParseTubes, then BoardProblem, which judges the entries themselves.
 */
#include "puzzle/solver/BoardFile.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "puzzle/solver/Solver.h"

namespace Solver {

namespace {

// Why the JSON is not a list of four-entry integer lists, or empty when `board` was filled.
std::string ParseTubes(const nlohmann::json& json, std::vector<Tube>& board) {
    if (!json.is_array()) return "expected a list of tubes";
    for (std::size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& tube = json[i];
        // The size check also keeps tube[slot] below within the list.
        if (!tube.is_array() || tube.size() != TubeRules::CAPACITY) {
            return "tube " + std::to_string(i) + " is not a list of " + std::to_string(TubeRules::CAPACITY) + " entries";
        }
        Tube entries{};
        for (int slot = 0; slot < TubeRules::CAPACITY; ++slot) {
            if (!tube[slot].is_number_integer()) return "tube " + std::to_string(i) + " has an entry that is not an integer";
            // Out-of-range values stay out of range, so BoardProblem names them.
            const int64_t value = tube[slot].get<int64_t>();
            // A plain cast would wrap 4294967299 to 3, a valid colour; clamped, it becomes
            // 2147483647 and is refused.
            entries[slot] = static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                                     std::numeric_limits<int32_t>::max()));
        }
        board.push_back(entries);
    }
    return BoardProblem(board);
}

} // namespace

BoardFile ReadBoards(std::istream& in) {
    BoardFile file;
    std::string line;
    // Blank lines are counted too, so the number in an error matches the line in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // With exceptions off, a syntax error comes back as a discarded value, which has to be
        // tested before ParseTubes uses it.
        const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        std::vector<Tube> board;
        const std::string problem = json.is_discarded() ? "not valid JSON" : ParseTubes(json, board);
        if (!problem.empty()) {
            file.Error = "line " + std::to_string(number) + ": " + problem;
            return file;
        }
        file.Boards.push_back(std::move(board));
    }
    return file;
}

} // namespace Solver
