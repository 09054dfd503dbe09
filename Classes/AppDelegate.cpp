#include "AppDelegate.h"

#include "BaseScene.h"
#include "GameApplication.h"
#include "engine/backend/View.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/SceneController.h"

engine::Application* createGameApplication() {
    return new AppDelegate();
}

void AppDelegate::initGLContextAttrs() {
    engine::View::setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::SceneController* controller = engine::SceneController::getInstance();
    if (!controller->getView()) {
        controller->setView(engine::View::create("zelzel slide puzzle"));
    }
    if (engine::View* view = controller->getView()) {
        view->setDesignResolutionSize(480, 720, engine::ResolutionPolicy::NoBorder);
    }
    controller->setDisplayStats(false);
    controller->setAnimationInterval(1.0 / 60);

    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"cellcommon", "titlesheet", "main", "stages", "loading", "digits"}) {
        frames->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
    }
    // The screens come next; until then the title background stands alone.
    controller->runWithScene(BaseScene::create());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::SceneController::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::SceneController::getInstance()->startAnimation();
}
