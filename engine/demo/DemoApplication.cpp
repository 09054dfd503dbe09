/*
 * Builds a demo scene from textures generated in memory and starts it when the application
 * launches. Launching makes sure there is a view, sets the design size and then runs the scene. In
 * the scene, actions move and fade sprites on their own, while two input paths, the button's
 * listener and a touch listener on the background, change nodes and send custom events. The
 * callbacks hold plain pointers to the label and the marker, so those nodes must stay alive as
 * long as the callbacks can run.
 */
#include "engine/demo/DemoApplication.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/backend/View.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneController.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kDesignWidth = 480;
constexpr float kDesignHeight = 720;

// A rounded tile of w x h with a soft vertical gradient, made in memory so the
// demo needs no asset files.
Texture* tileTexture(const std::string& key, int w, int h, Color4B top, Color4B bottom, float radius) {
    // Only the key is compared. A call with a known key returns the old texture whatever size or
    // colours it passes, so each different look needs its own key.
    if (Texture* cached = TextureCache::getInstance()->getTextureForKey(key)) {
        return cached;
    }
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Runs from 0 in the first row to 1 in the last. The height must be at least 2, or this
        // divides by zero.
        const float t = float(y) / float(h - 1);
        for (int x = 0; x < w; ++x) {
            // Distance outside the rounded rectangle's inner box decides coverage.
            const float dx = std::fmax(0.0f, std::fmax(radius - x - 0.5f, x + 0.5f - (w - radius)));
            const float dy = std::fmax(0.0f, std::fmax(radius - y - 0.5f, y + 0.5f - (h - radius)));
            // Fades the edge over about one pixel around the radius. With radius 14, pixel (3, 4)
            // has dx 10.5 and dy 9.5, a distance of 14.16, so coverage is 0.34 and alpha 86; pixel
            // (0, 0) is 19.09 away and becomes fully transparent.
            const float coverage = std::fmin(1.0f, std::fmax(0.0f, radius - std::sqrt(dx * dx + dy * dy) + 0.5f));
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            // The difference may be negative: going from 233 to 196, t = 0.5 gives 214.5, stored
            // as 214.
            p[0] = static_cast<uint8_t>(top.r + (bottom.r - top.r) * t);
            p[1] = static_cast<uint8_t>(top.g + (bottom.g - top.g) * t);
            p[2] = static_cast<uint8_t>(top.b + (bottom.b - top.b) * t);
            p[3] = static_cast<uint8_t>(255 * coverage);
        }
    }
    Image* image = Image::create();
    image->initWithRawData(px.data(), px.size(), w, h);
    return TextureCache::getInstance()->addImage(image, key);
}

// Registers a generated texture as a sprite frame, as a sprite sheet would.
void registerFrame(Texture* texture, const std::string& name) {
    // The check keeps the first frame under a name, so building the scene a second time does not
    // register it again.
    if (!SpriteFrameCache::getInstance()->findSpriteFrame(name)) {
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())), name);
    }
}

std::string tapsText(int taps) {
    return "Taps: " + std::to_string(taps) + " / \u30bf\u30c3\u30d7: " + std::to_string(taps);
}

Sprite* namedSprite(Texture* texture, const std::string& name, const Vec2& position) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setName(name);
    sprite->setPosition(position);
    return sprite;
}

}  // namespace

Scene* createDemoScene() {
    Scene* scene = Scene::create();
    auto* background = ColorLayer::create(Color4B(246, 236, 214, 255), kDesignWidth, kDesignHeight);
    background->setName("demoBackground");
    scene->addChild(background);

    // Twelve tiles in a 4 x 3 grid, like pieces on a board.
    auto* tiles = Layer::create();
    tiles->setName("demoTiles");
    const Color4B warm[3][2] = {{Color4B(233, 150, 96, 255), Color4B(196, 104, 62, 255)},
                                {Color4B(120, 170, 160, 255), Color4B(74, 128, 120, 255)},
                                {Color4B(236, 198, 96, 255), Color4B(200, 150, 52, 255)}};
    for (int row = 0; row < 3; ++row) {
        Texture* tile = tileTexture("demo-tile-" + std::to_string(row), 96, 96, warm[row][0], warm[row][1], 14);
        for (int col = 0; col < 4; ++col) {
            // Columns lie at x = 60, 180, 300 and 420, rows at y = 560, 450 and 340. Row 2, column
            // 3 becomes "demoTile11" at (420, 340).
            tiles->addChild(
                namedSprite(tile, "demoTile" + std::to_string(row * 4 + col), Vec2(60 + 120 * col, 560 - 110 * row)));
        }
    }
    scene->addChild(tiles);

    Texture* ballTexture = tileTexture("demo-ball", 60, 60, Color4B(220, 70, 60, 255), Color4B(150, 30, 40, 255), 30);
    Sprite* ball = namedSprite(ballTexture, "demoBall", Vec2(60, 180));
    // The second move ends at x = 60, where the ball started, so the loop repeats without a jump.
    // The way right is eased and the way back is linear, one second each.
    ball->runAction(RepeatForever::create(Sequence::create(
        EaseExponentialIn::create(MoveTo::create(1.0f, Vec2(420, 180))), MoveTo::create(1.0f, Vec2(60, 180)))));
    scene->addChild(ball, 2);

    Texture* faderTexture = tileTexture("demo-fader", 200, 60, Color4B(90, 90, 140, 255), Color4B(50, 50, 90, 255), 18);
    Sprite* fader = namedSprite(faderTexture, "demoFader", Vec2(240, 90));
    // One cycle lasts two seconds: 0.75 out, 0.25 hidden, 0.75 in, 0.25 shown.
    fader->runAction(RepeatForever::create(
        Sequence::create(FadeOut::create(0.75f), Delay::create(0.25f), FadeIn::create(0.75f), Delay::create(0.25f))));
    scene->addChild(fader, 1);

    Texture* markerTexture = tileTexture("demo-marker", 24, 24, Color4B(30, 30, 30, 255), Color4B(80, 80, 80, 255), 12);
    Sprite* marker = namedSprite(markerTexture, "demoMarker", Vec2(40, 660));
    scene->addChild(marker, 3);

    // A label and a button from the widget layer: the button counts its taps
    // into the label (English and Japanese) and announces each one.
    auto* label = ui::Text::create(tapsText(0), ui::Text::kDefaultFont, 24);
    label->setName("lblDemo");
    label->setTextColor(Color4B(60, 40, 30, 255));
    label->setPosition(Vec2(240, 660));
    scene->addChild(label, 3);

    registerFrame(tileTexture("demo-button", 160, 44, Color4B(110, 160, 90, 255), Color4B(70, 120, 60, 255), 12),
                  "demoButton.png");
    registerFrame(tileTexture("demo-button-on", 160, 44, Color4B(70, 120, 60, 255), Color4B(50, 90, 40, 255), 12),
                  "demoButtonOn.png");
    auto* button = ui::Button::create("demoButton.png", "demoButtonOn.png", "");
    button->setName("btnDemo");
    button->setPosition(Vec2(240, 255));
    auto* caption = ui::Text::create("Press", ui::Text::kDefaultFont, 20);
    caption->setName("lblDemoButton");
    // Half of the 160 x 44 button image, which centres the caption in the button's own
    // coordinates.
    caption->setPosition(Vec2(80, 22));
    button->addChild(caption);
    // The count is shared because std::function may copy the closure; with a plain int captured by
    // value, each copy would count on its own.
    auto taps = std::make_shared<int>(0);
    button->setTouchEventListener([label, taps](ui::Widget*, ui::TouchEventType type) {
        if (type != ui::TouchEventType::Ended) {
            return;
        }
        ++*taps;
        label->setText(tapsText(*taps));
        // The text belongs to a temporary string that lives only until this call returns. A
        // listener that wants to keep it must copy it.
        EventDispatcher::getInstance()->dispatchCustomEvent("EvtDemoButton", std::to_string(*taps).c_str());
    });
    scene->addChild(button, 3);

    auto* touches = TouchListener::create();
    // Returning true claims the touch. Without the claim the dispatcher would not call
    // onTouchEnded for it.
    touches->onTouchBegan = [](Touch*, Event*) { return true; };
    touches->onTouchEnded = [marker](Touch* touch, Event*) {
        const Vec2 p = touch->getLocation();
        // Drops a move still under way from an earlier tap, so that two moves do not pull the
        // marker to different points.
        marker->stopAllActions();
        marker->runAction(MoveTo::create(0.2f, p));
        char text[48];
        // Rounds to whole units, so (239.6, 100.2) becomes "240,100". The output is cut to fit the
        // buffer if it is ever longer.
        std::snprintf(text, sizeof text, "%.0f,%.0f", double(p.x), double(p.y));
        EventDispatcher::getInstance()->dispatchCustomEvent("EvtDemoTap", text);
    };
    // The background is drawn before the tiles and widgets, so listeners on those nodes are
    // offered a touch first and can swallow it.
    EventDispatcher::getInstance()->addListenerWithSceneGraphPriority(touches, background);
    return scene;
}

bool DemoApplication::applicationDidFinishLaunching() {
    SceneController* controller = SceneController::getInstance();
    // A view that was set before launch is kept, so a host can supply its own.
    if (!controller->getView()) {
        View* view = View::create("huarong engine demo");
        if (!view) {
            log("demo: no view could be created");
            return false;
        }
        controller->setView(view);
    }
    controller->getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::NoBorder);
    controller->setDisplayStats(false);
    controller->setAnimationInterval(1.0 / 60.0);
    controller->runWithScene(createDemoScene());
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    SceneController::getInstance()->stopAnimation();
}

void DemoApplication::applicationWillEnterForeground() {
    SceneController::getInstance()->startAnimation();
}

}  // namespace engine
