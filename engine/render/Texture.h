#pragma once
// A picture ready for drawing. Keeps its pixels in the renderer's native
// format (ARGB8888) and uploads them to whichever SDL renderer draws it.
// Straight (not premultiplied) alpha, blended normally.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Image;

class Texture : public Ref {
public:
    // A texture holding a copy of image's pixels; null when image is null or empty.
    static Texture* createWithImage(const Image* image);
    ~Texture() override;

    bool initWithImage(const Image* image);
    // Takes a copy of an SDL surface of any format (text rendering uses this).
    bool initWithSurface(SDL_Surface* surface);
    // A copy of surface in the texture's own pixel format, or null. Pure pixel
    // work, safe on any thread: loaders convert there, then hand the result
    // to createWithNativeSurface on the main thread.
    static SDL_Surface* toNativeSurface(SDL_Surface* surface);
    // A texture that takes over native (made by toNativeSurface) without
    // copying it; null (native freed) on failure.
    static Texture* createWithNativeSurface(SDL_Surface* native);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    // Size in design units: pixels divided by the content scale.
    Size getContentSize() const { return {_width / _contentScale, _height / _contentScale}; }
    // Pixels per design unit (1 by default; text rendered for a scaled screen
    // uses the screen's scale so it stays crisp).
    void setContentScale(float scale) { _contentScale = scale > 0 ? scale : 1; }
    float getContentScale() const { return _contentScale; }

    // The pixels as straight RGBA (auto-released), for tests; null when empty.
    Image* newImage() const;

    // The SDL texture for renderer, uploading on first use. Null on failure.
    SDL_Texture* getSdlTexture(SDL_Renderer* renderer);
    // Sets the alpha modulation for the next draw, only touching SDL when it changes.
    void applyAlphaMod(uint8_t alpha);
    // A copy of the pixel rectangle (x, y, w, h) smoothly scaled to
    // dstW x dstH, uploaded to renderer, with alpha modulation set. Software
    // renderers scale slowly on every draw; a sprite drawn at the same size
    // frame after frame is scaled once this way. Null on failure.
    SDL_Texture* getScaledCopy(SDL_Renderer* renderer, int x, int y, int w, int h, int dstW, int dstH, uint8_t alpha);

    // Forgets every uploaded copy (called when a renderer goes away).
    static void invalidateUploads();

private:
    Texture() = default;
    // Takes native as the pixels (ARGB8888), dropping what was there.
    void adoptNativeSurface(SDL_Surface* native);
    void releaseUpload();

    struct ScaledCopy {
        int x, y, w, h, dstW, dstH;
        SDL_Texture* texture;
        uint8_t alpha;
    };
    void releaseScaledCopies();

    std::vector<ScaledCopy> _scaled;
    SDL_Renderer* _scaledFor = nullptr;
    uint64_t _scaledGeneration = 0;
    SDL_Surface* _surface = nullptr;
    SDL_Texture* _uploaded = nullptr;
    SDL_Renderer* _uploadedFor = nullptr;
    uint64_t _uploadGeneration = 0;
    uint8_t _alphaMod = 255;
    int _width = 0;
    int _height = 0;
    float _contentScale = 1;
};

}  // namespace engine
