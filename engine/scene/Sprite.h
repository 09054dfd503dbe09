#pragma once
// A node that draws a texture, a rectangle of one, or a sprite frame. Its
// anchor starts at the centre; its content size is the frame's original size.
// Texture and frame can be swapped at any time.

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture;

class Sprite : public Node {
public:
    // An empty sprite (no texture; draws nothing until given one).
    static Sprite* create();
    // From an image file found through the search paths; null (with one log
    // line naming the file) when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    // Null when frame is null.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null (with a log line) when the frame is not in the sprite-frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(Texture* texture);
    virtual bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Shows the whole texture (content size becomes its size); null clears it.
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return _texture; }
    // Shows rect of the current texture (content size becomes its size).
    void setTextureRect(const Rect& rect, bool rotated = false);
    const Rect& getTextureRect() const { return _rect; }
    // Shows a sprite frame (texture, rectangle, trimming); null is ignored.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // Shows the frame of that name from the sprite-frame cache; a missing
    // frame leaves the sprite as it is (with a log line).
    void setSpriteFrame(const std::string& name);
    // The frame shown, or null when the sprite shows a plain texture.
    SpriteFrame* getSpriteFrame() const { return _frame; }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && frame == _frame; }

    void setFlippedX(bool flipped) { _flipX = flipped; }
    void setFlippedY(bool flipped) { _flipY = flipped; }
    bool isFlippedX() const { return _flipX; }
    bool isFlippedY() const { return _flipY; }

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;
    std::string getTypeName() const override { return "Sprite"; }
    std::string getDumpDetails() const override;

protected:
    Sprite();

private:
    Texture* _texture = nullptr;
    SpriteFrame* _frame = nullptr;
    Rect _rect;
    bool _rotated = false;
    // Where the stored rectangle lies inside the content (y up).
    Rect _quad;
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace engine
