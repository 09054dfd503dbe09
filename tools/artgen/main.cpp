// huarong-artgen: draws every picture of the game and writes the sprite sheets
// (NAME.plist + NAME.png) and the stand-alone images into one folder.
//
//   huarong-artgen --out DIR [--font FILE]
//
// The same command gives byte-identical files on the same Debian release:
// every picture is a fixed function of its inputs, noise included.
#include "Catalogue.h"
#include "Plist.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace {

// Returns 2 so that callers can print and exit in one statement; failures while drawing or writing
// exit with 1 instead. A null `why` prints just the usage line.
int usage(const char* why) {
    if (why)
        std::fprintf(stderr, "huarong-artgen: %s\n", why);
    std::fprintf(stderr, "usage: huarong-artgen --out DIR [--font FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, fontPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The bound on i makes an option given last, without a value, fall through to the
        // unknown-argument message. When an option is repeated, the last value wins.
        if ((a == "--out" || a == "--font") && i + 1 < argc) {
            (a == "--out" ? outDir : fontPath) = argv[++i];
        } else if (a == "--help" || a == "-h") {
            // The 2 that usage returns is dropped here, because asking for help counts as success.
            usage(nullptr);
            return 0;
        } else {
            return usage(("unknown argument " + a).c_str());
        }
    }
    if (outDir.empty())
        return usage("--out is required");
    if (fontPath.empty())
        fontPath = art::Font::findDefault();
    art::Font font = art::Font::load(fontPath);
    if (!font.ok())
        return 1;
    // With an error code, create_directories reports failure through ec instead of throwing, and a
    // folder that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "huarong-artgen: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }

    // Studio holds only a reference, so font must outlive it and every drawing call below.
    art::Studio studio{font};
    // Frame names are gathered across all sheets, not per sheet, so a second use of a name stops
    // the run even when the two frames would land in different textures. The check comes before
    // packing, so the offending sheet is not written, though sheets finished earlier stay on disk.
    std::set<std::string> allNames;
    for (const auto& plan : art::sheetPlans()) {
        std::vector<art::Frame> frames = plan.frames(studio);
        for (const auto& f : frames) {
            if (!allNames.insert(f.name).second) {
                std::fprintf(stderr, "huarong-artgen: frame %s appears in two sheets\n", f.name.c_str());
                return 1;
            }
        }
        art::PackedSheet sheet;
        std::string error;
        if (!art::packSheet(frames, sheet, error)) {
            std::fprintf(stderr, "huarong-artgen: sheet %s: %s\n", plan.name.c_str(), error.c_str());
            return 1;
        }
        if (!art::writeSheet(outDir, plan.name, sheet))
            return 1;
        std::printf("artgen: %-10s %3zu frames, texture %d x %d\n", plan.name.c_str(), frames.size(),
                    art::widthOf(sheet.texture.get()), art::heightOf(sheet.texture.get()));
        // Output to a pipe or file is normally block-buffered; flushing shows progress after each
        // sheet.
        std::fflush(stdout);
    }
    // Stand-alone images skip packing and the name check; each is written under the file name its
    // plan gives.
    for (const auto& image : art::imagePlans()) {
        art::Surface pic = image.picture(studio);
        if (!art::writePng(pic.get(), outDir + "/" + image.file))
            return 1;
        std::printf("artgen: %-10s %d x %d\n", image.file.c_str(), art::widthOf(pic.get()), art::heightOf(pic.get()));
    }
    return 0;
}
