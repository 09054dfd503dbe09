// huarong-contact-sheet: every frame of every sprite sheet, and the
// stand-alone images, on one labelled picture for review. It reads the
// frame lists back from the files, so it also shows what the game will get.
//
//   huarong-contact-sheet [--resources DIR] --contact-sheet FILE.png [--font FILE]
#include "SheetReader.h"

#include "ArtKit.h"
#include "Fonts.h"
#include "Plist.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kCanvasW = 1800;
constexpr int kMaxSide = 300;  // larger frames are shown scaled down
// Height kept below each picture for its label, whose baseline sits 16 below the picture's bottom
// edge.
constexpr int kLabelH = 30;
constexpr int kPad = 12;

struct Tile {
    std::string label;
    art::Surface picture;  // the frame cut out of its texture
    double scale = 1;
};

struct Group {
    std::string title;
    std::vector<Tile> tiles;
};

// The texture is shifted by minus the frame's corner, so texture pixel (f.x, f.y) lands on (0, 0),
// and the new surface's own size crops the rest. A frame at (100, 40) is drawn with the texture at
// (-100, -40).
art::Surface cutOut(cairo_surface_t* texture, const assets::SheetFrame& f) {
    art::Surface s = art::newSurface(f.w, f.h);
    art::Context c = art::draw(s.get());
    cairo_set_source_surface(c.get(), texture, -f.x, -f.y);
    cairo_paint(c.get());
    return s;
}

// On failure cairo hands back a surface in an error state rather than a null pointer, so the
// status has to be tested. Callers get an empty Surface instead and can check it directly.
art::Surface loadPng(const std::string& path) {
    art::Surface s(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return s;
}

Tile makeTile(const std::string& name, art::Surface pic) {
    Tile t;
    int w = art::widthOf(pic.get()), h = art::heightOf(pic.get());
    t.label = name + "  " + std::to_string(w) + "x" + std::to_string(h);
    // The longer side decides, and the cap at 1 keeps small pictures at their real size: 600 × 200
    // gets 0.5 and shows as 300 × 100, while 68 × 68 stays as it is. The label still gives the
    // unscaled size.
    t.scale = std::min(1.0, static_cast<double>(kMaxSide) / std::max(w, h));
    t.picture = std::move(pic);
    return t;
}

// The listed sheets come first, in this order. Any other stem shares rank 6, which leaves the name
// to decide among them in collect's sort. The loop bound and the final return must follow the
// array's length.
int sheetRank(const std::string& stem) {
    const char* order[] = {"cellcommon", "titlesheet", "main", "stages", "loading", "digits"};
    for (int i = 0; i < 6; ++i)
        if (stem == order[i])
            return i;
    return 6;
}

// A sheet whose list or texture cannot be read ends the whole run with false, whereas an
// unreadable stand-alone image is just left out. Directory iteration has no specified order, so
// both name lists are sorted to keep the picture's arrangement stable.
bool collect(const std::string& dir, std::vector<Group>& groups) {
    std::vector<std::string> stems;
    std::vector<std::string> images;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() == ".plist")
            stems.push_back(e.path().stem().string());
    }
    std::sort(stems.begin(), stems.end(), [](const std::string& a, const std::string& b) {
        return std::make_pair(sheetRank(a), a) < std::make_pair(sheetRank(b), b);
    });
    std::vector<std::string> textures;
    for (const auto& stem : stems) {
        assets::SheetInfo info;
        std::string error;
        if (!assets::readSheet(dir + "/" + stem + ".plist", info, error)) {
            std::fprintf(stderr, "huarong-contact-sheet: %s\n", error.c_str());
            return false;
        }
        art::Surface texture = loadPng(dir + "/" + info.texture);
        if (!texture) {
            std::fprintf(stderr, "huarong-contact-sheet: cannot read %s/%s\n", dir.c_str(), info.texture.c_str());
            return false;
        }
        // Names are collected for all sheets before the second directory pass, which needs the
        // full list to tell textures from stand-alone images.
        textures.push_back(info.texture);
        Group g;
        g.title = stem + ".plist  (" + std::to_string(info.frames.size()) + " frames, texture " +
                  std::to_string(info.width) + "x" + std::to_string(info.height) + ")";
        // cutOut copies the pixels, so the tiles do not depend on the texture after this
        // iteration.
        for (const auto& f : info.frames) g.tiles.push_back(makeTile(f.name, cutOut(texture.get(), f)));
        groups.push_back(std::move(g));
    }
    // PNG files that are no sheet's texture stand alone.
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (e.path().extension() == ".png" && std::find(textures.begin(), textures.end(), name) == textures.end())
            images.push_back(name);
    }
    std::sort(images.begin(), images.end());
    if (!images.empty()) {
        Group g;
        g.title = "image files";
        for (const auto& name : images) {
            art::Surface pic = loadPng(dir + "/" + name);
            if (pic)
                g.tiles.push_back(makeTile(name, std::move(pic)));
        }
        groups.push_back(std::move(g));
    }
    return true;
}

// Two greys in 8 × 8 squares make transparent areas of a picture visible. The clip trims the last
// squares: a width of 20 draws three columns reaching 24, cut back to 20.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            double v = ((i + j) % 2 == 0) ? 0.42 : 0.48;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// Lays the groups out (draw == false only measures) and returns the height used.
double layout(cairo_t* cr, const art::Font& font, std::vector<Group>& groups, bool paint) {
    art::TextStyle head;
    head.size = 22;
    head.fill = {1, 0.93, 0.75, 1};
    art::TextStyle small;
    small.size = 12;
    small.fill = {0.9, 0.9, 0.9, 1};
    // y is the top of the next free band. Everything that moves it runs whether or not paint is
    // set, so the measuring pass and the painting pass agree; a step that changes y or x must stay
    // outside the paint branches.
    double y = kPad;
    for (auto& g : groups) {
        if (paint)
            art::drawText(cr, font, g.title, kPad, y + 22, head);
        y += 36;
        double x = kPad, rowH = 0;
        for (auto& t : g.tiles) {
            double w = art::widthOf(t.picture.get()) * t.scale;
            double h = art::heightOf(t.picture.get()) * t.scale;
            // A label wider than its picture widens the cell, so neighbouring labels do not
            // overlap.
            double cellW = std::max(w, art::textWidth(cr, font, t.label, small)) + kPad;
            // At x = 1600 a cell of 312 would reach 1912, past 1800, so it starts a new row. The
            // test x > kPad lets a cell wider than the canvas stay on an empty row instead of
            // adding a blank one.
            if (x + cellW > kCanvasW && x > kPad) {
                x = kPad;
                y += rowH + kLabelH + kPad;
                rowH = 0;
            }
            if (paint) {
                checker(cr, x, y, w, h);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, t.scale, t.scale);
                cairo_set_source_surface(cr, t.picture.get(), 0, 0);
                // The filter belongs to the current source pattern, so it must be set after the
                // source and before painting.
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
                art::drawText(cr, font, t.label, x, y + h + 16, small);
            }
            x += cellW;
            rowH = std::max(rowH, h);
        }
        // Closes the group's last row, which the wrap branch has not counted, with an extra pad
        // before the next title. A last row 300 high adds 300 + 30 + 24 = 354.
        y += rowH + kLabelH + 2 * kPad;
    }
    return y;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = "Resources", out, fontPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 < argc && a == "--resources") {
            dir = argv[++i];
        } else if (i + 1 < argc && (a == "--contact-sheet" || a == "--out")) {
            out = argv[++i];
        } else if (i + 1 < argc && a == "--font") {
            fontPath = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: huarong-contact-sheet [--resources DIR] --contact-sheet FILE.png [--font FILE]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "huarong-contact-sheet: --contact-sheet FILE.png is required\n");
        return 2;
    }
    art::Font font = art::Font::load(fontPath.empty() ? art::Font::findDefault() : fontPath);
    if (!font.ok())
        return 1;
    std::vector<Group> groups;
    if (!collect(dir, groups))
        return 1;
    // Measuring text needs a cairo context before the sheet's height is known, so a 1 × 1 surface
    // lends one for the dry run.
    art::Surface probe = art::newSurface(1, 1);
    double height;
    {
        art::Context pc = art::draw(probe.get());
        height = layout(pc.get(), font, groups, false);
    }
    // Rounded up, since scaled tiles can give a fractional height and truncation would lose the
    // last partial row of pixels.
    art::Surface sheet = art::newSurface(kCanvasW, static_cast<int>(std::ceil(height)));
    {
        art::Context c = art::draw(sheet.get());
        cairo_set_source_rgb(c.get(), 0.16, 0.13, 0.12);
        cairo_paint(c.get());
        layout(c.get(), font, groups, true);
    }
    if (!art::writePng(sheet.get(), out))
        return 1;
    // Counts the tiles of all groups, stand-alone images included.
    size_t frames = 0;
    for (const auto& g : groups) frames += g.tiles.size();
    std::printf("contact sheet: %zu pictures in %zu groups -> %s\n", frames, groups.size(), out.c_str());
    return 0;
}
