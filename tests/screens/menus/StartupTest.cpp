// Start-up: the launch sequence on a headless harness, the logo scene's time
// line with background and foreground, and the first-launch copy of the
// database with the ways it can fail. Each launch runs in a fresh process.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BaseScene.h"
#include "FreshProcess.h"
#include "LogoScene.h"
#include "MenuScene.h"
#include "MenuWorld.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/backend/View.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/CrossFade.h"
#include "engine/scene/SceneController.h"
#include "engine/scene/Sprite.h"

namespace {

namespace fs = std::filesystem;
using menutest::findFirst;

// Counts only what lies directly in dir, files and folders alike, without descending. The
// iterator's constructor throws when dir does not exist, so callers pass a directory that has been
// made already.
size_t entries(const std::string& dir) {
    size_t n = 0;
    for (auto it = fs::directory_iterator(dir); it != fs::directory_iterator(); ++it) {
        ++n;
    }
    return n;
}

// Each expectation below reads a singleton or a file that the launch has filled, so the whole test
// body has to run inside the child process, where the launch takes place.
TEST(Startup, LaunchPreparesDisplayLanguageDatabaseAndSheetsThenRunsTheLogo) {
    const std::string data = menutest::makeDataDir("launch");
    testsupport::inFreshProcess([&] {
        // The window is 9:16 while the design area of 480 x 720 is 2:3. The two scale ratios
        // therefore differ, and the scale check further down can tell which one the launch picked.
        engine::HeadlessHarness harness(engine::Size(1080, 1920));
        // Deliberately unusual values, set before the launch: the 8, 8, 8, 8, 24, 8 read back
        // afterwards can then only have been set by the launch itself.
        engine::View::setGLContextAttrs(engine::GLContextAttrs{5, 6, 5, 0, 16, 0});
        std::vector<std::string> logged;
        // The sink holds a reference to the local vector, so it is taken away again right after
        // the launch; that also keeps later lines out of the exact comparison below.
        engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
        menutest::launchGame(data);
        engine::setLogSink(nullptr);

        const engine::GLContextAttrs attrs = engine::View::getGLContextAttrs();
        EXPECT_EQ(std::vector<int>({attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth, attrs.stencil}),
                  std::vector<int>({8, 8, 8, 8, 24, 8}));
        engine::SceneController* controller = engine::SceneController::getInstance();
        EXPECT_EQ(controller->getWinSize().width, 480);
        EXPECT_EQ(controller->getWinSize().height, 720);
        // Width gives 1080 / 480 = 2.25 and height 1920 / 720 = 2.67. With the larger one the
        // design area covers the window and its sides are cut off: 480 * 2.67 = 1280 pixels for a
        // window of 1080.
        EXPECT_FLOAT_EQ(controller->getView()->getScale(), 1920.0f / 720);  // no border: the larger ratio
        EXPECT_DOUBLE_EQ(controller->getAnimationInterval(), 1.0 / 60);
        EXPECT_FALSE(controller->isDisplayStats());
        const auto paths = engine::FileUtils::getInstance()->getSearchPaths();
        // Calling front() on an empty vector is undefined, so the test has to stop here instead of
        // going on.
        ASSERT_FALSE(paths.empty());
        EXPECT_EQ(paths.front(), std::string(HUARONG_RESOURCES) + "/ja-jp/");
        // Compares the bytes of the copy with the shipped file, so a copy that merely exists or is
        // cut short does not pass.
        EXPECT_EQ(menutest::readFile(data + "huarong.sqlite"),
                  menutest::readFile(std::string(HUARONG_RESOURCES) + "/huarong.sqlite"));
        // A frame of each of the six sheets, and the logo background.
        for (const char* frame : {"cellbg-1-01.png", "title.png", "boardFrame.png", "dialPlate.png", "loading12.png",
                                  "9.png", "logoBg.png"}) {
            EXPECT_NE(engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame), nullptr) << frame;
        }
        // The exact list also shows that the launch logged nothing else, such as a failed database
        // copy.
        EXPECT_EQ(logged, (std::vector<std::string>{"logo create bc end", "logo create add layer end"}));

        harness.runFrames(1);
        auto* scene = dynamic_cast<BaseScene*>(menutest::runningScene());
        ASSERT_NE(scene, nullptr);
        auto* logo = findFirst<LogoScene>(scene->getContentLayer());
        ASSERT_NE(logo, nullptr) << "the logo layer sits in the content layer";
        // Stops the test unless there are exactly two children, because the indexes 0 and 1 are
        // used without a further check.
        ASSERT_EQ(logo->getChildrenCount(), 2u);
        engine::Node* first = logo->getChildren()[0];
        engine::Node* second = logo->getChildren()[1];
        // The middle of the 480 x 720 design area, not of the window.
        EXPECT_EQ(first->getPosition().x, 240);
        EXPECT_EQ(first->getPosition().y, 360);
        EXPECT_EQ(first->getOpacity(), 0);
        EXPECT_EQ(second->getOpacity(), 0);
        // The background "logoBg.png" fills the design area behind the content.
        auto* background = dynamic_cast<engine::Sprite*>(scene->getChildren()[0]);
        ASSERT_NE(background, nullptr);
        // Both sides are looked up as frames of the shared cache, so the sprite has to use the
        // cached frame and not a separate one for the same picture.
        EXPECT_EQ(background->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->findSpriteFrame("logoBg.png"));
    });
}

// Samples the opacity of both logos along the time line, stops the clock in the middle of a fade,
// then lets the rest run up to the menu.
TEST(Startup, LogoTimeLineHoldsStillInTheBackgroundAndEndsInTheMenu) {
    const std::string data = menutest::makeDataDir("logo");
    testsupport::inFreshProcess([&] {
        engine::HeadlessHarness harness;
        menutest::launchGame(data);
        harness.runFrames(1);
        auto* logo = findFirst<LogoScene>(menutest::runningScene());
        ASSERT_NE(logo, nullptr);
        logo->retain();  // to look at it once the scene is gone
        engine::Node* first = logo->getChildren()[0];
        engine::Node* second = logo->getChildren()[1];
        // Times count from the first sample loop's start. The 128 entries lie inside a fade, where
        // a shifted time line shows at once; the 255 entries lie where a logo is fully visible.
        const struct {
            double at;
            int first, second;
        } timeLine[] = {{0.25, 128, 0}, {1.0, 255, 0}, {1.75, 128, 0}, {2.25, 0, 128}, {3.0, 0, 255}, {3.75, 0, 128}};
        double now = 0;
        for (const auto& step : timeLine) {
            // runSeconds takes a duration while the table holds points in time, so only the
            // difference is run: from 1.75 to 2.25 that is 0.5 s.
            harness.runSeconds(step.at - now);
            now = step.at;
            // A tolerance of 10 out of 255 allows for the frame on which the sample falls, yet
            // still tells 128 from 0 and from 255.
            EXPECT_NEAR(first->getOpacity(), step.first, 10) << "at " << step.at << " s";
            EXPECT_NEAR(second->getOpacity(), step.second, 10) << "at " << step.at << " s";
        }
        // In the background nothing advances; back in the foreground it goes on.
        engine::SceneController* controller = engine::SceneController::getInstance();
        // The static_cast is valid only as long as the application started by launchGame is an
        // AppDelegate.
        AppDelegate* app = static_cast<AppDelegate*>(engine::Application::getInstance());
        // Taken at 3.75 s, half-way through the second logo's fade. Were time to go on, this value
        // would change; a sample taken while the logo holds still would prove nothing.
        const int before = second->getOpacity();
        const double gameTime = controller->getGameTime();
        app->applicationDidEnterBackground();
        // Ten seconds are far more than the time line has left, so time that leaked through would
        // already have brought up the menu.
        harness.runSeconds(10);
        EXPECT_EQ(second->getOpacity(), before);
        EXPECT_EQ(controller->getGameTime(), gameTime);
        // The time line goes on from 3.75 s, which is why the next checks speak of 4.25 s and 5.25
        // s and leave out the ten seconds in between.
        app->applicationWillEnterForeground();

        std::vector<std::string> logged;
        engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
        harness.runSeconds(0.5);  // 4.25 s: the cross-fade runs
        // While the transition runs, the CrossFade is itself the running scene, so the cast is
        // made on the scene and not on one of its children.
        EXPECT_NE(dynamic_cast<engine::CrossFade*>(menutest::runningScene()), nullptr);
        harness.runSeconds(1.0);  // 5.25 s: the menu
        engine::setLogSink(nullptr);
        EXPECT_NE(findFirst<MenuScene>(menutest::runningScene()), nullptr);
        EXPECT_EQ(findFirst<LogoScene>(menutest::runningScene()), nullptr);
        // The one reference left is the retain made above. A higher count would mean that
        // something still holds the logo after its scene has gone.
        EXPECT_EQ(logo->getReferenceCount(), 1u) << "released by the scene graph";
        // Exactly one line: a time line that started the transition twice would log it twice.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), "logo trans"), 1);
        logo->release();
    });
}

// One first-launch copy of the database, and what start-up leaves behind.
struct CopyCase {
    const char* name;
    // Runs in the child process, before the copy is tried. Both paths end in a slash, because file
    // names are appended to them directly.
    std::function<void(const std::string& resources, const std::string& data)> prepare;
    // The expected return value, which also decides which state of the data directory is checked
    // afterwards.
    bool copied;
    // Looked for as a part of the single logged line, so "cannot write" matches whatever else the
    // message says.
    const char* logLine;  // what start-up says, "" for nothing
};

TEST(Startup, DatabaseCopyIsWholeOrAbsent) {
    const std::string shipped = menutest::readFile(std::string(HUARONG_RESOURCES) + "/huarong.sqlite");
    // The disk-full case cuts writes off at 16384 bytes. A shipped file no larger than that would
    // be copied whole, and the case would test nothing.
    ASSERT_GT(shipped.size(), 16384u);
    const std::vector<CopyCase> cases = {
        {"first-launch", [](const std::string&, const std::string&) {}, true, ""},
        {"resource-missing", [](const std::string& res, const std::string&) { fs::remove(res + "huarong.sqlite"); },
         false, "AppDelegate: the shipped huarong.sqlite cannot be read; no database copy made"},
        {"resource-empty",
         [](const std::string& res, const std::string&) { std::ofstream(res + "huarong.sqlite", std::ios::trunc); },
         false, "AppDelegate: the shipped huarong.sqlite cannot be read; no database copy made"},
        {"not-writable",
         [](const std::string&, const std::string& data) { fs::create_directory(data + "huarong.sqlite.tmp"); }, false,
         "cannot write"},
        // The disk fills up part way: the write is cut short at 16 KiB.
        {"disk-full",
         [](const std::string&, const std::string&) {
             // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
             // signal ignored the write returns an error instead, and the copy code gets to handle
             // it.
             signal(SIGXFSZ, SIG_IGN);
             const rlimit limit{16384, 16384};
             // Sets the soft and the hard limit for the whole process. It ends with the child, so
             // the parent and the later cases write without it.
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         false, "cannot write"},
    };
    for (const CopyCase& c : cases) {
        const std::string resources = menutest::makeDataDir(std::string("copy-res-") + c.name);
        const std::string data = menutest::makeDataDir(std::string("copy-data-") + c.name);
        // Starts each case from a good private copy, which prepare may remove or empty without
        // touching the shipped file.
        fs::copy_file(std::string(HUARONG_RESOURCES) + "/huarong.sqlite", resources + "huarong.sqlite");
        // The not-writable case itself puts a folder under the temporary file's name. That one
        // entry is expected to remain; a failed copy may add nothing to it.
        const size_t blockers = c.name == std::string("not-writable") ? 1 : 0;
        testsupport::inFreshProcess([&] {
            // Has to come before ensureWritableDatabase, as it creates the condition under which
            // the copy is tried.
            c.prepare(resources, data);
            engine::FileUtils::getInstance()->setResourceRoot(resources);
            engine::FileUtils::getInstance()->setWritableDir(data);
            std::vector<std::string> logged;
            engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
            EXPECT_EQ(AppDelegate::ensureWritableDatabase(), c.copied) << c.name;
            engine::setLogSink(nullptr);
            if (*c.logLine == '\0') {
                // The streamed message is evaluated only when the expectation fails, that is when
                // logged holds a line, so front() is not called on an empty vector.
                EXPECT_TRUE(logged.empty()) << c.name << ": " << logged.front();
            } else {
                ASSERT_EQ(logged.size(), 1u) << c.name;
                EXPECT_NE(logged[0].find(c.logLine), std::string::npos) << c.name << ": " << logged[0];
            }
        });
        // These checks run in the parent and look at the disk, so they see what the child really
        // left there.
        if (c.copied) {
            EXPECT_EQ(menutest::readFile(data + "huarong.sqlite"), shipped) << c.name;
            EXPECT_EQ(entries(data), 1u) << c.name << ": no temporary file left";
        } else {
            EXPECT_FALSE(fs::exists(data + "huarong.sqlite")) << c.name;
            EXPECT_EQ(entries(data), blockers) << c.name << ": nothing left behind";
        }
    }
}

// The three contents are an empty file, 3000 letters and a bare header text. None is a usable
// database, yet each one must be reported as present and stay as it is.
TEST(Startup, AnExistingCopyIsNeverCheckedOrReplaced) {
    const std::string data = menutest::makeDataDir("existing");
    for (const std::string& content : {std::string(), std::string(3000, 'x'), std::string("SQLite format 3")}) {
        // The temporary stream is destroyed at the end of the statement, which writes out and
        // closes the file before the child starts.
        std::ofstream(data + "huarong.sqlite", std::ios::binary | std::ios::trunc) << content;
        testsupport::inFreshProcess([&] {
            engine::FileUtils::getInstance()->setResourceRoot(HUARONG_RESOURCES);
            engine::FileUtils::getInstance()->setWritableDir(data);
            EXPECT_TRUE(AppDelegate::ensureWritableDatabase());
        });
        EXPECT_EQ(menutest::readFile(data + "huarong.sqlite"), content);
    }
}

}  // namespace
