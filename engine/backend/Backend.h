#pragma once
// The seam between the view and a platform. A back end owns the surface the
// frame is drawn into, shows it, reports input and window events, and opens
// URLs. Everything a new back end (Android, ...) must supply is here:
//   - an SDL renderer drawing into a frame of getFrameSize() pixels;
//   - beginFrame/endFrame around the drawing of each frame;
//   - readFrame to grab the last frame as RGBA;
//   - pollEvents to hand pointer and life-cycle events to a listener;
//   - openUrl.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

enum class TouchPhase;

// Receives what a back end's pollEvents finds.
class BackendListener {
public:
    virtual ~BackendListener() = default;
    // A pointer event at a frame pixel (origin top-left).
    virtual void onPointer(TouchPhase phase, int id, const Vec2& pixel) = 0;
    // The program went to the background (minimised, focus lost) or came back.
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
    // The user closed the window.
    virtual void onQuit() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // "headless" or "window".
    virtual const char* getName() const = 0;
    virtual bool isHeadless() const = 0;
    // The frame size in pixels.
    virtual Size getFrameSize() const = 0;
    virtual SDL_Renderer* getSdlRenderer() const = 0;
    // The texture frames are drawn into, or null when drawing goes straight
    // to the frame surface.
    virtual SDL_Texture* getFrameTarget() const = 0;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    // The last frame as RGBA rows from the top; false on failure.
    virtual bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    virtual void pollEvents(BackendListener& listener) = 0;
    // Opens url with the platform's browser (or only records it); false on failure.
    virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace engine
