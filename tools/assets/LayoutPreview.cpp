// huarong-layout-preview: shows layouts in the headless engine the way the
// game's screens show them, and writes the frame as a PNG for review.
//
//   huarong-layout-preview --layout NAME.json [--layout NAME.json ...]
//       [--frame WxH] [--resources DIR] [--month MM] [--board] [--out FILE.png]
//
// The scene is built like the game's: the background frame "title.png" fills
// the screen at the design scale (no-border policy), and the layouts lie in a
// content layer scaled down so the whole 480 × 720 design area stays visible.
// Several --layout options stack (a pop-up over a screen). --board adds the
// opening position on the 400 × 500 board at (40, 35) of the first layout,
// built from the same frames as the play screen's pieces.
#include "engine/backend/HeadlessHarness.h"
#include "engine/backend/View.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int usage(const char* why) {
    if (why)
        std::fprintf(stderr, "huarong-layout-preview: %s\n", why);
    std::fprintf(stderr,
                 "usage: huarong-layout-preview --layout NAME.json [--layout NAME.json ...] [--frame WxH]\n"
                 "       [--resources DIR] [--month MM] [--board] [--out FILE.png]\n");
    return 2;
}

// The opening position: {first cell, piece kind} with 1 = 1 × 1, 2 = vertical,
// 3 = horizontal, 4 = the 2 × 2 block.
struct Piece {
    int cell, kind;
};
const Piece kOpening[] = {{0, 2}, {1, 4}, {3, 2}, {8, 2}, {9, 3}, {11, 2}, {13, 1}, {14, 1}, {16, 1}, {19, 1}};

engine::Node* openingBoard(const std::string& month) {
    auto* board = engine::ColorLayer::create(engine::Color4B(92, 97, 99, 255), 400, 500);
    int variant = 0;
    for (const auto& p : kOpening) {
        int row = p.cell / 4, col = p.cell % 4;
        int height = (p.kind == 2 || p.kind == 4) ? 2 : 1;
        char base[32], overlay[32];
        if (p.kind == 4) {
            std::snprintf(base, sizeof base, "zelzel.png");
            std::snprintf(overlay, sizeof overlay, "zelzel.png");
        } else {
            std::snprintf(base, sizeof base, "cellbg-%d-%02d.png", p.kind, 1 + (variant * 3) % 10);
            std::snprintf(overlay, sizeof overlay, "%s-1-%02d.png", month.c_str(), 1 + variant % 5);
            ++variant;
        }
        auto* sprite = engine::Sprite::createWithSpriteFrameName(base);
        auto* top = engine::Sprite::createWithSpriteFrameName(overlay);
        if (!sprite || !top)
            return board;
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition({100.0f * col, 100.0f * (5 - row - height)});
        top->setPosition({sprite->getContentSize().width / 2, sprite->getContentSize().height / 2});
        sprite->addChild(top);
        board->addChild(sprite);
    }
    return board;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> layouts;
    std::string resources = "Resources", out = "preview.png", month = "01";
    int fw = 480, fh = 720;
    bool board = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--layout" && hasValue) {
            layouts.push_back(argv[++i]);
        } else if (a == "--resources" && hasValue) {
            resources = argv[++i];
        } else if (a == "--out" && hasValue) {
            out = argv[++i];
        } else if (a == "--month" && hasValue) {
            month = argv[++i];
        } else if (a == "--frame" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &fw, &fh) != 2 || fw <= 0 || fh <= 0)
                return usage("bad --frame");
        } else if (a == "--board") {
            board = true;
        } else {
            return usage(("unknown argument " + a).c_str());
        }
    }
    if (layouts.empty())
        return usage("no --layout given");

    int problems = 0;
    engine::setLogSink([&problems](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        ++problems;
    });
    engine::HeadlessHarness harness(engine::Size(static_cast<float>(fw), static_cast<float>(fh)));
    engine::FileUtils::getInstance()->setResourceRoot(std::filesystem::absolute(resources).string());
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"cellcommon", "titlesheet", "main", "stages", "loading", "digits"}) {
        frames->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
    }
    frames->addSpriteFramesWithFile(month + ".plist", month + ".png");

    auto* scene = engine::Scene::create();
    auto* background = engine::Sprite::createWithSpriteFrameName("title.png");
    if (background) {
        background->setPosition({240, 360});
        scene->addChild(background, 0);
    }
    // Scaled down so the whole design area shows, centred (bars show the background).
    float rx = fw / 480.0f, ry = fh / 720.0f;
    auto* content = engine::Layer::create();
    content->setContentSize({480, 720});
    content->setIgnoreAnchorPointForPosition(false);
    content->setAnchorPoint({0.5f, 0.5f});
    content->setPosition({240, 360});
    content->setScale(std::min(rx, ry) / std::max(rx, ry));
    scene->addChild(content, 1);
    for (size_t i = 0; i < layouts.size(); ++i) {
        engine::ui::Widget* root = engine::ui::LayoutReader::createFromFile(layouts[i]);
        if (!root)
            return 1;
        content->addChild(root, static_cast<int>(i) * 1000);
        if (i == 0 && board) {
            engine::Node* b = openingBoard(month);
            b->setPosition({40, 35});
            root->addChild(b);
        }
    }
    harness.runScene(scene);
    harness.runFrames(2);
    if (!harness.saveScreenshot(out)) {
        std::fprintf(stderr, "huarong-layout-preview: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("layout preview: %s at %dx%d -> %s (%d log lines)\n", layouts.back().c_str(), fw, fh, out.c_str(),
                problems);
    return problems == 0 ? 0 : 1;
}
