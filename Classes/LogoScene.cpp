/*
 * Builds the opening scene and drives it by a chain of callbacks, without a timer of its own. init
 * starts the first logo's sequence, whose last step calls _showSecondLogo; the last step of the
 * second sequence calls _transToMenu, which replaces the scene. At 2 s per logo the menu begins to
 * fade in after 4 s and stands alone after 5 s.
 */
#include "LogoScene.h"

#include "BaseScene.h"
#include "MenuScene.h"
#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/CrossFade.h"
#include "engine/scene/SceneController.h"
#include "engine/scene/Sprite.h"

using engine::Vec2;

namespace {

const char* const kBackground = "logoBg.png";
const char* const kFirstLogo = "logo.png";
const char* const kSecondLogo = "teamQvx.png";

// A logo sprite from its image file; a missing file (logged by the engine)
// gives an empty sprite, so the time line stays the same.
engine::Sprite* logoSprite(const char* file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}

// Fade in 0.5 s, shown 1 s, fade out 0.5 s, then next.
engine::Action* logoSequence(std::function<void()> next) {
    return engine::Sequence::create(engine::FadeIn::create(0.5f), engine::Delay::create(1.0f),
                                    engine::FadeOut::create(0.5f), engine::CallFunc::create(std::move(next)));
}

}  // namespace

engine::Scene* LogoScene::createScene() {
    // The layer first: its initialisation registers the scene's background frame.
    LogoScene* layer = LogoScene::create();
    BaseScene* scene = BaseScene::create(kBackground);
    engine::log("logo create bc end");
    if (scene && layer) {
        scene->addChild(layer);
    }
    engine::log("logo create add layer end");
    return scene;
}

LogoScene* LogoScene::create() {
    return engine::create<LogoScene>();
}

LogoScene::~LogoScene() {
    engine::releaseAndClear(_secondLogo);
}

bool LogoScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // The file name doubles as the frame name, and createScene passes that same name to
    // BaseScene::create. The frame spans the whole texture.
    if (engine::Texture* texture = engine::TextureCache::getInstance()->addImage(kBackground)) {
        const engine::Size size = texture->getContentSize();
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, size.width, size.height)), kBackground);
    }

    engine::Sprite* firstLogo = logoSprite(kFirstLogo);
    _secondLogo = logoSprite(kSecondLogo);
    _secondLogo->retain();
    for (engine::Sprite* logo : {firstLogo, _secondLogo}) {
        logo->setPosition(Vec2(240, 360));
        // Both logos share one position and are added at once, so the second must start invisible
        // or it would show during the first one's two seconds.
        logo->setOpacity(0);
        addChild(logo);
    }
    firstLogo->runAction(logoSequence([this] { _showSecondLogo(); }));
    return true;
}

void LogoScene::_showSecondLogo() {
    _secondLogo->runAction(logoSequence([this] { _transToMenu(); }));
}

void LogoScene::_transToMenu() {
    // The whole menu is built before the fade starts, so what MenuScene::init does with music and
    // ads happens while the second logo has just faded out.
    engine::Scene* menu = MenuScene::createScene();
    engine::log("logo trans");
    engine::SceneController::getInstance()->replaceScene(engine::CrossFade::create(1.0f, menu));
}
