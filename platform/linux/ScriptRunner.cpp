/*
 * Parses and runs the small line-based script language that drives the program. One static table
 * describes every command: its argument shape, help text, optional check and action. parseScript
 * uses it to validate the whole script before anything runs, scriptHelpText to print it, and
 * ScriptRunner::run to carry the commands out in order. Checks and actions report failure as a
 * non-empty reason string, to which the parser and the runner add the source name and line number.
 * Most actions go through the runner's driver; the others use the scene controller or the output
 * directory.
 */
#include "ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "engine/core/PlainName.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeDump.h"
#include "engine/scene/SceneController.h"

namespace desktop {
namespace {

using engine::SceneController;
using engine::Vec2;

// What a command's words after its name are.
enum class Args {
    Numbers,       // minArgs..maxArgs numbers
    Name,          // exactly one word
    OptionalName,  // zero or one word
    NameNumbers,   // one word, then minArgs - 1 .. maxArgs - 1 numbers
};

// One row of the command table. Adding a command means adding a row; the parser, the help and the
// runner pick it up from there.
struct CommandSpec {
    const char* name;
    Args args;
    // Both bounds count every word after the command, the name included: drag-widget has 3 and 4,
    // which is a name plus two or three numbers. Only the Numbers and NameNumbers shapes are
    // tested against them.
    size_t minArgs;
    size_t maxArgs;
    const char* usage;  // for --help: the line as written, then what it does
    const char* help;
    // Extra checks on the parsed command; returns a reason, "" when fine.
    std::function<std::string(const ScriptCommand&)> check;
    // Runs the command; returns a reason, "" on success.
    std::function<std::string(ScriptRunner&, const ScriptCommand&)> run;
};

// The whole word has to be a finite number: "3px" leaves end on the p, and "inf" or "nan" fail
// isfinite. value is overwritten even when the result is false.
bool parseNumber(const std::string& word, float& value) {
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    return !word.empty() && *end == '\0' && std::isfinite(value);
}

// Output files stay inside the shots directory: plain names only.
using engine::isPlainFileName;

// Both limits are included. A drag of 601 seconds gives "drag needs 0 to 600 seconds".
std::string checkSeconds(float seconds, float most, const char* command) {
    if (seconds < 0 || seconds > most) {
        std::ostringstream reason;
        reason << command << " needs 0 to " << most << " seconds";
        return reason.str();
    }
    return "";
}

// Rounds to the nearest whole frame: with an interval of 1/60 s the default drag of 0.25 s is 15
// frames, and 0 s is 0 frames. The controller is asked at run time, so this belongs in actions and
// not in checks, which run before the application launches.
int framesFor(double seconds) {
    return static_cast<int>(std::lround(seconds / SceneController::getInstance()->getAnimationInterval()));
}

// For commands whose file name is optional. No name and "-" both mean stdout, so neither is held
// to the file name rule.
std::string checkOutputName(const ScriptCommand& c) {
    if (!c.args.empty() && c.args[0] != "-" && !isPlainFileName(c.args[0])) {
        return "'" + c.args[0] + "' is not a plain file name";
    }
    return "";
}

const std::vector<CommandSpec>& commandTable() {
    // Built on the first call and kept until the program ends, which is why findCommand can hand
    // out pointers to its rows. A nullptr check makes an empty std::function, which parseScript
    // tests for before calling.
    static const std::vector<CommandSpec> table = {
        {"wait", Args::Numbers, 1, 1, "wait SECONDS", "advance game time",
         [](const ScriptCommand& c) { return checkSeconds(c.numbers[0], 86400, "wait"); },
         [](ScriptRunner& r, const ScriptCommand& c) {
             r.driver().runSeconds(c.numbers[0]);
             return std::string();
         }},
        {"wait-http", Args::Numbers, 0, 1, "wait-http [SECONDS]",
         "run frames as HTTP answers arrive until none is pending (fails after SECONDS of real time, default 60)",
         [](const ScriptCommand& c) { return c.numbers.empty() ? "" : checkSeconds(c.numbers[0], 3600, "wait-http"); },
         [](ScriptRunner& r, const ScriptCommand& c) {
             // The limit is optional, and numbers holds only what was written, so an empty list
             // selects the default.
             const double limit = c.numbers.empty() ? 60 : c.numbers[0];
             return r.driver().runUntilNetworkIdle(limit) ? std::string() : r.driver().getError();
         }},
        {"wait-http-sent", Args::Numbers, 0, 1, "wait-http-sent [SECONDS]",
         "run frames as HTTP answers arrive until every request sent has reached its server, answered or not "
         "(fails after SECONDS of real time, default 60)",
         [](const ScriptCommand& c) {
             return c.numbers.empty() ? "" : checkSeconds(c.numbers[0], 3600, "wait-http-sent");
         },
         [](ScriptRunner& r, const ScriptCommand& c) {
             const double limit = c.numbers.empty() ? 60 : c.numbers[0];
             return r.driver().runUntilRequestsSent(limit) ? std::string() : r.driver().getError();
         }},
        {"wait-gone", Args::NameNumbers, 1, 2, "wait-gone NAME [SECONDS]",
         "run a frame each time another thread hands work to the main thread, until no visible widget of that name "
         "is left (fails after SECONDS of real time, default 60)",
         [](const ScriptCommand& c) { return c.numbers.empty() ? "" : checkSeconds(c.numbers[0], 3600, "wait-gone"); },
         [](ScriptRunner& r, const ScriptCommand& c) {
             // Game time stands still while the other thread works, so what
             // follows does not depend on how long that took.
             const double limit = c.numbers.empty() ? 60 : c.numbers[0];
             return r.driver().runUntilGone(c.args[0], limit) ? std::string() : r.driver().getError();
         }},
        {"tap", Args::Numbers, 2, 2, "tap X Y", "press and release at a window pixel (top-left origin)", nullptr,
         [](ScriptRunner& r, const ScriptCommand& c) {
             r.driver().tapPixel(Vec2(c.numbers[0], c.numbers[1]));
             return std::string();
         }},
        {"drag", Args::Numbers, 4, 5, "drag X1 Y1 X2 Y2 [SECONDS]",
         "press, move along the line, release (window pixels; default 0.25 s)",
         [](const ScriptCommand& c) { return c.numbers.size() == 5 ? checkSeconds(c.numbers[4], 600, "drag") : ""; },
         [](ScriptRunner& r, const ScriptCommand& c) {
             // The duration is the fifth number; with four, the default applies. It becomes a
             // count of frames, so a drag takes game time rather than real time.
             const double seconds = c.numbers.size() == 5 ? c.numbers[4] : 0.25;
             r.driver().dragPixels(Vec2(c.numbers[0], c.numbers[1]), Vec2(c.numbers[2], c.numbers[3]),
                                   framesFor(seconds));
             return std::string();
         }},
        {"tap-widget", Args::Name, 1, 1, "tap-widget NAME",
         "tap the centre of the visible widget of that name (the front-most one)", nullptr,
         [](ScriptRunner& r, const ScriptCommand& c) {
             return r.driver().tapWidget(c.args[0]) ? std::string() : r.driver().getError();
         }},
        {"tap-if-shown", Args::Name, 1, 1, "tap-if-shown NAME",
         "tap-widget NAME when a widget of that name is visible; nothing otherwise", nullptr,
         [](ScriptRunner& r, const ScriptCommand& c) {
             return r.driver().tapWidgetIfShown(c.args[0]) ? std::string() : r.driver().getError();
         }},
        {"drag-widget", Args::NameNumbers, 3, 4, "drag-widget NAME DX DY [SECONDS]",
         "press that widget's centre, move by DX, DY design units (y up), release (default 0.25 s)",
         [](const ScriptCommand& c) {
             // numbers leaves out the widget name: "drag-widget block4 70 0 1.5" has four args but
             // three numbers, and the duration is numbers[2].
             return c.numbers.size() == 3 ? checkSeconds(c.numbers[2], 600, "drag-widget") : "";
         },
         [](ScriptRunner& r, const ScriptCommand& c) {
             const double seconds = c.numbers.size() == 3 ? c.numbers[2] : 0.25;
             return r.driver().dragWidget(c.args[0], Vec2(c.numbers[0], c.numbers[1]), framesFor(seconds))
                        ? std::string()
                        : r.driver().getError();
         }},
        {"shot", Args::Name, 1, 1, "shot NAME.png", "write the frame to the shots directory",
         [](const ScriptCommand& c) {
             const std::string& n = c.args[0];
             if (!isPlainFileName(n)) {
                 return "'" + n + "' is not a plain file name";
             }
             // Five characters at least, so that ".png" alone is refused. The comparison is
             // case-sensitive, so "a.PNG" is refused too.
             if (n.size() < 5 || n.compare(n.size() - 4, 4, ".png") != 0) {
                 return std::string("shot needs a NAME.png");
             }
             return std::string();
         },
         [](ScriptRunner& r, const ScriptCommand& c) {
             std::string path, error;
             if (!r.outputPath(c.args[0], path, error)) {
                 return error;
             }
             engine::Image* image = SceneController::getInstance()->captureFrame();
             // A missing image and a failed save give the same message.
             return image && image->saveToFile(path) ? std::string() : "cannot write " + path;
         }},
        {"dump", Args::OptionalName, 0, 1, "dump FILE | dump -",
         "the running scene's node tree, to a file in the shots directory or stdout", checkOutputName,
         [](ScriptRunner& r, const ScriptCommand& c) {
             const std::string text = engine::dumpNodeTree(SceneController::getInstance()->getRunningScene());
             if (c.args.empty() || c.args[0] == "-") {
                 // Flushed at once so that the dump is out before later commands produce any
                 // output.
                 std::cout << text << std::flush;
                 return std::string();
             }
             std::string path, error;
             if (!r.outputPath(c.args[0], path, error)) {
                 return error;
             }
             std::ofstream out(path);
             out << text;
             // A file that could not be opened leaves the stream in a failed state, so the write
             // above does nothing and this test reports it.
             return out ? std::string() : "cannot write " + path;
         }},
        {"expect-widget", Args::Name, 1, 1, "expect-widget NAME",
         "fail unless a visible widget of that name is in the running scene", nullptr,
         [](ScriptRunner& r, const ScriptCommand& c) {
             return r.driver().findVisibleWidget(c.args[0]) ? std::string() : r.driver().getError();
         }},
        {"quit", Args::Numbers, 0, 0, "quit", "end with status 0", nullptr,
         [](ScriptRunner& r, const ScriptCommand&) {
             r.requestQuit();
             return std::string();
         }},
    };
    return table;
}

// Exact, case-sensitive match; null when there is no such command. The pointer stays valid because
// the table is never changed or destroyed while scripts run.
const CommandSpec* findCommand(const std::string& name) {
    for (const CommandSpec& spec : commandTable()) {
        if (name == spec.name) {
            return &spec;
        }
    }
    return nullptr;
}

// Two different bounds are read as the only choices: 2 and 3 give "2 or 3". This fits the table
// because no row's bounds are more than one apart; a wider range would need other wording.
std::string countText(size_t least, size_t most) {
    return least == most ? std::to_string(least) : std::to_string(least) + " or " + std::to_string(most);
}

// Checks the words of one command against its spec and fills in its numbers.
std::string parseArguments(const CommandSpec& spec, ScriptCommand& command) {
    const size_t count = command.args.size();
    const std::string name = command.name;
    // Index of the first word to read as a number; it becomes 1 when a name comes first.
    size_t firstNumber = 0;
    switch (spec.args) {
        case Args::Name:
            if (count != 1) {
                return name + " takes one name";
            }
            // Name shapes return before the number loop, so a widget called "42" stays a name and
            // numbers stays empty.
            return "";
        case Args::OptionalName:
            if (count > 1) {
                return name + " takes one name";
            }
            return "";
        case Args::NameNumbers:
            // "drag-widget block4 70" has two words where three are the least, and the message
            // takes one off each bound for the name: "a name and 2 or 3 numbers".
            if (count < spec.minArgs || count > spec.maxArgs) {
                return name + " takes a name and " + countText(spec.minArgs - 1, spec.maxArgs - 1) + " numbers";
            }
            firstNumber = 1;
            break;
        case Args::Numbers:
            if (count < spec.minArgs || count > spec.maxArgs) {
                return name + " takes " + countText(spec.minArgs, spec.maxArgs) + " numbers";
            }
            break;
    }
    // From here numbers[i] is args[i + firstNumber]: for "wait-gone loading 5" args[0] is
    // "loading" and numbers[0] is 5.
    for (size_t i = firstNumber; i < count; ++i) {
        float value = 0;
        if (!parseNumber(command.args[i], value)) {
            return "'" + command.args[i] + "' is not a number";
        }
        command.numbers.push_back(value);
    }
    return "";
}

}  // namespace

// Splits the text into lines and words and appends one checked command for each line that has any.
// It stops at the first bad line with "source:line: reason" in error; the commands before that
// line stay in the vector, so callers must go by the result.
bool parseScript(const std::string& text, const std::string& source, std::vector<ScriptCommand>& commands,
                 std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so that the reported number matches the one an editor
        // shows.
        ++number;
        // A # starts a comment even inside a word, as there is no quoting: "shot a#b.png" becomes
        // "shot a".
        const size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> parts;
        // Extraction skips every kind of white space, so indentation, tabs and the carriage return
        // of a Windows line ending do no harm.
        for (std::string w; words >> w;) {
            parts.push_back(w);
        }
        if (parts.empty()) {
            continue;
        }
        const std::string where = source + ":" + std::to_string(number) + ": ";
        const CommandSpec* spec = findCommand(parts[0]);
        if (!spec) {
            error = where + "unknown command '" + parts[0] + "'";
            return false;
        }
        ScriptCommand command;
        command.name = parts[0];
        command.line = number;
        command.args.assign(parts.begin() + 1, parts.end());
        std::string reason = parseArguments(*spec, command);
        // The check runs only once the argument counts are known to be right, because checks read
        // args[0] or numbers[0] without testing the size.
        if (reason.empty() && spec->check) {
            reason = spec->check(command);
        }
        if (!reason.empty()) {
            error = where + reason;
            return false;
        }
        commands.push_back(command);
    }
    return true;
}

std::string scriptHelpText() {
    std::string text;
    for (const CommandSpec& spec : commandTable()) {
        std::string usage = spec.usage;
        // Pads the usage to a column of 36, or to two spaces past its end when it is longer, so
        // the help text never touches it. "wait SECONDS" has 12 characters and gets 24 spaces.
        usage.resize(std::max<size_t>(usage.size() + 2, 36), ' ');
        text += "  " + usage + spec.help + "\n";
    }
    return text;
}

// The source name is used as the prefix of error messages; the directory is not created until a
// command needs an output path.
ScriptRunner::ScriptRunner(std::string source, std::string shotsDir)
    : _source(std::move(source)), _shotsDir(std::move(shotsDir)) {}

// Runs the commands in order and stops at the first failure, with the place and reason left in
// _error. They have to come from parseScript: the actions index args and numbers directly, and
// their checks are not repeated here.
bool ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        const CommandSpec* spec = findCommand(command.name);
        const std::string reason = spec ? spec->run(*this, command) : "unknown command";
        if (!reason.empty()) {
            // The result reads like "tour.txt:7: tap-widget: reason".
            _error = _source + ":" + std::to_string(command.line) + ": " + command.name + ": " + reason;
            return false;
        }
        // Looked at after each command, so the one that asks for the end still completes. The
        // remaining commands are skipped and the script counts as successful.
        if (_quit || SceneController::getInstance()->isEndRequested()) {
            break;
        }
    }
    return true;
}

// Creates the output directory when needed and joins the name to it. Callers must have checked
// that the name is a plain file name, because joining an absolute path would replace the directory
// instead of extending it.
bool ScriptRunner::outputPath(const std::string& name, std::string& path, std::string& error) const {
    std::error_code ec;
    // The error_code form reports failure without throwing, and a directory that already exists is
    // not an error, so this can run for every file written.
    std::filesystem::create_directories(_shotsDir, ec);
    if (ec) {
        error = "cannot create " + _shotsDir + ": " + ec.message();
        return false;
    }
    path = (std::filesystem::path(_shotsDir) / name).string();
    return true;
}

}  // namespace desktop
