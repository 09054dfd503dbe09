/*
 * Turns the command line into an Options value and writes the help text. Each option that takes a
 * value has an entry in a map from its name to a setter, which checks the text and stores it; the
 * two plain flags are handled before the map is consulted. Parsing stops at the first bad argument
 * with a one-line reason. When an option is repeated, the last value wins.
 */
#include "Options.h"

#include "ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace desktop {
namespace {

// Accepts exactly WIDTHxHEIGHT, each side from 16 to 8192, and writes frame only on success. For
// "480x720" the x is at index 3: the first number must end right there and the second at the end
// of the text, so "480x", "x720" and "480x720x2" are all refused.
bool parseFrame(const std::string& text, engine::Size& frame) {
    const size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 == text.size()) {
        return false;
    }
    char* end = nullptr;
    // Cleared first because strtol sets errno on overflow but never resets it; the one test below
    // then covers both numbers.
    errno = 0;
    const long w = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) {
        return false;
    }
    const long h = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0' || errno != 0 || w < 16 || h < 16 || w > 8192 || h > 8192) {
        return false;
    }
    frame = engine::Size(float(w), float(h));
    return true;
}

bool parseSeed(const std::string& text, uint32_t& seed) {
    // Digits only, since strtoull would also take spaces and a sign, and would turn "-1" into a
    // huge value. Ten characters are enough for the largest seed, 4294967295, and cannot overflow
    // the 64-bit result; 4294967296 also has ten and is caught by the range test.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 10) {
        return false;
    }
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (value > 0xFFFFFFFFull) {
        return false;
    }
    seed = static_cast<uint32_t>(value);
    return true;
}

bool parseScale(const std::string& text, float& scale) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // strtof also reads "nan" and "inf". A NaN would slip through both range comparisons, as each
    // is false for it, so isfinite has to be tested separately.
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value < 0.1f || value > 8) {
        return false;
    }
    scale = value;
    return true;
}

}  // namespace

bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    using Setter = std::function<bool(const std::string&)>;
    // The setters hold references to options and live only as long as this call. One that returns
    // false may already have stored its value, so options should not be used after a failure.
    const std::map<std::string, Setter> valued = {
        {"--frame", [&](const std::string& v) { return parseFrame(v, options.frame); }},
        {"--data-dir",
         [&](const std::string& v) {
             options.dataDir = v;
             return !v.empty();
         }},
        {"--resources",
         [&](const std::string& v) {
             options.resources = v;
             return !v.empty();
         }},
        {"--lang",
         [&](const std::string& v) {
             options.lang = v;
             return !v.empty();
         }},
        {"--seed",
         [&](const std::string& v) {
             uint32_t seed = 0;
             if (!parseSeed(v, seed)) {
                 return false;
             }
             options.seed = seed;
             return true;
         }},
        {"--ad-server",
         [&](const std::string& v) {
             options.adServer = v;
             // Unlike the other text options this one accepts an empty value, which is the same as
             // the default of no server.
             return true;
         }},
        {"--event-log",
         [&](const std::string& v) {
             options.eventLog = v;
             return !v.empty();
         }},
        {"--script",
         [&](const std::string& v) {
             options.script = v;
             return !v.empty();
         }},
        {"--shots",
         [&](const std::string& v) {
             options.shots = v;
             return !v.empty();
         }},
        {"--window-scale", [&](const std::string& v) { return parseScale(v, options.windowScale); }},
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Flags are matched as whole words before any splitting at "=", so "--headless=1" is not
        // taken as the flag and ends up as an unknown option.
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        std::string value;
        bool inlineValue = false;
        const size_t eq = arg.find('=');
        // Splits at the first "=" only, so a value may contain more of them: "--script=a=b.txt"
        // gives the value "a=b.txt".
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        auto it = valued.find(arg);
        if (it == valued.end()) {
            error = arg.rfind("-", 0) == 0 ? "unknown option " + arg : "unexpected argument " + arg;
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // Advancing i consumes the value, so the loop doesn't read it again as an option. The
            // word is taken whatever it looks like, even with leading dashes.
            value = argv[++i];
        }
        if (!it->second(value)) {
            error = "bad value for " + arg + ": '" + value + "'";
            return false;
        }
    }
    return true;
}

// The script section comes from the command table through scriptHelpText, so a new command shows
// up here without an edit; a new option has to be added to this text by hand.
std::string usageText(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --headless           draw offscreen (no window); also used when there is no display\n"
           "  --frame WxH          device frame size in pixels (default 480x720)\n"
           "  --window-scale S     window size as a multiple of the frame (default 1)\n"
           "  --data-dir DIR       writable directory (default $XDG_DATA_HOME/" +
           program +
           "/)\n"
           "  --resources DIR      resource root (default: the current directory)\n"
           "  --lang CODE          language, e.g. en, ja, zh (default: the locale's)\n"
           "  --seed N             seed of the random generator\n"
           "  --ad-server URL      base address of the ad and tips server (default: none)\n"
           "  --event-log FILE     write custom events, opened URLs and audio requests there\n"
           "  --script FILE        run a script of commands (see below), then exit\n"
           "  --shots DIR          where shot and dump write their files (default ./shots)\n"
           "  --help               this text\n"
           "script commands, one per line (# starts a comment):\n" +
           scriptHelpText() +
           "  (X, Y in pixels of the frame from its top-left corner: window pixels at\n"
           "  --window-scale 1; scripts run on the 1/60 s virtual clock in a window too)\n";
}

}  // namespace desktop
