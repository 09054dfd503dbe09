#pragma once
// The per-frame rules of GIF playback on giflib's decoded records: delays,
// transparency, disposal and drawing a frame onto a canvas. GIFMovie strings
// them together; they are kept apart so each rule can be checked alone.

#include <gif_lib.h>

#include "Utils/Gif/Bitmap.h"
#include "Utils/Gif/Rgba.h"

namespace gifcompose {

// Graphic Control Extension function code.
constexpr int kGraphicControl = 0xF9;
// Disposal methods that remove a frame before the next one is drawn.
constexpr int kDisposeBackground = 2;
constexpr int kDisposePrevious = 3;
// Delays at or below this are played at this length, as viewers do.
constexpr unsigned int kMinFrameMs = 50;

// Play length of a frame in ms: the delay of its first control block
// (0 when missing or shorter than 4 bytes), at least kMinFrameMs.
unsigned int frameDuration(const SavedImage& frame);

struct TransparencyAndDisposal {
    bool transparent;
    int disposal;
};
// The transparency flag and disposal method of the last 4-byte control
// block; no transparency and disposal 0 without one.
TransparencyAndDisposal getTransparencyAndDisposal(const SavedImage& frame);

// True when the first 4-byte control block asks for disposal 2 or 3.
bool willBeCleared(const SavedImage& frame);

// True when rectangle a contains rectangle b.
bool checkIfCover(const GifImageDesc& a, const GifImageDesc& b);

// The index of the last 4-byte control block with the transparency flag
// set; -1 for none.
int transparentIndex(const SavedImage& frame);

// The map a frame is drawn with: its own, else the global one; null when
// neither exists or the map's colour count is not 2 to its bits per pixel.
const ColorMapObject* usableColorMap(const SavedImage& frame, const ColorMapObject* globalMap);

// Colour of map entry index as opaque RGBA; false (out untouched) when the
// map is null or the index is outside it.
bool colorAt(const ColorMapObject* map, int index, Rgba* out);

// Draws frame onto bm, clipped on the right and bottom. Transparent
// indices and indices outside the map leave the canvas as it was; a frame
// without a usable map is not drawn.
void drawFrame(Bitmap* bm, const SavedImage& frame, const ColorMapObject* globalMap);

// Fills a frame rectangle, clipped like drawFrame, with one colour.
void fillRect(Bitmap* bm, const GifImageDesc& rect, Rgba color);

// Removes previous frame prev as its disposal asks before next is drawn
// (unless next is opaque and covers it) and saves the canvas into backup
// when next will restore it.
void disposeFrameIfNeeded(Bitmap* bm, const SavedImage& prev, const SavedImage& next, Bitmap* backup,
                          Rgba paintingColor);

}  // namespace gifcompose
