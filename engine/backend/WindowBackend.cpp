/*
 * Draws into a frame-sized texture and shows it stretched over an SDL window. create() makes the
 * window, the renderer and the texture in that order, each needing the one before. beginFrame aims
 * drawing at the texture, and endFrame switches to the window, copies the texture there and
 * presents it. readFrame reads the texture, so captures keep the frame size at any window scale.
 * pollEvents turns SDL events into listener calls, with _mouseDown and _inBackground remembering
 * what the listener was last told.
 */
#include "engine/backend/WindowBackend.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/events/Touch.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that the browser
// inherits the environment, including the display settings.
extern char** environ;

namespace engine {

std::unique_ptr<WindowBackend> WindowBackend::create(const std::string& title, const Size& frameSize,
                                                     float windowScale) {
    // Returns before a WindowBackend exists, so the destructor's SDL_QuitSubSystem is not run for
    // an init that failed.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("window: no display: %s", SDL_GetError());
        return nullptr;
    }
    // From here on an early return destroys this object, and the destructor releases whatever was
    // made so far.
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    backend->_frameSize = frameSize;
    // toFramePixel divides by the scale, so zero or a negative value becomes 1.
    backend->_windowScale = windowScale > 0 ? windowScale : 1;
    // Rounded to whole window pixels and kept to at least 1: a 480x720 frame at scale 0.75 gives a
    // 360x540 window.
    const int w = std::max(1, static_cast<int>(std::lround(frameSize.width * backend->_windowScale)));
    const int h = std::max(1, static_cast<int>(std::lround(frameSize.height * backend->_windowScale)));
    backend->_window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (!backend->_window) {
        log("window: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    backend->_renderer =
        SDL_CreateRenderer(backend->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!backend->_renderer) {
        // No accelerated renderer (a bare X server): draw in software.
        backend->_renderer = SDL_CreateRenderer(backend->_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!backend->_renderer) {
        log("window: no renderer: %s", SDL_GetError());
        return nullptr;
    }
    backend->_frame = SDL_CreateTexture(backend->_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        static_cast<int>(frameSize.width), static_cast<int>(frameSize.height));
    if (!backend->_frame) {
        log("window: cannot create the frame texture: %s", SDL_GetError());
        return nullptr;
    }
    // A window scale other than 1 shows the frame smoothly, not blocky.
    SDL_SetTextureScaleMode(backend->_frame, SDL_ScaleModeLinear);
    log("window: %dx%d frame in a %dx%d window, renderer %s", static_cast<int>(frameSize.width),
        static_cast<int>(frameSize.height), w, h, backend->getRendererName().c_str());
    return backend;
}

WindowBackend::~WindowBackend() {
    // Reverse order of creation: SDL_DestroyRenderer also frees the renderer's textures, so
    // destroying _frame after it would touch freed memory. The null checks cover a create() that
    // stopped halfway.
    if (_frame) {
        SDL_DestroyTexture(_frame);
    }
    if (_renderer) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_window) {
        SDL_DestroyWindow(_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string WindowBackend::getRendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(_renderer, &info) == 0 ? info.name : "?";
}

void WindowBackend::beginFrame() {
    SDL_SetRenderTarget(_renderer, _frame);
}

void WindowBackend::endFrame() {
    // A null target means the window. Switching must come before the clear, which would otherwise
    // erase the frame just drawn.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

bool WindowBackend::readFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = static_cast<int>(_frameSize.width);
    height = static_cast<int>(_frameSize.height);
    rgba.resize(static_cast<size_t>(width) * height * 4);
    SDL_SetRenderTarget(_renderer, _frame);
    // On a little-endian machine ABGR8888 lies in memory as R, G, B, A bytes. Rows are packed, so
    // a 480-pixel row takes 1920 bytes.
    const int ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), width * 4);
    // The target is left at the window even when the read failed, so a call between beginFrame and
    // endFrame would send the remaining drawing to the window instead of the texture.
    SDL_SetRenderTarget(_renderer, nullptr);
    return ok == 0;
}

Vec2 WindowBackend::toFramePixel(int x, int y) const {
    // At window scale 1.5 the mouse position (300, 150) becomes frame pixel (200, 100). The float
    // scale keeps fractions.
    return Vec2(x / _windowScale, y / _windowScale);
}

void WindowBackend::pollEvents(BackendListener& listener) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                listener.onQuit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    _mouseDown = true;
                    listener.onPointer(TouchPhase::Began, 0, toFramePixel(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion without a press is only hovering and is not reported as a touch.
                if (_mouseDown) {
                    listener.onPointer(TouchPhase::Moved, 0, toFramePixel(e.motion.x, e.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // _mouseDown is already false when losing focus cancelled the touch; the late
                // release is then ignored, so a touch does not get both Cancelled and Ended.
                if (e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                    _mouseDown = false;
                    listener.onPointer(TouchPhase::Ended, 0, toFramePixel(e.button.x, e.button.y));
                }
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Minimising can bring both a minimised and a focus-lost event; the flag
                        // lets only the first reach the listener. Restoring is handled the same
                        // way.
                        if (!_inBackground) {
                            _inBackground = true;
                            // A held touch is cancelled before the background call, since its
                            // release may never reach this window. The position sent with it
                            // carries no meaning.
                            if (_mouseDown) {
                                _mouseDown = false;
                                listener.onPointer(TouchPhase::Cancelled, 0, Vec2());
                            }
                            listener.onBackground();
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (_inBackground) {
                            _inBackground = false;
                            listener.onForeground();
                        }
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        // SDL normally posts SDL_QUIT as well when the last window closes, so
                        // onQuit can arrive twice for one close.
                        listener.onQuit();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

bool WindowBackend::openUrl(const std::string& url) {
    // The URL comes from outside (an ad description): it is passed as one
    // argument to xdg-open, never through a shell.
    if (url.empty() || url[0] == '-') {
        // A leading '-' would make xdg-open read the URL as an option.
        log("window: refusing to open '%s'", url.c_str());
        return false;
    }
    char program[] = "xdg-open";
    // argv needs writable, null-terminated strings, hence the copy with its own terminator.
    std::vector<char> argument(url.begin(), url.end());
    argument.push_back('\0');
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        log("window: cannot start xdg-open");
        return false;
    }
    // Reap it on the side so the frame loop never waits for the browser.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    // True means that xdg-open was started, not that it managed to open the URL.
    return true;
}

}  // namespace engine
