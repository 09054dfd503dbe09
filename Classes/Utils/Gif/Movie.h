#pragma once
// A timed picture source: a play time in milliseconds selects a picture.

#include <cstdint>

#include "Utils/Gif/Bitmap.h"

// Base of GIFMovie. Subclasses report the movie's size and length, map a
// time to a frame and composite that frame; Movie keeps the time, the
// canvas and whether the canvas is up to date.
class Movie {
public:
    // Length and size of a movie as reported by onGetInfo.
    struct Info {
        uint32_t m_duration;  // milliseconds; 0xFFFFFFFF until known
        int32_t m_width;
        int32_t m_height;
        bool m_isOpaque;
    };

protected:
    Movie();

    // Fills the info; false when the movie has nothing to report.
    virtual bool onGetInfo(Info* info) = 0;
    // Selects the picture for time ms; true when the picture changes.
    virtual bool onSetTime(unsigned int ms) = 0;
    // Brings bm up to the selected picture; false when it cannot.
    virtual bool onGetBitmap(Bitmap* bm) = 0;

public:
    virtual ~Movie();

    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    // Total length in milliseconds (0 for a movie that cannot report one).
    uint32_t duration();
    // Picture width in pixels (0 for a movie that cannot report one).
    int32_t width();
    // Picture height in pixels (0 for a movie that cannot report one).
    int32_t height();
    // Whether every picture is fully opaque.
    bool isOpaque();

    // Moves the play time to ms (wrapped into the duration when beyond it);
    // true when the picture changes.
    bool setTime(unsigned int ms);
    // Moves the play time forward by ms, unsigned arithmetic; true when the
    // picture changes.
    bool appendTime(unsigned int ms);
    // The canvas for the current time (time 0 when none was set yet), or null
    // when it cannot be produced. Owned by the movie.
    Bitmap* bitmap();

protected:
    Bitmap m_bitmap;
    Info m_info;
    uint32_t m_currTime;
    bool m_needBitmap;

private:
    void ensureInfo();
};
