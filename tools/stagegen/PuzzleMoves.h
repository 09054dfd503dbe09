#pragma once
// The solver's moves of a board, listed by the puzzle library's StepMove.

#include <array>
#include <vector>

namespace stagegen {

using Board = std::array<char, 20>;

// Appends to children the board after each move the solver may make from
// board, in the solver's move order; returns the number of moves.
int listChildren(const char* board, std::vector<Board>& children);

}  // namespace stagegen
