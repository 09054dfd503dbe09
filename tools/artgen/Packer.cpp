/*
 * Turns a list of named frames into one texture plus a placement for each frame. Every picture is
 * first given a rectangle with its margin included, and the sheet sizes are tried from small to
 * large until stb_rect_pack fits all rectangles. The rectangle's id leads back to the frame, so
 * placements keep the input order. Pictures are copied in first and their edges extruded
 * afterwards, directly in pixel memory. The output is touched only once a size fits, so a failed
 * call leaves it as it was.
 */
#include "Packer.h"

#include <cstring>
#include <set>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace art {

namespace {

constexpr int kMargin = 2;  // one extruded edge pixel and one clear pixel on every side

// Copies the frame's outermost rows and columns one pixel outwards.
void extrude(cairo_surface_t* sheet, int x, int y, int w, int h) {
    // Cairo requires a flush before its pixels are accessed directly and mark_dirty after they
    // were changed.
    cairo_surface_flush(sheet);
    uint8_t* d = cairo_image_surface_get_data(sheet);
    int stride = cairo_image_surface_get_stride(sheet);
    auto px = [&](int cx, int cy) { return d + cy * stride + cx * 4; };
    for (int i = 0; i < w; ++i) {
        std::memcpy(px(x + i, y - 1), px(x + i, y), 4);
        std::memcpy(px(x + i, y + h), px(x + i, y + h - 1), 4);
    }
    // Runs from -1 to h so that it also copies the rows just written above and below, which fills
    // the four corners. The rows must therefore come first.
    for (int j = -1; j <= h; ++j) {
        std::memcpy(px(x - 1, y + j), px(x, y + j), 4);
        std::memcpy(px(x + w, y + j), px(x + w - 1, y + j), 4);
    }
    cairo_surface_mark_dirty(sheet);
}

bool tryPack(std::vector<stbrp_rect>& rects, int w, int h) {
    // With as many nodes as the sheet is wide, stb_rect_pack can work at full pixel precision.
    std::vector<stbrp_node> nodes(static_cast<size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
    for (auto& r : rects) r.was_packed = 0;
    return stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1;
}

}  // namespace

bool packSheet(const std::vector<Frame>& frames, PackedSheet& out, std::string& error) {
    std::set<std::string> names;
    std::vector<stbrp_rect> rects;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!names.insert(frames[i].name).second) {
            error = "frame name repeated: " + frames[i].name;
            return false;
        }
        stbrp_rect r{};
        r.id = static_cast<int>(i);
        // A 30 × 40 picture asks for 34 × 44; the margin is taken off again when the placement is
        // made.
        r.w = widthOf(frames[i].picture.get()) + 2 * kMargin;
        r.h = heightOf(frames[i].picture.get()) + 2 * kMargin;
        rects.push_back(r);
    }
    const int sizes[][2] = {{128, 128},  {256, 128},   {256, 256},   {512, 256},  {512, 512},
                            {1024, 512}, {1024, 1024}, {2048, 1024}, {2048, 2048}};
    for (const auto& size : sizes) {
        if (!tryPack(rects, size[0], size[1]))
            continue;
        out.texture = newSurface(size[0], size[1]);
        out.placements.assign(frames.size(), {});
        Context cr = draw(out.texture.get());
        // SOURCE copies colour and alpha unchanged instead of blending them over the empty
        // texture.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        for (const auto& r : rects) {
            const Frame& f = frames[static_cast<size_t>(r.id)];
            Placement& p = out.placements[static_cast<size_t>(r.id)];
            p = {f.name, r.x + kMargin, r.y + kMargin, r.w - 2 * kMargin, r.h - 2 * kMargin};
            cairo_set_source_surface(cr.get(), f.picture.get(), p.x, p.y);
            cairo_rectangle(cr.get(), p.x, p.y, p.w, p.h);
            cairo_fill(cr.get());
        }
        // Drawing must be finished before extrude writes to the pixels itself.
        cr.reset();
        for (const auto& p : out.placements) extrude(out.texture.get(), p.x, p.y, p.w, p.h);
        return true;
    }
    error = "frames do not fit into a 2048 x 2048 texture";
    return false;
}

}  // namespace art
