#pragma once
// Reads a sprite-sheet frame list (.plist) as the art generator writes it,
// independently of the engine, for review tools.

#include <string>
#include <vector>

namespace assets {

struct SheetFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    bool rotated = false;
};

struct SheetInfo {
    std::string texture;  // textureFileName
    int width = 0, height = 0;
    std::vector<SheetFrame> frames;  // in file order
};

// Parses the file; returns false with a reason in `error`.
bool readSheet(const std::string& plistPath, SheetInfo& out, std::string& error);

}  // namespace assets
