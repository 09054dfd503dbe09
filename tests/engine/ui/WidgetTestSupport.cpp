/*
 * Gives each test a running scene with one empty layer, four plain-coloured frames that can be
 * told apart by pixel, and a record of the log. SetUp redirects the log before it starts the
 * engine, so messages from the start are recorded too. A test may call startEngine again for
 * another screen size, after which layer_ is a new, empty layer.
 */
#include "WidgetTestSupport.h"

#include <vector>

#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"

using namespace engine;

void addSolidFrame(const std::string& name, int w, int h, const Color4B& colour) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < w * h; ++i) {
        pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    Image* image = Image::create();
    // A failed ASSERT returns from this function only; SetUp then goes on with the next frame.
    ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), w, h));
    Texture* texture = Texture::createWithImage(image);
    ASSERT_NE(texture, nullptr);
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(0, 0, static_cast<float>(w), static_cast<float>(h))), name);
}

void WidgetTest::SetUp() {
    previousSink_ = setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    startEngine();
    addSolidFrame("n.png", 100, 50, Color4B(255, 0, 0, 255));
    addSolidFrame("p.png", 100, 50, Color4B(0, 255, 0, 255));
    addSolidFrame("d.png", 100, 50, Color4B(128, 128, 128, 255));
    addSolidFrame("wide.png", 160, 40, Color4B(0, 0, 255, 255));
}

void WidgetTest::TearDown() {
    harness_.reset();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    // The sink installed in SetUp points at this fixture, so it has to be replaced before the
    // fixture is destroyed.
    setLogSink(previousSink_);
}

void WidgetTest::startEngine(const Size& frame) {
    // Ends the old engine before the new one is built. The assignment alone would construct the
    // second while the first still exists.
    harness_.reset();
    harness_ = std::make_unique<HeadlessHarness>(frame);
    Scene* scene = Scene::create();
    layer_ = Layer::create();
    scene->addChild(layer_);
    harness_->runScene(scene);
}

int WidgetTest::logLinesWith(const std::string& text) const {
    int count = 0;
    for (const std::string& line : logLines_) {
        // Counts lines, not hits: a line that contains the text twice adds 1.
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}
