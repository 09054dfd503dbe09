/*
 * Turns a string into one texture and draws the part of it that falls inside the label's area. A
 * change marks the picture stale; a label sized to its text then renders at once, so its content
 * size is right before the next draw, while one with an area waits for draw() or getTextSize().
 * draw() also renders again when the on-screen scale has moved. Rendering works in device pixels,
 * and the texture carries the scale that turns its size back into design units.
 */
#include "engine/ui/Text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/backend/View.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneController.h"
#include "engine/ui/TextRenderer.h"

namespace engine {
namespace ui {

namespace {

// Length of the (a, b) pair, so a pure rotation does not change it: a = 0, b = 2 gives 2.
float scaleOf(const Transform& t) {
    return std::sqrt(t.a * t.a + t.b * t.b);
}

// A texture from an SDL surface of any format.
Texture* textureFromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return nullptr;
    }
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Copied row by row because SDL may pad its rows: pitch can be larger than width * 4, while
    // the image data is packed tight.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            pixels.data() + rowBytes * static_cast<size_t>(y),
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y),
            rowBytes);
    }
    SDL_UnlockSurface(rgba);
    Image* image = Image::create();
    const bool ok = image->initWithRawData(pixels.data(), pixels.size(), rgba->w, rgba->h);
    SDL_FreeSurface(rgba);
    return ok ? Texture::createWithImage(image) : nullptr;
}

}  // namespace

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createAndInit(new Text(), [&](Text* t) {
        if (!t->init()) {
            return false;
        }
        // Set directly, not through the setters, so that creation renders at most once, in
        // setText(). With empty text even that does nothing, and the label stays stale until drawn
        // or measured.
        t->_fontName = fontName;
        t->_fontSize = std::max(1.0f, fontSize);
        t->setText(text);
        return true;
    });
}

Text::~Text() {
    releaseAndClear(_texture);
}

void Text::setText(const std::string& text) {
    if (text != _text) {
        _text = text;
        changed(true);
    }
}

void Text::setFontName(const std::string& fontName) {
    if (fontName != _fontName) {
        _fontName = fontName;
        changed(true);
    }
}

void Text::setFontSize(float size) {
    // Clamped before the comparison, so asking for 0.5 on a label already at 1 costs no render.
    size = std::max(1.0f, size);
    if (size != _fontSize) {
        _fontSize = size;
        changed(true);
    }
}

void Text::setTextColor(const Color4B& colour) {
    if (colour != _colour) {
        _colour = colour;
        // The red, green and blue are baked into the texture, so it must be rendered again, but
        // the glyphs keep their size.
        changed(false);
    }
}

void Text::setTextAreaSize(const Size& size) {
    _area = Size(std::max(0.0f, size.width), std::max(0.0f, size.height));
    // Going back to a zero area skips this; changed() then renders and takes the content size from
    // the text.
    if (!isAutoSized()) {
        setContentSize(_area);
    }
    changed(true);
}

void Text::setTextHorizontalAlignment(TextHAlign align) {
    if (align != _hAlign) {
        _hAlign = align;
        changed(false);
    }
}

void Text::setTextVerticalAlignment(TextVAlign align) {
    if (align != _vAlign) {
        _vAlign = align;
        changed(false);  // a top-aligned label lays out only what shows
    }
}

Size Text::getTextSize() {
    if (_stale) {
        render(currentPixelScale());
    }
    return _textSize;
}

void Text::changed(bool sizeMayChange) {
    _stale = true;
    if (sizeMayChange && isAutoSized()) {
        render(currentPixelScale());
    }
}

// Estimates, outside a draw, the scale draw() will use: view scale 1.5 and node scale 2 give 3.
// Falls back to 1 so that a label scaled to zero can still be measured.
float Text::currentPixelScale() const {
    View* view = SceneController::getInstance()->getView();
    const float viewScale = view != nullptr ? view->getScale() : 1.0f;
    const float scale = viewScale * scaleOf(getNodeToWorldTransform());
    return scale > 0 ? scale : 1.0f;
}

void Text::render(float pixelScale) {
    // Cleared before anything can fail, so a missing font is not tried again every frame, only
    // after a change of label or scale.
    _stale = false;
    _renderedScale = pixelScale;
    releaseAndClear(_texture);
    _textSize = Size::ZERO;
    // Font size 20 at scale 1.5 is opened at 30 pixels. A wrap of 0 means no wrapping.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * pixelScale)));
    const int wrap = _area.width > 0 ? std::max(1, static_cast<int>(std::lround(_area.width * pixelScale))) : 0;
    // Top-aligned text shows its first lines: what runs past the area's
    // bottom need not be laid out at all.
    const int shownHeight =
        _vAlign == TextVAlign::Top && _area.height > 0 ? static_cast<int>(std::ceil(_area.height * pixelScale)) : 0;
    SDL_Surface* surface =
        renderText(_text, _fontName, pixelSize, wrap, _hAlign, Color3B(_colour.r, _colour.g, _colour.b), shownHeight);
    if (surface != nullptr) {
        _texture = textureFromSurface(surface);
        SDL_FreeSurface(surface);
    }
    if (_texture != nullptr) {
        _texture->retain();
        _texture->setContentScale(pixelScale);
        _textSize = _texture->getContentSize();
    }
    if (isAutoSized()) {
        setContentSize(_textSize);
    }
}

void Text::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    // Subtracting two mapped points cancels any offset of the view and leaves the pixels per
    // design unit.
    const float pixelScale =
        scaleOf(world) * (renderer.designToPixel(Vec2(1, 0)).x - renderer.designToPixel(Vec2::ZERO).x);
    if (pixelScale <= 0) {
        return;
    }
    // The tolerance is relative, 0.1 per cent: at scale 2 a drift of up to 0.002 keeps the
    // texture, so rounding noise does not cause a render each frame.
    if (_stale || std::fabs(pixelScale - _renderedScale) > pixelScale * 1e-3f) {
        render(pixelScale);
    }
    if (_texture == nullptr || _colour.a == 0) {
        return;
    }
    // An area side of 0 follows the text.
    const Size given = isAutoSized() ? _textSize : getContentSize();
    const Size area(given.width > 0 ? given.width : _textSize.width,
                    given.height > 0 ? given.height : _textSize.height);
    // Offsets go negative when the text is larger than the area: width 140 centred in 100 gives x
    // = -20.
    const float x = _hAlign == TextHAlign::Left     ? 0
                    : _hAlign == TextHAlign::Center ? (area.width - _textSize.width) / 2
                                                    : area.width - _textSize.width;
    const float y = _vAlign == TextVAlign::Top      ? area.height - _textSize.height
                    : _vAlign == TextVAlign::Center ? (area.height - _textSize.height) / 2
                                                    : 0;
    // Only the part of the text inside the area is drawn.
    const float left = std::max(x, 0.0f);
    const float right = std::min(x + _textSize.width, area.width);
    const float bottom = std::max(y, 0.0f);
    const float top = std::min(y + _textSize.height, area.height);
    if (right <= left || top <= bottom) {
        return;
    }
    // With x = -20 as above, the quad covers 0 to 100 and the source starts at 20, cutting 20 from
    // both sides.
    const Rect quad(left, bottom, right - left, top - bottom);
    // Texture rows run from the top: the source starts below the text's top edge.
    const Rect source(left - x, (y + _textSize.height) - top, quad.size.width, quad.size.height);
    const uint8_t alpha = static_cast<uint8_t>(unsigned(opacity) * _colour.a / 255);
    renderer.drawTexture(_texture, source, false, quad, world, alpha);
}

std::string Text::getDumpDetails() const {
    std::string shown;
    for (char c : _text) {
        // The limit counts bytes, and continuation bytes still pass: a three-byte character begun
        // at the 60th byte is finished, giving 62 before the dots.
        if (shown.size() >= 60) {
            // Stop on a character boundary.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                shown += "...";
                break;
            }
        }
        shown += c == '\n' ? ' ' : c == '"' ? '\'' : c;
    }
    return "text=\"" + shown + "\"";
}

}  // namespace ui
}  // namespace engine
