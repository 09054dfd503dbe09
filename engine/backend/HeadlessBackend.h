#pragma once
// Draws into an offscreen ARGB8888 surface with SDL's software renderer. Needs
// no display and no SDL video subsystem; output is the same on every run.

#include <memory>

#include "engine/backend/Backend.h"

struct SDL_Surface;

namespace engine {

class HeadlessBackend : public Backend {
public:
    // A back end of frameSize pixels; null when SDL cannot make the surface.
    static std::unique_ptr<HeadlessBackend> create(const Size& frameSize);
    ~HeadlessBackend() override;

    const char* getName() const override { return "headless"; }
    bool isHeadless() const override { return true; }
    Size getFrameSize() const override;
    SDL_Renderer* getSdlRenderer() const override { return _renderer; }
    SDL_Texture* getFrameTarget() const override { return nullptr; }
    void beginFrame() override {}
    void endFrame() override {}
    bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void pollEvents(BackendListener&) override {}
    // Records the request only (the event log has it); always true.
    bool openUrl(const std::string& url) override;

private:
    HeadlessBackend() = default;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace engine
