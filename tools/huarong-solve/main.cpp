// huarong-solve: shortest solutions of boards given in the stage text format.
//
//   huarong-solve [--max-depth N] [--quiet] [BOARD...]
//
// Boards come from the arguments or, when there are none, one per line from
// standard input (blank lines and lines starting with '#' are skipped). For
// each board it prints "solved in N moves" and the N + 1 boards of the
// solution (a board already solved is "solved in 0 moves" and itself), or
// "no solution within N moves". The search's node store holds every
// class-level position of the board's pieces, so the answer is exact for
// every well-formed board. Exit status: 0 when every board was solved, 1 when
// one was not, 2 on bad input (nothing is solved then).

#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "puzzle/BoardText.h"
#include "puzzle/BoardValidation.h"
#include "puzzle/PathSearchModule.h"
#include "puzzle/PieceClasses.h"

namespace {

constexpr int kExitSolved = 0;
constexpr int kExitUnsolved = 1;
constexpr int kExitBadInput = 2;
constexpr int kDefaultMaxDepth = 200;
constexpr long kLargestMaxDepth = 100000;

struct Input {
    std::string where;  // "line 3" or "argument 2", for messages
    std::string text;
    char board[20];
};

struct Options {
    int maxDepth = kDefaultMaxDepth;
    bool quiet = false;
    std::vector<Input> inputs;
};

const char kUsage[] =
    "usage: huarong-solve [--max-depth N] [--quiet] [BOARD...]\n"
    "Solves boards of 20 comma-separated piece identifiers (cell 0 first), given\n"
    "as arguments or one per line on standard input ('#' lines are skipped).\n"
    "  --max-depth N  longest solution searched, in moves (default 200)\n"
    "  --quiet        print only the result line of each board\n";

int badInput(const std::string& message) {
    std::fprintf(stderr, "huarong-solve: %s\n", message.c_str());
    return kExitBadInput;
}

bool parseMaxDepth(const std::string& text, int* maxDepth) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const long value = std::stol(text);
    if (value < 1 || value > kLargestMaxDepth) {
        return false;
    }
    *maxDepth = static_cast<int>(value);
    return true;
}

std::string trimmed(const std::string& line) {
    const char* space = " \t\r\n\v\f";
    const size_t begin = line.find_first_not_of(space);
    if (begin == std::string::npos) {
        return "";
    }
    return line.substr(begin, line.find_last_not_of(space) - begin + 1);
}

// Fills options from the command line; returns -1 to go on, else an exit status.
int parseArguments(int argc, char** argv, Options* options) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            std::fputs(kUsage, stdout);
            return kExitSolved;
        } else if (!optionsEnded && arg == "--quiet") {
            options->quiet = true;
        } else if (!optionsEnded && (arg == "--max-depth" || arg.rfind("--max-depth=", 0) == 0)) {
            std::string value;
            if (arg == "--max-depth") {
                if (i + 1 >= argc) {
                    return badInput("--max-depth needs a number of moves");
                }
                value = argv[++i];
            } else {
                value = arg.substr(std::strlen("--max-depth="));
            }
            if (!parseMaxDepth(value, &options->maxDepth)) {
                return badInput("--max-depth needs a whole number from 1 to 100000, got '" + value + "'");
            }
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            return badInput("unknown option '" + arg + "' (see --help)");
        } else {
            options->inputs.push_back({"argument " + std::to_string(i), arg, {}});
        }
    }
    return -1;
}

void readStandardInput(Options* options) {
    std::string line;
    int number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        options->inputs.push_back({"line " + std::to_string(number), text, {}});
    }
}

bool isSolved(const char* board) {
    return puzzle::classOf(board[17]) == 'Z' && puzzle::classOf(board[18]) == 'Z';
}

// Solves one board and appends its report to out; returns whether it was solved.
bool solve(const Input& input, const Options& options, std::string* out) {
    // The search tests the boards it generates, not the one it starts from.
    if (isSolved(input.board)) {
        *out += "solved in 0 moves\n";
        if (!options.quiet) {
            *out += puzzle::formatBoardText(input.board);
            *out += '\n';
        }
        return true;
    }
    char buffer[20];
    std::memcpy(buffer, input.board, sizeof buffer);
    std::lock_guard<std::mutex> searching(PathSearchModule::AIMutex);
    PathSearchModule search(buffer, options.maxDepth, PathSearchModule::wholeSpaceCapacityFor(input.board));
    if (search.isStoreFull()) {
        // Cannot happen for a well-formed board; said plainly if it ever does.
        std::fprintf(stderr, "huarong-solve: %s: the node store filled up after %d nodes\n", input.where.c_str(),
                     search.getNodesStored());
        *out += "no answer: the search ran out of node store\n";
        return false;
    }
    if (!search.isSuccess()) {
        *out += "no solution within " + std::to_string(options.maxDepth) + " moves\n";
        return false;
    }
    *out += "solved in " + std::to_string(search.getStepCount()) + " moves\n";
    if (!options.quiet) {
        while (const char* board = search.getNextStep()) {
            *out += puzzle::formatBoardText(board);
            *out += '\n';
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const int status = parseArguments(argc, argv, &options);
    if (status >= 0) {
        return status;
    }
    const bool fromArguments = !options.inputs.empty();
    if (!fromArguments) {
        readStandardInput(&options);
        if (options.inputs.empty()) {
            return badInput("standard input holds no board");
        }
    }
    // Check every board before solving any, so bad input prints no results.
    for (Input& input : options.inputs) {
        std::string reason;
        if (!puzzle::parseBoardText(input.text, input.board, &reason) || !puzzle::validateBoard(input.board, &reason)) {
            return badInput(input.where + ": " + reason);
        }
    }
    bool allSolved = true;
    for (const Input& input : options.inputs) {
        std::string report;
        allSolved = solve(input, options, &report) && allSolved;
        std::fwrite(report.data(), 1, report.size(), stdout);
        std::fflush(stdout);
    }
    return allSolved ? kExitSolved : kExitUnsolved;
}
