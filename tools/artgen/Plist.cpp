/*
 * Turns a packed sheet into two files: the texture as a PNG and a property list saying where each
 * frame lies on it. writeSheet drives this, calling writePng for the picture and then plistText
 * for the text, so both halves take their sizes and texture name from the same PackedSheet.
 * Failures are printed to stderr and passed up as false.
 */
#include "Plist.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace art {

// Each placement is written as an unrotated, untrimmed frame: offset is zero, and sourceSize and
// sourceColorRect repeat the packed size. A 68 × 68 placement at (10, 20) gives frame
// {{10,20},{68,68}} and sourceSize {68,68}.
std::string plistText(const std::vector<Placement>& placements, int textureW, int textureH,
                      const std::string& textureFile) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const auto& p : placements) {
        o << "        <key>" << p.name << "</key>\n        <dict>\n"
          << "            <key>frame</key><string>{{" << p.x << "," << p.y << "},{" << p.w << "," << p.h
          << "}}</string>\n"
          << "            <key>offset</key><string>{0,0}</string>\n"
          << "            <key>rotated</key><false/>\n"
          << "            <key>sourceColorRect</key><string>{{0,0},{" << p.w << "," << p.h << "}}</string>\n"
          << "            <key>sourceSize</key><string>{" << p.w << "," << p.h << "}</string>\n"
          << "        </dict>\n";
    }
    o << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
      << "        <key>format</key><integer>2</integer>\n"
      << "        <key>realTextureFileName</key><string>" << textureFile << "</string>\n"
      << "        <key>size</key><string>{" << textureW << "," << textureH << "}</string>\n"
      << "        <key>textureFileName</key><string>" << textureFile << "</string>\n"
      << "    </dict>\n</dict>\n</plist>\n";
    return o.str();
}

bool writePng(cairo_surface_t* picture, const std::string& path) {
    cairo_status_t st = cairo_surface_write_to_png(picture, path.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(st));
        return false;
    }
    return true;
}

// The texture goes first, so a failed PNG returns before the list is opened. If only the list
// fails, the new PNG stays in the folder.
bool writeSheet(const std::string& dir, const std::string& name, const PackedSheet& sheet) {
    std::string png = name + ".png";
    if (!writePng(sheet.texture.get(), dir + "/" + png))
        return false;
    std::string path = dir + "/" + name + ".plist";
    // Binary mode keeps "\n" as one byte on every platform.
    std::ofstream out(path, std::ios::binary);
    out << plistText(sheet.placements, widthOf(sheet.texture.get()), heightOf(sheet.texture.get()), png);
    if (!out) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace art
