/*
 * Turns a stereo floating-point signal into 16-bit samples, an Ogg Vorbis file or a loopable MP3.
 * Both file writers collect the whole encoding in memory and touch the disk last, so an encoding
 * that fails leaves no file behind. The MP3 route frames the loop with copies of its own ends,
 * encodes that, puts the final tag in place, reads the tag back to verify it, and only then
 * changes delay and padding. That order matters, because the check compares the tag with the
 * encoder's own numbers.
 */
#include "Encoders.h"

#include <lame/lame.h>
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace snd {

// Mono output mixes both sides; with channels other than 1, two samples per frame come out, so
// callers should pass 1 or 2.
std::vector<int16_t> toPcm16(const Stereo& s, int channels) {
    std::vector<int16_t> out;
    out.reserve(s.frames() * static_cast<size_t>(channels));
    // Clamping happens on the wide integer, before narrowing: 1.5 becomes 49151 and then 32767,
    // where a direct cast would wrap to a negative sample.
    auto q = [](double v) { return static_cast<int16_t>(std::clamp(std::lround(v * 32767.0), -32768L, 32767L)); };
    for (size_t i = 0; i < s.frames(); ++i) {
        if (channels == 1) {
            out.push_back(q((s.l[i] + s.r[i]) * 0.5));
        } else {
            out.push_back(q(s.l[i]));
            out.push_back(q(s.r[i]));
        }
    }
    return out;
}

namespace {

// A failed open puts the stream in a failed state and makes the write do nothing, so the single
// test afterwards covers both cases.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The page points into memory owned by the Ogg stream and reused by later calls, so its bytes are
// copied at once.
void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

// Data moves from samples to blocks, packets, pages and finally bytes. Channels must be 1 or 2,
// since no more than two channel buffers are filled.
bool writeOgg(const std::string& path, const Stereo& s, int channels, float quality, int serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, kRate, quality) != 0) {
        std::fprintf(stderr, "soundgen: libvorbisenc refused %d channels at quality %.2f\n", channels, quality);
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "huarong-soundgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    std::vector<uint8_t> bytes;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing forces the three header packets out even if the page is not full, so audio starts
    // on a fresh page as Ogg Vorbis requires.
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) appendPage(bytes, page);

    // Feed the samples in chunks, then an empty write that ends the stream
    // (without it the encoder keeps the last blocks and the file ends early).
    const size_t chunk = 4096;
    size_t at = 0;
    for (bool more = true; more;) {
        // For 10000 frames n is 4096, 4096, 1808 and then 0; an empty signal goes straight to the
        // closing write.
        size_t n = std::min(chunk, s.frames() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
            more = false;
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                if (channels == 1) {
                    buf[0][i] = static_cast<float>((s.l[at + i] + s.r[at + i]) * 0.5);
                } else {
                    buf[0][i] = static_cast<float>(s.l[at + i]);
                    buf[1][i] = static_cast<float>(s.r[at + i]);
                }
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        }
        // One write may complete no block or several, so everything ready is drained before more
        // samples go in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is taken here because the bitrate stage hands them out below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &page) != 0) appendPage(bytes, page);
            }
        }
    }
    while (ogg_stream_flush(&os, &page) != 0) appendPage(bytes, page);
    // Released in reverse order of creation: the block depends on the analysis state, and that
    // state on the stream settings in vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return writeFile(path, bytes);
}

// Works bit by bit from the low end, which is why the polynomial appears mirrored as 0xA001. The
// single byte 0x01 gives 0xC0C1.
uint16_t lameCrc16(const uint8_t* data, size_t size) {
    uint16_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int b = 0; b < 8; ++b) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

bool readLameTag(const std::vector<uint8_t>& mp3, LameTag& out) {
    // The first frame after an optional ID3v2 tag holds "Xing" or "Info", then the LAME extension.
    size_t start = 0;
    if (mp3.size() > 10 && std::memcmp(mp3.data(), "ID3", 3) == 0) {
        // An ID3v2 size carries seven bits per byte and excludes its own ten-byte header: size
        // bytes 0, 0, 2, 1 mean 257, so the first frame starts at 267.
        start = 10 + ((mp3[6] & 0x7f) << 21 | (mp3[7] & 0x7f) << 14 | (mp3[8] & 0x7f) << 7 | (mp3[9] & 0x7f));
    }
    if (start + 4 > mp3.size() || mp3[start] != 0xff || (mp3[start + 1] & 0xe0) != 0xe0)
        return false;
    // The marker's distance from the frame header varies with MPEG version and channel mode, so it
    // is searched for within a short range.
    size_t limit = std::min(mp3.size(), start + 200);
    for (size_t p = start + 4; p + 8 <= limit; ++p) {
        if (std::memcmp(&mp3[p], "Xing", 4) != 0 && std::memcmp(&mp3[p], "Info", 4) != 0)
            continue;
        uint32_t flags = static_cast<uint32_t>(mp3[p + 4] << 24 | mp3[p + 5] << 16 | mp3[p + 6] << 8 | mp3[p + 7]);
        // The flags say which optional fields lie in between: frame count, byte count, seek table
        // and quality. With all four, q is p + 120.
        size_t q =
            p + 8 + ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
        if (q + 36 > mp3.size() || std::memcmp(&mp3[q], "LAME", 4) != 0)
            return false;
        out.offset = q;
        out.frameStart = start;
        // Delay and padding are 12-bit values sharing three bytes: 576 and 1000 are stored as
        // 0x24, 0x03, 0xE8.
        out.delay = mp3[q + 21] << 4 | mp3[q + 22] >> 4;
        out.padding = (mp3[q + 22] & 0x0f) << 8 | mp3[q + 23];
        out.crc = static_cast<uint16_t>(mp3[q + 34] << 8 | mp3[q + 35]);
        return true;
    }
    return false;
}

// All checks come before the first write, so a false result leaves the bytes unchanged. The limit
// of 4095 is what twelve bits can hold.
bool setLameDelayPadding(std::vector<uint8_t>& mp3, int delay, int padding) {
    LameTag tag;
    if (!readLameTag(mp3, tag) || delay < 0 || delay > 4095 || padding < 0 || padding > 4095)
        return false;
    size_t q = tag.offset;
    mp3[q + 21] = static_cast<uint8_t>(delay >> 4);
    mp3[q + 22] = static_cast<uint8_t>((delay & 0x0f) << 4 | padding >> 8);
    mp3[q + 23] = static_cast<uint8_t>(padding & 0xff);
    // The checksum runs from the frame start up to its own field, so it must be computed after the
    // three bytes above have changed.
    size_t covered = q + 34 - tag.frameStart;
    uint16_t crc = lameCrc16(&mp3[tag.frameStart], covered);
    mp3[q + 34] = static_cast<uint8_t>(crc >> 8);
    mp3[q + 35] = static_cast<uint8_t>(crc & 0xff);
    return true;
}

bool writeLoopMp3(const std::string& path, const Stereo& loop, int vbrQuality, int before, int after) {
    size_t n = loop.frames();
    // A negative count becomes a huge unsigned number here and is refused too.
    if (static_cast<size_t>(before) > n || static_cast<size_t>(after) > n)
        return false;
    // The loop with its own wrap-around context on both sides.
    Stereo framed(n + static_cast<size_t>(before + after));
    for (size_t i = 0; i < framed.frames(); ++i) {
        // Adding n first keeps the unsigned subtraction from wrapping. With n = 1000 and before =
        // 100, frame 0 takes source 900, frame 100 takes 0, and frame 1100 takes 0 again.
        size_t src = (i + n - static_cast<size_t>(before)) % n;
        framed.l[i] = loop.l[src];
        framed.r[i] = loop.r[src];
    }
    std::vector<int16_t> pcm = toPcm16(framed, 2);

    lame_global_flags* gf = lame_init();
    if (!gf) {
        std::fprintf(stderr, "soundgen: libmp3lame could not be initialised\n");
        return false;
    }
    lame_set_in_samplerate(gf, kRate);
    // Fixing the output rate stops LAME from choosing a lower one, which would change the sample
    // counts behind delay and padding.
    lame_set_out_samplerate(gf, kRate);
    lame_set_num_channels(gf, 2);
    lame_set_mode(gf, JOINT_STEREO);
    lame_set_VBR(gf, vbr_default);
    lame_set_VBR_quality(gf, static_cast<float>(vbrQuality));
    lame_set_quality(gf, 2);
    lame_set_bWriteVbrTag(gf, 1);
    // Without an automatic ID3 tag the stream begins with the placeholder frame, and the copy to
    // the start of the bytes relies on that.
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        std::fprintf(stderr, "soundgen: libmp3lame refused the encoding parameters\n");
        lame_close(gf);
        return false;
    }
    std::vector<uint8_t> bytes;
    std::vector<unsigned char> buf(1 << 16);
    const size_t chunk = 8192;
    size_t frames = framed.frames();
    for (size_t at = 0; at < frames; at += chunk) {
        size_t m = std::min(chunk, frames - at);
        std::vector<short> left(m), right(m);
        for (size_t i = 0; i < m; ++i) {
            left[i] = pcm[2 * (at + i)];
            right[i] = pcm[2 * (at + i) + 1];
        }
        // Zero bytes is a normal result, as LAME holds samples back until it has enough for a
        // frame.
        int got = lame_encode_buffer(gf, left.data(), right.data(), static_cast<int>(m), buf.data(),
                                     static_cast<int>(buf.size()));
        if (got < 0) {
            std::fprintf(stderr, "soundgen: libmp3lame failed (%d) on %s\n", got, path.c_str());
            lame_close(gf);
            return false;
        }
        bytes.insert(bytes.end(), buf.begin(), buf.begin() + got);
    }
    int got = lame_encode_flush(gf, buf.data(), static_cast<int>(buf.size()));
    if (got > 0)
        bytes.insert(bytes.end(), buf.begin(), buf.begin() + got);
    // The final tag replaces the placeholder frame at the start of the stream.
    std::vector<unsigned char> tagFrame(4096);
    // Asked for after the flush, when the totals are final, and before lame_close, which frees the
    // state that these three calls read.
    size_t tagSize = lame_get_lametag_frame(gf, tagFrame.data(), tagFrame.size());
    int delay = lame_get_encoder_delay(gf);
    int padding = lame_get_encoder_padding(gf);
    lame_close(gf);
    if (tagSize == 0 || tagSize > bytes.size()) {
        std::fprintf(stderr, "soundgen: libmp3lame wrote no gapless tag for %s\n", path.c_str());
        return false;
    }
    std::copy(tagFrame.begin(), tagFrame.begin() + static_cast<long>(tagSize), bytes.begin());
    LameTag tag;
    // Reading the tag back proves that the parser finds the right fields before any of them is
    // overwritten.
    if (!readLameTag(bytes, tag) || tag.delay != delay || tag.padding != padding) {
        std::fprintf(stderr, "soundgen: unexpected LAME tag in %s\n", path.c_str());
        return false;
    }
    // The CRC we write must be the one decoders check: it has to reproduce the encoder's own.
    if (lameCrc16(&bytes[tag.frameStart], tag.offset + 34 - tag.frameStart) != tag.crc) {
        std::fprintf(stderr, "soundgen: LAME tag CRC of %s does not match its contents\n", path.c_str());
        return false;
    }
    // Counting the context as delay and padding makes a gapless decoder drop it: a delay of 576
    // with 1152 frames before becomes 1728. A sum above 4095 is refused.
    if (!setLameDelayPadding(bytes, delay + before, padding + after)) {
        std::fprintf(stderr, "soundgen: the loop context (%d, %d) does not fit the LAME tag of %s\n", before, after,
                     path.c_str());
        return false;
    }
    return writeFile(path, bytes);
}

}  // namespace snd
