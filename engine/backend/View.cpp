/*
 * Ties a backend, which owns the frame and its input, to a renderer and to the mapping between
 * design units and frame pixels. The static setters fill process-wide options that the create
 * calls read, so they take effect only for views made afterwards. The create calls all go through
 * initWithBackend, which takes the backend, builds the renderer on it and computes the first
 * mapping. Later design-size changes rerun updateMapping, which hands the same scale and offset to
 * the renderer. Polled events travel through a small listener to touch input, the application and
 * the scene controller.
 */
#include "engine/backend/View.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/WindowBackend.h"
#include "engine/core/Log.h"
#include "engine/events/TouchInput.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneController.h"

namespace engine {
namespace {

ViewOptions& launchOptions() {
    static ViewOptions options;
    return options;
}

GLContextAttrs& glAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

// Routes back-end events into the engine.
class EngineEvents : public BackendListener {
public:
    void onPointer(TouchPhase phase, int id, const Vec2& pixel) override {
        TouchInput::getInstance()->handle(phase, id, pixel);
    }
    void onBackground() override {
        // Window events can arrive while no Application exists; they are then dropped.
        if (Application* app = Application::getInstance()) {
            app->applicationDidEnterBackground();
        }
    }
    void onForeground() override {
        if (Application* app = Application::getInstance()) {
            app->applicationWillEnterForeground();
        }
    }
    void onQuit() override { SceneController::getInstance()->end(); }
};

}  // namespace

void View::setLaunchOptions(const ViewOptions& options) {
    launchOptions() = options;
}

const ViewOptions& View::getLaunchOptions() {
    return launchOptions();
}

void View::setGLContextAttrs(const GLContextAttrs& attrs) {
    glAttrs() = attrs;
}

const GLContextAttrs& View::getGLContextAttrs() {
    return glAttrs();
}

View* View::create(const std::string& title) {
    const ViewOptions& options = launchOptions();
    if (!options.headless) {
        if (View* view = createWindow(title, options.frameSize, options.windowScale)) {
            return view;
        }
        // A failed window becomes a headless view only when the options allow it; otherwise the
        // caller gets null.
        if (!options.fallBackToHeadless) {
            return nullptr;
        }
        log("view: no window could be opened; running headless");
    }
    View* view = createHeadless(options.frameSize);
    // createHeadless passes an empty title, so the requested one is filled in here.
    if (view) {
        view->_title = title;
    }
    return view;
}

View* View::createHeadless(const Size& frameSize) {
    return createAndInit(new View(),
                         [&](View* v) { return v->initWithBackend(HeadlessBackend::create(frameSize), ""); });
}

View* View::createWindow(const std::string& title, const Size& frameSize, float windowScale) {
    const GLContextAttrs& a = glAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    return createAndInit(new View(), [&](View* v) {
        return v->initWithBackend(WindowBackend::create(title, frameSize, windowScale), title);
    });
}

View* View::createWithBackend(std::unique_ptr<Backend> backend, const std::string& title) {
    // The lambda captures by reference so the unique_ptr can be moved out of the parameter. It can
    // succeed only once: a second run would find backend null and return false.
    return createAndInit(new View(), [&](View* v) { return v->initWithBackend(std::move(backend), title); });
}

View::~View() {
    // The renderer goes first because it was built on the SDL renderer and frame target that come
    // from the backend.
    _renderer.reset();
    _backend.reset();
}

bool View::initWithBackend(std::unique_ptr<Backend> backend, const std::string& title) {
    if (!backend) {
        return false;
    }
    _backend = std::move(backend);
    _title = title;
    _frameSize = _backend->getFrameSize();
    // Starting with the design size equal to the frame size makes the first mapping one to one.
    _designSize = _frameSize;
    _renderer = std::make_unique<Renderer>(_backend->getSdlRenderer(), _frameSize);
    _renderer->setDefaultTarget(_backend->getFrameTarget());
    // Must follow the creation of _renderer, which updateMapping calls.
    updateMapping();
    return true;
}

bool View::isHeadless() const {
    return _backend->isHeadless();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // updateMapping divides by both sizes, so a zero or negative one is ignored and the old
    // mapping stays.
    if (width <= 0 || height <= 0) {
        return;
    }
    _designSize = Size(width, height);
    _policy = policy;
    updateMapping();
}

void View::updateMapping() {
    const float rx = _frameSize.width / _designSize.width;
    const float ry = _frameSize.height / _designSize.height;
    // For a 480x720 frame and a 400x800 design, rx is 1.2 and ry is 0.9. NoBorder takes 1.2,
    // giving the offset (0, -120) with the overflow cut at top and bottom; ShowAll takes 0.9,
    // giving (60, 0) with bars at the sides.
    _scale = _policy == ResolutionPolicy::NoBorder ? std::max(rx, ry) : std::min(rx, ry);
    _offset = Vec2((_frameSize.width - _designSize.width * _scale) / 2,
                   (_frameSize.height - _designSize.height * _scale) / 2);
    _renderer->setDesignMapping(_scale, _offset);
}

Rect View::getVisibleRect() const {
    // Pixel y runs down, so the frame's bottom-left corner is at y = height. In the 400x800
    // NoBorder case above, the corners map to (0, 100) and (400, 700), so the visible rect is
    // 400x600 at (0, 100). With ShowAll the corners fall outside the design area and are clamped
    // to it.
    const Vec2 bottomLeft = convertPixelToDesign(Vec2(0, _frameSize.height));
    const Vec2 topRight = convertPixelToDesign(Vec2(_frameSize.width, 0));
    const float x0 = std::max(0.0f, bottomLeft.x), y0 = std::max(0.0f, bottomLeft.y);
    const float x1 = std::min(_designSize.width, topRight.x), y1 = std::min(_designSize.height, topRight.y);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Vec2 View::convertPixelToDesign(const Vec2& pixel) const {
    // y is flipped before the offset is removed, because _offset is measured from the frame's
    // bottom.
    return Vec2((pixel.x - _offset.x) / _scale, (_frameSize.height - pixel.y - _offset.y) / _scale);
}

Vec2 View::convertDesignToPixel(const Vec2& design) const {
    return _renderer->designToPixel(design);
}

void View::beginFrame() {
    _backend->beginFrame();
}

void View::endFrame() {
    _backend->endFrame();
}

void View::pollEvents() {
    EngineEvents events;
    _backend->pollEvents(events);
}

Image* View::captureFrame() const {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!_backend->readFrame(rgba, w, h)) {
        return nullptr;
    }
    Image* image = Image::create();
    return image->initWithRawData(rgba.data(), rgba.size(), w, h) ? image : nullptr;
}

bool View::openUrl(const std::string& url) {
    return _backend->openUrl(url);
}

}  // namespace engine
