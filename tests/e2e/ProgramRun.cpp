/*
 * Runs a program as a separate process through the shell and turns what it leaves on disk into
 * values a test can compare. SetUp makes the directory that scripts and output share, so it comes
 * first. Each run overwrites the same two output files; a Result keeps its own copy of the text.
 */
#include "ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/render/Image.h"

namespace fs = std::filesystem;

void ProgramRun::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(::testing::TempDir()) /
          ("huarong-e2e-" + std::string(info->test_suite_name()) + "-" + std::string(info->name()));
    // A failed test keeps its directory, so old files could pass for new output.
    fs::remove_all(dir);
    fs::create_directories(dir);
}

void ProgramRun::TearDown() {
    if (!HasFailure()) {
        fs::remove_all(dir);
    }
}

std::string ProgramRun::script(const std::string& name, const std::string& text) {
    const fs::path path = dir / name;
    std::ofstream(path) << text;
    return path.string();
}

ProgramRun::Result ProgramRun::run(const std::string& args, const std::string& env) {
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    // args stays unquoted so that the shell splits it into separate arguments.
    const std::string command = "cd '" + dir.string() + "' && " + env + " '" + program_ + "' " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    Result r;
    // A program killed by a signal usually shows as the shell's 128 plus the signal number (139
    // for 11); -1 means the shell itself did not exit normally.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readText(out);
    r.err = readText(err);
    return r;
}

engine::Image* ProgramRun::image(const fs::path& path) {
    engine::Image* img = engine::Image::create();
    return img->initWithImageFile(path.string()) ? img : nullptr;
}

std::string ProgramRun::readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> ProgramRun::lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        result.push_back(l);
    }
    return result;
}
