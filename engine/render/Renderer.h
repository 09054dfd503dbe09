#pragma once
// Draws textured and filled rectangles of the node tree with SDL's 2D
// renderer. Nodes hand it quads in their own space plus their world transform
// (design units, y up); the renderer maps design units to the frame's pixels
// (no-border scale and centring, y down) and skips work SDL would waste time
// on: no alpha modulation at full opacity, no scaling where a quad maps 1:1.

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Transform.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

class Renderer {
public:
    // Draws with renderer into a frame of frameSize pixels.
    Renderer(SDL_Renderer* renderer, const Size& frameSize);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // How design units map to pixels: pixel = offset + design * scale, with the
    // offset measured from the frame's bottom-left corner.
    void setDesignMapping(float scale, const Vec2& offset);
    // Design point -> frame pixel (origin top-left, y down).
    Vec2 designToPixel(const Vec2& design) const;

    // Clears the current target.
    void clear(const Color4B& color);
    // Draws the part `source` (design units of the texture, origin top-left;
    // stored turned 90° clockwise when rotated) into the quad `quad` of a node
    // whose world transform is world, at opacity 0-255.
    void drawTexture(Texture* texture, const Rect& source, bool rotated, const Rect& quad, const Transform& world,
                     uint8_t opacity, bool flipX = false, bool flipY = false);
    // Fills the quad with colour (its alpha times opacity / 255).
    void fillRect(const Rect& quad, const Transform& world, const Color4B& color, uint8_t opacity);

    // An offscreen texture of the frame's size to draw into (null on failure);
    // the caller destroys it with SDL_DestroyTexture.
    SDL_Texture* createFrameTarget();
    // Draws into target (null = the frame itself).
    void setTarget(SDL_Texture* target);
    // The texture that stands for "the frame" (a window back end draws its
    // frames into one); null means the renderer's own output.
    void setDefaultTarget(SDL_Texture* target) { _defaultTarget = target; }
    // Copies a frame-sized texture over the whole frame at opacity.
    void drawFrameTexture(SDL_Texture* texture, uint8_t opacity);

    SDL_Renderer* getSdlRenderer() const { return _renderer; }
    const Size& getFrameSize() const { return _frameSize; }
    // Draw calls issued since the last clear, for benchmarks and tests.
    int getDrawCallCount() const { return _drawCalls; }

private:
    Transform pixelTransform(const Transform& world) const;

    SDL_Renderer* _renderer;
    Size _frameSize;
    float _scale = 1;
    Vec2 _offset;
    int _drawCalls = 0;
    SDL_Texture* _defaultTarget = nullptr;
    // Software renderers get pre-scaled copies instead of scaling per draw.
    bool _software = false;
};

}  // namespace engine
