// huarong-layoutgen: writes the widget layouts into the folder that holds the
// sprite sheets, after checking that every frame they name exists there.
//
//   huarong-layoutgen --resources DIR [--out DIR]
#include "Layouts.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    std::string resources, out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 < argc && a == "--resources") {
            resources = argv[++i];
        } else if (i + 1 < argc && a == "--out") {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: huarong-layoutgen --resources DIR [--out DIR]\n");
            return 2;
        }
    }
    if (resources.empty()) {
        std::fprintf(stderr, "usage: huarong-layoutgen --resources DIR [--out DIR]\n");
        return 2;
    }
    if (out.empty())
        out = resources;
    layout::FrameSizes sizes;
    if (!sizes.load(resources))
        return 1;
    for (const auto& [file, root] : layout::allLayouts(sizes)) {
        std::vector<std::string> frames;
        root.frames(frames);
        for (const auto& f : frames) sizes.of(f);  // ends the program on a missing frame
        std::string path = out + "/" + file;
        std::ofstream o(path, std::ios::binary);
        o << root.fileText();
        if (!o) {
            std::fprintf(stderr, "huarong-layoutgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("layoutgen: %-16s %zu frames referenced\n", file.c_str(), frames.size());
    }
    return 0;
}
