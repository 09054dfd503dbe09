#pragma once
// Writing sounds: Ogg Vorbis for the effects (libvorbisenc) and MP3 for the
// music (libmp3lame), with the MP3's gapless information arranged so that a
// looping player joins the end to the beginning without a gap or a click.

#include "Synth.h"

#include <cstdint>
#include <string>
#include <vector>

namespace snd {

// 16-bit interleaved samples of the signal, rounded and clipped.
std::vector<int16_t> toPcm16(const Stereo& s, int channels);

// Encodes as Ogg Vorbis (VBR `quality` -0.1..1) with the given stream serial
// number (fixed, so the file is the same on every run). False with a message on failure.
bool writeOgg(const std::string& path, const Stereo& s, int channels, float quality, int serial);

// The fields of the LAME tag in the first (Info/Xing) frame of an MP3.
struct LameTag {
    size_t offset = 0;  // of the "LAME" text in the file
    size_t frameStart = 0;
    int delay = 0;     // encoder delay in samples, skipped by gapless decoders
    int padding = 0;   // samples of padding at the end, dropped by gapless decoders
    uint16_t crc = 0;  // CRC-16 of the tag frame's first 190 bytes
};
// Finds and reads the LAME tag; false when the file has none.
bool readLameTag(const std::vector<uint8_t>& mp3, LameTag& out);
// Rewrites delay and padding (each 0..4095) and the tag's CRC. False when absent or out of range.
bool setLameDelayPadding(std::vector<uint8_t>& mp3, int delay, int padding);
// The CRC-16 the LAME tag uses (polynomial 0x8005, reflected, initial 0).
uint16_t lameCrc16(const uint8_t* data, size_t size);

// Encodes a loop for seamless repetition: the encoder sees the last
// `before` frames of the loop ahead of it and the first `after` frames behind
// it, so the join is coded with its real neighbours, and the LAME tag's delay
// and padding are extended by the same amounts so a gapless decoder returns
// exactly the loop. `vbrQuality` 0 (best) .. 9. False with a message on failure.
bool writeLoopMp3(const std::string& path, const Stereo& loop, int vbrQuality, int before, int after);

}  // namespace snd
