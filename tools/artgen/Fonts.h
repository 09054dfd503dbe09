#pragma once
// The label font (IPA P Gothic from the Debian package fonts-ipafont-gothic),
// loaded through FreeType into cairo, and text drawing in the house style.
// Rendering options are fixed (grey antialiasing, no hinting) so the output
// does not depend on the machine's fontconfig settings.

#include "ArtKit.h"

#include <string>
#include <vector>

namespace art {

class Font {
public:
    // Loads the font file. On failure prints a message that names the file and
    // the package to install, and returns a font whose ok() is false.
    static Font load(const std::string& path);
    // The first existing file among the usual Debian places of ipagp.ttf, or "".
    static std::string findDefault();

    Font() = default;
    Font(Font&& other) noexcept;
    Font& operator=(Font&& other) noexcept;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    bool ok() const { return face_ != nullptr; }
    // The cairo face; owned by this font.
    cairo_font_face_t* face() const { return face_; }

private:
    void* library_ = nullptr;  // FT_Library
    void* ftFace_ = nullptr;   // FT_Face
    cairo_font_face_t* face_ = nullptr;
};

enum class Align { Left, Center, Right };

struct TextStyle {
    double size = 20;
    Rgb fill = {1, 1, 1, 1};
    double weight = 0;  // extra stroke of the fill colour, in pixels: a heavier face
    Rgb outline = {0, 0, 0, 0};
    double outlineWidth = 0;  // drawn outside the glyphs
    Rgb shadow = {0, 0, 0, 0};
    double shadowDx = 0, shadowDy = 0;
    double tracking = 0;  // extra space after every character
};

// Selects the font at the given size with the fixed rendering options.
void useFont(cairo_t* cr, const Font& font, double size);

// Advance width of the text in the style (tracking included, none after the last character).
double textWidth(cairo_t* cr, const Font& font, const std::string& text, const TextStyle& style);
// Height of a capital letter at the style's size: the unit for centring labels.
double capHeight(cairo_t* cr, const Font& font, double size);

// Draws one line starting at (x, baseline).
void drawText(cairo_t* cr, const Font& font, const std::string& text, double x, double baseline,
              const TextStyle& style);
// Draws one line centred on (cx, cy): horizontally by advance, vertically by cap height.
void drawTextCentred(cairo_t* cr, const Font& font, const std::string& text, double cx, double cy,
                     const TextStyle& style);

// Breaks the text into lines no wider than maxWidth, at spaces; "\n" forces a break.
std::vector<std::string> wrapText(cairo_t* cr, const Font& font, const std::string& text, double maxWidth,
                                  const TextStyle& style);
// Draws a wrapped paragraph whose first baseline is at y + ascent; returns the height used.
double drawParagraph(cairo_t* cr, const Font& font, const std::string& text, double x, double y, double width,
                     double lineHeight, const TextStyle& style, Align align = Align::Left);

}  // namespace art
