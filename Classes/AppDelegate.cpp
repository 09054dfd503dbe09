#include "AppDelegate.h"

#include <cstdio>
#include <string>
#include <vector>

#include "GameApplication.h"
#include "LogoScene.h"
#include "Utils/AtomicFile.h"
#include "Utils/Localizer.h"
#include "engine/backend/View.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneController.h"

namespace {

const char* const kWindowTitle = "zelzel slide puzzle";
const char* const kDatabaseFileName = "huarong.sqlite";
const char* const kSheets[] = {"cellcommon", "titlesheet", "main", "stages", "loading", "digits"};
// The logo scene's pictures, loaded right after the sheets.
const char* const kLogoPictures[] = {"logoBg.png", "logo.png", "teamQvx.png"};

}  // namespace

engine::Application* createGameApplication() {
    return new AppDelegate();
}

void AppDelegate::initGLContextAttrs() {
    engine::View::setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8});
}

bool AppDelegate::ensureWritableDatabase() {
    // The writable path already ends with a separator.
    const std::string path = engine::FileUtils::getInstance()->getWritableDir() + kDatabaseFileName;
    if (std::FILE* existing = std::fopen(path.c_str(), "r")) {
        // An existing copy is the game's database, whatever it holds.
        std::fclose(existing);
        return true;
    }
    const auto shipped = engine::FileUtils::getInstance()->readBytes(kDatabaseFileName);
    if (!shipped || shipped->empty()) {
        engine::log("AppDelegate: the shipped %s cannot be read; no database copy made", kDatabaseFileName);
        return false;
    }
    // Written whole to a temporary file and renamed into place, so a copy cut
    // short (full disk, crash) never passes for the database at a later launch.
    if (!myUtils::replaceFileAtomically(path, shipped->data(), shipped->size())) {
        engine::log("AppDelegate: cannot write %s; no database copy made", path.c_str());
        return false;
    }
    return true;
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::SceneController* controller = engine::SceneController::getInstance();
    if (!controller->getView()) {
        controller->setView(engine::View::create(kWindowTitle));
    }
    if (engine::View* view = controller->getView()) {
        view->setDesignResolutionSize(480, 720, engine::ResolutionPolicy::NoBorder);
    }
    controller->setDisplayStats(false);
    controller->setAnimationInterval(1.0 / 60);

    myUtils::Localizer::getInstance()->initLocalize();
    ensureWritableDatabase();

    // Decoding the sheets' and logos' pictures is most of the time to the
    // first frame: the texture cache decodes them side by side, then the
    // sheets and the logo scene find their textures there.
    std::vector<std::string> pictures;
    for (const char* sheet : kSheets) {
        pictures.push_back(std::string(sheet) + ".png");
    }
    pictures.insert(pictures.end(), std::begin(kLogoPictures), std::end(kLogoPictures));
    engine::TextureCache::getInstance()->addImages(pictures);

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) {
        frames->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
    }

    controller->runWithScene(LogoScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::SceneController::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::SceneController::getInstance()->startAnimation();
}
