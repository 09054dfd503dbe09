#pragma once
// Packs named pictures into one sprite-sheet texture with stb_rect_pack.
// Frames are never rotated or trimmed; each keeps a one-pixel copy of its own
// edge around it (so filtering at a frame's border never picks up a
// neighbour) and a clear pixel beyond that.

#include "ArtKit.h"

#include <string>
#include <vector>

namespace art {

struct Frame {
    std::string name;
    Surface picture;
};

struct Placement {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // in the texture, origin top-left
};

struct PackedSheet {
    Surface texture;
    std::vector<Placement> placements;  // in the order of the frames given
};

// Packs the frames into the smallest texture of the sizes 128 × 128 up to
// 2048 × 2048 (powers of two, width first) that holds them all. Returns false
// with a reason in `error` when they do not fit or a name repeats.
bool packSheet(const std::vector<Frame>& frames, PackedSheet& out, std::string& error);

}  // namespace art
