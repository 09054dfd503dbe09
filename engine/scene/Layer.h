#pragma once
// Layers and scenes: containers the size of the design area. Their position
// is their bottom-left corner (ignore-anchor-point on) until told otherwise.

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class Touch;
class TouchListener;

// A plain container layer of the design size. It can hear touches itself:
// with touch enabled, its virtual onTouch... functions are called at its
// scene-graph priority; with swallowing on (the default) a touch it claims
// does not reach what lies behind it.
class Layer : public Node {
public:
    static Layer* create();
    ~Layer() override;
    bool init() override;
    std::string getTypeName() const override { return "Layer"; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchListener != nullptr; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return _swallowsTouches; }
    // Whether the layer claims the touch; the default claims nothing.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    Layer();

private:
    TouchListener* _touchListener = nullptr;
    bool _swallowsTouches = true;
};

// A layer filled with one colour. The colour's alpha is the fill's own; the
// node's opacity (255 at start) multiplies into the fill and the children.
class ColorLayer : public Layer {
public:
    // The design size, filled with color.
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);

    void setColor(const Color4B& color) { _color = color; }
    const Color4B& getColor() const { return _color; }

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;
    std::string getTypeName() const override { return "ColorLayer"; }
    std::string getDumpDetails() const override;

protected:
    ColorLayer() = default;

private:
    Color4B _color;
};

// The root of what the screen shows; the scene controller runs one at a time.
class Scene : public Node {
public:
    static Scene* create();
    // A scene of the given size (normally the design size).
    static Scene* createWithSize(const Size& size);
    bool init() override;
    virtual bool initWithSize(const Size& size);
    std::string getTypeName() const override { return "Scene"; }

protected:
    Scene();
};

}  // namespace engine
