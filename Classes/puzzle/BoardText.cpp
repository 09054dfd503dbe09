/*
 * Converts between board text and the 20 cells of a board. The parser makes one pass, builds each
 * number digit by digit, closes a field at every comma and stops at the first fault. The formatter
 * writes the cells back in the same order.
 */
#include "puzzle/BoardText.h"

#include "puzzle/PieceClasses.h"

namespace puzzle {
namespace {

bool fail(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
    return false;
}

std::string describeChar(char c) {
    // Taken as unsigned so that bytes from 0x80 up cannot turn negative and spoil the range test
    // or the index into hex.
    const auto byte = static_cast<unsigned char>(c);
    if (c == ' ') {
        return "a space";
    }
    if (byte >= 0x21 && byte < 0x7F) {
        return std::string("'") + c + "'";
    }
    static const char hex[] = "0123456789abcdef";
    std::string text = "byte 0x";
    text += hex[byte >> 4];
    text += hex[byte & 15];
    return text;
}

}  // namespace

bool parseBoardText(std::string_view text, char* board, std::string* error) {
    if (text.empty()) {
        return fail(error, "the board text is empty; expected 20 identifiers separated by commas");
    }
    int fields = 1;
    int value = 0;
    bool hasDigit = false;
    // Runs one step past the last character, so the end of the text closes the last field as a
    // comma would. With "1," that step finds no digit and reports field 2 as empty.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            if (!hasDigit) {
                return fail(error, "field " + std::to_string(fields) + " is empty");
            }
            // Surplus fields are checked and counted for the final message but never written past
            // the board.
            if (fields <= kBoardCells) {
                board[fields - 1] = static_cast<char>(value);
            }
            if (i < text.size()) {
                ++fields;
                value = 0;
                hasDigit = false;
            }
            continue;
        }
        const char c = text[i];
        if (c < '0' || c > '9') {
            return fail(error, "unexpected " + describeChar(c) + " at column " + std::to_string(i + 1) +
                                   "; only digits and commas are allowed");
        }
        hasDigit = true;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value peaks at 29 * 10 + 9 = 299 and cannot overflow,
        // however long the field is.
        if (value >= kPieceIds) {
            return fail(error, "field " + std::to_string(fields) + " is above 29; identifiers run from 0 to 29");
        }
    }
    if (fields != kBoardCells) {
        return fail(error, "expected 20 identifiers, found " + std::to_string(fields));
    }
    return true;
}

std::string formatBoardText(const char* board) {
    std::string text;
    for (int i = 0; i < kBoardCells; ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(static_cast<int>(board[i]));
    }
    return text;
}

}  // namespace puzzle
