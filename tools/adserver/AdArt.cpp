// huarong-adart: draws the pictures the local ad server serves as house ads,
// with the art generator's kit and house palette: a still picture (PNG) and
// an animated one (GIF) of the same card, in which the big block slides home.
//
//   huarong-adart --out DIR [--font FILE]
//
// Writes DIR/house-ad.png and DIR/house-ad.gif (300 x 250 each). The same
// command gives the same files on the same Debian release.
#include <gif_lib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ArtKit.h"
#include "Fonts.h"
#include "Plist.h"
#include "Style.h"

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 250;
// One board cell in pixels. The board is 4 x 5 cells, so it covers x 28 to 124 and y 76 to 196 of
// the card.
constexpr double kCell = 24;
constexpr double kBoardX = 28;
constexpr double kBoardY = 76;

using art::Rgb;
namespace pal = art::palette;

// Position and size in whole cells, counted from the top left of the board; drawCard turns them
// into pixels.
struct Piece {
    int col, row, cols, rows;
    Rgb colour;
};

// The pieces around the big block: two long ones on each side, a bar and two
// pawns at the top, two pawns below; the cells under the block are free.
std::vector<Piece> otherPieces() {
    return {
        {0, 0, 1, 2, pal::walnut}, {3, 0, 1, 2, pal::walnut}, {0, 2, 1, 2, pal::teal},
        {3, 2, 1, 2, pal::teal},   {1, 0, 2, 1, pal::gold},   {1, 1, 1, 1, pal::paper},
        {2, 1, 1, 1, pal::paper},  {0, 4, 1, 1, pal::paper},  {3, 4, 1, 1, pal::paper},
    };
}

void drawPiece(cairo_t* cr, double x, double y, double w, double h, const Rgb& colour) {
    // The 1.5 pixel inset on each side keeps neighbours apart: a one-cell piece of 24 pixels gets
    // a 21 pixel outline.
    art::roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, 4);
    art::setColor(cr, colour);
    // Keeps the path, so the darker edge is stroked along the very shape that was filled.
    cairo_fill_preserve(cr);
    art::setColor(cr, art::shade(colour, 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The card; blockDrop is how far (in cells, 0 to 1) the big block has slid
// down, glow whether the "solved" ring shows.
art::Surface drawCard(const art::Font& font, double blockDrop, bool glow) {
    art::Surface surface = art::newSurface(kWidth, kHeight);
    art::Context context = art::draw(surface.get());
    cairo_t* cr = context.get();

    // Covers the whole picture first, so the corners outside the rounded card are painted as well;
    // indexed() ignores alpha and relies on that.
    art::setColor(cr, pal::lacquerDark);
    cairo_paint(cr);
    art::roundedRect(cr, 4, 4, kWidth - 8, kHeight - 8, 14);
    art::setColor(cr, pal::lacquer);
    cairo_fill_preserve(cr);
    art::setColor(cr, pal::gold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    art::TextStyle title;
    title.size = 34;
    title.fill = pal::goldLight;
    title.outline = pal::lacquerDark;
    title.outlineWidth = 2;
    title.tracking = 2;
    art::drawTextCentred(cr, font, "HUARONG", kWidth / 2.0, 38, title);

    // The board: 4 x 5 cells with the exit below the middle two columns.
    art::roundedRect(cr, kBoardX - 5, kBoardY - 5, 4 * kCell + 10, 5 * kCell + 10, 6);
    art::setColor(cr, pal::walnutDark);
    cairo_fill(cr);
    cairo_rectangle(cr, kBoardX, kBoardY, 4 * kCell, 5 * kCell);
    art::setColor(cr, pal::slate);
    cairo_fill(cr);
    // The gate is a strip under columns 1 and 2, from x 52 to 100, starting at the board's lower
    // edge, y 196.
    cairo_rectangle(cr, kBoardX + kCell, kBoardY + 5 * kCell, 2 * kCell, 5);
    art::setColor(cr, pal::goldDark);
    cairo_fill(cr);
    for (const Piece& p : otherPieces()) {
        drawPiece(cr, kBoardX + p.col * kCell, kBoardY + p.row * kCell, p.cols * kCell, p.rows * kCell, p.colour);
    }
    // The block rests on rows 2 and 3. With blockDrop 0 its top is at 76 + 48 = 124; with 1 it is
    // at 148, and the 48 pixel block ends at 196, right at the gate.
    const double blockY = kBoardY + (2 + blockDrop) * kCell;
    drawPiece(cr, kBoardX + kCell, blockY, 2 * kCell, 2 * kCell, pal::vermilion);
    if (glow) {
        // The ring is centred on the block, so it follows blockY. Its radius of 30 is 6 more than
        // half the block's side.
        cairo_arc(cr, kBoardX + 2 * kCell, blockY + kCell, kCell * 1.25, 0, 2 * M_PI);
        art::setColor(cr, pal::goldLight);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }

    art::TextStyle line;
    line.size = 17;
    line.fill = pal::cream;
    // The text column starts 22 pixels right of the board, at x 146; the badge below is placed
    // from the same value.
    const double textX = kBoardX + 4 * kCell + 22;
    art::drawText(cr, font, "Slide the", textX, 104, line);
    art::drawText(cr, font, "big block", textX, 126, line);
    art::drawText(cr, font, "out of the", textX, 148, line);
    art::drawText(cr, font, "gate.", textX, 170, line);

    art::roundedRect(cr, textX - 4, 186, 128, 34, 10);
    art::setColor(cr, glow ? pal::goldLight : pal::gold);
    cairo_fill(cr);
    art::TextStyle badge;
    badge.size = 18;
    badge.fill = pal::lacquerDark;
    // The badge spans x 142 to 270 and y 186 to 220, so its middle is at textX + 60 = 206 and 203.
    art::drawTextCentred(cr, font, "TAP TO PLAY", textX + 60, 203, badge);
    // Cairo must finish any pending drawing before indexed() reads the pixel memory directly.
    cairo_surface_flush(surface.get());
    return surface;
}

// The GIF palette: the house colours the card is drawn with, then a 6 x 6 x 6
// colour cube for the blends at the edges.
std::vector<GifColorType> gifPalette() {
    std::vector<GifColorType> colours;
    // These 13 colours come first, and writeGif counts on that number. A change to this list needs
    // the same change there.
    const Rgb house[] = {pal::lacquerDark, pal::lacquer, pal::gold,    pal::goldLight, pal::goldDark,
                         pal::walnutDark,  pal::walnut,  pal::teal,    pal::slate,     pal::paper,
                         pal::vermilion,   pal::cream,   pal::tealDark};
    for (const Rgb& c : house) {
        colours.push_back({static_cast<GifByteType>(std::lround(c.r * 255)),
                           static_cast<GifByteType>(std::lround(c.g * 255)),
                           static_cast<GifByteType>(std::lround(c.b * 255))});
    }
    // Six levels in steps of 51 reach from 0 to 255, which gives 216 more colours.
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                colours.push_back({static_cast<GifByteType>(r * 51), static_cast<GifByteType>(g * 51),
                                   static_cast<GifByteType>(b * 51)});
            }
        }
    }
    // Pads the 229 real entries to 256, since a GIF colour table must have a power of two as its
    // size.
    colours.resize(256, GifColorType{0, 0, 0});
    return colours;
}

// The palette index nearest to each pixel of an opaque picture.
std::vector<GifByteType> indexed(cairo_surface_t* s, const std::vector<GifColorType>& colours, size_t used) {
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<GifByteType> out(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        // Rows are found by the stride, which is in bytes and may be larger than the width needs.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < kWidth; ++x) {
            // Each pixel is one native 32-bit word with alpha on top. Premultiplied values equal
            // the plain colour here because the picture is opaque.
            const int r = (row[x] >> 16) & 0xff, g = (row[x] >> 8) & 0xff, b = row[x] & 0xff;
            size_t best = 0;
            // Larger than any possible distance, which is at most 3 x 255 x 255 = 195075, so the
            // first entry is always taken.
            int bestDistance = 1 << 30;
            for (size_t i = 0; i < used; ++i) {
                const int dr = r - colours[i].Red, dg = g - colours[i].Green, db = b - colours[i].Blue;
                const int d = dr * dr + dg * dg + db * db;
                // On a tie the lower index stays, so a house colour wins over an equal cube
                // colour.
                if (d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            out[size_t(y) * kWidth + x] = static_cast<GifByteType>(best);
        }
    }
    return out;
}

// A finished card and how long it stays on screen, in hundredths of a second. The frame owns its
// picture.
struct GifFrameOut {
    art::Surface picture;
    int delayCs;
};

bool writeGif(const std::string& path, const std::vector<GifFrameOut>& frames) {
    int error = 0;
    // The false lets an existing file be overwritten, so the tool can be run again into the same
    // directory.
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr) {
        std::fprintf(stderr, "huarong-adart: cannot write %s: %s\n", path.c_str(), GifErrorString(error));
        return false;
    }
    std::vector<GifColorType> colours = gifPalette();
    // House colours plus cube; the search in indexed() leaves out the padding.
    const size_t used = 13 + 216;
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    // The loop and delay extensions belong to GIF89a, so the version is set before the header is
    // written.
    EGifSetGifVersion(gif, true);
    // From here each write runs only while ok holds, so the first failure skips the later ones but
    // still reaches the clean-up.
    bool ok = EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map) == GIF_OK;
    // Loop for ever.
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK;
    ok = ok && EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK;
    // Sub-block number 1, then the repeat count as two bytes, low byte first; a count of 0 means
    // no end.
    const unsigned char loop[3] = {1, 0, 0};
    ok = ok && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK;
    ok = ok && EGifPutExtensionTrailer(gif) == GIF_OK;
    for (const GifFrameOut& frame : frames) {
        GraphicsControlBlock control{};
        // Every frame covers the full canvas, so the one before can simply stay until it is
        // painted over.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = frame.delayCs;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
        // A null colour map makes the frame use the global palette, the same one indexed() matches
        // against.
        ok = ok && EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr) == GIF_OK;
        std::vector<GifByteType> pixels = indexed(frame.picture.get(), colours, used);
        for (int y = 0; ok && y < kHeight; ++y) {
            ok = EGifPutLine(gif, pixels.data() + size_t(y) * kWidth, kWidth) == GIF_OK;
        }
    }
    GifFreeMapObject(map);
    // Closing also writes the end of the file, so it can fail by itself, and it runs after an
    // earlier error too in order to release the file.
    if (EGifCloseFile(gif, &error) != GIF_OK) {
        ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "huarong-adart: cannot write %s\n", path.c_str());
    }
    return ok;
}

// Returns 2, the exit status for bad arguments; failures while working give 1. A null reason
// prints only the usage line, as --help needs.
int usage(const char* why) {
    if (why != nullptr) {
        std::fprintf(stderr, "huarong-adart: %s\n", why);
    }
    std::fprintf(stderr, "usage: huarong-adart --out DIR [--font FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, fontPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option counts only when a value follows it. A last "--out" alone ends up in the
        // unknown argument branch.
        if ((a == "--out" || a == "--font") && i + 1 < argc) {
            (a == "--out" ? outDir : fontPath) = argv[++i];
        } else if (a == "--help" || a == "-h") {
            usage(nullptr);
            return 0;
        } else {
            return usage(("unknown argument " + a).c_str());
        }
    }
    if (outDir.empty()) {
        return usage("--out is required");
    }
    if (fontPath.empty()) {
        fontPath = art::Font::findDefault();
    }
    art::Font font = art::Font::load(fontPath);
    if (!font.ok()) {
        return 1;
    }
    std::error_code ec;
    // With the error code overload a failure is reported below instead of thrown, and a directory
    // that already exists is no error.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "huarong-adart: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }

    // The still shows the solved state: block at the gate, ring on.
    art::Surface still = drawCard(font, 1.0, true);
    if (!art::writePng(still.get(), outDir + "/house-ad.png")) {
        return 1;
    }
    // Rest, slide one cell down in eight steps, then glow at the gate.
    std::vector<GifFrameOut> frames;
    frames.push_back({drawCard(font, 0.0, false), 60});
    for (int step = 1; step <= 8; ++step) {
        // Dividing by 8.0 keeps the fraction. Each step moves the block 3 pixels, and the last one
        // reaches exactly 1.0.
        frames.push_back({drawCard(font, step / 8.0, false), 8});
    }
    // The ring goes on, off and on again. With these three the GIF has 12 frames and one round
    // takes 60 + 64 + 40 + 20 + 60 = 244 hundredths of a second.
    frames.push_back({drawCard(font, 1.0, true), 40});
    frames.push_back({drawCard(font, 1.0, false), 20});
    frames.push_back({drawCard(font, 1.0, true), 60});
    if (!writeGif(outDir + "/house-ad.gif", frames)) {
        return 1;
    }
    std::printf("adart: house-ad.png and house-ad.gif (%zu frames), %d x %d\n", frames.size(), kWidth, kHeight);
    return 0;
}
