/*
 * Keeps the play time and composites on demand: setTime lets the subclass select a picture and
 * marks the canvas stale, and bitmap() brings it up to date when asked. Length and size are
 * queried once, on first use.
 */
#include "Utils/Gif/Movie.h"

namespace {
constexpr uint32_t kUnknown = 0xFFFFFFFFu;
}

Movie::Movie() : m_info{kUnknown, 0, 0, false}, m_currTime(kUnknown), m_needBitmap(true) {}

Movie::~Movie() = default;

void Movie::ensureInfo() {
    if (m_info.m_duration != kUnknown) {
        return;
    }
    if (!onGetInfo(&m_info)) {
        // Storing length 0 replaces the unknown mark, so a failed query is not repeated.
        m_info.m_duration = 0;
        m_info.m_width = 0;
        m_info.m_height = 0;
        m_info.m_isOpaque = false;
    }
}

uint32_t Movie::duration() {
    ensureInfo();
    return m_info.m_duration;
}

int32_t Movie::width() {
    ensureInfo();
    return m_info.m_width;
}

int32_t Movie::height() {
    ensureInfo();
    return m_info.m_height;
}

bool Movie::isOpaque() {
    ensureInfo();
    return m_info.m_isOpaque;
}

bool Movie::setTime(unsigned int ms) {
    const uint32_t length = duration();
    // A movie without length has nothing to wrap around; leaving the time
    // alone avoids a division by zero.
    if (length != 0 && ms > length) {
        // With length 1000, 2300 becomes 300, but exactly 1000 stays 1000.
        ms %= length;
    }
    if (ms == m_currTime) {
        return false;
    }
    m_currTime = ms;
    const bool changed = onSetTime(ms);
    if (changed) {
        m_needBitmap = true;
    }
    return changed;
}

bool Movie::appendTime(unsigned int ms) {
    return setTime(m_currTime + ms);
}

Bitmap* Movie::bitmap() {
    if (m_currTime == kUnknown) {
        setTime(0);
    }
    if (m_needBitmap) {
        // On failure m_needBitmap stays set, so the next call tries again.
        if (!onGetBitmap(&m_bitmap)) {
            return nullptr;
        }
        m_needBitmap = false;
    }
    return &m_bitmap;
}
