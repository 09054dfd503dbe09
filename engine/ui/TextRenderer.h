// Text rasterised with SDL2_ttf: fonts found by file name through the search
// paths and then the system font folders, opened once per pixel size.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/ui/TextAlign.h"

struct SDL_Surface;

namespace engine {
namespace ui {

// Where a font file lives: the search paths first, then the system font
// folders (/usr/share/fonts and the like, searched by file name). "" when
// it is nowhere. Answers are remembered.
std::string findFontFile(const std::string& fontName);

// Renders UTF-8 text (wrapped at wrapWidth pixels when > 0; Japanese between
// characters, other text at spaces; lines broken at '\n') at pixelSize, lines
// aligned by align, in colour with full alpha. With wrapping and a maxHeight
// > 0, only the text that can reach into the first maxHeight pixels is laid
// out (see visibleTextPart). Returns an ARGB8888 surface the caller frees, or
// null for empty text, a font that cannot be opened (logged once per font)
// or a failed render (logged).
SDL_Surface* renderText(const std::string& text, const std::string& fontName, int pixelSize, int wrapWidth,
                        TextHAlign align, const Color3B& colour, int maxHeight = 0);

// The start of text that can show in the first maxHeight pixels when it is
// wrapped at wrapWidth with lines lineSkip apart: whole paragraphs while lines
// are left, the last one cut to the characters those lines could hold. No
// glyph is taken to be narrower than a tenth of pixelSize, so nothing that
// could show is dropped. The whole text when any size is not positive.
std::string visibleTextPart(const std::string& text, int pixelSize, int lineSkip, int wrapWidth, int maxHeight);

}  // namespace ui
}  // namespace engine
