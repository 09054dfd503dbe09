/*
 * Turns each quad plus world transform into SDL calls in frame pixels, with pixelTransform doing
 * the conversion and the y flip for textured and filled quads alike. An axis-aligned quad goes to
 * SDL as a whole-pixel rectangle; a turned one goes as a float rectangle with an angle, or as two
 * triangles when it is a plain fill. The mapping, the current SDL target and the draw counter are
 * shared state, so the design mapping has to be set before the draws that depend on it. Textures
 * supply their own upload for this SDL renderer and remember its alpha.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/Texture.h"

namespace engine {
namespace {

int roundToPixel(float v) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(v));
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const Size& frameSize) : _renderer(renderer), _frameSize(frameSize) {
    // Plain fills take their blending from the renderer, not from a texture, so without this a
    // translucent fillRect would overwrite what lies below it.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // If SDL cannot report its info, the renderer counts as not software and the scaled-copy path
    // stays off.
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() {
    // The SDL renderer goes away with its owner; textures uploaded to it must
    // not be destroyed through it afterwards.
    Texture::invalidateUploads();
}

void Renderer::setDesignMapping(float scale, const Vec2& offset) {
    _scale = scale;
    _offset = offset;
}

Vec2 Renderer::designToPixel(const Vec2& design) const {
    // With a frame 720 high, scale 2 and offset (10, 20), design point (100, 50) lands at x = 10 +
    // 200 = 210 and y = 720 - (20 + 100) = 600.
    return {_offset.x + design.x * _scale, _frameSize.height - (_offset.y + design.y * _scale)};
}

Transform Renderer::pixelTransform(const Transform& world) const {
    // The same mapping as designToPixel in matrix form; the two must change together. World is
    // applied first, then the pixel mapping, whose negative d turns y up into y down.
    const Transform toPixels{_scale, 0, 0, -_scale, _offset.x, _frameSize.height - _offset.y};
    return toPixels * world;
}

void Renderer::clear(const Color4B& color) {
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(_renderer);
    // The count restarts on a clear of an offscreen target too, not just on a clear of the frame.
    _drawCalls = 0;
}

void Renderer::drawTexture(Texture* texture, const Rect& source, bool rotated, const Rect& quad, const Transform& world,
                           uint8_t opacity, bool flipX, bool flipY) {
    if (!texture || opacity == 0 || quad.size.width <= 0 || quad.size.height <= 0) {
        return;
    }
    // The upload has to come before applyAlphaMod below, which acts on the uploaded texture and
    // does nothing without one.
    SDL_Texture* sdl = texture->getSdlTexture(_renderer);
    if (!sdl) {
        return;
    }
    const float cs = texture->getContentScale();
    // The stored rectangle in texture pixels; a rotated frame occupies h x w.
    const float srcW = (rotated ? source.size.height : source.size.width) * cs;
    // A 48x64 frame stored rotated, at content scale 2, is read from the sheet as 128x96 pixels.
    const float srcH = (rotated ? source.size.width : source.size.height) * cs;
    const SDL_Rect src{roundToPixel(source.origin.x * cs), roundToPixel(source.origin.y * cs), roundToPixel(srcW),
                       roundToPixel(srcH)};
    texture->applyAlphaMod(opacity);

    const Transform px = pixelTransform(world);
    if (px.isAxisAligned() && !rotated) {
        // The common case: an axis-aligned blit, rounded to whole pixels so that
        // 1:1 quads stay unscaled copies and neighbouring quads meet exactly.
        const float xa = px.a * quad.getMinX() + px.tx, xb = px.a * quad.getMaxX() + px.tx;
        const float ya = px.d * quad.getMinY() + px.ty, yb = px.d * quad.getMaxY() + px.ty;
        // A negative factor swaps the edges, and for an upright node that is the normal case in y:
        // in a 720 high frame at scale 1, y from 0 to 100 gives 720 and 620, sorted here to 620
        // and 720.
        const int x0 = roundToPixel(std::fmin(xa, xb)), x1 = roundToPixel(std::fmax(xa, xb));
        const int y0 = roundToPixel(std::fmin(ya, yb)), y1 = roundToPixel(std::fmax(ya, yb));
        // A sliver can vanish in rounding: edges at 10.1 and 10.4 both become 10, and nothing is
        // drawn.
        if (x1 <= x0 || y1 <= y0) {
            return;
        }
        const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        // Mirrored axes (negative scale) become SDL flips.
        const bool fx = flipX != (px.a < 0);
        // The test is the reverse of the one for x because pixelTransform already negates y: an
        // upright node has a negative px.d, and a positive one means it is mirrored.
        const bool fy = flipY != (px.d > 0);
        if (_software && (dst.w != src.w || dst.h != src.h)) {
            // If no scaled copy can be made, control falls through to the ordinary draw below,
            // which lets SDL do the scaling.
            if (SDL_Texture* scaled =
                    texture->getScaledCopy(_renderer, src.x, src.y, src.w, src.h, dst.w, dst.h, opacity)) {
                sdl = scaled;
                // The copy holds just the source part, already at the destination size, so it is
                // read from its own origin and not from src.
                const SDL_Rect whole{0, 0, dst.w, dst.h};
                if (!fx && !fy) {
                    SDL_RenderCopy(_renderer, sdl, &whole, &dst);
                } else {
                    const int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
                    SDL_RenderCopyEx(_renderer, sdl, &whole, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
                }
                ++_drawCalls;
                return;
            }
        }
        if (!fx && !fy) {
            SDL_RenderCopy(_renderer, sdl, &src, &dst);
        } else {
            const int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyEx(_renderer, sdl, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        ++_drawCalls;
        return;
    }
    // Rotated nodes or frames stored rotated in their sheet: SDL rotates a
    // destination rectangle about its centre (clockwise degrees, y down).
    const Vec2 centre = px.apply({quad.getMidX(), quad.getMidY()});
    // The lengths of the transformed x and y axes are the scales in pixels, whatever the rotation.
    const float sx = std::sqrt(px.a * px.a + px.b * px.b);
    const float sy = std::sqrt(px.c * px.c + px.d * px.d);
    double angle = std::atan2(px.b, px.a) * 180.0 / 3.14159265358979;
    float w = quad.size.width * sx, h = quad.size.height * sy;
    if (rotated) {
        // The stored picture is the drawn one turned clockwise: draw it as an
        // h x w rectangle turned back counter-clockwise.
        angle -= 90;
        // A 48x64 quad becomes a 64x48 rectangle about the same centre, and the quarter turn
        // brings it back to covering 48x64.
        std::swap(w, h);
    }
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(_renderer, sdl, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++_drawCalls;
}

void Renderer::fillRect(const Rect& quad, const Transform& world, const Color4B& color, uint8_t opacity) {
    // Adding 127 rounds to the nearest step: 128 at opacity 128 gives 16511 / 255 = 64. A faint
    // product can reach zero, such as 100 at opacity 1, and the fill is then skipped.
    const uint8_t alpha = static_cast<uint8_t>((color.a * opacity + 127) / 255);
    if (alpha == 0 || quad.size.width <= 0 || quad.size.height <= 0) {
        return;
    }
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, alpha);
    const Transform px = pixelTransform(world);
    if (px.isAxisAligned()) {
        const float xa = px.a * quad.getMinX() + px.tx, xb = px.a * quad.getMaxX() + px.tx;
        const float ya = px.d * quad.getMinY() + px.ty, yb = px.d * quad.getMaxY() + px.ty;
        const int x0 = roundToPixel(std::fmin(xa, xb)), x1 = roundToPixel(std::fmax(xa, xb));
        const int y0 = roundToPixel(std::fmin(ya, yb)), y1 = roundToPixel(std::fmax(ya, yb));
        const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderFillRect(_renderer, &dst);
        ++_drawCalls;
        return;
    }
    // A rotated fill: two triangles.
    const Vec2 p0 = px.apply({quad.getMinX(), quad.getMinY()}), p1 = px.apply({quad.getMaxX(), quad.getMinY()});
    const Vec2 p2 = px.apply({quad.getMaxX(), quad.getMaxY()}), p3 = px.apply({quad.getMinX(), quad.getMaxY()});
    const SDL_Color c{color.r, color.g, color.b, alpha};
    // The corners run round the quad in order, so both triangles share the diagonal from 0 to 2.
    // The colour travels in the vertices here; the draw colour set above serves the axis-aligned
    // branch.
    const SDL_Vertex v[4] = {
        {{p0.x, p0.y}, c, {0, 0}}, {{p1.x, p1.y}, c, {0, 0}}, {{p2.x, p2.y}, c, {0, 0}}, {{p3.x, p3.y}, c, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, indices, 6);
    ++_drawCalls;
}

SDL_Texture* Renderer::createFrameTarget() {
    SDL_Texture* target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            static_cast<int>(_frameSize.width), static_cast<int>(_frameSize.height));
    if (target) {
        // Needed for drawFrameTexture to blend the finished picture over the frame at partial
        // opacity.
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    }
    return target;
}

void Renderer::setTarget(SDL_Texture* target) {
    // With no default target set, null reaches SDL, which then draws to the renderer's own output.
    SDL_SetRenderTarget(_renderer, target ? target : _defaultTarget);
}

void Renderer::drawFrameTexture(SDL_Texture* texture, uint8_t opacity) {
    if (!texture || opacity == 0) {
        return;
    }
    // Set on each call, since a raw SDL texture has no remembered alpha as Texture does; the value
    // stays on the texture afterwards.
    SDL_SetTextureAlphaMod(texture, opacity);
    SDL_RenderCopy(_renderer, texture, nullptr, nullptr);
    ++_drawCalls;
}

}  // namespace engine
