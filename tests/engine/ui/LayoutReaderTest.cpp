/*
 * Writes layout files to a temporary directory, loads them through LayoutReader and checks the
 * widgets that come out. The fixture points FileUtils at that directory, so the tests name files
 * without a path. One layout serves the tests of the tree, of a missing picture and of touch
 * handling; two malformed files and an absent one cover the failures, which give null and one log
 * line. The log lines, the layer and the harness come from the WidgetTest base.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "WidgetTestSupport.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace engine::ui;

namespace {

// The layout packs in several cases. The frame is listed first but has z 1, so it must end up
// after its siblings; imgGone names a picture that cannot be found; btnClose gives no size. Child
// positions are relative to the parent, so btnClose sits at (90 + 150, 235 + 60) = (240, 295).
const char* kPopup = R"({
  "layout": 1,
  "root": {
    "type": "Panel", "name": "root", "size": [480, 720], "color": [0, 0, 0, 128], "touchEnabled": true,
    "children": [
      {"type": "Panel", "name": "frame", "position": [90, 235], "size": [300, 250], "image": "wide.png", "zOrder": 1,
       "children": [
         {"type": "Text", "name": "lblTips", "position": [150, 150], "size": [260, 100], "text": "ヒント", "fontSize": 18},
         {"type": "Button", "name": "btnClose", "position": [150, 60], "normal": "n.png", "pressed": "p.png"}
       ]},
      {"type": "ImageView", "name": "imgBack", "position": [240, 360], "image": "wide.png", "opacity": 100,
       "visible": false, "scale": 2},
      {"type": "ImageView", "name": "imgGone", "image": "missing-frame.png", "size": [30, 40]}
    ]
  }
})";

class LayoutReaderTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's files.
        dir_ = fs::temp_directory_path() / ("huarong-layout-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before a test reads them.
        std::ofstream(dir_ / "popup.json") << kPopup;
        std::ofstream(dir_ / "broken.json") << "{\"layout\": 1, \"root\": {";
        // Valid JSON, unlike the file above, which stops in the middle of an object; here the root
        // merely lacks its name.
        std::ofstream(dir_ / "nameless.json") << R"({"layout": 1, "root": {"type": "Panel", "size": [1, 1]}})";
        FileUtils::getInstance()->setResourceRoot(dir_.string());
        FileUtils::getInstance()->setSearchPaths({});
    }
    void TearDown() override {
        WidgetTest::TearDown();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(LayoutReaderTest, BuildsTheWidgetTreeOfAFile) {
    Widget* root = LayoutReader::createFromFile("popup.json");
    ASSERT_NE(root, nullptr);
    // The one reference is the pool's, so a caller who wants to keep the tree must add it to a
    // parent or retain it.
    EXPECT_EQ(root->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(root));

    auto* panel = dynamic_cast<Panel*>(root);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(480, 720));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_TRUE(panel->isSwallowTouches());
    ASSERT_TRUE(panel->getBackgroundColor().has_value());
    EXPECT_EQ(*panel->getBackgroundColor(), Color4B(0, 0, 0, 128));

    // Children keep file order among equal z-orders; the frame (z 1) is drawn last.
    ASSERT_EQ(root->getChildrenCount(), 3u);
    EXPECT_EQ(root->getChildren()[0]->getName(), "imgBack");
    EXPECT_EQ(root->getChildren()[1]->getName(), "imgGone");
    EXPECT_EQ(root->getChildren()[2]->getName(), "frame");

    auto* close = root->findWidget<Button>("btnClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPosition(), Vec2(150, 60));
    EXPECT_EQ(close->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The file gives the button neither a size nor a touch setting; both values come from the
    // widget itself.
    EXPECT_EQ(close->getContentSize(), Size(100, 50));
    EXPECT_EQ(close->getPressedFrameName(), "p.png");
    EXPECT_TRUE(close->isTouchEnabled());

    auto* tips = root->findWidget<Text>("lblTips");
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getText(), "ヒント");
    EXPECT_EQ(tips->getFontName(), "ipagp.ttf");
    EXPECT_EQ(tips->getContentSize(), Size(260, 100));

    auto* back = root->findWidget<ImageView>("imgBack");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getOpacity(), 100);
    EXPECT_FALSE(back->isVisible());
    EXPECT_FLOAT_EQ(back->getScale(), 2.0f);
    // Content size is the size before scaling, so the scale of 2 does not show in it.
    EXPECT_EQ(back->getContentSize(), Size(160, 40));
    EXPECT_FALSE(back->isTouchEnabled());
}

TEST_F(LayoutReaderTest, AMissingFrameIsLoggedByNameAndItsWidgetHasNoPicture) {
    Widget* root = LayoutReader::createFromFile("popup.json");
    ASSERT_NE(root, nullptr);
    // A missing picture is not fatal: it costs one log line, and the rest of the tree is still
    // built.
    EXPECT_EQ(logLinesWith("missing-frame.png"), 1);
    auto* gone = root->findWidget<ImageView>("imgGone");
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->getFrameName(), "");
    EXPECT_EQ(gone->getContentSize(), Size(30, 40));  // the file's size stands in
}

TEST_F(LayoutReaderTest, BadFilesGiveNullAndOneLineNamingFileAndReason) {
    struct Case {
        const char* file;
        const char* reason;
    };
    for (Case c :
         {Case{"absent.json", "not found"}, Case{"broken.json", "not valid JSON"}, Case{"nameless.json", "'name'"}}) {
        SCOPED_TRACE(c.file);
        // Drops what the previous case logged, so that the single line counted below belongs to
        // this file.
        logLines_.clear();
        EXPECT_EQ(LayoutReader::createFromFile(c.file), nullptr);
        ASSERT_EQ(logLines_.size(), 1u);
        EXPECT_NE(logLines_[0].find(c.file), std::string::npos) << logLines_[0];
        EXPECT_NE(logLines_[0].find(c.reason), std::string::npos) << logLines_[0];
    }
}

TEST_F(LayoutReaderTest, ALoadedPopUpSwallowsTouchesAndItsButtonAnswers) {
    Button* behind = Button::create("n.png");
    behind->setName("btnBehind");
    behind->setPosition(240, 360);
    layer_->addChild(behind);
    std::vector<std::string> heard;
    behind->setTouchEventListener([&](Widget*, TouchEventType t) {
        if (t == TouchEventType::Ended)
            heard.push_back("behind");
    });

    Widget* root = LayoutReader::createFromFile("popup.json");
    ASSERT_NE(root, nullptr);
    root->findWidget("btnClose")->setTouchEventListener([&](Widget*, TouchEventType t) {
        if (t == TouchEventType::Ended)
            heard.push_back("close");
    });
    layer_->addChild(root, 1000);
    harness_->runFrames(1);

    // The root panel covers the whole design area. This point misses btnClose, which spans y 270
    // to 320, so nothing may be heard. The next point misses btnBehind, which spans y 335 to 385,
    // so it tries the close button by itself.
    harness_->tap(Vec2(240, 360));            // on the veil, over the button behind
    harness_->tap(Vec2(90 + 150, 235 + 60));  // the close button inside the frame
    EXPECT_EQ(heard, (std::vector<std::string>{"close"}));

    // The scene dump shows the widgets and their pictures, not their insides.
    const std::string dump = dumpNodeTree(root);
    EXPECT_NE(dump.find("Button name=\"btnClose\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("frame=\"n.png\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("Text name=\"lblTips\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("text=\"ヒント\""), std::string::npos) << dump;
    // A Sprite anywhere in the text would mean that a widget's inner nodes had found their way
    // into the dump.
    EXPECT_EQ(dump.find("Sprite"), std::string::npos) << dump;
}

}  // namespace
