#pragma once
// A real SDL2 window. Frames are drawn into a frame-sized texture, which is
// shown scaled by the window scale, so screenshots and input coordinates are
// in frame pixels whatever the window's size. The mouse acts as touch 0;
// minimising or losing focus means background, restoring means foreground;
// closing the window quits.

#include <memory>
#include <string>

#include "engine/backend/Backend.h"

struct SDL_Window;

namespace engine {

class WindowBackend : public Backend {
public:
    // A window titled title showing a frame of frameSize pixels at
    // windowScale; null (with a log line) when no display can be opened.
    static std::unique_ptr<WindowBackend> create(const std::string& title, const Size& frameSize, float windowScale);
    ~WindowBackend() override;

    const char* getName() const override { return "window"; }
    bool isHeadless() const override { return false; }
    Size getFrameSize() const override { return _frameSize; }
    SDL_Renderer* getSdlRenderer() const override { return _renderer; }
    SDL_Texture* getFrameTarget() const override { return _frame; }
    void beginFrame() override;
    void endFrame() override;
    bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void pollEvents(BackendListener& listener) override;
    // Starts xdg-open with the URL as its single argument (no shell).
    bool openUrl(const std::string& url) override;
    // The name of SDL's renderer ("opengl", "software", ...).
    std::string getRendererName() const;

private:
    WindowBackend() = default;
    Vec2 toFramePixel(int x, int y) const;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _frame = nullptr;
    Size _frameSize;
    float _windowScale = 1;
    bool _mouseDown = false;
    bool _inBackground = false;
};

}  // namespace engine
