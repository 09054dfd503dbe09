// write-gif-samples OUTDIR: writes the GIFs the tests build (fuzzing seeds
// and the demo animation) as files, to look at or to seed a fuzzing run.
#include <cstdio>
#include <string>

#include "GifFileWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write-gif-samples OUTDIR\n");
        return 1;
    }
    const std::string dir = argv[1];
    auto files = giftest::seedFiles();
    files.emplace_back("demo.gif", giftest::encode(giftest::demoAnimation()));
    for (const auto& file : files) {
        const std::string path = dir + "/" + file.first;
        if (file.second.empty() || !giftest::writeFile(path, file.second)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s (%zu bytes)\n", path.c_str(), file.second.size());
    }
    return 0;
}
