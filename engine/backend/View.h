#pragma once
// The view: the frame the game is drawn into, a window or a headless surface,
// and the mapping between frame pixels and design units. With the no-border
// policy the design area is scaled by max(frame w / design w, frame h /
// design h), centred, and what overflows the frame is cut off.

#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Backend;
class Image;
class Renderer;

enum class ResolutionPolicy {
    // Cover the frame; cut the overflow (the game's policy).
    NoBorder,
    // Show the whole design area; leave bars.
    ShowAll,
};

// What View::create(title) makes: the desktop program sets this from its
// command line before the game launches.
struct ViewOptions {
    bool headless = true;
    Size frameSize{480, 720};
    float windowScale = 1;
    // When a window cannot be opened, fall back to a headless view.
    bool fallBackToHeadless = true;
};

// Colour and depth buffer sizes the game asks for; the SDL back ends note
// them (they only matter to a GL back end).
struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class View : public Ref {
public:
    // Sets what create(title) makes.
    static void setLaunchOptions(const ViewOptions& options);
    static const ViewOptions& getLaunchOptions();
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

    // The view the launch options ask for, titled title (the window's title).
    // Null when no back end can start. Auto-released.
    static View* create(const std::string& title);
    // A headless view of frameSize pixels. Auto-released; null on failure.
    static View* createHeadless(const Size& frameSize);
    // A window; null when no display can be opened. Auto-released.
    static View* createWindow(const std::string& title, const Size& frameSize, float windowScale);
    // A view over any back end (a new platform, a test double); null when
    // backend is null. Auto-released.
    static View* createWithBackend(std::unique_ptr<Backend> backend, const std::string& title);
    ~View() override;

    bool isHeadless() const;
    const std::string& getTitle() const { return _title; }
    // The frame size in pixels.
    const Size& getFrameSize() const { return _frameSize; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size (the frame size until one is set).
    const Size& getDesignResolutionSize() const { return _designSize; }
    // Frame pixels per design unit.
    float getScale() const { return _scale; }
    // The part of the design area inside the frame, in design units.
    Rect getVisibleRect() const;
    // Frame pixel (origin top-left, y down) -> design point (origin bottom-left, y up).
    Vec2 convertPixelToDesign(const Vec2& pixel) const;
    Vec2 convertDesignToPixel(const Vec2& design) const;

    Renderer& getRenderer() { return *_renderer; }
    Backend& getBackend() { return *_backend; }
    void beginFrame();
    void endFrame();
    // Hands window input and life-cycle events to the engine.
    void pollEvents();
    // The last frame drawn (auto-released RGBA image); null on failure.
    Image* captureFrame() const;
    // Opens a URL through the back end (a window opens the browser; headless only records it).
    bool openUrl(const std::string& url);

private:
    View() = default;
    bool initWithBackend(std::unique_ptr<Backend> backend, const std::string& title);
    void updateMapping();

    std::unique_ptr<Backend> _backend;
    std::unique_ptr<Renderer> _renderer;
    std::string _title;
    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::NoBorder;
    float _scale = 1;
    Vec2 _offset;  // pixels from the frame's bottom-left to the design origin
};

}  // namespace engine
