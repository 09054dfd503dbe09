#include "Utils/Gif/GIFMovie.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>

#include "Utils/Gif/GifCompositing.h"
#include "Utils/Gif/GifUtils.h"

namespace {

constexpr uint32_t kUnknown = 0xFFFFFFFFu;

// giflib keeps one byte per pixel for every frame it decodes. Frames may
// extend past the screen, but nothing beyond kMaxScreenSide is ever shown,
// and all frames together may hold at most this many pixels, so that a few
// kilobytes of well-compressed data cannot demand gigabytes.
constexpr uint64_t kMaxDecodedPixels = uint64_t{256} << 20;

struct ReadContext {
    FILE* file;
    bool slurping;
    int framesChecked;
    uint64_t pixelsDeclared;
};

// giflib appends each frame's record, and allocates its raster, before it
// reads the frame's pixel data; checking the new records on every read
// stops an oversized frame before any of its pixels are decoded.
bool framesWithinLimits(const GifFileType* gif, ReadContext* context) {
    for (; context->framesChecked < gif->ImageCount; ++context->framesChecked) {
        const GifImageDesc& desc = gif->SavedImages[context->framesChecked].ImageDesc;
        if (desc.Width > GIFMovie::kMaxScreenSide || desc.Height > GIFMovie::kMaxScreenSide) {
            return false;
        }
        context->pixelsDeclared +=
            static_cast<uint64_t>(std::max(desc.Width, 0)) * static_cast<uint64_t>(std::max(desc.Height, 0));
        if (context->pixelsDeclared > kMaxDecodedPixels) {
            return false;
        }
    }
    return true;
}

int readFromFile(GifFileType* gif, GifByteType* buffer, int length) {
    auto* context = static_cast<ReadContext*>(gif->UserData);
    if (length <= 0) {
        return 0;
    }
    if (context->slurping && !framesWithinLimits(gif, context)) {
        return 0;  // giflib reports a read failure and gives up
    }
    return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(length), context->file));
}

bool screenWithinLimits(const GifFileType* gif) {
    return gif->SWidth <= GIFMovie::kMaxScreenSide && gif->SHeight <= GIFMovie::kMaxScreenSide;
}

}  // namespace

GIFMovie* GIFMovie::create(FILE* file) {
    auto* movie = new GIFMovie();
    if (!movie->init(file)) {
        delete movie;
        return nullptr;
    }
    return movie;
}

GIFMovie::GIFMovie() : m_gif(nullptr), m_currIndex(-1), m_lastDrawIndex(-1) {}

GIFMovie::~GIFMovie() {
    closeGif();
}

void GIFMovie::closeGif() {
    if (m_gif != nullptr) {
        int error = 0;
        DGifCloseFile(m_gif, &error);
        m_gif = nullptr;
    }
    // Back to the state of a new movie, so a second init starts afresh.
    m_bitmap.resetBitmap();
    m_backup.resetBitmap();
    m_info.m_duration = kUnknown;
    m_currTime = kUnknown;
    m_needBitmap = true;
    m_currIndex = -1;
    m_lastDrawIndex = -1;
    m_paintingColor = Rgba();
}

bool GIFMovie::init(const char* path) {
    return init(GifUtils::openFile(path));
}

bool GIFMovie::init(FILE* file) {
    closeGif();
    if (file == nullptr) {
        return false;
    }
    ReadContext context{file, false, 0, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&context, readFromFile, &error);
    bool ok = gif != nullptr && screenWithinLimits(gif);
    if (ok) {
        context.slurping = true;
        ok = DGifSlurp(gif) == GIF_OK;
    }
    // Everything is in memory now, or nothing will be.
    GifUtils::closeFile(file);
    if (!ok) {
        if (gif != nullptr) {
            DGifCloseFile(gif, &error);
        }
        return false;
    }
    gif->UserData = nullptr;  // the read context ends here
    m_gif = gif;
    return true;
}

int GIFMovie::getGifCount() const {
    return m_gif != nullptr ? m_gif->ImageCount : 0;
}

GifFrame GIFMovie::getGifFrameByIndex(unsigned int index) {
    if (m_gif == nullptr || index >= static_cast<unsigned int>(getGifCount())) {
        return GifFrame();
    }
    m_currIndex = static_cast<int32_t>(index);
    if (!onGetBitmap(&m_bitmap)) {
        return GifFrame();
    }
    const unsigned int duration = gifcompose::frameDuration(m_gif->SavedImages[index]);
    return GifFrame(&m_bitmap, FrameData(duration, index));
}

bool GIFMovie::onGetInfo(Info* info) {
    if (m_gif == nullptr) {
        return false;
    }
    uint64_t total = 0;
    for (int i = 0; i < m_gif->ImageCount; ++i) {
        total += gifcompose::frameDuration(m_gif->SavedImages[i]);
    }
    // 0xFFFFFFFF means "not known yet"; absurd delays saturate just below it.
    info->m_duration = static_cast<uint32_t>(std::min<uint64_t>(total, kUnknown - 1));
    info->m_width = m_gif->SWidth;
    info->m_height = m_gif->SHeight;
    info->m_isOpaque = false;
    return true;
}

bool GIFMovie::onSetTime(unsigned int ms) {
    if (m_gif == nullptr) {
        return false;
    }
    uint64_t elapsed = 0;
    for (int i = 0; i < m_gif->ImageCount; ++i) {
        elapsed += gifcompose::frameDuration(m_gif->SavedImages[i]);
        if (elapsed >= ms) {
            m_currIndex = i;
            return m_currIndex != m_lastDrawIndex;
        }
    }
    m_currIndex = m_gif->ImageCount - 1;
    return true;
}

bool GIFMovie::startFirstDrawing(Bitmap* bm) {
    m_backup.m_width = bm->m_width;
    m_backup.m_hight = bm->m_hight;
    bm->resetBitmap();
    m_backup.resetBitmap();
    bm->allocateBitmap();
    m_backup.allocateBitmap();
    if (!bm->hasData() || !m_backup.hasData()) {
        bm->resetBitmap();
        m_backup.resetBitmap();
        return false;
    }
    return true;
}

bool GIFMovie::onGetBitmap(Bitmap* bm) {
    if (m_gif == nullptr || m_gif->ImageCount < 1) {
        return false;
    }
    if (m_gif->SWidth < 1 || m_gif->SHeight < 1) {
        return false;
    }
    bm->m_width = static_cast<uint32_t>(m_gif->SWidth);
    bm->m_hight = static_cast<uint32_t>(m_gif->SHeight);
    if (m_lastDrawIndex >= 0 && m_lastDrawIndex == m_currIndex) {
        return true;
    }
    int32_t start = m_lastDrawIndex + 1;
    if (m_lastDrawIndex < 0 || !bm->isValid()) {
        if (!startFirstDrawing(bm)) {
            return false;
        }
        start = 0;
    } else if (m_currIndex < start) {
        start = 0;  // the time wrapped or went back: redraw from the first frame
    }
    const int32_t last = std::clamp(m_currIndex, 0, m_gif->ImageCount - 1);

    // A background index outside the global map has no colour; like a
    // transparent one, it leaves the painting colour as it was.
    Rgba background;
    const bool hasBackground = gifcompose::colorAt(m_gif->SColorMap, m_gif->SBackGroundColor, &background);

    const SavedImage* frames = m_gif->SavedImages;
    for (int32_t i = start; i <= last; ++i) {
        if (i == 0) {
            if (!gifcompose::getTransparencyAndDisposal(frames[0]).transparent && hasBackground) {
                m_paintingColor = background;
            }
            bm->eraseColor(m_paintingColor);
            m_backup.eraseColor(m_paintingColor);
        } else {
            gifcompose::disposeFrameIfNeeded(bm, frames[i - 1], frames[i], &m_backup, m_paintingColor);
        }
        // A frame its own disposal removes is only worth drawing when shown.
        if (i == last || !gifcompose::willBeCleared(frames[i])) {
            gifcompose::drawFrame(bm, frames[i], m_gif->SColorMap);
        }
    }
    m_lastDrawIndex = last;
    return true;
}
