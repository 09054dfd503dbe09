// Runs the real huarong-solve program and checks its output and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Reference.h"

namespace {

const char* const kClassic = "15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4";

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

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) result.push_back(line);
    return result;
}

// Runs the tool with arguments (each passed as one word) and standard input.
ToolRun runTool(const std::vector<std::string>& args, const std::string& input = "") {
    char dir[] = "/tmp/huarong-solve-test-XXXXXX";
    if (mkdtemp(dir) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary directory";
        return {-1, "", ""};
    }
    const std::string base = dir;
    std::ofstream(base + "/in") << input;
    std::string command = "'" HUARONG_SOLVE_PATH "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " <'" + base + "/in' >'" + base + "/out' 2>'" + base + "/err'";
    const int raw = std::system(command.c_str());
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
    const ToolRun run = runTool({"--max-depth", "80"}, input);
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], "solved in 1 moves");
    EXPECT_EQ(out[1], "15,22,22,16,15,1,2,16,17,29,29,18,17,29,29,18,3,0,0,4");
    EXPECT_TRUE(reference::isGoal(reference::fromText(out[2])));
    EXPECT_EQ(out[3], "no solution within 80 moves");
}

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
