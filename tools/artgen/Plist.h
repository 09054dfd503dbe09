#pragma once
// Writes a packed sheet as the frame-list property list the engine reads
// (format 2, see engine/docs/plist-format.md) and its PNG texture.

#include "Packer.h"

#include <string>

namespace art {

// The property-list text for the placements on a texture of the given size.
std::string plistText(const std::vector<Placement>& placements, int textureW, int textureH,
                      const std::string& textureFile);

// Writes DIR/NAME.png and DIR/NAME.plist. Returns false and prints the file
// that could not be written.
bool writeSheet(const std::string& dir, const std::string& name, const PackedSheet& sheet);

// Writes a single picture as a PNG file; false (with a message) on failure.
bool writePng(cairo_surface_t* picture, const std::string& path);

}  // namespace art
