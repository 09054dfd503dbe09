/*
 * Loads a font file through FreeType, wraps it as a cairo font face, and measures, wraps and draws
 * text with it. A Font owns three linked handles and can be moved. Measuring and drawing both go
 * through useFont with the same size and options, so computed widths match what is painted.
 * drawParagraph builds on the rest: it wraps the text, measures the lines for alignment and passes
 * them to drawText. Tracked text is handled character by character, both when measured and when
 * drawn.
 */
#include "Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace art {

Font Font::load(const std::string& path) {
    Font font;
    if (path.empty() || !std::filesystem::exists(path)) {
        std::fprintf(stderr,
                     "artgen: font file '%s' not found; install the Debian package fonts-ipafont-gothic "
                     "(it provides ipagp.ttf) or pass --font FILE\n",
                     path.c_str());
        return font;
    }
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "artgen: FreeType could not be initialised\n");
        return font;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "artgen: FreeType cannot read the font file '%s'\n", path.c_str());
        // The library is not yet stored in the font, so its destructor would not release it.
        FT_Done_FreeType(lib);
        return font;
    }
    font.library_ = lib;
    font.ftFace_ = face;
    // Outlines only: the embedded bitmaps of the font are for small hinted sizes.
    font.face_ = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING);
    return font;
}

std::string Font::findDefault() {
    const char* candidates[] = {
        "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
        "/usr/share/fonts/truetype/ipafont-gothic/ipagp.ttf",
        "/usr/share/fonts/truetype/fonts-japanese-gothic-p.ttf",
    };
    // The first existing file wins, so the order of the list is the preference.
    for (const char* c : candidates) {
        if (std::filesystem::exists(c))
            return c;
    }
    return "";
}

Font::Font(Font&& other) noexcept {
    *this = std::move(other);
}

Font& Font::operator=(Font&& other) noexcept {
    // Swapping hands the old handles to the other object, whose destructor releases them.
    std::swap(library_, other.library_);
    std::swap(ftFace_, other.ftFace_);
    std::swap(face_, other.face_);
    return *this;
}

Font::~Font() {
    // The order matters: the cairo face uses the FreeType face, which in turn belongs to the
    // library.
    if (face_)
        cairo_font_face_destroy(face_);
    if (ftFace_)
        FT_Done_Face(static_cast<FT_Face>(ftFace_));
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void useFont(cairo_t* cr, const Font& font, double size) {
    cairo_set_font_face(cr, font.face());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    // Without metric hinting, advances are not rounded to whole pixels, so widths scale evenly
    // with size.
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
}

// Splits UTF-8 text into its characters, each as its own byte string.
static std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE3 shifted right by 4 is 14, so three bytes. This
        // expects valid UTF-8.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

static double advance(cairo_t* cr, const std::string& s) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

double textWidth(cairo_t* cr, const Font& font, const std::string& text, const TextStyle& style) {
    cairo_save(cr);
    useFont(cr, font, style.size);
    double w = 0;
    if (style.tracking == 0) {
        w = advance(cr, text);
    } else {
        auto chars = characters(text);
        for (const auto& ch : chars) w += advance(cr, ch) + style.tracking;
        // Tracking goes between characters, not after the last: three advances of 10 with tracking
        // 2 make 34.
        if (!chars.empty())
            w -= style.tracking;
    }
    cairo_restore(cr);
    return w;
}

double capHeight(cairo_t* cr, const Font& font, double size) {
    cairo_save(cr);
    useFont(cr, font, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "H", &e);
    cairo_restore(cr);
    // The bearing is negative for ink above the baseline, hence the sign change.
    return -e.y_bearing;
}

// Adds the text outline to the current path, character by character when tracked.
static void textPath(cairo_t* cr, const std::string& text, double x, double baseline, double tracking) {
    if (tracking == 0) {
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, text.c_str());
        return;
    }
    for (const auto& ch : characters(text)) {
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, ch.c_str());
        x += advance(cr, ch) + tracking;
    }
}

void drawText(cairo_t* cr, const Font& font, const std::string& text, double x, double baseline,
              const TextStyle& style) {
    cairo_save(cr);
    useFont(cr, font, style.size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.shadow.a > 0) {
        cairo_new_path(cr);
        textPath(cr, text, x + style.shadowDx, baseline + style.shadowDy, style.tracking);
        setColor(cr, style.shadow);
        if (style.outlineWidth + style.weight > 0) {
            cairo_set_line_width(cr, 2 * style.outlineWidth + style.weight);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    // The path is not part of the saved state, so a path the caller had begun is lost.
    cairo_new_path(cr);
    textPath(cr, text, x, baseline, style.tracking);
    if (style.outlineWidth > 0 && style.outline.a > 0) {
        setColor(cr, style.outline);
        // A stroke straddles the edge, so half of it shows outside. With outlineWidth 3 and weight
        // 1 it is 7 wide, 3.5 outside; the weight stroke then covers 0.5 and leaves 3 visible.
        cairo_set_line_width(cr, 2 * style.outlineWidth + style.weight);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, style.fill);
    if (style.weight > 0) {
        cairo_set_line_width(cr, style.weight);
        cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawTextCentred(cairo_t* cr, const Font& font, const std::string& text, double cx, double cy,
                     const TextStyle& style) {
    double w = textWidth(cr, font, text, style);
    double cap = capHeight(cr, font, style.size);
    // Centres the height of a capital on cy, so descenders do not shift the text.
    drawText(cr, font, text, cx - w / 2, cy + cap / 2, style);
}

std::vector<std::string> wrapText(cairo_t* cr, const Font& font, const std::string& text, double maxWidth,
                                  const TextStyle& style) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph, '\n')) {
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            // A word wider than maxWidth still gets a line of its own, because an empty line
            // accepts any word.
            if (!line.empty() && textWidth(cr, font, candidate, style) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // Runs for blank paragraphs too, which keeps empty lines in the result.
        lines.push_back(line);
    }
    return lines;
}

double drawParagraph(cairo_t* cr, const Font& font, const std::string& text, double x, double y, double width,
                     double lineHeight, const TextStyle& style, Align align) {
    auto lines = wrapText(cr, font, text, width, style);
    double cap = capHeight(cr, font, style.size);
    double baseline = y + cap;
    for (const auto& line : lines) {
        double w = textWidth(cr, font, line, style);
        double lx = align == Align::Left ? x : align == Align::Center ? x + (width - w) / 2 : x + width - w;
        drawText(cr, font, line, lx, baseline, style);
        baseline += lineHeight;
    }
    // Height from the top of the first line's capitals to the last baseline: cap 10, line height
    // 20 and three lines give 50.
    return cap + lineHeight * (static_cast<double>(lines.size()) - 1);
}

}  // namespace art
