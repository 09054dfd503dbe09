#pragma once
// The board text of stages and tools: 20 decimal identifiers separated by
// single commas, cell 0 first ("15,29,29,16,...,3,0,0,4"). The parser here is
// strict: nothing but digits and commas, no empty field, every value 0 to 29.

#include <string>
#include <string_view>

namespace puzzle {

// Parses text into the 20 cells of board. On failure returns false, leaves
// board unspecified and, when error is not null, writes one sentence naming
// the field or character at fault (e.g. "field 7 is empty").
bool parseBoardText(std::string_view text, char* board, std::string* error = nullptr);

// The text of the 20 cells of board, in the format parseBoardText reads.
std::string formatBoardText(const char* board);

}  // namespace puzzle
