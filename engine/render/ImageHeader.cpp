#include "engine/render/ImageHeader.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

uint32_t be16(const uint8_t* p) {
    return (uint32_t(p[0]) << 8) | p[1];
}
uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t le16(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}
uint32_t le24(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
}
uint32_t le32(const uint8_t* p) {
    return le24(p) | (uint32_t(p[3]) << 24);
}

bool startsWith(const uint8_t* data, size_t length, const char* magic, size_t magicLength) {
    return length >= magicLength && std::memcmp(data, magic, magicLength) == 0;
}

// PNG: the IHDR chunk comes first, width and height as 32-bit big-endian.
bool readPng(const uint8_t* d, size_t n, ImageHeader& h) {
    if (n < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) {
        return false;
    }
    h.width = be32(d + 16);
    h.height = be32(d + 20);
    return true;
}

// JPEG: walks the marker segments to the first frame header (SOFn).
bool readJpeg(const uint8_t* d, size_t n, ImageHeader& h) {
    size_t at = 2;
    while (at + 4 <= n) {
        if (d[at] != 0xFF) {
            return false;
        }
        const uint8_t marker = d[at + 1];
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;  // markers without a length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) {
            return false;  // end of image or scan data before any frame header
        }
        const size_t segment = be16(d + at + 2);
        if (segment < 2) {
            return false;
        }
        const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            if (at + 9 > n || segment < 7) {
                return false;
            }
            h.height = be16(d + at + 5);
            h.width = be16(d + at + 7);
            return true;
        }
        at += 2 + segment;
    }
    return false;
}

// GIF: the logical screen, then the blocks up to the first image descriptor.
bool readGif(const uint8_t* d, size_t n, ImageHeader& h) {
    if (n < 13) {
        return false;
    }
    int64_t width = le16(d + 6);
    int64_t height = le16(d + 8);
    size_t at = 13;
    if (d[10] & 0x80) {
        at += size_t{3} << ((d[10] & 7) + 1);
    }
    while (at < n) {
        const uint8_t block = d[at];
        if (block == 0x2C) {  // image descriptor
            if (at + 10 > n) {
                return false;
            }
            width = std::max<int64_t>(width, le16(d + at + 5));
            height = std::max<int64_t>(height, le16(d + at + 7));
            h.width = width;
            h.height = height;
            return true;
        }
        if (block != 0x21 || at + 2 > n) {  // only extensions may come before it
            return false;
        }
        at += 2;  // introducer and label, then sub-blocks up to a zero length
        while (at < n && d[at] != 0) {
            at += size_t{1} + d[at];
        }
        ++at;
    }
    return false;
}

// BMP: the size sits in the info header; the old 12-byte core header has
// 16-bit fields, every later one signed 32-bit (a negative height means rows
// from the top).
bool readBmp(const uint8_t* d, size_t n, ImageHeader& h) {
    if (n < 18) {
        return false;
    }
    const uint32_t infoSize = le32(d + 14);
    if (infoSize == 12) {
        if (n < 26) {
            return false;
        }
        h.width = le16(d + 18);
        h.height = le16(d + 20);
        return true;
    }
    if (n < 26) {
        return false;
    }
    const int64_t width = static_cast<int32_t>(le32(d + 18));
    const int64_t height = static_cast<int32_t>(le32(d + 22));
    h.width = width < 0 ? -width : width;
    h.height = height < 0 ? -height : height;
    return true;
}

// WebP: a RIFF file whose first chunk is the lossy, lossless or extended header.
bool readWebp(const uint8_t* d, size_t n, ImageHeader& h) {
    if (n < 30) {
        return false;
    }
    if (std::memcmp(d + 12, "VP8 ", 4) == 0) {
        if (d[23] != 0x9D || d[24] != 0x01 || d[25] != 0x2A) {
            return false;
        }
        h.width = le16(d + 26) & 0x3FFF;
        h.height = le16(d + 28) & 0x3FFF;
        return true;
    }
    if (std::memcmp(d + 12, "VP8L", 4) == 0) {
        if (d[20] != 0x2F) {
            return false;
        }
        const uint32_t bits = le32(d + 21);
        h.width = int64_t(bits & 0x3FFF) + 1;
        h.height = int64_t((bits >> 14) & 0x3FFF) + 1;
        return true;
    }
    if (std::memcmp(d + 12, "VP8X", 4) == 0) {
        h.width = int64_t(le24(d + 24)) + 1;
        h.height = int64_t(le24(d + 27)) + 1;
        return true;
    }
    return false;
}

}  // namespace

bool readImageHeader(const uint8_t* data, size_t length, ImageHeader& header) {
    header = ImageHeader();
    if (data == nullptr) {
        return false;
    }
    ImageHeader h;
    bool ok = false;
    if (startsWith(data, length, "\x89PNG\r\n\x1a\n", 8)) {
        h.format = ImageFormat::Png;
        ok = readPng(data, length, h);
    } else if (startsWith(data, length, "\xFF\xD8\xFF", 3)) {
        h.format = ImageFormat::Jpeg;
        ok = readJpeg(data, length, h);
    } else if (startsWith(data, length, "GIF87a", 6) || startsWith(data, length, "GIF89a", 6)) {
        h.format = ImageFormat::Gif;
        ok = readGif(data, length, h);
    } else if (startsWith(data, length, "BM", 2)) {
        h.format = ImageFormat::Bmp;
        ok = readBmp(data, length, h);
    } else if (length >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0) {
        h.format = ImageFormat::Webp;
        ok = readWebp(data, length, h);
    }
    if (ok) {
        header = h;
    }
    return ok;
}

}  // namespace engine
