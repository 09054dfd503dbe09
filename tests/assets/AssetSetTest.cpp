// The committed asset set, loaded through the engine as the game loads it:
// every sheet parses, every frame the code looks up by name exists with the
// size the screens rely on, and every layout holds its widgets with the right
// kind and pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/HeadlessHarness.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace {

using engine::Size;
namespace ui = engine::ui;

// Pads with a leading zero to at least two digits, so 3 gives "03" and 12 gives "12". The sheet
// and frame names below are built with this padding and looked up as exact strings.
std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Stems without extension: loadSheet adds ".plist" and ".png" to each. The twelve month sheets are
// not listed here because their stems are numbers, made in a loop by SetUpTestSuite.
std::vector<std::string> startupSheets() {
    return {"cellcommon", "titlesheet", "main", "stages", "loading", "digits"};
}

// One headless engine for the suite, the committed Resources/ as resource
// root, log lines collected so a test can require that nothing was missing.
class AssetSet : public ::testing::Test {
protected:
    // Loads everything once, and the tests then share the frame cache. The order matters: the
    // resource root has to be set before the first loadSheet, which passes bare file names.
    static void SetUpTestSuite() {
        harness_ = new engine::HeadlessHarness();
        engine::FileUtils::getInstance()->setResourceRoot(HUARONG_RESOURCES_DIR);
        // The sink is swapped for the length of the loading and then put back, so loadLogs_ holds
        // what was logged while the sheets were read and nothing from the tests.
        engine::LogSink previous = engine::setLogSink([](const std::string& line) { loadLogs_.push_back(line); });
        // loadSheet can lower this flag but not raise it, so it has to start true before the first
        // sheet.
        allLoaded_ = true;
        for (const auto& s : startupSheets()) loadSheet(s);
        // Month sheets have the stems "01" to "12".
        for (int m = 1; m <= 12; ++m) loadSheet(twoDigits(m));
        engine::setLogSink(previous);
    }
    // The frames are dropped while the harness still exists, so the cache is emptied before the
    // engine it was filled under goes away.
    static void TearDownTestSuite() {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        delete harness_;
        harness_ = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so a sheet that
        // did not load is reported with its log instead of as a string of missing frames.
        ASSERT_TRUE(allLoaded_) << "a sheet of " << HUARONG_RESOURCES_DIR << " did not load:\n" << logText(loadLogs_);
        logs_.clear();
        previousSink_ = engine::setLogSink([](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override { engine::setLogSink(previousSink_); }

    // A failure is recorded rather than asserted, so the remaining sheets are still tried and one
    // run's log covers them all.
    static void loadSheet(const std::string& stem) {
        if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(stem + ".plist", stem + ".png")) {
            allLoaded_ = false;
        }
    }
    // The tests compare the result with null before using it, so that a missing frame is reported
    // by name instead of crashing the run.
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->findSpriteFrame(name);
    }
    // The default argument is read afresh at each call, so logText() shows the lines of the
    // running test up to that moment. SetUp passes loadLogs_ instead.
    static std::string logText(const std::vector<std::string>& lines = logs_) {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }

    static engine::HeadlessHarness* harness_;
    // Lines logged since the running test began, or since a test last cleared them. Static, so the
    // sink lambda can reach it without capturing anything.
    static std::vector<std::string> logs_;
    // Kept apart from logs_, which SetUp empties before each test and which would otherwise lose
    // the messages from loading.
    static std::vector<std::string> loadLogs_;
    static bool allLoaded_;
    engine::LogSink previousSink_;
};

engine::HeadlessHarness* AssetSet::harness_ = nullptr;
std::vector<std::string> AssetSet::logs_;
std::vector<std::string> AssetSet::loadLogs_;
bool AssetSet::allLoaded_ = false;

TEST_F(AssetSet, SheetsLoadWithoutComplaint) {
    EXPECT_TRUE(loadLogs_.empty()) << logText(loadLogs_);
    // The minimum is the sum of the sets checked below: 31 piece frames (3 shapes of 10 and one
    // large piece), 12 months of 5 overlays, 10 digits and 12 loading frames, 113 together.
    // Buttons and other pictures come on top, hence at least and not exactly.
    EXPECT_GE(engine::SpriteFrameCache::getInstance()->getSpriteFrameCount(), 31u + 12 * 5 + 10 + 12);
}

TEST_F(AssetSet, PiecesHaveOneHundredUnitsPerCell) {
    struct Kind {
        std::string prefix;
        float w, h;
    };
    // Sizes are width by height at 100 units a cell: the second kind is one cell wide and two
    // tall, the third two wide and one tall. Each has ten variants, such as "cellbg-2-03.png".
    const Kind kinds[] = {{"cellbg-1-", 100, 100}, {"cellbg-2-", 100, 200}, {"cellbg-3-", 200, 100}};
    for (const auto& k : kinds) {
        for (int v = 1; v <= 10; ++v) {
            std::string name = k.prefix + twoDigits(v) + ".png";
            auto* f = frame(name);
            ASSERT_NE(f, nullptr) << name;
            EXPECT_EQ(f->getOriginalSize(), Size(k.w, k.h)) << name;
        }
    }
    // The two by two piece has a single picture, so it stands outside the loop over variants.
    ASSERT_NE(frame("zelzel.png"), nullptr);
    EXPECT_EQ(frame("zelzel.png")->getOriginalSize(), Size(200, 200));
}

TEST_F(AssetSet, EveryMonthHasFiveOverlaysThatFitTheSmallestPiece) {
    for (int m = 1; m <= 12; ++m) {
        for (int n = 1; n <= 5; ++n) {
            // Month 3, overlay 5 gives "03-1-05.png". The size is checked as an upper limit, since
            // an overlay may be smaller than the 100 by 100 cell it lies on.
            std::string name = twoDigits(m) + "-1-" + twoDigits(n) + ".png";
            auto* f = frame(name);
            ASSERT_NE(f, nullptr) << name;
            EXPECT_LE(f->getOriginalSize().width, 100) << name;
            EXPECT_LE(f->getOriginalSize().height, 100) << name;
        }
    }
}

TEST_F(AssetSet, BackgroundDigitsAndLoadingLoop) {
    ASSERT_NE(frame("title.png"), nullptr);
    EXPECT_EQ(frame("title.png")->getOriginalSize(), Size(480, 720));
    // One size for all digits: a digit row never shifts when a value changes.
    ASSERT_NE(frame("0.png"), nullptr);
    // The zero is the reference for the other nine digits, so redrawing all ten at a new size
    // passes as long as they agree and stay at least 30 high.
    Size digit = frame("0.png")->getOriginalSize();
    EXPECT_GE(digit.height, 30) << "digits must stay readable on a phone";
    for (int d = 1; d <= 9; ++d) {
        std::string name = std::to_string(d) + ".png";
        ASSERT_NE(frame(name), nullptr) << name;
        EXPECT_EQ(frame(name)->getOriginalSize(), digit) << name;
    }
    ASSERT_NE(frame("loading01.png"), nullptr);
    // The first picture sets the size for the other eleven; a different size would make the
    // animation jump between frames.
    Size loading = frame("loading01.png")->getOriginalSize();
    for (int i = 2; i <= 12; ++i) {
        std::string name = "loading" + twoDigits(i) + ".png";
        ASSERT_NE(frame(name), nullptr) << name;
        EXPECT_EQ(frame(name)->getOriginalSize(), loading) << name;
    }
}

TEST_F(AssetSet, ButtonLooksComeInPairsOfOneSize) {
    // Looks the code sets by name; a pressed look and each switched look must
    // match the normal one so a button never jumps when its look changes.
    const std::vector<std::vector<std::string>> families = {
        {"btnAuto", "btnAutoMoving"}, {"btnBgm", "btnBgmOff"}, {"btnSe", "btnSeOff"}, {"btnCross"}};
    // The first name of a family gives the reference size. For btnAuto four pictures are compared:
    // btnAuto, btnAutoOn, btnAutoMoving and btnAutoMovingOn.
    for (const auto& family : families) {
        ASSERT_NE(frame(family[0] + ".png"), nullptr) << family[0];
        Size size = frame(family[0] + ".png")->getOriginalSize();
        for (const auto& look : family) {
            // The ending "On" marks the pressed look, not a switch that is on; the switched-off
            // look has "Off" in its own stem. A family of one name still needs its pressed
            // picture.
            for (const std::string& name : {look + ".png", look + "On.png"}) {
                ASSERT_NE(frame(name), nullptr) << name;
                EXPECT_EQ(frame(name)->getOriginalSize(), size) << name;
            }
        }
    }
}

TEST_F(AssetSet, LogoImagesLoadAsFiles) {
    auto* cache = engine::TextureCache::getInstance();
    // These pictures are loaded by file name through the texture cache and need no sheet. The
    // background must fill the 480 by 720 design area exactly, while the logos need only fit
    // inside it.
    engine::Texture* bg = cache->addImage("logoBg.png");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getContentSize(), Size(480, 720));
    for (const char* file : {"logo.png", "teamQvx.png"}) {
        engine::Texture* t = cache->addImage(file);
        ASSERT_NE(t, nullptr) << file;
        EXPECT_LE(t->getContentSize().width, 480) << file;
        EXPECT_LE(t->getContentSize().height, 720) << file;
    }
}

struct Expected {
    std::string name;
    std::string kind;  // engine type name: Button, ImageView, Text
};

// One layout file with the widgets it must hold. The list is a minimum: further widgets in the
// file are not reported. popUp turns on the extra checks of the root panel.
struct LayoutCase {
    std::string file;
    bool popUp;
    std::vector<Expected> widgets;
};

std::vector<LayoutCase> layoutCases() {
    std::vector<Expected> mainWidgets = {{"btnAuto", "Button"}, {"btnHelp", "Button"}, {"btnRetry", "Button"}};
    // Five digit places each for time and steps, ImgTimeD1 to ImgTimeD5 and ImgStepD1 to
    // ImgStepD5. With the three buttons the main layout has 13 expected widgets.
    for (int i = 1; i <= 5; ++i) {
        mainWidgets.push_back({"ImgTimeD" + std::to_string(i), "ImageView"});
        mainWidgets.push_back({"ImgStepD" + std::to_string(i), "ImageView"});
    }
    return {
        {"title.json",
         false,
         {{"btnStart", "Button"},
          {"btnBgm", "Button"},
          {"btnSe", "Button"},
          {"btnHelp", "Button"},
          {"btnZel", "Button"},
          {"btnRanking", "Button"}}},
        {"stages.json",
         false,
         {{"imgLeftDigit", "ImageView"},
          {"imgCenterDigit", "ImageView"},
          {"imgRightDigit", "ImageView"},
          {"btnBack", "Button"},
          {"btnGo", "Button"},
          {"btnLeftUp", "Button"},
          {"btnLeftDown", "Button"},
          {"btnCenterUp", "Button"},
          {"btnCenterDown", "Button"},
          {"btnRightUp", "Button"},
          {"btnRightDown", "Button"}}},
        {"helpLayer.json", true, {{"btnClose", "Button"}}},
        {"main.json", false, mainWidgets},
        {"victory.json", true, {{"btnVicQuit", "Button"}}},
        {"quit.json", true, {{"btnQuitYes", "Button"}, {"btnQuitNo", "Button"}}},
        {"configLayer.json",
         true,
         {{"btnBGM", "Button"},
          {"btnSE", "Button"},
          {"btnClose", "Button"},
          {"btnHelp", "Button"},
          {"btnQuit", "Button"}}},
        {"zelLayer.json", true, {{"btnClose", "Button"}, {"lblTips", "Text"}}},
    };
}

TEST_F(AssetSet, LayoutsHoldTheirWidgetsWithEveryPicture) {
    for (const auto& lc : layoutCases()) {
        SCOPED_TRACE(lc.file);
        // Cleared for each layout, so that a message from one file is not blamed on the next.
        logs_.clear();
        ui::Widget* root = ui::LayoutReader::createFromFile(lc.file);
        ASSERT_NE(root, nullptr) << logText();
        // A missing frame is logged while reading: every picture must resolve.
        EXPECT_TRUE(logs_.empty()) << logText();
        for (const auto& w : lc.widgets) {
            ui::Widget* found = root->findWidget(w.name);
            ASSERT_NE(found, nullptr) << w.name;
            // The type name is compared as text, so a widget of another kind under the right name
            // fails here.
            EXPECT_EQ(found->getTypeName(), w.kind) << w.name;
        }
        if (lc.popUp) {
            // The veil: the whole design area, translucent, swallowing touches.
            auto* veil = dynamic_cast<ui::Panel*>(root);
            ASSERT_NE(veil, nullptr);
            EXPECT_EQ(veil->getContentSize(), Size(480, 720));
            EXPECT_TRUE(veil->isTouchEnabled());
            EXPECT_TRUE(veil->isSwallowTouches());
            ASSERT_TRUE(veil->getBackgroundColor().has_value());
            // Both ends are excluded: alpha 0 would leave the screen behind undimmed and 255 would
            // hide it.
            EXPECT_GT(veil->getBackgroundColor()->a, 0);
            EXPECT_LT(veil->getBackgroundColor()->a, 255);
        }
    }
}

TEST_F(AssetSet, SwitchesStartInTheirOnLook) {
    struct Switch {
        std::string file, widget, normal, pressed;
    };
    // The last two rows name widgets btnBGM and btnSE but pictures btnBgm and btnSe. The
    // difference in case is real, and the comparisons are exact.
    const Switch switches[] = {{"title.json", "btnBgm", "btnBgm.png", "btnBgmOn.png"},
                               {"title.json", "btnSe", "btnSe.png", "btnSeOn.png"},
                               {"configLayer.json", "btnBGM", "btnBgm.png", "btnBgmOn.png"},
                               {"configLayer.json", "btnSE", "btnSe.png", "btnSeOn.png"}};
    for (const auto& s : switches) {
        ui::Widget* root = ui::LayoutReader::createFromFile(s.file);
        ASSERT_NE(root, nullptr) << s.file;
        auto* b = root->findWidget<ui::Button>(s.widget);
        ASSERT_NE(b, nullptr) << s.file << " " << s.widget;
        EXPECT_EQ(b->getNormalFrameName(), s.normal) << s.file << " " << s.widget;
        EXPECT_EQ(b->getPressedFrameName(), s.pressed) << s.file << " " << s.widget;
    }
}

// Overlap of two rectangles with some area (touching edges do not count).
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so a box whose bottom edge is at 535 does not overlap a board
    // whose top edge is at 535.
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

TEST_F(AssetSet, PlayScreenLeavesTheBoardClearAndShowsItsCountersAbove) {
    ui::Widget* root = ui::LayoutReader::createFromFile("main.json");
    ASSERT_NE(root, nullptr);
    EXPECT_GE(root->getContentSize().width, 480);
    EXPECT_GE(root->getContentSize().height, 720);
    // The board spans x 40 to 440 and y 35 to 535, which is four by five cells of 100 units. Y
    // grows upward, so the counters and buttons have the strip from 535 to 720.
    const engine::Rect board(40, 35, 400, 500);
    // Visits the direct children of the root, whose boxes can be compared with the board as they
    // stand. Widgets nested deeper are not measured.
    for (engine::Node* child : root->getChildren()) {
        auto* w = dynamic_cast<ui::Widget*>(child);
        ASSERT_NE(w, nullptr);
        engine::Rect box = w->getBoundingBox();
        SCOPED_TRACE(w->getName());
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_LE(box.getMaxX(), 480);
        EXPECT_GE(box.getMinY(), 0);
        EXPECT_LE(box.getMaxY(), 720);
        const std::string& name = w->getName();
        // rfind with position 0 tests for a prefix: names beginning with "Img" are the counter
        // digits. Other widgets, such as a backdrop, may lie over the board as long as they take
        // no touches.
        bool countsOrActs = w->getTypeName() == "Button" || name.rfind("Img", 0) == 0;
        if (countsOrActs) {
            EXPECT_FALSE(overlaps(box, board)) << "covers the board";
            EXPECT_GE(box.getMinY(), board.getMaxY()) << "counters and buttons sit above the board";
        }
        if (name.rfind("Img", 0) == 0) {
            // Each counter place starts at zero, so the screen shows valid digits before the code
            // sets any.
            EXPECT_EQ(dynamic_cast<ui::ImageView*>(w)->getFrameName(), "0.png");
        }
        // Nothing else in the layout may take the board's touches.
        if (overlaps(box, board)) {
            EXPECT_FALSE(w->isTouchEnabled());
        }
    }
}

TEST_F(AssetSet, TipsLabelHasAFallbackText) {
    ui::Widget* root = ui::LayoutReader::createFromFile("zelLayer.json");
    ASSERT_NE(root, nullptr);
    auto* label = root->findWidget<ui::Text>("lblTips");
    ASSERT_NE(label, nullptr);
    // size() counts bytes, not characters, so text in a multi-byte script passes the limit with
    // fewer than 41 characters.
    EXPECT_GT(label->getText().size(), 40u);
    EXPECT_GT(label->getTextAreaSize().width, 0);
}

}  // namespace
