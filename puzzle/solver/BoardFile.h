#pragma once
#include <istream>
#include <string>
#include <vector>

#include "puzzle/model/TubeRules.h"

namespace Solver {

// Boards written one a line as JSON: a list of tubes, each a list of four entries from bottom to
// top, a colour id 0..11 or -1 for empty, packed from the bottom. Blank lines are skipped.
struct BoardFile {
    std::vector<std::vector<Tube>> Boards;
    // Empty when every line was read; else what is wrong, naming the line.
    std::string Error;
};

BoardFile ReadBoards(std::istream& in);

} // namespace Solver
