// Fuzzes the stage board-text rules of the store: any bytes must be parsed
// without reading or writing outside the text and the 20 cells, the result
// must count the commas, and text the strict tool parser accepts must give
// the same cells.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Utils/StageStore.h"
#include "puzzle/BoardText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), data != nullptr ? size : 0);
    // The store reads NUL-terminated texts: only the part before a NUL counts.
    const std::string stored(text.c_str());
    char board[20];
    const int commas = parseStageBoardText(stored.c_str(), board);
    size_t expected = 0;
    for (char c : stored) {
        expected += c == ',' ? 1 : 0;
    }
    if (static_cast<size_t>(commas) != expected) {
        std::abort();
    }
    char strict[20];
    if (puzzle::parseBoardText(stored, strict) && (commas != 19 || std::memcmp(board, strict, sizeof board) != 0)) {
        std::abort();
    }
    return 0;
}
