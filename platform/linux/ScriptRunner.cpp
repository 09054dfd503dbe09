#include "ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "engine/backend/View.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeDump.h"
#include "engine/scene/SceneController.h"

namespace desktop {
namespace {

using engine::SceneController;
using engine::TouchPhase;
using engine::Vec2;

struct Shape {
    size_t minNumbers;
    size_t maxNumbers;
    bool takesName;  // one word instead of numbers
};

const std::map<std::string, Shape>& commandShapes() {
    static const std::map<std::string, Shape> shapes = {
        {"wait", {1, 1, false}}, {"tap", {2, 2, false}}, {"drag", {4, 5, false}},         {"tap-widget", {0, 0, true}},
        {"shot", {0, 0, true}},  {"dump", {0, 0, true}}, {"expect-widget", {0, 0, true}}, {"quit", {0, 0, false}},
    };
    return shapes;
}

bool parseNumber(const std::string& word, float& value) {
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    return !word.empty() && *end == '\0' && std::isfinite(value);
}

// Output files stay inside the shots directory: plain names only.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name[0] == '.') {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool parseScript(const std::string& text, const std::string& source, std::vector<ScriptCommand>& commands,
                 std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string w; words >> w;) {
            parts.push_back(w);
        }
        if (parts.empty()) {
            continue;
        }
        const std::string where = source + ":" + std::to_string(number) + ": ";
        auto shape = commandShapes().find(parts[0]);
        if (shape == commandShapes().end()) {
            error = where + "unknown command '" + parts[0] + "'";
            return false;
        }
        ScriptCommand command;
        command.name = parts[0];
        command.line = number;
        command.args.assign(parts.begin() + 1, parts.end());
        const Shape& s = shape->second;
        if (s.takesName) {
            const bool optional = command.name == "dump";
            if (command.args.size() > 1 || (command.args.empty() && !optional)) {
                error = where + command.name + " takes one name";
                return false;
            }
        } else {
            if (command.args.size() < s.minNumbers || command.args.size() > s.maxNumbers) {
                error = where + command.name + " takes " +
                        (s.minNumbers == s.maxNumbers
                             ? std::to_string(s.minNumbers)
                             : std::to_string(s.minNumbers) + " or " + std::to_string(s.maxNumbers)) +
                        " numbers";
                return false;
            }
            for (const std::string& a : command.args) {
                float v = 0;
                if (!parseNumber(a, v)) {
                    error = where + "'" + a + "' is not a number";
                    return false;
                }
                command.numbers.push_back(v);
            }
            if (command.name == "wait" && (command.numbers[0] < 0 || command.numbers[0] > 86400)) {
                error = where + "wait needs 0 to 86400 seconds";
                return false;
            }
            if (command.name == "drag" && command.numbers.size() == 5 &&
                (command.numbers[4] < 0 || command.numbers[4] > 600)) {
                error = where + "drag needs 0 to 600 seconds";
                return false;
            }
        }
        if ((command.name == "shot" || command.name == "dump") && !command.args.empty() && command.args[0] != "-" &&
            !isPlainFileName(command.args[0])) {
            error = where + "'" + command.args[0] + "' is not a plain file name";
            return false;
        }
        if (command.name == "shot" &&
            (command.args[0].size() < 5 || command.args[0].compare(command.args[0].size() - 4, 4, ".png") != 0)) {
            error = where + "shot needs a NAME.png";
            return false;
        }
        commands.push_back(command);
    }
    return true;
}

ScriptRunner::ScriptRunner(std::string source, std::string shotsDir)
    : _source(std::move(source)), _shotsDir(std::move(shotsDir)) {}

bool ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        if (!execute(command)) {
            return false;
        }
        if (_quit || SceneController::getInstance()->isEndRequested()) {
            break;
        }
    }
    return true;
}

bool ScriptRunner::fail(const ScriptCommand& command, const std::string& reason) {
    _error = _source + ":" + std::to_string(command.line) + ": " + command.name + ": " + reason;
    return false;
}

void ScriptRunner::frames(int count) {
    SceneController* controller = SceneController::getInstance();
    for (int i = 0; i < count && !controller->isEndRequested(); ++i) {
        controller->runFrame(controller->getAnimationInterval());
    }
}

bool ScriptRunner::outputPath(const ScriptCommand& command, const std::string& name, std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(_shotsDir, ec);
    if (ec) {
        return fail(command, "cannot create " + _shotsDir + ": " + ec.message());
    }
    path = (std::filesystem::path(_shotsDir) / name).string();
    return true;
}

bool ScriptRunner::execute(const ScriptCommand& command) {
    SceneController* controller = SceneController::getInstance();
    const double interval = controller->getAnimationInterval();
    auto* input = engine::TouchInput::getInstance();
    const std::string& name = command.name;

    if (name == "wait") {
        frames(static_cast<int>(std::lround(command.numbers[0] / interval)));
        return true;
    }
    if (name == "tap") {
        const Vec2 p(command.numbers[0], command.numbers[1]);
        input->handle(TouchPhase::Began, 0, p);
        frames(1);
        input->handle(TouchPhase::Ended, 0, p);
        frames(1);
        return true;
    }
    if (name == "drag") {
        const Vec2 from(command.numbers[0], command.numbers[1]);
        const Vec2 to(command.numbers[2], command.numbers[3]);
        const double seconds = command.numbers.size() == 5 ? command.numbers[4] : 0.25;
        const int steps = std::max(1, static_cast<int>(std::lround(seconds / interval)));
        input->handle(TouchPhase::Began, 0, from);
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            input->handle(TouchPhase::Moved, 0, from + (to - from) * (float(i) / float(steps)));
        }
        input->handle(TouchPhase::Ended, 0, to);
        frames(1);
        return true;
    }
    if (name == "quit") {
        _quit = true;
        return true;
    }

    engine::Scene* scene = controller->getRunningScene();
    if (name == "tap-widget" || name == "expect-widget") {
        // Where several nodes share the name (a pop-up's button over the
        // screen's own), the one in front is what a player sees and taps.
        engine::Node* node = engine::findVisibleNodeByName(scene, command.args[0]);
        if (!node) {
            if (!engine::findNodeByName(scene, command.args[0])) {
                return fail(command, "no widget named '" + command.args[0] + "' in the running scene");
            }
            return fail(command, "widget '" + command.args[0] + "' is hidden");
        }
        if (name == "expect-widget") {
            return true;
        }
        const engine::Size size = node->getContentSize();
        const Vec2 centre = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        const Vec2 pixel = controller->convertToUI(centre);
        const engine::Size frame = controller->getView()->getFrameSize();
        if (pixel.x < 0 || pixel.y < 0 || pixel.x >= frame.width || pixel.y >= frame.height) {
            return fail(command, "widget '" + command.args[0] + "' lies outside the frame");
        }
        input->handle(TouchPhase::Began, 0, pixel);
        frames(1);
        input->handle(TouchPhase::Ended, 0, pixel);
        frames(1);
        return true;
    }
    if (name == "shot") {
        std::string path;
        if (!outputPath(command, command.args[0], path)) {
            return false;
        }
        engine::Image* image = controller->captureFrame();
        if (!image || !image->saveToFile(path)) {
            return fail(command, "cannot write " + path);
        }
        return true;
    }
    if (name == "dump") {
        const std::string text = engine::dumpNodeTree(scene);
        if (command.args.empty() || command.args[0] == "-") {
            std::cout << text << std::flush;
            return true;
        }
        std::string path;
        if (!outputPath(command, command.args[0], path)) {
            return false;
        }
        std::ofstream out(path);
        out << text;
        if (!out) {
            return fail(command, "cannot write " + path);
        }
        return true;
    }
    return fail(command, "not implemented");
}

}  // namespace desktop
