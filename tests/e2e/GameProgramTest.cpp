// End-to-end tests of the game's program (huarong), driven by scripts.

#include <string>

#include "ProgramRun.h"

namespace {

class GameProgramTest : public ProgramRun {
protected:
    GameProgramTest() : ProgramRun(HUARONG_GAME_PROGRAM) {}
};

TEST_F(GameProgramTest, HelpNamesTheGameProgram) {
    const Result r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("usage: huarong [options]", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("--ad-server URL"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("$XDG_DATA_HOME/huarong/"), std::string::npos) << r.out;
}

}  // namespace
