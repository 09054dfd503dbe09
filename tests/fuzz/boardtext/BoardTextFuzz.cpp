// Arbitrary bytes through the strict board-text parser. A board that parses
// formats back to text that parses to the same cells; a board that also
// validates keeps validating through every solver move, and a short search
// from it runs clean. Boards that parse but do not validate go through the
// rules, the move lister, the encoder and a shallow search, which must stay
// within bounds although their result is unspecified.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "puzzle/BoardText.h"
#include "puzzle/BoardValidation.h"
#include "puzzle/GameCore.h"
#include "puzzle/PathSearchModule.h"
#include "puzzle/PmBm.h"
#include "puzzle/StepMove.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (data == nullptr) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    char board[20];
    std::string error;
    if (!puzzle::parseBoardText(text, board, &error)) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            std::abort();  // a refusal always says why, on one line
        }
        return 0;
    }
    char again[20];
    if (!puzzle::parseBoardText(puzzle::formatBoardText(board), again) || std::memcmp(board, again, 20) != 0) {
        std::abort();
    }
    std::string reason;
    if (!puzzle::validateBoard(board, &reason)) {
        // Rules, moves and keys must stay in bounds on malformed boards too.
        GameCore core(13, board);
        for (int id = 0; id < 30; ++id) {
            for (int dir = MoveNone; dir <= MoveDown; ++dir) {
                core.moveTo(id, static_cast<MoveDirection>(dir));
            }
        }
        PMZB node;
        StepMove::zbFX(board, &node);
        for (int j = 0; j < node.moveCount; ++j) {
            char child[20];
            std::memcpy(child, board, 20);
            StepMove::zb(child, node.sources[j], node.targets[j]);
            int cell = 0;
            int id = 0;
            GameCore adopting(13, board);
            adopting.checkArrElementMoved(child, &cell, &id);
        }
        PmBm encoder(board);
        (void)encoder.BM(board);
        (void)encoder.dcBM(board);
        char buffer[20];
        std::memcpy(buffer, board, 20);
        PathSearchModule search(buffer, 3);
        while (search.getNextStep() != nullptr) {
        }
        return 0;
    }
    PMZB node;
    StepMove::zbFX(board, &node);
    for (int j = 0; j < node.moveCount; ++j) {
        char child[20];
        std::memcpy(child, board, 20);
        StepMove::zb(child, node.sources[j], node.targets[j]);
        if (!puzzle::validateBoard(child)) {
            std::abort();  // a solver move broke a well-formed board
        }
    }
    PathSearchModule search(board, 6);
    while (search.getNextStep() != nullptr) {
    }
    return 0;
}
