// huarong-gif-frames IN.gif OUTDIR [--time MS]
//
// Composites every frame of a GIF in order and writes OUTDIR/frame-000.png,
// frame-001.png, ... (RGBA, the whole canvas), printing "frame N duration MS"
// for each. With --time MS it writes only OUTDIR/time-MS.png, the picture the
// movie shows at that play time. Exit status: 0 on success, 1 for bad usage or
// a file that cannot be written, 2 for input that is not a decodable GIF.

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "Utils/Gif/Bitmap.h"
#include "Utils/Gif/GIFMovie.h"
#include "Utils/Gif/GifUtils.h"

namespace {

// Also the status for output that cannot be written, through cannotWrite.
constexpr int kUsageError = 1;
constexpr int kBadGif = 2;

struct Options {
    std::string input;
    std::string outDir;
    bool atTime = false;
    unsigned int timeMs = 0;
};

// Hands back the exit status so that a caller can report and return in one statement.
int usage(const char* reason) {
    std::fprintf(stderr, "huarong-gif-frames: %s\nusage: huarong-gif-frames IN.gif OUTDIR [--time MS]\n", reason);
    return kUsageError;
}

// Accepts plain decimal digits up to 4294967295 and leaves *out untouched on failure.
bool parseMilliseconds(const char* text, unsigned int* out) {
    // strtoull would skip leading spaces and take a sign, negating the result in unsigned
    // arithmetic, so "-18446744073709551615" would read as 1. Demanding a digit first rules that
    // out, and empty text too.
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    // strtoull sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    // The end pointer catches trailing text: "12ms" stops at the m. The range test matters where
    // unsigned long long is wider than the result: 4294967296 is refused instead of wrapping to 0.
    if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFull) {
        return false;
    }
    *out = static_cast<unsigned int>(value);
    return true;
}

// Returns 0 when the options are complete, else the exit status.
int parseOptions(int argc, char** argv, Options* options) {
    int positional = 0;
    // Options and positionals may mix in any order; the first positional is the input and the
    // second the output directory. A repeated --time overrides the earlier one.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--time") {
            // The bound is tested first, so a trailing --time is reported without its missing
            // value being parsed.
            if (i + 1 >= argc || !parseMilliseconds(argv[i + 1], &options->timeMs)) {
                return usage("--time needs a number of milliseconds");
            }
            options->atTime = true;
            // Steps over the value just read, which would otherwise be taken as a positional.
            ++i;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            // A lone "-" is let through as a positional, and so is an empty argument.
            return usage(("unknown option " + arg).c_str());
        } else if (positional == 0) {
            options->input = arg;
            ++positional;
        } else if (positional == 1) {
            options->outDir = arg;
            ++positional;
        } else {
            return usage("too many arguments");
        }
    }
    return positional == 2 ? 0 : usage("need an input GIF and an output directory");
}

bool writePng(const std::filesystem::path& path, const Bitmap& bm) {
    const int width = static_cast<int>(bm.m_width);
    const int height = static_cast<int>(bm.m_hight);
    // The 4 is bytes per pixel (RGBA), and the stride assumes rows with no padding: a
    // 100-pixel-wide canvas has 400 bytes a row.
    return stbi_write_png(path.c_str(), width, height, 4, bm.getRGBA(), width * 4) != 0;
}

int badGif(const std::string& input, const char* reason) {
    std::fprintf(stderr, "huarong-gif-frames: %s: %s\n", input.c_str(), reason);
    return kBadGif;
}

int cannotWrite(const std::filesystem::path& path) {
    std::fprintf(stderr, "huarong-gif-frames: cannot write %s\n", path.c_str());
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Zero means go on; any other status has already been explained on stderr.
    if (const int status = parseOptions(argc, argv, &options)) {
        return status;
    }

    FILE* file = GifUtils::openFile(options.input.c_str());
    if (file == nullptr) {
        return badGif(options.input, "cannot be opened");
    }
    if (!GifUtils::isGifFile(file)) {
        GifUtils::closeFile(file);
        return badGif(options.input, "not a GIF file");
    }
    std::unique_ptr<GIFMovie> movie(GIFMovie::create(file));
    if (!movie) {
        return badGif(options.input, "cannot be decoded");
    }
    if (movie->getGifCount() < 1) {
        return badGif(options.input, "has no frames");
    }

    const std::filesystem::path outDir(options.outDir);
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    // The error code decides, not the return value, because create_directories also returns false
    // when the directory already exists.
    if (error) {
        return cannotWrite(outDir);
    }

    // Single-picture mode: the movie is moved to the requested time before its bitmap is fetched,
    // and the per-frame loop is never reached.
    if (options.atTime) {
        movie->setTime(options.timeMs);
        const Bitmap* bm = movie->bitmap();
        if (bm == nullptr) {
            return badGif(options.input, "cannot be composited");
        }
        const std::filesystem::path path = outDir / ("time-" + std::to_string(options.timeMs) + ".png");
        if (!writePng(path, *bm)) {
            return cannotWrite(path);
        }
        std::printf("time %u file %s\n", options.timeMs, path.c_str());
        return 0;
    }

    for (int i = 0; i < movie->getGifCount(); ++i) {
        const GifFrame frame = movie->getGifFrameByIndex(static_cast<unsigned int>(i));
        if (frame.m_bm == nullptr) {
            return badGif(options.input, "cannot be composited");
        }
        char name[32];
        // Three digits are a minimum width: 7 gives frame-007.png and 1000 gives frame-1000.png.
        // Even the largest int fits the 32 bytes.
        std::snprintf(name, sizeof name, "frame-%03d.png", i);
        if (!writePng(outDir / name, *frame.m_bm)) {
            return cannotWrite(outDir / name);
        }
        // Printed after the write succeeded, so each line on stdout stands for a finished file; a
        // later failure leaves the earlier files in place.
        std::printf("frame %d duration %u\n", i, frame.m_frameData.m_duration);
    }
    return 0;
}
