/*
 * Loads a property list with pugixml and fills a SheetInfo from two sub-dictionaries of its top
 * dictionary. Lookups go through valueOf, since a plist dictionary is a flat run of alternating
 * keys and values. A false return leaves a reason in error, and out may be partly filled by then.
 */
#include "SheetReader.h"

#include <pugixml.hpp>

#include <cstdio>

namespace assets {

namespace {

// The <dict> value that follows <key>name</key> in a dictionary, or an empty node.
pugi::xml_node valueOf(const pugi::xml_node& dict, const char* name) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::string(k.text().get()) == name)
            return k.next_sibling();
    }
    return {};
}

}  // namespace

bool readSheet(const std::string& plistPath, SheetInfo& out, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_file(plistPath.c_str());
    if (!r) {
        error = plistPath + ": " + r.description();
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = valueOf(root, "frames");
    pugi::xml_node meta = valueOf(root, "metadata");
    if (!frames || !meta) {
        error = plistPath + ": no frames or metadata";
        return false;
    }
    out.texture = valueOf(meta, "textureFileName").text().get();
    std::sscanf(valueOf(meta, "size").text().get(), "{%d,%d}", &out.width, &out.height);
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling("dict");
        SheetFrame f;
        f.name = k.text().get();
        // "{{2,3},{40,50}}" gives x 2, y 3, w 40, h 50; a missing entry reads as empty text and
        // fails the count.
        if (std::sscanf(valueOf(d, "frame").text().get(), "{{%d,%d},{%d,%d}}", &f.x, &f.y, &f.w, &f.h) != 4) {
            error = plistPath + ": bad frame rectangle for " + f.name;
            return false;
        }
        // A plist boolean is the element's own name, not its text; a missing key gives an empty
        // name, hence false.
        f.rotated = std::string(valueOf(d, "rotated").name()) == "true";
        out.frames.push_back(f);
    }
    return true;
}

}  // namespace assets
