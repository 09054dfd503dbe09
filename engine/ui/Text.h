// A text label: UTF-8 text (Latin and Japanese) in a TrueType font, size and
// colour, optionally wrapped inside an area. It renders at the pixel scale it
// is drawn at, so text stays crisp on scaled screens.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/ui/TextAlign.h"
#include "engine/ui/Widget.h"

namespace engine {

class Texture;

namespace ui {

class Text : public Widget {
public:
    static constexpr const char* kDefaultFont = "ipagp.ttf";

    // A label with that text, font file (found through the search paths, then
    // the system font folders) and size in design units; auto-released. A
    // missing font logs one line; the label then shows nothing.
    static Text* create(const std::string& text = "", const std::string& fontName = kDefaultFont, float fontSize = 20);
    ~Text() override;

    // Replaces the text (at run time too); "" shows nothing.
    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _fontName; }
    // Font size in design units (clamped to at least 1).
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    // Text colour; its alpha multiplies the label's opacity.
    void setTextColor(const Color4B& colour);
    const Color4B& getTextColor() const { return _colour; }
    // The text area: lines wrap at its width when that is > 0 and the text is
    // aligned inside it (what does not fit is cut off). Size::ZERO (the
    // default) sizes the label to its text instead.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return _area; }
    void setTextHorizontalAlignment(TextHAlign align);
    TextHAlign getTextHorizontalAlignment() const { return _hAlign; }
    void setTextVerticalAlignment(TextVAlign align);
    TextVAlign getTextVerticalAlignment() const { return _vAlign; }

    // The size of the laid-out text in design units (zero for empty text). A
    // top-aligned label lays out only the lines that reach into its area, so
    // a text far longer than the area measures little more than the area.
    Size getTextSize();
    // Pixels per design unit the text was last rendered at: the scale it is
    // drawn at on screen (frame scale times node scales), so glyphs map 1:1.
    float getRenderedPixelScale() const { return _renderedScale; }

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;
    std::string getTypeName() const override { return "Text"; }
    std::string getDumpDetails() const override;

protected:
    Text() = default;

private:
    bool isAutoSized() const { return _area.width <= 0 && _area.height <= 0; }
    // Marks the picture stale; labels sized to their text re-measure at once.
    void changed(bool sizeMayChange);
    void render(float pixelScale);
    float currentPixelScale() const;

    std::string _text;
    std::string _fontName = kDefaultFont;
    float _fontSize = 20;
    Color4B _colour{255, 255, 255, 255};
    Size _area;
    TextHAlign _hAlign = TextHAlign::Left;
    TextVAlign _vAlign = TextVAlign::Top;

    Texture* _texture = nullptr;  // retained; null for empty text
    float _renderedScale = 0;     // pixels per design unit of _texture
    bool _stale = true;
    Size _textSize;
};

}  // namespace ui
}  // namespace engine
