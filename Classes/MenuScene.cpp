#include "MenuScene.h"

#include "BaseScene.h"
#include "DomesticAdLayer.h"
#include "StageLayer.h"
#include "TitleLayer.h"
#include "Utils/AdConfig.h"
#include "Utils/AdstirBannerModule.h"
#include "Utils/SoundPlaySingleton.h"
#include "engine/backend/View.h"
#include "engine/core/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/SceneController.h"
#include "engine/scene/Sprite.h"

using engine::Size;
using engine::Vec2;

namespace {

const char* const kTransitionEvent = "EvtMenuLayerTransition";
const char* const kAdLoadedEvent = "EvtAdLoaded";
const int kAdZOrder = 100000;

}  // namespace

engine::Scene* MenuScene::createScene() {
    // The layer first, then the scene around it.
    MenuScene* layer = MenuScene::create();
    BaseScene* scene = BaseScene::create();
    if (scene && layer) {
        scene->addChild(layer);
    }
    return scene;
}

MenuScene* MenuScene::create() {
    return engine::create<MenuScene>();
}

MenuScene::~MenuScene() {
    engine::releaseAndClear(_adLayer);
}

float MenuScene::backgroundScaleFor(const Size& frame, const Size& picture) {
    if (picture.width <= 0 || picture.height <= 0) {
        return 1;
    }
    const float ch = frame.height / picture.height;
    const float cw = frame.width / picture.width;
    return ch > cw ? ch / cw : cw / ch;
}

bool MenuScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    _adLayer = nullptr;

    // Inside the content layer (net scale min of the frame ratios) the
    // background scaled this way covers the whole screen.
    if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("title.png")) {
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        const engine::View* view = engine::SceneController::getInstance()->getView();
        const Size frame = view ? view->getFrameSize() : Size(480, 720);
        engine::log("win height:%f.", frame.height);
        engine::log("win width:%f.", frame.width);
        background->setScale(backgroundScaleFor(frame, background->getContentSize()));
        background->setPosition(Vec2(240, 360));
        addChild(background);
    }
    setContentSize(Size(480, 720));

    // Building the title layer starts or stops the music by its switch.
    if (engine::Layer* title = TitleLayer::createLayer()) {
        title->setPosition(Vec2(0, 0));
        addChild(title);
    }
    _initTransitionMap();
    engine::EventDispatcher* dispatcher = engine::EventDispatcher::getInstance();
    dispatcher->addCustomEventListener(kTransitionEvent, this, [this](engine::CustomEvent* event) {
        _onTransition(static_cast<const char*>(event->getUserData()));
    });
    SoundPlaySingleton::getInstance()->pauseBgm();
    dispatcher->addCustomEventListener(kAdLoadedEvent, this, [this](engine::CustomEvent*) { _onAdLoaded(); });

    AdstirBannerModule::createAdView(HUARONG_ADSTIR_MEDIA_ID, 1);
    AdstirBannerModule::showAdView();

    // Kept, not shown, until its picture is ready.
    _adLayer = DomesticAdLayer::create();
    if (_adLayer) {
        _adLayer->loadAd();
        _adLayer->retain();
    }
    return true;
}

void MenuScene::_initTransitionMap() {
    _transitionMap["TransToStages"] = [] { return StageLayer::createLayer(); };
    _transitionMap["TransToTitle"] = [] { return TitleLayer::createLayer(); };
}

void MenuScene::_onTransition(const char* key) {
    if (key == nullptr) {
        return;  // both posters always pass a key; an event without one changes nothing
    }
    const std::string copy(key);
    auto entry = _transitionMap.find(copy);
    if (entry == _transitionMap.end()) {
        return;
    }
    // The shown layer goes (and is destroyed), the menu background and a shown
    // house ad with it; the ad survives on the menu's own reference.
    removeAllChildren();
    if (engine::Layer* next = entry->second()) {
        next->setPosition(Vec2(0, 0));
        addChild(next);
    }
}

void MenuScene::_onAdLoaded() {
    if (_adLayer == nullptr || _adLayer->getParent() != nullptr) {
        return;
    }
    _adLayer->setPosition(Vec2(0, 0));
    addChild(_adLayer, kAdZOrder);
}
