/*
 * Paints its textures from computed pixels, so the sprites, buttons and image views need no
 * picture files. The scene builder makes one texture for the background and one shared by the 40
 * sprites, then registers two named frames in the global cache before it creates the widgets that
 * look them up by name.
 */
#pragma once
// The scene the engine benchmarks draw: a full-screen background, 40 sprites
// of 100 x 100 (some moving, some half transparent), 10 widgets (buttons and
// image views from sprite frames) and a text label, as a busy game screen
// has them.

#include <vector>

#include "engine/actions/Action.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace bench {

inline engine::Texture* benchTexture(int w, int h, uint8_t r, uint8_t g, uint8_t b, bool soft) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            // The XOR changes only the low four bits, giving a 16-pixel pattern: a red of 200 runs
            // between 192 and 207.
            p[0] = static_cast<uint8_t>(r ^ (x & 15));
            p[1] = g;
            p[2] = static_cast<uint8_t>(b ^ (y & 15));
            // The soft ramp starts at 0 and stops short of opaque: at width 30 the last column
            // gets 29 * 255 / 30 = 246.
            p[3] = soft ? static_cast<uint8_t>((x * 255) / w) : 255;
        }
    }
    auto* image = engine::Image::create();
    image->initWithRawData(px.data(), px.size(), w, h);
    return engine::Texture::createWithImage(image);
}

inline engine::Scene* buildBenchScene() {
    using namespace engine;
    Scene* scene = Scene::create();
    Sprite* background = Sprite::createWithTexture(benchTexture(480, 720, 200, 190, 170, false));
    background->setAnchorPoint(Vec2(0, 0));
    scene->addChild(background);
    Texture* tile = benchTexture(100, 100, 220, 120, 60, false);
    for (int i = 0; i < 40; ++i) {
        Sprite* s = Sprite::createWithTexture(tile);
        // Five columns by eight rows: sprite 39 lands at x = 50 + 4 * 95 = 430, y = 60 + 7 * 85 =
        // 655.
        s->setPosition(float(50 + (i % 5) * 95), float(60 + (i / 5) * 85));
        if (i % 4 == 0) {
            // Both targets are absolute and read here, so the position must be set first.
            s->runAction(RepeatForever::create(
                Sequence::create(MoveTo::create(0.5f, Vec2(s->getPositionX() + 20, s->getPositionY())),
                                 MoveTo::create(0.5f, s->getPosition()))));
        }
        if (i % 10 == 0) {
            s->setOpacity(160);
        }
        scene->addChild(s);
    }
    auto* frames = SpriteFrameCache::getInstance();
    // The cache outlives one scene, so a later build reuses the frames. Only the button's name is
    // tested, so both frames must be added together.
    if (!frames->findSpriteFrame("benchButton.png")) {
        Texture* button = benchTexture(80, 40, 90, 160, 90, false);
        frames->addSpriteFrame(SpriteFrame::createWithTexture(button, Rect(0, 0, 80, 40)), "benchButton.png");
        Texture* digit = benchTexture(30, 40, 250, 250, 250, true);
        frames->addSpriteFrame(SpriteFrame::createWithTexture(digit, Rect(0, 0, 30, 40)), "benchDigit.png");
    }
    for (int i = 0; i < 5; ++i) {
        auto* button = ui::Button::create("benchButton.png", "", "");
        button->setPosition(float(60 + i * 90), 30);
        scene->addChild(button);
        auto* digit = ui::ImageView::create("benchDigit.png");
        digit->setPosition(float(40 + i * 35), 640);
        scene->addChild(digit);
    }
    auto* label = ui::Text::create("Stage 101  00:42  steps 17", ui::Text::kDefaultFont, 24);
    label->setPosition(Vec2(240, 690));
    scene->addChild(label);
    return scene;
}

}  // namespace bench
