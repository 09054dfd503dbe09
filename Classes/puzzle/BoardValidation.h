#pragma once
// Checks that a board is well-formed before it reaches the rules or the
// solver, which trust their input.

#include <string>

namespace puzzle {

// True when the 20 cells of board hold exactly two empty cells, only
// identifiers 0 to 29, each piece once and laid out in the shape of its class
// without wrapping past the right edge, and exactly one 2x2 block. On failure
// returns false and, when reason is not null, writes one sentence saying what
// is wrong (e.g. "piece 22 (horizontal) at cell 3 wraps past the right edge").
bool validateBoard(const char* board, std::string* reason = nullptr);

}  // namespace puzzle
