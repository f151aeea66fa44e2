/*
 * Feeds text to the board reader and compares the boards and the error it gives back. Each line
 * holds one board as a JSON list of tubes with four entries each, where -1 stands for an empty
 * slot. Good input leaves the error empty.
 */
#include "puzzle/solver/BoardFile.h"

#include <sstream>

#include <gtest/gtest.h>

namespace {

constexpr int32_t E = TubeRules::EMPTY;

TEST(BoardFileTest, ReadsOneBoardALineAndSkipsBlankLines) {
    // Covers an empty line, a line of spaces only and a Windows line ending; none of them may add
    // a board or raise an error.
    std::istringstream in("[[1,-1,-1,-1],[1,1,1,-1]]\n\n  \n[[0,1,0,1],[1,0,1,0],[-1,-1,-1,-1]]\r\n");
    const Solver::BoardFile file = Solver::ReadBoards(in);
    EXPECT_EQ(file.Error, "");
    ASSERT_EQ(file.Boards.size(), 2u);
    EXPECT_EQ(file.Boards[0], (std::vector<Tube>{{1, E, E, E}, {1, 1, 1, E}}));
    EXPECT_EQ(file.Boards[1], (std::vector<Tube>{{0, 1, 0, 1}, {1, 0, 1, 0}, {E, E, E, E}}));
}

TEST(BoardFileTest, MalformedLineIsNamedByNumber) {
    // A colour too large for 32 bits is reported as the largest 32-bit value.
    const struct {
        const char* Line;
        const char* Error;
    } cases[] = {
        {"[[1,2,3,4]", "line 3: not valid JSON"},
        {"{\"tubes\":1}", "line 3: expected a list of tubes"},
        {"[[1,2,3]]", "line 3: tube 0 is not a list of 4 entries"},
        {"[[1,1,1,1],[2,2,2,2,2]]", "line 3: tube 1 is not a list of 4 entries"},
        {"[[1.5,1,1,1]]", "line 3: tube 0 has an entry that is not an integer"},
        {"[[1,\"2\",1,1]]", "line 3: tube 0 has an entry that is not an integer"},
        {"[[1,1,1,12]]", "line 3: tube 0 holds colour 12"},
        {"[[1,1,1,-2]]", "line 3: tube 0 holds colour -2"},
        {"[[1,1,1,99999999999]]", "line 3: tube 0 holds colour 2147483647"},
        {"[[1,-1,2,-1]]", "line 3: tube 0 has a layer above an empty slot"},
    };
    for (const auto& c : cases) {
        // The blank second line still counts, so the bad line is number 3.
        std::istringstream in(std::string("[[1,1,1,1]]\n\n") + c.Line + "\n[[2,2,2,2]]\n");
        const Solver::BoardFile file = Solver::ReadBoards(in);
        EXPECT_EQ(file.Error, c.Error) << c.Line;
    }
}

} // namespace
