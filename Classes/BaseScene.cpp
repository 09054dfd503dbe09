/*
 * Builds a two-level scene: a background sprite at z-order 0 and, above it, a scaled content layer
 * at 1. Both create forms end in init with a frame name, which must succeed before the
 * one-argument addChild is used, because the content layer is null until then.
 */
#include "BaseScene.h"

#include "engine/backend/View.h"
#include "engine/scene/SceneController.h"
#include "engine/scene/Sprite.h"

using engine::SceneController;
using engine::Size;
using engine::Vec2;

BaseScene* BaseScene::create() {
    return engine::create<BaseScene>();
}

BaseScene* BaseScene::create(const std::string& bgFrameName) {
    return engine::create<BaseScene>(bgFrameName);
}

BaseScene::~BaseScene() {
    engine::releaseAndClear(_contentLayer);
}

bool BaseScene::init() {
    return init("title.png");
}

float BaseScene::contentScaleFor(const Size& frame, const Size& design) {
    const float rx = frame.width / design.width;
    const float ry = frame.height / design.height;
    // Dividing the smaller ratio by the larger undoes the overflow. A 1080 x 1920 frame over 480 x
    // 720 gives 2.25 and 2.667, so 0.844: 480 units shrink to the 405 that are visible.
    return ry > rx ? rx / ry : ry / rx;
}

bool BaseScene::init(const std::string& bgFrameName) {
    SceneController* controller = SceneController::getInstance();
    const Size design = controller->getWinSize();
    if (!engine::Scene::initWithSize(design)) {
        return false;
    }
    const Vec2 centre(design.width / 2, design.height / 2);

    // Drawn at the design scale, the background shows in the bars that the
    // scaled-down content leaves.
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(bgFrameName);
    // Without the sprite the scene still initialises, just with no background.
    if (background) {
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        background->setPosition(centre);
        engine::Scene::addChild(background, 0);
    }

    _contentLayer = engine::Layer::create();
    _contentLayer->setContentSize(design);
    // With the anchor respected, centre is the layer's middle and scaling leaves equal bars on
    // opposite sides.
    _contentLayer->setIgnoreAnchorPointForPosition(false);
    _contentLayer->setAnchorPoint(Vec2(0.5f, 0.5f));
    _contentLayer->setPosition(centre);
    const engine::View* view = controller->getView();
    const Size frame = view ? view->getFrameSize() : design;
    _contentLayer->setScale(contentScaleFor(frame, design));
    _contentLayer->retain();
    engine::Scene::addChild(_contentLayer, 1);
    return true;
}

void BaseScene::addChild(engine::Node* child) {
    _contentLayer->addChild(child);
}
