/*
 * Turns decoded GIF frames into canvas pixels: control blocks supply delay, transparency and
 * disposal, the frame rectangle is clipped to the canvas, and palette colours are written for the
 * indices that paint. The functions share no state of their own; what carries over between frames
 * is the canvas and the backup bitmap passed in by the caller. For a given frame,
 * disposeFrameIfNeeded has to run before drawFrame, because it removes the previous picture and
 * saves the canvas the new frame is about to change.
 */
#include "Utils/Gif/GifCompositing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace gifcompose {

namespace {

// Exactly 4 bytes are required here, while frameDuration accepts 4 or more, so a longer block can
// set a delay yet leave transparency and disposal at their defaults.
bool isFourByteControlBlock(const ExtensionBlock& block) {
    return block.Function == kGraphicControl && block.ByteCount == 4 && block.Bytes != nullptr;
}

bool isDisposalThatClears(int disposal) {
    return disposal == kDisposeBackground || disposal == kDisposePrevious;
}

// The part of rect that lies on the canvas, starting at rect's own corner
// (frame offsets are never negative). Empty when it is entirely off-canvas.
struct Clip {
    uint32_t left;
    uint32_t top;
    uint32_t width;
    uint32_t height;
    bool empty() const { return width == 0 || height == 0; }
};

Clip clipToCanvas(const Bitmap& bm, const GifImageDesc& rect) {
    Clip clip{0, 0, 0, 0};
    // Rejecting negative offsets and sizes here keeps the casts to unsigned below from wrapping.
    if (rect.Left < 0 || rect.Top < 0 || rect.Width <= 0 || rect.Height <= 0) {
        return clip;
    }
    // What fits right of the offset: on a canvas 100 wide, Left 80 and Width 50 draw min(50, 20) =
    // 20 columns, while Left 120 gives -20 and so an empty clip.
    const int64_t drawnWidth = std::min<int64_t>(rect.Width, int64_t{bm.m_width} - rect.Left);
    const int64_t drawnHeight = std::min<int64_t>(rect.Height, int64_t{bm.m_hight} - rect.Top);
    if (drawnWidth <= 0 || drawnHeight <= 0) {
        return clip;
    }
    clip.left = static_cast<uint32_t>(rect.Left);
    clip.top = static_cast<uint32_t>(rect.Top);
    clip.width = static_cast<uint32_t>(drawnWidth);
    clip.height = static_cast<uint32_t>(drawnHeight);
    return clip;
}

}  // namespace

unsigned int frameDuration(const SavedImage& frame) {
    unsigned int delayMs = 0;
    for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = frame.ExtensionBlocks[i];
        if (block.Function != kGraphicControl) {
            continue;
        }
        if (block.ByteCount >= 4 && block.Bytes != nullptr) {
            // The delay is in hundredths of a second, low byte first: bytes 44 and 1 give (44 +
            // 256) * 10 = 3000 ms.
            delayMs = (block.Bytes[1] + 256u * block.Bytes[2]) * 10u;
        }
        break;
    }
    return std::max(delayMs, kMinFrameMs);
}

TransparencyAndDisposal getTransparencyAndDisposal(const SavedImage& frame) {
    TransparencyAndDisposal result{false, 0};
    for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = frame.ExtensionBlocks[i];
        if (isFourByteControlBlock(block)) {
            // Bit 0 is the transparency flag and bits 2 to 4 are the disposal, so 0x09 means
            // transparent with disposal 2. The loop goes on, letting a later block overwrite an
            // earlier one.
            result.transparent = (block.Bytes[0] & 0x01) != 0;
            result.disposal = (block.Bytes[0] >> 2) & 0x07;
        }
    }
    return result;
}

bool willBeCleared(const SavedImage& frame) {
    for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = frame.ExtensionBlocks[i];
        if (isFourByteControlBlock(block)) {
            return isDisposalThatClears((block.Bytes[0] >> 2) & 0x07);
        }
    }
    return false;
}

bool checkIfCover(const GifImageDesc& a, const GifImageDesc& b) {
    // 64-bit sums: offsets and sizes are 16-bit values, but stay safe anyway.
    return a.Left <= b.Left && int64_t{b.Left} + b.Width <= int64_t{a.Left} + a.Width && a.Top <= b.Top &&
           int64_t{b.Top} + b.Height <= int64_t{a.Top} + a.Height;
}

int transparentIndex(const SavedImage& frame) {
    int index = -1;
    for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = frame.ExtensionBlocks[i];
        if (isFourByteControlBlock(block) && (block.Bytes[0] & 0x01) != 0) {
            // Assigned only under a set flag, so a later block without the flag leaves an earlier
            // index in force.
            index = block.Bytes[3];
        }
    }
    return index;
}

const ColorMapObject* usableColorMap(const SavedImage& frame, const ColorMapObject* globalMap) {
    const ColorMapObject* map = frame.ImageDesc.ColorMap != nullptr ? frame.ImageDesc.ColorMap : globalMap;
    // The range test comes before the shift, which keeps 1 << BitsPerPixel well defined; 8 bits
    // call for exactly 256 colours. A frame's own map that fails gives null, and the global map is
    // not tried instead.
    if (map == nullptr || map->Colors == nullptr || map->BitsPerPixel < 0 || map->BitsPerPixel > 16 ||
        map->ColorCount != (1 << map->BitsPerPixel)) {
        return nullptr;
    }
    return map;
}

bool colorAt(const ColorMapObject* map, int index, Rgba* out) {
    if (map == nullptr || map->Colors == nullptr || index < 0 || index >= map->ColorCount) {
        return false;
    }
    const GifColorType& c = map->Colors[index];
    out->setColor(255, c.Red, c.Green, c.Blue);
    return true;
}

void drawFrame(Bitmap* bm, const SavedImage& frame, const ColorMapObject* globalMap) {
    const ColorMapObject* map = usableColorMap(frame, globalMap);
    if (map == nullptr || frame.RasterBits == nullptr || !bm->isValid()) {
        return;
    }
    const Clip clip = clipToCanvas(*bm, frame.ImageDesc);
    if (clip.empty()) {
        return;
    }
    // Resolve the 256 possible raster bytes once per frame rather than per pixel.
    Rgba palette[256];
    bool paints[256];
    const int transparent = transparentIndex(frame);
    for (int index = 0; index < 256; ++index) {
        // With no transparent index the value is -1, which matches no entry. In a 128-colour map,
        // entries 128 to 255 do not paint.
        paints[index] = index != transparent && colorAt(map, index, &palette[index]);
    }
    // Raster rows lie the full frame width apart even when fewer columns are drawn; stepping by
    // the clipped width would skew the picture.
    const size_t rasterStride = static_cast<size_t>(frame.ImageDesc.Width);
    for (uint32_t y = 0; y < clip.height; ++y) {
        const GifByteType* src = frame.RasterBits + rasterStride * y;
        Rgba* dst = bm->getAddr(clip.left, clip.top + y);
        for (uint32_t x = 0; x < clip.width; ++x) {
            const GifByteType index = src[x];
            if (paints[index]) {
                dst[x] = palette[index];
            }
        }
    }
}

void fillRect(Bitmap* bm, const GifImageDesc& rect, Rgba color) {
    if (!bm->isValid()) {
        return;
    }
    const Clip clip = clipToCanvas(*bm, rect);
    for (uint32_t y = 0; y < clip.height; ++y) {
        Rgba* row = bm->getAddr(clip.left, clip.top + y);
        std::fill(row, row + clip.width, color);
    }
}

void disposeFrameIfNeeded(Bitmap* bm, const SavedImage& prev, const SavedImage& next, Bitmap* backup,
                          Rgba paintingColor) {
    const TransparencyAndDisposal prevState = getTransparencyAndDisposal(prev);
    const TransparencyAndDisposal nextState = getTransparencyAndDisposal(next);
    // Removal is skipped when next has no transparency and its rectangle contains prev's, as next
    // is expected to paint over that area.
    if (isDisposalThatClears(prevState.disposal) &&
        (nextState.transparent || !checkIfCover(next.ImageDesc, prev.ImageDesc))) {
        if (prevState.disposal == kDisposePrevious) {
            bm->swap(*backup);
        } else {
            fillRect(bm, prev.ImageDesc, paintingColor);
        }
    }
    // This follows the removal above, so a cleared prev is not saved into the backup. The equal
    // pixel counts keep the copy within the backup's buffer; on a mismatch the backup keeps its
    // old content.
    if (nextState.disposal == kDisposePrevious && bm->isValid() && backup->isValid() &&
        backup->getPixelLenth() == bm->getPixelLenth()) {
        std::memcpy(backup->getRGBA(), bm->getRGBA(), bm->getPixelLenth() * sizeof(Rgba));
    }
}

}  // namespace gifcompose
