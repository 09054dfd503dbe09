// Runs the real huarong-solve program and checks its output and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Reference.h"

namespace {

// The 20 identifiers fill the board row by row, four to a row, so the two zeros are the empty
// cells 17 and 18. Most tests below solve or alter this board, and its 81-move solution is the
// fixed point for the depth limits they use.
const char* const kClassic = "15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4";

// Status is the exit code, or -1 when the temporary directory could not be made or the command did
// not exit normally. The tests expect 0 when every board is solved, 1 when some board has no
// solution within the limit and 2 for bad input.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A final newline adds no empty entry, so a report plus 82 boards gives exactly 83 entries. Blank
// lines in between would be kept and counted.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) result.push_back(line);
    return result;
}

// Runs the tool with arguments (each passed as one word) and standard input.
ToolRun runTool(const std::vector<std::string>& args, const std::string& input = "") {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/huarong-solve-test-XXXXXX";
    if (mkdtemp(dir) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary directory";
        return {-1, "", ""};
    }
    const std::string base = dir;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command reads it.
    std::ofstream(base + "/in") << input;
    std::string command = "'" HUARONG_SOLVE_PATH "'";
    // Single quotes stop the shell from splitting or expanding a word such as '# note'; an
    // argument must therefore not contain a single quote itself.
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " <'" + base + "/in' >'" + base + "/out' 2>'" + base + "/err'";
    const int raw = std::system(command.c_str());
    // Both output files are read into the result here, before the directory is removed below.
    ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(base + "/out"), readFile(base + "/err")};
    std::system(("rm -rf '" + base + "'").c_str());
    return run;
}

TEST(SolveTool, ClassicOpeningPrints81MovesAnd82Boards) {
    const ToolRun run = runTool({kClassic});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 83u);
    EXPECT_EQ(out[0], "solved in 81 moves");
    EXPECT_EQ(out[1], kClassic);
    const reference::Board last = reference::fromText(out.back());
    EXPECT_TRUE(reference::isGoal(last));
    // Entry 0 is the report and entry 1 the start, so the first pair compared is entries 1 and 2.
    // Each board must be one solver move from the one before it, which accepts any valid shortest
    // path instead of one fixed listing.
    for (size_t k = 2; k < out.size(); ++k) {
        const std::vector<reference::Board> next = reference::children(reference::fromText(out[k - 1]));
        ASSERT_NE(std::find(next.begin(), next.end(), reference::fromText(out[k])), next.end()) << "line " << k + 1;
    }
    EXPECT_EQ(run.err, "");
}

TEST(SolveTool, ReadsStandardInputAndReportsEachBoard) {
    // A one-move board, a comment, a blank line and the classic opening with a
    // depth limit it cannot meet.
    const std::string input =
        "# two boards\n15,22,22,16,15,1,2,16,17,29,29,18,17,29,29,18,3,0,0,4\n\n" + std::string(kClassic) + "\r\n";
    // A limit of 80 is one short of the 81 moves the classic opening needs.
    const ToolRun run = runTool({"--max-depth", "80"}, input);
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> out = lines(run.out);
    // Three lines for the one-move board (report, start, end) and one for the board without a
    // solution, which also makes the exit status 1.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], "solved in 1 moves");
    EXPECT_EQ(out[1], "15,22,22,16,15,1,2,16,17,29,29,18,17,29,29,18,3,0,0,4");
    EXPECT_TRUE(reference::isGoal(reference::fromText(out[2])));
    EXPECT_EQ(out[3], "no solution within 80 moves");
}

// The block already covers cells 17 and 18, so the start is tested as a goal too and is printed
// once, as both first and last board.
TEST(SolveTool, AlreadySolvedBoardTakesNoMoves) {
    const std::string solved = "15,1,2,16,15,3,4,16,17,22,22,18,17,29,29,18,0,29,29,0";
    const ToolRun run = runTool({solved});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "solved in 0 moves\n" + solved + "\n");
    EXPECT_EQ(runTool({"--quiet", solved}).out, "solved in 0 moves\n");
}

// Thousands of random legal boards of every piece set, on standard input,
// against a plain breadth-first search: every report gives the fewest moves
// with a solution of that many solver moves, or says there is none. The
// first two boards fill the game's node store before their goal.
TEST(SolveTool, AnswersRandomLegalBoardsLikeAPlainSearch) {
    std::mt19937 rng(2024);
    const std::vector<reference::PieceSet> sets = reference::allPieceSets();
    std::vector<reference::Board> boards{reference::fromText("29,29,15,10,29,29,15,6,2,8,9,1,5,3,4,0,7,22,22,0"),
                                         reference::fromText("10,7,6,2,3,29,29,5,8,29,29,16,1,15,4,16,9,15,0,0")};
    while (boards.size() < 3000) boards.push_back(reference::randomBoard(sets[boards.size() % sets.size()], rng));
    std::string input;
    for (const reference::Board& board : boards) input += reference::toText(board) + "\n";
    const ToolRun run = runTool({}, input);
    EXPECT_EQ(run.status, 1);  // some boards have no solution
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> out = lines(run.out);
    // Declared outside the loop so that distances found for one board's component are reused by
    // later boards in it.
    reference::SolutionLengths lengths;
    // Index of the next unread output line: a solved board uses its move count plus two lines, an
    // unsolved one a single line.
    size_t line = 0;
    int solved = 0;
    int unsolvable = 0;
    for (const reference::Board& board : boards) {
        const std::string text = reference::toText(board);
        SCOPED_TRACE(text);
        ASSERT_LT(line, out.size());
        const int expected = lengths.of(board);
        // The tool runs without --max-depth here, so its limit of 200 applies and a board needing
        // more moves is reported just like one with no solution.
        if (expected < 0 || expected > 200) {
            ASSERT_EQ(out[line++], "no solution within 200 moves");
            ++unsolvable;
            continue;
        }
        ASSERT_EQ(out[line++], "solved in " + std::to_string(expected) + " moves");
        // The index now stands on the start board. With 3 moves and the index at 1, boards occupy
        // entries 1 to 4, so at least 5 entries must exist before they are read; the index then
        // moves to 5.
        ASSERT_LE(line + expected + 1, out.size());
        ASSERT_EQ(out[line], text);
        for (int k = 1; k <= expected; ++k) {
            const std::vector<reference::Board> next = reference::children(reference::fromText(out[line + k - 1]));
            ASSERT_NE(std::find(next.begin(), next.end(), reference::fromText(out[line + k])), next.end())
                << "move " << k;
        }
        ASSERT_TRUE(reference::isGoal(reference::fromText(out[line + expected])));
        line += expected + 1;
        ++solved;
    }
    // Nothing may follow the last board's output.
    EXPECT_EQ(line, out.size());
    // These two minimums keep the comparison from passing on a sample that hardly exercises one of
    // the branches.
    EXPECT_GT(solved, 1000);
    EXPECT_GT(unsolvable, 1000);
}

// Options are accepted on either side of the board and with an equals sign, and the limit is
// inclusive: 81 is enough for 81 moves.
TEST(SolveTool, QuietPrintsTheFirstLineOnly) {
    const ToolRun run = runTool({"--quiet", kClassic, "--max-depth=81"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "solved in 81 moves\n");
}

TEST(SolveTool, BadInputStopsBeforeSolvingWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string message;
    };
    const Case cases[] = {
        {{},
         std::string(kClassic) + "\n# note\n15,29,29\n",
         "huarong-solve: line 3: expected 20 identifiers, found 3\n"},
        {{kClassic, "15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,5,4"},
         "",
         "huarong-solve: argument 2: the board has 1 empty cell; it needs exactly 2\n"},
        {{"15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,1"},
         "",
         "huarong-solve: argument 1: piece 1 (pawn) covers 2 cells; its shape has 1\n"},
        {{"15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,x"},
         "",
         "huarong-solve: argument 1: unexpected 'x' at column 53; only digits and commas are allowed\n"},
        {{"--max-depth", "0", kClassic},
         "",
         "huarong-solve: --max-depth needs a whole number from 1 to 100000, got '0'\n"},
        {{"--max-depth"}, "", "huarong-solve: --max-depth needs a number of moves\n"},
        {{"--fast", kClassic}, "", "huarong-solve: unknown option '--fast' (see --help)\n"},
        {{}, "# nothing here\n\n", "huarong-solve: standard input holds no board\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ToolRun run = runTool(c.args, c.input);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message);
    }
}

}  // namespace
